// The stock sign of a voucher type and its VAT-book sign, automatic lot numbers, the "spnl" test,
// and the stock module's services: stock-voucher numbers, the lots that cover a quantity, the
// inputs of an article, the import formats.
#include "PosteoFixture.h"
#include "common/UtilTexto.h"
#include "platform/vb/Strings.h"

using namespace posteotest;

namespace {

// Feeds voucher types, movements and settings to the stock services and checks what they answer,
// mostly through tables of cases. One helper builds the INSERT text for a movement and the other
// flattens a list of code and quantity pairs into a short string, so a whole list is compared at
// once. Nothing is stored until the text goes through Sql, and several steps depend on that order:
// a number or a lot is asked for, rows are added, and the same question is asked again to see the
// answer move.
QString MovimientoServicio(const QString& tc, const QString& numero, int secuencia, const QString& lote, double cantidad,
                   const QString& articulo = "9301", const QString& origen = "NULL") {
    return QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, NroLote, "
                   "IdUnidad, Cantidad, Tc_Origen, IdComprobante_Origen) VALUES ('%1', '%2', 0, %3, '   1', '%4', %5, 'UN  ', "
                   "%6, %7, %8)\n")
        .arg(tc, numero)
        .arg(secuencia)
        .arg(UtilTexto().Rellena(articulo, 25), lote.isEmpty() ? QString("NULL") : "'" + lote + "'")
        .arg(cantidad)
        .arg(origen == "NULL" ? origen : "'OP'", origen == "NULL" ? origen : "'" + origen + "'");
}

// Codes are trimmed because the services return them padded. An entry with a blank code therefore
// shows as ":0" or ":3".
QString Lotes(const std::vector<Stock::RegCodigoCantidad>& l) {
    QStringList t;
    for (const auto& e : l) t << vb::Trim(e.Codigo) + ":" + QString::number(e.Cantidad);
    return t.join(' ');
}

}  // namespace

TEST_F(PosteoTest, SignoDeStockYDeLibroIva) {
    testenv::GtestOperator op;
    // ES is cleared for RM, NC and ND so that their stock sign has to be found without it. The
    // four added types vary the system, the debit or credit side, ES and SIGNO one against
    // another.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER, ES, SIGNO) VALUES ('NCX ', 1, 'Zureri', 'H', NULL, NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER, ES, SIGNO) VALUES ('Q1  ', 1, 'VENTAS', 'H', 'E', NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER, ES, SIGNO) VALUES ('Q2  ', 1, 'Compras', 'D', NULL, NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER, ES, SIGNO) VALUES ('Q3  ', 1, 'VENTAS', 'D', NULL, -1)\n"
        "UPDATE V_TA_CPTE SET ES = NULL WHERE CODIGO IN ('RM  ', 'NC  ', 'ND  ')");
    // The stock sign and the book sign are separate answers: Q1 gives 1 for stock and -1 for the
    // book, and NC does the same. The debit flag turns the book sign of ND from 1 to -1. The
    // lower-case "nc" must give the same result as "NC".
    const struct { const char* tc; bool libro; bool debito; int signo; } casos[] = {
        {"RM", false, false, -1}, {"NC", false, false, 1}, {"NC", true, false, -1},  {"Q1", false, false, 1},
        {"ND", false, true, -1},  {"ND", true, false, 1},  {"ND", true, true, -1},    {"NCX", true, false, -1},
        {"Q2", true, false, -1},  {"Q2", false, false, 1}, {"Q3", true, false, -1},   {"FC", true, false, 1},
        {"nc", true, false, -1},  {"Q1", true, false, -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CmnCptesStock::ObtieneSignoComprobante(c.tc, c.libro, c.debito), c.signo)
            << c.tc << " " << c.libro << " " << c.debito;
    }
    // The message has to be announced before the call, since it appears while the call runs. An
    // unknown type yields 0, which callers can tell from the real signs 1 and -1.
    op.ExpectMsgBox(ui::vbOK, "no existe en la tabla de comprobantes");
    EXPECT_EQ(CmnCptesStock::ObtieneSignoComprobante("ZZ", false, false), 0);
}

TEST_F(PosteoTest, LoteAutomaticoYSpnl) {
    testenv::GtestOperator op;
    // Numeric lots are right-justified, so they begin with a blank. Removing them makes the count
    // start from 1 whatever the database held before.
    Sql("DELETE FROM V_MV_STOCK WHERE SUBSTRING(NroLote, 1, 1) = ' '");
    EXPECT_EQ(CmnCptesStock::ObtieneLoteAutomatico(), "1");
    // Lots 9 and 10 are padded to equal width, so 10 is the highest and the next is 11. The text
    // lot "99X" must not take part.
    Sql(MovimientoServicio("SI", "000100000009X", 1, Stock::FormaLoteSerie("9"), 1) +
        MovimientoServicio("SI", "000100000009X", 2, Stock::FormaLoteSerie("10"), 1) + MovimientoServicio("SI", "000100000009X", 3, "99X", 1));
    EXPECT_EQ(CmnCptesStock::ObtieneLoteAutomatico(), "11");
    EXPECT_FALSE(CmnCptesStock::TieneSPNL("OP", "000100000003X"));
    // The new row is found by its origin, type OP and number 000100000003X, and not by its own
    // number. That is why the same question answered false just before.
    Sql(MovimientoServicio("spnl", "000100000001X", 1, "", 1, "9301", "000100000003X"));
    EXPECT_TRUE(CmnCptesStock::TieneSPNL("OP", "000100000003X"));
    EXPECT_FALSE(CmnCptesStock::TieneSPNL("OP", "0001'00000003X"));   // an apostrophe stays inside the literal
}

TEST_F(PosteoTest, ServiciosDelModuloStock) {
    testenv::GtestOperator op;
    // Lots A 5, B 3, C 4 in deposit 1; a lot without stock and a row without lot do not count.
    Sql(MovimientoServicio("SI", "000100000008X", 1, "A", 5) + MovimientoServicio("SI", "000100000008X", 2, "B", 3) +
        MovimientoServicio("SI", "000100000008X", 3, "C", 4) + MovimientoServicio("SI", "000100000008X", 4, "D", 0) +
        MovimientoServicio("SI", "000100000008X", 5, "", 9));
    // Lots are used in order until the quantity is covered: 7 takes 5 from A and 2 from B. An
    // exact cover still adds an entry of 0, as in "A:5 B:0". For 15 the lots give only 12, so a
    // blank entry of 0 is followed by one with the missing 3. The quantities add up to the amount
    // asked, but the number of entries is not the number of lots used.
    const struct { double cantidad; const char* lotes; } casos[] = {
        {7, "A:5 B:2"}, {12, "A:5 B:3 C:4 :0"}, {15, "A:5 B:3 C:4 :0 :3"}, {5, "A:5 B:0"}};
    for (const auto& c : casos) {
        std::vector<Stock::RegCodigoCantidad> l;
        // The deposit is passed as a ready SQL literal, quotes and padding included.
        EXPECT_TRUE(Stock::ArticuloTieneLotes("9301", "'   1'", l, c.cantidad));
        EXPECT_EQ(Lotes(l), c.lotes) << c.cantidad;
        EXPECT_EQ(l.front().Codigo.size(), 25);
    }
    std::vector<Stock::RegCodigoCantidad> l;
    // Neither "ELDELGRID" nor "NULL" names one deposit, and both get false even though the article
    // has lots in stock.
    EXPECT_FALSE(Stock::ArticuloTieneLotes("9301", "ELDELGRID", l, 3));
    EXPECT_FALSE(Stock::ArticuloTieneLotes("9301", "NULL", l, 3));

    std::vector<Stock::RegCodigoCantidad> insumos;
    // With true the list comes back with a single entry; with false it holds both inputs and a
    // closing blank entry of 0. The vector is reused, so the second result also shows that earlier
    // contents are replaced and not added to.
    EXPECT_TRUE(Stock::IdArticuloTieneInsumos("3101", insumos, true));
    EXPECT_EQ(insumos.size(), 1u);
    EXPECT_TRUE(Stock::IdArticuloTieneInsumos(" 3101", insumos, false));
    EXPECT_EQ(Lotes(insumos), "3001:0.2 3003:0.15 :0");
    EXPECT_EQ(insumos.front().IdUnidad, "KG  ");
    EXPECT_FALSE(Stock::IdArticuloTieneInsumos("1001", insumos, false));

    // Stock-voucher numbers: the numbering's proposal while it is free, else one above the highest.
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", "0001", "X"), "000100000001X");
    // With numbers 1 and 41 taken, the proposal 1 is no longer free and the answer is 42. The gap
    // from 2 to 40 is not filled.
    Sql(MovimientoServicio("PE", "000100000001X", 1, "", -1) + MovimientoServicio("PE", "000100000041X", 1, "", -1));
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", "0001", "X"), "000100000042X");

    QString formato, codigo, separador;
    // The code has one capital letter per column, so "CDC" is Codigo, Descripcion, Cantidad, and
    // position tells the two C's apart. A blank or unknown setting falls back to the three-column
    // tab format, while a known one is returned exactly as written.
    const struct { const char* ajuste; const char* formato; const char* codigo; const char* separador; } formatos[] = {
        {" ", "Codigo,Descripcion,Cantidad (Sep: TAB)", "CDC", "\t"},
        {"codigo (solo para productos pesables)", "codigo (solo para productos pesables)", "C", ""},
        {"Codigo,Cantidad             (Sep: +) Simbolo mas", "Codigo,Cantidad             (Sep: +) Simbolo mas", "CC", "+"},
        {"otra cosa", "Codigo,Descripcion,Cantidad (Sep: TAB)", "CDC", "\t"},
    };
    for (const auto& f : formatos) {
        Config("ImportaMov", f.ajuste);
        // The three output strings are shared by all the cases, so each call must overwrite them.
        // The second case relies on this: its separator has to become empty after the tab of the
        // first.
        Stock::FormatoImportacionMovimientos(formato, codigo, separador);
        EXPECT_EQ(formato, f.formato);
        EXPECT_EQ(codigo, f.codigo);
        EXPECT_EQ(separador, f.separador);
    }
}
