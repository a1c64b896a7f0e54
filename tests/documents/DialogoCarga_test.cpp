// The trap the data-entry dialogs run their procedures in: the error number a procedure passes
// over goes on without a word; any other reaches the error routine, titled with the procedure's
// name (no name at all when it gives none), whose retry runs the step again, ignore goes on to
// the next and abort leaves.
#include "documents/DialogoCarga.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"
#include <gtest/gtest.h>

namespace {

struct Trampa : DialogoCarga {
    using DialogoCarga::Atrapa;
};

TEST(DialogoCarga, TheTrapPassesOverItsNumberAndAsksTheRoutineOtherwise) {
    struct Caso {
        const char* nombre;
        QString rutina;
        long callado;
        long error;        // raised by the first step the first time it runs
        int respuesta;     // the error routine's answer; 0 when no box is expected
        QString titulo;    // the box's title
        QString pasos;     // the steps that ran, in order
    } casos[] = {
        {"its number, silently on", "UtilVq1_click", 5, 5, 0, "", "1,2"},
        {"another number, retried", "UtilVq1_click", 340, 5, vb::TrapRetry, "KR_Ventas - UtilVq1_click Aviso", "1,1,2"},
        {"none passed over, ignored", "CAMPO_VALIDA", 0, 5, vb::TrapIgnore, "KR_Ventas - CAMPO_VALIDA Aviso", "1,2"},
        {"no routine name, aborted", "", 5, 13, vb::TrapAbort, "KR_Ventas Aviso", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList pasos;
        testenv::GtestOperator op;
        if (c.respuesta) op.ExpectMsgBox(c.respuesta);
        Trampa::Atrapa({[&] {
                            pasos << "1";
                            if (pasos.size() == 1) vb::Raise(c.error);
                        },
                        [&] { pasos << "2"; }},
                       c.rutina, c.callado);
        EXPECT_EQ(pasos.join(','), c.pasos);
        if (c.respuesta) {
            EXPECT_TRUE(op.LastSeen().title.startsWith(c.titulo)) << op.LastSeen().title.toStdString();
        }
    }
}

}  // namespace
