// The text of the stock movement rows, statement by statement, for each way a row can come out:
// columns left out, values taken from the grid, the arguments or the settings, both passes of a
// transfer and the input rows of the "PE" discharge.
#include "PosteoFixture.h"

using namespace posteotest;

namespace {

// The V_MV_STOCK statements of a posting's batch, in order.
QStringList Movimientos(const QString& sql) {
    // Splitting on the carriage return takes it as the separator between the statements of a
    // batch, and the prefix test then drops whatever writes to other tables. The prefix must open
    // the piece exactly, upper case and with no blank or line feed before it, or the row is
    // silently left out. A text with no such statement gives an empty list.
    QStringList out;
    for (const QString& s : sql.split('\r'))
        if (s.startsWith("INSERT INTO V_MV_STOCK")) out << s;
    // The list keeps the order of the batch, which the cases rely on: the rows of the voucher come
    // first and the "PE" rows after them. Sorting it or dropping duplicates here would hide a
    // change in the order of posting.
    return out;
}

}  // namespace

// One table drives the whole test: the shared data is written once, then each case fills a grid,
// adjusts the arguments, posts, and has its stock rows compared as literal text. The cases run in
// order over the same data. The expected "PE" number is 000100000001X in each case that has such
// rows, so a posting that made that number advance for the next one would break the later cases.
TEST_F(PosteoTest, TextoDeLasFilasDeMovimiento) {
    testenv::GtestOperator op;
    // Data the cases lean on. 'FCC ' is marked 'E', and its row comes out with +2 where FC gives
    // -2. Despatch D-1 holds origin '   7', which reaches the row of that lot. Article 1002 loses
    // its supplier account so that the column can be left out. 9502 is made of 60 and 40 percent,
    // 9503 of a free text and 12 units of 1007, and 9601 of 0.5 KG of 3001, which the last insert
    // equates to 1000 GR per KG. Codes keep their padding, as the expected rows repeat it.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('FCC ', 1, 'Compra', 'COMPRAS', 'E')\n"
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, ES) VALUES ('TR  ', 1, 'Transferencia', 'VENTAS', NULL)\n"
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('TR  ', 'VTAS')\n"
        "INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, CONTROLADOPOR, IDORIGEN) VALUES ('D-1', 'Despacho 1', 'Aduana Cba', '   7')\n"
        "UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = NULL WHERE IDARTICULO = '                     1002'\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9502', 'Mezcla', 'KG  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9502', '                     3001', 'KG  ', 60)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9502', '                     3003', 'KG  ', 40)\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9503', 'Caja de leche', 'UN  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9503', '*Caja de carton', 'UN  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9503', '                     1007', 'UN  ', 12)\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('                     9601', 'Tabla', 'GR  ', 1)\n"
        "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('                     9601', '                     3001', 'KG  ', 0.5)\n"
        "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     3001', 'KG  ', 'GR  ', 1000)");
    // Set once for all the cases. The ordinary rows expect 21 in IVARI and 82.6446 beside a price
    // of 100, and 100 / 1.21 = 82.6446 to four decimals. The exempt case expects 0 in IVARI but
    // the same 82.6446, so the net amount there doesn't follow the row's own rate.
    Config("PIVA", "21");
    // One posting and the rows it must leave. The table fills it by position, so the order of the
    // fields is part of the format of each entry: moving or inserting a field means going over all
    // the entries.
    struct Caso {
        // Used only as the trace of a failure, so it can be reworded freely. It is worth keeping
        // distinct, since the comparison below is the same line for all the cases.
        const char* nombre;
        // Given without padding; the rows show it filled with blanks to four characters, "FC" as
        // 'FC  ' and "FCC" as 'FCC '. The type also decides the sign: FC takes stock out, NC and
        // FCC bring it in, and TR does both, one pass after the other. In the "PE" rows the type
        // moves to Tc_Origen and stands there unpadded, as 'FC' or 'TR'.
        const char* tc;
        // Fills the empty grid of the case. It is called with no check, so an entry must give one:
        // an empty std::function would throw std::bad_function_call.
        std::function<void(ui::GridModel&)> grilla;
        // Changes the default arguments before posting. It may be nullptr, which makes an empty
        // std::function that the loop skips; the case then posts with the defaults as they are.
        std::function<void(Argumentos&)> argumentos;
        // The full text of each row in posting order. The column list is repeated in every
        // statement because it varies: IdCaja goes when the till is blank, IdComplemento in the
        // FCC purchase, CuentaProveedor when there is no account, while IdTecnico and NroLote of
        // the "PE" rows appear only when there is a value. The literals are joined by the
        // compiler, so a comma lost between two statements would fuse them into one expected row.
        QStringList esperado;
        // Value of the ConfirmaUDEquiv setting for the case. It stays last and has a default so
        // that an entry can end at its expected rows. The two cases that say "SI" also fill the
        // equivalent cells, and these reach the row: 24 and "PAQ" give CantidadUD -24 and 'PAQ ',
        // with Cantidad still -2.
        const char* confirmaUDEquiv = "NO";
    };
    // Makes the grid step for the cases that need a single line. With no cells it is a plain sale
    // of 2 units of 1001; the input cases pass another article and quantity, such as "9502" and
    // 200 to get 120 and 80 out of its percentages.
    const auto una = [](Celdas celdas, const char* articulo = "1001", double cantidad = 2) {
        // Captured by value because the returned function runs later, in the loop, when the
        // parameters of this call are gone; references would dangle. The article is copied only as
        // a pointer, which holds because the callers pass string literals.
        return [celdas, articulo, cantidad](ui::GridModel& g) {
            // Description and cost are fixed whatever the article. That is why the row of 9502 or
            // 3101 is expected as 'Yerba mate 1 kg' at 2100, while the "PE" rows of the inputs
            // show descriptions and costs of their own, such as 'Queso cremoso' at 4800.
            Grilla(g, {Linea(articulo, "Yerba mate 1 kg", cantidad, 2100)});
            // The cells go in after the line has its usual values, so that they replace them. The
            // line is row 1 of the grid. They are set in the order given, so for a repeated column
            // the last one stays. Values are text as an operator would leave them, with a decimal
            // comma: "10,5" is expected as 10.5 in the statement.
            for (const auto& [c, v] : celdas) g.SetTextMatrix(1, c, v);
        };
    };
    // The position of a case is part of its data: the voucher number comes from it, so the fifth
    // case expects 000100000005A. A new case belongs at the end; put in the middle, it shifts the
    // number in the expected rows of all that follow, including IdComprobante_Origen in their "PE"
    // rows. The date 17/12/2026 is likewise written in each expected row. To add a way a row can
    // come out, give it its own case rather than more cells in an existing one, so that a failure
    // points at one rule.
    const std::vector<Caso> casos = {
        {"venta simple", "FC", una({}), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000001A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-2,-2,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"compra sin complemento ni caja, con tecnico y origenes dados", "FCC", una({{A::CantidadBase, "0"}}),
         [](Argumentos& a) { a.caja = " "; a.tecnico = " 7"; a.tcOrigen = "RM"; a.cpteOrigen = "000100000003R"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,Secuencia,Fecha,IdDeposito,IdPosicion,IdArticulo,"
          "Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,"
          "CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,"
          "IdComprobante_Origen,Id_Origen,IVARI,IVARNI,IdTecnico,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FCC ','000100000002A',1,'17/12/2026','   1','','                     1001',"
          "'Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',2,2,'UN  ','1','   1',100,82.6446,2100,0,0,'RM  ',"
          "'000100000003R',0,21,0,'   7',1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"transferencia", "TR",
         [](ui::GridModel& g) {
             Grilla(g, {Linea("1001", "Yerba", 2, 2100), Linea("1002", "Harina", 1, 500)});
             // Gives the second line a source of its own. Its rows read '   3' to '   2' and then
             // '   2' to '   3', while the first line keeps '   1', so the source is settled line
             // by line and the destination comes from the arguments for both.
             g.SetTextMatrix(2, A::IdDeposito, "3");
         },
         [](Argumentos& a) { a.transferencia = true; a.destino = "2"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000003A',0,1,'17/12/2026','   1','   1','   2','',"
          "'                     1001','Yerba',NULL,'',NULL,NULL,'UN  ',-2,-2,'UN  ','1','   1',100,82.6446,"
          "2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000003A',0,2,'17/12/2026','   1','   3','   2','',"
          "'                     1002','Harina',NULL,'',NULL,NULL,'UN  ',-1,-1,'UN  ','1','   1',100,82.6446,"
          "500,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000003A',0,3,'17/12/2026','   1','   2','   1','',"
          "'                     1001','Yerba',NULL,'',NULL,NULL,'UN  ',2,2,'UN  ','1','   1',100,82.6446,2100,"
          "0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000003A',0,4,'17/12/2026','   1','   2','   3','',"
          "'                     1002','Harina',NULL,'',NULL,NULL,'UN  ',1,1,'UN  ','1','   1',100,82.6446,500,"
          "0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"lotes de entrada con despacho", "NC",
         una({{A::NroLote, "|D-1|L-2|"}, {A::NroSerie, "|5|6|"}, {A::PideLote, "1"}, {A::LoteAduana, "Ad'u"}}), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('NC  ','000100000004A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg','D-1','Adu','   7','5','UN  ',1,1,'UN  ','1','   1',"
          "100,82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('NC  ','000100000004A',0,2,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg','L-2','Adu',NULL,'6','UN  ',1,1,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"serie de entrada", "NC", una({{A::NroSerie, "|S-1|S-2|"}, {A::PideSerie, "1"}, {A::LoteOrigen, "9"}}), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('NC  ','000100000005A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'','   9','S-1','UN  ',1,1,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('NC  ','000100000005A',0,2,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'','   9','S-2','UN  ',1,1,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"pesable con y sin unidad base", "FC",
         [](ui::GridModel& g) {
             // Both articles are weighed, and the first quantity has decimals so that -1.5 is
             // checked with a decimal point in Cantidad and CantidadUD. The two lines differ only
             // in the base unit, which decides whether the row carries a base quantity at all.
             Grilla(g, {Linea("3001", "Queso", 1.5, 4800), Linea("3003", "Salame", 2, 5200)});
             // For a weighed line the base quantity is the quantity itself: -1.5 in both columns
             // here. The later weighed case of 9502 makes it plainer, with "100" in the base cell
             // and 200 as quantity: the row expects -200 in CantidadUD, not -100.
             g.SetTextMatrix(1, A::Pesable, "1");
             // The base unit differs from the unit of the line, so the row must show 'UN  ' in
             // IdUnidad and 'KG  ' in IdUnidadBase. With the same unit in both, a mix-up of the
             // two columns would pass unnoticed.
             g.SetTextMatrix(1, A::IdUnidadBase, "KG");
             // The second line is weighed as well, since the missing columns depend on both cells
             // together. The case with no base unit that is not weighed still lists CantidadUD and
             // IdUnidadBase, the latter as four blanks.
             g.SetTextMatrix(2, A::Pesable, "1");
             // Weighed and with no base unit: CantidadUD and IdUnidadBase leave both the column
             // list and the values, so the statement goes from Cantidad straight to
             // CuentaProveedor. If only one of the two lists dropped them, the values after that
             // point would fall under the wrong columns.
             g.SetTextMatrix(2, A::IdUnidadBase, "");
         },
         nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000006A',0,1,'17/12/2026','   1','   1','',"
          "'                     3001','Queso',NULL,'',NULL,NULL,'UN  ',-1.5,-1.5,'KG  ','1','   1',100,"
          "82.6446,4800,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,"
          "Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,"
          "ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,CANT_M3) VALUES ('FC  ','000100000006A',0,2,"
          "'17/12/2026','   1','   1','','                     3003','Salame',NULL,'',NULL,NULL,'UN  ',-2,'1',"
          "'   1',100,82.6446,5200,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"unidad equivalente confirmada", "FC", una({{A::CantidadEquiv, "24"}, {A::IdUnidadEquiv, "PAQ"}}), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000007A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-2,-24,'PAQ ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}, "SI"},
        {"sin unidad base, sin unidad, sin posicion", "FC",
         una({{A::IdUnidadBase, ""}, {A::IdUnidad, ""}, {A::Ancho, ""}, {A::Pesable, ""}, {A::Coeficiente, ""}}), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000008A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,NULL,-2,-2,'    ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"cuenta por defecto y sin cuenta", "FC",
         [](ui::GridModel& g) { Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)}); },
         [](Argumentos& a) { a.cuenta = "PorDefault"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000009A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba',NULL,'',NULL,NULL,'UN  ',-1,-1,'UN  ','5','   1',100,82.6446,"
          "2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,"
          "IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,"
          "Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000009A',0,2,'17/12/2026','   1','   1','',"
          "'                     1002','Harina',NULL,'',NULL,NULL,'UN  ',-1,-1,'UN  ','   1',100,82.6446,500,0,"
          "0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"cuenta nula, origenes del grid, costo del maestro, exento", "FC",
         una({{A::CpteOrigen, "NP  000100000007X"}, {A::IdCpteOrigen, "12"}, {A::Costo, "0"}, {A::AlicIva, ""},
              {A::Exento, "-1"}, {A::CantKG, "2,5"}, {A::CantBL, "3"}, {A::CantM3, "-1,5"}, {A::EnComodato, "1"},
              {A::Impuestos, "3"}, {A::ITC, "1,5"}, {A::PorcDto, "10"}, {A::ImporteUd, "50"}, {A::AlicIvaRec, "10,5"}}),
         [](Argumentos& a) { a.cuenta = "NULL"; a.tcOrigen = "ELDELGRID"; a.cpteOrigen = "ELDELGRID"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,"
          "IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,"
          "Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000010A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-2,-2,'UN  ','   1',100,"
          "82.6446,2100,4.5,10,'NP','000100000007X',12,0,10.5,1,0,0,0,'   1',50,'UN  ','   1','   1',1,1,-3,-2,"
          "2)"}},
        {"motivo y deposito del grid", "FC",
         [](ui::GridModel& g) {
             // Both arguments say "ELDELGRID", and each line tests one of them: the first has its
             // own reason, the second has its deposit emptied. The cell a line doesn't touch shows
             // the usual value, '   1', so the two rows can be read against each other.
             Grilla(g, {Linea("1001", "Yerba", 1, 2100), Linea("1002", "Harina", 1, 500)});
             // The reason typed as "3" must come out padded on the left, '   3', and only in the
             // first row. The second line has no reason set here and expects '   1'.
             g.SetTextMatrix(1, A::MotivoStock, "3");
             // An empty deposit cell doesn't leave the row without a deposit, even when the
             // argument sends to the grid for it: '   1' is expected. The case of the remote sign
             // goes further: its cell says "4", the argument is "ELDELGRID" too, and with
             // signoRemota = 1 the row still expects '   1', with the quantity turned from -2 to
             // +2.
             g.SetTextMatrix(2, A::IdDeposito, "");
         },
         [](Argumentos& a) { a.motivo = "ELDELGRID"; a.deposito = "ELDELGRID"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000011A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba',NULL,'',NULL,NULL,'UN  ',-1,-1,'UN  ','1','   3',100,82.6446,"
          "2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000011A',0,2,'17/12/2026','   1','   1','',"
          "'                     1002','Harina',NULL,'',NULL,NULL,'UN  ',-1,-1,'UN  ','1','   1',100,82.6446,"
          "500,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"signo de la remota con deposito del grid", "FC", una({{A::IdDeposito, "4"}}),
         [](Argumentos& a) { a.signoRemota = 1; a.deposito = "ELDELGRID"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000012A',0,1,'17/12/2026','   1','   1','',"
          "'                     1001','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',2,2,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)"}},
        {"insumos por porcentaje", "FC",
         una({{A::InsumosPorPorcentaje, "1"}, {A::CantidadBase, ""}, {A::IdUnidad, "KG"}, {A::IdUnidadBase, "KG"}}, "9502", 200),
         nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000013A',0,1,'17/12/2026','   1','   1','',"
          "'                     9502','Yerba mate 1 kg',NULL,'',NULL,NULL,'KG  ',-200,-200,'KG  ','1','   1',"
          "100,82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1',"
          "'                     9502','Yerba mate 1 kg','KG  ',200,'KG  ',0,-200,'   1','1','   1',0,0,2100,"
          "'FC','000100000013A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,2,'17/12/2026','   1',"
          "'                     3001','Queso cremoso','KG  ',-120,'KG  ',0,-120,'   1','1','   1',0,0,4800,"
          "'FC','000100000013A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,3,'17/12/2026','   1',"
          "'                     3003','Salame tandilero','KG  ',-80,'KG  ',0,-80,'   1','1','   1',0,0,7500,"
          "'FC','000100000013A','9502','   1','   1',1)"}},
        {"insumos por porcentaje, pesable", "FC",
         una({{A::InsumosPorPorcentaje, "1"}, {A::CantidadBase, "100"}, {A::IdUnidad, "KG"}, {A::IdUnidadBase, "KG"},
              {A::Pesable, "1"}}, "9502", 200),
         nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000014A',0,1,'17/12/2026','   1','   1','',"
          "'                     9502','Yerba mate 1 kg',NULL,'',NULL,NULL,'KG  ',-200,-200,'KG  ','1','   1',"
          "100,82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUD,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1',"
          "'                     9502','Yerba mate 1 kg','KG  ',200,'KG  ',0,-200,'   1','1','   1',0,0,2100,"
          "'FC','000100000014A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,2,'17/12/2026','   1',"
          "'                     3001','Queso cremoso','KG  ',-120,'KG  ',0,-120,'   1','1','   1',0,0,4800,"
          "'FC','000100000014A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,3,'17/12/2026','   1',"
          "'                     3003','Salame tandilero','KG  ',-80,'KG  ',0,-80,'   1','1','   1',0,0,7500,"
          "'FC','000100000014A','9502','   1','   1',1)"}},
        {"insumos por porcentaje, unidad equivalente", "FC",
         una({{A::InsumosPorPorcentaje, "1"}, {A::CantidadEquiv, "7"}, {A::IdUnidad, "KG"}, {A::IdUnidadEquiv, "BOL"}}, "9502", 200),
         nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000015A',0,1,'17/12/2026','   1','   1','',"
          "'                     9502','Yerba mate 1 kg',NULL,'',NULL,NULL,'KG  ',-200,-7,'BOL ','1','   1',"
          "100,82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUD,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1',"
          "'                     9502','Yerba mate 1 kg','KG  ',7,'BOL ',0,-200,'   1','1','   1',0,0,2100,"
          "'FC','000100000015A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,2,'17/12/2026','   1',"
          "'                     3001','Queso cremoso','KG  ',-120,'KG  ',0,-120,'   1','1','   1',0,0,4800,"
          "'FC','000100000015A','9502','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,3,'17/12/2026','   1',"
          "'                     3003','Salame tandilero','KG  ',-80,'KG  ',0,-80,'   1','1','   1',0,0,7500,"
          "'FC','000100000015A','9502','   1','   1',1)"}, "SI"},
        {"insumo de texto libre e insumo con lotes", "FC", una({}, "9503", 4), nullptr,
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000016A',0,1,'17/12/2026','   1','   1','',"
          "'                     9503','Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-4,-4,'UN  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,NroLote,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1',"
          "'                     1007','Leche entera 1 l','L-2501','UN  ',-30,'UN  ',0,-30,'   1','1','   1',0,"
          "0,650,'FC','000100000016A','9503','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,NroLote,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,2,'17/12/2026','   1',"
          "'                     1007','Leche entera 1 l','L-2502','UN  ',-18,'UN  ',0,-18,'   1','1','   1',0,"
          "0,650,'FC','000100000016A','9503','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,3,'17/12/2026','   1',"
          "'                        *','Caja de carton','UN  ',-4,'UN  ',0,-4,'   1','1','   1',0,0,0,'FC',"
          "'000100000016A','9503','   1','   1',1)"}},
        {"transferencia de un articulo con insumo en otra unidad", "TR", una({{A::IdUnidad, "GR"}, {A::IdUnidadBase, "GR"}}, "9601", 3),
         [](Argumentos& a) { a.transferencia = true; a.destino = "2"; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000017A',0,1,'17/12/2026','   1','   1','   2','',"
          "'                     9601','Yerba mate 1 kg',NULL,'',NULL,NULL,'GR  ',-3,-3,'GR  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
          "IDDEPOSITO_DESTINO,IdPosicion,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,"
          "IdUnidad,Cantidad,CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,"
          "Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,"
          "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,"
          "CANT_KG,CANT_M3) VALUES ('TR  ','000100000017A',0,2,'17/12/2026','   1','   2','   1','',"
          "'                     9601','Yerba mate 1 kg',NULL,'',NULL,NULL,'GR  ',3,3,'GR  ','1','   1',100,"
          "82.6446,2100,0,0,NULL,NULL,0,21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,3,'17/12/2026','   2',"
          "'                     3001','Queso cremoso','KG  ',1500,'GR  ',1000,1.5,'   1','1','   1',0,0,4800,"
          "'TR','000100000017A','9601','   1','   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,IdCaja,CuentaProveedor,"
          "IdMotivoStock,PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,"
          "ARTMONEDA,ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,4,'17/12/2026','   2',"
          "'                     3001','Queso cremoso','KG  ',-1500,'GR  ',1000,-1.5,'   1','1','   1',0,0,"
          "4800,'TR','000100000017A','9601','   1','   1',1)"}},
        {"insumos de la picada, sin caja", "FC", una({}, "3101"), [](Argumentos& a) { a.caja = ""; },
         {"INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdPosicion,"
          "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,"
          "IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
          "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,"
          "IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,"
          "CANT_M3) VALUES ('FC  ','000100000018A',0,1,'17/12/2026','   1','','                     3101',"
          "'Yerba mate 1 kg',NULL,'',NULL,NULL,'UN  ',-2,-2,'UN  ','1','   1',100,82.6446,2100,0,0,NULL,NULL,0,"
          "21,0,1,0,0,0,'   1',0,'UN  ','   1','   1',1,0,0,0,0)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,CuentaProveedor,IdMotivoStock,"
          "PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,ARTMONEDA,"
          "ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,1,'17/12/2026','   1','                     3001',"
          "'Queso cremoso','KG  ',-0.4,'KG  ',0,-0.4,'1','   1',0,0,4800,'FC','000100000018A','3101','   1',"
          "'   1',1)",
          "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdDeposito,IdArticulo,"
          "Descripcion,IdUnidad,CantidadUd,IdUnidadBase,equiv_udbase,Cantidad,CuentaProveedor,IdMotivoStock,"
          "PrecioVenta,Importe_S_iva,Costo,Tc_Origen,IdComprobante_Origen,ControladoPor,Unegocio,ARTMONEDA,"
          "ARTCOTIZACION) VALUES ('PE  ','000100000001X',0,2,'17/12/2026','   1','                     3003',"
          "'Salame tandilero','KG  ',-0.3,'KG  ',0,-0.3,'1','   1',0,0,7500,'FC','000100000018A','3101','   1',"
          "'   1',1)"}},
    };
    // Counts the cases for the voucher number. It starts at 0 and is raised before use, so the
    // first voucher is number 1.
    int n = 0;
    // The two checks of the loop stop differently. A posting that fails ends the whole test, since
    // ASSERT returns from the test body, and the cases after it don't run. Rows that differ are
    // only noted, and the loop goes on to the next case.
    for (const Caso& c : casos) {
        // Lasts until the end of the pass, so a failure in either check below carries the name of
        // the case; without it the report would give the same line for all of them.
        SCOPED_TRACE(c.nombre);
        // Written on each pass, for "NO" as much as for "SI". The seventh case asks for "SI" and
        // the eighth for "NO": setting it only when it differs from the default would leave the
        // eighth to run under what the seventh had set.
        Config("ConfirmaUDEquiv", c.confirmaUDEquiv);
        // A new model for each case, so no cell of an earlier one can stay behind. Many cases set
        // only a few cells and count on the rest being what the line helper gives.
        ui::GridModel g;
        // Only the input is prepared here. What the posting makes of each cell is left to the
        // expected rows: in the case with origins from the grid, "NP  000100000007X" is parted
        // into 'NP' and '000100000007X', taxes of "3" and "1,5" add up to 4.5, and the "2,5" kilos
        // and "-1,5" cubic metres come out as -2 and 2, the halves going to the even number and
        // the sign being turned by the sale.
        c.grilla(g);
        // Also new on each pass, so that a transfer or a blank till asked for by one case doesn't
        // reach the next.
        Argumentos a;
        // The check is needed because several cases give nullptr, and calling an empty
        // std::function throws. The change is made on top of the defaults, so a case names just
        // what it alters: the purchase sets a till of " ", which drops IdCaja from the row, and a
        // technician " 7", which adds IdTecnico as '   7'.
        if (c.argumentos) c.argumentos(a);
        // Pads the counter with zeros to eight digits between "0001" and "A": 1 gives
        // 000100000001A and 10 gives 000100000010A. The increment sits inside this expression, so
        // it must be evaluated once per case; building the number a second time would skip one and
        // put the rest out of step with their expected rows.
        const QString numero = QString("0001%1A").arg(++n, 8, 10, QChar('0'));
        // Declared inside the loop so that it starts empty: the rows read below can only come from
        // this case's posting.
        QString sql;
        // The result must be false for the case to go on. It is an ASSERT and not an EXPECT
        // because after a posting that failed the text of the batch says nothing useful about the
        // rows. The type goes in as the case gives it, unpadded.
        ASSERT_FALSE(Posta(g, c.tc, numero, sql, a));
        // Keeps the rows of the voucher and of the "PE" discharge together, as both go into the
        // same table. Their Secuencia is checked with the text: after the sale of 9503 the "PE"
        // rows start again at 1, while after the transfer of 9601 they follow on with 3 and 4.
        const QStringList filas = Movimientos(sql);
        // Compares the number of rows, their order and every character. The spelling of the
        // columns counts too: the first "PE" row expects CantidadUD in the weighed and equivalent
        // cases but CantidadUd in the plain percentage one. The quantities are checked as written,
        // such as 4 x 12 = 48 units of 1007 split into 30 of L-2501 and 18 of L-2502, or 3 x 0.5 =
        // 1.5 KG shown as 1500 GR.
        EXPECT_EQ(filas, c.esperado);
    }
}
