// The tax-agency simulator as the clients see it: its certificates, its state and control
// requests, and the login and invoicing services answering signed requests.
#include "einvoice/ReglasAgencia.h"
#include "einvoice/Wsfe.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

using testenv::SimuladorAfip;

// The issuing CUIT the tests expect in the certificate's subject, in the ticket and as the default
// of Auth. It carries a valid check digit: weights 5,4,3,2,7,6,5,4,3,2 give 142, 142 mod 11 is 10,
// and 11 - 10 is the final 1. The certificate test spells the same digits out in its own text, so
// the two change together.
const char* const kCuit = "30712345671";

// A file that cannot be opened gives the same empty array as an empty file. Callers notice it
// later, as a null certificate or an empty JSON object.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The caller owns the result and frees it with X509_free. Text without a PEM certificate gives
// null, and only the first certificate in the text is read.
X509* Certificado(const QByteArray& pem) {
    // The memory BIO reads straight from the array's buffer without copying it, so pem has to
    // outlive the BIO, which it does here.
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return cert;
}

// Counterpart of Certificado for a private key, to be freed with EVP_PKEY_free; null when none can
// be read. No passphrase is supplied, so the PEM has to be unencrypted.
EVP_PKEY* Clave(const QByteArray& pem) {
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    EVP_PKEY* clave = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return clave;
}

// Verifies the chain with ca as the only trusted certificate and no intermediates, so cert has to
// be signed by ca directly. OpenSSL also checks the validity dates against the present time, so an
// expired certificate fails here too.
bool EmitidoPor(X509* cert, X509* ca) {
    X509_STORE* almacen = X509_STORE_new();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    // The store takes its own reference to ca, so freeing the store below leaves the caller's
    // certificate usable for the next check.
    X509_STORE_add_cert(almacen, ca);
    const bool ok = X509_STORE_CTX_init(ctx, almacen, cert, nullptr) == 1 && X509_verify_cert(ctx) == 1;
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(almacen);
    return ok;
}

// The same instant written at UTC-3 with its offset, so 15:00:00 UTC becomes 12:00:00-03:00. The
// offset in the text is what keeps the instant unambiguous for whoever parses it.
QString Hora(const QDateTime& t) { return t.toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate); }

// Builds a login request whose validity window is given in seconds relative to now; the defaults
// run from ten minutes ago to ten minutes ahead. Moving either end is how the refusal cases get an
// expired, a future or an overlong window. The service name goes in unescaped, so it must be plain
// text.
QByteArray Tra(const QString& servicio, qint64 desdeSeg = -600, qint64 hastaSeg = 600) {
    // One reading of the clock serves the identifier and both ends of the window, so the window's
    // length is exactly hastaSeg - desdeSeg: 1200 seconds by default.
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><loginTicketRequest version=\"1.0\"><header>"
                   "<uniqueId>%1</uniqueId><generationTime>%2</generationTime><expirationTime>%3</expirationTime>"
                   "</header><service>%4</service></loginTicketRequest>")
        .arg(ahora.toSecsSinceEpoch())
        .arg(Hora(ahora.addSecs(desdeSeg)), Hora(ahora.addSecs(hastaSeg)), servicio)
        .toUtf8();
}

// The login request's CMS as the client makes it: content included, binary, DER in base64.
QByteArray Firma(const QByteArray& contenido, const QString& certificado, const QByteArray& clavePem) {
    // If the certificate or the key cannot be read, no CMS is made and the function returns an
    // empty array instead of failing the test here.
    X509* cert = Certificado(Lee(certificado));
    EVP_PKEY* clave = Clave(clavePem);
    BIO* in = BIO_new_mem_buf(contenido.constData(), static_cast<int>(contenido.size()));
    // Leaving out CMS_DETACHED is what keeps the request inside the signature, and CMS_BINARY
    // stops OpenSSL from translating line ends, so the signed bytes are those of contenido.
    CMS_ContentInfo* cms = cert && clave ? CMS_sign(cert, clave, nullptr, in, CMS_BINARY) : nullptr;
    QByteArray der;
    if (cms) {
        // A null pointer makes i2d_CMS_ContentInfo allocate the output itself. The bytes are
        // copied into der before OPENSSL_free gives that buffer back.
        unsigned char* datos = nullptr;
        const int n = i2d_CMS_ContentInfo(cms, &datos);
        der = QByteArray(reinterpret_cast<const char*>(datos), n);
        OPENSSL_free(datos);
    }
    // Each of these release functions accepts null, so the path where nothing was signed needs no
    // separate cleanup.
    CMS_ContentInfo_free(cms);
    BIO_free(in);
    EVP_PKEY_free(clave);
    X509_free(cert);
    return der.toBase64();
}

// Wraps a body in a SOAP 1.1 envelope. The body goes in as it stands, so it must already be
// escaped XML and must declare its own namespace: the envelope declares none but soapenv.
QByteArray Sobre(const QString& cuerpo) {
    return ("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>" + cuerpo +
            "</soapenv:Body></soapenv:Envelope>")
        .toUtf8();
}

// The text of the first element of that local name; `bien` says whether the whole text was well formed.
QString Texto(const QByteArray& xml, const QString& nombre, bool* bien = nullptr) {
    // Matching is by local name alone, whatever the namespace or depth. A missing element and an
    // empty one both give an empty string.
    QXmlStreamReader r(xml);
    QString hallado;
    bool visto = false;
    // The loop goes on after the element is found, because damage further down only shows when the
    // reader gets there; `visto` keeps later elements of the same name from replacing the first. A
    // parse error also ends the loop, since atEnd is then true.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && !visto && r.name() == nombre) {
            // Leaves the reader on the element's end tag, so the next readNext goes on from there.
            // Without IncludeChildElements a child element would raise an error and make
            // well-formed text look damaged.
            hallado = r.readElementText(QXmlStreamReader::IncludeChildElements);
            visto = true;
        }
    }
    if (bien) *bien = !r.hasError();
    return hallado;
}

// The two credentials every authorised invoicing request carries. Both are empty when the login
// brought no ticket.
struct Ticket {
    QString token, sign;
};

// What came back from one request: the HTTP status and the body. A status of 0 with an empty body
// means the connection closed without a reply, as the "cae-sin-respuesta" mode shows.
struct Llamada {
    int estado = 0;
    QByteArray cuerpo;
};

// Posts an already signed request to the login service. Base64 has no character that XML reserves,
// so in0 needs no escaping.
Llamada Login(const SimuladorAfip& sim, const QByteArray& in0) {
    Llamada l;
    l.estado = sim.Pide("POST", "/ws/services/LoginCms",
                        Sobre("<loginCms xmlns=\"http://wsaa.view.sua.dvadac.desein.afip.gov\"><in0>" + in0 +
                              "</in0></loginCms>"),
                        &l.cuerpo, "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"\"\r\n");
    return l;
}

// Logs in for wsfe with the fixture's own certificate and key. A refused login does not fail the
// test here: it gives empty credentials, and the later invoicing requests fail instead. While a
// ticket for wsfe lasts a second login is refused, so tests call this once and reuse the result.
Ticket PideTicket(const SimuladorAfip& sim) {
    const Llamada l = Login(sim, Firma(Tra("wsfe"), sim.Carpeta() + "/cliente.pem", sim.Clave()));
    // The ticket is an XML document carried as escaped text inside the reply. Reading
    // loginCmsReturn removes that escaping, and only the second parse can see token and sign.
    const QByteArray ticket = Texto(l.cuerpo, "loginCmsReturn").toUtf8();
    return {Texto(ticket, "token"), Texto(ticket, "sign")};
}

// Posts one invoicing operation. The operation's name has to agree in the opening tag, the closing
// tag and SOAPAction, so all three are built from the same argument. The default namespace on the
// operation also covers the unprefixed children in contenido, without which the service would not
// read them.
Llamada Wsfe(const SimuladorAfip& sim, const QString& operacion, const QString& contenido) {
    Llamada l;
    l.estado = sim.Pide("POST", "/wsfev1/service.asmx",
                        Sobre("<" + operacion + " xmlns=\"http://ar.gov.afip.dif.FEV1/\">" + contenido + "</" +
                              operacion + ">"),
                        &l.cuerpo,
                        "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"http://ar.gov.afip.dif.FEV1/" +
                            operacion.toUtf8() + "\"\r\n");
    return l;
}

// The multi-argument arg replaces the three places in one pass, so a percent sign inside a token
// could not be taken for a place marker.
QString Auth(const Ticket& t, const QString& cuit = kCuit) {
    return QString("<Auth><Token>%1</Token><Sign>%2</Sign><Cuit>%3</Cuit></Auth>").arg(t.token, t.sign, cuit);
}

// Asks for the last number authorised. The request carries plain numbers while the simulator's
// state uses a padded key: 5 and 6 here read the entry "0005/6".
Llamada Ultimo(const SimuladorAfip& sim, const Ticket& t, int ptoVta, int tipo, const QString& cuit = kCuit) {
    return Wsfe(sim, "FECompUltimoAutorizado",
                Auth(t, cuit) + QString("<PtoVta>%1</PtoVta><CbteTipo>%2</CbteTipo>").arg(ptoVta).arg(tipo));
}

// googletest builds a new fixture for each test, so every test gets its own simulator, with its
// own counters, tickets and last numbers. The exact counts the tests check depend on that.
class SimuladorAfipTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        // A fatal failure in SetUp makes googletest skip the test's body, so no test runs against
        // a simulator that did not start.
        ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    }
    SimuladorAfip sim;
};

TEST_F(SimuladorAfipTest, CertificatesIssuedByItsAuthorityAndTheShopKeyOnlyOnStandardOutput) {
    X509* ca = Certificado(Lee(sim.Carpeta() + "/ca.pem"));
    X509* servidor = Certificado(Lee(sim.Carpeta() + "/servidor.pem"));
    X509* cliente = Certificado(Lee(sim.Carpeta() + "/cliente.pem"));
    EVP_PKEY* clave = Clave(sim.Clave());
    // The OpenSSL calls below are given these pointers directly, so the test stops here if any of
    // the four could not be read.
    ASSERT_TRUE(ca && servidor && cliente && clave);
    EXPECT_TRUE(EmitidoPor(servidor, ca));
    EXPECT_TRUE(EmitidoPor(cliente, ca));
    EXPECT_EQ(X509_check_private_key(cliente, clave), 1);
    EXPECT_EQ(X509_check_host(servidor, "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(servidor, "127.0.0.1", 0), 1);
    char sujeto[256];
    X509_NAME_oneline(X509_get_subject_name(cliente), sujeto, sizeof sujeto);
    EXPECT_TRUE(QString(sujeto).contains("CUIT 30712345671")) << sujeto;
    // The shop's key is written nowhere in the folder.
    for (const QString& nombre : QDir(sim.Carpeta()).entryList(QDir::Files))
        EXPECT_FALSE(Lee(sim.Carpeta() + "/" + nombre).contains(sim.Clave().mid(40, 64))) << nombre.toStdString();
    // The exact contents of the folder, in the name order entryList gives by default. A new file
    // written by the simulator fails this line and has to be added in its sorted place; the
    // server's key is listed, the shop's is not.
    EXPECT_EQ(QDir(sim.Carpeta()).entryList(QDir::Files),
              QStringList({"ca.pem", "cliente.pem", "estado.json", "servidor.key", "servidor.pem"}));
    EVP_PKEY_free(clave);
    X509_free(cliente);
    X509_free(servidor);
    X509_free(ca);
}

// Follows control orders through the reply of the state request and the file on disk, which must
// agree after each accepted order.
TEST_F(SimuladorAfipTest, ControlSetsValuesAndModesKeptInTheStateFile) {
    EXPECT_GT(sim.Puerto(), 0);
    EXPECT_TRUE(QFile::exists(sim.Carpeta() + "/estado.json"));
    EXPECT_EQ(sim.Estado().value("modo").toObject().value("wsaa").toString(), "otorga");
    ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/6", 41}, {"0005/1", 7}}},
                                        {"ticketHoras", 0.5},
                                        {"modo", QJsonObject{{"wsaa", "demora:250"}, {"wsfe", "caido"}}}}));
    // A second order merges with the first instead of replacing it: "0005/1" goes from 7 to 8,
    // "0005/6" keeps its 41, and ticketHoras and the modes, not named here, stay as they were.
    ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 8}}}}));
    for (const QJsonObject& e : {sim.Estado(), QJsonDocument::fromJson(Lee(sim.Carpeta() + "/estado.json")).object()}) {
        EXPECT_EQ(e.value("ultimo").toObject(), (QJsonObject{{"0005/6", 41}, {"0005/1", 8}}));
        EXPECT_EQ(e.value("ticketHoras").toDouble(), 0.5);
        EXPECT_EQ(e.value("modo").toObject(), (QJsonObject{{"wsaa", "demora:250"}, {"wsfe", "caido"}}));
    }
    // Orders the simulator does not know change nothing.
    const QJsonObject antes = sim.Estado();
    // Each order breaks one rule: a mode the service does not have ("caido" is valid for wsfe, not
    // for wsaa), a delay that is not a number, a key without its four-digit padding, a number sent
    // as text, zero hours, an unknown name, a body that is not an object or not JSON, and a date
    // with dashes.
    for (const QByteArray& orden : QList<QByteArray>{
             R"({"modo": {"wsaa": "caido"}})", R"({"modo": {"wsfe": "demora:x"}})", R"({"ultimo": {"5/6": 1}})",
             R"({"ultimo": {"0005/6": "41"}})", R"({"ticketHoras": 0})", R"({"ultimos": {}})", "[1]", "{roto",
             R"({"ultimaFecha": {"0005/6": "2024-03-15"}})", R"({"modo": {"wsfe": "otro"}})"}) {
        QByteArray respuesta;
        EXPECT_EQ(sim.Pide("POST", "/simulador", orden, &respuesta), 400) << orden.toStdString();
        EXPECT_FALSE(respuesta.isEmpty());
    }
    // Comparing the whole state also shows that a refused order leaves no trace elsewhere, such as
    // in the counters.
    EXPECT_EQ(sim.Estado(), antes);
}

// Follows one ticket from the login to the invoicing service, through its refusals and its
// replacement. The order of steps matters, because the counters checked at the end add up every
// request made on the way.
TEST_F(SimuladorAfipTest, TicketGrantedAndAcceptedByTheInvoicingService) {
    ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/6", 41}}}, {"ticketHoras", 2}}));
    const Llamada login = Login(sim, Firma(Tra("wsfe"), sim.Carpeta() + "/cliente.pem", sim.Clave()));
    ASSERT_EQ(login.estado, 200) << login.cuerpo.toStdString();
    const QByteArray ticket = Texto(login.cuerpo, "loginCmsReturn").toUtf8();
    const Ticket t{Texto(ticket, "token"), Texto(ticket, "sign")};
    ASSERT_FALSE(t.token.isEmpty());
    const QDateTime generado = QDateTime::fromString(Texto(ticket, "generationTime"), Qt::ISODate);
    const QDateTime vence = QDateTime::fromString(Texto(ticket, "expirationTime"), Qt::ISODate);
    // Two hours were ordered, so the ticket's own two times must lie 7200 seconds apart.
    EXPECT_EQ(generado.secsTo(vence), 2 * 3600);
    const QJsonObject emitido = sim.Estado().value("tickets").toArray().last().toObject();
    EXPECT_EQ(emitido.value("token").toString(), t.token);
    EXPECT_EQ(emitido.value("cuit").toString(), kCuit);

    const Llamada dummy = Wsfe(sim, "FEDummy", "");
    for (const char* servidor : {"AppServer", "DbServer", "AuthServer"}) EXPECT_EQ(Texto(dummy.cuerpo, servidor), "OK");
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 6).cuerpo, "CbteNro"), "41");
    // Nothing was set for "0005/1", and a type without an entry answers 0 instead of an error.
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 1).cuerpo, "CbteNro"), "0");

    // Each case changes one of the three credentials and keeps the other two good, so the 600 can
    // only come from the one changed.
    struct Caso {
        const char* que;
        Ticket ticket;
        QString cuit;
        const char* codigo;
    } casos[] = {
        {"unknown token", {"otro", t.sign}, kCuit, "600"},
        {"wrong sign", {t.token, "otra"}, kCuit, "600"},
        {"a CUIT outside the ticket's relations", t, "20111111112", "600"},
    };
    for (const Caso& c : casos) {
        const Llamada l = Ultimo(sim, c.ticket, 5, 6, c.cuit);
        EXPECT_EQ(Texto(l.cuerpo, "Code"), c.codigo) << c.que;
        EXPECT_TRUE(Texto(l.cuerpo, "CbteNro").isEmpty()) << c.que;
    }
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 6, "20111111112").cuerpo, "Msg"),
              "ValidacionDeToken: No apareció CUIT en lista de relaciones: 20111111112");
    // A CUIT the certificate's CUIT was given to act for is taken.
    ASSERT_TRUE(sim.Control(QJsonObject{{"relaciones", QJsonObject{{kCuit, QJsonArray{"20111111112"}}}}}));
    // The ticket is the one issued before the relation was added, so relations are looked up at
    // each request and not fixed at login.
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 6, "20111111112").cuerpo, "CbteNro"), "41");

    // "ticket-vencido": one 600, and that ticket stays refused; a new login is accepted.
    ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"wsfe", "ticket-vencido"}}}}));
    // This first request spends the mode: the next line finds it back at "otorga". The second 600
    // therefore comes from the ticket itself, which stays marked as refused.
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 6).cuerpo, "Code"), "600");
    EXPECT_EQ(sim.Estado().value("modo").toObject().value("wsfe").toString(), "otorga");
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 6).cuerpo, "Code"), "600");
    // The new login succeeds although the first ticket's two hours have not passed: a ticket
    // refused as expired no longer blocks another for the same service.
    EXPECT_EQ(Texto(Ultimo(sim, PideTicket(sim), 5, 6).cuerpo, "CbteNro"), "41");

    ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"wsfe", "caido"}}}}));
    // "caido" does not cut the connection for FEDummy; the service answers and reports its
    // database as down.
    EXPECT_EQ(Texto(Wsfe(sim, "FEDummy", "").cuerpo, "DbServer"), "ERROR");

    const QJsonObject estado = sim.Estado();
    // Refused requests count too. The ten queries are the two first ones, three from the table,
    // one for the message, one after the relation was added, two refused under the expired ticket
    // and one with the new ticket.
    EXPECT_EQ(estado.value("contadores").toObject(),
              (QJsonObject{{"loginCms", 2}, {"FEDummy", 2}, {"FECompUltimoAutorizado", 10}}));
    const QString ultimoPedido = estado.value("ultimosPedidos").toObject().value("FECompUltimoAutorizado").toString();
    EXPECT_TRUE(ultimoPedido.contains("<Token>***</Token><Sign>***</Sign>")) << ultimoPedido.toStdString();
    // Searches the saved requests of all operations together, so a token left unmasked under
    // another operation's name is found as well.
    EXPECT_FALSE(QString::fromUtf8(QJsonDocument(estado.value("ultimosPedidos").toObject()).toJson()).contains(t.token));
}

// One row for each cause of refusal, then the two modes that spoil the reply instead of refusing.
// Every row is signed while the table is built, so the default windows must outlast the whole
// loop.
TEST_F(SimuladorAfipTest, LoginRefusedWithTheFaultOfEachCause) {
    // A second simulator has its own authority, so its client certificate is well made and
    // correctly signed but does not chain to the one `sim` trusts.
    SimuladorAfip otra;
    ASSERT_TRUE(otra.Inicia());
    const QString cert = sim.Carpeta() + "/cliente.pem";
    // in0 is the complete signed request. The first eight rows leave the mode at "otorga", so
    // their refusal comes from the request itself; the last two send good requests that the mode
    // refuses. For instance -1200 and -60 make a window that closed a minute ago, and 120 one that
    // opens in two minutes.
    struct Caso {
        const char* modo;
        QByteArray in0;
        const char* falla;
    } casos[] = {
        {"otorga", Firma(Tra("wsfe", -1200, -60), cert, sim.Clave()), "ns1:xml.expirationTime.expired"},
        {"otorga", Firma(Tra("wsfe", 120, 600), cert, sim.Clave()), "ns1:xml.generationTime.invalid"},
        // The login manual's 24 hours either side.
        {"otorga", Firma(Tra("wsfe", -25 * 3600, 600), cert, sim.Clave()), "ns1:xml.generationTime.invalid"},
        {"otorga", Firma(Tra("wsfe", -600, 25 * 3600), cert, sim.Clave()), "ns1:xml.expirationTime.invalid"},
        {"otorga", Firma(Tra("wsfev1"), cert, sim.Clave()), "ns1:wsn.notFound"},
        {"otorga", Firma("<loginTicketRequest><header/>", cert, sim.Clave()), "ns1:xml.bad"},
        {"otorga", Firma(Tra("wsfe"), otra.Carpeta() + "/cliente.pem", otra.Clave()), "ns1:cms.cert.untrusted"},
        {"otorga", QByteArray("no es un CMS").toBase64(), "ns1:cms.bad"},
        {"rechaza", Firma(Tra("wsfe"), cert, sim.Clave()), "ns1:coe.notAuthorized"},
        {"ya-autenticado", Firma(Tra("ws_sr_padron_a5"), cert, sim.Clave()), "ns1:coe.alreadyAuthenticated"},
    };
    for (const Caso& c : casos) {
        // The mode is set for every row, so one row's mode does not carry over into the next.
        ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"wsaa", c.modo}}}}));
        const Llamada l = Login(sim, c.in0);
        // Login refusals are SOAP faults and travel with HTTP 500, whereas the invoicing service
        // reports its refusals inside a 200 reply.
        EXPECT_EQ(l.estado, 500) << c.falla;
        EXPECT_EQ(Texto(l.cuerpo, "faultcode"), c.falla);
        EXPECT_FALSE(Texto(l.cuerpo, "faultstring").isEmpty()) << c.falla;
        if (QByteArray(c.falla) == "ns1:xml.expirationTime.invalid")
            EXPECT_EQ(Texto(l.cuerpo, "faultstring"), "El tiempo de expiración del documento es superior a 24 horas");
    }
    EXPECT_TRUE(sim.Estado().value("tickets").toArray().isEmpty());
    // Requests are counted as they arrive, including the one whose content is not a CMS at all.
    EXPECT_EQ(sim.Contador("loginCms"), static_cast<int>(std::size(casos)));

    // "malformado": a reply cut short; "demora": the reply after the wait.
    ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"wsaa", "malformado"}}}}));
    // Starts as true so that the check below passes only if Texto found the damage. The status is
    // still 200: only the body tells that the reply was cut.
    bool bien = true;
    const Llamada cortada = Login(sim, Firma(Tra("wsfe"), cert, sim.Clave()));
    EXPECT_EQ(cortada.estado, 200);
    Texto(cortada.cuerpo, "loginCmsReturn", &bien);
    EXPECT_FALSE(bien);
    // The cut reply's ticket was issued: this certificate has one for wsfe until it expires.
    ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"wsaa", "demora:400"}}}}));
    QElapsedTimer reloj;
    reloj.start();
    // Asks for another service because the cut reply has already used up the wsfe ticket. The
    // signing falls inside the measured time as well, which is harmless because only a lower bound
    // is checked.
    EXPECT_FALSE(Texto(Login(sim, Firma(Tra("ws_sr_padron_a5"), cert, sim.Clave())).cuerpo, "loginCmsReturn").isEmpty());
    EXPECT_GE(reloj.elapsed(), 400);
}

// Stands outside the fixture because the simulator has to be built for HTTPS through its
// constructor argument.
TEST(SimuladorAfip, ServesHttpsWithTheServerCertificateOfItsAuthority) {
    SimuladorAfip sim(true);
    QString error;
    ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    EXPECT_TRUE(sim.Url("/x").startsWith("https://127.0.0.1:"));
    // The fixture's requests verify the server against ca.pem.
    EXPECT_EQ(sim.Estado().value("modo").toObject().value("wsfe").toString(), "otorga");
    // Shows that the invoicing service is reached over the same encrypted port as the state
    // request above.
    EXPECT_EQ(Texto(Wsfe(sim, "FEDummy", "").cuerpo, "AppServer"), "OK");
}

// Runs the simulator program directly instead of through SimuladorAfip, because here the expected
// result is that it does not start. The first command only prepares the certificates, so the
// damaged state file is the one thing wrong in the folder.
TEST(SimuladorAfip, DamagedStateFileRefusedNamingIt) {
    const QString carpeta = testenv::TempFolder("afip-sim-danado");
    QProcess certificados;
    certificados.start(KR_AFIP_SIM, {"certificados", "--carpeta", carpeta, "--cuit", kCuit});
    ASSERT_TRUE(certificados.waitForFinished(20000));
    // Three kinds of damage: JSON cut short, valid JSON that is not an object, and an object whose
    // "ultimo" has the wrong type.
    for (const QByteArray& danado : QList<QByteArray>{"{\"ultimo\": {", "[]", R"({"ultimo": []})"}) {
        QFile f(carpeta + "/estado.json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danado);
        // Closing flushes the text to disk before the other process opens the file.
        f.close();
        QProcess servir;
        servir.start(KR_AFIP_SIM, {"servir", "--carpeta", carpeta});
        // Also the check that the program gives up: one that accepted the file would go on
        // serving, and the wait would end at its 20 seconds.
        ASSERT_TRUE(servir.waitForFinished(20000)) << danado.toStdString();
        EXPECT_EQ(servir.exitCode(), 1);
        EXPECT_TRUE(servir.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QString::fromLocal8Bit(servir.readAllStandardError()).contains(carpeta + "/estado.json"))
            << danado.toStdString();
        // The damaged file must be left as it was, neither repaired nor replaced with a fresh
        // state, so that its contents can still be recovered.
        EXPECT_EQ(Lee(carpeta + "/estado.json"), danado);
    }
}

// A CAE request as the client writes it, inside its operation.
QString PedidoCae(const Ticket& t, const einvoice::SolicitudCAE& s) {
    QString feCaeReq;
    QXmlStreamWriter w(&feCaeReq);
    // Uses the client's own writer, so the simulator is tested against the XML the station really
    // produces. The fragment declares no namespace here and takes the one Wsfe puts on the
    // operation.
    einvoice::wsfe::EscribeFeCAEReq(w, s);
    return Auth(t) + feCaeReq;
}

// The codes of the observations and errors of a reply, in order.
QStringList Codigos(const QByteArray& xml) {
    // Observations and errors both carry their number in an element called Code, so one pass
    // collects the two kinds. An empty list means a reply with neither.
    QStringList codigos;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Code"))
            codigos << r.readElementText();
    return codigos;
}

// Sends variations of one good request. Its amounts are 1500 net plus 262.50 VAT, 1762.50 in all,
// and the rows change them so that, where possible, a single rule is broken.
TEST_F(SimuladorAfipTest, CaeRequestCheckedAndEachGrantRecorded) {
    const QDate hoy = QDate::currentDate();
    const QString ayer = hoy.addDays(-1).toString("yyyyMMdd"), hoyTexto = hoy.toString("yyyyMMdd");
    // With 41 as the last number and yesterday as its date, the next acceptable request is number
    // 42 dated yesterday or later.
    ASSERT_TRUE(sim.Control(
        QJsonObject{{"ultimo", QJsonObject{{"0005/1", 41}}}, {"ultimaFecha", QJsonObject{{"0005/1", ayer}}}}));
    const Ticket t = PideTicket(sim);
    using Solicitud = einvoice::SolicitudCAE;
    // `cambia` alters the request before it is written and `retoca` alters the XML afterwards, for
    // faults the writer would not produce. The order of rows matters: the refused ones come first
    // and leave 42 free, because the row that is granted uses it up.
    struct Caso {
        const char* que;
        std::function<void(Solicitud&)> cambia;
        QStringList codigos;  // empty: granted
        std::function<QString(QString)> retoca = [](QString p) { return p; };
    } casos[] = {
        {"number already used", [](Solicitud& s) { s.CbteDesde = s.CbteHasta = 41; }, {"10016"}},
        {"number skipped", [](Solicitud& s) { s.CbteDesde = s.CbteHasta = 43; }, {"10016"}},
        {"two numbers", [](Solicitud& s) { s.CbteHasta = 43; }, {"10012"}},
        {"date before the last one",
         [&](Solicitud& s) { s.CbteFch = hoy.addDays(-2).toString("yyyyMMdd"); },
         {"10016"}},
        {"goods dated six days ahead", [&](Solicitud& s) { s.CbteFch = hoy.addDays(6).toString("yyyyMMdd"); }, {"10016"}},
        // Beyond both of the agency's margins: a cent, and 0.01 % of the sum (17 cents here).
        {"total not the sum", [](Solicitud& s) { s.ImpTotal = vb::Currency::Parse("1762.70"); }, {"10048"}},
        {"untaxed amount left out of the total", [](Solicitud& s) { s.ImpTotConc = vb::Currency::Parse("100"); },
         {"10048"}},
        {"VAT bases not the net",
         [](Solicitud& s) {
             // The 100 taken from the net goes to the untaxed amount, 1400 + 100 + 262.50 =
             // 1762.50, so the total still fits and only the comparison of the VAT bases with the
             // net fails.
             s.ImpNeto = vb::Currency::Parse("1400");
             s.ImpTotConc = vb::Currency::Parse("100");
         },
         {"10061"}},
        {"VAT not the rates' sum",
         [](Solicitud& s) {
             // The missing half peso is moved to the untaxed amount, 1500 + 0.50 + 262 = 1762.50.
             // The total still fits and only the rates' sum, 262.50, disagrees with ImpIVA.
             s.ImpIVA = vb::Currency::Parse("262");
             s.ImpTotConc = vb::Currency::Parse("0.5");
         },
         {"10023"}},
        {"no VAT condition of the receiver",
         [](Solicitud&) {},
         {"10246"},
         [](QString p) { return p.remove(QRegularExpression("<CondicionIVAReceptorId>.*</CondicionIVAReceptorId>")); }},
        {"MiPyME invoice without CBU nor transmission",
         [](Solicitud& s) {
             // Type 201 has its own numbering, with nothing authorised yet, so its first number is
             // 1. Keeping 42 would add a numbering error to the codes expected.
             s.CbteTipo = 201;
             s.CbteDesde = s.CbteHasta = 1;
         },
         {"10163", "10168", "10216"}},
        {"MiPyME invoice with an unknown transmission",
         [](Solicitud& s) {
             s.CbteTipo = 201;
             s.CbteDesde = s.CbteHasta = 1;
             // With the due date and the "2101" entry in place, two of the three codes of the row
             // above go away and only the one about the "27" entry is left.
             s.FchVtoPago = s.CbteFch;
             s.Opcionales = {{"2101", "9990001800000123456784"}, {"27", "XYZ"}};
         },
         {"10216"}},
        {"two vouchers in one request",
         [](Solicitud&) {},
         {"10001"},
         [](QString p) { return p.replace("<CantReg>1</CantReg>", "<CantReg>2</CantReg>"); }},
        {"unknown ticket",
         [](Solicitud&) {},
         {"600"},
         [](QString p) { return p.replace(QRegularExpression("<Token>[^<]*"), "<Token>otro"); }},
        {"granted: the next number, its date", [](Solicitud&) {}, {}},
        {"MiPyME invoice granted",
         [](Solicitud& s) {
             s.CbteTipo = 201;
             s.CbteDesde = s.CbteHasta = 1;
             s.FchVtoPago = s.CbteFch;
             s.Opcionales = {{"2101", "9990001800000123456784"}, {"27", "SCA"}};
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each row starts from a fresh request for 42, so no change carries over to the next.
        Solicitud s = testenv::CaeDePrueba(42);
        c.cambia(s);
        const int antes = static_cast<int>(sim.Caes().size());
        const Llamada l = Wsfe(sim, "FECAESolicitar", c.retoca(PedidoCae(t, s)));
        // A refused voucher is still a successful HTTP exchange; the verdict is in the body.
        ASSERT_EQ(l.estado, 200) << l.cuerpo.toStdString();
        EXPECT_EQ(Codigos(l.cuerpo), c.codigos) << l.cuerpo.toStdString();
        const bool otorgado = c.codigos.isEmpty();
        // Three outcomes: "A" when granted, "R" when the voucher was examined and refused, and no
        // Resultado at all when the request was turned away as a whole, as with a bad ticket (600)
        // or a wrong count of vouchers (10001).
        EXPECT_EQ(Texto(l.cuerpo, "Resultado"), otorgado                                                     ? "A"
                                                : c.codigos.first() == "600" || c.codigos.first() == "10001" ? ""
                                                                                                             : "R");
        EXPECT_EQ(sim.Caes().size(), antes + (otorgado ? 1 : 0));
        if (!otorgado) {
            EXPECT_TRUE(Texto(l.cuerpo, "CAE").isEmpty());
            continue;
        }
        const QJsonObject cae = sim.Caes().last().toObject();
        EXPECT_EQ(Texto(l.cuerpo, "CAE"), cae.value("cae").toString());
        // Fourteen digits, the first not zero.
        EXPECT_TRUE(QRegularExpression("^[1-9]\\d{13}$").match(cae.value("cae").toString()).hasMatch());
        EXPECT_EQ(Texto(l.cuerpo, "CAEFchVto"), QDate::currentDate().addDays(10).toString("yyyyMMdd"));
        EXPECT_EQ(cae.value("caeFchVto").toString(), Texto(l.cuerpo, "CAEFchVto"));
        EXPECT_EQ(cae.value("ptoVta").toInt(), 5);
        EXPECT_EQ(cae.value("cbteTipo").toInt(), s.CbteTipo);
        // toInteger reads 64 bits. The document number below, 30709876542, does not fit in the 32
        // bits toInt would give.
        EXPECT_EQ(cae.value("cbteNro").toInteger(), s.CbteDesde);
        EXPECT_EQ(cae.value("impTotal").toString(), "1762.50");
        EXPECT_EQ(cae.value("docTipo").toInt(), 80);
        EXPECT_EQ(cae.value("docNro").toInteger(), 30709876542);
        EXPECT_EQ(cae.value("cbteFch").toString(), hoyTexto);
        // The grant must also move the last number on, or the client's next request would be
        // refused for its numbering.
        EXPECT_EQ(Texto(Ultimo(sim, t, 5, s.CbteTipo).cuerpo, "CbteNro"), QString::number(s.CbteDesde));
    }
    // The grants are in the state file, with the date the next request may not go before.
    const QJsonObject archivo = QJsonDocument::fromJson(Lee(sim.Carpeta() + "/estado.json")).object();
    EXPECT_EQ(archivo.value("caes").toArray().size(), 2);
    // Was yesterday's date before the loop; the grant of 42 brought it forward to today.
    EXPECT_EQ(archivo.value("ultimaFecha").toObject().value("0005/1").toString(), hoyTexto);
    EXPECT_EQ(archivo.value("ultimo").toObject().value("0005/201").toInt(), 1);

    // The query finds what was recorded, and nothing else.
    const auto consulta = [&](int tipo, int nro) {
        // The ticket and point of sale 5 are fixed, so each call varies only the type and the
        // number.
        return Wsfe(sim, "FECompConsultar",
                    Auth(t) + QString("<FeCompConsReq><CbteTipo>%1</CbteTipo><CbteNro>%2</CbteNro><PtoVta>5</PtoVta>"
                                      "</FeCompConsReq>")
                                  .arg(tipo)
                                  .arg(nro));
    };
    const QByteArray hallado = consulta(1, 42).cuerpo;
    EXPECT_EQ(Texto(hallado, "CodAutorizacion"), sim.CaesDe(5, 1, 42).first().toObject().value("cae").toString());
    EXPECT_EQ(Texto(hallado, "ImpTotal"), "1762.50");
    EXPECT_EQ(Texto(hallado, "CbteFch"), hoyTexto);
    EXPECT_EQ(Texto(hallado, "DocNro"), "30709876542");
    EXPECT_EQ(Texto(hallado, "Resultado"), "A");
    // 41 is the last number only because a control order said so. Setting that number records no
    // grant, so there is nothing for the query to find.
    EXPECT_EQ(Codigos(consulta(1, 41).cuerpo), QStringList{"602"});
    EXPECT_EQ(Codigos(consulta(6, 42).cuerpo), QStringList{"602"});
}

// Each mode is set in turn on one simulator, and the numbers run on from one to the next: 42 is
// refused and then taken, and 43 to 46 are granted. Adding or removing a request shifts the
// numbers after it and the counts at the end.
TEST_F(SimuladorAfipTest, CaeModes) {
    ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 41}}}}));
    const Ticket t = PideTicket(sim);
    // "rechaza": two observations, nothing granted; the mode stays.
    ASSERT_TRUE(sim.Modo("wsfe", "rechaza"));
    // Asked twice to show that this mode persists, unlike "numeracion", which is spent by one
    // request.
    for (int vez = 0; vez < 2; ++vez) {
        const Llamada l = Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(42)));
        EXPECT_EQ(Texto(l.cuerpo, "Resultado"), "R");
        EXPECT_EQ(Codigos(l.cuerpo), QStringList({"10013", "10015"}));
    }
    // "numeracion": the number is found taken once; the next number then goes.
    ASSERT_TRUE(sim.Modo("wsfe", "numeracion"));
    EXPECT_EQ(Codigos(Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(42))).cuerpo), QStringList{"10016"});
    // The simulator now counts 42 as used although no CAE was recorded for it, as if another
    // station had taken it. The client has to ask again and go on with 43.
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 1).cuerpo, "CbteNro"), "42");
    EXPECT_EQ(Texto(Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(43))).cuerpo, "Resultado"), "A");
    // "cae-sin-respuesta": granted and recorded, the connection closed without a reply.
    ASSERT_TRUE(sim.Modo("wsfe", "cae-sin-respuesta"));
    const Llamada perdida = Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(44)));
    // The client cannot tell this from a request that never arrived. The lines below show how it
    // can find out: the grant is recorded and the last number is already 44.
    EXPECT_EQ(perdida.estado, 0);
    EXPECT_TRUE(perdida.cuerpo.isEmpty());
    EXPECT_EQ(sim.CaesDe(5, 1, 44).size(), 1);
    EXPECT_EQ(Texto(Ultimo(sim, t, 5, 1).cuerpo, "CbteNro"), "44");
    // "malformado" and "demora" reach the CAE request too (granted before the reply goes wrong).
    ASSERT_TRUE(sim.Modo("wsfe", "malformado"));
    bool bien = true;
    // Only the well-formedness matters, so the text returned is dropped. Number 45 is granted all
    // the same, which is why the next request uses 46.
    Texto(Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(45))).cuerpo, "Resultado", &bien);
    EXPECT_FALSE(bien);
    ASSERT_TRUE(sim.Modo("wsfe", "demora:300"));
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(Texto(Wsfe(sim, "FECAESolicitar", PedidoCae(t, testenv::CaeDePrueba(46))).cuerpo, "Resultado"), "A");
    EXPECT_GE(reloj.elapsed(), 300);
    // The four grants are 43, 44, 45 and 46, including the two whose replies were lost or cut.
    EXPECT_EQ(sim.Caes().size(), 4);
    // The last request received is kept, credentials masked.
    const QByteArray ultimo = sim.UltimoPedido("FECAESolicitar");
    EXPECT_TRUE(ultimo.contains("<CbteDesde>46</CbteDesde>")) << ultimo.toStdString();
    EXPECT_FALSE(ultimo.contains(t.token.toUtf8()));
    // Seven requests: two refused, one for the number found taken, and one for each of the four
    // grants.
    EXPECT_EQ(sim.Contador("FECAESolicitar"), 7);
}

}  // namespace

// Builds the multipart upload by hand, so that each row can leave out a part or spoil a value,
// which a proper client would not do.
TEST_F(SimuladorAfipTest, RateQueryRefusesMissingPartsAWrongPasswordAndAFileNameThatIsNotItsMd5) {
    ASSERT_TRUE(sim.Control(QJsonObject{{"iibb", QJsonObject{{"usuario", "u"}, {"clave", "c"}}},
                                        {"alicuotas", QJsonObject{{"30685432192", "3.00"}}}}));
    // The rates must be an object. The order is refused and the rate set just before stays, as the
    // first row then shows.
    EXPECT_EQ(sim.Pide("POST", "/simulador", R"({"alicuotas": []})", nullptr), 400);
    const QByteArray archivo = "<CONSULTA-ALICUOTA><contribuyentes><contribuyente><cuitContribuyente>30685432192"
                               "</cuitContribuyente></contribuyente></contribuyentes></CONSULTA-ALICUOTA>";
    // The file's name has to carry the MD5 of exactly these bytes in hexadecimal, so it is
    // computed from the content and follows any change to it.
    const QByteArray md5 = QCryptographicHash::hash(archivo, QCryptographicHash::Md5).toHex();
    // Returns a complete body with LIM as its boundary, which must match the one declared in the
    // request's Content-Type below.
    const auto cuerpo = [&](const QByteArray& clave, const QByteArray& nombre, bool conUsuario = true) {
        QByteArray b;
        // The disposition may bring further header lines after a line break, as the file part does
        // with its Content-Type; the blank line that ends the headers is added here.
        const auto parte = [&](const QByteArray& disposicion, const QByteArray& datos) {
            b += "--LIM\r\nContent-Disposition: form-data; " + disposicion + "\r\n\r\n" + datos + "\r\n";
        };
        if (conUsuario) parte("name=\"user\"", "u");
        parte("name=\"password\"", clave);
        parte("name=\"file\"; filename=\"" + nombre + "\"\r\nContent-Type: text/xml", archivo);
        // The two dashes after the boundary mark the end of the last part.
        return b + "--LIM--\r\n";
    };
    struct Caso {
        const char* nombre;
        QByteArray cuerpo;
        const char* contiene;
    } casos[] = {
        {"en orden", cuerpo("c", "DFEServicioConsulta_" + md5 + ".xml"), "<alicuotaPercepcion>3.00</alicuotaPercepcion>"},
        {"sin usuario", cuerpo("c", "DFEServicioConsulta_" + md5 + ".xml", false), "<codigoError>1</codigoError>"},
        {"otra clave", cuerpo("x", "DFEServicioConsulta_" + md5 + ".xml"), "Usuario o clave incorrectos"},
        {"otro MD5", cuerpo("c", "DFEServicioConsulta_0123.xml"), "no corresponde a su MD5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QByteArray respuesta;
        // Refusals come with status 200 as well, so the text of the reply is what separates the
        // rows.
        EXPECT_EQ(sim.Pide("POST", "/DomicilioElectronico/SeguridadCliente/dfeServicioConsulta.do", c.cuerpo, &respuesta,
                           "Content-Type: multipart/form-data; boundary=LIM\r\n"),
                  200);
        EXPECT_TRUE(respuesta.contains(c.contiene)) << respuesta.constData();
    }
    // The password is kept masked.
    const QString recibido = sim.Estado().value("ultimosPedidos").toObject().value("dfeServicioConsulta").toString();
    // The saved form is compact JSON with the value replaced. The last request sent carried the
    // password "c".
    EXPECT_TRUE(recibido.contains(R"("password":"***")")) << recibido.toStdString();
}

// What the agency's manual says the service refuses, sent as the client writes it: the simulator
// answers each with the agency's code, and the station refuses the same request before sending it,
// naming what to mend.
TEST_F(SimuladorAfipTest, AgencyRefusalsWithItsCodesAndTheStationRefusesThemFirst) {
    // Sends each faulty request to the simulator and also to RevisaSolicitud, so the two sets of
    // rules are held to the same cases. A rule changed on one side shows up here as a
    // disagreement.
    const QDate hoy = QDate::currentDate();
    ASSERT_TRUE(sim.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 41}, {"0005/6", 41}, {"0005/11", 41}}},
                                        {"montoIdentificacion", 1000}}));
    const Ticket t = PideTicket(sim);
    using Solicitud = einvoice::SolicitudCAE;
    using vb::Currency;
    // Sets the letter and the numeric type together, because the request holds both and a row that
    // changed only one would contradict itself.
    const auto letra = [](Solicitud& s, const char* l, int16_t tipo) {
        s.Letra = l;
        s.CbteTipo = tipo;
    };
    // An unnamed buyer: document type 99 with number 0. The base total of 1762.50 is above the
    // 1000 set as the identification amount, so this alone is enough to be refused.
    const auto consumidor = [&](Solicitud& s) {
        letra(s, "B", 6);
        s.DocTipo = 99;
        s.DocNro = 0;
        s.CondicionIVAReceptorId = 5;
    };
    // `codigos` is in ascending order, as the loop sorts what it receives. Of the CUITs in the
    // rows, 30709876543 should end in 2: its weighted sum is 229, 229 mod 11 is 9, and 11 - 9 is
    // 2. For 20200000099 the sum is 34, the rest 1 and the check 10, which no single digit can
    // hold.
    struct Caso {
        const char* que;
        std::function<void(Solicitud&)> cambia;
        QStringList codigos;
        const char* nombra;  // what the station's refusal names
        std::function<QString(QString)> retoca = [](QString p) { return p; };
    } casos[] = {
        {"invoice A to a DNI", [](Solicitud& s) { s.DocTipo = 96; s.DocNro = 20123456; }, {"10013"}, "DocTipo 80"},
        {"invoice A to a CUIT with a wrong check digit", [](Solicitud& s) { s.DocNro = 30709876543; }, {"10284"},
         "30709876543 no es válida"},
        {"invoice A to a number whose check would be 10", [](Solicitud& s) { s.DocNro = 20200000099; }, {"10284"},
         "20200000099 no es válida"},
        {"invoice A to a final consumer's condition", [](Solicitud& s) { s.CondicionIVAReceptorId = 5; }, {"10243"},
         "CondicionIVAReceptorId"},
        {"invoice B to a monotributo condition",
         [&](Solicitud& s) {
             letra(s, "B", 6);
             s.CondicionIVAReceptorId = 6;
         },
         {"10243"}, "no es válida para un comprobante B"},
        {"invoice B to an unnamed final consumer above the identification amount", consumidor, {"10015"},
         "documento del comprador"},
        {"invoice C carrying VAT",
         [&](Solicitud& s) { letra(s, "C", 11); },
         {"10047", "10048", "10071"}, "no discrimina IVA",
         [](QString p) {
             return p.replace("</FECAEDetRequest>", "<Iva><AlicIva><Id>5</Id><BaseImp>1000.00</BaseImp><Importe>210.00"
                                                    "</Importe></AlicIva></Iva></FECAEDetRequest>");
         }},
        {"a 21 % rate whose VAT is not its base's",
         [](Solicitud& s) {
             // 21 % of the 1000 base is 210, not 200. The VAT total and the grand total come down
             // by the same 10, so the rate's own arithmetic is the one thing that fails.
             s.Iva[0].Importe = Currency::Parse("200");
             s.ImpIVA = Currency::Parse("252.5");
             s.ImpTotal = Currency::Parse("1752.5");
         },
         {"10051"}, "IVA al 21 %"},
        {"a VAT rate the agency does not have", [](Solicitud& s) { s.Iva[1].Id = 7; }, {"10019"}, "código 7 no existe"},
        {"taxes that do not add up to ImpTrib",
         [](Solicitud& s) {
             // The perception is right in itself, 3 % of 1500 being 45, and the total adds the
             // declared 40 to 1762.50. Only the sum of the taxes, 45 against 40, is out.
             s.Tributos = {{7, "Percepción de Ingresos Brutos", Currency::Parse("1500"), 3, Currency::Parse("45")}};
             s.ImpTrib = Currency::Parse("40");
             s.ImpTotal = Currency::Parse("1802.5");
         },
         {"10029"}, "ImpTrib"},
        {"services without their dates", [](Solicitud& s) { s.Concepto = 2; }, {"10049"}, "FchServDesde"},
        {"a currency the agency does not have", [](Solicitud& s) { s.MonId = "XYZ"; }, {"10037"}, "MonId"},
        {"pesos at a rate of 2", [](Solicitud& s) { s.MonCotiz = 2; }, {"10039"}, "cotización 1"},
        {"dollars with CanMisMonExt left empty",
         [](Solicitud& s) {
             s.MonId = "DOL";
             s.MonCotiz = 1050.25;
         },
         {"10239"}, "CanMisMonExt",
         [](QString p) { return p.replace("</MonCotiz>", "</MonCotiz><CanMisMonExt></CanMisMonExt>"); }},
        {"credit note A without the voucher it adjusts",
         [&](Solicitud& s) {
             // Type 3 has no number authorised yet, so the note is number 1 and its numbering is
             // in order.
             letra(s, "A", 3);
             s.TC = "NC";
             s.CbteDesde = s.CbteHasta = 1;
         },
         {"10197"}, "CbtesAsoc"},
        {"credit note A naming an invoice B never authorised",
         [&](Solicitud& s) {
             letra(s, "A", 3);
             s.TC = "NC";
             s.CbteDesde = s.CbteHasta = 1;
             // Two faults at once: a note A pointing at a type 6 voucher, and number 999, which
             // was never granted. The second alone does not refuse, as the orphan note further
             // down shows.
             s.CbtesAsoc = {{6, 5, 999, kCuit, QString()}};
         },
         {"10040", "10041"}, "de tipo 6"},
        {"a VAT condition the agency does not have", [](Solicitud& s) { s.CondicionIVAReceptorId = 99; }, {"10242"},
         "código de AFIP 99"},
        {"no VAT condition", [](Solicitud& s) { s.CondicionIVAReceptorId = 0; }, {"10246"}, "código de AFIP 0",
         [](QString p) { return p.remove("<CondicionIVAReceptorId>0</CondicionIVAReceptorId>"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // All rows can use number 42 because none of them is granted.
        Solicitud s = testenv::CaeDePrueba(42, hoy);
        c.cambia(s);
        const Llamada l = Wsfe(sim, "FECAESolicitar", c.retoca(PedidoCae(t, s)));
        QStringList codigos = Codigos(l.cuerpo);
        // The order in which the simulator lists its codes is not under test here, so both sides
        // are compared sorted.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << l.cuerpo.toStdString();
        EXPECT_EQ(Texto(l.cuerpo, "Resultado"), "R");
        // The station's check sees the request structure, not the text changed by `retoca`, so
        // each row must leave its fault visible there too. The 1000 has to equal the
        // montoIdentificacion given to the simulator.
        const QString porque = einvoice::RevisaSolicitud(s, 1000);
        EXPECT_TRUE(porque.contains(QString::fromUtf8(c.nombra))) << porque.toStdString();
    }
    EXPECT_TRUE(sim.Caes().isEmpty());

    // What the station sends once mended is granted: a dollar invoice with its rate, an invoice B
    // to a named consumer, a credit note A on an invoice the agency authorised.
    Solicitud dolares = testenv::CaeDePrueba(42, hoy);
    dolares.MonId = "DOL";
    dolares.MonCotiz = 1050.25;
    dolares.CanMisMonExt = "N";
    Solicitud b = testenv::CaeDePrueba(42, hoy);
    consumidor(b);
    // Naming the buyer by document is what makes the same consumer invoice acceptable above 1000.
    b.DocTipo = 96;
    b.DocNro = 20123456;
    Solicitud nota = testenv::CaeDePrueba(1, hoy);
    letra(nota, "A", 3);
    nota.TC = "NC";
    // Points at the dollar invoice, type 1, point of sale 5, number 42. The loop below must
    // therefore send that invoice before the note.
    nota.CbtesAsoc = {{1, 5, 42, kCuit, hoy.toString("yyyyMMdd")}};
    for (const Solicitud* s : {&dolares, &b, &nota}) {
        // An empty text from RevisaSolicitud means it has no objection.
        EXPECT_EQ(einvoice::RevisaSolicitud(*s, 1000), "");
        const Llamada l = Wsfe(sim, "FECAESolicitar", PedidoCae(t, *s));
        EXPECT_EQ(Texto(l.cuerpo, "Resultado"), "A") << l.cuerpo.toStdString();
    }

    // A note on an invoice the agency never authorised is granted with its observation; the
    // station, which keeps no such invoice, refuses it before sending.
    Solicitud huerfana = nota;
    huerfana.CbteDesde = huerfana.CbteHasta = 2;
    huerfana.CbtesAsoc = {{1, 5, 999, kCuit, QString()}};
    EXPECT_TRUE(einvoice::RevisaSolicitud(huerfana, 1000).contains("no está grabado"));
    const Llamada observada = Wsfe(sim, "FECAESolicitar", PedidoCae(t, huerfana));
    EXPECT_EQ(Texto(observada.cuerpo, "Resultado"), "A") << observada.cuerpo.toStdString();
    EXPECT_EQ(Codigos(observada.cuerpo), QStringList{"10041"});

    // The agency's margins, which the station keeps too: a cent an amount added, or 0.01 % of the
    // amount; a total off by 17 cents in 1762.50 (under 0.01 %) is granted, by 18 refused.
    Solicitud margen = testenv::CaeDePrueba(45, hoy);
    margen.ImpTotal = vb::Currency::Parse("1762.67");
    EXPECT_EQ(einvoice::RevisaSolicitud(margen, 1000), "");
    margen.ImpTotal = vb::Currency::Parse("1762.68");
    EXPECT_TRUE(einvoice::RevisaSolicitud(margen, 1000).contains("ImpTotal")) << einvoice::RevisaSolicitud(margen, 1000).toStdString();
}

// Namespaces read as namespaces: an operation of another namespace is unknown, children left
// unqualified are never read (so there is no Auth), and a SOAP 1.2 envelope is not taken.
TEST_F(SimuladorAfipTest, ElementsOutsideTheServicesNamespaceAreNotRead) {
    const Ticket t = PideTicket(sim);
    const QString ultimo = QString("<PtoVta>5</PtoVta><CbteTipo>1</CbteTipo>");
    // Sends a complete envelope under a fixed, correct SOAPAction, so the requests below differ
    // only in their XML.
    const auto pide = [&](const QByteArray& sobre) {
        Llamada l;
        l.estado = sim.Pide("POST", "/wsfev1/service.asmx", sobre, &l.cuerpo,
                            "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: "
                            "\"http://ar.gov.afip.dif.FEV1/FECompUltimoAutorizado\"\r\n");
        return l;
    };
    const Llamada otro = pide(Sobre("<FECompUltimoAutorizado xmlns=\"http://ar.gov.afip.dif.FEV2/\">" + Auth(t) +
                                    ultimo + "</FECompUltimoAutorizado>"));
    // A fault, because no operation was recognised; compare the next case, where the operation is
    // known and its content is not.
    EXPECT_EQ(otro.estado, 500);
    EXPECT_EQ(Texto(otro.cuerpo, "faultcode"), "soap:Client");

    // The prefix qualifies only the operation's own tag. Auth and the rest, with no prefix and no
    // default namespace, belong to no namespace at all.
    const Llamada sinCalificar =
        pide(Sobre("<f:FECompUltimoAutorizado xmlns:f=\"http://ar.gov.afip.dif.FEV1/\">" + Auth(t) + ultimo +
                   "</f:FECompUltimoAutorizado>"));
    EXPECT_EQ(sinCalificar.estado, 200);
    // This 500 is the service's own error code inside a 200 reply, not an HTTP status.
    EXPECT_EQ(Codigos(sinCalificar.cuerpo), QStringList{"500"});
    EXPECT_EQ(Texto(sinCalificar.cuerpo, "Msg"), "Campo Auth no fue ingresado");

    // The operation itself is correct; only the envelope's namespace differs, being the SOAP 1.2
    // one.
    const Llamada soap12 = pide(("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
                                 "<FECompUltimoAutorizado xmlns=\"http://ar.gov.afip.dif.FEV1/\">" +
                                 Auth(t) + ultimo + "</FECompUltimoAutorizado></s:Body></s:Envelope>")
                                    .toUtf8());
    EXPECT_EQ(soap12.estado, 500);
    EXPECT_EQ(Texto(soap12.cuerpo, "faultcode"), "soap:VersionMismatch");

    // Qualified by a prefix instead of a default namespace, the same request is answered.
    const Llamada prefijo = pide(Sobre(
        "<f:FECompUltimoAutorizado xmlns:f=\"http://ar.gov.afip.dif.FEV1/\"><f:Auth><f:Token>" + t.token +
        "</f:Token><f:Sign>" + t.sign + "</f:Sign><f:Cuit>" + kCuit +
        "</f:Cuit></f:Auth><f:PtoVta>5</f:PtoVta><f:CbteTipo>1</f:CbteTipo></f:FECompUltimoAutorizado>"));
    // No last number was set in this test, so 0 is the proper answer and shows that the
    // credentials and both fields were read.
    EXPECT_EQ(Texto(prefijo.cuerpo, "CbteNro"), "0") << prefijo.cuerpo.toStdString();

    // The login service: a second login of the certificate while its ticket lasts is refused.
    const Llamada otraVez = Login(sim, Firma(Tra("wsfe"), sim.Carpeta() + "/cliente.pem", sim.Clave()));
    EXPECT_EQ(otraVez.estado, 500);
    EXPECT_EQ(Texto(otraVez.cuerpo, "faultcode"), "ns1:coe.alreadyAuthenticated");
}
