// The split of an order between an electronic invoice and a pro-forma: the line rules by
// presentation code and the invoice's half of a quantity; the customer's classification read on
// each engine; the dispatcher and the load's work modes; and the whole split in the real window,
// loaded from the pending list and stored by the real save twice.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "../GrabacionFixture.h"
#include "../VentanaFixture.h"
#include "common/ModGlobal_Globales.h"
#include "cpte/ColumnasGrillas.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/facturacion/FacturacionDividida.h"
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"

namespace {

namespace A = ColArticulos;
using voucher::PasadaDividida;

QString N(double n) { return vb::CStr(vb::Variant(n)); }

// One line: presentation, quantity, second quantity (column 74).
void PoneLinea(ui::GridModel& g, int fila, const QString& codigo, const QString& cantidad, const QString& segunda) {
    g.SetTextMatrix(fila, A::Presentacion, codigo);
    g.SetTextMatrix(fila, A::Cantidad, cantidad);
    g.SetTextMatrix(fila, A::CantidadBase, segunda);
    g.SetTextMatrix(fila, A::AlicIva, "21");
    g.SetTextMatrix(fila, A::Exento, "0");
}

// "quantity|second|equivalent|rate|exempt" of a line.
QString CeldasFila(const ui::GridModel& g, int fila) {
    return QStringList{g.TextMatrix(fila, A::Cantidad), g.TextMatrix(fila, A::CantidadBase),
                       g.TextMatrix(fila, A::CantidadEquiv), g.TextMatrix(fila, A::AlicIva),
                       g.TextMatrix(fila, A::Exento)}
        .join('|');
}

void PreparaGrilla(ui::GridModel& g) {
    g.SetCols(A::CantidadBase + 1);
    g.SetRows(2);
    g.SetFixedRows(1);
}

TEST(FacturacionDividida, TheInvoiceTakesHalfOfAnEvenQuantityAndTheLowerHalfOfAnOddOne) {
    struct Caso {
        QString cantidad, segunda, esperado;   // esperado: quantity|second|equivalent
    } casos[] = {
        {"4", "4", "2|2|2"},
        {"4", "1", "2|2|2"},             // column 74 at 1: the halved quantity
        {"4", "0", "2|2|2"},
        {"6", "12", "3|6|3"},            // column 74 above 1 is halved itself
        {"3", "3", "1|1|1"},
        {"5", "10", "2|" + N(4.5) + "|2"},
        {"1", "1", "0|0|0"},             // nothing of a quantity of 1
        {N(2.5), N(2.5), N(1.25) + "|" + N(1.25) + "|" + N(1.25)},   // 2.5 is nearest 2: even
        {N(3.5), "1", N(1.75) + "|" + N(1.75) + "|" + N(1.75)},      // 3.5 is nearest 4: even
        {"", "", "0|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cantidad + " / " + c.segunda).toStdString());
        ui::GridModel g;
        PreparaGrilla(g);
        PoneLinea(g, 1, "B", c.cantidad, c.segunda);
        voucher::MitadParaFactura(g, 1);
        EXPECT_EQ(CeldasFila(g, 1).section('|', 0, 2), c.esperado);
    }
}

TEST(FacturacionDividida, EachPassAdjustsTheLineByItsPresentation) {
    const QString e = "0|-1";                 // exempt: rate 0, the line entry's yes
    const QString r105 = N(10.5) + "|0", r525 = N(5.25) + "|0", igual = "21|0";
    struct Caso {
        const char* codigo;
        PasadaDividida pasada;
        double clasificacion;
        bool vaciaA;
        QString esperado;   // quantity|rate|exempt of a line of 4
    } casos[] = {
        {"A", PasadaDividida::Factura, 2, false, "4|" + igual},
        {"A", PasadaDividida::Proforma, 2, false, "4|" + igual},
        {"A", PasadaDividida::Proforma, 2, true, "0|" + igual},
        {"a2", PasadaDividida::Factura, 2, false, "4|" + r105},
        {"A2", PasadaDividida::Proforma, 4, false, "4|" + r105},
        {"A2", PasadaDividida::Electronica, 2, false, "4|" + r105},
        {"B", PasadaDividida::Factura, 2, false, "2|" + igual},
        {"B", PasadaDividida::Proforma, 2, false, "4|" + e},
        {"B", PasadaDividida::Proforma, 4, false, "4|" + r105},
        {"B", PasadaDividida::Proforma, 3, false, "4|" + igual},
        {"B", PasadaDividida::Electronica, 2, false, "4|" + igual},
        {"b2", PasadaDividida::Factura, 2, false, "2|" + r105},
        {"B2", PasadaDividida::Proforma, 2, false, "4|" + e},
        {"B2", PasadaDividida::Proforma, 4, false, "4|" + r525},
        {"B2", PasadaDividida::Proforma, 3, false, "4|" + igual},
        {"B2", PasadaDividida::Electronica, 4, false, "4|" + r105},
        {"C", PasadaDividida::Factura, 2, false, "0|" + igual},
        {"c", PasadaDividida::Proforma, 3, false, "4|" + e},
        {"C", PasadaDividida::Electronica, 2, false, "4|" + igual},
        {"", PasadaDividida::Factura, 2, false, "4|" + igual},
        {"X", PasadaDividida::Proforma, 2, true, "4|" + igual},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 pass %2 class %3").arg(c.codigo).arg(int(c.pasada)).arg(c.clasificacion).toStdString());
        ui::GridModel g;
        PreparaGrilla(g);
        PoneLinea(g, 1, c.codigo, "4", "4");
        voucher::AjustaPorPresentacion(g, 1, c.pasada, c.clasificacion, c.vaciaA);
        const QStringList celdas = CeldasFila(g, 1).split('|');
        EXPECT_EQ(QStringList({celdas[0], celdas[3], celdas[4]}).join('|'), c.esperado);
    }
}

// ---- the classification, on each engine ----

class ClasificacionTest : public DemoEngineTest {};

TEST_P(ClasificacionTest, TheCustomersClassificationTrimmedOrEmpty) {
    Sql("UPDATE MA_CUENTASADIC SET CLASIFICACION = ' 2.0 ' WHERE CODIGO = '22'\n"
        "UPDATE MA_CUENTASADIC SET CLASIFICACION = NULL WHERE CODIGO = '21'");
    struct Caso {
        const char* cuenta;
        const char* esperado;
    } casos[] = {{" 22 ", "2.0"}, {"21", ""}, {"999", ""}, {"2' OR '1'='1", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        testenv::GtestOperator op;
        FrmMvVentas w;
        w.Campo("CUENTA")->SetText(c.cuenta);
        EXPECT_EQ(w.getClasificacionCliente(), c.esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClasificacionTest, ::testing::Bool(), testdb::NombreMotor);

// ---- in the window ----

// The demo with an electronic point of sale, a pro-forma booklet, the split mode on and the
// test's own order 0099-00000151X of customer 22 with the worked example's lines.
class DivididaTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        for (auto [clave, valor] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"USAFCELECTRONICA", "SI"}, {"PV_eFactura", "0005"}, {"UsaFacturaProforma", "SI"},
                 {"FacturacionPedidosQuelan", "SI"}, {"RevalorizaRemitos", "NO"}, {"UsaFacturaYRemito", "NO"}})
            Config(clave, valor);
        Sql("UPDATE TA_USUARIOS SET verproforma = 1 WHERE Nombre = 'cajero'");
        Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, "
            "MODIFICANUMERACION, DEBEHABER, ES, ESDEBITO, IDDEPOSITO, PIDEVENCIMIENTO, TC_DEFAULT, A_SUC_DEFAULT, "
            "A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, "
            "X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('FP  ', 9, 'Factura Proforma', '   1', "
            "'ABX', 'VENTAS', 0, 0, 'D', 'S', 1, '   1', 0, 'FP  ', 1, 1, 99999999, 1, 1, 1, 99999999, 1, 1, 1, "
            "99999999, 1)");
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, DOMICILIO, Localidad, "
            "DOCUMENTOTIPO, DOCUMENTONUMERO, CondicionIva, IDCOND_CPRA_VTA, idmotivocpravta, ClasePrecio, IdLista, "
            "IdDeposito, Importe, Moneda, ANULADA) VALUES ('NP  ', '009900000151X', 0, '20250120', '22', "
            "'Ferretería Los Álamos', 'Mostrador', 'Córdoba', '  99', '0', '   3', '   1', '   1', 1, '   1', "
            "'   1', 2200, '   1', 0)");
        Lineas({{"1001", "A", 5}, {"1002", "B", 4}, {"1003", "B", 3}, {"1004", "B", 1}, {"1005", "C", 2},
                {"1006", "A2", 1}, {"1008", "B2", 6}});
    }
    struct L {
        const char* articulo;
        const char* presentacion;
        int cantidad;
    };
    void Lineas(std::initializer_list<L> lineas) {
        Sql("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IdComprobante = '009900000151X'");
        int secuencia = 0;
        for (const L& l : lineas)
            Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, "
                        "IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Importe, Importe_S_IVA, Total, "
                        "TotalFinal, IdLista, AlicIVA, Secuencia, IdDeposito, CANTIDADAFACTURAR, Presentacion) VALUES "
                        "('NP  ', '009900000151X', 0, '%1', 'Linea %2', 'UN  ', 'UN  ', %3, 1, 1, 100, 82.64, "
                        "82.64 * %3, 100 * %3, '   1', 21, %2, '   1', %3, '%4')")
                    .arg(QString(l.articulo).rightJustified(25), QString::number(++secuencia),
                         QString::number(l.cantidad), l.presentacion));
    }
    // The window on an electronic invoice of the customer, its saves recorded.
    void Abre(FrmMvVentas& w, const QString& cuenta) {
        w.FijaServicios(servicios);
        servicios.preparaCAE = [] { return QString(); };
        servicios.solicitaCAE = [](const einvoice::SolicitudCAE&) {
            // Granted; what stores the CAE is not looked at here.
            einvoice::RespuestaCAE r;
            r.otorgado = true;
            r.sentencias = "UPDATE V_MV_CPTE SET Impreso = Impreso WHERE 1 = 0";
            return r;
        };
        servicios.actualizarDatos = [this, &w](voucher::GrabacionCpte& g) {
            grabados << voucher::CodigoEntrada(w.CmbTC->Text()).trimmed() + ": " + Grabadas(*w.MSFlexGrid2);
            servicios.ServiciosPrograma::ActualizarDatos(g);
        };
        ModGlobal::gUsaFacturaProforma = true;
        AbreFactura(w);
        ASSERT_TRUE(w.mFacturacionPedidosQuelan);
        w.SeleccionaTC(w.ObtieneIndexTC("EFC"));
        ASSERT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()).trimmed(), "EFC");
        ui::TextBox* caja = w.Campo(QStringLiteral("CUENTA"));
        caja->SetText(cuenta);
        w.CampoValida(caja);
    }
    // The order to be picked in the pending list of F9 (the prompts of what the load leads to
    // are expected after this one).
    void EligePedido() {
        op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
            auto& d = *qobject_cast<FrmConsComprobantes*>(f);
            d.show();
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                if (d.ListView1().Cell(i, 2) == "009900000151X") {
                    d.ListView1().SetSelected(i);
                    d.CmdAceptar_Click();
                    return 1;
                }
            ADD_FAILURE() << "the order is not listed";
            return 0;
        });
    }
    // "presentation quantity rate exempt" of each article line, joined by ", ".
    static QString Grabadas(const ui::GridModel& g) {
        QStringList l;
        for (int f = 1; f < g.Rows(); ++f)
            if (!g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty())
                l << QStringList{g.TextMatrix(f, A::Presentacion).trimmed(), g.TextMatrix(f, A::Cantidad),
                                 g.TextMatrix(f, A::AlicIva), g.TextMatrix(f, A::Exento)}
                         .join(' ');
        return l.join(", ");
    }
    // The vouchers stored from the order: "type applied-type applied-key".
    static QStringList Aplicados() {
        return grabaciontest::Filas("SELECT RTRIM(TC), RTRIM(TCOrigen), ComprobanteOrigen FROM V_MV_CPTE WHERE "
                                    "ComprobanteOrigen = '009900000151X' ORDER BY ID");
    }

    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    QStringList grabados;
};

TEST_F(DivididaTest, ClassTwoStoresTheInvoiceAndThenThePendingRestAsAProforma) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Abre(w, "22");
    Sql("UPDATE MA_CUENTASADIC SET CLASIFICACION = '2' WHERE CODIGO = '22'");
    EligePedido();
    vouchertest::AceptaTotales(op, true);
    vouchertest::AceptaTotales(op, true);
    w.MnuNotasdePedido_Click();
    const QString r = N(10.5);
    EXPECT_EQ(grabados.value(0).toStdString(),
              ("EFC: A 5 21 0, B 2 21 0, B 1 21 0, B 0 21 0, C 0 21 0, A2 1 " + r + " 0, B2 3 " + r + " 0").toStdString());
    EXPECT_EQ(grabados.value(1).toStdString(),
              "FP: A 0 21 0, B 2 0 -1, B 2 0 -1, B 1 0 -1, C 2 0 -1, A2 0 " + r.toStdString() + " 0, B2 3 0 -1");
    EXPECT_EQ(Aplicados(), QStringList({"FC|NP|009900000151X", "FP|NP|009900000151X"}));
    EXPECT_FALSE(w.mAnalizandoPresentacion);
}

TEST_F(DivididaTest, EveryLineOfCodeCGoesWholeToAnExemptProforma) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Abre(w, "22");
    Sql("UPDATE MA_CUENTASADIC SET CLASIFICACION = '2' WHERE CODIGO = '22'");
    Lineas({{"1001", "C", 2}, {"1002", "c", 3}});
    EligePedido();
    vouchertest::AceptaTotales(op, true);
    w.MnuNotasdePedido_Click();
    EXPECT_EQ(grabados, QStringList{"FP: C 2 0 -1, c 3 0 -1"});
    EXPECT_EQ(Aplicados(), QStringList{"FP|NP|009900000151X"});
}

TEST_F(DivididaTest, AnInvoiceTheCreditCheckRefusesMakesNoProforma) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
    Abre(w, "21");
    Sql("UPDATE MA_CUENTASADIC SET CLASIFICACION = '2' WHERE CODIGO = '21'\n"
        "UPDATE V_MV_CPTE SET Cuenta = '21', CondicionIva = '   1' WHERE IdComprobante = '009900000151X'");
    Lineas({{"1001", "A", 2}, {"1002", "B", 4}});
    EligePedido();
    op.ExpectMsgBox(ui::vbOK, "Credito Excedido");   // the customer taken from the order
    vouchertest::AceptaTotales(op, true);
    op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
    op.ExpectMsgBox(ui::vbNo, "-Desdea continuar...?");
    w.MnuNotasdePedido_Click();
    EXPECT_EQ(grabados, QStringList{"EFC: A 2 21 0, B 2 21 0"}) << "one save, refused: no pro-forma";
    EXPECT_TRUE(Aplicados().isEmpty());
    EXPECT_EQ(Grabadas(*w.MSFlexGrid2), "A 2 21 0, B 2 21 0") << "the invoice stays on screen";
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()).trimmed(), "EFC");
    EXPECT_TRUE(w.mAnalizandoPresentacion) << "until the next reset";
    w.inicializa();
    EXPECT_FALSE(w.mAnalizandoPresentacion);
}

// ---- the dispatcher and the load's work modes ----

// The window that records which split procedure runs, with what.
class VentanaAnotada : public FrmMvVentas {
public:
    QStringList anotado;
    bool despacha = false;   // the dispatcher runs (otherwise only recorded)
    void Quelan_AnalizaComprobante(const QString& CpteForzado) override {
        anotado << "Analiza " + CpteForzado;
        if (despacha) FrmMvVentas::Quelan_AnalizaComprobante(CpteForzado);
    }
    void Quelan_AnalizarArticulosSegunPresentacion(const QString& c) override { anotado << "Dividida " + c; }
    void Quelan_AnalizarArticulosSegunPresentacionFP(const QString& c) override { anotado << "FP " + c; }
    void Quelan_AnalizarArticulosSegunPresentacionFC(const QString& c) override { anotado << "FC " + c; }
};

TEST_F(DivididaTest, TheClassificationChoosesTheProcedure) {
    struct Caso {
        const char* clasificacion;   // nullptr: no row of the customer's
        const char* forzado;
        QStringList esperado;
        const char* tipoFinal;
        bool combo;
    } casos[] = {
        {"2", "", {"Dividida 2"}, "EFC", true},
        {"2.0", "", {"Dividida 2.0"}, "EFC", true},
        {"02", "", {"Dividida 02"}, "EFC", true},
        {"2,5", "", {"Dividida 2,5"}, "EFC", true},
        {"2.5", "", {}, "EFC", true},
        {"", "", {}, "EFC", true},
        {"B", "", {}, "EFC", true},
        {"3", "", {}, "EFC", false},
        {"4", "", {"FP 4"}, "FP", false},
        {"3", "FP", {"FP 3"}, "EFC", true},
        {"2", "fc", {"FC 2"}, "EFC", true},
        {nullptr, "", {}, "EFC", true},   // last: the row is deleted
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clasificacion ? c.clasificacion : "no row");
        VentanaAnotada w;
        w.despacha = true;
        Abre(w, "22");
        if (c.clasificacion)
            Sql(QString("UPDATE MA_CUENTASADIC SET CLASIFICACION = '%1' WHERE CODIGO = '22'").arg(c.clasificacion));
        else
            Sql("DELETE FROM MA_CUENTASADIC WHERE CODIGO = '22'");
        w.Quelan_AnalizaComprobante(c.forzado);
        EXPECT_EQ(w.anotado, QStringList{"Analiza " + QString(c.forzado)} + c.esperado);
        EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()).trimmed(), c.tipoFinal);
        EXPECT_EQ(w.CmbTC->Enabled(), c.combo);
    }
}

TEST_F(DivididaTest, TheWorkModeForcesTheKindAfterALoad) {
    struct Caso {
        const char* modo;
        const char* tipo;   // selected for the load
        QStringList esperado;
        const char* tipoFinal;
    } casos[] = {
        {"", "EFC", {"Analiza "}, "EFC"},
        {"", "FP", {"Analiza "}, "EFC"},
        {"FP", "EFC", {"Analiza FP"}, "EFC"},
        {"facturaelectronica", "EFC", {"Analiza FC"}, "EFC"},
        {"FacturaElectronica", "FP", {}, "EFC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((QString(c.modo) + " on " + c.tipo).toStdString());
        // Each window opens as the program starts without a work mode (the start-up applies one).
        ModGlobal::gParametroAdicional.clear();
        VentanaAnotada w;
        Abre(w, "22");
        ModGlobal::gParametroAdicional = c.modo;
        w.SeleccionaTC(w.ObtieneIndexTC(c.tipo));
        EligePedido();
        w.MnuNotasdePedido_Click();
        EXPECT_EQ(w.anotado, c.esperado);
        EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()).trimmed(), QString(c.modo) == "FP" ? c.tipo : c.tipoFinal);
        if (QString(c.modo) != "FP") {
            EXPECT_TRUE(w.CmbTC->Enabled());
        }
    }
    ModGlobal::gParametroAdicional.clear();
}

}  // namespace
