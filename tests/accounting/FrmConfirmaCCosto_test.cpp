// The cost-centre window driven by keys offscreen: the field checks and their messages, the row
// and totals checks, Delete, Insert and Enter on the grid, Escape, the close box, F2 with the
// editor open, the lookup, a zero line amount; and the proposal: its precedence, when it asks
// for confirmation, and the statements of its grid.
#include "CCostoFixture.h"
#include "common/UtilTexto.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include <QApplication>

namespace {

using namespace ccostotest;

// Keys and data go into a cost-centre window, and its grid, flags and message boxes are compared
// with the expected text. The keyed tests build a visible window over a line amount with Ventana,
// queue the boxes they expect on an operator, then send keys with Teclea. The proposal tests skip
// the keyboard: CargarCcostos or the list of tables fills the grid and Columna reads it back. Grid
// row 0 is the heading; column 1 holds the cost centre, 2 its description, 3 the percentage and 4
// the amount. The business unit and the sequence counter are globals, so the tests that depend on
// them set them first.
class VentanaCCostoTest : public CCostoTest {
protected:
    // A window over a line of `importe` holding the given rows (cost centre, percentage, amount).
    std::unique_ptr<FrmConfirmaCCosto> Ventana(const QString& importe, const QList<QStringList>& filas) {
        auto f = std::make_unique<FrmConfirmaCCosto>();
        f->lblImporte->setText(importe);
        f->CuentaCC = "4.1.01";
        for (const QStringList& r : filas) {
            // A new grid has only its heading row, so the first row added gets index 1 and the
            // number "1".
            const int n = f->FgCCosto->Rows();
            f->FgCCosto->SetRows(n + 1);
            f->FgCCosto->SetTextMatrix(n, 0, QString::number(n));
            // Column 2, the description, is skipped: items 0, 1 and 2 of a row go to columns 1, 3
            // and 4. A short row such as {"1"} leaves percentage and amount empty.
            for (int c = 0; c < r.size(); ++c) f->FgCCosto->SetTextMatrix(n, c == 0 ? 1 : c + 2, r.at(c));
        }
        // A window never shown already counts as hidden, so without this the isHidden checks on
        // accept and cancel would prove nothing, and the editor could not be visible either.
        f->show();
        return f;
    }
};

// Every case starts from one blank row on a line of 1000. Enter on an accepted cost centre goes to
// the percentage, and Right goes on to the amount. Either figure fills the other: 25 % gives 1000
// * 25 / 100 = 250,00, and an amount of 400 gives 400 * 100 / 1000 = 40,00. A refused value leaves
// its cells as they were, so only the cost centre accepted before it remains. The amount is
// compared before rounding, since 1000.0001 is refused although it would show as 1000,00.
TEST_F(VentanaCCostoTest, FieldChecksByKeys) {
    const QString porc = "El porcentaje debe ser un valor entre 0 y 100!!!";
    struct Caso {
        const char* nombre;
        QString teclas;
        QString mensaje;   // the refusal expected, empty when accepted
        QStringList fila;  // row 1 afterwards: cost centre, percentage, amount
    } casos[] = {
        {"25 % of 1000", "1 {Enter} 25 {Enter}", "", {"1", "25,00", "250,00"}},
        {"an amount of 400", "1 {Enter} {Right} 400 {Enter}", "", {"1", "40,00", "400,00"}},
        {"100 %", "1 {Enter} 100 {Enter}", "", {"1", "100,00", "1000,00"}},
        {"100.01 %", "1 {Enter} 100.01 {Enter}", porc, {"1", "", ""}},
        {"not a number", "1 {Enter} abc {Enter}", "Debe ingresar un valor numérico!!!", {"1", "", ""}},
        {"an amount of 0", "1 {Enter} {Right} 0 {Enter}", "", {"1", "0,00", "0,00"}},
        {"an amount of -1", "1 {Enter} {Right} -1 {Enter}", "Debe ingresar un valor positivo!!!", {"1", "", ""}},
        {"the line amount", "1 {Enter} {Right} 1000 {Enter}", "", {"1", "100,00", "1000,00"}},
        {"0.0001 above it", "1 {Enter} {Right} 1000.0001 {Enter}", "El importe no puede ser mayor al importe total!!!",
         {"1", "", ""}},
        {"an unknown cost centre", "77 {Enter}", "El Centro de Costo ingresado es inexistente.", {"", "", ""}},
        {"a heading", "9 {Enter}", "El centro de Costos es Titulo, seleccione otro!", {"", "", ""}},
        {"a percentage left empty", "1 {Enter} {Enter} {Enter}", "Debe ingresar un porcentaje!!!", {"1", "", ""}},
    };
    for (const Caso& c : casos) {
        testenv::GtestOperator op;
        // The answer has to be queued before the keys are sent, because the box opens while they
        // are being handled.
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        auto f = Ventana("1000", {{"", "", ""}});
        Teclea(f.get(), c.teclas);
        EXPECT_EQ(f->mHayError, !c.mensaje.isEmpty()) << c.nombre;
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al operador...") << c.nombre;
            EXPECT_TRUE(f->txtEdit2->isVisible()) << c.nombre;   // the editor keeps the text
        }
        EXPECT_EQ((QStringList{f->FgCCosto->TextMatrix(1, 1), f->FgCCosto->TextMatrix(1, 3), f->FgCCosto->TextMatrix(1, 4)}),
                  c.fila)
            << c.nombre;
    }
}

// F2 checks the whole grid. The amounts may miss the line by less than 0.50: 500,00 + 499,51 =
// 999,51 passes, 500,00 + 499,50 = 999,50 does not. The percentages add up to 99 in both cases, so
// here it is the amount that decides. Rows left entirely blank are ignored, while a row with
// figures needs a cost centre, and a repeat is reported at the later of the two rows.
TEST_F(VentanaCCostoTest, AcceptChecksRowsAndTotals) {
    const QString atencion =
        "LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!\r\n\r\nValores esperados:\r\n    Porcentaje = 100.000\r\n"
        "    Importe = 1000,00\r\nValores resultantes:\r\n    Porcentaje = 99,00\r\n    Importe = 999,50\r\n\r\n"
        "Por favor corrija los datos y vuelva a intentarlo.";
    struct Caso {
        const char* nombre;
        QList<QStringList> filas;
        QString mensaje;
        bool acepta;
    } casos[] = {
        {"short by 0.49", {{"1", "50,00", "500,00"}, {"2", "49,00", "499,51"}}, "", true},
        {"short by 0.50", {{"1", "50,00", "500,00"}, {"2", "49,00", "499,50"}}, atencion, false},
        {"an amount without cost centre", {{"1", "50,00", "500,00"}, {"", "50,00", "500,00"}},
         "Debe ingresar un Centro de Costo.", false},
        {"a repeat", {{"1", "50,00", "500,00"}, {"1", "50,00", "500,00"}}, "El Centro de Costo se repite en la línea 2",
         false},
        {"two blank rows pass", {{"1", "100,00", "1000,00"}, {"", "", ""}, {"", "", ""}}, "", true},
    };
    for (const Caso& c : casos) {
        testenv::GtestOperator op;
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        auto f = Ventana("1000", c.filas);
        Teclea(f.get(), "{F2}");
        // An accepted grid hides the window; a refused one stays open so that the operator can
        // correct it.
        EXPECT_EQ(f->isHidden(), c.acepta) << c.nombre;
        if (c.acepta) {
            EXPECT_FALSE(f->gCancelar) << c.nombre;
        }
        if (c.mensaje == atencion) {
            EXPECT_EQ(op.LastSeen().title, "ATENCIÓN");
        }
    }
}

// Delete on the blank row 3 removes it, while on row 1 it empties the cells, number included, and
// keeps the row. Removing a row does not renumber those below, so 1, 2, 3, 4 becomes 1, 2, 4, and
// the row added by Insert is a second 4. Code that needs a row's position must therefore not take
// it from column 0.
TEST_F(VentanaCCostoTest, GridKeys) {
    testenv::GtestOperator op;
    {
        auto f = Ventana("1000", {{"1"}, {"2"}, {""}, {""}});
        f->FgCCosto->SetCurrentCell(3, 1);
        Teclea(f.get(), "{Del}");
        EXPECT_EQ(Columna(*f, 0), (QStringList{"1", "2", "4"}));
        Teclea(f.get(), "{Ins}");
        EXPECT_EQ(Columna(*f, 0), (QStringList{"1", "2", "4", "4"}));
        f->FgCCosto->SetCurrentCell(1, 1);
        Teclea(f.get(), "{Del}");
        EXPECT_EQ(Columna(*f, 0), (QStringList{"", "2", "4", "4"}));
        EXPECT_EQ(Columna(*f, 1), (QStringList{"", "2", "", ""}));
        // A cost centre of row 2 typed on row 4.
        op.ExpectMsgBox(ui::vbOK, "El Centro de Costo se repite en la línea 2");
        f->FgCCosto->SetCurrentCell(4, 1);
        Teclea(f.get(), "2 {Enter}");
    }
    {
        // Enter through the last row appends the next one and goes to its cost centre.
        auto f = Ventana("1000", {{""}});
        // 60 % fills in 600,00; the two bare Enters then pass through the amount and open row 2,
        // where 40 % gives 400,00. The total is exactly 1000, so F2 accepts.
        Teclea(f.get(), "1 {Enter} 60 {Enter} {Enter} {Enter} 2 {Enter} 40 {Enter} {F2}");
        EXPECT_EQ(Columna(*f, 0), (QStringList{"1", "2"}));
        EXPECT_EQ(Columna(*f, 4), (QStringList{"600,00", "400,00"}));
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->gCancelar);
    }
}

// Escape works in two steps: with the editor open it drops only the typed text, and with the
// editor closed it cancels the window. The close box has the same result as that second Escape,
// hidden with gCancelar set.
TEST_F(VentanaCCostoTest, EscapeCloseBoxAndF2WithTheEditorOpen) {
    testenv::GtestOperator op;
    {
        auto f = Ventana("1000", {{"1", "100,00", "1000,00"}});
        Teclea(f.get(), "2");
        ASSERT_TRUE(f->txtEdit2->isVisible());
        Teclea(f.get(), "{Esc}");   // the edit is dropped
        EXPECT_FALSE(f->isHidden());
        EXPECT_EQ(f->FgCCosto->TextMatrix(1, 1), "1");
        Teclea(f.get(), "{Esc}");
        EXPECT_TRUE(f->isHidden());
        EXPECT_TRUE(f->gCancelar);
    }
    {
        auto f = Ventana("1000", {{"1", "100,00", "1000,00"}});
        f->close();
        EXPECT_TRUE(f->isHidden());
        EXPECT_TRUE(f->gCancelar);
    }
    {
        // The typed percentage is checked and kept before the accept.
        auto f = Ventana("1000", {{"1", "50,00", "500,00"}});
        f->FgCCosto->SetCurrentCell(1, 3);
        // F2 follows the number without an Enter. If the stored 50 % were used instead of the
        // typed 100, the amounts would add up to 500,00 and the totals check would keep the window
        // open.
        Teclea(f.get(), "100 {F2}");
        EXPECT_EQ(f->FgCCosto->TextMatrix(1, 3), "100,00");
        EXPECT_EQ(f->FgCCosto->TextMatrix(1, 4), "1000,00");
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->gCancelar);
    }
}

// An amount is turned into a percentage by dividing it by the line amount, so on a line of 0 the
// typed 0, which is neither negative nor above the total, ends in run-time error 11, division by
// zero. The field check reports it through the error dialog and leaves mHayError set.
TEST_F(VentanaCCostoTest, AZeroLineAmountReachesTheErrorRoutine) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort, "(11)");
    auto f = Ventana("0", {{"1", "", ""}});
    f->FgCCosto->SetCurrentCell(1, 4);
    Teclea(f.get(), "0 {Enter}");
    EXPECT_TRUE(f->mHayError);
    EXPECT_TRUE(op.LastSeen().title.contains("CAMPO_VALIDA")) << op.LastSeen().title.toStdString();
}

TEST_F(VentanaCCostoTest, TheLookupBringsACostCentre) {
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3Tree", [](QWidget* w) {
        // The lookup hands back the code as stored, padded to four characters. The window must
        // trim it for the grid, fill in the description and go on to the percentage, column 3.
        static_cast<Lib_FrmCons3Tree*>(w)->ValorDevuelto = vb::Variant(QString("   2"));
        return 0;
    });
    auto f = Ventana("1000", {{""}});
    Teclea(f.get(), "{F5}");
    EXPECT_EQ(f->FgCCosto->TextMatrix(1, 1), "2");
    EXPECT_EQ(f->FgCCosto->TextMatrix(1, 2), "Depósito");
    EXPECT_EQ(f->FgCCosto->Col(), 3);
}

// ---- the proposal ----

class PropuestaTest : public CCostoTest {};

// The order of precedence is the table passed by the caller, then the account's CC_DIST, then its
// own split; an account that varies by unit uses the rows of the current unit and falls back on
// its general ones. Rows found in earlier statements replace the proposal: the 25 % and 250 built
// by FilaCCosto come back instead of 700,00 and 300,00. Account 6.1.01 answers true with an empty
// grid, so the return value says that cost centres apply and gHayCCostos that a split was found.
TEST_F(PropuestaTest, WhereTheSplitComesFrom) {
    Sql("INSERT INTO MA_CUENTAS_CCDIST (CODIGO, NOMBRE, CONCEPTO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES "
        "('   2', 'Depósito', 'Todo', '   2', 100, 1)\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, USACCOSTOS) VALUES ('6.1.01', 'Sin reparto', 1)\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('6.1.02', 'Por unidad')\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD) VALUES ('6.1.02', '   1', 100, 1)\n"
        "INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, PORCENTAJE) VALUES ('6.1.02', '   2', '   2', 100)");
    struct Caso {
        const char* nombre;
        QString cuenta, dist, unidad, previas;
        bool respuesta, hay;
        QStringList ccostos, importes;
    } casos[] = {
        {"own split", "4.1.01", "", "   1", "", true, true, {"1", "2"}, {"700,00", "300,00"}},
        {"CC_DIST over the own split", "4.1.01*", "", "   1", "", true, true, {"1", "2"}, {"500,00", "500,00"}},
        {"Dist over CC_DIST", "5.1.01", "2", "   1", "", true, true, {"2"}, {"1000,00"}},
        {"by unit, none for the unit", "6.1.02", "", "   1", "", true, true, {"1"}, {"1000,00"}},
        {"by unit", "6.1.02", "", "   2", "", true, true, {"2"}, {"1000,00"}},
        {"takes cost centres, no rows", "6.1.01", "", "   1", "", true, false, {}, {}},
        {"no split at all", "2.1.05", "", "   1", "", false, false, {}, {}},
        {"earlier statements", "4.1.01", "", "   1",
         "\r\n" + ccosto::FilaCCosto("2026", "5", "H", "VTAS", "   1", "15/12/2026", "12", "4.1.01", "2", "2", 25, 250) +
             "\r\n",
         true, true, {"2"}, {"250,00"}},
    };
    for (const Caso& c : casos) {
        QString cuenta = c.cuenta;
        // A trailing asterisk is a mark of this table, not part of the code: it gives the account
        // a CC_DIST for that case alone.
        if (cuenta.endsWith('*')) {
            cuenta.chop(1);
            Sql("UPDATE MA_CUENTAS SET CC_DIST = '   1' WHERE CODIGO = '" + cuenta + "'");
        }
        // The unit is not an argument of CargarCcostos; it travels in this global, which is all
        // that differs between the two cases by unit.
        ModGlobal::gUNegocio = c.unidad;
        FrmConfirmaCCosto f;
        QString dist = c.dist;
        try {
            EXPECT_EQ(f.CargarCcostos(cuenta, vb::Currency::FromInt(1000), dist, c.previas), c.respuesta) << c.nombre;
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << c.nombre << ": " << e.what();
        }
        EXPECT_EQ(f.gHayCCostos, c.hay) << c.nombre;
        EXPECT_EQ(Columna(f, 1), c.ccostos) << c.nombre;
        EXPECT_EQ(Columna(f, 4), c.importes) << c.nombre;
        if (c.respuesta) {
            EXPECT_EQ(f.lblImporte->text(), "1000") << c.nombre;
        }
        // The mark is looked for in c.cuenta because the local copy has lost it. Without this
        // reset the last case, on the same account, would start with a CC_DIST.
        if (c.cuenta.endsWith('*')) Sql("UPDATE MA_CUENTAS SET CC_DIST = NULL WHERE CODIGO = '" + cuenta + "'");
    }
}

// Only a flag of 1 together with a count of 100 skips the confirmation; 0 and NULL both ask. The
// count is kept in whole numbers, so 33.33 + 33.33 + 33.34 stops at 99 and asks although the exact
// sum is 100.
TEST_F(PropuestaTest, WhenTheOperatorMustConfirm) {
    struct Caso {
        const char* nombre;
        QStringList porcentajes;
        int bandera;   // -1: NULL
        bool pide;
    } casos[] = {
        {"33.33 + 33.33 + 33.34 counts 99", {"33.33", "33.33", "33.34"}, 1, true},
        {"50.5 + 49.5 counts 100", {"50.5", "49.5"}, 1, false},
        {"flag unset", {"50", "50"}, 0, true},
        {"flag null", {"50", "50"}, -1, true},
    };
    for (const Caso& c : casos) {
        // Cost centre 3 is needed by the three-way split. It is deleted first because each case
        // inserts it again.
        Sql("DELETE FROM MA_CUENTASCCOSTO WHERE CODIGO = '4.1.01'\nDELETE FROM TA_CCOSTO WHERE CODIGO = '   3'\n"
            "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('   3', 'Tercero')");
        for (int i = 0; i < c.porcentajes.size(); ++i)
            Sql(QString("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('4.1.01', "
                        "'   %1', %2, %3)")
                    .arg(i + 1)
                    .arg(c.porcentajes.at(i), c.bandera < 0 ? QString("NULL") : QString::number(c.bandera)));
        FrmConfirmaCCosto f;
        QString dist;
        f.CargarCcostos("4.1.01", vb::Currency::FromInt(1000), dist, QString());
        EXPECT_EQ(f.Pideconfirmacion(), c.pide) << c.nombre;
    }
}

// Rows with zero figures or without a cost centre produce no statement, so five rows give three.
// They are written from the last row up: cost centre 4 comes first and 1 last. The 12 in each
// statement is the month of 15/12/2026.
TEST_F(PropuestaTest, StatementsOfTheGrid) {
    FrmConfirmaCCosto f;
    f.CuentaCC = "4.1.01";
    f.lblImporte->setText("1000");
    const QList<QStringList> filas{{"1", "50,00", "500,00"}, {"2", "0,00", "0,00"}, {"", "10,00", "100,00"},
                                   {"3", "30,00", "300,00"}, {"4", "20,00", "200,00"}};
    for (const QStringList& r : filas) {
        const int n = f.FgCCosto->Rows();
        f.FgCCosto->SetRows(n + 1);
        f.FgCCosto->SetTextMatrix(n, 1, r[0]);
        f.FgCCosto->SetTextMatrix(n, 3, r[1]);
        f.FgCCosto->SetTextMatrix(n, 4, r[2]);
    }
    gSecuenciaCCosto = 0;
    const QString s = f.SCriptCCosto("2026", "57", "H", "VTAS", "   1", "15/12/2026", "2");
    const QStringList partes = s.split("\r\n");
    ASSERT_EQ(partes.size(), 4);   // three statements, each ending in CR LF
    EXPECT_TRUE(partes[0].endsWith(",12,'4.1.01',2,'   4',20,200)")) << partes[0].toStdString();
    EXPECT_TRUE(partes[2].endsWith(",12,'4.1.01',2,'   1',50,500)")) << partes[2].toStdString();
    EXPECT_EQ(gSecuenciaCCosto, 3);
    // A counter of -1 means that no sequence is being kept: the statements are built and it stays
    // at -1, whereas from 0 it advanced by one for each of the three statements.
    gSecuenciaCCosto = -1;
    f.SCriptCCosto("2026", "57", "H", "VTAS", "   1", "15/12/2026", "2");
    EXPECT_EQ(gSecuenciaCCosto, -1);
    gSecuenciaCCosto = 0;
}

TEST_F(PropuestaTest, TheListOfDistributionTablesFillsTheGrid) {
    FrmConfirmaCCosto f;
    f.lblImporte->setText("1000");
    ASSERT_EQ(f.cboTablasDist->ListCount(), 2);
    EXPECT_EQ(f.cboTablasDist->List(1), "   1    - Gastos generales - Reparto 50/50");
    f.cboTablasDist->SetListIndex(1, true);
    EXPECT_EQ(Columna(f, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(Columna(f, 4), (QStringList{"500,00", "500,00"}));
    // Entry 0 stands for no table, so choosing it empties the grid down to its heading row.
    f.cboTablasDist->SetListIndex(0, true);
    EXPECT_EQ(f.FgCCosto->Rows(), 1);
}

}  // namespace
