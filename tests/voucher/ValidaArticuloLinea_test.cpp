// The article code on the demo shop, from a scanned or typed code to a priced line: the defaults,
// list prices, stock and total it writes, the refusals of the completed line, the master record
// copied into the line, and the line recompute by letter and price settings.
#include "ValidadorFixture.h"
#include "common/UtilTexto.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "cpte/ColumnasGrillas.h"
#include <map>

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

// The window with the line recompute reachable and the price check given a behaviour.
class VentanaLinea : public FrmMvVentas {
public:
    using FrmMvVentas::RecomputeLine;
};

// Lists the non-empty cells of a row as "column=text" joined by " | ", for instance "0=1001 |
// 7=3", so a failed assertion shows what the line held. A column absent from the text was empty.
QString FilaGrilla(const ui::GridModel& g, int fila) {
    QStringList celdas;
    for (int col = 0; col < g.Cols(); ++col)
        if (!g.TextMatrix(fila, col).isEmpty()) celdas << QString("%1=%2").arg(col).arg(g.TextMatrix(fila, col));
    return celdas.join(" | ");
}

// The voucher type list holding one type, chosen.
using Celdas = std::map<int, QString>;

// Looks at row 1 and at the columns named in the map; a column the case leaves out may hold
// anything. The comparison is on exact text, so "3500,00" and "3500" are different results. EXPECT
// lets the loop go on, so one run reports all the wrong columns of a case.
void EsperaCeldas(const ui::GridModel& g, const Celdas& celdas) {
    for (const auto& [col, texto] : celdas)
        EXPECT_EQ(g.TextMatrix(1, col).toStdString(), texto.toStdString()) << "columna " << col;
}

// The article's master row as the line takes it.
ado::RecordsetPtr Articulo(const char* codigo) {
    // The article key is compared by equality, so the code is padded to 25 characters first; the
    // UPDATE statements in the tests avoid the padding with LIKE '%1001'. The recordset goes back
    // open, owned by the shared pointer, and must be read after the case's UPDATE or the line
    // would get the old master values.
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(QString("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(UtilTexto().Rellena(codigo, 25)),
             ModGlobal::gDB->gCnn);
    return rs;
}

}  // namespace

// Enters a barcode in the code cell and expects the cell to end with the article's own code, 1001,
// and the barcode to move to its own column. The price of 3500 includes VAT at 21, so the price
// without it is 3500 / 1.21 = 2892,56, and the total is 1 x 3500.
TEST_F(ValidadorTest, CodigoDeBarrasEscaneadoDaLaLineaPrecioStockYTotal) {
    for (bool marcaCodigoBarra : {false, true}) {
        SCOPED_TRACE(marcaCodigoBarra ? "Cod.Barra marcado" : "Cod.Barra sin marcar");
        testenv::GtestOperator op;
        VentanaLinea w;
        PreparaVenta(w);
        // The expected cells are the same in both passes: a scanned barcode must be found whether
        // the box is marked or not.
        w.ChkCodigoBarra->SetValue(marcaCodigoBarra ? ui::vbChecked : ui::vbUnchecked);
        // Branch, number and letter joined give 000100000044B, the key the query below looks for.
        // Changing one of the three means changing the key in the query too.
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00000044");
        w.Campo("LETRA")->SetText("B");
        EXPECT_TRUE(ValidaCelda(w, A::IdArticulo, "7790000000011"));
        // Code, description, unit, deposit, quantity 1, VAT, list prices with VAT included, stock and total.
        EsperaCeldas(*w.MSFlexGrid2, {{A::IdArticulo, "1001"}, {A::Descripcion, "Yerba mate 1 kg"}, {A::IdUnidad, "UN"},
                                      {A::IdDeposito, "1"}, {A::Cantidad, "1"}, {A::Importe, "3500,00"},
                                      {A::ImporteSinIva, "2892,56"}, {A::ListaConIva, "-1"}, {A::PrecioConIva, "3500"},
                                      {A::StockDisponible, "120"}, {A::AlicIva, "21"}, {A::AlicIvaRec, "0"},
                                      {A::Total, "3500"}, {A::PrecioOld, "2892,56"}, {A::CodigoPercepcion, ""},
                                      {A::IdUnidadBase, "UN  "}, {A::CodigoBarra, "7790000000011"}});
        // Accepting the code must leave one action row for this voucher. Both passes use the same
        // voucher number with no SetUp call between them, and each expects a count of exactly one.
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000100000044B'", ModGlobal::gDB->gCnn);
        EXPECT_EQ(vb::CLng(rs.Fields("N").Value), 1);
    }
}

// Codes that carry more than an article, and the parts that build the description. In "3*1001" the
// number before the asterisk is the quantity, so the total is 3 x 3500 = 10500. The scale
// templates line up with the digits before the last one: in 2003001012509 CCCC falls on 3001 and
// PPPPP on 01250, read as 1,25; in 2003001395009 TTTTT falls on 39500, which with two decimals is
// 395. The first label gives a price of 9875 / 1,25 = 7900, so the second one's quantity is 395 /
// 7900 = 0,05.
TEST_F(ValidadorTest, LoQueTraeElCodigoYLaDescripcion) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        const char* tipoEAN;        // scale-label template
        const char* decimalesEAN;
        bool tipoEnDescripcion, presentacionEnDescripcion;
        Celdas celdas;
        const char* cantidadRapida;   // the quick-entry quantity box
    } casos[] = {
        {"cantidad delante", "3*1001", "", "", false, true,
         {{A::IdArticulo, "1001"}, {A::Cantidad, "3"}, {A::Total, "10500"}}, "3"},
        {"etiqueta de peso", "2003001012509", "00CCCCPPPPP", "", false, true,
         {{A::IdArticulo, "3001"}, {A::IdUnidad, "KG"}, {A::Cantidad, "1,25"}, {A::Total, "9875"}}, "1,25"},
        {"etiqueta de precio", "2003001395009", "CCCCTTTTT", "2", false, true,
         {{A::IdArticulo, "3001"}, {A::Cantidad, "0,05"}, {A::Total, "395"}}, "0,05"},
        {"tipo y presentación", "1001", "", "", true, true,
         {{A::Descripcion, "Yerba mate 1 kg (Mercadería de reventa) paquete"}}, ""},
        {"solo la presentación", "1001", "", "", false, true, {{A::Descripcion, "Yerba mate 1 kg paquete"}}, ""},
        {"ninguna", "1001", "", "", false, false, {{A::Descripcion, "Yerba mate 1 kg"}}, ""},
    };
    // The spaces around the text are deliberate: the expected description ends in "1 kg paquete",
    // with one space between and none after. The change stays in place for all the cases, since
    // this test does not call SetUp between them.
    Sql("UPDATE V_MA_ARTICULOS SET PRESENTACION = ' paquete ' WHERE IDARTICULO LIKE '%1001'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Template and decimals are globals, so each case writes both, even when empty; otherwise
        // the plain codes after the labels would run with the previous case's template.
        ModGlobal::gTipoEAN = c.tipoEAN;
        ModGlobal::gDecimalesEAN = c.decimalesEAN;
        testenv::GtestOperator op;
        VentanaLinea w;
        PreparaVenta(w);
        // These two switches are set once PreparaVenta has run and before the code is validated,
        // which is when the description is put together. With both on, the article type goes in
        // parentheses before the presentation.
        w.mUsaTipoArtEnDescripcion = c.tipoEnDescripcion;
        w.mUsaPresentacionEnDescripcion = c.presentacionEnDescripcion;
        EXPECT_TRUE(ValidaCelda(w, A::IdArticulo, c.codigo));
        EsperaCeldas(*w.MSFlexGrid2, c.celdas);
        // The quick-entry box receives the quantity that came inside the code, "3" or "1,25", and
        // stays empty for a plain code.
        EXPECT_EQ(w.TxtAux2->Text(), c.cantidadRapida);
    }
    // The globals outlive this test, so they are emptied for the tests that run after it in the
    // same process.
    ModGlobal::gTipoEAN.clear();
    ModGlobal::gDecimalesEAN.clear();
}

// Each case breaks one rule on an otherwise good line for article 1001 and expects one message and
// a false result. In four of them the refused code stays in the cell; going over the line limit
// empties it.
TEST_F(ValidadorTest, RechazosDeLaLineaCompleta) {
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* tc;               // voucher type chosen ("" as the fixture leaves it)
        // Runs after PreparaVenta and just before the code is entered, for settings that live in
        // the window or the grid and cannot be made with SQL.
        std::function<void(VentanaLinea&)> prepara;
        const char* codigo;
        const char* mensaje;
        const char* codigoAlFinal;    // column 0 afterwards
    } casos[] = {
        {"comodato", "", "", [](VentanaLinea& w) { w.mModoComodato = true; }, "1001",
         "El Código  1001  Informado no se encuenta en Comodato\r\nSolo se permiten cargar Artículos en Comodato", "1001"},
        {"proveedor sin datos adicionales en un pedido al centro",
         "UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '99' WHERE IDARTICULO LIKE '%1001'", "NP",
         [](VentanaLinea& w) { w.mSoloNotasPedidoCD = true; }, "1001",
         "El Proveedor del articulo  1001  es un Proveedor Local", "1001"},
        {"proveedor local en un pedido al centro", "UPDATE MA_CUENTASADIC SET PROVEEDORLOCAL = 1 WHERE CODIGO = '5'", "NP",
         [](VentanaLinea& w) { w.mSoloNotasPedidoCD = true; }, "1001",
         "El Proveedor del articulo  1001  es un Proveedor Local", "1001"},
        // An order takes the transport unit; the article has no unit of its own.
        {"otra unidad sin unidad base",
         "UPDATE V_MA_ARTICULOS SET IDUNIDAD = NULL, UD_TTE = 'CJ  ' WHERE IDARTICULO LIKE '%1001'", "NP",
         [](VentanaLinea&) {}, "1001", "El Articulo Informado no Tiene Informada una Unidad Base", "1001"},
        {"más líneas que las del talonario", "UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 1 WHERE TC = 'FC' AND LETRA = 'B'",
         "FC",
         [](VentanaLinea& w) {
             // Row 0 is the heading, so three rows make two article lines: 1002 placed here in row
             // 2 and 1001 entered in row 1. That is one more than the CANTLINEAS of 1 set for type
             // FC and letter B, and the letter has to be B for that limit to apply.
             w.MSFlexGrid2->SetRows(3);
             w.MSFlexGrid2->SetTextMatrix(2, A::IdArticulo, "1002");
             w.Campo("LETRA")->SetText("B");
         },
         "1001", "La Cantidad de Lineas del Comprobante Supera a las autorizadas desde la Asignación de Comprobantes", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.sql) Sql(c.sql);
        testenv::GtestOperator op;
        // The dialog has to be announced before the window is used. The text goes through fromUtf8
        // because the messages carry accented letters.
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        VentanaLinea w;
        if (*c.tc) PoneTipo(w, c.tc);
        PreparaVenta(w);
        c.prepara(w);
        EXPECT_FALSE(ValidaCelda(w, A::IdArticulo, c.codigo)) << FilaGrilla(*w.MSFlexGrid2, 1).toStdString();
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), c.codigoAlFinal);
        // The framework runs SetUp once per test, not per case. Without this call the supplier
        // '99' of one case would remain in the next one, which expects the same message for
        // another reason and could then pass without testing its own rule.
        SetUp();   // a fresh copy of the shop for the next case
    }
}

// The error answers available to the operator when a step fails: retry runs the step again and
// shows the dialog again, abort makes the validation fail, and ignore carries on to AsignaRSArtic,
// which meets the same null rate and asks once more. In an automatic load no dialog appears and
// the validation fails.
TEST_F(ValidadorTest, ErrorEnUnPasoDelArticulo) {
    // A VAT rate the line cannot read: the article's default step raises "Uso no válido de Null".
    Sql("UPDATE V_MA_ARTICULOS SET TASAIVA = NULL WHERE IDARTICULO LIKE '%1001'");
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> dialogos;   // answer, routine in the title
        bool cargaAutomatica;
        bool falla;
    } casos[] = {
        {"reintentar muestra otra vez, anular falla", {{vb::TrapRetry, "CAMPO_VALIDA"}, {vb::TrapAbort, "CAMPO_VALIDA"}},
         false, true},
        // Ignored, the line goes on: the master record's own trap meets the same field.
        {"ignorar sigue", {{vb::TrapIgnore, "CAMPO_VALIDA"}, {vb::TrapIgnore, "AsignaRSArtic"}}, false, false},
        {"carga automática: sin diálogo", {}, true, true},
    };
    // The null rate set above serves all three cases; the shop is not reloaded between them.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        // The expected dialogs are queued in the order they must appear. The two routines report
        // through different kinds of dialog, so the routine name picks the matching expectation;
        // in both the text must mention Null.
        for (const auto& [respuesta, rutina] : c.dialogos) {
            if (QString(rutina) == "AsignaRSArtic") op.ExpectErrorDialog(respuesta, "Null");
            else op.ExpectMsgBox(respuesta, "Null");
        }
        VentanaLinea w;
        PreparaVenta(w);
        w.mCargaAutomatica = c.cargaAutomatica;
        EXPECT_EQ(ValidaCelda(w, A::IdArticulo, "1001"), !c.falla);
        // ASSERT and not EXPECT, because the loop below indexes Seen() by the position in the case
        // and would run past its end if fewer dialogs had appeared.
        ASSERT_EQ(op.Seen().size(), c.dialogos.size());
        for (size_t i = 0; i < c.dialogos.size(); ++i)
            EXPECT_TRUE(op.Seen()[i].title.contains(c.dialogos[i].second)) << op.Seen()[i].title.toStdString();
        // With nobody to answer a dialog, the error text is left in the description cell of the
        // line.
        if (c.cargaAutomatica) {
            EXPECT_TRUE(w.MSFlexGrid2->TextMatrix(1, A::Descripcion).contains("Null"));
        }
    }
}

// Calls AsignaRSArtic directly with one master column changed per case. With cost including VAT, a
// rate of 0 falls back to the general one: 2100 / 1.21 = 1735,5372. An exempt article or a company
// of condition 5 keeps 2100. In a foreign currency the cost is multiplied by the rate of the date,
// 2100 x 800 = 1680000, and an empty currency counts as rate 1. Flags are expected as text, "-1"
// for true.
TEST_F(ValidadorTest, FichaDelArticuloEnLaLinea) {
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* tc;
        std::function<void(VentanaLinea&)> prepara;
        // Passed as the second argument of AsignaRSArtic. It is the company's VAT condition, not
        // the customer's, which a case sets through the CONDICIONIVA field.
        const char* condicionEmpresa;
        Celdas celdas;
    } casos[] = {
        {"costo con IVA, tasa 0: la general", "UPDATE V_MA_ARTICULOS SET TASAIVA = 0", "FC",
         [](VentanaLinea& w) { w.mMaestroArticuloCostoConIVA = true; }, "1", {{A::Costo, "1735,5372"}}},
        {"costo con IVA, artículo exento", "UPDATE V_MA_ARTICULOS SET EXENTO = 1", "FC",
         [](VentanaLinea& w) { w.mMaestroArticuloCostoConIVA = true; }, "1", {{A::Costo, "2100"}, {A::Exento, "-1"}}},
        {"costo con IVA, empresa de condición 5", "UPDATE V_MA_ARTICULOS SET TASAIVA = 10.5", "FC",
         [](VentanaLinea& w) {
             // The article's rate is 10.5, so dividing it out would give about 1900,45; the
             // expected 2100 shows that the cost is taken whole.
             w.mMaestroArticuloCostoConIVA = true;
             w.mPIVA = 0;
         },
         "5", {{A::Costo, "2100"}}},
        {"moneda del artículo a la fecha", "UPDATE V_MA_ARTICULOS SET MONEDA = '   2'", "FC",
         [](VentanaLinea& w) { w.Campo("fecha")->SetText("05/03/2025"); }, "1",
         {{A::Moneda, "   2"}, {A::Cotizacion, "800"}, {A::Costo, "1680000"}}},
        {"moneda vacía", "UPDATE V_MA_ARTICULOS SET MONEDA = NULL", "FC", [](VentanaLinea&) {}, "1",
         {{A::Cotizacion, "1"}, {A::Costo, "2100"}}},
        {"pedido: unidad de transporte, sin equivalencia",
         "UPDATE V_MA_ARTICULOS SET UD_TTE = 'CJ  ', PIDEEQUIVALENCIA = 1", "NP", [](VentanaLinea&) {}, "1",
         {{A::IdUnidad, "CJ"}, {A::PideEquivalencia, "0"}}},
        {"equivalencia pedida", "UPDATE V_MA_ARTICULOS SET PIDEEQUIVALENCIA = 1", "FC", [](VentanaLinea&) {}, "1",
         {{A::IdUnidad, "UN"}, {A::PideEquivalencia, "-1"}}},
        {"lote automático", "UPDATE V_MA_ARTICULOS SET NO_CONTROLA_STOCK = NULL", "FC",
         [](VentanaLinea& w) { w.mAsignacionAutomaticaLoteING = true; }, "1", {{A::PideLote, "-1"}}},
        {"lote automático sin control de stock", "UPDATE V_MA_ARTICULOS SET NO_CONTROLA_STOCK = 1", "FC",
         [](VentanaLinea& w) { w.mAsignacionAutomaticaLoteING = true; }, "1", {{A::PideLote, "-0"}}},
        {"banderas nulas", "UPDATE V_MA_ARTICULOS SET USASERIE = NULL, PERECEDERO = NULL, USATALLE = NULL", "FC",
         [](VentanaLinea&) {}, "1",
         {{A::PideSerie, "0"}, {A::Perecedero, "0"}, {A::PideTalle, "0"}, {A::PideLote, "0"}, {A::EnComodato, "0"}}},
        {"proforma marcada exenta", "UPDATE V_MA_ARTICULOS SET DESCRIPABREV = 'PROFORMA'", "FP",
         [](VentanaLinea& w) { w.mRobaIvaProforma = true; }, "1", {{A::Exento, "-1"}, {A::AlicIva, "0"}}},
        {"exento por ley conserva la tasa", "UPDATE V_MA_ARTICULOS SET PROCEDENCIA = 'EXENTO LEY'", "FC",
         [](VentanaLinea& w) { w.Campo("CONDICIONIVA")->SetText("3"); }, "1", {{A::Exento, "-1"}, {A::AlicIva, "21"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The WHERE is added here, so the statements in the table must end at their SET list.
        Sql(QString(c.sql) + " WHERE IDARTICULO LIKE '%1001'");
        testenv::GtestOperator op;
        VentanaLinea w;
        PoneTipo(w, c.tc);
        PreparaVenta(w);
        c.prepara(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        // AsignaRSArtic is called without validating the code cell, so the cells that step would
        // have filled are written by hand. The rate of 21 matters to the last two cases: the
        // proforma must turn it into 0, while the article exempt by law must leave it.
        g.SetTextMatrix(1, A::IdArticulo, "1001");
        g.SetTextMatrix(1, A::IdDeposito, "1");
        g.SetTextMatrix(1, A::AlicIva, "21");
        ado::RecordsetPtr rs = Articulo("1001");
        w.AsignaRSArtic(*rs, c.condicionEmpresa);
        EsperaCeldas(g, c.celdas);
        // Common to all the cases: the line's deposit is copied as the assigned one, and the
        // coefficient starts neutral, a multiplication by 1.
        EXPECT_EQ(g.TextMatrix(1, A::IdDepositoAsignado), "1");
        EXPECT_EQ(g.TextMatrix(1, A::Coeficiente), "1");
        EXPECT_EQ(g.TextMatrix(1, A::TipoCoeficiente), "*");
        // Reloads the shop so that the next UPDATE acts on unchanged master data; otherwise an
        // article made exempt would stay exempt in the currency and unit cases.
        SetUp();
    }
}

// One stored sale of article 1001 to customer 1, then AsignaRSArtic with the box off and on. The
// list must be opened only in the second pass.
TEST_F(ValidadorTest, UltimasDiezVentasDelArticuloAlCliente) {
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre) "
        "VALUES ('FC  ', '000100000001B', 0, '2025-03-01', '1', 'Consumidor final')\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, IdUnidad, Cantidad, "
        "Importe_S_IVA, AlicIVA) VALUES ('FC  ', '000100000001B', 0, '                     1001', 1, 'UN  ', 2, 2892.56, 21)");
    for (bool marcado : {false, true}) {
        testenv::GtestOperator op;
        VentanaLinea w;
        PoneTipo(w, "FC");
        PreparaVenta(w);
        w.Campo("CUENTA")->SetText("1");
        w.ChkUltimosDiez->SetValue(marcado ? ui::vbChecked : ui::vbUnchecked);
        w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "1001");
        ado::RecordsetPtr rs = Articulo("1001");
        // Leaving a cell of the grid also reads them: start from a closed list.
        if (w.mRsUltimasVentas.State() != ado::adStateClosed) w.mRsUltimasVentas.Close();
        w.AsignaRSArtic(*rs, "1");
        EXPECT_EQ(w.mRsUltimasVentas.State() == ado::adStateOpen, marcado);
        if (!marcado) continue;
        // Stops here if the list is empty, since the fields read next need a current row.
        ASSERT_FALSE(w.mRsUltimasVentas.EOF_());
        EXPECT_EQ(w.mRsUltimasVentas.Fields("RAZON_SOCIAL").Value.toString(), "Consumidor final");
        EXPECT_EQ(vb::CDbl(w.mRsUltimasVentas.Fields("CANTIDAD").Value), 2);
    }
}

// Leaving the cells of one line reads the article's last sales once (a sale stored meanwhile is
// not read again for it); another article on the line, or the article accepted again, reads them.
TEST_F(ValidadorTest, UltimasVentasUnaVezPorLinea) {
    // Stores a one-unit sale. The number is used twice, in the voucher key, where 3 gives
    // 000100000003B, and as the last digit of the date, 2025-03-03, so it has to be from 1 to 9
    // and not repeated.
    const auto venta = [](int numero, const char* articulo) {
        const QString cpte = QString("0001%1B").arg(numero, 8, 10, QChar('0'));
        Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre) "
                    "VALUES ('FC  ', '%1', 0, '2025-03-0%2', '1', 'Consumidor final')\n"
                    "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, IdUnidad, "
                    "Cantidad, Importe_S_IVA, AlicIVA) VALUES ('FC  ', '%1', 0, '%3', 1, 'UN  ', 1, 100, 21)")
                .arg(cpte).arg(numero).arg(QString(articulo).rightJustified(25)));
    };
    venta(1, "1001");
    venta(2, "1002");
    testenv::GtestOperator op;
    VentanaLinea w;
    PoneTipo(w, "FC");
    PreparaVenta(w);
    w.Campo("CUENTA")->SetText("1");
    ui::GridModel& g = *w.MSFlexGrid2;
    // Returns -1 for a list that was not opened, to tell it from an open one without rows. It goes
    // back to the first row before counting and leaves the cursor at the end, so it can be called
    // again.
    const auto ventas = [&w] {
        int n = 0;
        if (w.mRsUltimasVentas.State() == ado::adStateClosed) return -1;
        for (w.mRsUltimasVentas.MoveFirst(); !w.mRsUltimasVentas.EOF_(); w.mRsUltimasVentas.MoveNext()) ++n;
        return n;
    };
    g.SetTextMatrix(1, A::IdArticulo, "1001");
    g.SetCurrentCell(1, A::IdArticulo);
    g.SetCurrentCell(1, A::Cantidad);
    EXPECT_EQ(ventas(), 1);
    // Stored while the cursor stays on the same line and article: the count must remain 1, which
    // shows that the list was not read again.
    venta(3, "1001");
    g.SetCurrentCell(1, A::Importe);
    EXPECT_EQ(ventas(), 1);
    // Another article on the line.
    g.SetTextMatrix(1, A::IdArticulo, "1002");
    // The count of 1 is now the sale of 1002. As it equals the previous count, the proof comes on
    // returning to 1001, where the list must show 2: sales 1 and 3.
    g.SetCurrentCell(1, A::Cantidad);
    EXPECT_EQ(ventas(), 1);
    g.SetTextMatrix(1, A::IdArticulo, "1001");
    g.SetCurrentCell(1, A::Importe);
    EXPECT_EQ(ventas(), 2);
    // Accepted again with the list on: read anew.
    venta(4, "1001");
    w.ChkUltimosDiez->SetValue(ui::vbChecked);
    // The temporary recordset lives until the call ends. The article has not changed since the
    // last reading, so the count of 3 can come only from accepting it again.
    w.AsignaRSArtic(*Articulo("1001"), "1");
    EXPECT_EQ(ventas(), 3);
}

// Runs the recompute alone on a row filled by hand. With a final price of 121 and ITC of 10, the
// price with VAT is 111, the price without it 111 / 1.21 = 91,7355, and the shown total adds the
// 10 back to give 121. With letter A the typed 100 is the price without VAT, 100 x 1.21 = 121 the
// one with it, and the total stays at 100.
TEST_F(ValidadorTest, RecalculoDeLaLinea) {
    struct Caso {
        const char* nombre;
        const char* tc;
        bool preciosFinales, robaIva;
        const char* condicionCliente;   // letter B for 5, A for 1
        // The field whose validation asks for the recompute. The price without VAT is worked out
        // from the final price when it is ArtImporte; the CANTIDAD case expects it to stay as it
        // was.
        const char* campo;
        // The "x" and "y" in the first case are not numbers on purpose: they survive only if the
        // recompute leaves those cells alone.
        Celdas fila;                    // the row before
        Celdas celdas;                  // after
    } casos[] = {
        {"precios finales con impuestos internos: sólo se recalcula", "FC", true, false, "5", "CANTIDAD",
         {{A::Importe, "121"}, {A::Impuestos, "5"}, {A::Exento, "0"}, {A::AlicIva, "21"}, {A::ImporteSinIva, "x"},
          {A::PrecioConIva, "y"}},
         {{A::Importe, "121"}, {A::ImporteSinIva, "x"}, {A::PrecioConIva, "y"}, {A::Total, ""}}},
        // Letter B: the typed final price less the fuel tax is the price with VAT.
        {"precio final 121 con ITC 10", "FC", true, false, "5", "ArtImporte",
         {{A::Importe, "121"}, {A::Impuestos, "0"}, {A::ITC, "10"}, {A::Exento, "0"}, {A::AlicIva, "21"}},
         {{A::ImporteSinIva, "91,7355"}, {A::PrecioConIva, "111,00"}, {A::Total, "111"}, {A::TotalMostrado, "121"}}},
        {"precio final, otro campo: el precio sin IVA queda", "FC", true, false, "5", "CANTIDAD",
         {{A::Importe, "121"}, {A::ITC, "10"}, {A::Exento, "0"}, {A::AlicIva, "21"}, {A::ImporteSinIva, "91,7355"}},
         {{A::ImporteSinIva, "91,7355"}, {A::Importe, "121,00"}}},
        {"letra A", "FC", false, false, "1", "CANTIDAD", {{A::Importe, "100"}, {A::Exento, "0"}, {A::AlicIva, "21"}},
         {{A::ImporteSinIva, "100,00"}, {A::PrecioConIva, "121"}, {A::Total, "100"}}},
        {"letra A, lista con IVA: el precio con IVA queda", "FC", false, false, "1", "CANTIDAD",
         {{A::Importe, "100"}, {A::Exento, "0"}, {A::AlicIva, "21"}, {A::ListaConIva, "-1"}, {A::PrecioConIva, "130"}},
         {{A::ImporteSinIva, "100,00"}, {A::PrecioConIva, "130"}}},
        {"tasa vacía en una proforma que roba IVA", "FP", false, true, "1", "CANTIDAD",
         {{A::Importe, "100"}, {A::Exento, "0"}, {A::AlicIva, ""}}, {{A::AlicIva, "0"}}},
        {"tasa vacía en una factura", "FC", false, false, "1", "CANTIDAD",
         {{A::Importe, "100"}, {A::Exento, "0"}, {A::AlicIva, ""}}, {{A::AlicIva, "21"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("PRECIOSFINALES", c.preciosFinales ? "SI" : "NO");   // the totals object reads it too
        testenv::GtestOperator op;
        VentanaLinea w;
        PoneTipo(w, c.tc);
        PreparaVenta(w);
        w.mPreciosFinales = c.preciosFinales;
        w.mRobaIvaProforma = c.robaIva;
        // The general rate, which is what an empty rate cell receives on an invoice; the proforma
        // case expects 0 in its place.
        w.mPIVA = 21;
        w.Campo("CONDICIONIVA")->SetText(c.condicionCliente);
        w.Campo("LETRA")->SetText(QString(c.condicionCliente) == "5" ? "B" : "A");
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::IdArticulo, "1001");
        g.SetTextMatrix(1, A::Cantidad, "1");
        // Written after the article and the quantity, so a case may replace those too. Cells not
        // named keep what PreparaVenta left.
        for (const auto& [col, texto] : c.fila) g.SetTextMatrix(1, col, texto);
        ValidacionContexto ctx;
        ctx.Campo = c.campo;
        ctx.CondIvaCliente = c.condicionCliente;
        w.RecomputeLine(ctx);
        // A recompute that gives the right cells must also leave the window without a field marked
        // in error.
        EXPECT_FALSE(w.mCampoConError);
        EsperaCeldas(g, c.celdas);
    }
}
