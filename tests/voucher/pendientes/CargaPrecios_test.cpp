// After a load, on each engine of the demo shop: the lines whose price moved since the document
// was entered are listed to the cashier, who decides whether the voucher takes today's prices; and
// a prepared order is cut to what is still to invoice, with its preparations' lots and series.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucherdata/ClsCmnCptes.h"
#include <cmath>

namespace {

namespace A = ColArticulos;

class VentanaPrecios : public FrmMvVentas {
public:
    using FrmMvVentas::CantidadesAFacturarNPPreparada;
    using FrmMvVentas::ControlaDiferenciaPrecios;
    using FrmMvVentas::SeriesLotesNPPreparada;
};

// The window with an invoice of customer 21 (letter A) at list 1, class 1, no lines.
void PreparaPrecios(FrmMvVentas& w) {
    voucher::LeeOpcionesVentana(w);
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba FC  ");
    w.CmbTC->SetListIndex(0, false);
    w.mCmnCptes->InicializaGrids(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, w.txtEdit, w.txtEdit2, w.txtEdit3, &w, "FC",
                                 nullptr);
    w.Campo("CUENTA")->SetText("21");
    w.Campo("CONDICIONIVA")->SetText("   1");
    w.Campo("idlista")->SetText("   1");
    w.Campo("CLASEPR")->SetText("1");
    w.Campo("fecha")->SetText("20/01/2025");
    w.Campo("PorcRecargo")->SetText("0");
}

// An article line as a load leaves it: code, net price, price with VAT, VAT rate.
void PoneLineaPrecio(ui::GridModel& g, const QString& codigo, const QString& neto, const QString& conIva) {
    const int f = g.Rows() - 1;
    g.SetTextMatrix(f, A::IdArticulo, codigo);
    g.SetTextMatrix(f, A::Descripcion, "Linea " + codigo);
    g.SetTextMatrix(f, A::Cantidad, "1");
    g.SetTextMatrix(f, A::ImporteSinIva, neto);
    g.SetTextMatrix(f, A::PrecioConIva, conIva);
    g.SetTextMatrix(f, A::AlicIva, "21");
    g.SetTextMatrix(f, A::IdUnidad, "UN");
    g.SetTextMatrix(f, A::IdUnidadBase, "UN");
    for (int col : {A::Exento, A::PideSerie, A::Pesable}) g.SetTextMatrix(f, col, "0");
    g.SetRows(g.Rows() + 1);
}

// A line of the list shown to the cashier: code in 25, loaded price in 15, today's price in 15.
QString Renglon(const QString& codigo, const QString& cargado, const QString& actual) {
    return "\r\n" + codigo.rightJustified(25) + " " + cargado.rightJustified(15) + "  " + actual.rightJustified(15);
}

const QString kEncabezado = "CODIGO           -  PRECIO ORIGINAL   - P. ACTUAL ";

using CargaPreciosTest = DemoEngineTest;

// Today the demo's list 1 sells yerba (1001) at 3500 with VAT, 2892,562 net, and sugar (1002) at
// 1150 with VAT, 950,4132 net.
TEST_P(CargaPreciosTest, LasDiferenciasDePrecioSeOfrecenActualizar) {
    struct Caso {
        const char* nombre;
        const char* condicion;     // the customer's VAT condition: 1 letter A, 3 letter B
        const char* moneda;
        QStringList lineas;        // code|net|with VAT
        QString lista;             // the lines listed ("" no question)
    } casos[] = {
        {"sin diferencias", "   1", "   1", {"1001|2892,562|3500", "1002|950,4132|1150"}, ""},
        {"un centavo no cuenta", "   1", "   1", {"1001|2892,552|3500"}, ""},
        {"un centavo y algo cuenta", "   1", "   1", {"1001|2892,5519|3500"},
         Renglon("1001", "2892,5519", "2892,562")},
        {"letra A compara sin IVA", "   1", "   1", {"1001|2892,562|3400", "1002|900|1150"},
         Renglon("1002", "900", "950,4132")},
        {"letra B compara con IVA", "   3", "   1", {"1001|2892,562|3400", "1002|900|1150"},
         Renglon("1001", "3400", "3500")},
        {"otra moneda no se controla", "   1", "   2", {"1001|100|100"}, ""},
        {"moneda vacia se controla", "   1", "", {"1001|100|100"}, Renglon("1001", "100", "2892,562")},
        {"codigos vacios se saltean", "   1", "   1", {"|1|1", "1002|900|1150"}, Renglon("1002", "900", "950,4132")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaPrecios w;
        PreparaPrecios(w);
        w.mRevalorizaRemitos = true;
        w.mMonedaCpte = c.moneda;
        w.Campo("CONDICIONIVA")->SetText(c.condicion);
        for (const QString& l : c.lineas) {
            const QStringList p = l.split('|');
            PoneLineaPrecio(*w.MSFlexGrid2, p[0], p[1], p[2]);
        }
        if (!c.lista.isEmpty()) op.ExpectMsgBox(ui::vbNo, kEncabezado + c.lista + "\r\n-DESEA QUE EL SISTEMA ACTUALICE");
        w.ControlaDiferenciaPrecios("RM");
        if (c.lista.isEmpty()) continue;
        EXPECT_EQ(op.LastSeen().title, "Atención");
        EXPECT_TRUE(op.LastSeen().prompt.startsWith("Se detectaron diferencias de precios (entre la fecha de carga del "
                                                    "comprobante y la fecha actual); en los siguientes articulos\r\n"));
        EXPECT_EQ(op.LastSeen().style, ui::vbYesNo | ui::vbQuestion);
    }
}

// No keeps every loaded price; Yes prices every line again, the listed ones and the others.
TEST_P(CargaPreciosTest, SiActualizaTodasLasLineasNoNingunaYSinAjusteNoPregunta) {
    for (int respuesta : {ui::vbYes, ui::vbNo}) {
        SCOPED_TRACE(respuesta == ui::vbYes ? "Si" : "No");
        testenv::GtestOperator op;
        VentanaPrecios w;
        PreparaPrecios(w);
        w.mRevalorizaRemitos = true;
        PoneLineaPrecio(*w.MSFlexGrid2, "1001", "2500", "3025");
        PoneLineaPrecio(*w.MSFlexGrid2, "1002", "950,41", "1150");   // within a cent: not listed
        op.ExpectMsgBox(respuesta, Renglon("1001", "2500", "2892,562"));
        w.ControlaDiferenciaPrecios("NP");
        // What pricing every line again gives, on a window with the same lines.
        VentanaPrecios otra;
        PreparaPrecios(otra);
        PoneLineaPrecio(*otra.MSFlexGrid2, "1001", "2500", "3025");
        PoneLineaPrecio(*otra.MSFlexGrid2, "1002", "950,41", "1150");
        int32_t clase = 1;
        if (respuesta == ui::vbYes) otra.TotalizarDetalleArticulos(true, clase, "   1");
        for (int f : {1, 2})
            for (int col : {A::ImporteSinIva, A::PrecioConIva, A::Importe, A::Total})
                EXPECT_EQ(w.MSFlexGrid2->TextMatrix(f, col), otra.MSFlexGrid2->TextMatrix(f, col)) << f << "/" << col;
        EXPECT_NE(w.MSFlexGrid2->TextMatrix(2, A::ImporteSinIva) == "950,41", respuesta == ui::vbYes)
            << "the line not listed is priced again too";
        // Yes: today's prices of list 1 include VAT; the VAT is taken off them once, letter A:
        // 3500 / 1,21 = 2892,562 and 1150 / 1,21 = 950,413 a unit.
        if (respuesta == ui::vbYes)
            for (auto [f, neto] : {std::pair{1, 2892.56}, std::pair{2, 950.41}})
                EXPECT_DOUBLE_EQ(std::round(QString(w.MSFlexGrid2->TextMatrix(f, A::ImporteSinIva)).replace(',', '.').toDouble() * 100) / 100,
                                 neto)
                    << f;
    }
    // The setting off, or a transfer note: nothing is compared.
    for (int modo = 0; modo < 2; ++modo) {
        testenv::GtestOperator op;
        VentanaPrecios w;
        PreparaPrecios(w);
        w.mRevalorizaRemitos = modo == 1;
        w.mRemitoTransferencia = modo == 1;
        PoneLineaPrecio(*w.MSFlexGrid2, "1001", "1", "1");
        w.ControlaDiferenciaPrecios("RM");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::ImporteSinIva), "1");
    }
}

// An article the list does not hold and a price class out of range: the pricing's own message,
// once per line, and the line stays out of the list.
TEST_P(CargaPreciosTest, SinPrecioLaLineaQuedaFuera) {
    Sql("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '                     1002'");
    testenv::GtestOperator op;
    VentanaPrecios w;
    PreparaPrecios(w);
    w.mRevalorizaRemitos = true;
    PoneLineaPrecio(*w.MSFlexGrid2, "1002", "1", "1");
    PoneLineaPrecio(*w.MSFlexGrid2, "1001", "2892,562", "3500");
    op.ExpectMsgBox(ui::vbOK, "no existe en la lista de precios especificada");
    w.ControlaDiferenciaPrecios("RM");

    w.Campo("CLASEPR")->SetText("9");
    op.ExpectMsgBox(ui::vbOK, "La Clase de Precio informada no es válida");
    op.ExpectMsgBox(ui::vbOK, "La Clase de Precio informada no es válida");
    w.ControlaDiferenciaPrecios("RM");
}

// A prepared order's lines take what is still to invoice; a weighed line goes to its base unit
// with its prices divided by the unit ratio.
TEST_P(CargaPreciosTest, ElPedidoPreparadoLlevaLoQueFaltaFacturar) {
    ModGlobal::gUnidadBL = "CAJ";
    ModGlobal::gUnidadKG = "KG";
    struct Caso {
        const char* nombre;
        const char* codigo;
        const char* pesable;
        const char* a;            // CANTIDADAFACTURAR
        const char* b;            // CANTIDADAFACTURARUD
        const char* unidades;     // IdUnidad|IdUnidadBase of the order line
        const char* cantidadUd;   // its CantidadUd ("NULL" for none)
        // Expected: quantity, unit (col 5 and 67), price (cols 14 and 78), packages, base quantity.
        const char* cantidad;
        const char* unidad;
        const char* precio;
        const char* bultos;
        const char* base;         // nullptr: as the line's recount leaves it
    } casos[] = {
        {"nada por facturar", "1001", "-1", "0", "10", "UN|UN", "1", "0", "UN", "50", "", "0"},
        {"no pesable", "1002", "0", "3", "7", "UN|UN", "1", "3", "UN", "50", "", nullptr},
        {"pesable", "1003", "-1", "2", "10", "UN|UN", "1", "10", "KG", "10,00", "", "10"},
        {"pesable sin segunda cantidad", "1004", "-1", "2", "0", "UN|UN", "1", "2", "UN", "50", "", nullptr},
        {"cajas en kilos", "1005", "-1", "2", "10", "CAJ|KG", "4", "10", "KG", "12,50", "2", "10"},
        {"cajas en kilos sin unidades por caja", "1006", "-1", "2", "10", "CAJ|KG", "0", "10", "KG", "10,00", "2", "10"},
        {"cajas en kilos sin dato", "1007", "-1", "2", "10", "CAJ|KG", "NULL", "10", "KG", "10,00", "2", "10"},
    };
    testenv::GtestOperator op;
    VentanaPrecios w;
    PreparaPrecios(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    int secuencia = 0;
    for (const Caso& c : casos) {
        const QStringList u = QString(c.unidades).split('|');
        Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, "
                    "CantidadUD, IdUnidad, IdUnidadBase, CANTIDADAFACTURAR, CANTIDADAFACTURARUD) VALUES ('NP  ', "
                    "'009900000011X', 0, '%1', %2, 5, %3, '%4', '%5', %6, %7)")
                .arg(QString(c.codigo).rightJustified(25), QString::number(++secuencia), c.cantidadUd, u[0], u[1], c.a, c.b));
        PoneLineaPrecio(g, c.codigo, "50", "60,5");
        const int f = g.Rows() - 2;
        for (int col : {A::Importe, A::Costo, A::PrecioLista, A::ImportePorUnidad}) g.SetTextMatrix(f, col, "50");
        g.SetTextMatrix(f, A::Pesable, c.pesable);
        g.SetTextMatrix(f, A::IdUnidadBase, "KG");
    }
    PoneLineaPrecio(g, "1008", "50", "60,5");   // a line the order does not hold stays as copied
    w.CantidadesAFacturarNPPreparada("NP", "009900000011X");
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nombre);
        const int f = i + 1;
        EXPECT_EQ(g.TextMatrix(f, A::Cantidad), c.cantidad);
        EXPECT_EQ(g.TextMatrix(f, A::IdUnidad), c.unidad);
        EXPECT_EQ(g.TextMatrix(f, A::Importe), c.precio);
        EXPECT_EQ(g.TextMatrix(f, A::ImporteSinIva), c.precio);
        EXPECT_EQ(g.TextMatrix(f, A::CantBL), c.bultos);
        if (c.base) {
            EXPECT_EQ(g.TextMatrix(f, A::CantidadBase), c.base);
        }
        if (QString(c.unidad) != "KG") continue;
        for (int col : {A::Costo, A::PrecioLista, A::ImportePorUnidad, A::PrecioOld}) EXPECT_EQ(g.TextMatrix(f, col), c.precio) << col;
        EXPECT_EQ(g.TextMatrix(f, A::IdUnidadAnt), "KG");
        EXPECT_EQ(g.TextMatrix(f, A::Coeficiente), "1");
        EXPECT_EQ(g.TextMatrix(f, A::CantidadEquiv), "10");
        EXPECT_EQ(g.TextMatrix(f, A::TipoCoeficiente), "*");
        EXPECT_EQ(g.TextMatrix(f, A::RestoPorAplicar), "10");
    }
    EXPECT_EQ(g.TextMatrix(8, A::Cantidad), "1");
    EXPECT_EQ(g.Row(), g.Rows() - 1) << "the last row made current";
}

// The lots and series of the order's finished preparations join the lists of the article's
// first line.
TEST_P(CargaPreciosTest, LosLotesYSeriesDeLasPreparacionesTerminadas) {
    Sql("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (5701, '20250118')\n"
        "INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (5702, NULL)\n"
        "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) VALUES "
        "(5701, 'NP  ', '009900000011X', '                     1001', '|L2|', '|S1|')\n"
        "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) VALUES "
        "(5701, 'NP  ', '009900000011X', '                     1002', '|L3|', NULL)\n"
        "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) VALUES "
        "(5701, 'NP  ', '009900000011X', '                     1002', '|L4|', '|S9|')\n"
        "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) VALUES "
        "(5702, 'NP  ', '009900000011X', '                     1003', '|L5|', '|S5|')");
    testenv::GtestOperator op;
    VentanaPrecios w;
    PreparaPrecios(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    for (const char* codigo : {"1001", "1002", "1002", "1003"}) PoneLineaPrecio(g, codigo, "1", "1");
    g.SetTextMatrix(1, A::NroLote, "|L1|");
    w.SeriesLotesNPPreparada("NP", "009900000011X");
    const auto listas = [&g](int f) { return g.TextMatrix(f, A::NroLote) + " " + g.TextMatrix(f, A::NroSerie); };
    EXPECT_EQ(listas(1), "|L1|L2| |S1|");
    EXPECT_EQ(listas(2), "|L3|L4| |S9|") << "an empty list adds nothing; both lines go to the first row";
    EXPECT_EQ(listas(3), " ");
    EXPECT_EQ(listas(4), " ") << "an unfinished preparation gives nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, CargaPreciosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
