// The CAE request the save builds from the voucher on screen, compared field by field as it
// reaches the window's CAE service and as the tax-agency simulator receives it from the client
// (which grants it); and the requests the save refuses before anything is sent
// (no document on a letter A, no agency code for the currency or the VAT condition, amounts that
// do not add up beyond the agency's margin, a CUIT whose check digit fails, a letter A to a DNI, a final consumer's invoice
// above the identification amount without the buyer's document), each naming what to mend, with
// nothing stored. On each engine.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "einvoice/Wsfe.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SchemaFixture.h"
#include "support/SimuladorAfip.h"
#include "voucherdata/clsTotales.h"
#include <QJsonArray>

using namespace grabaciontest;
using vb::Currency;

namespace {

Currency M(const char* importe) { return Currency::Parse(importe); }

// The expected request's letter A to customer 2 (registered, with its CUIT) under the agency's type.
void ARegistrado(einvoice::SolicitudCAE& s, int16_t tipo) {
    s.Letra = "A";
    s.IdComprobante = "000100000077A";
    s.CbteTipo = tipo;
    s.DocTipo = 80;
    s.DocNro = 30709876542;
    s.CondicionIVAReceptorId = 1;
}

void PoneCaja(FrmMvVentas& w, const char* campo, const QString& texto) {
    if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
}

// The fields the agency receives, one by one.
void ComparaEnviados(const einvoice::SolicitudCAE& s, const einvoice::SolicitudCAE& e) {
    EXPECT_EQ(s.CantReg, 1);
    EXPECT_EQ(s.PtoVta, e.PtoVta);
    EXPECT_EQ(s.CbteTipo, e.CbteTipo);
    EXPECT_EQ(s.Concepto, e.Concepto);
    EXPECT_EQ(s.DocTipo, e.DocTipo);
    EXPECT_EQ(s.DocNro, e.DocNro);
    EXPECT_EQ(s.CbteDesde, e.CbteDesde);
    EXPECT_EQ(s.CbteHasta, e.CbteHasta);
    EXPECT_EQ(s.CbteFch, e.CbteFch);
    EXPECT_EQ(s.FchServDesde, e.FchServDesde);
    EXPECT_EQ(s.FchServHasta, e.FchServHasta);
    EXPECT_EQ(s.FchVtoPago, e.FchVtoPago);
    EXPECT_EQ(s.ImpTotal, e.ImpTotal);
    EXPECT_EQ(s.ImpTotConc, e.ImpTotConc);
    EXPECT_EQ(s.ImpNeto, e.ImpNeto);
    EXPECT_EQ(s.ImpOpEx, e.ImpOpEx);
    EXPECT_EQ(s.ImpTrib, e.ImpTrib);
    EXPECT_EQ(s.ImpIVA, e.ImpIVA);
    EXPECT_EQ(s.MonId, e.MonId);
    EXPECT_EQ(s.MonCotiz, e.MonCotiz);
    EXPECT_EQ(s.CanMisMonExt, e.CanMisMonExt);
    EXPECT_EQ(s.CondicionIVAReceptorId, e.CondicionIVAReceptorId);
    EXPECT_TRUE(s.Iva == e.Iva);
    EXPECT_TRUE(s.Tributos == e.Tributos);
    EXPECT_TRUE(s.CbtesAsoc == e.CbtesAsoc);
    EXPECT_TRUE(s.Opcionales == e.Opcionales);
}

class SolicitudCAETest : public DemoEngineTest {
protected:
    void TearDown() override {
        // The decoder's flags of the last electronic type stay set otherwise.
        ModFacturacionElectronica::gEsElectronica = ModFacturacionElectronica::gEsCreditoElectronico = false;
        ModGlobal::gUsaMultiplesMonedas = false;
        ModFacturacionElectronica::gCpteAsociadoFE.clear();
        ModFacturacionElectronica::gTCAsociadoFE.clear();
        FrmDisplayFacturacionElectronica::Cerrar();
        DemoEngineTest::TearDown();
    }
    // The invoice A 0001-00000050 of customer 2, stored on 10/03/2024, that the notes cancel.
    void FacturaAnulada() {
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        Cpte(w, "FC", "00000050");
        Registrado(w);
        PoneCaja(w, "FECHA", "10/03/2024");
        PoneImportes(w, {"1210", "1000", "0", {{"21", "1000", "210"}}});
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    // The note on screen cancels that invoice.
    static void AplicaFactura(FrmMvVentas& w) {
        w.lblTC->SetCaption("FC");
        PoneCaja(w, "AP_SUCURSAL", "0001");
        PoneCaja(w, "AP_NUMERO", "00000050");
        PoneCaja(w, "AP_LETRA", "A");
    }
    // Customer 2, registered, with its CUIT.
    static void Registrado(FrmMvVentas& w) {
        PoneCaja(w, "CUENTA", "2");
        PoneCaja(w, "LETRA", "A");
        PoneCaja(w, "CONDICIONIVA", "1");
        PoneCaja(w, "DOCUMENTOTIPO", "80");
        PoneCaja(w, "DOCUMENTONUMERO", "30-70987654-2");
    }
};

TEST_P(SolicitudCAETest, RequestBuiltFromTheVoucher) {
    FacturaAnulada();
    ASSERT_FALSE(HasFatalFailure());
    testenv::SimuladorAfip sim;
    QString error;
    ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    sim.ApuntaEstacion();
    // The agency's day is the vouchers', and it authorised the invoice the notes cancel.
    const auto autorizada = [](int tipo) {
        return QJsonObject{{"ptoVta", 1}, {"cbteTipo", tipo}, {"cbteNro", 50}, {"cae", "71234567890123"},
                           {"caeFchVto", "20240320"}, {"impTotal", "1210.00"}, {"docTipo", 80},
                           {"docNro", qint64(30709876542)}, {"cbteFch", "20240310"}, {"concepto", 1}};
    };
    ASSERT_TRUE(sim.Control(QJsonObject{{"hoy", "20240315"}, {"caes", QJsonArray{autorizada(1), autorizada(201)}}}));
    const auto lecheExenta = [](const char* ajuste) {
        return [ajuste](FrmMvVentas& w) {
            DemoEngineTest::Sql(testdb::Configuracion("ArtExentoaNoGrav", ajuste));
            PoneImportes(w, {"1510", "1000", "300", {{"21", "1000", "210"}}});
            w.mTotales->mNetoNOGravadoInsumos = M("300");
        };
    };
    const auto exenta = [](einvoice::SolicitudCAE& s) {
        s.ImpTotal = M("1510");
        s.ImpNeto = M("1000");
        s.ImpOpEx = M("300");
        s.ImpIVA = M("210");
        s.Iva = {{5, M("1000"), M("210")}};
    };
    struct Caso {
        const char* nombre;
        const char* tipo;   // the type entry's code
        std::function<void(FrmMvVentas&)> arma;
        int16_t diasCondicion;
        std::function<void(einvoice::SolicitudCAE&)> espera;   // from the expected FC B of the fixture
    } casos[] = {
        {"FC A registrado 21 y 10,5", "EFC",
         [](FrmMvVentas& w) {
             Registrado(w);
             PoneImportes(w, {"1168", "1000", "0", {{"21", "600", "126"}, {"10,50", "400", "42"}}});
         },
         0,
         [](einvoice::SolicitudCAE& s) {
             ARegistrado(s, 1);
             s.ImpTotal = M("1168");
             s.ImpNeto = M("1000");
             s.ImpIVA = M("168");
             s.Iva = {{5, M("600"), M("126")}, {4, M("400"), M("42")}};
         }},
        {"FC B consumidor final sin documento", "EFC", [](FrmMvVentas&) {}, 0, [](einvoice::SolicitudCAE&) {}},
        {"NC A con su factura", "ENC",
         [](FrmMvVentas& w) {
             Registrado(w);
             AplicaFactura(w);
             PoneImportes(w, {"121", "100", "0", {{"21", "100", "21"}}});
         },
         0,
         [](einvoice::SolicitudCAE& s) {
             s.TC = "NC";
             ARegistrado(s, 3);
             s.ImpTotal = M("121");
             s.ImpNeto = M("100");
             s.ImpIVA = M("21");
             s.Iva = {{5, M("100"), M("21")}};
             s.CpteAsociado = "000100000050A";
             s.CbtesAsoc = {{1, 1, 50, "30712345671", "20240310"}};
         }},
        {"percepcion de ingresos brutos e impuestos internos", "EFC",
         [](FrmMvVentas& w) { PoneImportes(w, {"1265", "1000", "0", {{"21", "1000", "210"}}, "25", "2.5", "30"}); }, 0,
         [](einvoice::SolicitudCAE& s) {
             s.ImpTotal = M("1265");
             s.ImpNeto = M("1000");
             s.ImpIVA = M("210");
             s.ImpTrib = M("55");
             s.Iva = {{5, M("1000"), M("210")}};
             s.Tributos = {{7, "Percepción de Ingresos Brutos", M("1000"), 2.5, M("25")},
                           {4, "Impuestos internos", M("1000"), 0, M("30")}};
         }},
        {"solo tareas, con sus fechas", "EFC",
         [](FrmMvVentas& w) {
             w.MSFlexGrid1->SetTextMatrix(1, int(ColTareas::IdTarea), "2");
             PoneImportes(w, {"1010", "0", "1010", {}});
         },
         30,
         [](einvoice::SolicitudCAE& s) {
             s.Concepto = 2;
             s.FchServDesde = s.FchServHasta = "20240315";
             s.FchVtoPago = "20240414";
             s.ImpTotal = M("1010");
             // The exempt task is exempt for the agency (ImpOpEx), not untaxed (ImpTotConc).
             s.ImpOpEx = M("1010");
             s.ImpNeto = s.ImpIVA = Currency();
             s.Iva.clear();
         }},
        {"factura MiPyME", "EFCE",
         [](FrmMvVentas& w) {
             Registrado(w);
             w.mSistemaTransmisionFCE = " SCA";
         },
         0,
         [](einvoice::SolicitudCAE& s) {
             ARegistrado(s, 201);
             s.FchVtoPago = "20240315";
             s.Opcionales = {{"2101", "9990001800000123456784"}, {"27", "SCA"}};
         }},
        {"nota de credito MiPyME rechazada", "ENCE",
         [](FrmMvVentas& w) {
             Registrado(w);
             AplicaFactura(w);
             w.ChkMiPymeRechazado->SetValue(ui::vbChecked);
         },
         0,
         [](einvoice::SolicitudCAE& s) {
             s.TC = "NC";
             ARegistrado(s, 203);
             s.CpteAsociado = "000100000050A";
             s.CbtesAsoc = {{201, 1, 50, "30712345671", "20240310"}};
             s.Opcionales = {{"2101", "9990001800000123456784"}, {"22", "S"}};
         }},
        // An article exempt by law next to a taxed one: 1210 of yerba (1000 net, 210 VAT) and
        // 300 of milk without VAT; the milk is exempt for the agency, whichever column of the VAT
        // book ArtExentoaNoGrav books it in.
        {"articulo exento por ley", "EFC", lecheExenta("NO"), 0, exenta},
        {"articulo exento por ley con ArtExentoaNoGrav", "EFC", lecheExenta("SI"), 0, exenta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        // Number 77 is the next one of every type the cases use.
        QJsonObject ultimos;
        for (const char* tipo : {"1", "3", "6", "201", "203"}) ultimos.insert(QString("0001/") + tipo, 76);
        ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", ultimos}}));
        testenv::ServiciosDePrueba servicios;
        std::optional<einvoice::SolicitudCAE> enviada;
        servicios.preparaCAE = [] { return QString(); };
        einvoice::wsfe::ResultadoCAE agencia;
        servicios.solicitaCAE = [&](const einvoice::SolicitudCAE& s) {
            if (!s.Vacia()) {
                enviada = s;
                agencia = einvoice::wsfe::FECAESolicitar(einvoice::ConfiguracionFE::Lee(), s);
            }
            einvoice::RespuestaCAE r;
            r.motivo = "rechazado por la prueba";
            return r;
        };
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, c.tipo);
        c.arma(w);
        voucher::GrabacionCpte g(w);
        g.Comando.DiasCondicion = c.diasCondicion;
        g.ActualizarDatos();
        ASSERT_TRUE(enviada.has_value());
        // The fixture's invoice B to the final consumer, without document, on 15/03/2024.
        einvoice::SolicitudCAE e;
        e.TC = "FC";
        e.IdComprobante = "000100000077B";
        e.Letra = "B";
        e.TCAsociado = "FC";
        e.PtoVta = 1;
        e.CbteTipo = 6;
        e.Concepto = 1;
        e.DocTipo = 99;
        e.DocNro = 0;
        e.CbteDesde = e.CbteHasta = 77;
        e.CbteFch = "20240315";
        e.ImpTotal = M("1000.5");
        e.ImpNeto = M("826.86");
        e.ImpIVA = M("173.64");
        e.Iva = {{5, M("826.86"), M("173.64")}};
        e.MonId = "PES";
        e.MonCotiz = 1;
        e.CondicionIVAReceptorId = 5;
        c.espera(e);
        const einvoice::SolicitudCAE& s = *enviada;
        EXPECT_EQ(s.TC, e.TC);
        EXPECT_EQ(s.IdComprobante, e.IdComprobante);
        EXPECT_EQ(s.Letra, e.Letra);
        EXPECT_EQ(s.CpteAsociado, e.CpteAsociado);
        EXPECT_EQ(s.TCAsociado, e.TCAsociado);
        ComparaEnviados(s, e);
        // The same on the wire, in the agency's order and forms; and the simulator's checks pass.
        QStringList faltas;
        ComparaEnviados(sim.SolicitudRecibida(&faltas), e);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join("; ").toStdString();
        EXPECT_EQ(agencia.estado, einvoice::wsfe::ResultadoCAE::Estado::Otorgado)
            << agencia.motivo.toStdString() << agencia.observaciones.join("; ").toStdString();
        ModFacturacionElectronica::gCpteAsociadoFE.clear();
        ModFacturacionElectronica::gTCAsociadoFE.clear();
        FrmDisplayFacturacionElectronica::Cerrar();
    }
}

TEST_P(SolicitudCAETest, RefusedBeforeAnythingIsSent) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmMvVentas&)> arma;
        const char* campo;   // what the message names
    } casos[] = {
        {"letra A sin documento",
         [](FrmMvVentas& w) {
             PoneCaja(w, "CUENTA", "2");
             PoneCaja(w, "LETRA", "A");
             PoneCaja(w, "CONDICIONIVA", "1");
             PoneCaja(w, "DOCUMENTONUMERO", "sin número");
         },
         "DocNro"},
        {"moneda sin codigo", [](FrmMvVentas&) { DemoEngineTest::Sql("UPDATE TA_MONEDAS SET CODIGO_AFIP = NULL"); },
         "MonId"},
        {"condicion sin codigo",
         [](FrmMvVentas&) { DemoEngineTest::Sql("UPDATE TA_CONDIVA SET CODIGO_AFIP = NULL WHERE CODIGO = '   3'"); },
         "Consumidor Final"},
        // Beyond the agency's margin (a cent, or 0.01 % of the sum: 10 cents here).
        {"importes que no suman", [](FrmMvVentas& w) { w.mTotales->mTotal = M("1000.61"); }, "ImpTotal"},
        {"CUIT con digito verificador errado",
         [](FrmMvVentas& w) {
             Registrado(w);
             PoneCaja(w, "DOCUMENTONUMERO", "30-70987654-3");
         },
         "30709876543 no es válida"},
        {"letra A a un DNI",
         [](FrmMvVentas& w) {
             Registrado(w);
             PoneCaja(w, "DOCUMENTOTIPO", "3");
             PoneCaja(w, "DOCUMENTONUMERO", "20123456");
         },
         "DocTipo 80"},
        {"dolares sin cotizacion del dia",
         [](FrmMvVentas& w) {
             // The demo's rates are of other days than the voucher's.
             ModGlobal::gUsaMultiplesMonedas = true;
             if (w.CmbMoneda->ListCount() < 2) {
                 w.CmbMoneda->clear();
                 w.CmbMoneda->addItem("Pesos");
                 w.CmbMoneda->addItem("Dólares");
             }
             w.CmbMoneda->SetListIndex(1, false);
         },
         "no hay cotización del 15/03/2024 para la moneda 2 (DOL, MonCotiz)"},
        {"consumidor final sin documento sobre el monto a identificar",
         [](FrmMvVentas&) { DemoEngineTest::Sql(testdb::Configuracion("FE_MONTO_IDENTIFICACION", "1000")); },
         "documento del comprador"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("UPDATE TA_MONEDAS SET CODIGO_AFIP = 'PES' WHERE CODIGO = '   1' "
            "UPDATE TA_MONEDAS SET CODIGO_AFIP = 'DOL' WHERE CODIGO = '   2' "
            "UPDATE TA_CONDIVA SET CODIGO_AFIP = 5 WHERE CODIGO = '   3' "
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FE_MONTO_IDENTIFICACION'");
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        servicios.preparaCAE = [] { return QString(); };
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "EFC");
        c.arma(w);
        op.ExpectMsgBox(ui::vbOK, c.campo);
        const long cabeceras = Cuenta("V_MV_CPTE");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_FALSE(w.mRenumerar);
        EXPECT_EQ(servicios.llamadas.filter("SolicitaCAE").size(), 0);
        EXPECT_EQ(servicios.llamadas.filter("EjecutaLote").size(), 0);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
        EXPECT_EQ(Cuenta("AUX_ERR"), 0);
        ModGlobal::gUsaMultiplesMonedas = false;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SolicitudCAETest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
