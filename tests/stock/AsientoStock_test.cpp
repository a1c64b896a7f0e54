// The stock-cost entry: the "CMV" entry of a sale and of a credit note, the kinds and sides of
// the stock vouchers, accounts per article, negative and zero amounts, consecutive numbers in one
// batch; and a seeded table of random grids whose every entry balances exactly.
#include "PosteoFixture.h"
#include "cpte/FilasGrilla.h"
#include <random>

using namespace posteotest;

namespace {

// What GeneraAsientoStock leaves behind for one call: the SQL text it returns plus the fields read
// back from its in/out parameter block. An empty texto means that no entry was made.
struct Asiento {
    QString texto;
    QString tc, nro;
    int16_t secuencia = 1;
    bool debito = true;
};

// The entry of the grid's lines, or of the same lines as a save's snapshot holds them.
template <class Lineas>
Asiento Genera(ClsCmnCptes& cmn, Lineas& g, const QString& tc, int16_t tipo, const QString& motivo = "1",
               const QString& numero = "00000001", int32_t soloRegistro = 0) {
    CmnCptesStock::DatosAsientoStock d = DatosAsiento(motivo, tc, numero, tipo, soloRegistro);
    Asiento a;
    // The call writes into d as well as returning the text, so the fields are copied only
    // afterwards; a sale goes in as "FC" and comes back with TC "CMV". mAsientoStock belongs to
    // cmn, so calls on the same cmn share its numbering state.
    a.texto = CmnCptesStock::GeneraAsientoStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
    a.tc = d.TC;
    a.nro = d.Nro;
    a.secuencia = d.Secuencia;
    a.debito = d.EsDebito;
    return a;
}

}  // namespace

TEST_F(PosteoTest, AsientoDeCostoDeUnaVentaYDeUnaNotaDeCredito) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    ui::GridModel g;
    // At cost the lines are worth 2*10 + 3*10 + 1*5 = 55. All three fall on stock account 1.3.01,
    // so they merge into a single stock line against the cost account.
    Grilla(g, {Linea("1001", "Yerba", 2, 10), Linea("1001", "Yerba", 3, 10), Linea("1002", "Harina", 1, 5)});
    Asiento a = Genera(cmn, g, "FC", 99);
    EXPECT_EQ(a.tc, "CMV");
    // Secuencia comes back as the next free number, not as the last one used: the two lines take 1
    // and 2, which leaves 3.
    EXPECT_EQ(a.secuencia, 3);
    EXPECT_TRUE(a.texto.startsWith("\r\nINSERT INTO MV_ASIENTOS (Cuenta,Secuencia,"));
    EXPECT_TRUE(a.texto.contains("'   1'")) << a.texto.toStdString();
    EnTransaccion(a.texto);
    // Both rows repeat the first line's account and amount in CABCuenta and CABImporte, and keep
    // the source voucher in TC_ORIGEN and CPTE_ORIGEN, since TC itself now says "CMV".
    EXPECT_EQ(Filas("SELECT Secuencia, Cuenta, [DEBE-HABER], Importe, CABImporte, CABCuenta, TC_ORIGEN, CPTE_ORIGEN, Moneda "
                    "FROM MV_ASIENTOS WHERE TC = 'CMV' ORDER BY Secuencia"),
              QStringList({"1|5.1.01|D|55|55|5.1.01|FC|000100000001A|1", "2|1.3.01|H|55|55|5.1.01|FC|000100000001A|1"}));

    // The same grid and the same cmn, so only the voucher type differs: the credit note credits
    // the cost account and debits stock, the reverse of the sale.
    Asiento nc = Genera(cmn, g, "NC", 99, "1", "00000002");
    EnTransaccion(nc.texto);
    EXPECT_EQ(Filas("SELECT Cuenta, [DEBE-HABER] FROM MV_ASIENTOS WHERE TC_ORIGEN = 'NC' ORDER BY Secuencia"),
              QStringList({"5.1.01|H", "1.3.01|D"}));
    // Each entry its own number.
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT [Numero Asiento]) FROM MV_ASIENTOS WHERE TC = 'CMV'"), "2");
}

// The save hands over its snapshot of the article grid: the same sale entry as from the grid.
TEST_F(PosteoTest, AsientoDeCostoDeLasFilasDelComprobante) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 10), Linea("1001", "Yerba", 3, 10), Linea("1002", "Harina", 1, 5)});
    // The snapshot is const, so this also holds the generator to reading the lines without
    // changing them. The expected rows are those of the grid test above and should change together
    // with them.
    const grillas::Grilla filas = grillas::LeeGrilla(&g);
    Asiento a = Genera(cmn, filas, "FC", 99);
    EXPECT_EQ(a.tc, "CMV");
    EXPECT_EQ(a.secuencia, 3);
    EnTransaccion(a.texto);
    EXPECT_EQ(Filas("SELECT Secuencia, Cuenta, [DEBE-HABER], Importe, CABImporte, CABCuenta, TC_ORIGEN, CPTE_ORIGEN, Moneda "
                    "FROM MV_ASIENTOS WHERE TC = 'CMV' ORDER BY Secuencia"),
              QStringList({"1|5.1.01|D|55|55|5.1.01|FC|000100000001A|1", "2|1.3.01|H|55|55|5.1.01|FC|000100000001A|1"}));
}

TEST_F(PosteoTest, AsientoDeStockSegunTipoYGrilla) {
    testenv::GtestOperator op;
    // VS and IR are stock vouchers with no ES value, while SAL carries 'S', so the side can be
    // checked with and without that column. Article 1002 moves to its own account 1.3.02 and 1003
    // loses its account, which keeps its amount out of every total below.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('VS  ', 1, 'STOCK', NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('IR  ', 1, 'STOCK', NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('SAL ', 1, 'STOCK', 'S')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('VS  ', 'VTAS')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('IR  ', 'VTAS')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('SAL ', 'VTAS')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('RM  ', 'VTAS')\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.3.02' WHERE IDARTICULO = '                     1002'\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = NULL WHERE IDARTICULO = '                     1003'");
    Config("MotivoStockRecepcionOC", "2");
    ClsCmnCptes cmn;
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 10), Linea("1002", "Harina", 1, 5), Linea("1003", "Fideos", 4, 1)});
    g.SetTextMatrix(1, A::ImporteSinIva, "7");
    g.SetTextMatrix(2, A::ImporteSinIva, "5");
    g.SetTextMatrix(3, A::ImporteSinIva, "1");
    // Reduces each INSERT to "account|side|amount". It relies on one statement per line, on the
    // column order (values 0, 13 and 16) and on no comma inside an earlier value, so a change to
    // the generated column list means changing these positions too.
    const auto lados = [&](const Asiento& a) {
        QStringList l;
        for (const QString& s : a.texto.split("\r\n", Qt::SkipEmptyParts)) {
            const QStringList v = s.section(" VALUES (", 1).split(',');
            l << v.value(0).remove('\'') + "|" + v.value(13).remove('\'') + "|" + v.value(16);
        }
        return l;
    };
    // Combinations that make no entry: a remito under kind 99, an invoice under kind 1 and "FCC"
    // under kind 0 all return an empty text.
    EXPECT_TRUE(Genera(cmn, g, "RM", 99).texto.isEmpty());
    EXPECT_TRUE(Genera(cmn, g, "FC", 1).texto.isEmpty());
    EXPECT_TRUE(Genera(cmn, g, "FCC", 0).texto.isEmpty());
    EXPECT_TRUE(Genera(cmn, g, "RM", 1).texto.isEmpty());   // "MotivoStockRemito" missing
    // Kind 5 values column 17 and credits the motive; the other grid debits it and keeps the motive.
    EXPECT_EQ(lados(Genera(cmn, g, "IR", 5, "9", "00000011")),
              QStringList({"5.1.09|H|19", "1.3.01|D|14", "1.3.02|D|5"}));
    // The grid's object name is an input to the entry. With the same lines and kind 5, this name
    // swaps every side, while the amounts stay at 2*7 = 14 and 1*5 = 5, total 19; article 1003
    // would have added 4 but has no account.
    g.setObjectName("MSFlexGridDif");
    EXPECT_EQ(lados(Genera(cmn, g, "IR", 5, "1", "00000012")),
              QStringList({"4.1.01|D|19", "1.3.01|H|14", "1.3.02|H|5"}));
    g.setObjectName("MSFlexGrid2");
    // Kind 0 goes back to cost: 2*10 + 1*5 = 25, again without 1003. VS and IR both have a null ES
    // and still take opposite sides, so the voucher type decides there; SAL, with 'S', debits like
    // VS.
    EXPECT_EQ(lados(Genera(cmn, g, "VS", 0, "1", "00000013")).first(), "4.1.01|D|25");
    EXPECT_EQ(lados(Genera(cmn, g, "IR", 0, "1", "00000014")).first(), "4.1.01|H|25");
    EXPECT_EQ(lados(Genera(cmn, g, "SAL", 0, "1", "00000015")).first(), "4.1.01|D|25");
    // A negative amount alone on its account goes on the first line's side; a negative total on
    // the other side, so the entry balances.
    g.SetTextMatrix(2, A::Cantidad, "-3");
    // Article 1002 is now worth -3*5 = -15, so the total is 20 - 15 = 5. Its line moves to the
    // debit side as a positive 15, and 5 + 15 debited equals the 20 credited.
    EXPECT_EQ(lados(Genera(cmn, g, "VS", 0, "1", "00000016")),
              QStringList({"4.1.01|D|5", "1.3.01|H|20", "1.3.02|D|15"}));
    // At -10 the article is worth -50 and the total becomes 20 - 50 = -30. The first line turns to
    // credit with 30, so 30 + 20 credited equals the 50 debited.
    g.SetTextMatrix(2, A::Cantidad, "-10");
    EXPECT_EQ(lados(Genera(cmn, g, "VS", 0, "1", "00000017")),
              QStringList({"4.1.01|H|30", "1.3.01|H|20", "1.3.02|D|50"}));
    // Nothing to book: no statement, the sequences used up all the same.
    for (int r = 1; r <= 3; ++r) g.SetTextMatrix(r, A::Cantidad, "0");
    const Asiento cero = Genera(cmn, g, "VS", 0, "1", "00000018");
    EXPECT_TRUE(cero.texto.isEmpty());
    // The first line and the two stock accounts still take 1 to 3, hence 4, although none of them
    // is written.
    EXPECT_EQ(cero.secuencia, 4);
}

TEST_F(PosteoTest, AsientoApagadoYCuentaSinConfigurar) {
    testenv::GtestOperator op;
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 10)});
    Config("AsientosXStock", "NO");
    {
        // Each setting gets its own ClsCmnCptes, so the outcome does not depend on whether the
        // object keeps configuration it has already read.
        ClsCmnCptes cmn;
        EXPECT_TRUE(Genera(cmn, g, "FC", 99).texto.isEmpty());
    }
    Config("AsientosXStock", "SI");
    Sql("UPDATE V_TA_INPUT_VENTAS SET COSTO_MERCADERIA = '' WHERE IDMOTIVOVTA = '   1'");
    ClsCmnCptes cmn;
    // The message has to be announced before the call that raises it. After it the generator
    // returns an empty text, so the caller receives no half-made entry.
    op.ExpectMsgBox(ui::vbOK, "no esta configurada la cuenta");
    EXPECT_TRUE(Genera(cmn, g, "FC", 99).texto.isEmpty());
}

TEST_F(PosteoTest, DosAsientosDeUnLoteTienenNumerosSeguidos) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 10)});
    // Both texts are made before either one runs, so the table cannot yet show the first number.
    // The second entry gets n1 + 1 from the state held in cmn.
    const QString primero = Genera(cmn, g, "FC", 99, "1", "00000001").texto;
    const int32_t n1 = cmn.mNroAsientoStock();
    const QString segundo = Genera(cmn, g, "FC", 99, "1", "00000002").texto;
    EXPECT_EQ(cmn.mNroAsientoStock(), n1 + 1);
    EnTransaccion(primero + segundo);
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT [Numero Asiento]) FROM MV_ASIENTOS WHERE TC = 'CMV'"), "2");
    // Another station books meanwhile: this window does not number from its stale value.
    Sql(QString("UPDATE MV_ASIENTOS SET [Numero Asiento] = %1 WHERE TC = 'CMV' AND [Numero Asiento] = %2").arg(n1 + 10).arg(n1 + 1));
    Genera(cmn, g, "FC", 99, "1", "00000003");
    EXPECT_EQ(cmn.mNroAsientoStock(), n1 + 11);
}

// Random grids, a fixed seed: every entry made balances to the ten-thousandth, carries the first
// line's amount as CABImporte on each line, and numbers its lines 1 to n.
TEST_F(PosteoTest, TodoAsientoGeneradoBalancea) {
    testenv::GtestOperator op;
    // Kinds 1 to 5 depend on these motives; without its motive a remito of kind 1 makes no entry,
    // and the loop would skip the case instead of checking it.
    Config("MotivoStockRemito", "2");
    Config("MotivoStockComodato", "2");
    Config("MotivoStockTransferencias", "2");
    Config("MotivoStockRecepcionOC", "2");
    Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('RM  ', 'VTAS')\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.3.02' WHERE IDARTICULO IN ('                     1002', '                     1003')\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.3.03' WHERE IDARTICULO = '                     1004'\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.3.04' WHERE IDARTICULO = '                     1005'\n"
        "UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = NULL WHERE IDARTICULO = '                     1006'");
    // The seed repeats the same grids on one toolchain only, because the standard leaves the
    // algorithm of uniform_int_distribution to each library. Adding or reordering a draw changes
    // every later grid.
    std::mt19937 azar(20261217);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const QString articulos[] = {"1001", "1002", "1003", "1004", "1005", "1006", "9999"};
    const int16_t tipos[] = {1, 2, 3, 4, 5, 99};
    int hechos = 0;
    for (int caso = 0; caso < 240; ++caso) {
        ui::GridModel g;
        std::vector<Celdas> lineas;
        const int filas = entre(1, 30);
        for (int r = 0; r < filas; ++r) {
            // Quantities run from -10 to 100 in quarters, and about one in six is forced to zero.
            // With costs of four decimals the products need rounding: 0.25 * 0.0001 is 0.000025.
            const double q = entre(-40, 400) / 4.0 * (entre(0, 5) == 0 ? 0 : 1);
            const double costo = entre(0, 99999999) / 10000.0;
            Celdas l = Linea(articulos[entre(0, 6)], "x", q, costo);
            l.push_back({A::ImporteSinIva, vb::CStr(vb::Variant(entre(0, 9999999) / 10000.0))});
            lineas.push_back(l);
        }
        Grilla(g, lineas);
        if (entre(0, 1)) g.setObjectName("MSFlexGridDif");
        // Cycles through the six kinds, 40 grids each. Only kind 99 takes sales and credit notes;
        // the others go as "RM".
        const int16_t tipo = tipos[caso % 6];
        const QString tc = tipo == 99 ? (entre(0, 1) ? "FC" : "NC") : "RM";
        ClsCmnCptes cmn;
        // One number per case, so the query below finds this entry alone among all those the loop
        // has stored.
        const QString numero = QString::number(caso + 1).rightJustified(8, '0');
        const Asiento a = Genera(cmn, g, tc, tipo, tipo == 99 ? "1" : "2", numero);
        SCOPED_TRACE(QString("caso %1 tipo %2 %3").arg(caso).arg(tipo).arg(tc).toStdString());
        // A grid may rightly give nothing, for instance when all its quantities are zero. Such
        // cases are skipped here, and the count after the loop keeps the test from passing on
        // skips alone.
        if (a.texto.isEmpty()) continue;
        ++hechos;
        EnTransaccion(a.texto);
        const QString donde = QString(" FROM MV_ASIENTOS WHERE NUMERO = '%1' AND TC = '%2'").arg(a.nro, tipo == 99 ? "CMV" : "RM");
        const QStringList lineasAsiento = Filas("SELECT Secuencia, [DEBE-HABER], Importe, CABImporte" + donde + " ORDER BY Secuencia");
        vb::Currency debe, haber, primera;
        for (int i = 0; i < lineasAsiento.size(); ++i) {
            const QStringList c = lineasAsiento.at(i).split('|');
            const vb::Currency importe = vb::Currency::Parse(c.at(2));
            if (i == 0) primera = importe;
            (c.at(1) == "D" ? debe : haber) += importe;
            EXPECT_EQ(vb::Currency::Parse(c.at(3)), primera) << lineasAsiento.join(' ').toStdString();
        }
        // The comparison is exact, with no tolerance: a total rounded apart from its lines would
        // fail here even if it were off by only 0.0001.
        EXPECT_EQ(debe, haber) << lineasAsiento.join(' ').toStdString();
        // Lines of zero amount are not written, but every written one keeps its own sequence.
        QSet<QString> secuencias;
        // Equal sizes prove that no sequence repeats, while gaps remain allowed.
        for (const QString& l : lineasAsiento) secuencias << l.section('|', 0, 0);
        EXPECT_EQ(secuencias.size(), lineasAsiento.size());
        // value(0) yields an empty string when no row was stored, so a text that wrote nothing
        // fails here instead of reading past the list.
        EXPECT_EQ(lineasAsiento.value(0).section('|', 0, 0), "1");
    }
    EXPECT_GT(hechos, 150);
}
