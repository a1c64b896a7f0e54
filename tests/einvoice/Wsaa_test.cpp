// The login service and its ticket cache, and the invoicing operations, against the project's
// tax-agency simulator: what each answer of the agency gives, how many logins it took, and what
// the cache file holds.
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/Wsaa.h"
#include "einvoice/Wsfe.h"
#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using einvoice::ConfiguracionFE;
using einvoice::ObtieneTicket;
using testenv::SimuladorAfip;

namespace {

// The CUIT that the station works for. It also names the ticket cache file, which is why the next
// text contains it.
const QString kCuit = QStringLiteral("30712345671");
const QString kYaAutenticado =
    QStringLiteral("AFIP ya emitió un ticket de acceso vigente para este certificado y este equipo no lo tiene "
                   "(30712345671.xml). Espere a que venza (hasta 12 horas) o use otro certificado.");

// Writes one key of the station's INI file. The change is seen by the next Cfg() and stays until
// something writes the key again.
void Ajusta(const char* clave, const QString& valor) {
    UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("FacturaElectronica"), QLatin1String(clave), valor);
}

// A file that cannot be opened reads as empty, the same as one without content.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates first, so a shorter text leaves no tail of the old one. A failed ASSERT ends this
// helper and not the test that called it.
void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A simulator pointed at by the test station, with no ticket cached.
class Agencia : public ::testing::Test {
protected:
    // Tests get a plain HTTP simulator by default; AgenciaTls passes true to have the same fixture
    // over TLS.
    explicit Agencia(bool tls = false) : sim_(tls) {}
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim_.Inicia(&error)) << error.toStdString();
        sim_.ApuntaEstacion(kCuit);
        // Comes after ApuntaEstacion because the path depends on the configured CUIT; earlier it
        // could name another station's file.
        QFile::remove(einvoice::RutaCacheTickets(Cfg()));
    }
    // Reads the configuration anew on each call, so a change made with Ajusta takes effect at the
    // next use. Keeping the result in a variable would hide it.
    static ConfiguracionFE Cfg() { return ConfiguracionFE::Lee(); }
    void Modo(const char* servicio, const QString& modo) { ASSERT_TRUE(sim_.Modo(QLatin1String(servicio), modo)); }
    // Counted by the simulator, so a refused login counts too, while one that does not reach it
    // leaves the number as it was.
    int Logins() const { return sim_.Contador(QStringLiteral("loginCms")); }
    SimuladorAfip sim_;
};

}  // namespace

TEST_F(Agencia, TicketIsGrantedOnceAndThenTakenFromTheCache) {
    const auto primero = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    ASSERT_TRUE(primero.ok) << primero.error.toStdString();
    EXPECT_FALSE(primero.deCache);
    EXPECT_FALSE(primero.ticket.token.isEmpty());
    // Compared in UTC, so the time zone of the station plays no part. Eleven hours is a floor and
    // not the exact life of the ticket.
    EXPECT_GT(primero.ticket.venceUtc, QDateTime::currentDateTimeUtc().addSecs(11 * 3600));

    const auto segundo = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    ASSERT_TRUE(segundo.ok);
    EXPECT_TRUE(segundo.deCache);
    // Token and signature both come back from the file as they were granted, so the cache loses
    // nothing on the way.
    EXPECT_EQ(segundo.ticket.token, primero.ticket.token);
    EXPECT_EQ(segundo.ticket.sign, primero.ticket.sign);
    EXPECT_EQ(Logins(), 1);

    // Each service has its own ticket.
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("ws_sr_padron_a5")).ok);
    EXPECT_EQ(Logins(), 2);
    // The second service's ticket went into the same file, and saving it must not have dropped the
    // first one.
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
}

TEST_F(Agencia, CachedTicketIsReusedUntilFiveMinutesBeforeItExpires) {
    ASSERT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).ok);
    const QString ruta = einvoice::RutaCacheTickets(Cfg());
    const QByteArray cache = Lee(ruta);
    // "<vence>" is 7 characters long, so this is where the date begins. Without the tags the two
    // lines give 6 and -7, and the ASSERT below stops the test.
    const qsizetype desde = cache.indexOf("<vence>") + 7;
    const qsizetype largo = cache.indexOf("</vence>") - desde;
    ASSERT_GT(largo, 0) << cache.constData();
    // Works on the text first read and not on the file as it stands, so the two offsets stay right
    // however often it is called. Just the expiry changes; the token stays the one granted.
    const auto venceEn = [&](int segundos) {
        QByteArray otra = cache;
        otra.replace(desde, largo,
                     QDateTime::currentDateTimeUtc().addSecs(segundos).toString(Qt::ISODate).toLatin1());
        Escribe(ruta, otra);
    };
    // Six minutes left is more than the margin of five, so the ticket serves and nothing is sent.
    venceEn(6 * 60);
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
    EXPECT_EQ(Logins(), 1);
    // Within five minutes of its end a new one is asked; the agency refuses it while its own
    // lasts, and the cached one, still valid, serves; the refusal holds the next login off.
    venceEn(4 * 60);
    const auto casi = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    ASSERT_TRUE(casi.ok) << casi.error.toStdString();
    EXPECT_TRUE(casi.deCache);
    EXPECT_EQ(Logins(), 2);
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
    EXPECT_EQ(Logins(), 2);
    // Once the agency's ticket has ended too, the login is granted and replaces it.
    ASSERT_TRUE(sim_.Control(QJsonObject{{"venceTickets", true}}));
    // Both steps are needed: with its own ticket still running the agency would refuse again, and
    // with the refusal still remembered the station would not even ask.
    einvoice::OlvidaEsperasDeLogin();
    const auto nuevo = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    ASSERT_TRUE(nuevo.ok) << nuevo.error.toStdString();
    EXPECT_FALSE(nuevo.deCache);
    EXPECT_EQ(Logins(), 3);
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
}

// A refused login is not sent again at once: the next asks within the wait get the same refusal,
// with the time of the next try, and send nothing; an expired ticket is never offered.
TEST_F(Agencia, RefusedLoginIsNotRepeatedAtOnce) {
    Modo("wsaa", "rechaza");
    const auto primero = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    EXPECT_FALSE(primero.ok);
    // The first refusal is the agency's text alone; the time of the next try is added to the
    // repeated ones below.
    EXPECT_EQ(primero.error, "Computador no autorizado a acceder al servicio");
    // The simulator would grant from here on, so the refusals in the loop can only come from what
    // the station remembers.
    Modo("wsaa", "otorga");
    for (int i = 0; i < 5; ++i) {
        const auto otra = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
        EXPECT_FALSE(otra.ok);
        EXPECT_TRUE(QRegularExpression("^Computador no autorizado a acceder al servicio \\(no se vuelve a pedir el "
                                       "ticket hasta las \\d\\d:\\d\\d:\\d\\d\\)$")
                        .match(otra.error)
                        .hasMatch())
            << otra.error.toStdString();
    }
    EXPECT_EQ(Logins(), 1);
    // Another service is another login.
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("ws_sr_padron_a5")).ok);
    EXPECT_EQ(Logins(), 2);
    einvoice::OlvidaEsperasDeLogin();
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).ok);
    EXPECT_EQ(Logins(), 3);
}

TEST_F(Agencia, RefusedLoginsSayWhyAndCacheNothing) {
    // A certificate the simulator's authority did not issue, with its own key.
    const QString otra = testenv::TempFolder(QStringLiteral("otra-ca"));
    // Self-signed, with an unencrypted key and the station's own CUIT in its subject, so that the
    // issuer is what the agency has to object to.
    ASSERT_EQ(QProcess::execute(QStringLiteral("openssl"),
                                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                 "-keyout", otra + "/k.pem", "-out", otra + "/c.pem", "-days", "2", "-subj",
                                 "/CN=otra/serialNumber=CUIT 30712345671"}),
              0);
    // The last field is the number of logins that reach the simulator: 1 where it answers with a
    // failure or a broken reply, 0 where the attempt stops earlier or goes to another address.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::function<void(const QString&)> espera;
        int logins;
    } casos[] = {
        {"refused", [&] { Modo("wsaa", "rechaza"); },
         [](const QString& e) { EXPECT_EQ(e, "Computador no autorizado a acceder al servicio"); }, 1},
        {"certificate of another authority",
         [&] {
             // Certificate and key change together. With one of them alone the pair would not
             // match, and the failure would be another one.
             Ajusta("CERTIFICADO", otra + "/c.pem");
             secrets::SetSecret(QStringLiteral("FE_CLAVE_PRIVADA"), QString::fromUtf8(Lee(otra + "/k.pem")));
         },
         [](const QString& e) { EXPECT_EQ(e, "Certificado no emitido por AC de confianza"); }, 1},
        {"already authenticated", [&] { Modo("wsaa", "ya-autenticado"); },
         [](const QString& e) { EXPECT_EQ(e, kYaAutenticado); }, 1},
        {"malformed", [&] { Modo("wsaa", "malformado"); },
         [](const QString& e) { EXPECT_TRUE(e.startsWith("La respuesta de AFIP no es válida: ")) << e.toStdString(); },
         1},
        {"address not allowed", [&] { Ajusta("URL_WSAA", "http://wsaa.example.com/ws/services/LoginCms"); },
         [](const QString& e) { EXPECT_EQ(e, "Dirección no permitida: http://wsaa.example.com/ws/services/LoginCms"); },
         0},
        // Nothing listens there: the operator reads why in Spanish, not libcurl's English.
        {"service down", [&] { Ajusta("URL_WSAA", "http://127.0.0.1:1/ws/services/LoginCms"); },
         [](const QString& e) {
             EXPECT_EQ(e, "No se pudo conectar con el servicio de AFIP: no responde o no hay conexión a Internet");
         },
         0},
        {"no address", [&] { Ajusta("URL_WSAA", ""); },
         [](const QString& e) {
             EXPECT_EQ(e, "Falta configurar URL_WSAA en la sección [FacturaElectronica] de ZM000pr.INI");
         },
         0},
        {"blank key", [&] { secrets::SetSecret(QStringLiteral("FE_CLAVE_PRIVADA"), QStringLiteral(" \n")); },
         [](const QString& e) {
             // A key made of blanks counts as missing, so the operator is told to store it instead
             // of getting an error from the signing.
             EXPECT_EQ(e, "Falta la clave privada (guárdela con kr-db secret FE_CLAVE_PRIVADA --archivo …)");
         },
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cases are measured by the increase, as the simulator's counter runs on through the whole
        // table.
        const int antes = Logins();
        c.prepara();
        const auto r = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
        EXPECT_FALSE(r.ok);
        c.espera(r.error);
        EXPECT_EQ(Logins() - antes, c.logins);
        // No failure may leave a file behind, not even the malformed reply, which did come from
        // the service.
        EXPECT_FALSE(QFile::exists(einvoice::RutaCacheTickets(Cfg())));
        Modo("wsaa", "otorga");
        // Points the station at the simulator again, which undoes the certificate, key and
        // addresses that a case changed. The next line then forgets the refusal; otherwise the
        // following case would get the old text and send no login.
        sim_.ApuntaEstacion(kCuit);
        einvoice::OlvidaEsperasDeLogin();
    }
}

TEST_F(Agencia, EncryptedKeySignsWithItsPassphrase) {
    QProcess cifra;
    // Reads the simulator's clear key from standard input and writes it back encrypted, so the
    // certificate still matches it.
    cifra.start(QStringLiteral("openssl"), {"pkey", "-aes256", "-passout", "pass:la frase"});
    cifra.write(sim_.Clave());
    // openssl reads until the end of its input; with the channel left open it could go on waiting
    // for more.
    cifra.closeWriteChannel();
    ASSERT_TRUE(cifra.waitForFinished());
    const QString cifrada = QString::fromLatin1(cifra.readAllStandardOutput());
    // Were the key still in clear, a wrong passphrase would make no difference and the test would
    // prove nothing.
    ASSERT_TRUE(cifrada.contains("ENCRYPTED PRIVATE KEY"));
    secrets::SetSecret(QStringLiteral("FE_CLAVE_PRIVADA"), cifrada);
    secrets::SetSecret(QStringLiteral("FE_CLAVE_FRASE"), QStringLiteral("otra frase"));
    const auto mal = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    EXPECT_FALSE(mal.ok);
    EXPECT_FALSE(mal.error.isEmpty());
    // The wrong passphrase fails in the station, before anything is sent. It is not remembered as
    // a refusal either: the next request goes out without a call to OlvidaEsperasDeLogin.
    EXPECT_EQ(Logins(), 0);
    secrets::SetSecret(QStringLiteral("FE_CLAVE_FRASE"), QStringLiteral("la frase"));
    const auto bien = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    EXPECT_TRUE(bien.ok) << bien.error.toStdString();
    EXPECT_EQ(Logins(), 1);
    // The secret outlives the test object, so it is cleared for the tests that follow.
    secrets::SetSecret(QStringLiteral("FE_CLAVE_FRASE"), QString());
}

TEST_F(Agencia, LoginThatTakesTooLongEndsAtTheTimeLimit) {
    Ajusta("TIEMPO_ESPERA", "1");
    Modo("wsaa", "demora:4000");
    QElapsedTimer reloj;
    reloj.start();
    const auto r = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    // The reply would take four seconds and the limit is one. Ending under two shows that the
    // limit cut the wait, with room for a slow machine.
    EXPECT_LT(reloj.elapsed(), 2000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "AFIP no respondió en 1 segundos");
    EXPECT_FALSE(QFile::exists(einvoice::RutaCacheTickets(Cfg())));
}

TEST_F(Agencia, CacheFileIsPrivateAndHoldsNoCredentialInClear) {
    const auto r = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString ruta = einvoice::RutaCacheTickets(Cfg());
    // The file is named after the CUIT, so stations set to different CUITs do not share tickets.
    EXPECT_TRUE(ruta.endsWith("/30712345671.xml"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    // The mask leaves the permission bits: read and write for the owner, nothing for the group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QByteArray cache = Lee(ruta);
    EXPECT_FALSE(cache.contains(r.ticket.token.toUtf8()));
    EXPECT_FALSE(cache.contains(r.ticket.sign.toUtf8()));
    // A piece of the token is looked for as well, since a token split or cut short would get past
    // the check for the whole one.
    EXPECT_FALSE(cache.contains(r.ticket.token.left(24).toUtf8()));

    // A cache written over a file of another mode is still private.
    ::chmod(QFile::encodeName(ruta).constData(), 0644);
    // Asking for another service makes the station save a new ticket, and so write the file again
    // over the loosened mode.
    ASSERT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("ws_sr_padron_a5")).ok);
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Agencia, DamagedCacheIsReplacedByANewLogin) {
    ASSERT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).ok);
    const QString ruta = einvoice::RutaCacheTickets(Cfg());
    const QByteArray bueno = Lee(ruta);
    QByteArray otraClave = bueno;
    // "<token>" takes 7 characters, so adding 12 lands on the sixth character of the value.
    // Swapping that one letter leaves well-formed XML, and the damage can be noticed only from the
    // value itself.
    const qsizetype t = otraClave.indexOf("<token>") + 12;
    otraClave[t] = otraClave[t] == 'A' ? 'B' : 'A';
    const struct {
        const char* caso;
        QByteArray contenido;
    } casos[] = {
        {"not XML", "\x01\x02 basura"},
        {"cut short", bueno.left(bueno.size() / 2)},
        {"token tampered with", otraClave},
        {"another root", "<otra/>"},
        {"empty", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The station lost its ticket: the agency grants another once its own has ended.
        ASSERT_TRUE(sim_.Control(QJsonObject{{"venceTickets", true}}));
        Escribe(ruta, c.contenido);
        const int antes = Logins();
        const auto r = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_FALSE(r.deCache);
        // A damaged file counts as no ticket: it costs one login and is not reported as an error.
        EXPECT_EQ(Logins(), antes + 1);
        // The new ticket has replaced the damaged file, so the next request is served from it.
        EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
    }
}

TEST_F(Agencia, LastAuthorisedNumberAndItsErrors) {
    // The key is point of sale and voucher type: "0005/6" is type 6 at point of sale 5, whose last
    // number is 41.
    ASSERT_TRUE(sim_.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/6", 41}}}}));
    auto u = einvoice::wsfe::FECompUltimoAutorizado(Cfg(), 5, 6);
    ASSERT_TRUE(u.ok) << u.error.toStdString();
    EXPECT_EQ(u.numero, 41);
    u = einvoice::wsfe::FECompUltimoAutorizado(Cfg(), 5, 1);
    ASSERT_TRUE(u.ok) << u.error.toStdString();
    // Type 1 has no vouchers yet. Zero with ok set is a real answer, so the first number to use is
    // 1.
    EXPECT_EQ(u.numero, 0);
    EXPECT_EQ(Logins(), 1);

    // A token the agency stopped taking: one 600, the ticket dropped, one login, one retry.
    Modo("wsfe", "ticket-vencido");
    // Taken after the mode is set and before the query, so the increase of 2 is the refused
    // attempt and its retry.
    const int consultas = sim_.Contador(QStringLiteral("FECompUltimoAutorizado"));
    u = einvoice::wsfe::FECompUltimoAutorizado(Cfg(), 5, 6);
    ASSERT_TRUE(u.ok) << u.error.toStdString();
    EXPECT_EQ(u.numero, 41);
    EXPECT_EQ(Logins(), 2);
    EXPECT_EQ(sim_.Contador(QStringLiteral("FECompUltimoAutorizado")), consultas + 2);
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);

    // A CUIT its certificate may not act for (the same ticket, under the other CUIT's cache):
    // the real cause, no login, and the ticket kept.
    const QString cache = einvoice::RutaCacheTickets(Cfg());
    // The cache path follows the CUIT, so the old path was kept above. From here on
    // RutaCacheTickets names the other CUIT's file.
    Ajusta("CUIT", "20111111112");
    // QFile::copy does not overwrite, so a file left at the destination has to go first.
    QFile::remove(einvoice::RutaCacheTickets(Cfg()));
    ASSERT_TRUE(QFile::copy(cache, einvoice::RutaCacheTickets(Cfg())));
    const int logins = Logins();
    u = einvoice::wsfe::FECompUltimoAutorizado(Cfg(), 5, 6);
    EXPECT_FALSE(u.ok);
    // The code is 600 here as well, but its text tells this cause from an expired token. A new
    // login would not help, so none is made.
    EXPECT_TRUE(u.error.startsWith("AFIP no reconoce la CUIT 20111111112 entre las que el certificado puede "
                                   "representar (600: ValidacionDeToken: No apareció CUIT en lista de relaciones"))
        << u.error.toStdString();
    EXPECT_TRUE(u.error.contains("(CUIT)"));
    EXPECT_EQ(Logins(), logins);
    EXPECT_TRUE(ObtieneTicket(Cfg(), QStringLiteral("wsfe")).deCache);
    // Removed before the CUIT is put back, because afterwards the path would name the station's
    // own cache.
    QFile::remove(einvoice::RutaCacheTickets(Cfg()));
    Ajusta("CUIT", kCuit);
}

TEST_F(Agencia, DummyGivesTheThreeServers) {
    auto s = einvoice::wsfe::FEDummy(Cfg());
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(QStringList({s.app, s.db, s.auth}), QStringList({"OK", "OK", "OK"}));
    Modo("wsfe", "caido");
    s = einvoice::wsfe::FEDummy(Cfg());
    // ok says that the answer was read, not that the servers are up: three ERROR states still come
    // with ok true.
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(QStringList({s.app, s.db, s.auth}), QStringList({"ERROR", "ERROR", "ERROR"}));
    Modo("wsfe", "malformado");
    s = einvoice::wsfe::FEDummy(Cfg());
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.startsWith("La respuesta de AFIP no es válida: ")) << s.error.toStdString();
    // The status query carries no ticket, so it works without a login, even on a station that
    // could not get one.
    EXPECT_EQ(Logins(), 0);
}

namespace {
// The same fixture with the simulator serving over TLS.
class AgenciaTls : public Agencia {
protected:
    AgenciaTls() : Agencia(true) {}
};
}  // namespace

TEST_F(AgenciaTls, ServerIsVerifiedWithTheConfiguredAuthorityOnly) {
    // Makes sure the station really uses https; over plain HTTP the checks below would say nothing
    // about certificates.
    EXPECT_TRUE(Cfg().urlWsfe.startsWith("https://127.0.0.1:"));
    const auto s = einvoice::wsfe::FEDummy(Cfg());
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(s.app, "OK");
    const auto u = einvoice::wsfe::FECompUltimoAutorizado(Cfg(), 5, 6);
    ASSERT_TRUE(u.ok) << u.error.toStdString();

    // With the system's store the test authority is unknown: nothing is sent.
    Ajusta("CA", "");
    // Without a cached ticket ObtieneTicket has to connect, so the login service's certificate is
    // checked too.
    QFile::remove(einvoice::RutaCacheTickets(Cfg()));
    const int dummies = sim_.Contador(QStringLiteral("FEDummy"));
    const int logins = Logins();
    const auto sinCa = einvoice::wsfe::FEDummy(Cfg());
    EXPECT_FALSE(sinCa.ok);
    EXPECT_TRUE(sinCa.error.startsWith("El certificado del servidor de AFIP no es válido: ")) << sinCa.error.toStdString();
    const auto login = ObtieneTicket(Cfg(), QStringLiteral("wsfe"));
    EXPECT_TRUE(login.error.startsWith("El certificado del servidor de AFIP no es válido: ")) << login.error.toStdString();
    // Unchanged counters show that the connection ended at the certificate, before a request, with
    // its signed ticket request, went out.
    EXPECT_EQ(sim_.Contador(QStringLiteral("FEDummy")), dummies);
    EXPECT_EQ(Logins(), logins);
}

namespace {

using einvoice::wsfe::ConsultaCpte;
using einvoice::wsfe::ResultadoCAE;

}  // namespace

// Every kind of answer to a CAE request, each on the next number of the simulator: what the
// client makes of it, and what the simulator recorded meanwhile.
TEST_F(Agencia, CaeRequestAnswers) {
    ASSERT_TRUE(sim_.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 41}}}}));
    // Asks the simulator for its last number instead of counting here, since a grant moves it on
    // and a refusal does not. The first case asks for 42 and the second for 43; the third is
    // refused 44, which is then still the next.
    const auto siguiente = [&] { return sim_.Estado().value("ultimo").toObject().value("0005/1").toInt() + 1; };
    using E = ResultadoCAE::Estado;
    // estado is what the client knows and caes what the agency did, and they can differ: with a
    // late, malformed or lost reply the client has SinRespuesta while a CAE is recorded. Such a
    // voucher must not be taken for refused.
    struct Caso {
        const char* caso;
        std::function<void(einvoice::SolicitudCAE&)> prepara;
        E estado;
        std::function<void(const ResultadoCAE&)> espera;
        int caes;  // CAEs the simulator recorded for the number
        int logins;
        int pedidos;  // FECAESolicitar the simulator received
    } casos[] = {
        {"granted", [](einvoice::SolicitudCAE&) {}, E::Otorgado,
         [](const ResultadoCAE& r) {
             EXPECT_EQ(r.resultado, "A");
             EXPECT_TRUE(r.observaciones.isEmpty());
             EXPECT_EQ(r.caeFchVto, QDate::currentDate().addDays(10).toString("yyyyMMdd"));
         },
         1, 1, 1},
        {"granted with an observation (A to a monotributo buyer)",
         [](einvoice::SolicitudCAE& s) { s.CondicionIVAReceptorId = 6; }, E::Otorgado,
         [](const ResultadoCAE& r) {
             // An observation does not undo the grant: the state is still Otorgado and the CAE is
             // valid.
             ASSERT_EQ(r.observaciones.size(), 1);
             EXPECT_TRUE(r.observaciones[0].startsWith("10217: El credito fiscal")) << r.observaciones[0].toStdString();
         },
         1, 0, 1},
        {"refused by the mode", [&](einvoice::SolicitudCAE&) { Modo("wsfe", "rechaza"); }, E::Rechazado,
         [](const ResultadoCAE& r) {
             EXPECT_EQ(r.resultado, "R");
             ASSERT_EQ(r.observaciones.size(), 2);
             EXPECT_TRUE(r.observaciones[0].startsWith("10013: ")) << r.observaciones[0].toStdString();
             EXPECT_TRUE(r.observaciones[1].startsWith("10015: ")) << r.observaciones[1].toStdString();
             // The flag marks refusals over the number or date. Errors in the voucher's own data,
             // as here, must leave it false.
             EXPECT_FALSE(r.numeracion);
         },
         0, 0, 1},
        {"number not the next", [](einvoice::SolicitudCAE& s) { s.CbteDesde = s.CbteHasta = s.CbteDesde + 1; },
         E::Rechazado,
         [](const ResultadoCAE& r) {
             EXPECT_TRUE(r.numeracion);
             // The agency answers a wrong number among the request's errors, not the voucher's
             // observations.
             EXPECT_EQ(r.errores,
                       QStringList{"10016: El numero o fecha del comprobante no se corresponde con el proximo a "
                                   "autorizar. Consultar metodo FECompUltimoAutorizado."});
             EXPECT_TRUE(r.observaciones.isEmpty());
         },
         0, 0, 1},
        {"date before the last authorised",
         [&](einvoice::SolicitudCAE& s) {
             // Tomorrow is set as the last authorised date, so a voucher dated today comes too
             // early although its number is right.
             ASSERT_TRUE(sim_.Control(QJsonObject{
                 {"ultimaFecha", QJsonObject{{"0005/1", QDate::currentDate().addDays(1).toString("yyyyMMdd")}}}}));
             (void)s;
         },
         E::Rechazado, [](const ResultadoCAE& r) { EXPECT_TRUE(r.numeracion); }, 0, 0, 1},
        {"number taken meanwhile (numeracion, once)", [&](einvoice::SolicitudCAE&) { Modo("wsfe", "numeracion"); },
         E::Rechazado,
         [&](const ResultadoCAE& r) {
             EXPECT_TRUE(r.numeracion);
             // The mode has gone back to granting by itself after one refusal, so a caller that
             // asks for the number again can succeed.
             EXPECT_EQ(sim_.Estado().value("modo").toObject().value("wsfe").toString(), "otorga");
         },
         0, 0, 1},
        // Off by more than the agency's margins (a cent, and 0.01 % of the sum).
        {"amounts that do not add up", [](einvoice::SolicitudCAE& s) { s.ImpTotal = vb::Currency::Parse("1762.80"); },
         E::Rechazado,
         [](const ResultadoCAE& r) {
             // The total is 0.30 above the 1762.50 that the parts add up to. The margins are 0.01
             // and 0.01 % of the sum, about 0.18, so it exceeds both.
             ASSERT_EQ(r.observaciones.size(), 1);
             EXPECT_TRUE(r.observaciones[0].startsWith("10048: ")) << r.observaciones[0].toStdString();
         },
         0, 0, 1},
        {"reply later than the limit",
         [&](einvoice::SolicitudCAE&) {
             // The simulator records the CAE but answers after three seconds, when the client has
             // given up at one.
             Ajusta("TIEMPO_ESPERA", "1");
             Modo("wsfe", "demora:3000");
         },
         E::SinRespuesta, [](const ResultadoCAE& r) { EXPECT_EQ(r.motivo, "AFIP no respondió en 1 segundos"); }, 1, 0,
         1},
        {"malformed reply", [&](einvoice::SolicitudCAE&) { Modo("wsfe", "malformado"); }, E::SinRespuesta,
         [](const ResultadoCAE& r) {
             EXPECT_TRUE(r.motivo.startsWith("La respuesta de AFIP no es válida: ")) << r.motivo.toStdString();
         },
         1, 0, 1},
        {"connection closed after the grant", [&](einvoice::SolicitudCAE&) { Modo("wsfe", "cae-sin-respuesta"); },
         E::SinRespuesta, [](const ResultadoCAE& r) { EXPECT_FALSE(r.motivo.isEmpty()); }, 1, 0, 1},
        {"ticket no longer taken: one new login", [&](einvoice::SolicitudCAE&) { Modo("wsfe", "ticket-vencido"); },
         E::Otorgado, [](const ResultadoCAE& r) { EXPECT_TRUE(r.errores.isEmpty()); }, 1, 1, 2},
        {"login refused",
         [&](einvoice::SolicitudCAE&) {
             // Without the cached ticket the request needs a login, which is refused, so no
             // FECAESolicitar is sent. This case comes last because the loop does not forget
             // refusals: a case after it that needed a login would be held off.
             QFile::remove(einvoice::RutaCacheTickets(Cfg()));
             Modo("wsaa", "rechaza");
         },
         E::SinRespuesta,
         [](const ResultadoCAE& r) { EXPECT_EQ(r.motivo, "Computador no autorizado a acceder al servicio"); }, 0, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int numero = siguiente();
        einvoice::SolicitudCAE s = testenv::CaeDePrueba(numero, QDate::currentDate());
        // Runs once the request is built, so a case can change the request itself, the simulator's
        // mode or the station's settings.
        c.prepara(s);
        const int logins = Logins();
        const int pedidos = sim_.Contador("FECAESolicitar");
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoCAE r = einvoice::wsfe::FECAESolicitar(Cfg(), s);
        // Holds for the delayed case too: its limit is one second, and an unanswered request is
        // not sent a second time.
        EXPECT_LT(reloj.elapsed(), 2000);
        EXPECT_EQ(r.estado, c.estado) << r.motivo.toStdString() << " " << r.observaciones.join("; ").toStdString();
        c.espera(r);
        // Looks up the number actually sent, which in the case of a wrong number is one above the
        // next.
        const QJsonArray caes = sim_.CaesDe(5, 1, s.CbteDesde);
        EXPECT_EQ(caes.size(), c.caes);
        // The CAE must have its 14 digits and be the very one recorded for the number, with the
        // amount that was sent.
        if (r.estado == E::Otorgado) {
            EXPECT_TRUE(QRegularExpression("^\\d{14}$").match(r.cae).hasMatch()) << r.cae.toStdString();
            ASSERT_EQ(caes.size(), 1);
            EXPECT_EQ(caes[0].toObject().value("cae").toString(), r.cae);
            EXPECT_EQ(caes[0].toObject().value("impTotal").toString(), "1762.50");
        } else {
            // Without a readable grant no CAE is given, even where the simulator recorded one;
            // FECompConsultar is the way to learn of it.
            EXPECT_TRUE(r.cae.isEmpty());
        }
        EXPECT_EQ(Logins() - logins, c.logins);
        EXPECT_EQ(sim_.Contador("FECAESolicitar") - pedidos, c.pedidos);
        Modo("wsfe", "otorga");
        Modo("wsaa", "otorga");
        Ajusta("TIEMPO_ESPERA", "");
        // Sets the last date far back, so the cases after the one that moved it to tomorrow are
        // not refused over their date.
        ASSERT_TRUE(sim_.Control(QJsonObject{{"ultimaFecha", QJsonObject{{"0005/1", "20000101"}}}}));
    }
}

TEST_F(Agencia, QueryOfAVoucherGivesWhatTheAgencyRecorded) {
    using E = ConsultaCpte::Estado;
    // With 7 as the last number, the voucher 8 requested next is the one the agency expects.
    ASSERT_TRUE(sim_.Control(QJsonObject{{"ultimo", QJsonObject{{"0005/1", 7}}}}));
    const ResultadoCAE otorgado = einvoice::wsfe::FECAESolicitar(Cfg(), testenv::CaeDePrueba(8, QDate::currentDate()));
    ASSERT_EQ(otorgado.estado, ResultadoCAE::Estado::Otorgado) << otorgado.motivo.toStdString();

    // The order here is type, number and point of sale, whereas FECompUltimoAutorizado takes the
    // point of sale first. They are plain numbers, so a swap compiles and asks for another
    // voucher.
    ConsultaCpte c = einvoice::wsfe::FECompConsultar(Cfg(), 1, 8, 5);
    ASSERT_EQ(c.estado, E::Autorizado) << c.motivo.toStdString();
    EXPECT_EQ(c.cae, otorgado.cae);
    EXPECT_EQ(c.caeFchVto, otorgado.caeFchVto);
    EXPECT_EQ(c.cbteFch, QDate::currentDate().toString("yyyyMMdd"));
    // Compared as amounts and not as text, so 1762.5 equals the 1762.50 of the request.
    EXPECT_EQ(c.impTotal, vb::Currency::Parse("1762.5"));
    EXPECT_EQ(c.docTipo, 80);
    EXPECT_EQ(c.docNro, 30709876542);
    EXPECT_EQ(c.resultado, "A");

    // Another number, another type or another point of sale: not there (602).
    for (const auto& [tipo, nro, ptoVta] : {std::tuple{1, 9, 5}, std::tuple{6, 8, 5}, std::tuple{1, 8, 6}}) {
        c = einvoice::wsfe::FECompConsultar(Cfg(), tipo, nro, ptoVta);
        // NoExiste is a definite answer of the agency. An unreadable reply gives SinRespuesta
        // instead, which leaves open whether the voucher exists.
        EXPECT_EQ(c.estado, E::NoExiste) << tipo << " " << nro << " " << ptoVta;
        EXPECT_TRUE(c.motivo.startsWith("602: ")) << c.motivo.toStdString();
        EXPECT_TRUE(c.cae.isEmpty());
    }
    Modo("wsfe", "malformado");
    c = einvoice::wsfe::FECompConsultar(Cfg(), 1, 8, 5);
    EXPECT_EQ(c.estado, E::SinRespuesta);
    EXPECT_TRUE(c.motivo.startsWith("La respuesta de AFIP no es válida: ")) << c.motivo.toStdString();
    Modo("wsfe", "ticket-vencido");
    const int logins = Logins();
    c = einvoice::wsfe::FECompConsultar(Cfg(), 1, 8, 5);
    EXPECT_EQ(c.estado, E::Autorizado) << c.motivo.toStdString();
    // The query recovers from a rejected ticket as the other operations do: one new login, and
    // then the answer.
    EXPECT_EQ(Logins(), logins + 1);
}
