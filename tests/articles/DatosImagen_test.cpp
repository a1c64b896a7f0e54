// The article data sheet on the demo, on both engines: the rows of the cheese (data, stock with
// its pending order and purchase order, the offer) and its thumbnail; the stock block over seeded
// movements and orders; the repeats, blanks and unknown codes; a failing view in the stock
// block; and the pending purchase orders procedure by warehouse.
#include "imagenes/Rt_ImgThumbs.h"
#include "articles/Stock_OCPendiente.h"
#include "articles/frmDatosImagen.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/VentanaCpte.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/PictureBox.h"
#include "platform/vb/Conversions.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString C25(const QString& c) { return c.rightJustified(25, ' '); }
// A quantity written plainly ("-2.5") as the sheet formats it.
QString Cant(const QString& plano) {
    return ModGlobal::FmtMoneda(vb::CStr(vb::Variant(plano.toDouble())), vb::Variant(-1), false);
}

// The voucher as the sheet sees it: its price list box.
class VoucherConLista : public VentanaCpte {
public:
    VoucherConLista() { lista.SetDataField("IDLISTA"); }
    QString FNTC() override { return "FC"; }
    ui::TextBox* Campo(const QString& DataField) const override {
        return DataField.compare("IDLISTA", Qt::CaseInsensitive) == 0 ? const_cast<ui::TextBox*>(&lista) : nullptr;
    }
    ui::GridModel* Grilla(GrillaCpte) const override { return nullptr; }
    ClaveCpteEnPantalla ClaveEnPantalla() override { return {}; }
    void CampoValida(ui::TextBox*) override {}
    bool CampoConError() const override { return false; }
    void AgregoRegargo(vb::Currency&) override {}
    ui::TextBox lista;
};

using Filas = std::vector<std::pair<QString, QString>>;
// The rows one a line, "label = value", so that a difference reads plainly.
std::string Txt(const Filas& f) {
    QString t;
    for (const auto& [a, b] : f) t += a + " = " + b + "\n";
    return t.toStdString();
}

class DatosImagenTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        carpeta = testenv::TempFolder(QString("datosimagen-%1").arg(GetParam())) + "/";
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        Config("RutaImagenes", carpeta);
        voucher.lista.SetText("   1");
        hoja = std::make_unique<frmDatosImagen>(&duenio);
    }
    void TearDown() override {
        hoja.reset();
        DemoEngineTest::TearDown();
    }
    // The sheet's filled rows (label, value) from row 1 on, the trailing empty row left out.
    Filas Leidas() {
        Filas f;
        ui::GridModel& g = hoja->Grilla();
        for (int r = 1; r < g.Rows() - 1; ++r) f.emplace_back(g.TextMatrix(r, 1), g.TextMatrix(r, 2));
        return f;
    }
    int Fila(const QString& etiqueta) {
        ui::GridModel& g = hoja->Grilla();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == etiqueta) return r;
        return -1;
    }
    // The stock block alone: from the first stock row to "O.Compra Pendientes".
    Filas Stock() {
        Filas todo = Leidas(), f;
        bool dentro = false;
        for (const auto& p : todo) {
            dentro = dentro || p.first.startsWith("Saldo ") || p.first == "Pedidos Pendientes." ||
                     p.first == "Stock Disponible";
            if (dentro) f.push_back(p);
            if (p.first == "O.Compra Pendientes") break;
        }
        return f;
    }
    QString Texto(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toString(); }

    QWidget duenio;
    VoucherConLista voucher;
    std::unique_ptr<frmDatosImagen> hoja;
    QString carpeta;
};

TEST_P(DatosImagenTest, ElQuesoConSuStockSuOfertaYSuMiniatura) {
    testenv::GtestOperator op;
    const QString foto = carpeta + "origen.png";
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    ASSERT_TRUE(img.save(foto));
    QString guardada;
    ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, foto, "3001", 0, guardada));
    Sql("UPDATE V_MA_ARTICULOS SET RutaImagen = '" + guardada + "', Observaciones = 'Se vende por kilo' WHERE IDARTICULO = '" +
        C25("3001") + "'");
    hoja = std::make_unique<frmDatosImagen>(&duenio);

    hoja->cargarArticulo(C25("3001"), voucher, false);
    // Values shown as the field's text: read back the same way on each engine.
    const auto V = [](const QString& sql) { return UtilTexto().TextoCampo(testdb::Valor(ModGlobal::gDB.Get(), sql)); };
    const QString art = "FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + C25("3001") + "'";
    const QString oferta = "FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + C25("3001") + "'";
    const QString fecha = V("SELECT FechaEntrega FROM C_MV_CPTE WHERE TC = 'OC'");
    const Filas esperadas = {
        {"Marca", "Mercadería de reventa"},
        {"Cod. Prov.", "5 Mayorista Norte S.R.L."},
        {"Minimo / Maximo ", V("SELECT PUNTOPEDIDO " + art) + " / " + V("SELECT PUNTOMAXIMO " + art) + " " + V("SELECT Descripcion FROM V_TA_UNIDAD WHERE IDUNIDAD = 'KG  '").trimmed()},
        {"OFERTA HASTA AGOTAR", V("SELECT StockOferta " + art).trimmed()},
        {"Saldo Dep. 1", Cant("25.5")},
        {"Pedidos Pendientes.", V("SELECT SUM(PENDIENTE) FROM VT_V_MV_INSUMOS_NPPENDIENTEud")},
        {"Stock Disponible", Cant("23.5")},
        {"O.Compra Pendientes", Cant("10") + " | " + fecha},
        {"", ""},
        {"Ofertas disponibles", ""},
        {"Vigencia", V("SELECT FhOfertaDesde " + oferta) + " a " + V("SELECT FhOfertaHasta " + oferta)},
        {"", ""},
        {"Precio Oferta", V("SELECT Precio5 " + oferta)},
        {QString::fromUtf8("Más de ") + V("SELECT cantidadof2 " + oferta), V("SELECT precio9 " + oferta)},
        {QString::fromUtf8("Más de ") + V("SELECT CantidadOf3 " + oferta), V("SELECT PRECIO10 " + oferta)},
    };
    EXPECT_FALSE(fecha.isEmpty());
    EXPECT_EQ(Txt(Leidas()), Txt(esperadas));
    ui::GridModel& g = hoja->Grilla();
    // Odd rows striped up to the stock block's end (the trailing row too); the offers never.
    const int disponible = Fila("Stock Disponible");
    EXPECT_TRUE(g.CellFontBoldAt(disponible, 1) && g.CellFontBoldAt(disponible, 2));
    EXPECT_TRUE(g.CellFontBoldAt(Fila("Ofertas disponibles"), 1));
    for (int r = 1; r <= Fila("O.Compra Pendientes") + 1; ++r)
        EXPECT_EQ(g.CellBackColorAt(r, 1) == 12632256, r % 2 == 1) << r;
    for (int r = Fila("Ofertas disponibles"); r < g.Rows(); ++r) EXPECT_NE(g.CellBackColorAt(r, 2), 12632256) << r;
    EXPECT_TRUE(hoja->Notas().startsWith("Queso cremoso\n")) << hoja->Notas().toStdString();
    EXPECT_TRUE(hoja->Notas().contains("Se vende por kilo\n-----"));
    // The thumbnail of at most 200 x 240, drawn; "Ver imagen" opens the stored copy large.
    EXPECT_EQ(hoja->Imagen().size(), QSize(200, 150));
    EXPECT_FALSE(hoja->PicImagen->Dibujo().isNull());
    EXPECT_TRUE(hoja->PicImagen->toolTip().endsWith("thumbs3/3001.bmp"));
    QString caption;
    op.ExpectShowModalWith("FrmImgNew", [&caption](QWidget* f) {
        caption = f->windowTitle();
        return 0;
    });
    hoja->CmdVer_Click();
    EXPECT_EQ(caption, guardada);

    // Without a price list on the voucher there is no offers block.
    hoja->inicializa();
    voucher.lista.SetText("  ");
    hoja->cargarArticulo(C25("3001"), voucher, false);
    EXPECT_EQ(Fila("Ofertas disponibles"), -1);
    EXPECT_NE(Fila("OFERTA HASTA AGOTAR"), -1);

    // An article without a thumbnail: no picture left from the cheese.
    hoja->cargarArticulo(C25("3002"), voucher, false);
    EXPECT_TRUE(hoja->Imagen().isNull());
    EXPECT_TRUE(hoja->PicImagen->Dibujo().isNull());
    EXPECT_TRUE(hoja->PicImagen->toolTip().isEmpty());
    EXPECT_EQ(Fila("OFERTA HASTA AGOTAR"), -1);
}

TEST_P(DatosImagenTest, RepeticionesBlancosYCodigosDesconocidos) {
    testenv::GtestOperator op;
    hoja->cargarArticulo(C25("3001"), voucher, false);
    const Filas queso = Leidas();
    ASSERT_FALSE(queso.empty());
    // While the voucher walks its rows nothing changes, not even the code remembered.
    hoja->cargarArticulo(C25("3002"), voucher, true);
    EXPECT_EQ(Txt(Leidas()), Txt(queso));
    EXPECT_EQ(hoja->ArticuloFicha(), C25("3001"));
    // The same code in another form is the same article: not read again, even after a change.
    Sql("UPDATE V_MA_ARTICULOS SET PRESENTACION = 'Horma' WHERE IDARTICULO = '" + C25("3001") + "'");
    hoja->cargarArticulo("3001  ", voucher, false);
    EXPECT_EQ(Txt(Leidas()), Txt(queso));
    hoja->inicializa();
    EXPECT_EQ(hoja->Grilla().Rows(), 2);
    hoja->cargarArticulo("3001", voucher, false);
    EXPECT_EQ(Leidas().front(), std::make_pair(QString::fromUtf8("Presentación"), QString("Horma")));

    // A blank code: the sheet keeps the cheese, the stock card has no article.
    const Filas conHorma = Leidas();
    hoja->cargarArticulo("   ", voucher, false);
    EXPECT_EQ(Txt(Leidas()), Txt(conHorma));
    op.ExpectMsgBox(ui::vbOK, "Debe seleccionar un articulo");
    hoja->cmdFichaStock_Click();

    // A code the view does not return: two empty rows, no notes, no picture to open.
    hoja->cargarArticulo("NO-EXISTE", voucher, false);
    EXPECT_EQ(hoja->Grilla().Rows(), 2);
    EXPECT_TRUE(hoja->Notas().isEmpty());
    hoja->CmdVer_Click();   // no viewer: the operator expects none
    EXPECT_EQ(hoja->ArticuloFicha(), "NO-EXISTE");
    // A code that cannot name a file shows no picture and reads nothing outside the folder.
    hoja->MostrarImagen("../3001");
    EXPECT_TRUE(hoja->Imagen().isNull());
}

// Each case seeds one article of its own (in kilos): movements per warehouse, pending customer
// order lines, purchase order lines; and gives the stock block it must show.
struct CasoStock {
    const char* nombre;
    std::vector<std::pair<const char*, double>> movimientos;   // warehouse, quantity
    double pedido;                                              // pending in a customer order, 0 none
    std::vector<std::tuple<const char*, double, double>> compras;   // unit, to receive (unit), (base)
    std::vector<std::pair<const char*, const char*>> bloque;    // label, plain value ("" = no row)
};

TEST_P(DatosImagenTest, BloqueDeStock) {
    const UtilTexto u;
    const std::vector<CasoStock> casos = {
        {"sin filas", {}, 0, {{"KG  ", 4, 4}}, {}},
        {"solo ceros", {{"   1", 3}, {"   1", -3}, {"   2", 0}}, 1, {{"KG  ", 4, 4}},
         {{"Pedidos Pendientes.", "1"}, {"Stock Disponible", "0"}, {"O.Compra Pendientes", "8|"}}},
        {"un deposito", {{"   1", 6}}, 0, {}, {{"Saldo Dep. 1", "6"}, {"Stock Disponible", "6"}, {"O.Compra Pendientes", "0"}}},
        {"negativo y total", {{"   1", 6}, {"   2", -2.5}}, 0, {},
         {{"Saldo Dep. 1", "6"}, {"Saldo Dep. 2", "-2.5"}, {"Saldo Total", "3.5"}, {"Stock Disponible", "3.5"},
          {"O.Compra Pendientes", "0"}}},
        {"pedidos sobre el total", {{"   1", 2}}, 5, {},
         {{"Saldo Dep. 1", "2"}, {"Pedidos Pendientes.", "5"}, {"Stock Disponible", "0"}, {"O.Compra Pendientes", "0"}}},
        // Neither the line's unit nor its base unit is the article's: nothing comes, no date.
        {"otra unidad", {{"   1", 2}}, 0, {{"CAJ ", 3, 3}},
         {{"Saldo Dep. 1", "2"}, {"Stock Disponible", "2"}, {"O.Compra Pendientes", "0"}}},
        // The base unit matches: its quantity counts, in both warehouses.
        {"unidad base", {{"   1", 2}, {"   2", 1}}, 0, {{"CAJ ", 3, 30}},
         {{"Saldo Dep. 1", "2"}, {"Saldo Dep. 2", "1"}, {"Saldo Total", "3"}, {"Stock Disponible", "3"},
          {"O.Compra Pendientes", "60|"}}},
        {"compra negativa", {{"   1", 2}}, 0, {{"KG  ", -4, -4}},
         {{"Saldo Dep. 1", "2"}, {"Stock Disponible", "2"}, {"O.Compra Pendientes", "0"}}},
    };
    int n = 0;
    for (const CasoStock& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString art = QString("T%1").arg(++n);
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR) VALUES ('" + C25(art) +
            "', 'Prueba', 'KG  ', '5')");
        int s = 0;
        for (const auto& [dep, q] : c.movimientos)
            Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                        "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI  ', '00990000%1X', 0, %2, '%3', '%4', 'KG  ', "
                        "%5, %5, 'KG  ', 0)")
                    .arg(n, 4, 10, QChar('0')).arg(++s).arg(dep, C25(art)).arg(q));
        if (c.pedido > 0) {
            const QString id = QString("00980000%1X").arg(n, 4, 10, QChar('0'));
            Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, FINALIZADA, ANULADA) VALUES ('NP  ', '" + id +
                "', 0, '3', 0, 0)");
            Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, IdUnidad, "
                        "IdUnidadBase, Cantidad, CantidadUD, CANTIDADAFACTURAR, CANTIDADAFACTURARUD) VALUES ('NP  ', '%1', 0, "
                        "'%2', 1, 'KG  ', 'KG  ', %3, %3, %3, %3)")
                    .arg(id, C25(art)).arg(c.pedido));
        }
        int oc = 0;
        for (const auto& [unidad, q, qud] : c.compras) {
            // One order in each of warehouses 1 and 2: the second takes the header's warehouse.
            for (const char* dep : {"   1", "   2"}) {
                const QString id = QString("0097%1%2X").arg(n, 4, 10, QChar('0')).arg(++oc, 4, 10, QChar('0'));
                Sql("INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdDeposito, FechaEntrega, FINALIZADA, "
                    "ANULADA) VALUES ('OC  ', '" + id + "', 0, '5', '" + dep + "', '20250601', 0, 0)");
                Sql(QString("INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, IdUnidad, "
                            "IdUnidadBase, Cantidad, CANTIDADAFACTURAR, CANTIDADAFACTURARUD, IdDeposito, CUENTA) VALUES ('OC  ', "
                            "'%1', 0, '%2', 1, '%3', '%4', %5, %5, %6, %7, '5')")
                        .arg(id, C25(art), unidad, "KG  ")
                        .arg(q)
                        .arg(qud)
                        .arg(QString(dep) == "   1" ? "'   1'" : "NULL"));
            }
        }
        // Only "unidad base" and "otra unidad" differ: a box of 10 kg, or a box kept in boxes.
        if (QString(c.nombre) == "otra unidad")
            Sql("UPDATE C_MV_CPTEINSUMOS SET IdUnidadBase = 'CAJ ' WHERE IdArticulo = '" + C25(art) + "'");

        hoja->inicializa();
        hoja->cargarArticulo(C25(art), voucher, false);
        Filas esperadas;
        for (const auto& [etiqueta, valor] : c.bloque) {
            QString v = QString::fromUtf8(valor);
            QString fecha;
            if (v.endsWith('|')) {
                v.chop(1);
                fecha = " | " + u.TextoCampo(testdb::Valor(ModGlobal::gDB.Get(),
                                                           "SELECT MAX(FechaEntrega) FROM C_MV_CPTE WHERE TC = 'OC'"));
            }
            const QString etiquetaQ = QString::fromUtf8(etiqueta);
            // The pending orders as the database sums them, unformatted; every other figure formatted.
            esperadas.emplace_back(etiquetaQ, etiquetaQ == "Pedidos Pendientes."
                                                  ? u.TextoCampo(testdb::Valor(ModGlobal::gDB.Get(),
                                                                               "SELECT SUM(PENDIENTE) FROM VT_V_MV_INSUMOS_NPPENDIENTEud "
                                                                               "WHERE IDARTICULO = '" + C25(art) + "'"))
                                                  : Cant(v) + fecha);
        }
        EXPECT_EQ(Txt(Stock()), Txt(esperadas));
    }
}

TEST_P(DatosImagenTest, UnErrorEnElBloqueVaAlDialogo) {
    testenv::GtestOperator op;
    // A view that fails: the data layer's dialog; ignored, the sheet still has its other rows.
    Sql("DROP VIEW VT_V_MV_INSUMOS_NPPENDIENTEud");
    op.ExpectErrorDialog(ui::vbIgnore);
    hoja->cargarArticulo(C25("3001"), voucher, false);
    EXPECT_EQ(Fila("Pedidos Pendientes."), -1);
    EXPECT_NE(Fila("Stock Disponible"), -1);
    EXPECT_NE(Fila("O.Compra Pendientes"), -1);
    EXPECT_NE(Fila("Ofertas disponibles"), -1);
    EXPECT_FALSE(hoja->Notas().isEmpty());

    // A stock that is Null: the block's own dialog. Ignore goes on without that row; abort ends
    // the block there, and the sheet still gets its offers and notes.
    Sql("UPDATE V_MV_STOCK SET CantidadUD = NULL WHERE IdArticulo = '" + C25("3001") + "'");
    for (int respuesta : {ui::vbIgnore, ui::vbAbort}) {
        hoja->inicializa();
        op.ExpectErrorDialog(respuesta);
        if (respuesta == ui::vbIgnore) op.ExpectErrorDialog(ui::vbIgnore);   // the dropped view again
        hoja->cargarArticulo(C25("3001"), voucher, false);
        EXPECT_EQ(Fila("Saldo Dep. 1"), -1);
        EXPECT_EQ(Fila("Stock Disponible") != -1, respuesta == ui::vbIgnore);
        EXPECT_NE(Fila("Ofertas disponibles"), -1);
        EXPECT_FALSE(hoja->Notas().isEmpty());
    }
}

// The procedure by warehouse: the line's warehouse, else the header's; annulled and finished
// orders and other articles left out; one row per unit pair in unit order.
TEST_P(DatosImagenTest, OCPendientePorDeposito) {
    Stock_OCPendiente::Registra();
    const QString a = C25("3002");
    struct Orden {
        const char* id;
        const char* depCabecera;
        const char* depLinea;   // nullptr: NULL
        int anulada, finalizada;
        const char* unidad;
        double q;
    };
    const Orden ordenes[] = {
        {"000200000001X", "   1", "   2", 0, 0, "KG  ", 3},  // the line's warehouse wins
        {"000200000002X", "   2", nullptr, 0, 0, "KG  ", 4},  // the header's
        {"000200000003X", "   2", "   2", 1, 0, "KG  ", 50},  // annulled
        {"000200000004X", "   2", "   2", 0, 1, "KG  ", 60},  // finished
        {"000200000005X", "   2", "   2", 0, 0, "CAJ ", 2},   // another unit pair
    };
    for (const Orden& o : ordenes) {
        Sql(QString("INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdDeposito, ANULADA, FINALIZADA) VALUES "
                    "('OC  ', '%1', 0, '5', '%2', %3, %4)")
                .arg(o.id, o.depCabecera)
                .arg(o.anulada)
                .arg(o.finalizada));
        Sql(QString("INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, IdUnidad, IdUnidadBase, "
                    "CANTIDADAFACTURAR, CANTIDADAFACTURARUD, IdDeposito, CUENTA) VALUES ('OC  ', '%1', 0, '%2', 1, '%3', 'KG  ', %4, "
                    "%5, %6, '5')")
                .arg(o.id, a, o.unidad)
                .arg(o.q)
                .arg(o.q * 10)
                .arg(o.depLinea ? QString("'%1'").arg(o.depLinea) : QString("NULL")));
    }
    ado::Recordset rs;
    QString sql = "EXEC DBO.VQ_OC_PENDIENTE '" + a + "','   2'";
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    std::vector<std::tuple<QString, double, double>> filas;
    for (; !rs.EOF_(); rs.MoveNext())
        filas.emplace_back(rs["IdUnidad"].toString().trimmed(), rs["SUMACANTIDAD"].toDouble(), rs["SUMACANTIDADud"].toDouble());
    const std::vector<std::tuple<QString, double, double>> esperadas = {{"CAJ", 2, 20}, {"KG", 7, 70}};
    EXPECT_EQ(filas, esperadas);
    EXPECT_DOUBLE_EQ(hoja->PedidoEnOtrasOCsxDeposito("caj", a, "2"), 2);
    // The first row only: its base unit is the article's kilo.
    EXPECT_DOUBLE_EQ(hoja->PedidoEnOtrasOCsxDeposito("KG", a, "2"), 20);
    EXPECT_DOUBLE_EQ(hoja->PedidoEnOtrasOCsxDeposito("KG", a, "   1"), 0);
    EXPECT_DOUBLE_EQ(hoja->PedidoEnOtrasOCsxDeposito("UN", a, "2"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatosImagenTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
