// The pipe lists of a line: every operation over the empty text, lone and doubled "|", a bare
// item, a list without its closing "|", blanks, letter case, repeats, serials with lots and a
// pair of parallel lists.
#include "stock/CmnCptesStock.h"
#include "stock/ModGlobal_SeriesLotes.h"
#include <gtest/gtest.h>

namespace {

using namespace CmnCptesStock;

// Character 255, the mark an item may carry just before its closing pipe.
const QString kFin(QChar(0x00FF));

// An empty list and a list with one empty element both join to an empty text, so this form cannot
// tell them apart.
QString Une(const QStringList& l) { return l.join(QLatin1Char(';')); }

}  // namespace

TEST(ListasPipe, LecturasDeUnaLista) {
    // A bare L-77 reads as one item. Blanks around the whole list are dropped, those inside an
    // item stay in the pieces but not in the distinct text. In |A|b|a|B|c| five items count, while
    // the distinct text keeps the first spelling of three.
    const struct {
        QString lista;
        QString partes;      // DescomponeSerieLote, ";"-joined (the closing empty element included)
        int cantidad;        // Cantidad_Series_Lotes
        QString distintos;   // StrSerieLote
        QString segundo;     // ExtraeSerieLote(.., 2)
        QString primero;     // ExtraeSerieLote(.., 1)
    } casos[] = {
        {"", "", 0, "", "", ""},
        {"|", "", 0, "", "", ""},
        {"||", ";", 1, "", "", ""},
        {"L-77", "L-77;", 1, "", "", "L-77"},
        {"|A|B", "A;B;", 2, " A", "", "A"},
        {"  | A | B |  ", "A;B;", 2, " A B", " B ", " A "},
        {"|A|b|a|B|c|", "A;b;a;B;c;", 5, " A b c", "b", "A"},
        {"|S-1||-|", "S-1;;-;", 3, " S-1 -", "", "S-1"},
        {"|L-77" + kFin + "|L-78" + kFin + "S-5|", "L-77" + kFin + ";L-78" + kFin + "S-5;", 2, " L-77" + kFin + " L-78" + kFin + "S-5",
         "L-78" + kFin + "S-5", "L-77" + kFin},
        {"|" + kFin + "|", kFin + ";", 1, " " + kFin, "", kFin},
    };
    for (const auto& c : casos) {
        QStringList partes;
        DescomponeSerieLote(c.lista, partes);
        EXPECT_EQ(Une(partes), c.partes) << c.lista.toStdString();
        QStringList mismas;
        ModGlobal::Cuenta_Series_Y_Lotes(c.lista, mismas);
        // Compares the lists themselves, not the joined text, so a differing number of empty
        // elements would show.
        EXPECT_EQ(mismas, partes) << c.lista.toStdString();
        EXPECT_EQ(Cantidad_Series_Lotes(c.lista), c.cantidad) << c.lista.toStdString();
        EXPECT_EQ(StrSerieLote(c.lista), c.distintos) << c.lista.toStdString();
        EXPECT_EQ(ExtraeSerieLote(c.lista, 2), c.segundo) << c.lista.toStdString();
        EXPECT_EQ(ExtraeSerieLote(c.lista, 1), c.primero) << c.lista.toStdString();
        // Positions start at 1; zero, negative and too large ones give an empty text.
        EXPECT_EQ(ExtraeSerieLote(c.lista, 0), "");
        EXPECT_EQ(ExtraeSerieLote(c.lista, -1), "");
        EXPECT_EQ(ExtraeSerieLote(c.lista, 99), "");
    }
}

TEST(ListasPipe, BusquedaYMarcas) {
    // The result is a position from 1, found without regard to case or outer blanks. A value that
    // is absent gives one past the last item, as Z in three items gives 4, while 0 comes from
    // texts such as a bare L-77. Testing for 0 alone does not detect a miss.
    const struct { QString lista; QString valor; int numero; } busquedas[] = {
        {"", "A", 0}, {"L-77", "L-77", 0}, {"|", "A", 0}, {"|L-77|L-78|", " l-77 ", 1}, {"|L-77|L-78|", "L-78", 2},
        {"|A|B|C|", "Z", 4}, {"|A|B", "B", 2}, {"||", "", 1},
    };
    for (const auto& b : busquedas)
        EXPECT_EQ(Busca_Lotes_Series(b.lista, b.valor), b.numero) << b.lista.toStdString() << " " << b.valor.toStdString();
    EXPECT_EQ(InsertaCHR255(""), "|");
    // The mark goes before each closing pipe and not before the opening one.
    EXPECT_EQ(InsertaCHR255("|L-77|L-78|"), "|L-77" + kFin + "|L-78" + kFin + "|");
}

TEST(ListasPipe, CuentaSeriesYLotes) {
    // Serials take precedence: with two serials and three lots the count is 2. The false flag
    // counts distinct items without regard to case, the true flag counts repeats too, so L1, L1,
    // L2 gives 2 and 3.
    const struct { QString series; QString lotes; int consolidado; int sinConsolidar; } casos[] = {
        {"", "", 0, 0},
        {"||", "", 0, 1},
        {"", "|L1|L1|L2|", 2, 3},
        {"", "|l1|L1|", 1, 2},
        {"|S1|S2|", "|L1|L2|L3|", 2, 2},
        {"   ", "|L1|", 0, 0},   // a blank serial text is not empty: its lots are not counted
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Cuenta_Series_Lotes(c.series, c.lotes, false), c.consolidado) << c.series.toStdString() << c.lotes.toStdString();
        EXPECT_EQ(Cuenta_Series_Lotes(c.series, c.lotes, true), c.sinConsolidar) << c.series.toStdString() << c.lotes.toStdString();
    }
}

TEST(ListasPipe, ListasParalelas) {
    // The dash counts as no quantity, so the first real one is the 3 in second place and picks the
    // second lot. The call also strips the marks from the caller's lot text.
    QString cantidades = "|-|3|", lotes = "|L-77" + kFin + "|L-78" + kFin + "|";
    EXPECT_EQ(ExtraeSerieLoteConValor(cantidades, lotes), "L-78");
    EXPECT_EQ(lotes, "|L-77|L-78|");
    cantidades = "|-|0|";
    EXPECT_EQ(ExtraeSerieLoteConValor(cantidades, lotes), "");
    cantidades = "|0|0|5|";   // a quantity beyond the lots gives the empty lot
    EXPECT_EQ(ExtraeSerieLoteConValor(cantidades, lotes), "");

    QString conMarca = "|L-77" + kFin + "|L-78" + kFin + "|L-79" + kFin + "|";
    // Quantities 4 and 2 stand in places 1 and 3, so the second lot is left out.
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(conMarca, "|4|-|2|"), "L-77 L-79 ");
    EXPECT_EQ(conMarca, "|L-77|L-78|L-79|");
    QString l = "|L-77|L-78|";
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(l, ""), "");
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(l, "|1|"), "L-77 ");   // lots beyond the quantities left out

    QStringList pos, cant, lot;
    // Position and quantity stay aligned by place: *2 leaves an empty position and C-03 an empty
    // quantity. D-04*1 is dropped because no pipe closes it.
    DescomponePosicionCantidadLote("|A-01*5| B-02*3 |*2|C-03|D-04*1", "|L-77|L-78|", pos, cant, lot);
    EXPECT_EQ(Une(pos), "A-01;B-02;;C-03;");
    EXPECT_EQ(Une(cant), "5;3;2;;");
    EXPECT_EQ(Une(lot), "L-77;L-78;");
    // The three lists still hold the previous result here, so the empty outcome also shows that
    // the call clears them.
    DescomponePosicionCantidadLote("A-01*5", "", pos, cant, lot);
    EXPECT_EQ(Une(pos), "");
    EXPECT_EQ(Une(cant), "");
    EXPECT_EQ(Une(lot), "");
}
