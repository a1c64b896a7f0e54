// Grid and voucher-line utilities over the grid model: blanking rows, lines in grids, the
// three-rate limit, the item-count totals lookup and the clean-up of cell texts.
#include "common/ModGlobal_Grillas.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Variant.h"
#include <gtest/gtest.h>

namespace {

using ModGlobal::kColAlicuota;
using ModGlobal::kColArticulo;

// An article grid with a header row and one data row per (code, rate).
void FillArticles(ui::GridModel& g, const std::vector<std::pair<QString, QString>>& lineas) {
    // Row 0 is the header, so the grid needs one row more than there are lines, and line i goes to
    // row i + 1. A second call on the same grid writes over the rows of the first.
    g.SetCols(40);
    g.SetRows(static_cast<int>(lineas.size()) + 1);
    for (size_t i = 0; i < lineas.size(); ++i) {
        g.SetTextMatrix(static_cast<int>(i) + 1, kColArticulo, lineas[i].first);
        g.SetTextMatrix(static_cast<int>(i) + 1, kColAlicuota, lineas[i].second);
    }
}

TEST(Grillas, LimpiaFilaDesdeUnaColumna) {
    ui::GridModel g;
    g.SetCols(4);
    g.SetRows(3);
    for (int c = 0; c < 4; ++c) {
        g.SetTextMatrix(1, c, QString("a%1").arg(c));
        g.SetTextMatrix(2, c, QString("b%1").arg(c));
    }
    // Clears from the given column to the end of that row; the columns before it and the other
    // rows keep their texts.
    ModGlobal::LimpiaFilaGrilla(g, 1, 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "a0");
    EXPECT_EQ(g.TextMatrix(1, 1), "a1");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    EXPECT_EQ(g.TextMatrix(2, 3), "b3");
    ModGlobal::LimpiaFilaGrilla(g, 2, 9);   // beyond the last column: nothing
    EXPECT_EQ(g.TextMatrix(2, 3), "b3");
}

TEST(Grillas, HayDatosMiraSoloLaColumnaCero) {
    EXPECT_FALSE(ModGlobal::HayDatosEnGrillas());
    ui::GridModel vacia, conBlancos, conLinea;
    conBlancos.SetCols(3);
    // Blanks in column 0 count as empty, and the text in column 2 does not make the row a line.
    conBlancos.SetTextMatrix(1, 0, "   ");
    conBlancos.SetTextMatrix(1, 2, "texto");
    conBlancos.SetTextMatrix(0, 0, "Codigo");   // the header is no line
    EXPECT_FALSE(ModGlobal::HayDatosEnGrillas(&vacia, &conBlancos));
    conLinea.SetRows(4);
    // The only line sits in the last row, after two empty ones, so the search must not end at the
    // first empty row. Null grids in the list are passed over.
    conLinea.SetTextMatrix(3, 0, " A1 ");
    EXPECT_TRUE(ModGlobal::HayDatosEnGrillas(nullptr, &conBlancos, &conLinea));
    EXPECT_TRUE(ModGlobal::HayDatosEnGrillas(&conLinea));
}

TEST(Grillas, ControlaCantidadAlicuotas) {
    ui::GridModel g;
    QString mensaje;
    // Five lines but three different rates: A4 repeats 21, and " 10.5 " equals 10.5 once trimmed.
    // The limit counts rates, not lines.
    FillArticles(g, {{"A1", "21"}, {"A2", "10.5"}, {"A3", "27"}, {"A4", "21"}, {" A5 ", " 10.5 "}});
    EXPECT_TRUE(ModGlobal::ControlaCantidadAlicuotas(g, mensaje));

    // A6 brings a fourth rate, 5. The message then lists all six lines in grid order, repeated
    // rates included, with the texts trimmed.
    FillArticles(g, {{"A1", "21"}, {"A2", "10.5"}, {"A3", "27"}, {"A4", "21"}, {" A5 ", " 10.5 "}, {"A6", "5"}});
    EXPECT_FALSE(ModGlobal::ControlaCantidadAlicuotas(g, mensaje));
    EXPECT_EQ(mensaje,
              "El comprobante no puede tener más de 3 alicuotas. Corrijalo para continuar."
              "\r\nArticulo : A1 - Alicuota : 21\r\nArticulo : A2 - Alicuota : 10.5"
              "\r\nArticulo : A3 - Alicuota : 27\r\nArticulo : A4 - Alicuota : 21"
              "\r\nArticulo : A5 - Alicuota : 10.5\r\nArticulo : A6 - Alicuota : 5");

    // Empty and zero rates never count.
    FillArticles(g, {{"A1", "21"}, {"A2", ""}, {"A3", "0"}, {"A4", "0,00"}, {"A5", "27"}, {"A6", "5"}});
    EXPECT_TRUE(ModGlobal::ControlaCantidadAlicuotas(g, mensaje));
}

TEST(Grillas, PosicionEnListaIgnoraRellenoYMayusculas) {
    // The first text of each pair is the group name, here padded at its end with 0xFF or zero
    // characters as fixed-length fields may be. The result is the position in the list counted
    // from 0, not the second text: grupo1 gives 1, not 3.
    ModGlobal::gListaTotalizador = {{"", ""}, {QString("grupo1") + QChar(0xFF), "3"},
                                    {QString(" GRUPO2") + QChar(0) + QChar(0), "5"}};
    EXPECT_EQ(ModGlobal::PosicionEnLista("GRUPO1"), 1);
    EXPECT_EQ(ModGlobal::PosicionEnLista(" grupo2 "), 2);
    EXPECT_EQ(ModGlobal::PosicionEnLista(""), 0);        // the first element holds the empty group
    EXPECT_EQ(ModGlobal::PosicionEnLista("grupo3"), -1);
    // With the list empty even the empty group is missing, so the answer is -1 and not 0. This
    // also leaves the global list empty for later tests.
    ModGlobal::gListaTotalizador.clear();
    EXPECT_EQ(ModGlobal::PosicionEnLista(""), -1);
}

TEST(Grillas, QuitaCaracteresEspeciales) {
    EXPECT_EQ(ModGlobal::QuitaCaracteresEspeciales(QString("  ABC") + QChar(0) + QChar(0) + " "), "ABC");
    // The line feed is dropped without putting a blank in its place, so the two sides join.
    EXPECT_EQ(ModGlobal::QuitaCaracteresEspeciales(QString("a\nb") + QChar(0xFF)), "ab");
    EXPECT_EQ(ModGlobal::QuitaCaracteresEspeciales(QString("a\r\nb")), "a\rb");   // CR stays
    EXPECT_EQ(ModGlobal::QuitaCaracteresEspeciales(vb::Variant(12)), "12");
}

}  // namespace
