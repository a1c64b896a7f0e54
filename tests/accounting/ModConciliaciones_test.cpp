// The reconciliation guard on both engines: entry lines read from the statements of a batch and
// looked up in the finished reconciliations of the demo shop, in the insert, delete and
// replacement passes; and the position of a name in a separated list.
#include "accounting/ModConciliaciones.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"

namespace {

// An entry line as the save's pair-list builder writes it.
QString Ins(const QString& cuenta, const QString& fecha, const QString& importe = "100.5",
            const QString& lado = "D") {
    // Fecha goes first so that the values open with a quoted text; the guard does not look up a
    // list that opens with a number, as one of the insert cases shows. Mes_Operativo and the entry
    // number are fixed because only account, date, amount and side vary between cases.
    return "INSERT INTO MV_ASIENTOS (Fecha,Mes_Operativo,[NUMERO ASIENTO],Cuenta,Secuencia,[Debe-Haber],Importe,"
           "Periodo,TC) VALUES ('" + fecha + "','3',42,'" + cuenta + "',1,'" + lado + "'," + importe +
           ",'2025','FC  ')";
}

// The number and the dates are those of reconciliation 2 as SetUp stores it, so text and row have
// to change together.
const QString kMensaje2 =
    "La cuenta 1.1.01 se encuentra en la Conciliación Nro 2 (10/03/2025 - 20/03/2025) la misma se encuentra "
    "finalizada, por lo que su acción será cancelada.  Para completarla deberá solicitar la apertura momentanea de "
    "dicha conciliación";

// Each test runs once per engine on a demo shop with three reconciliations and two stored entry
// lines. The tests build batches with Ins and Del and pass them to the guard through Valida, which
// returns its answer and the text of the refusal. The two flags select the pass: the first for
// inserts, the second for replacements, and neither for a delete.
class ModConciliacionesTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Number 2 is finished and covers 10 to 20 March on 1.1.01; 3 covers April on the same
        // account but is not finished, so it blocks nothing; 4 is finished and covers May on
        // 1.1.02.
        Sql("INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES "
            "(2, '1.1.01', '20250310', '20250320', 1)\r\n"
            "INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES "
            "(3, '1.1.01', '20250401', '20250430', 0)\r\n"
            "INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES "
            "(4, '1.1.02', '20250501', '20250531', 1)\r\n"
            // Two stored lines a batch may delete: one inside reconciliation 2, one outside any.
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
            "Importe, Periodo, TC, Sucursal, Numero, Letra) VALUES ('20250315', 3, 900, '1.1.01', 1, 'D', 100.5, "
            "'2025', 'FC  ', '0099', '00000201', 'A')\r\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
            "Importe, Periodo, TC, Sucursal, Numero, Letra) VALUES ('20250315', 3, 901, '1.1.02', 1, 'H', 100.5, "
            "'2025', 'FC  ', '0099', '00000202', 'A')");
    }
    // The guard's answer, with the refusal it showed ("" when none).
    bool Valida(const QStringList& lista, bool alta, bool modificacion, QString& mensaje) {
        testenv::GtestOperator op;
        op.SetFailureHandler({});   // an unexpected box is the refusal under test
        const bool r = ModConciliaciones::ValidaConciliaciones(lista, alta, modificacion);
        mensaje = op.Seen().empty() ? QString() : op.Seen().front().prompt;
        // The guard stops at the first line it refuses, so a batch with several reconciled lines
        // still shows a single box.
        EXPECT_LE(op.Seen().size(), 1u);
        if (!op.Seen().empty()) {
            EXPECT_EQ(op.Seen().front().title, "Aviso al Usuario");
            EXPECT_EQ(op.Seen().front().style, ui::vbInformation);
        }
        return r;
    }
    static QString Del(const QString& numero) {
        return "DELETE MV_ASIENTOS WHERE TC = 'FC  ' AND SUCURSAL = '0099' AND NUMERO = '" + numero + "'";
    }
};

// Both ends of the range count, and a time of day does not push a line past the last day:
// 20/03/2025 18:30:00 is still refused. One list element may hold several INSERTs and each is
// looked up. When two lines are reconciled the first in the list is named, here the May line on
// 1.1.02 and not the March one after it.
TEST_P(ModConciliacionesTest, InsertPassLooksUpEveryEntryLine) {
    // The expected account ends in a blank so that startsWith compares the whole code and not just
    // the beginning of a longer one.
    struct Caso {
        const char* nombre;
        QStringList lista;
        bool pasa;
        const char* cuenta;   // the account the refusal names
    } casos[] = {
        {"on FECHAD", {Ins("1.1.01", "10/03/2025")}, false, "1.1.01 "},
        {"on FECHAH, with a time", {Ins("1.1.01", "20/03/2025 18:30:00")}, false, "1.1.01 "},
        {"a day before", {Ins("1.1.01", "09/03/2025")}, true, ""},
        {"a day after", {Ins("1.1.01", "21/03/2025")}, true, ""},
        {"reopened reconciliation", {Ins("1.1.01", "15/04/2025")}, true, ""},
        {"other account", {Ins("1.1.02", "15/03/2025")}, true, ""},
        {"first line met refuses", {"", Ins("1.1.02", "10/05/2025"), Ins("1.1.01", "15/03/2025")}, false, "1.1.02 "},
        {"second INSERT of an element",
         {Ins("1.1.01", "01/01/2025") + "\r\n" + Ins("4.1.01", "01/01/2025") + "\r\n" + Ins("1.1.01", "11/03/2025")},
         false, "1.1.01 "},
        {"cost-centre table is not an entry line",
         {"INSERT INTO MV_ASIENTOSCCOSTO (Fecha,Cuenta,Importe) VALUES ('15/03/2025','1.1.01',1)"}, true, ""},
        {"no CUENTA column", {QString(Ins("1.1.01", "15/03/2025")).replace("Cuenta,", "Cta,")}, true, ""},
        {"values not opened by a text",
         {"INSERT INTO MV_ASIENTOS (Mes_Operativo,Cuenta,Fecha,Importe,[Debe-Haber],TC) VALUES (3,'1.1.01',"
          "'15/03/2025',1,'D','FC')"},
         true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString mensaje;
        EXPECT_EQ(Valida(c.lista, true, false, mensaje), c.pasa);
        if (c.pasa) EXPECT_EQ(mensaje, "");
        else EXPECT_TRUE(mensaje.startsWith(QString("La cuenta ") + c.cuenta)) << mensaje.toStdString();
    }
    QString mensaje;
    EXPECT_FALSE(Valida({Ins("1.1.01", "15/03/2025")}, true, false, mensaje));
    EXPECT_EQ(mensaje, kMensaje2);
}

TEST_P(ModConciliacionesTest, AListWithoutEntryLinesReadsNothing) {
    QStringList enviados;
    // The watcher notes each batch sent on the connection, so an empty list proves that the guard
    // asked the database nothing.
    ModGlobal::gDB->gCnn.WatchBatches([&](const QString& texto, const std::vector<vb::Variant>*) { enviados << texto; });
    QString mensaje;
    EXPECT_TRUE(Valida({"INSERT INTO V_MV_CPTE (TC) VALUES ('FC')", "", "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 2"}, true,
                       false, mensaje));
    // The watcher refers to a local variable and has to be removed before the test ends.
    ModGlobal::gDB->gCnn.WatchBatches({});
    EXPECT_EQ(enviados, QStringList{});
}

// A DELETE is judged by the stored lines its condition finds: 00000201 lies inside reconciliation
// 2 and 00000202 outside any. In a replacement a reconciled line may go only if it comes back the
// same: 100.5 on side D passes, while 99, side H or an additional 7 on the account is refused. A
// new line on an account that the batch also deletes from is taken as part of the replacement and
// not looked up: 10/05/2025 on 1.1.02 passes next to the DELETE and is refused alone.
TEST_P(ModConciliacionesTest, DeleteAndReplacementPasses) {
    const QString igual = Ins("1.1.01", "15/03/2025", "100.5", "D");
    struct Caso {
        const char* nombre;
        QStringList lista;
        bool modificacion;
        bool pasa;
    } casos[] = {
        {"delete of a reconciled line", {Del("00000201")}, false, false},
        {"DELETE FROM form", {"DELETE FROM MV_ASIENTOS WHERE NUMERO = '00000201'"}, false, false},
        {"no condition", {"DELETE MV_ASIENTOS "}, false, true},
        {"two blanks", {"DELETE  MV_ASIENTOS WHERE NUMERO = '00000201'"}, false, true},
        {"line outside any", {Del("00000202")}, false, true},
        {"replaced unchanged", {Del("00000201"), igual}, true, true},
        {"replaced with another amount", {Del("00000201"), Ins("1.1.01", "15/03/2025", "99", "D")}, true, false},
        {"replaced with another side", {Del("00000201"), Ins("1.1.01", "15/03/2025", "100.5", "H")}, true, false},
        {"two INSERTs on the account, one the same",
         {Del("00000201"), igual, Ins("1.1.01", "15/03/2025", "7", "D")}, true, false},
        {"deleted, not re-inserted", {Del("00000201")}, true, false},
        {"new line on a deleted line's account", {Del("00000202"), Ins("1.1.02", "10/05/2025")}, true, true},
        {"new line alone is looked up", {Ins("1.1.02", "10/05/2025")}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString mensaje;
        EXPECT_EQ(Valida(c.lista, false, c.modificacion, mensaje), c.pasa);
        // Each refusal must come with a box, and a batch that passes must show none.
        EXPECT_EQ(mensaje.isEmpty(), c.pasa) << mensaje.toStdString();
    }
}

// The element holds a DELETE followed by an UPDATE. The guard may use the condition to read the
// lines, but must run neither statement: the setting keeps "antes" and the line is still there for
// the save itself.
TEST_P(ModConciliacionesTest, OnlyTheDeletesOwnConditionIsRead) {
    Config("071CONC", "antes");
    QString mensaje;
    EXPECT_TRUE(Valida({Del("00000202") + "\r\nUPDATE TA_CONFIGURACION SET Valor = 'despues' WHERE Clave = '071CONC'"},
                       false, false, mensaje));
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = '071CONC'"),
              QVariant("antes"));
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00000202'"), 1);
}

TEST_P(ModConciliacionesTest, AFailureInsideTheGuardRefusesUnlessRetried) {
    {
        // A date it cannot read: ignore (and abort) give up the save.
        for (int respuesta : {ui::vbIgnore, ui::vbAbort}) {
            // Valida is not used here because it brings its own operator, with no dialogs queued
            // and its failure handler replaced.
            testenv::GtestOperator op;
            op.ExpectErrorDialog(respuesta, "no es válida");
            EXPECT_FALSE(ModConciliaciones::ValidaConciliaciones({Ins("1.1.01", "31/02/2025")}, true, false));
        }
    }
    {
        // A read that fails: the data layer's dialog first, then the guard's.
        Sql("DROP VIEW VT_CUENTAS_CONC");
        testenv::GtestOperator op;
        // The two expectations are met in order, one for each dialog; with only one queued the
        // second dialog would be unexpected.
        op.ExpectErrorDialog(ui::vbIgnore).ExpectErrorDialog(ui::vbIgnore);
        EXPECT_FALSE(ModConciliaciones::ValidaConciliaciones({Ins("1.1.01", "15/03/2025")}, true, false));
    }
}

// Positions count from 1, and pieces are compared trimmed and without regard to case. A name not
// in the list gives the number of pieces, 3 for "uno,dos,tres", where the empty piece after a
// final separator does not count, so "uno,dos," gives 2. A result above 0 is therefore no proof of
// a match; only a blank text gives 0.
TEST(PosicionEnLista, PiezasRecortadasSinMayusculas) {
    struct Caso {
        const char *texto, *nombre;
        long posicion;
    } casos[] = {
        {"uno, Cuenta ,tres", "CUENTA", 2},
        {"uno,dos,tres", "CUENTA", 3},
        {"uno,dos,", "CUENTA", 2},
        {"   ", "CUENTA", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModConciliaciones::PosicionEnLista(c.texto, c.nombre, ","), c.posicion) << c.texto;
}

// The Boolean parameter selects the engine, so each TEST_P above runs twice. PosicionEnLista is a
// plain TEST because it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, ModConciliacionesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
