// The electronic-voucher service check from the voucher window: at start-up only on a station that
// issues electronic vouchers and opens on an invoice or note, from the queries menu by keys, and
// the electronic-voucher window closed with the voucher window; any station completes its journal
// of CAE requests as the window opens. The test station has no [FacturaElectronica] section: the
// check writes its lines and asks nothing.
#include "VentanaFixture.h"
#include "common/ModGlobal_Globales.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include "support/Shots.h"
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

using vouchertest::VentanaAbiertaTest;

const QString kFaltaLogin =
    QStringLiteral("Falta configurar URL_WSAA en la sección [FacturaElectronica] de ZM000pr.INI");

class ServicioElectronicoTest : public VentanaAbiertaTest {
protected:
    // A setting written before the window opens the database itself.
    void ConfigAntes(const QString& clave, const QString& valor) {
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Abre(db, base, "cajero", vouchertest::kClave);
        Config(clave, valor);
        testdb::Cierra(db);
    }
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        ModGlobal::gParametroAdicional.clear();
        VentanaAbiertaTest::TearDown();
    }
};

TEST_F(ServicioElectronicoTest, ElInicioVerificaSoloEnUnaEstacionElectronica) {
    struct Caso {
        const char* nombre;
        const char* usa;        // USAFCELECTRONICA
        const char* parametro;  // @ParametroAdicional
        bool verifica;
    } casos[] = {
        {"estación electrónica en una factura", "SI", "", true},
        {"estación sin comprobantes electrónicos", "NO", "", false},
        {"solo remitos", "si", "soloremitos", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmDisplayFacturacionElectronica::Cerrar();
        einvoice::LimpiaMensajes();
        ConfigAntes("USAFCELECTRONICA", c.usa);
        QString clave = secrets::ProtectToBase64(vouchertest::kClave);
        clave.remove('=');
        ModGlobal::SetLineaDeComandos("@Server=(local);@DbName=" + base + ";@Usuario=cajero;@Password=" + clave +
                                      ";@ParametroAdicional=" + c.parametro + ";");
        testenv::GtestOperator op;
        FrmMvVentas w;
        w.Form_Load();
        ASSERT_FALSE(terminado);
        EXPECT_EQ(FrmDisplayFacturacionElectronica::Ventana() != nullptr, c.verifica);
        const QStringList lineas = einvoice::UltimosMensajes();
        EXPECT_EQ(lineas.contains(kFaltaLogin), c.verifica) << lineas.join("\n").toStdString();
        if (c.verifica) {
            EXPECT_TRUE(lineas.last().startsWith("Verificación terminada"));
        }
        testdb::Cierra(ModGlobal::gDB.Get());
    }
}

// A CAE an earlier run was granted for a voucher it never stored: at a station that issues no
// electronic vouchers the window's start records the number as authorised without its voucher,
// says so in the electronic-voucher window and empties the journal.
TEST_F(ServicioElectronicoTest, ElInicioCompletaLosCAEPendientes) {
    namespace FE = ModFacturacionElectronica;
    QDir(FE::CarpetaPendientes()).removeRecursively();
    FE::PendienteCAE e;
    e.TC = "FC";
    e.IdComprobante = "000500000007B";
    e.PtoVta = 5;
    e.CbteTipo = 6;
    e.CbteNro = 7;
    e.CbteFch = "20261220";
    e.ImpTotal = vb::Currency::Parse("1210");
    e.DocTipo = 99;
    QString error;
    ASSERT_TRUE(FE::MarcaOtorgado(e, "74123456789012", "20261230", QString(), &error)) << error.toStdString();
    ConfigAntes("USAFCELECTRONICA", "NO");
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    ASSERT_NE(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
    EXPECT_EQ(einvoice::UltimosMensajes(),
              QStringList{"AFIP autorizó FC B 0005-00000007 (CAE 74123456789012, importe 1210) pero el comprobante no "
                          "está grabado: regístrelo o anúlelo con una nota de crédito."});
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC  ' AND "
                                                  "IDCOMPROBANTE = '000500000007B' AND SIN_COMPROBANTE = 1")
                  .toString(),
              "74123456789012");
    EXPECT_TRUE(FE::LeePendientes().entradas.empty());
}

TEST_F(ServicioElectronicoTest, ElMenuConsultasVerificaYCerrarLaVentanaLaLibera) {
    testenv::GtestOperator op;
    FrmMvVentas ventanaCpte;
    FrmMvVentas* w = &ventanaCpte;
    AbreFactura(*w);
    ASSERT_EQ(FrmDisplayFacturacionElectronica::Ventana(), nullptr);

    // The road to "Consultas": Alt (the menu bar takes the keys), C (twice: no other menu has
    // that letter, so the second stays there) and Enter.
    QTest::keyClick(w, Qt::Key_Alt);
    QTest::keyClick(w->menuBar(), Qt::Key_C);
    QTest::keyClick(w->menuBar(), Qt::Key_C);
    QTest::keyClick(w->menuBar(), Qt::Key_Return);
    QMenu* menu = w->MnuConsultas;
    QTest::qWait(300);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(menu->title(), "&Consultas");
    // The check is the item after the last vouchers issued.
    QAction* verifica = w->Mnu_VerificarNumeracioneFC;
    ASSERT_TRUE(menu->actions().contains(verifica));
    EXPECT_EQ(verifica->text(), "Verificar numeracion eFC");
    menu->setActiveAction(verifica);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return FrmDisplayFacturacionElectronica::Ventana() != nullptr; }, 2000));
    EXPECT_TRUE(einvoice::UltimosMensajes().contains(kFaltaLogin));
    QPointer<QWidget> ventana = FrmDisplayFacturacionElectronica::Ventana();
    EXPECT_TRUE(testenv::Foto(*ventana, QStringLiteral("servicio_electronico_menu"), false));

    // Closing the voucher window closes and releases the electronic-voucher window.
    ModGlobal::gAutoCptes = true;   // the close only hides the window: the program goes on
    w->close();
    EXPECT_EQ(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
    EXPECT_TRUE(ventana.isNull());
}

}  // namespace
