// The operating-date window on each engine: the proposal and the day's row, the sales close, a
// closed day, the open-day and overdue-close warnings, text that is no date, a refusal and the
// accept after it, the operating date kept on a refusal, and the close box at start-up (the
// shutdown path) and from the menu (only closes).
#include "CajaFixture.h"
#include "cash/FrmFhOperativa.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Regional.h"
#include <QPushButton>
#include <QTest>

using namespace cajatest;

namespace {

const char* const kCerrada = "La fecha operativa ingresada se encuentra cerrada!!!";
const char* const kAbierto = "Antes de abrir una nueva fecha operativa debe cerrar el dia ";
const char* const kVencido = " El ultimo cierre de caja se realizo hace mas de 24 horas";

class FrmFhOperativaTest : public CajaTest {
protected:
    // The sales vouchers the proposal reads: none, or all of them on one day.
    void VentasDel(const char* dia) {
        if (!dia) Sql("DELETE FROM V_MV_CPTE WHERE TC IN ('TK', 'TKFC', 'FP', 'FC')");
        else Sql(QString("UPDATE V_MV_CPTE SET FECHA = '%1 10:30' WHERE TC IN ('TK', 'TKFC', 'FP', 'FC')").arg(dia));
    }
    static void Dia(const char* dia, bool cerrado, const QString& fechaHora = QString()) {
        Sql(QString("INSERT INTO V_MV_COMANDACAB (FECHA, CERRADA, USUARIO, FECHAHORA) VALUES ('%1', %2, %3, %4)")
                .arg(dia)
                .arg(cerrado ? "1" : "NULL")
                .arg(cerrado ? "'admin'" : "NULL")
                .arg(fechaHora.isEmpty() ? "NULL" : "'" + fechaHora + "'"));
    }
    static long Filas(const char* dia) {
        return Cuenta(QString("SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE FECHA = '%1'").arg(dia));
    }
    static QString Hoy() { return ModGlobal::FechaHoraServidor().date().toString("dd/MM/yyyy"); }
    // Confirms the box with Enter; true when it was accepted.
    static bool Enter(FrmFhOperativa& w, const QString& texto) {
        w.TxtFields[0]->SetText(texto);
        int k = 13;
        w.TxtFields_KeyDown(0, k, 0);
        return !w.mHayError;
    }
};

TEST_P(FrmFhOperativaTest, ProposesTheDayAndCreatesItsRowOnce) {
    struct Caso {
        const char* nombre;
        const char* ventas;        // the sales vouchers' day (nullptr: none)
        const char* cerrado;       // a closed day before opening (nullptr: none)
        const char* abierto;       // an open day before opening
        const char* propuesta;     // nullptr: today
    } casos[] = {
        {"the last sale's day", "10/06/2026", nullptr, nullptr, "10/06/2026"},
        {"that day closed: the next one", "10/06/2026", "10/06/2026", nullptr, "11/06/2026"},
        {"its row already there", "10/06/2026", nullptr, "10/06/2026", "10/06/2026"},
        {"no sales voucher", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_COMANDACAB");
        VentasDel(c.ventas);
        if (c.cerrado) Dia(c.cerrado, true);
        if (c.abierto) Dia(c.abierto, false);
        FrmFhOperativa w;
        w.Form_Load();
        const QString esperada = c.propuesta ? QString(c.propuesta) : Hoy();
        EXPECT_EQ(w.TxtFields[0]->Text(), esperada);
        EXPECT_EQ(Filas(esperada.toLatin1().constData()), 1);
    }
}

TEST_P(FrmFhOperativaTest, DateRulesAndWarnings) {
    Config("CIERREVENTAS", "10/06/2026");
    // Closed an hour ago: no overdue-close warning.
    QDateTime cierre = ModGlobal::FechaHoraServidor().addSecs(-3600);
    cierre.setTime(QTime(cierre.time().hour(), cierre.time().minute()));
    Dia("05/06/2026", true, cierre.toString("dd/MM/yyyy HH:mm"));
    Dia("07/06/2026", false);
    struct Caso {
        const char* nombre;
        const char* texto;
        bool acepta;
        std::vector<const char*> mensajes;
    } casos[] = {
        {"equal to the sales close", "10/06/2026", false, {"debe ser mayor al cierre de ventas: 10/06/2026"}},
        {"a day after it, after the open day", "11/06/2026", true, {kAbierto}},
        {"a closed day", "05/06/2026", false, {"debe ser mayor al cierre de ventas"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        for (const char* m : c.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        FrmFhOperativa w;
        EXPECT_EQ(Enter(w, c.texto), c.acepta);
    }
    // Without the sales close: the closed day, with who closed it and when.
    Config("CIERREVENTAS", " ");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, QString(kCerrada) + "\n\nDatos de Cierre:\nUsuario: admin\nFecha: " +
                                  UtilTexto().TextoCampo(vb::Variant(cierre)));
    FrmFhOperativa w;
    EXPECT_FALSE(Enter(w, "05/06/2026"));
    EXPECT_EQ(op.LastSeen().title, "Atención");
}

TEST_P(FrmFhOperativaTest, OverdueCloseCountsClockHours) {
    const QDateTime ahora = ModGlobal::FechaHoraServidor();
    for (int horas : {24, 25}) {
        SCOPED_TRACE(horas);
        Sql("DELETE FROM V_MV_COMANDACAB");
        Dia("01/06/2026", true, ahora.addSecs(-3600 * horas).toString("dd/MM/yyyy HH:mm:ss"));
        testenv::GtestOperator op;
        if (horas > 24) op.ExpectMsgBox(ui::vbOK, kVencido);
        FrmFhOperativa w;
        EXPECT_TRUE(Enter(w, "02/06/2026"));
    }
}

TEST_P(FrmFhOperativaTest, TextThatIsNoDateAndARefusalBeforeTheAccept) {
    ModGlobal::gFechaOperativa = "01/06/2026";
    Dia("05/06/2026", true);
    FrmFhOperativa w;
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "La Fecha Ingresada no es válida!!!");
        EXPECT_FALSE(Enter(w, "hoy"));
        EXPECT_EQ(op.LastSeen().title, "Aviso al operador...");
        op.ExpectMsgBox(ui::vbOK, "FECHA INCORRECTA");
        w.TxtFields[0]->SetText("31/02/2026");
        w.CmdSearch_Click();
        // A refused text never becomes the operating date.
        op.ExpectMsgBox(ui::vbOK, kCerrada);
        EXPECT_FALSE(Enter(w, "05/06/2026"));
        EXPECT_EQ(ModGlobal::gFechaOperativa, "01/06/2026");
    }
    // The corrected date: the first press clears the mark the confirm key left, the second accepts.
    w.TxtFields[0]->SetText("06/06/2026");
    w.CmdSearch_Click();
    EXPECT_FALSE(w.mAceptada);
    EXPECT_FALSE(w.mHayError);
    EXPECT_EQ(ModGlobal::gFechaOperativa, "01/06/2026");
    w.CmdSearch_Click();
    EXPECT_TRUE(w.mAceptada);
    EXPECT_EQ(ModGlobal::gFechaOperativa, "06/06/2026");
}

// The keyboard road: Enter in the box checks the date and moves to "Continuar", Enter there accepts.
TEST_P(FrmFhOperativaTest, EnterInTheBoxAndOnTheButtonAccepts) {
    testenv::GtestOperator op;
    FrmFhOperativa w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TxtFields[0]->setFocus();
    w.TxtFields[0]->SetText(Hoy());
    QTest::keyClick(w.TxtFields[0], Qt::Key_Return);
    ASSERT_TRUE(w.CmdSearch->hasFocus());
    EXPECT_FALSE(w.mAceptada);
    QTest::keyClick(w.CmdSearch, Qt::Key_Return);
    EXPECT_TRUE(w.mAceptada);
    EXPECT_EQ(ModGlobal::gFechaOperativa, Hoy());
}

TEST_P(FrmFhOperativaTest, TheCloseBoxEndsTheProgramOnlyAtStartUp) {
    bool terminado = false;
    ModGlobal::SetFinPrograma([&] { terminado = true; });
    VentasDel("10/06/2026");
    ModGlobal::gFechaOperativa = "01/06/2026";
    {
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmFhOperativa", [](QWidget*) { return 0; });
        FrmFhOperativa w;
        w.Mostrar();
        EXPECT_FALSE(terminado);
        EXPECT_EQ(ModGlobal::gFechaOperativa, "01/06/2026");
        // Shown again from the menu: the same text, no new proposal.
        Sql("UPDATE V_MV_CPTE SET FECHA = '12/06/2026' WHERE TC = 'FC'");
        op.ExpectShowModalWith("FrmFhOperativa", [](QWidget* f) {
            auto* v = static_cast<FrmFhOperativa*>(f);
            EXPECT_EQ(v->TxtFields[0]->Text(), "10/06/2026");
            v->CmdSearch_Click();
            return 0;
        });
        w.Mostrar();
        EXPECT_EQ(ModGlobal::gFechaOperativa, "10/06/2026");
    }
    {
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmFhOperativa", [](QWidget*) { return 0; });
        EXPECT_FALSE(FrmFhOperativa::MuestraAlInicio(nullptr));
        EXPECT_TRUE(terminado);
    }
    ModGlobal::SetFinPrograma(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmFhOperativaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
