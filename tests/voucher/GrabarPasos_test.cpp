// Steps of the save command on their own: the final-price pass and the grid the transaction
// leaves behind, the line check before the save, the follow-ups after a save and the closing
// steps, and the start-up text of a restarted copy.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "support/ServiciosDePrueba.h"
#include "VentanaFixture.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "cpte/ColumnasGrillas.h"
#include <QAction>
#include <QGroupBox>
#include <QTabWidget>
#include <QSignalBlocker>

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

QString CurDoble(double d) { return vb::CStr(vb::Currency::FromDouble(d)); }

void Tipo(FrmMvVentas& w, const QString& codigo) {
    QSignalBlocker bloqueo(w.CmbTC);
    w.CmbTC->addItem("Prueba" + QString(30, ' ') + codigo);
    w.CmbTC->setCurrentIndex(w.CmbTC->count() - 1);
}

std::vector<QStringList> CeldasGrilla(const ui::GridModel& g) {
    std::vector<QStringList> v;
    for (int i = 1; i < g.Rows(); ++i)
        v.push_back({g.TextMatrix(i, A::Importe), g.TextMatrix(i, A::Total), g.TextMatrix(i, A::ImporteSinIva)});
    return v;
}

}  // namespace

TEST_F(ValidadorTest, PreciosFinalesAntesDeLaTransaccionYLaGrillaDespues) {
    struct Caso {
        const char* nombre;
        bool finales;
        const char* tipo;
        double retIB, retIVA;
        const char *precio, *cantidad, *impuestos;
        QString importe, total;   // columns 14 and 15 as the transaction sees them
        const char* letra = "";
        QString sinIva = "100";   // column 17 as the transaction sees it
    };
    const std::vector<Caso> casos = {
        {"sin precios finales nada cambia", false, "FC", 3, 0, "121", "2", "0", "121", "1"},
        // An order takes the perception out as an invoice does: 121 / 1,24 = 97,5806 a unit, 195,1612 the two.
        {"pedido de 121 con IVA 21 e IIBB 3", true, "NP", 3, 0, "121", "2", "0", "97,5806", "195,1612", "", "97,5806"},
        {"factura con impuestos internos 10", true, "FC", 3, 0, "100", "1", "10", CurDoble((100 - 10.30) / 1.24),
         CurDoble((100 - 10.30) / 1.24), "", CurDoble((100 - 10.30) / 1.24)},
        {"factura con la percepcion de IVA sola", true, "FC", 0, 3, "100", "1", "10", CurDoble((100 - 10.30) / 1.24),
         CurDoble((100 - 10.30) / 1.24), "", CurDoble((100 - 10.30) / 1.24)},
        {"sin percentajes el precio queda", true, "FC", 0, 0, "100", "3", "0", CurDoble(100), CurDoble(300)},
        // 121 / 1,24 = 97,5806 is the net of the line; letter B keeps its VAT: 97,5806 x 1,21 = 118,0725.
        {"factura B con IIBB 3", true, "FC", 3, 0, "121", "2", "0", "118,0725", "236,145", "B", "97,5806"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        PreparaVenta(w);
        Tipo(w, c.tipo);
        w.mPreciosFinales = c.finales;
        w.mPIVA = 21;
        w.mTotales->mPorcentajeRetIB = vb::Currency::FromDouble(c.retIB);
        w.mTotales->mPorcentajeRetIVA = vb::Currency::FromDouble(c.retIVA);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(3);
        g.SetTextMatrix(1, A::IdArticulo, "1001");
        g.SetTextMatrix(1, A::Importe, c.precio);
        g.SetTextMatrix(1, A::Total, "1");
        g.SetTextMatrix(1, A::Cantidad, c.cantidad);
        g.SetTextMatrix(1, A::Impuestos, c.impuestos);
        g.SetTextMatrix(1, A::ImporteSinIva, "100");
        w.Campo("LETRA")->SetText(c.letra);
        // Row 2 is empty: it is rewritten from its empty cells.
        const auto antes = CeldasGrilla(g);
        std::vector<QStringList> enLaTransaccion;
        servicios.actualizarDatos = [&](voucher::GrabacionCpte&) {
            enLaTransaccion = CeldasGrilla(g);
            EXPECT_FALSE(w.FrmEnc->isEnabled());
            EXPECT_EQ(w.LblMsj->Caption(), "Actualizando Servidor..");
        };
        voucher::GrabacionCpte d(w);
        w.EjecutaGrabacion(d);
        ASSERT_EQ(enLaTransaccion.size(), 2u);
        EXPECT_EQ(enLaTransaccion[0][0], c.importe);
        EXPECT_EQ(enLaTransaccion[0][1], c.finales ? c.total : "1");
        // The net unit price is the one worked back from the final price when a percentage is taken out.
        const bool convierte = c.finales && (c.retIB > 0 || c.retIVA > 0);
        EXPECT_EQ(enLaTransaccion[0][2], convierte ? c.sinIva : "100");
        if (c.finales) {
            EXPECT_EQ(enLaTransaccion[1].mid(0, 2), (QStringList{CurDoble(0), CurDoble(0)}));
        }
        // After the transaction the grid holds exactly what the operator saw.
        EXPECT_EQ(CeldasGrilla(g), antes);
        EXPECT_FALSE(w.mActualizandoGrilla);
        EXPECT_TRUE(w.FrmEnc->isEnabled());
        EXPECT_TRUE(w.SSTab1->isEnabled());
        EXPECT_EQ(w.LBLDetalle->Caption(), "");
        EXPECT_EQ(w.LblMsj->Caption(), "..");
    }
}

TEST_F(ValidadorTest, ChequeoDePreciosDeLasLineas) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    Tipo(w, "FC");
    // No cap from the sale condition or the seller: an earlier test may have left the demo's.
    ModGlobal::gMaxDto = vb::Currency();
    ModGlobal::gDtoMaximoCondicion = vb::Currency();
    ModGlobal::gDtoMaximoVendedor = vb::Currency();
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(6);
    auto linea = [&](int i, const char* cod, const char* cant, const char* precio, const char* exento) {
        g.SetTextMatrix(i, A::IdArticulo, cod);
        g.SetTextMatrix(i, A::Descripcion, QString("Art ") + cod);
        g.SetTextMatrix(i, A::Cantidad, cant);
        g.SetTextMatrix(i, A::PrecioOld, "100");
        g.SetTextMatrix(i, A::ImporteSinIva, precio);
        g.SetTextMatrix(i, A::Exento, exento);
        g.SetTextMatrix(i, A::AlicIva, "21");
    };
    linea(1, "1001", "0", "50", "0");     // quantity 0: not price-tested
    linea(2, "1002", "1", "100", "-1");   // exempt by law: VAT rate 0
    linea(3, "1003", "1", "50", "0");     // the first refusal
    linea(4, "1004", "1", "50", "-1");    // never reached
    linea(5, "", "1", "50", "-1");        // no code: skipped
    op.ExpectMsgBox(ui::vbOK, "Articulo: 1003 Art 1003\r\nArticulo: 1003 No se puede ingresar un descuento mayor al 0");
    EXPECT_FALSE(w.DatosValidos2());
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador!");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_FALSE(w.mRevalidando);
    EXPECT_EQ(g.TextMatrix(2, A::AlicIva), "0");
    EXPECT_EQ(g.TextMatrix(4, A::AlicIva), "21");
    EXPECT_EQ(g.TextMatrix(5, A::AlicIva), "21");
    EXPECT_EQ(g.Row(), 3);

    g.SetTextMatrix(3, A::ImporteSinIva, "100");
    g.SetTextMatrix(4, A::ImporteSinIva, "100");
    EXPECT_TRUE(w.DatosValidos2());
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(4, A::AlicIva), "0");
}

TEST(LineaDeComandoReinicio, LaClaveViajaSoloProtegida) {
    const QString protegida = [] {
        QString p = secrets::ProtectToBase64("Mostrador1");
        p.remove('=');
        return p;
    }();
    // A protected password stays as it is.
    EXPECT_EQ(voucher::LineaDeComandoReinicio("@DbName=demo;@Password=" + protegida + ";", "x"),
              "@DbName=demo;@Password=" + protegida + ";");
    // A clear one is protected.
    const QString clara = voucher::LineaDeComandoReinicio("@DbName=demo;@Password=Mostrador1;@Usuario=cajero", "x");
    EXPECT_FALSE(clara.contains("Mostrador1"));
    EXPECT_TRUE(clara.startsWith("@DbName=demo;@Password="));
    EXPECT_TRUE(clara.endsWith(";@Usuario=cajero"));
    const QString valor = clara.section("@Password=", 1).section(';', 0, 0);
    EXPECT_EQ(secrets::UnprotectFromBase64(valor).value_or(QString()), "Mostrador1");
    // None: the connection's, protected.
    const QString sin = voucher::LineaDeComandoReinicio("@DbName=demo", "Mostrador1");
    EXPECT_FALSE(sin.contains("Mostrador1"));
    EXPECT_EQ(secrets::UnprotectFromBase64(sin.section("@Password=", 1).section(';', 0, 0)).value_or(QString()),
              "Mostrador1");
}

namespace {

class SeguimientoTest : public vouchertest::VentanaAbiertaTest {};

}  // namespace

TEST_F(SeguimientoTest, LineasPorCapituloDeLaImpresion) {
    struct Caso {
        const char* valor;   // nullptr: missing
        int lineas;
    };
    for (const Caso& c : {Caso{nullptr, 3}, Caso{"0", 3}, Caso{" ", 3}, Caso{"5", 5}, Caso{"x", 3}}) {
        SCOPED_TRACE(c.valor ? c.valor : "missing");
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;   // the print itself is only recorded
        FrmMvVentas w;
        w.FijaServicios(servicios);
        AbreFactura(w);
        if (c.valor) Config("LineasSeparacionCapitulos", c.valor);
        w.mFacturaElectronica = true;
        w.BotonesImp[0]->setCheckable(true);
        w.BotonesImp[0]->setChecked(true);
        // The voucher as stored, with one other concept: its print rows show the block's rows.
        const QString clave =
            (w.TextoEncabezado("SUCURSAL") + w.TextoEncabezado("NUMERO") + w.TextoEncabezado("LETRA")).trimmed();
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC  ', '" + clave + "', 0, 10)");
        Sql("INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion) VALUES ('FC  ', '" +
            clave + "', 0, 'OC', 'Flete')");
        voucher::GrabacionCpte g(w);
        EXPECT_EQ(w.SeguimientoGrabacion(g), FrmMvVentas::PasoGrabacion::Cierre);
        EXPECT_EQ(g.Comando.LineasSeparacion, c.lineas);
        EXPECT_EQ(w.LBLDetalle->Caption(), "Finalizando Impresion de Comprobante");
        ado::RecordsetPtr filas = ModGlobal::gDB->gCnn.Execute(
            "SELECT SUM(CASE WHEN TIPO IN ('M', '3') THEN 1 ELSE 0 END) AS BLOQUE, "
            "SUM(CASE WHEN TIPO = 'OC' THEN 1 ELSE 0 END) AS OC FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = '" + clave + "'");
        EXPECT_EQ(filas->Fields("BLOQUE").Value.toInt(), c.lineas);
        EXPECT_EQ(filas->Fields("OC").Value.toInt(), 1);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'LineasSeparacionCapitulos' DELETE FROM V_MV_CPTE "
            "DELETE FROM V_MV_CPTE_OBSERV");
    }
}

TEST_F(SeguimientoTest, ReinicioPeriodicoDelPrograma) {
    for (int limite : {0, 1}) {
        SCOPED_TRACE(limite);
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        AbreFactura(w);
        w.mLimiteMemFac = static_cast<int16_t>(limite);
        w.mCpteLineaComando = true;   // the unload only hides the window
        voucher::GrabacionCpte g(w);
        w.SeguimientoGrabacion(g);
        // Each restart as "program|argument…".
        const QStringList inicios = servicios.Llamadas("ReiniciaPrograma");
        EXPECT_EQ(w.CptesGrabados, 1);
        EXPECT_EQ(inicios.size(), limite);
        EXPECT_EQ(w.mDescargada, limite == 1);
        if (limite == 1) {
            const QStringList partes = inicios[0].split('|');
            EXPECT_EQ(partes[0], QCoreApplication::applicationFilePath());
            ASSERT_EQ(partes.size(), 2);
            EXPECT_FALSE(partes[1].contains(vouchertest::kClave));
            EXPECT_TRUE(partes[1].contains("@DbName=" + base));
        }
    }
}

TEST_F(SeguimientoTest, CorridaAutomaticaSaleSinLosPasosDeCierre) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    ModGlobal::gAutoCptes = true;
    w.mGrabando = true;
    voucher::GrabacionCpte g(w);
    EXPECT_EQ(w.SeguimientoGrabacion(g), FrmMvVentas::PasoGrabacion::Para);
    EXPECT_TRUE(w.mGrabando);
    EXPECT_EQ(w.CptesGrabados, 0);
    EXPECT_TRUE(w.mDescargada);
}

TEST_F(SeguimientoTest, PasosDeCierre) {
    using P = FrmMvVentas::PasoGrabacion;
    // The order continuation reopens the order loader for the same customer.
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        w.mCmnCptes->NPP_Cliente = "2";
        w.mCmnCptes->NPP_IDCpte = "000100000005A";
        w.mGrabando = w.mRevalidando = true;
        w.mTotales->mTotal = vb::Currency::FromInt(5);
        voucher::GrabacionCpte g(w);
        g.Comando.TCAplicado = "NP";
        EXPECT_EQ(w.PasosCierre(g, P::Cierre), P::Para);
        EXPECT_EQ(w.mUltimoBotonCarga, 4);
        EXPECT_EQ(w.Campo("CUENTA")->Text().trimmed(), "2");
        EXPECT_FALSE(w.mGrabando || w.mRevalidando);
        // Released by the first step: the customer's validation after it finds a fresh one.
        EXPECT_EQ(w.mTotales->mTotal, vb::Currency());
    }
    // Without the applied order nothing is reopened; the common end keeps the totals object.
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        w.mCmnCptes->NPP_Cliente = "2";
        w.mCmnCptes->NPP_IDCpte = "000100000005A";
        w.mTotales->mTotal = vb::Currency::FromInt(5);
        voucher::GrabacionCpte g(w);
        EXPECT_EQ(w.PasosCierre(g, P::FinComun), P::Para);
        EXPECT_EQ(w.mUltimoBotonCarga, 0);
        EXPECT_TRUE(w.mTotales.Exists());
    }
    // The supplier-debit batch closes the window when nothing is left.
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        w.mCpteLineaComando = true;
        ModGlobal::gNDAuto = true;
        voucher::GrabacionCpte g(w);
        w.PasosCierre(g, P::Cierre);
        ModGlobal::gNDAuto = false;
        EXPECT_TRUE(w.mDescargada);
    }
}

TEST_F(SeguimientoTest, ValoresDelPuntoDeVentaSoloConCuenta) {
    struct Caso {
        bool tpv, fijo;     // point-of-sale station; the customer fixed, so the reset keeps the account
        bool consumidor;    // the final consumer's account is set, which the layout puts in a blank box
        bool cuenta;        // an account on screen after the save
        bool valida;        // the address box validated after the reset
    };
    for (const Caso& c : {Caso{true, true, true, true, true}, Caso{false, true, true, true, false},
                          Caso{true, false, true, true, true}, Caso{true, false, false, false, false},
                          Caso{false, false, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.tpv) + std::to_string(c.fijo) + std::to_string(c.consumidor));
        testenv::GtestOperator op;
        vouchertest::VentanaContada w;
        AbreFactura(w);
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), c.tpv ? "P" : "N");
        Config("CuentaConsunmidorFinal", c.consumidor ? "1" : "");
        // The next window's point-of-sale start takes the server's date without asking for it.
        Config("FechaOperativaDiaria", "SI");
        w.BotonesImp[2]->setCheckable(true);
        w.BotonesImp[2]->setChecked(c.fijo);
        w.Campo("CUENTA")->SetText("1");
        w.mGrabando = true;
        w.validados.clear();
        voucher::GrabacionCpte g(w);
        w.SeguimientoGrabacion(g);
        EXPECT_EQ(!w.Campo("Cuenta")->Text().trimmed().isEmpty(), c.cuenta);
        EXPECT_EQ(w.validados.contains("DOMICILIO", Qt::CaseInsensitive), c.valida) << w.validados.join(",").toStdString();
    }
}
