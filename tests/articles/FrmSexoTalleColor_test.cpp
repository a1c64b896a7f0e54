// The size, colour and sex dialog: the listing of the demo family with its stock on both
// engines, the member's letter, the check of [Aceptar] and the buttons and keys that close the
// dialog, and the editor over the quantity cells driven by keys and the mouse.
#include "articles/FrmSexoTalleColor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ScriptedOperator.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/VbHelpers.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using D = FrmSexoTalleColor;

// The dialog's grid laid out as the load lays it, with members (code, quantity) and the empty row.
void Miembros(D& d, const std::vector<std::pair<QString, QString>>& filas) {
    // InicializaGrid is called directly and Form_Load is not, so the quantity tests run on rows
    // built here instead of read from an engine.
    d.InicializaGrid();
    ui::GridModel& g = d.MSFlexGrid1;
    // The two extra rows are the heading, row 0, and the blank last row. Two members give 4 rows:
    // the heading, members in 1 and 2, and the blank row 3.
    g.SetRows(static_cast<int>(filas.size()) + 2);
    for (size_t i = 0; i < filas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.SetTextMatrix(r, D::ColArticulo, filas[i].first);
        // The description carries the code so that a test can tell from the label which row is
        // current.
        g.SetTextMatrix(r, D::ColDescripcion, "Remera " + filas[i].first);
        g.SetTextMatrix(r, D::ColCantidad, filas[i].second);
    }
}

}  // namespace

// Adds nothing to the demo fixture. It gives these tests a suite name of their own, which the
// instantiation below runs once per engine.
class ListadoTalles : public DemoEngineTest {};

TEST_P(ListadoTalles, TheDemoFamilyWithItsStockFromTheMovements) {
    // One expected row of the listing, in grid order. In this data rojo goes with a stock of 0,
    // which only the black M has.
    struct Fila {
        const char* codigo;
        const char* letra;
        const char* talle;
        const char* color;
        const char* stock;
        bool rojo;
    };
    // The men's M shows "M": its size segment is a letter segment too, and the last one found wins.
    const std::vector<Fila> esperadas = {
        {"5001|H|M|BLANCO", "M", "M", "BLANCO", "6", false}, {"5001|H|S|BLANCO", "H", "S", "BLANCO", "4", false},
        {"5001|M|M|NEGRO", "M", "M", "NEGRO", "0", true},    {"5001|M|S|NEGRO", "M", "S", "NEGRO", "3", false},
        {"5001|U|L|GRIS", "U", "L", "GRIS", "2", false},
    };
    // Loads a dialog for one family and hands it to the caller. It comes back in a unique_ptr
    // because a widget cannot be copied, and the caller must keep the pointer while it reads the
    // grid. The scripted operator lives only during the load.
    const auto lista = [](const QString& familia) {
        testenv::GtestOperator op;
        auto d = std::make_unique<D>();
        d->pArticulo = familia;
        d->DepositoBuscado = "1";
        d->pCantOriginal = 3;
        d->Form_Load();
        return d;
    };
    // The second spelling has blanks around the code and must list the same five members, so the
    // load may not depend on an exact match of the text.
    for (const char* familia : {"5001", " 5001 "}) {
        SCOPED_TRACE(familia);
        auto d = lista(familia);
        const ui::GridModel& g = d->MSFlexGrid1;
        // Heading, five members and the blank last row: 1 + 5 + 1 = 7.
        ASSERT_EQ(g.Rows(), 7);
        EXPECT_EQ(g.Cols(), 8);
        for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(6, c), "") << c;
        for (int r = 1; r <= 5; ++r) {
            const Fila& f = esperadas[static_cast<size_t>(r - 1)];
            SCOPED_TRACE(f.codigo);
            EXPECT_EQ(g.TextMatrix(r, D::ColArticulo), f.codigo);
            EXPECT_TRUE(g.TextMatrix(r, D::ColDescripcion).startsWith(QString::fromUtf8("Remera algodón")));
            EXPECT_EQ(g.TextMatrix(r, D::ColLetra), f.letra);
            EXPECT_EQ(g.TextMatrix(r, D::ColTalle), f.talle);
            EXPECT_EQ(g.TextMatrix(r, D::ColColor), f.color);
            // The quantities start blank even though pCantOriginal is 3: the load does not share
            // out the original quantity among the members.
            EXPECT_EQ(g.TextMatrix(r, D::ColCantidad), "");
            EXPECT_EQ(g.TextMatrix(r, D::ColStock), f.stock);
            // Compares both ways: a red row must be red in columns 1 to 7, and the other rows in
            // none of them. Column 0 is left out.
            for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.CellBackColorAt(r, c) == D::kRojo, f.rojo) << c;
        }
        // The code column is 1 wide, so it is practically unseen, yet its text stays in the grid
        // and can be read by row.
        EXPECT_EQ(g.ColWidth(D::ColArticulo), 1);
        EXPECT_EQ(g.ColWidth(D::ColCantidad), 900);
    }
    // A sale of 2 of the white S in the central deposit: the dialog follows the movements.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, "
        "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('FC  ', '009900000061B', 0, 1, '   1', "
        "'          5001|H|S|BLANCO', 'Remera', 'UN  ', -2, -2, 'UN  ', 0)");
    // The white S is row 2 and had 4, and 4 - 2 = 2. The movement holds the deposit and the
    // article padded with blanks on the left, so the load must match them with the unpadded 1 and
    // 5001. The temporary dialog lives until the end of this statement, long enough to read the
    // cell.
    EXPECT_EQ(lista("5001")->MSFlexGrid1.TextMatrix(2, D::ColStock), "2");
    // A family nobody has: only the empty row; an apostrophe stays inside its literal.
    EXPECT_EQ(lista("50'01")->MSFlexGrid1.Rows(), 2);
}

// Bool() runs the suite with false and with true, one value for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, ListadoTalles, ::testing::Bool(), testdb::NombreMotor);

// The letter is looked for in the segments after the family code, trimmed and in capitals. S, F
// and D do not count as letters: U|D still gives U although D comes later, and F|S gives an empty
// text. A code without segments gives an empty text too.
TEST(FrmSexoTalleColor, LetraMiembro) {
    const std::pair<const char*, const char*> casos[] = {
        {"5001|m|S|NEGRO", "M"}, {"5001|H|S|BLANCO", "H"}, {" 5001|D|U|X ", "U"}, {"5001|U|D|X", "U"},
        {"5001|F|S|ROJO", ""},   {"5001", ""},             {"5001|", ""},         {"5001|I|40", "I"},
        {"5001|H|M|BLANCO", "M"},
    };
    for (auto [codigo, letra] : casos) EXPECT_EQ(D::LetraMiembro(codigo), letra) << codigo;
}

// Accepting adds up the quantity cells and compares the sum with pCantOriginal. Equal totals close
// without a message, and this comes before the zero check: 0 against 0 leaves pCantCero false. A
// sum of 0 against another original warns, sets pCantCero and closes. Other differences ask, and
// only a No keeps the dialog open. Negative cells subtract: 3 and -1 match an original of 2.
TEST(FrmSexoTalleColor, AceptarChecksTheTotal) {
    struct Caso {
        const char* nombre;
        double original;
        std::vector<const char*> cantidades;
        int respuesta;   // 0: no message expected
        bool aceptado, cero, abierto;
    } casos[] = {
        {"igual", 3, {"1", "2"}, 0, true, false, false},
        {"cero y cero", 0, {}, 0, true, false, false},
        {"cero de cinco", 5, {}, ui::vbOK, true, true, false},
        {"distinta, no", 5, {"1", "2"}, ui::vbNo, false, false, true},
        {"distinta, sí", 5, {"1", "2"}, ui::vbYes, true, false, false},
        {"negativa", 2, {"3", "-1"}, 0, true, false, false},
        {"letras y signos cuentan cero", 3, {"abc", "x-", "3"}, 0, true, false, false},
        {"decimales", 1.5, {"0,75", "0,75"}, 0, true, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        // vbOK marks the cases with the zero warning, and the other nonzero answers those with the
        // question. With 0 nothing is queued.
        if (k.respuesta == ui::vbOK)
            op.ExpectMsgBox(ui::vbOK, "La cantidad informada es 0. Se ajustaran las cantidades");
        else if (k.respuesta)
            op.ExpectMsgBox(k.respuesta, QString::fromUtf8("La cantidad informada es distinta a la cantidad original. ¿Continuar?"));
        D d;
        std::vector<std::pair<QString, QString>> filas;
        // The row number ends the code, giving 5001|U|0, 5001|U|1 and so on, so that no two
        // members share one.
        for (const char* c : k.cantidades) filas.push_back({QString("5001|U|%1").arg(filas.size()), c});
        Miembros(d, filas);
        d.pCantOriginal = k.original;
        d.pCantCero = true;   // the button writes it first
        d.show();
        d.cmdAceptar_Click();
        EXPECT_EQ(d.pAceptar, k.aceptado);
        EXPECT_EQ(d.pCantCero, k.cero);
        EXPECT_EQ(d.isVisible(), k.abierto);
        // The expectation above names only the question, so the line with both totals is checked
        // here: 1 + 2 = 3 entered against 5.
        if (k.respuesta == ui::vbNo) {
            const QString p = op.LastSeen().prompt;
            EXPECT_TRUE(p.contains("\r\nCantidad Original : 5 | Cantidad Ingresada : 3")) << p.toStdString();
            EXPECT_EQ(op.LastSeen().style, ui::vbYesNo | ui::vbInformation);
            EXPECT_EQ(op.LastSeen().title, "Aviso");
        }
    }
}

TEST(FrmSexoTalleColor, TheClosingKeysAndButtons) {
    testenv::GtestOperator op;
    // Shows the dialog without running it modally, with blank quantities and an original of 3, and
    // leaves the first quantity cell current so that a typed digit goes there.
    const auto abierto = [](D& d) {
        Miembros(d, {{"5001|H|S", ""}, {"5001|U|L", ""}});
        d.pCantOriginal = 3;
        d.show();
        d.MSFlexGrid1.SetCurrentCell(1, D::ColCantidad);
    };
    {
        SCOPED_TRACE("F2 with the last quantity still in the editor");
        D d;
        abierto(d);
        // The 1 opens the editor over row 1, Return commits it and moves to row 2, and the 2 opens
        // the editor again. F2 must write that 2 before adding up: 1 + 2 = 3 equals the original
        // and no message appears. Without the commit the sum would be 1 and the question would
        // come up.
        QTest::keyClick(d.VistaGrilla, Qt::Key_1);
        QTest::keyClick(d.txtEdit, Qt::Key_Return);
        QTest::keyClick(d.VistaGrilla, Qt::Key_2);
        ASSERT_FALSE(d.txtEdit->isHidden());
        QTest::keyClick(d.txtEdit, Qt::Key_F2);
        EXPECT_TRUE(d.pAceptar);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.MSFlexGrid1.TextMatrix(2, D::ColCantidad), "2");
        // isHidden tells whether the editor itself was hidden. isVisible would be false in either
        // case here, because the dialog around it is closed.
        EXPECT_TRUE(d.txtEdit->isHidden());
    }
    {
        SCOPED_TRACE("Cancelar keeps the typed quantities");
        D d;
        abierto(d);
        // Both flags start as true so that the checks below show Cancelar clearing them, not
        // merely leaving them at false.
        d.pAceptar = d.pCantCero = true;
        d.MSFlexGrid1.SetTextMatrix(1, D::ColCantidad, "2");
        d.cmdCancelar->click();
        EXPECT_FALSE(d.pAceptar);
        EXPECT_FALSE(d.pCantCero);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.MSFlexGrid1.TextMatrix(1, D::ColCantidad), "2");
    }
    for (auto [nombre, tecla, mods] : {std::tuple{"Cancel", Qt::Key_Cancel, Qt::NoModifier},
                                       std::tuple{"Ctrl+Pause", Qt::Key_Pause, Qt::ControlModifier}}) {
        SCOPED_TRACE(nombre);
        D d;
        abierto(d);
        d.pAceptar = true;
        QKeyEvent pulsada(QEvent::KeyPress, tecla, mods);   // no character: sent as it comes
        // sendEvent delivers the key to the grid and returns once it has been handled, so the
        // results can be read straight away.
        QApplication::sendEvent(d.VistaGrilla, &pulsada);
        EXPECT_FALSE(d.pAceptar);
        EXPECT_FALSE(d.isVisible());
    }
    {
        SCOPED_TRACE("the close box");
        D d;
        abierto(d);
        // Set as if accepted, to prove that closing the window by its box counts as a cancel.
        d.pAceptar = true;
        d.close();
        EXPECT_FALSE(d.pAceptar);
        EXPECT_FALSE(d.isVisible());
    }
    {
        SCOPED_TRACE("Escape and Enter outside the editor");
        D d;
        abierto(d);
        d.MSFlexGrid1.SetCurrentCell(1, D::ColColor);
        // In a plain QDialog, Escape rejects and Enter can press a button. Here neither may close
        // or accept, whether the key goes to the grid, the form or the accept button.
        for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(d.VistaGrilla, k);
            QTest::keyClick(&d, k);
            QTest::keyClick(d.cmdAceptar, k);
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.pAceptar);
        // No quantity was typed, so the sum is 0 against an original of 3 and F2 brings the zero
        // warning. Its OK then closes the dialog.
        op.ExpectMsgBox(ui::vbOK, "La cantidad informada es 0");
        QTest::keyClick(&d, Qt::Key_F2);   // the form's own F2 (nothing else has the key)
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(FrmSexoTalleColor, TheEditorOverTheQuantities) {
    // Rows 1 and 3 hold members, row 2 a suspended one, row 4 is the empty last row. Keys go to
    // the editor while it is open and to the grid otherwise; "dbl" double-clicks the current
    // cell and "clic:R,C" clicks cell (R, C).
    struct Caso {
        const char* nombre;
        int fila, col;
        std::vector<QString> teclas;
        std::vector<std::pair<int, const char*>> cantidades;   // row, text expected in column 6
        int filaFinal, colFinal;
        const char* editor;   // its text while open; nullptr: closed
        bool puntoDecimal = false;
    } casos[] = {
        {"a digit opens with it and the commit replaces", 1, 6, {"3", "Enter"}, {{1, "3"}}, 2, 6, nullptr},
        {"other columns open nothing", 1, 5, {"3", "dbl"}, {{1, "5"}}, 1, 5, nullptr},
        {"a double click opens on the text", 1, 6, {"dbl"}, {{1, "5"}}, 1, 6, "5"},
        {"a double click on a red row opens nothing", 2, 6, {"dbl"}, {{2, "7"}}, 2, 6, nullptr},
        {"typing on a red row opens", 2, 6, {"4"}, {{2, "7"}}, 2, 6, "4"},
        {"a double click on the empty row opens nothing", 4, 6, {"dbl"}, {{4, ""}}, 4, 6, nullptr},
        {"typing on the empty row opens", 4, 6, {"1"}, {{4, ""}}, 4, 6, "1"},
        {"Enter on the grid opens the next row's quantity", 1, 6, {"Enter"}, {{1, "5"}}, 2, 6, "7"},
        {"Enter on the grid on the last row opens there", 4, 6, {"Enter"}, {{4, ""}}, 4, 6, ""},
        {"Enter in the editor on the last row commits and stays", 4, 6, {"1", "Enter"}, {{4, "1"}}, 4, 6, nullptr},
        {"Down goes to column 0 of the next row", 1, 6, {"2", "Down", "5"}, {{1, "2"}, {2, "7"}}, 2, 0, nullptr},
        {"Up on the first row stays", 1, 6, {"2", "Up"}, {{1, "2"}}, 1, 6, nullptr},
        {"Up moves one row up", 3, 6, {"9", "Up"}, {{3, "9"}}, 2, 6, nullptr},
        {"Escape drops the text", 1, 6, {"9", "Esc"}, {{1, "5"}}, 1, 6, nullptr},
        {"a second separator is dropped", 1, 6, {"1", ".", "5", ",", "Enter"}, {{1, "1,5"}}, 2, 6, nullptr},
        {"a point where the separator is a point", 1, 6, {"1", ",", "5", ".", "Enter"}, {{1, "1.5"}}, 2, 6, nullptr, true},
        {"letters and signs are taken", 1, 6, {"a", "-", "Enter"}, {{1, "a-"}}, 2, 6, nullptr},
        {"a click on another cell writes the edited one", 1, 6, {"8", "clic:3,5"}, {{1, "8"}, {3, "1"}}, 3, 5, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Set before the dialog exists and restored at the end of each case. Either separator key
        // writes the separator of the region: under the Argentine settings 1 . 5 , ends as 1,5 and
        // under the point settings 1 , 5 . ends as 1.5.
        testenv::RegionalGuard regional(k.puntoDecimal ? vb::RegionalSettings::PointDecimal()
                                                       : vb::RegionalSettings::Argentina());
        testenv::GtestOperator op;
        D d;
        Miembros(d, {{"5001|H|S", "5"}, {"5001|M|M", "7"}, {"5001|U|L", "1"}});
        ui::GridModel& g = d.MSFlexGrid1;
        // No load has run, so the red that marks row 2 as suspended is painted by hand. The case
        // of the double click on a red row depends on it.
        for (int c = 1; c < g.Cols(); ++c) g.SetCellBackColorAt(2, c, D::kRojo);
        d.show();
        g.SetCurrentCell(k.fila, k.col);
        for (const QString& t : k.teclas) {
            // Chosen again for each key because the editor opens and closes along the way: in 3,
            // Enter the digit goes to the grid and the Enter to the editor it opened.
            QWidget* destino = d.txtEdit->isHidden() ? static_cast<QWidget*>(d.VistaGrilla) : d.txtEdit;
            if (t == "dbl") {
                // The handler is called directly and works on the current cell, so no mouse
                // position is needed.
                d.MSFlexGrid1_DblClick();
            } else if (t.startsWith("clic:")) {
                // Skips the five characters of the prefix: clic:3,5 leaves 3,5, that is row 3,
                // column 5.
                const QStringList rc = t.mid(5).split(',');
                // visualRect answers in viewport coordinates, which is why the click goes to the
                // viewport and not to the view.
                const QRect r = d.VistaGrilla->visualRect(d.VistaGrilla->model()->index(rc[0].toInt(), rc[1].toInt()));
                QTest::mouseClick(d.VistaGrilla->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            } else if (t == "Enter" || t == "Down" || t == "Up" || t == "Esc") {
                const Qt::Key tecla = t == "Enter" ? Qt::Key_Return
                                      : t == "Down" ? Qt::Key_Down
                                      : t == "Up"   ? Qt::Key_Up
                                                    : Qt::Key_Escape;
                QTest::keyClick(destino, tecla);
            } else {
                QTest::keyClicks(destino, t);
            }
        }
        // While the editor is open the cell keeps its old text: typing 4 on row 2 shows 4 in the
        // editor and still 7 in the grid.
        for (auto [fila, texto] : k.cantidades) EXPECT_EQ(g.TextMatrix(fila, D::ColCantidad), texto) << fila;
        EXPECT_EQ(g.Row(), k.filaFinal);
        EXPECT_EQ(g.Col(), k.colFinal);
        EXPECT_EQ(d.txtEdit->isHidden(), k.editor == nullptr);
        if (k.editor) {
            EXPECT_EQ(d.txtEdit->Text(), k.editor);
        }
        // Heading, three members and the blank row. Committing a quantity on the last row must not
        // add another.
        EXPECT_EQ(g.Rows(), 5);
        EXPECT_TRUE(d.isVisible());
    }
}

TEST(FrmSexoTalleColor, TheGridAddsAndRemovesNoRowsAndTheLabelFollows) {
    testenv::GtestOperator op;
    D d;
    Miembros(d, {{"5001|H|S", "5"}, {"5001|U|L", ""}});
    d.show();
    d.MSFlexGrid1.SetCurrentCell(2, D::ColCantidad);
    EXPECT_EQ(d.lbldetalle->text(), "Articulo: Remera 5001|U|L");
    // Insert and Delete must leave the row count alone, and End must not move the current row,
    // which is still 2 afterwards.
    for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_End}) QTest::keyClick(d.VistaGrilla, k);
    EXPECT_EQ(d.MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(d.MSFlexGrid1.Row(), 2);
    EXPECT_EQ(d.MSFlexGrid1.TextMatrix(1, D::ColCantidad), "5");
}
