// Stock posting of a saved voucher on the demo shop: the movements of a sale with their signs,
// lots and sequences, the discharge of a manufactured article's inputs as a "PE" voucher, the
// cost-of-goods entry, and the balances afterwards; then the row edge cases on small grids.
#include "PosteoFixture.h"

using namespace posteotest;

// Follows one sale from the grid to the tables. The posting and the cost entry only collect
// statements; the batch then runs in one transaction, and the tables are read afterwards. The
// three lines cover a plain article, a manufactured one and one that is split by lots.
TEST_F(PosteoTest, VentaConLotesEInsumosDejaMovimientosPEyAsientoCMV) {
    testenv::GtestOperator op;
    // The balances are read before anything is posted, so the checks at the end compare
    // differences and do not depend on the quantities the demo shop starts with.
    const double yerba = Stock::ControlStock("1", "1001", "UN"), leche = Stock::ControlStock("1", "1007", "UN");
    const double queso = Stock::ControlStock("1", "3001", "KG"), salame = Stock::ControlStock("1", "3003", "KG");
    // The last number drawn for PE vouchers, kept to show later that the batch moved the counter
    // on.
    const QString peAntes = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE  '");

    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba mate 1 kg", 3, 2100), Linea("3101", "Picada para dos", 2, 2085),
               Linea("1007", "Leche entera 1 l", 40, 650)});
    // The milk's lots as the stock dialog spreads them, unseen.
    QString lotes, cantidades, dep = "   1";
    double q = 40;
    // Spreads the 40 units over the lots and returns two parallel lists, the lots and the quantity
    // taken from each. It must run before the posting, which reads the lists from the grid.
    CmnCptesStock::PideSerieLote_Salidas(g, "1007", "Leche entera 1 l", q, "", "", lotes, cantidades, true, false, false,
                                         dep, false);
    g.SetTextMatrix(3, A::NroLote, lotes);
    // On a line with lots the NroSerie column holds the quantity of each lot, not serial numbers.
    // Both columns have to be filled from the same call, because the posting pairs them by place.
    g.SetTextMatrix(3, A::NroSerie, cantidades);
    g.SetTextMatrix(3, A::PideLote, "-1");

    // One object has to serve both steps: the posting receives its mAsientoStock and the cost
    // entry is then built from the same one. A fresh object for the second call would not carry
    // what the posting left there.
    ClsCmnCptes cmn;
    QString sql;
    ASSERT_FALSE(Posta(cmn, g, "FC", "000100000001A", sql));
    CmnCptesStock::DatosAsientoStock asiento = DatosAsiento("   1", "FC", "00000001");
    // Appended after the posting's statements, so movements and cost entry succeed or roll back
    // together. The call also changes the argument: TC goes in as FC and comes back as CMV, the
    // type the entry is stored under.
    sql += "\r" + CmnCptesStock::GeneraAsientoStock(cmn.EstadoStock(), cmn.mAsientoStock, g, asiento);
    EXPECT_EQ(asiento.TC, "CMV");
    EnTransaccion(sql);

    // The single milk line becomes two movements, 30 of L-2501 and 10 of L-2502, and each takes
    // its own sequence number. Quantities are negative because a sale takes goods out.
    EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, NroLote, Cantidad, CantidadUD, IdDeposito FROM V_MV_STOCK "
                    "WHERE TC = 'FC' AND IdComprobante = '000100000001A' ORDER BY Secuencia"),
              QStringList({"1|1001||-3|-3|1", "2|3101||-2|-2|1", "3|1007|L-2501|-30|-30|1", "4|1007|L-2502|-10|-10|1"}));
    // Two boards use 2 x 0.2 kg of cheese and 2 x 0.15 kg of salami. The discharge numbers its
    // rows from 1 again, names the manufactured article in ControladoPor and points back to the
    // sale through the origin columns.
    EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, Cantidad, ControladoPor, Tc_Origen, IdComprobante_Origen, IdUnidadBase "
                    "FROM V_MV_STOCK WHERE TC = 'PE' ORDER BY Secuencia"),
              QStringList({"1|3001|-0.4|3101|FC|000100000001A|KG", "2|3003|-0.3|3101|FC|000100000001A|KG"}));
    EXPECT_EQ(Filas("SELECT IdComprobante, CONVERT(int, Importe), TCOrigen, ComprobanteOrigen FROM V_MV_CPTE WHERE TC = 'PE'"),
              QStringList({"000100000001X|0|FC|000100000001A"}));
    EXPECT_NE(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE  '"), peAntes);
    // The cost entry: 3 x 2100 + 2 x 2085 + 40 x 650 on cost of goods sold against goods.
    EXPECT_EQ(Filas("SELECT Secuencia, Cuenta, [DEBE-HABER], Importe, CABImporte, TC_ORIGEN, CPTE_ORIGEN FROM MV_ASIENTOS "
                    "WHERE TC = 'CMV' ORDER BY Secuencia"),
              QStringList({"1|5.1.01|D|36470|36470|FC|000100000001A", "2|1.3.01|H|36470|36470|FC|000100000001A"}));
    // The yerba and the milk fall by the quantities sold, the cheese and the salami by what the
    // boards consumed, though neither was a line of the sale.
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "1001", "UN"), yerba - 3);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "1007", "UN"), leche - 40);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "3001", "KG"), queso - 0.4);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "3003", "KG"), salame - 0.3);
    // The first lot held 30 and gave all 30, so it ends at zero and the remaining 10 came from the
    // next one.
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("1007", "1", "L-2501"), 0);
}

// Selling five more than the balance is posted without a refusal. Whatever the starting balance
// is, antes - (antes + 5) leaves -5.
TEST_F(PosteoTest, UnaVentaMayorQueElSaldoLoDejaNegativo) {
    testenv::GtestOperator op;
    const double antes = Stock::ControlStock("1", "1001", "UN");
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba mate 1 kg", antes + 5, 2100)});
    ClsCmnCptes cmn;
    QString sql;
    ASSERT_FALSE(Posta(cmn, g, "FC", "000100000002A", sql));
    EnTransaccion(sql);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "1001", "UN"), -5);
}

TEST_F(PosteoTest, FilasDeMovimiento) {
    testenv::GtestOperator op;
    // Each row serves a case of the table below: an entry type for the purchase, a type with no
    // direction for the transfer, the dispatch data of lot D-1, and article 1002 without a
    // supplier account.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('FCC ', 1, 'Compra', 'COMPRAS', 'E')\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('TR  ', 1, 'Transferencia', 'VENTAS', NULL)\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('TR  ', 'VTAS')\n"
        "INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, CONTROLADOPOR, IDORIGEN) VALUES ('D-1', 'Despacho 1', 'Aduana Cba', '   7')\n"
        "UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = NULL WHERE IDARTICULO = '                     1002'");
    Config("PIVA", "21");
    // The grid function builds the lines, the arguments function changes the defaults and may be
    // null, and consulta is put into the SELECT as its column list. Each expected string is one
    // movement, its fields joined by a pipe.
    struct Caso {
        const char* nombre;
        const char* tc;
        std::function<void(ui::GridModel&)> grilla;
        std::function<void(Argumentos&)> argumentos;
        const char* consulta;   // columns of the voucher's rows, by sequence
        QStringList esperado;
    };
    // Makes a grid of one line of article 1001 and then overwrites the given cells. The inner
    // function captures by value because it is kept in the table and runs after this one has
    // returned.
    const auto una = [](Celdas celdas, double cantidad = 2) {
        return [celdas, cantidad](ui::GridModel& g) {
            Grilla(g, {Linea("1001", "Yerba mate 1 kg", cantidad, 2100)});
            for (const auto& [c, v] : celdas) g.SetTextMatrix(1, c, v);
        };
    };
    // In the entries with lots, PideTalle 0 gives each lot a quantity of 1, while 1 takes the 5
    // and the 6 from the NroSerie list. In the shortened description the cut to 9 characters comes
    // before the apostrophe is dropped, which leaves the 8 of Yerba ma; the other order would give
    // Yerba mat. A lot of 30 characters is stored as 25.
    const std::vector<Caso> casos = {
        {"compra sin complemento, entrada", "FCC", una({}), nullptr, "IdComplemento, Cantidad", {"0|2"}},
        {"caja en blanco", "FC", una({}), [](Argumentos& a) { a.caja = " "; }, "IdCaja", {""}},
        {"caja", "FC", una({}), nullptr, "IdCaja", {"1"}},
        {"sin lista", "FC", una({}), nullptr, "NroLote, NroSerie, Cantidad", {"||-2"}},
        {"entrada con lotes, 61 no", "NC", una({{A::NroLote, "|L-1|L-2|"}, {A::NroSerie, "|5|6|"}, {A::PideTalle, "0"},
                                               {A::PideLote, "1"}, {A::PideSerie, "0"}}),
         nullptr, "NroLote, Cantidad", {"L-1|1", "L-2|1"}},
        {"entrada con lotes, 61 si", "NC", una({{A::NroLote, "|L-1|L-2|"}, {A::NroSerie, "|5|6|"}, {A::PideTalle, "1"}}),
         nullptr, "NroLote, Cantidad", {"L-1|5", "L-2|6"}},
        {"salida en otra unidad", "FC",
         una({{A::NroLote, "|L-1\u00ff|L-2\u00ff|"}, {A::NroSerie, "|1|1|"}, {A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"}}),
         nullptr, "NroLote, Cantidad", {"L-1|-2", "L-2|-2"}},
        {"descripcion cortada", "FC", una({{A::Descripcion, "Ye'rba mate de cinco kilos"}}),
         [](Argumentos& a) { a.lenDesc = 9; }, "Descripcion", {"Yerba ma"}},
        {"lote cortado", "FC", una({{A::NroLote, "|" + QString(30, 'X') + "|"}, {A::NroSerie, "|2|"}}), nullptr,
         "NroLote", {QString(25, 'X')}},
        {"unidad en blanco, posicion en blanco", "FC", una({{A::IdUnidad, ""}, {A::Ancho, ""}}), nullptr,
         "IdUnidad, IdPosicion", {"|"}},
        {"deposito en blanco sin defecto", "FC", una({{A::IdDeposito, ""}}),
         [](Argumentos& a) { a.deposito = ""; a.sinDepositoDefault = true; }, "IdDeposito", {""}},
        {"deposito del grid en blanco", "FC", una({{A::IdDeposito, ""}}), [](Argumentos& a) { a.deposito = "ELDELGRID"; },
         "IdDeposito", {"1"}},
        {"76 si con 41 en blanco", "FC", una({{A::Pesable, "1"}, {A::IdUnidadBase, ""}}), nullptr,
         "CantidadUD, IdUnidadBase", {"0|"}},
        {"transferencia en dos depositos", "TR",
         [](ui::GridModel& g) {
             Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500)});
             // The second line's own deposit 3 wins over the header's deposit 1. Both lines leave
             // first, from 1 and 3, and then both enter deposit 2, so the outgoing rows take the
             // lower sequences and each incoming row names the deposit the goods came from.
             g.SetTextMatrix(2, A::IdDeposito, "3");
         },
         [](Argumentos& a) { a.transferencia = true; a.destino = "2"; }, "IdArticulo, IdDeposito, IDDEPOSITO_DESTINO, Cantidad",
         {"1001|1|2|-2", "1002|3|2|-1", "1001|2|1|2", "1002|2|3|1"}},
        {"cuenta por defecto", "FC",
         [](ui::GridModel& g) { Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)}); },
         [](Argumentos& a) { a.cuenta = "PorDefault"; }, "CuentaProveedor", {"5", ""}},
        {"costo del maestro", "FC", una({{A::Costo, "0"}}), nullptr, "Costo", {"2100"}},
        {"iva por defecto y exento", "FC",
         [](ui::GridModel& g) {
             Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)});
             // A blank rate falls back to the PIVA setting, 21, on the first line. The second line
             // is blank too, but its exempt mark makes both VAT columns 0.
             g.SetTextMatrix(1, A::AlicIva, "");
             g.SetTextMatrix(2, A::AlicIva, "");
             g.SetTextMatrix(2, A::Exento, "-1");
         },
         nullptr, "IVARI, IVARNI", {"21|0", "0|0"}},
        {"coeficiente vacio", "FC", una({{A::Coeficiente, ""}}), nullptr, "EQUIV_UDBASE", {"1"}},
        {"kilos redondeados al par", "FC",
         [](ui::GridModel& g) {
             Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)});
             // Both weights lie halfway between two whole numbers and go to the even one: 2,5
             // becomes 2 and 3,5 becomes 4, stored negative for the sale. Rounding halves up would
             // give 3 and 4.
             g.SetTextMatrix(1, A::CantKG, "2,5");
             g.SetTextMatrix(2, A::CantKG, "3,5");
         },
         nullptr, "CANT_KG", {"-2", "-4"}},
        {"origenes del grid", "FC", una({{A::CpteOrigen, "NP  000100000007X"}}),
         [](Argumentos& a) { a.tcOrigen = "ELDELGRID"; a.cpteOrigen = "ELDELGRID"; }, "Tc_Origen, IdComprobante_Origen",
         {"NP|000100000007X"}},
        {"origenes en blanco", "FC", una({{A::CpteOrigen, "NP  000100000007X"}}), nullptr,
         "ISNULL(Tc_Origen, 'nulo'), ISNULL(IdComprobante_Origen, 'nulo')", {"nulo|nulo"}},
        {"despacho del lote, no del movimiento siguiente", "FC",
         [](ui::GridModel& g) {
             Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)});
             // Lot D-1 brings its controller and origin from STK_DESPACHOS. The second line has no
             // lot, so its row must come out blank and null; values kept from the first line would
             // show up here.
             g.SetTextMatrix(1, A::NroLote, "|D-1\u00ff|");
             g.SetTextMatrix(1, A::NroSerie, "|1|");
         },
         nullptr, "ControladoPor, ISNULL(IdOrigen, 'nulo')", {"Aduana Cba|7", "|nulo"}},
        {"tecnico", "FC", una({}), [](Argumentos& a) { a.tecnico = " 7"; }, "IdTecnico", {"7"}},
        {"sin tecnico", "FC", una({}), nullptr, "ISNULL(IdTecnico, 'nulo')", {"nulo"}},
        {"comodato", "FC", una({{A::EnComodato, "1"}}), nullptr, "EnComodato", {"1"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GridModel g;
        c.grilla(g);
        Argumentos a;
        // A null entry in the table gives an empty function, and calling one would throw, so the
        // defaults stand when the case changes nothing.
        if (c.argumentos) c.argumentos(a);
        // Each case posts under its own number, the first being 000100000001A. The cases share one
        // database within the test, and the query finds a case's rows by that number.
        const QString numero = QString("0001%1A").arg(++n, 8, 10, QChar('0'));
        QString sql;
        ASSERT_FALSE(Posta(g, c.tc, numero, sql, a));
        EnTransaccion(sql);
        // The PE rows are filtered out so that a discharge of inputs cannot mix with the voucher's
        // own movements. The order by sequence is what makes the comparison with the expected list
        // meaningful.
        EXPECT_EQ(Filas(QString("SELECT %1 FROM V_MV_STOCK WHERE IdComprobante = '%2' AND TC <> 'PE' ORDER BY Secuencia")
                            .arg(c.consulta, numero)),
                  c.esperado);
    }
}

TEST_F(PosteoTest, ComodatoYCeldasEscritas) {
    testenv::GtestOperator op;
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)});
    // The two lines carry different non-zero loan values, 2 and 1, and the cost of both ends in
    // the same entry: 2100 + 500 is 2600.
    g.SetTextMatrix(1, A::EnComodato, "2");
    g.SetTextMatrix(2, A::EnComodato, "1");
    // These three cells are blanked on purpose, because the posting writes its defaults back into
    // the grid and the checks below read them from there.
    g.SetTextMatrix(1, A::Coeficiente, "");
    g.SetTextMatrix(1, A::Pesable, "");
    g.SetTextMatrix(1, A::PideTalle, "");
    // A delivery note on loan: the entry takes the loan motive of the settings.
    Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('RM  ', 'VTAS')");
    // The loan motive and the delivery note motive are set apart, 2 against 1, so the description
    // and the account 5.1.09 in the entry tell which of them was used.
    Config("MotivoStockComodato", "2");
    Config("MotivoStockRemito", "1");
    ClsCmnCptes cmn;
    QString sql;
    ASSERT_FALSE(Posta(cmn, g, "RM", "000100000009R", sql));
    EXPECT_EQ(g.TextMatrix(1, A::Coeficiente), "1");
    EXPECT_EQ(g.TextMatrix(1, A::Pesable), "0");
    EXPECT_EQ(g.TextMatrix(1, A::PideTalle), "0");
    EXPECT_TRUE(sql.contains("'Ajuste'")) << sql.toStdString();   // motive 2's description
    EnTransaccion(sql);
    // The posting itself added this entry to the batch; GeneraAsientoStock is not called here. It
    // is stored under the voucher's own type RM, not under CMV as in the sale.
    EXPECT_EQ(Filas("SELECT Secuencia, Cuenta, [DEBE-HABER], Importe FROM MV_ASIENTOS WHERE TC = 'RM' ORDER BY Secuencia"),
              QStringList({"1|5.1.09|D|2600", "2|1.3.01|H|2600"}));
}

// The blocks share one database and the global settings. Each uses its own voucher number, and a
// block that changes a setting puts it back for the next.
TEST_F(PosteoTest, CasosDelPosteo) {
    testenv::GtestOperator op;
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('OP  ', 1, 'Orden', 'VENTAS', NULL)\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('OP  ', 'VTAS')");
    const auto filas = [&](const QString& numero, const char* columnas = "Secuencia, IdArticulo, Cantidad") {
        return Filas(QString("SELECT %1 FROM V_MV_STOCK WHERE IdComprobante = '%2' AND TC <> 'PE' ORDER BY Secuencia")
                         .arg(columnas, numero));
    };
    {
        SCOPED_TRACE("cantidad solo en bultos; codigo vacio");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 0, 2100), Linea("", "Nada", 4, 0)});
        // A quantity of 0 is still posted when the line has packages, giving Cantidad 0 and
        // CANT_BL -2. The line without an article code leaves no row, even with a quantity of 4.
        g.SetTextMatrix(1, A::CantBL, "2");
        QString sql;
        ASSERT_FALSE(Posta(g, "FC", "000100000101A", sql));
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000101A", "Secuencia, IdArticulo, Cantidad, CANT_BL"), QStringList({"1|1001|0|-2"}));
    }
    {
        SCOPED_TRACE("secuencia fija; item de cantidad cero sin numero");
        ui::GridModel g;
        Grilla(g, {Linea("1007", "Leche", 3, 650)});
        g.SetTextMatrix(1, A::NroLote, "|L-2501\u00ff|L-2502\u00ff|L-2503\u00ff|");
        g.SetTextMatrix(1, A::NroSerie, "|1|0|2|");
        Argumentos a;
        // Numbering goes on from the fixed value, so the first row takes 11. The lot with quantity
        // 0 is passed over without using a number, and the third lot therefore takes 12, not 13.
        a.secuenciaFija = 10;
        QString sql;
        ASSERT_FALSE(Posta(g, "FC", "000100000102A", sql, a));
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000102A", "Secuencia, NroLote, Cantidad"), QStringList({"11|L-2501|-1", "12|L-2503|-2"}));
    }
    {
        SCOPED_TRACE("orden de produccion con movimientos: sus lineas -1 entran, las otras salen");
        Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad) VALUES "
            "('OP  ', '000100000103X', 0, 5, '                     1001', 1)");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500)});
        // The mark -1 makes the first line a product of the order, which enters with +2, while the
        // unmarked second line leaves with -1. The new rows are numbered 7 and 8, above the
        // sequence 5 already stored for this voucher.
        g.SetTextMatrix(1, A::CantidadInsumo, "-1");
        QString sql;
        ASSERT_FALSE(Posta(g, "OP", "000100000103X", sql));
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000103X"), QStringList({"5|1001|1", "7|1001|2", "8|1002|-1"}));
    }
    {
        SCOPED_TRACE("entrada de series: una fila por serie");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100)});
        g.SetTextMatrix(1, A::PideSerie, "-1");
        // With PideSerie set, this column holds the serials themselves, unlike a line with lots.
        // The quantity of 2 is then posted as one row of 1 for each serial.
        g.SetTextMatrix(1, A::NroSerie, "|S-1|S-2|");
        QString sql;
        ASSERT_FALSE(Posta(g, "NC", "000100000104A", sql));
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000104A", "NroSerie, Cantidad"), QStringList({"S-1|1", "S-2|1"}));
    }
    {
        SCOPED_TRACE("lote automatico en una entrada");
        Config("AsignacionAutomaticaDeLoteING", "SI");
        // Removes the movements whose lot begins with a blank, so that the automatic numbering
        // starts again and the expected lot is 1.
        Sql("DELETE FROM V_MV_STOCK WHERE SUBSTRING(NroLote, 1, 1) = ' '");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100)});
        QString sql;
        ASSERT_FALSE(Posta(g, "NC", "000100000105A", sql));
        // Put back right after the posting, because the later blocks of this test post under the
        // same settings.
        Config("AsignacionAutomaticaDeLoteING", "NO");
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000105A", "NroLote, Cantidad"), QStringList({"1|2"}));
    }
    {
        SCOPED_TRACE("unidad de negocio en blanco");
        ModGlobal::gUNegocio = " ";
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100)});
        // The text that goes in must come back unchanged: on this refusal the posting sets
        // HayError and adds no statement to what the caller had already collected.
        QString sql = "previo";
        op.ExpectMsgBox(ui::vbOK, "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO");
        EXPECT_TRUE(Posta(g, "FC", "000100000106A", sql));
        EXPECT_EQ(sql, "previo");
        // The business unit is a global that the next blocks post with, so it has to be valid
        // again before they run.
        ModGlobal::gUNegocio = "   1";
    }
    {
        SCOPED_TRACE("un desborde respondido con abortar deja HayError");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500)});
        // The weight is rounded to a whole number, and 5000000000 is beyond the 32-bit limit of
        // 2147483647, so the second line overflows after the first one has already been handled.
        g.SetTextMatrix(2, A::CantKG, "5000000000");
        QString sql;
        op.ExpectMsgBox(ui::vbAbort, "Desbordamiento");
        EXPECT_TRUE(Posta(g, "FC", "000100000107A", sql));
    }
    {
        SCOPED_TRACE("reintentar y luego ignorar deja fuera solo ese item, sin repetir los anteriores");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500), Linea("1003", "Fideos", 1, 1)});
        g.SetTextMatrix(2, A::CantKG, "5000000000");
        QString sql;
        // Retry processes the same line again and meets the same overflow, hence two boxes; Ignore
        // then drops that line. HayError stays false, the first line appears once, and the third
        // takes sequence 2 because the dropped line used no number.
        op.ExpectMsgBox(ui::vbRetry, "Desbordamiento").ExpectMsgBox(ui::vbIgnore, "Desbordamiento");
        EXPECT_FALSE(Posta(g, "FC", "000100000108A", sql));
        EnTransaccion(sql);
        EXPECT_EQ(filas("000100000108A"), QStringList({"1|1001|-2", "2|1003|-1"}));
    }
}

// A purchase that comes from an order also stamps the order's reception date. The test shows that
// the stamp travels inside the collected batch, so it disappears when the voucher is rolled back.
TEST_F(PosteoTest, LaRecepcionDeLaOrdenVuelveAtrasConElLote) {
    testenv::GtestOperator op;
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('FCC ', 1, 'Compra', 'COMPRAS', 'E')\n"
        "INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('OC  ', '000100000005X', 0)");
    Config("IR_Oblig", "NO");
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 2100)});
    Argumentos a;
    // These two values must match the order row inserted above, since the origin type and number
    // are what link the purchase to it.
    a.tcOrigen = "OC";
    a.cpteOrigen = "000100000005X";
    QString sql;
    ASSERT_FALSE(Posta(g, "FCC", "000100000001A", sql, a));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM C_MV_CPTE WHERE FechaRecepcion IS NOT NULL"), "0");   // nothing ran yet
    // The transaction is handled here and not by EnTransaccion, because that helper commits a
    // batch that ran without errors and this test has to roll one back.
    auto& cnn = ModGlobal::gDB->gCnn;
    cnn.BeginTrans();
    cnn.Execute(sql);
    EXPECT_EQ(cnn.ErrorsList().Count(), 0);
    // Read on the same connection before the rollback, so the uncommitted stamp is visible; after
    // the rollback the count is 0 again.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM C_MV_CPTE WHERE FechaRecepcion IS NOT NULL"), "1");
    cnn.RollbackTrans();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM C_MV_CPTE WHERE FechaRecepcion IS NOT NULL"), "0");
}

TEST_F(PosteoTest, ModoDirectoEscribeCadaFilaConSuAsiento) {
    testenv::GtestOperator op;
    Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('RM  ', 'VTAS')");
    ui::GridModel g;
    Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500)});
    ClsCmnCptes cmn;
    CmnCptesStock::DatosActualizaStock d = Datos("RM", "000100000003R");
    d.IdMotivoStock = "2";
    // Turns off the collecting mode: the statements run during the call itself, so there is no
    // text to pass to EnTransaccion afterwards.
    d.GeneraSentenciaSQL = false;
    // Starts as true so that the check after the call proves the posting resets the flag and does
    // not just leave it alone.
    d.HayError = true;
    CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
    EXPECT_FALSE(d.HayError);
    EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, Cantidad FROM V_MV_STOCK WHERE TC = 'RM' AND IdComprobante = '000100000003R' "
                    "ORDER BY Secuencia"),
              QStringList({"1|1001|-2", "2|1002|-1"}));
    // Row 1 opened the entry, row 2 added to its lines.
    EXPECT_EQ(Filas("SELECT Cuenta, [DEBE-HABER], Importe FROM MV_ASIENTOS WHERE TC = 'RM' ORDER BY Secuencia"),
              QStringList({"5.1.09|D|4700", "1.3.01|H|4700"}));
}

TEST_F(PosteoTest, DescargaDeInsumos) {
    testenv::GtestOperator op;
    // 9501 made of 3 of 1001 and 0.5 of 1002; 9502 by percentages (60 % cheese, 40 % salami);
    // 9503 of a free text and of 1007, which has lots; 9504 made but produced here.
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CUENTACONTABLEC) VALUES ('                     9501', 'Combo', 'UN  ', 1, '1.3.01')\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9502', 'Mezcla', 'KG  ', 1)\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9503', 'Caja de leche', 'UN  ', 1)\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PROCEDENCIA) VALUES ('                     9504', 'Propio', 'UN  ', 1, ' produccion ')\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9501', '                     1001', 'UN  ', 3)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9501', '                     1002', 'UN  ', 0.5)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9502', '                     3001', 'KG  ', 60)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9502', '                     3003', 'KG  ', 40)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9503', '*Caja de carton', 'UN  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9503', '                     1007', 'UN  ', 12)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9504', '                     1001', 'UN  ', 1)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('AJN ', 1, 'Ajuste', 'STOCK', 'S')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('AJN ', 'VTAS')");
    // Reads the PE rows of the whole table, whichever voucher caused them. That is why the blocks
    // that run their batch delete rows and headers before the next one starts.
    const auto pe = [&](const char* columnas = "Secuencia, IdArticulo, Cantidad, CantidadUD") {
        return Filas(QString("SELECT %1 FROM V_MV_STOCK WHERE TC = 'PE' ORDER BY IdComprobante, Secuencia").arg(columnas));
    };
    {
        SCOPED_TRACE("venta de dos combos y un articulo propio");
        ui::GridModel g;
        // Two combos need 2 x 3 = 6 of 1001 and 2 x 0.5 = 1 of 1002. Article 9504 also has an
        // input, but its origin is production, a value stored with blanks around it, so it adds no
        // discharge.
        Grilla(g, {Linea("9501", "Combo", 2, 1), Linea("9504", "Propio", 1, 1)});
        QString sql;
        ASSERT_FALSE(Posta(g, "FC", "000100000201A", sql));
        EnTransaccion(sql);
        EXPECT_EQ(pe("Secuencia, IdArticulo, Cantidad, ControladoPor, IdComprobante"),
                  QStringList({"1|1001|-6|9501|000100000001X", "2|1002|-1|9501|000100000001X"}));
        Sql("DELETE FROM V_MV_STOCK WHERE TC = 'PE' DELETE FROM V_MV_CPTE WHERE TC = 'PE'");
    }
    {
        SCOPED_TRACE("linea por porcentajes");
        ui::GridModel g;
        Grilla(g, {Linea("9502", "Mezcla", 200, 1)});
        // With this mark the input quantities are read as percentages of the line: 60 % of 200 is
        // 120 and 40 % is 80. A row for the mixture itself goes ahead of its inputs, and the blank
        // base quantity does not prevent the calculation.
        g.SetTextMatrix(1, A::InsumosPorPorcentaje, "1");
        g.SetTextMatrix(1, A::CantidadBase, "");
        g.SetTextMatrix(1, A::IdUnidad, "KG");
        g.SetTextMatrix(1, A::IdUnidadBase, "KG");
        QString sql;
        ASSERT_FALSE(Posta(g, "FC", "000100000202A", sql));
        EnTransaccion(sql);
        EXPECT_EQ(pe(), QStringList({"1|9502|-200|200", "2|3001|-120|-120", "3|3003|-80|-80"}));
        Sql("DELETE FROM V_MV_STOCK WHERE TC = 'PE' DELETE FROM V_MV_CPTE WHERE TC = 'PE'");
    }
    {
        SCOPED_TRACE("insumo de texto libre e insumo con lotes");
        ui::GridModel g;
        // Four boxes need 4 x 12 = 48 of milk, which is split by lots like a sale. The input that
        // begins with an asterisk is free text: it is stored under the code * with its text as the
        // description, with no lot and a quantity of -4.
        Grilla(g, {Linea("9503", "Caja de leche", 4, 1)});
        QString sql;
        ASSERT_FALSE(Posta(g, "FC", "000100000203A", sql));
        EnTransaccion(sql);
        // 48 of the milk: 30 of L-2501 and 18 of L-2502 (the deposit holds 30 and 50).
        EXPECT_EQ(pe("IdArticulo, Descripcion, NroLote, Cantidad").join(" ; ").toStdString(),
                  "1007|Leche entera 1 l|L-2501|-30 ; 1007|Leche entera 1 l|L-2502|-18 ; *|Caja de carton||-4");
        Sql("DELETE FROM V_MV_STOCK WHERE TC = 'PE' DELETE FROM V_MV_CPTE WHERE TC = 'PE'");
    }
    {
        SCOPED_TRACE("ajustes y los ajustes de descarga no descargan");
        ui::GridModel g;
        Grilla(g, {Linea("9501", "Combo", 2, 1)});
        QString sql;
        // The statements of this block are inspected and not run. Type AJN belongs to the STOCK
        // system, and for it no PE voucher may appear in the text, even though the combo has
        // inputs.
        ASSERT_FALSE(Posta(g, "AJN", "000100000204X", sql));
        EXPECT_FALSE(sql.contains("'PE  '"));
        // The lower case value counts as yes. Once it is on, an ordinary sale neither writes PE
        // rows nor touches the table that holds the voucher counters.
        Config("DescargaInsumosProduccion", "si");
        // The variable goes into the posting as well as out of it, so the adjustment's text would
        // otherwise be mixed with the sale's when the next checks search it.
        sql.clear();
        ASSERT_FALSE(Posta(g, "FC", "000100000205A", sql));
        EXPECT_FALSE(sql.contains("'PE  '"));
        EXPECT_FALSE(sql.contains("V_TA_CPTE"));
        Config("DescargaInsumosProduccion", "NO");
    }
}

TEST_F(PosteoTest, OrdenConSpnlYDescargaEnTransferencia) {
    testenv::GtestOperator op;
    // The spnl row names order 000100000004X as its origin, which is what makes the first block
    // differ from a plain order. The equivalence row tells that 1 KG of cheese is 1000 GR, the
    // unit used in the second block.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('OP  ', 1, 'Orden', 'VENTAS', NULL)\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('TR  ', 1, 'Transferencia', 'VENTAS', NULL)\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('OP  ', 'VTAS')\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('TR  ', 'VTAS')\n"
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad, Tc_Origen, IdComprobante_Origen) "
        "VALUES ('spnl', '000100000001X', 0, 1, '                     1001', 1, 'OP', '000100000004X')\n"
        // 9601 is made of 0.5 kg of cheese, which it counts in grams: 1 kg is 1000 g.
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9601', 'Tabla', 'GR  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9601', '                     3001', 'KG  ', 0.5)\n"
        "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     3001', 'KG  ', 'GR  ', 1000)");
    {
        SCOPED_TRACE("orden con filas spnl: solo sus lineas -1, una vez; una cantidad negativa corta la linea");
        ui::GridModel g;
        Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500), Linea("1003", "Fideos", -1, 1)});
        // For an order that has spnl rows, only the lines marked -1 are posted, so the unmarked
        // 1002 leaves no movement here, while in an order without them it goes out. The third line
        // is marked as well, but its negative quantity keeps it from being written.
        g.SetTextMatrix(1, A::CantidadInsumo, "-1");
        g.SetTextMatrix(3, A::CantidadInsumo, "-1");
        QString sql;
        ASSERT_FALSE(Posta(g, "OP", "000100000004X", sql));
        EnTransaccion(sql);
        EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, Cantidad FROM V_MV_STOCK WHERE TC = 'OP' ORDER BY Secuencia"),
                  QStringList({"1|1001|2"}));
    }
    {
        SCOPED_TRACE("transferencia: la descarga entra y sale en el destino, con la equivalencia del insumo");
        ui::GridModel g;
        // Two boards use 2 x 0.5 = 1 kg of cheese. The rows keep Cantidad 1 in kilos and give
        // CantidadUD 1000 in grams through the equivalence.
        Grilla(g, {Linea("9601", "Tabla", 2, 1)});
        g.SetTextMatrix(1, A::IdUnidad, "GR");
        g.SetTextMatrix(1, A::IdUnidadBase, "GR");
        Argumentos a;
        // In a transfer the inputs first enter the destination and then leave it, so the pair +1
        // and -1 in deposit 2 cancels out and the cheese balance there does not change.
        a.transferencia = true;
        a.destino = "2";
        QString sql;
        ASSERT_FALSE(Posta(g, "TR", "000100000005X", sql, a));
        EnTransaccion(sql);
        EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, IdDeposito, Cantidad, CantidadUD, IdUnidadBase, EQUIV_UDBASE "
                        "FROM V_MV_STOCK WHERE TC = 'PE' ORDER BY Secuencia"),
                  QStringList({"3|3001|2|1|1000|GR|1000", "4|3001|2|-1|-1000|GR|1000"}));
        // Both calls draw the same number: one header, and the deposit row of the destination.
        EXPECT_EQ(Filas("SELECT IdComprobante, TCOrigen, ComprobanteOrigen FROM V_MV_CPTE WHERE TC = 'PE'"),
                  QStringList({"000100000001X|TR|000100000005X"}));
        // The cheese gains a balance row for deposit 2, next to the one for deposit 1.
        EXPECT_EQ(Filas("SELECT DEPOSITO FROM STK_SALDOS_DEPOSITO WHERE IDARTICULO = '                     3001' ORDER BY DEPOSITO"),
                  QStringList({"1", "2"}));
    }
}

// Run at once, the discharge of a sale of two "Picada para dos" writes its "PE" header and the
// deposit row its inputs lacked with its rows: 2 x 0,2 = 0,4 kg of cheese and 2 x 0,15 = 0,3 kg
// of salami leave deposit 3.
TEST_F(PosteoTest, ModoDirectoDescargaConSuCabecera) {
    testenv::GtestOperator op;
    ui::GridModel g;
    Grilla(g, {Linea("3101", "Picada para dos", 2, 2085)});
    // The line's deposit differs from the header's deposit 1. The input movements follow the line
    // and leave deposit 3, while the PE header keeps the 1 of the voucher.
    g.SetTextMatrix(1, A::IdDeposito, "3");
    ClsCmnCptes cmn;
    CmnCptesStock::DatosActualizaStock d = Datos("FC", "000100000302A");
    d.GeneraSentenciaSQL = false;
    CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
    EXPECT_FALSE(d.HayError);
    // The quantities are multiplied by 100 and read as whole numbers, so -0.4 shows as -40 and
    // -0.3 as -30.
    EXPECT_EQ(Filas("SELECT IdComprobante, CONVERT(int, Cantidad * 100), IdDeposito FROM V_MV_STOCK WHERE TC = 'PE' "
                    "ORDER BY Secuencia"),
              QStringList({"000100000001X|-40|3", "000100000001X|-30|3"}));
    EXPECT_EQ(Filas("SELECT IdComprobante, SUCURSAL, NUMERO, LETRA, TCOrigen, ComprobanteOrigen, IdDeposito FROM V_MV_CPTE "
                    "WHERE TC = 'PE'"),
              QStringList({"000100000001X|0001|00000001|X|FC|000100000302A|1"}));
    // Deposit 3 has balance rows for the two inputs; the board itself, 3101, is not expected among
    // them.
    EXPECT_EQ(Filas("SELECT IDARTICULO FROM STK_SALDOS_DEPOSITO WHERE DEPOSITO = '   3' ORDER BY IDARTICULO"),
              QStringList({"3001", "3003"}));
}

TEST_F(PosteoTest, ModoDirectoSeDetieneEnLaPrimeraFilaQueFalla) {
    testenv::GtestOperator op;
    // A row already holds the voucher's second sequence: the second line fails at once.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad) VALUES "
        "('FC  ', '000100000301A', 0, 2, '                     9999', 1)");
    ui::GridModel g;
    // Three lines are needed: the first is written, the second meets the sequence already taken,
    // and the third shows that the posting does not go on after a failure.
    Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500), Linea("1003", "Fideos", 1, 1)});
    ClsCmnCptes cmn;
    CmnCptesStock::DatosActualizaStock d = Datos("FC", "000100000301A");
    d.GeneraSentenciaSQL = false;
    // The box is expected with its button and without a text, as no wording is checked here. It
    // must be queued before the call, because the failure is reported while the rows are being
    // written.
    op.ExpectMsgBox(ui::vbOK);
    CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
    EXPECT_TRUE(d.HayError);
    // The failed insert leaves its error on the shared connection, and it is cleared before that
    // connection is used for the next query.
    ModGlobal::gDB->gCnn.ErrorsList().Clear();
    // The first row stays written; the third line is not posted.
    EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo FROM V_MV_STOCK WHERE IdComprobante = '000100000301A' ORDER BY Secuencia"),
              QStringList({"1|1001", "2|9999"}));
}
