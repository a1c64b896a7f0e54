// The operating-date window on each engine: the proposal and the accepted day's row, the sales
// close, a closed day, a day this box closed, the open-day and overdue-close warnings, text that
// is no date, a refusal and the accept after it, the operating date kept on a refusal, and the
// close box at start-up (the shutdown path) and from the menu (only closes).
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

// The day this box left open, else today (tomorrow once today's Z is done); the demo's old sales
// open no day. Only the accepted date gets its row.
TEST_P(FrmFhOperativaTest, ProposesTheDayLeftOpenAndOpensOnlyTheAcceptedOne) {
    const QString hoy = Hoy(), manana = ModGlobal::FechaHoraServidor().date().addDays(1).toString("dd/MM/yyyy");
    struct Caso {
        const char* nombre;
        const char* ventas;        // the sales vouchers' day (nullptr: none)
        QString cerrado;           // a closed day before opening (empty: none)
        const char* abierto;       // an open day before opening
        bool cerradoPorLaCaja;     // the open day's Z done by this box (another box still open)
        QString propuesta;
        int filas;                 // rows of V_MV_COMANDACAB before the accept
    } casos[] = {
        {"old sales, no operating day", "10/06/2026", {}, nullptr, false, hoy, 0},
        {"no sales voucher", nullptr, {}, nullptr, false, hoy, 0},
        {"a day left open", "10/06/2026", {}, "10/06/2026", false, "10/06/2026", 1},
        {"a day this box closed, open for another", "10/06/2026", {}, "10/06/2026", true, hoy, 1},
        {"today closed: tomorrow", nullptr, hoy, nullptr, false, manana, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_COMANDACAB DELETE FROM V_MV_CIERRECAJA");
        VentasDel(c.ventas);
        if (!c.cerrado.isEmpty()) Dia(c.cerrado.toLatin1().constData(), true);
        if (c.abierto) Dia(c.abierto, false);
        if (c.cerradoPorLaCaja)
            Sql(QString("INSERT INTO V_MV_CIERRECAJA (IdCierre, FechaOperativa, IdCaja, FECHACIERRE) VALUES (1, '%1', "
                        "'   1', '%1 21:00')")
                    .arg(c.abierto));
        FrmFhOperativa w;
        w.Form_Load();
        EXPECT_EQ(w.TxtFields[0]->Text(), c.propuesta);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB"), c.filas);
        EXPECT_EQ(Filas("10/06/2026"), c.abierto ? 1 : 0);
        w.CmdSearch_Click();
        ASSERT_TRUE(w.mAceptada);
        EXPECT_EQ(ModGlobal::gFechaOperativa, c.propuesta);
        EXPECT_EQ(Filas(c.propuesta.toLatin1().constData()), 1);
        // Shown again (a fresh instance): the accepted day, open, is proposed.
        FrmFhOperativa otra;
        otra.Form_Load();
        EXPECT_EQ(otra.TxtFields[0]->Text(), c.propuesta);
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
    // A day still open for another box, whose Z this box already did.
    Dia("08/06/2026", false);
    Sql("INSERT INTO V_MV_CIERRECAJA (IdCierre, FechaOperativa, IdCaja, FECHACIERRE) VALUES (1, '08/06/2026', '   1', "
        "'08/06/2026 21:00')");
    op.ExpectMsgBox(ui::vbOK, "La caja 1 ya hizo el cierre Z de la fecha operativa ingresada!!!");
    EXPECT_FALSE(Enter(w, "08/06/2026"));
    // Box 2 may take it, told of the day 07/06 left open before it.
    ModGlobal::gCaja = "2";
    op.ExpectMsgBox(ui::vbOK, QString(kAbierto) + "07/06/2026!!!");
    EXPECT_TRUE(Enter(w, "08/06/2026"));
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
    Dia("10/06/2026", false);
    ModGlobal::gFechaOperativa = "01/06/2026";
    {
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmFhOperativa", [](QWidget*) { return 0; });
        FrmFhOperativa w;
        w.Mostrar();
        EXPECT_FALSE(terminado);
        EXPECT_EQ(ModGlobal::gFechaOperativa, "01/06/2026");
        // Shown again from the menu: the same text, no new proposal.
        Dia("12/06/2026", false);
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
