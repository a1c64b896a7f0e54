// The SMTP component against the local server: the secure transports, the refusals it raises with
// their numbers and sentences, recipients refused by the server, and what the server received.
#include "common/UtilIni.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/VbError.h"
#include "support/ServidorSmtpLocal.h"
#include "transfer/ComponenteCorreo.h"
#include "transfer/eMailAux.h"
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using transfer::ComponenteCorreoSmtp;
using transfer::TransporteCorreo;

const QString kUsuario = QStringLiteral("ventas@demo.local");
const QString kClave = QStringLiteral("Cl4ve-Secreta'9");

void Envios(const QString& clave, const QString& valor) {
    ASSERT_TRUE(UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("Envios"), clave, valor));
}

struct Envio {
    bool ok = false;
    long error = 0;
    QString descripcion;
    QStringList rechazados;
    QString ultimoError;
};

Envio Envia(int puerto, TransporteCorreo t, const QStringList& para, const QStringList& adjuntos,
            const QString& clave = kClave, const QString& mensaje = QStringLiteral("Hola")) {
    Envio r;
    ComponenteCorreoSmtp c;
    c.SetTransporte(t);
    QString host = QStringLiteral("127.0.0.1"), usuario = kUsuario, k = clave;
    int32_t p = puerto;
    try {
        if (!c.Conectar(host, usuario, k, p)) return r;
        c.Crear();
        c.SetRemitente(kUsuario);
        c.SetResponderA(kUsuario);
        for (const QString& d : para) c.AgregarDestinatario(d);
        c.SetMotivo(QStringLiteral("Su comprobante (FC 0001-00000077 B) con acentuación"));
        c.SetMensajeTexto(mensaje);
        c.SetMensajeHTML(eMailAux::TextoAHtml(mensaje));
        for (const QString& a : adjuntos) c.Adjuntar(a);
        r.ok = c.Enviar();
        r.rechazados = c.Rechazados();
        r.ultimoError = c.UltimoError();
    } catch (const vb::VbError& e) {
        r.error = e.Number;
        r.descripcion = e.Description;
    }
    return r;
}

QString PdfDePrueba(const QTemporaryDir& d) {
    const QString ruta = d.filePath(QStringLiteral("21.PDF"));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4\n% prueba\n%%EOF\n");
    return ruta;
}

}  // namespace

TEST(ClienteSmtp, AddressesTheComponentTakes) {
    struct Caso {
        const char* dir;
        bool ok;
    } casos[] = {{"a@b.com", true}, {"  a@b.com ", true}, {"", false}, {"a b@c.com", false}, {"a@@b", false},
                 {"<a@b.com>", false}, {"a@b.com;c@d.com", false}, {"a,b@c", false}, {"sin-arroba", false},
                 {"a@b\r\nBcc: x@y", false}};
    for (const Caso& c : casos) {
        ComponenteCorreoSmtp comp;
        EXPECT_EQ(comp.AgregarDestinatario(QString::fromUtf8(c.dir)), c.ok) << c.dir;
    }
    ComponenteCorreoSmtp comp;
    EXPECT_FALSE(comp.Adjuntar(QStringLiteral("/no/existe.pdf")));
}

TEST(ClienteSmtp, TransportsRefusalsAndWhatTheServerReceived) {
    ServidorSmtpLocal starttls(QStringLiteral("starttls"), kUsuario, kClave);
    ServidorSmtpLocal implicito(QStringLiteral("implicito"), kUsuario, kClave);
    ServidorSmtpLocal sinTls(QStringLiteral("sin-tls"), kUsuario, kClave);
    ASSERT_TRUE(starttls.Iniciado()) << starttls.Error().toStdString();
    ASSERT_TRUE(implicito.Iniciado()) << implicito.Error().toStdString();
    ASSERT_TRUE(sinTls.Iniciado()) << sinTls.Error().toStdString();
    Envios(QStringLiteral("SMTP_CA"), starttls.Ca());
    Envios(QStringLiteral("SMTP_TIEMPO_ESPERA"), QStringLiteral("20"));
    QTemporaryDir d;
    const QString pdf = PdfDePrueba(d);
    const QStringList uno{QStringLiteral("cliente@demo.local")};

    // STARTTLS and the mail as received.
    const QString mensaje = QStringLiteral("Línea uno\r\nLínea dos con ñ");
    Envio r = Envia(starttls.Puerto(), TransporteCorreo::StartTls, uno, {pdf}, kClave, mensaje);
    ASSERT_TRUE(r.ok) << r.descripcion.toStdString();
    ASSERT_EQ(starttls.Recibidos(), 1);
    const QJsonObject m = starttls.Mensaje(1);
    EXPECT_EQ(m[QStringLiteral("remitente")].toString(), kUsuario);
    EXPECT_EQ(m[QStringLiteral("destinatarios")].toArray().size(), 1);
    const QJsonObject cab = m[QStringLiteral("cabeceras")].toObject();
    EXPECT_EQ(cab[QStringLiteral("Subject")].toString(), QStringLiteral("Su comprobante (FC 0001-00000077 B) con acentuación"));
    EXPECT_FALSE(cab[QStringLiteral("Date")].toString().isEmpty());
    EXPECT_FALSE(cab[QStringLiteral("Message-ID")].toString().isEmpty());
    EXPECT_EQ(cab[QStringLiteral("Reply-To")].toString(), kUsuario);
    QString texto = m[QStringLiteral("texto")].toString();
    EXPECT_EQ(texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString(mensaje).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QString html = m[QStringLiteral("html")].toString();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<HTML><BODY>Línea uno<BR>"))) << html.toStdString();
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("Línea dos con ñ</BODY></HTML>"))) << html.toStdString();
    const QJsonArray adj = m[QStringLiteral("adjuntos")].toArray();
    ASSERT_EQ(adj.size(), 1);
    EXPECT_EQ(adj[0].toObject()[QStringLiteral("nombre")].toString(), QStringLiteral("21.PDF"));
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(adj[0].toObject()[QStringLiteral("sha256")].toString(),
              QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(starttls.AuthLog().contains(QStringLiteral("tls=si ok")));

    // Implicit TLS (each server has its own test authority).
    Envios(QStringLiteral("SMTP_CA"), implicito.Ca());
    r = Envia(implicito.Puerto(), TransporteCorreo::TlsImplicito, uno, {});
    EXPECT_TRUE(r.ok) << r.descripcion.toStdString();
    EXPECT_EQ(implicito.Recibidos(), 1);
    Envios(QStringLiteral("SMTP_CA"), starttls.Ca());

    // No TLS only when asked for; a server without STARTTLS never gets the login otherwise.
    r = Envia(sinTls.Puerto(), TransporteCorreo::SinTls, uno, {});
    EXPECT_TRUE(r.ok) << r.descripcion.toStdString();
    EXPECT_TRUE(sinTls.AuthLog().contains(QStringLiteral("tls=no ok")));
    QFile::remove(sinTls.Buzon() + QStringLiteral("/auth.log"));
    r = Envia(sinTls.Puerto(), TransporteCorreo::StartTls, uno, {});
    EXPECT_EQ(r.error, transfer::kErrCorreo);
    EXPECT_TRUE(r.descripcion.contains(QStringLiteral("no ofrece conexión segura (STARTTLS); la contraseña no se envió")))
        << r.descripcion.toStdString();
    EXPECT_TRUE(sinTls.AuthLog().isEmpty());

    // A certificate the station does not trust.
    Envios(QStringLiteral("SMTP_CA"), QString());
    r = Envia(starttls.Puerto(), TransporteCorreo::StartTls, uno, {});
    EXPECT_EQ(r.error, transfer::kErrCorreo);
    EXPECT_TRUE(r.descripcion.startsWith(QStringLiteral("El certificado del servidor de correo 127.0.0.1 no es válido: ")))
        << r.descripcion.toStdString();
    Envios(QStringLiteral("SMTP_CA"), starttls.Ca());

    // A wrong password, with the server's reply.
    r = Envia(starttls.Puerto(), TransporteCorreo::StartTls, uno, {}, QStringLiteral("otra"));
    EXPECT_EQ(r.error, transfer::kErrLogin);
    EXPECT_TRUE(r.descripcion.startsWith(QStringLiteral("535"))) << r.descripcion.toStdString();

    // A closed port, within the connect limit.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const int cerrado = libre.serverPort();
    libre.close();
    QElapsedTimer t;
    t.start();
    r = Envia(cerrado, TransporteCorreo::StartTls, uno, {});
    EXPECT_EQ(r.error, transfer::kErrSinConexion);
    EXPECT_LT(t.elapsed(), 6000);

    // Recipients the server refuses: all of them, then one of two.
    r = Envia(starttls.Puerto(), TransporteCorreo::StartTls, {QStringLiteral("rechaza@demo.local")}, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.ultimoError.contains(QStringLiteral("550 5.1.1"))) << r.ultimoError.toStdString();
    const int antes = starttls.Recibidos();
    r = Envia(starttls.Puerto(), TransporteCorreo::StartTls,
              {QStringLiteral("rechaza@demo.local"), QStringLiteral("otro@demo.local")}, {});
    EXPECT_TRUE(r.ok) << r.descripcion.toStdString();
    ASSERT_EQ(r.rechazados.size(), 1);
    EXPECT_TRUE(r.rechazados[0].startsWith(QStringLiteral("rechaza@demo.local: 550")));
    ASSERT_EQ(starttls.Recibidos(), antes + 1);
    EXPECT_EQ(starttls.Mensaje(antes + 1)[QStringLiteral("destinatarios")].toArray().size(), 1);

    // The password is in none of the stored mails.
    for (int i = 1; i <= starttls.Recibidos(); ++i) EXPECT_FALSE(starttls.Crudo(i).contains(kClave.toUtf8()));
}
