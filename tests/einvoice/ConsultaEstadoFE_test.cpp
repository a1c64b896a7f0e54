// The electronic-voucher service check against the tax-agency simulator: each setting,
// certificate and key fault with its line and no request; everything in order with the servers
// and the numbering lines; the booklets brought up to the agency's numbers on both engines; the
// window that lists the lines.
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "support/DemoEngineFixture.h"
#include "support/Shots.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

using testenv::SimuladorAfip;

// A new RSA key and a self-signed certificate of it valid between the two day offsets from now,
// written to the folder; the key's PEM comes back.
QByteArray CertificadoPropio(const QString& carpeta, long desdeDias, long hastaDias) {
    // Each call makes a new key, so two calls give pairs that do not match each other.
    EVP_PKEY* clave = EVP_RSA_gen(2048);
    X509* x = X509_new();
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 7);
    // The offset is in seconds from now, hence the 86400 per day: -30 and -2 give a certificate
    // that expired two days ago.
    X509_gmtime_adj(X509_getm_notBefore(x), desdeDias * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x), hastaDias * 86400);
    X509_NAME* nombre = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("prueba"), -1, -1, 0);
    // Issuer and subject are the same because the certificate signs itself. The name is copied
    // here, so its entries must be added before.
    X509_set_issuer_name(x, nombre);
    X509_set_pubkey(x, clave);
    // The signature covers the fields set above, so it has to come after all of them; a later
    // change would invalidate it.
    X509_sign(x, clave, EVP_sha256());
    // The name is fixed, so a second call with the same folder replaces the earlier certificate.
    BIO* cert = BIO_new_file((carpeta + "/propio.pem").toLocal8Bit().constData(), "w");
    PEM_write_bio_X509(cert, x);
    // Freeing the BIO flushes and closes the file, so the certificate is complete when it is read
    // by path.
    BIO_free(cert);
    BIO* pem = BIO_new(BIO_s_mem());
    // With no cipher and no passphrase the key is written as plain PEM.
    PEM_write_bio_PrivateKey(pem, clave, nullptr, nullptr, 0, nullptr, nullptr);
    char* datos = nullptr;
    const long largo = BIO_get_mem_data(pem, &datos);
    // BIO_get_mem_data only lends a pointer into the BIO's own memory, so the bytes are copied
    // before the BIO is freed.
    QByteArray resultado(datos, static_cast<int>(largo));
    BIO_free(pem);
    X509_free(x);
    EVP_PKEY_free(clave);
    return resultado;
}

class ConsultaEstadoFETest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // asked for here; otherwise the set-up would go on without its base. sim stays null then,
        // which TearDown tolerates.
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo's electronic point of sale, with its booklets of FC, ND and NC in A and B.
        Config("PV_eFactura", "0005");
        sim = std::make_unique<SimuladorAfip>();
        QString error;
        ASSERT_TRUE(sim->Inicia(&error)) << error.toStdString();
        sim->ApuntaEstacion();
    }
    void TearDown() override {
        // The window may still be open when a test stops half way, so it is closed before the
        // simulator and the base fixture go.
        FrmDisplayFacturacionElectronica::Cerrar();
        sim.reset();
        DemoEngineTest::TearDown();
    }
    static void Ini(const char* clave, const QString& valor) {
        // Changes one key and leaves the rest of the section as ApuntaEstacion wrote it.
        UtilIni().Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", clave, valor);
    }
    static QStringList Verifica() {
        ModFacturacionElectronica::ConsultaEstadoFE();
        return einvoice::UltimosMensajes();
    }
    // Adds up the login, server status and last number requests, so zero means that none of the
    // three reached the simulator.
    int Pedidos() const {
        return sim->Contador("loginCms") + sim->Contador("FEDummy") + sim->Contador("FECompUltimoAutorizado");
    }
    QString Dato(const QString& sql) const { return testdb::Valor(ModGlobal::gDB.Get(), sql).toString().trimmed(); }

public:
    // Public because the case functions reach it through a reference to this class from inside a
    // derived test class, where C++ does not allow access to a protected member.
    std::unique_ptr<SimuladorAfip> sim;
};

TEST_P(ConsultaEstadoFETest, CadaFaltaTieneSuLineaYNoSePideNada) {
    const QString seccion = " en la sección [FacturaElectronica] de ZM000pr.INI";
    struct Caso {
        const char* nombre;
        std::function<void(ConsultaEstadoFETest&)> prepara;
        QString linea;
    } casos[] = {
        {"sin login", [](auto&) { Ini("URL_WSAA", ""); }, "Falta configurar URL_WSAA" + seccion},
        {"sin facturación", [](auto&) { Ini("URL_WSFE", " "); }, "Falta configurar URL_WSFE" + seccion},
        {"sin certificado", [](auto&) { Ini("CERTIFICADO", ""); }, "Falta configurar CERTIFICADO" + seccion},
        {"sin CUIT en la estación ni en la empresa",
         [](auto&) {
             Ini("CUIT", "");
             Config("CUIT", "");
         },
         "Falta configurar CUIT" + seccion},
        {"dirección de otra forma", [](auto&) { Ini("URL_WSFE", "http://afip.example/wsfev1/service.asmx"); },
         "Dirección no permitida: http://afip.example/wsfev1/service.asmx"},
        {"certificado ausente", [](auto&) { Ini("CERTIFICADO", "/no/existe/cliente.pem"); },
         "No se encontró el certificado /no/existe/cliente.pem"},
        {"certificado vencido",
         [](ConsultaEstadoFETest& t) {
             // Certificate and key come from the same call and therefore match, which leaves the
             // expiry as the only fault.
             secrets::SetSecret("FE_CLAVE_PRIVADA", QString::fromLatin1(CertificadoPropio(t.sim->Carpeta(), -30, -2)));
             Ini("CERTIFICADO", t.sim->Carpeta() + "/propio.pem");
         },
         "El certificado venció el " +
             QDateTime::currentDateTimeUtc().addDays(-2).toLocalTime().toString("dd/MM/yyyy")},
        {"sin clave", [](auto&) { secrets::SetSecret("FE_CLAVE_PRIVADA", ""); },
         "Falta la clave privada (guárdela con kr-db secret FE_CLAVE_PRIVADA --archivo …)"},
        {"clave de otro certificado",
         [](ConsultaEstadoFETest& t) {
             // CERTIFICADO is not changed here and still names the station's certificate, so the
             // newly made key belongs to another one.
             secrets::SetSecret("FE_CLAVE_PRIVADA", QString::fromLatin1(CertificadoPropio(t.sim->Carpeta(), -1, 30)));
         },
         "La clave privada no corresponde al certificado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The station's settings and the company's CUIT are put back before each case, so that a
        // case has only its own fault and not those of the cases before it.
        sim->ApuntaEstacion();
        Config("CUIT", "30712345671");
        c.prepara(*this);
        const QStringList lineas = Verifica();
        EXPECT_TRUE(lineas.contains(c.linea)) << lineas.join("\n").toStdString();
        EXPECT_TRUE(lineas.contains("Sin ticket de acceso no se puede consultar AFIP"));
        // These texts belong to the steps that come after a ticket is obtained. The filter looks
        // for them anywhere in a line, so not one such line may appear.
        for (const char* nunca : {"Ticket de acceso (wsfe)", "Servidor de ", "último autorizado"})
            EXPECT_TRUE(lineas.filter(QString::fromUtf8(nunca)).isEmpty()) << nunca;
        EXPECT_TRUE(lineas.last().startsWith("Verificación terminada: ")) << lineas.last().toStdString();
        // The simulator serves the whole loop and its counters are not reset, so this also covers
        // the earlier cases.
        EXPECT_EQ(Pedidos(), 0);
    }
}

TEST_P(ConsultaEstadoFETest, TodoEnOrden) {
    const QStringList lineas = Verifica();
    const std::string todas = lineas.join("\n").toStdString();
    // The minimum is the client, certificate and ticket lines, three servers, six booklets and the
    // closing line: 3 + 3 + 6 + 1 = 13. It is an assertion because the indexes below depend on it.
    ASSERT_GE(lineas.size(), 13) << todas;
    EXPECT_TRUE(lineas[0].startsWith("Cliente AFIP: libcurl ") && lineas[0].contains(", OpenSSL ")) << todas;
    EXPECT_TRUE(lineas[1].startsWith("Certificado: ") && lineas[1].contains("CUIT 30712345671") &&
                lineas[1].contains(", vence el "))
        << todas;
    EXPECT_TRUE(lineas[2].startsWith("Ticket de acceso (wsfe) válido hasta ")) << todas;
    EXPECT_EQ(lineas.mid(3, 3), QStringList({"Servidor de aplicación: OK", "Servidor de base de datos: OK",
                                             "Servidor de autenticación: OK"}))
        << todas;
    // The agency's last number is 0 and the booklets' next is 1, so they already agree and no line
    // ends in a remark.
    for (const char* tipo : {"FC A", "FC B", "ND A", "ND B", "NC A", "NC B"})
        EXPECT_TRUE(lineas.contains(QString(tipo) + " 0005: último autorizado 00000000, próximo del talonario 00000001"))
            << tipo << "\n" << todas;
    EXPECT_EQ(lineas.last(), "Verificación terminada sin advertencias") << todas;
    EXPECT_EQ(sim->Contador("loginCms"), 1);
    EXPECT_EQ(sim->Contador("FEDummy"), 1);

    // The window lists the same lines, and a second check takes the cached ticket.
    QWidget* ventana = FrmDisplayFacturacionElectronica::Ventana();
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->windowTitle(), "Comprobantes electrónicos - AFIP");
    auto* lista = ventana->findChild<QListWidget*>("Mensajes");
    ASSERT_NE(lista, nullptr);
    QStringList mostradas;
    for (int i = 0; i < lista->count(); ++i) mostradas << lista->item(i)->text();
    EXPECT_EQ(mostradas, lineas);
    EXPECT_TRUE(testenv::Foto(*ventana, QStringLiteral("consulta_estado_fe"), false));
    // The second check must replace the lines of the first; if they piled up, the size would
    // differ.
    EXPECT_EQ(Verifica().size(), lineas.size());
    EXPECT_EQ(sim->Contador("loginCms"), 1);
    // The second check reuses the open window and does not create another.
    EXPECT_EQ(FrmDisplayFacturacionElectronica::Ventana(), ventana);

    // Escape closes it from the keyboard, as Enter does.
    ventana->activateWindow();
    // The window has to be active before the key is sent, or the key might not reach its handling.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
    QTest::keyClick(lista, Qt::Key_Escape);
    // Qt destroys an object given to deleteLater only when its deferred delete event is handled.
    // No event loop runs at this point, so the event is delivered by hand before the window is
    // asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
}

TEST_P(ConsultaEstadoFETest, LosTalonariosSeAlineanConAfip) {
    // Letter A is left behind the agency's number and letter B ahead of it. The date is cleared so
    // that a value found afterwards proves that the adjustment stamped the row.
    Sql("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 10, B_ULTIMO_NRO = 50, FechaHora_Modificacion = NULL "
        "WHERE CODIGO = 'FC  ' AND TALONARIO = 2");
    // A point of sale without booklets, and the credit invoices' one with an FC A booklet only.
    Config("PV_EFACTURA2", "7");
    Config("PV_eFacturaCredito", "0008");
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, "
        "MODIFICANUMERACION, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO) "
        "VALUES ('FC  ', 9, 'Factura de crédito', '   1', 'A', 'VENTAS', 0, 0, 8, 1, 99999999, 1)");
    // Another FC booklet, whose number is kept to show at the end that the adjustment touched only
    // the booklet of the point of sale.
    const QString primero = Dato("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 1");
    // The keys are point of sale and voucher type: 1 is FC A, 6 is FC B and 201 is the credit
    // invoice A. The types not listed keep answering 0, as the ND A line shows.
    ASSERT_TRUE(sim->Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 41}, {"0005/6", 41}, {"0008/201", 7}}}}));

    const QStringList lineas = Verifica();
    const std::string todas = lineas.join("\n").toStdString();
    // The next number should be the agency's last plus one. FC A goes from 10 up to 42 and the
    // credit invoice from 1 up to 8; FC B already stands at 50, beyond 42, so it is reported and
    // never lowered.
    for (const char* linea : {
             "FC A 0005: último autorizado 00000041, próximo del talonario 00000042 (ajustado)",
             "FC B 0005: último autorizado 00000041, próximo del talonario 00000050 (el talonario está adelantado a "
             "AFIP: verifique)",
             "ND A 0005: último autorizado 00000000, próximo del talonario 00000001",
             "FC A 0008: último autorizado 00000007, próximo del talonario 00000008 (ajustado)",
             "ND 0008: sin talonario para este punto de venta", "NC 0008: sin talonario para este punto de venta",
             "FC 0007: sin talonario para este punto de venta", "ND 0007: sin talonario para este punto de venta",
             "NC 0007: sin talonario para este punto de venta"})
        EXPECT_TRUE(lineas.contains(QString::fromUtf8(linea))) << linea << "\n" << todas;
    // The warnings are FC B ahead of the agency, two vouchers without a booklet at 0008 and three
    // at 0007: 1 + 2 + 3 = 6. An adjusted booklet does not count as one.
    EXPECT_EQ(lineas.last(), "Verificación terminada: 6 advertencias") << todas;

    // Despite its name the column holds the next number to use, so the agency's 41 is stored as
    // 42.
    EXPECT_EQ(Dato("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 2"), "42");
    EXPECT_EQ(Dato("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 2"), "50");
    EXPECT_FALSE(Dato("SELECT FechaHora_Modificacion FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 2").isEmpty());
    EXPECT_EQ(Dato("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 9"), "8");
    EXPECT_EQ(Dato("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 1"), primero);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsultaEstadoFETest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
