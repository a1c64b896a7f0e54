/*
 * Plays the login service: a signed request comes in and a ticket with token and sign goes out.
 * LoginCms records the call and applies delay and truncation around Atiende, which checks the
 * envelope, the signature, the signer's certificate, the signed request, the configured mode and
 * any ticket still current, in that order. The first refusal becomes a SOAP fault; otherwise a new
 * ticket is stored in the state, where the registry later finds it by its token, and is returned
 * as XML text.
 */
#include "app/simulador/Wsaa.h"
#include "app/simulador/Estado.h"
#include "platform/net/OpenSsl.h"
#include "app/simulador/Sobre.h"
#include <QJsonObject>
#include <QRandomGenerator>
#include <openssl/pem.h>
#include <optional>

namespace afipsim {

namespace ossl = net::ossl;

namespace {

const char* const kEspacioWsaa = "http://wsaa.view.sua.dvadac.desein.afip.gov";
const QStringList kServiciosWsaa{"wsfe", "ws_sr_padron_a5", "ws_sr_constancia_inscripcion"};

// A SOAP fault to be sent. The checks return it in an optional, where an empty one means the check
// passed.
struct Rechazo {
    QString codigo, texto;
};

using ossl::Almacen;
using ossl::Bio;
using ossl::Cert;
using ossl::Cms;
using ossl::CtxAlmacen;

// Dropping ESC_MSB keeps accented letters as UTF-8 instead of backslash escapes. The text also
// identifies the certificate when a current ticket is looked up, so a change of format would no
// longer match the subjects already stored.
QString TextoNombre(X509_NAME* nombre) {
    Bio bio(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(bio.get(), nombre, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(ossl::Contenido(bio.get()));
}

// The CUIT of the subject's serialNumber ("CUIT 30712345671"), as the agency's certificates carry it.
QString CuitDe(X509* cert) {
    X509_NAME* nombre = X509_get_subject_name(cert);
    // Starting from -1 finds the first serialNumber of the subject.
    const int i = X509_NAME_get_index_by_NID(nombre, NID_serialNumber, -1);
    if (i < 0) return {};
    unsigned char* texto = nullptr;
    // OpenSSL allocates the buffer, so it is released with OPENSSL_free once copied.
    const int n = ASN1_STRING_to_UTF8(&texto, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, i)));
    if (n < 0) return {};
    QString valor = QString::fromUtf8(reinterpret_cast<const char*>(texto), n);
    OPENSSL_free(texto);
    // "CUIT " is 5 characters long. A serialNumber without that prefix gives an empty result,
    // which VerificaCms refuses.
    return valor.startsWith("CUIT ") ? valor.mid(5).trimmed() : QString();
}

// What a verified CMS yields: the signed request, then the CUIT and subject of the certificate
// that signed it.
struct Firmado {
    QByteArray tra;
    QString cuit, sujeto;
};

// The CMS of in0: its signature, then the signer's certificate against the authority; the
// signed content (the login request) comes back.
std::optional<Rechazo> VerificaCms(const QString& in0, const QByteArray& caPem, Firmado& f) {
    // Strict decoding: a character outside the base64 alphabet makes the result false, which ends
    // as cms.bad. The memory BIO reads these bytes without copying them, so der must outlive it.
    const auto der = QByteArray::fromBase64Encoding(in0.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    Bio entrada(der ? BIO_new_mem_buf(der.decoded.constData(), static_cast<int>(der.decoded.size())) : nullptr);
    Cms cms(entrada ? d2i_CMS_bio(entrada.get(), nullptr) : nullptr);
    if (!cms) return Rechazo{"ns1:cms.bad", "No se ha podido interpretar el CMS"};
    // A detached signature carries no content, and the login request is that content.
    const ASN1_OCTET_STRING* const* contenido = CMS_get0_content(cms.get());
    if (!contenido || !*contenido) return Rechazo{"ns1:cms.bad", "El CMS no incluye el contenido firmado"};
    Bio salida(BIO_new(BIO_s_mem()));
    // Only the signature is checked here. The certificate is left for the check further down, so
    // that an expired and an untrusted one get fault codes of their own.
    if (CMS_verify(cms.get(), nullptr, nullptr, nullptr, salida.get(), CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1)
        return Rechazo{"ns1:cms.sign.invalid", "Firma inválida o algoritmo no soportado"};
    f.tra = ossl::Contenido(salida.get());

    // OpenSSL gives the signers only after a successful CMS_verify. The list is ours to free but
    // the certificates belong to the CMS, so the signer stays valid while cms lives.
    STACK_OF(X509)* firmantes = CMS_get0_signers(cms.get());
    X509* firmante = firmantes && sk_X509_num(firmantes) > 0 ? sk_X509_value(firmantes, 0) : nullptr;
    sk_X509_free(firmantes);
    if (!firmante) return Rechazo{"ns1:cms.bad", "El CMS no incluye el certificado del firmante"};
    Bio bioCa(BIO_new_mem_buf(caPem.constData(), static_cast<int>(caPem.size())));
    Cert ca(PEM_read_bio_X509(bioCa.get(), nullptr, nullptr, nullptr));
    Almacen almacen(X509_STORE_new());
    CtxAlmacen ctx(X509_STORE_CTX_new());
    // No intermediate certificates are passed in, so the signer's has to be issued directly by the
    // authority in ca.pem.
    if (!ca || X509_STORE_add_cert(almacen.get(), ca.get()) != 1 ||
        X509_STORE_CTX_init(ctx.get(), almacen.get(), firmante, nullptr) != 1)
        return Rechazo{"ns1:cms.cert.untrusted", "El simulador no pudo leer su autoridad (ca.pem)"};
    if (X509_verify_cert(ctx.get()) != 1) {
        // Expiry has its own code; other failures, such as a certificate not yet valid, are
        // reported as untrusted.
        const int e = X509_STORE_CTX_get_error(ctx.get());
        if (e == X509_V_ERR_CERT_HAS_EXPIRED) return Rechazo{"ns1:cms.cert.expired", "Certificado expirado"};
        return Rechazo{"ns1:cms.cert.untrusted", "Certificado no emitido por AC de confianza"};
    }
    f.cuit = CuitDe(firmante);
    f.sujeto = TextoNombre(X509_get_subject_name(firmante));
    if (f.cuit.isEmpty()) return Rechazo{"ns1:cms.cert.invalid", "El certificado no indica la CUIT (serialNumber)"};
    return std::nullopt;
}

struct Tra {
    QString servicio;
    QDateTime generado, vence;
};

// Reads the signed login request and checks its fields in turn: structure, times, then service.
// The output is meaningful only when nothing is returned.
std::optional<Rechazo> LeeTra(const QByteArray& xml, Tra& tra) {
    Elemento raiz;
    QString porque;
    const Rechazo malo{"ns1:xml.bad", "No se ha podido interpretar el XML contra el SCHEMA"};
    if (!LeeDocumento(xml, raiz, &porque) || raiz.nombre != "loginTicketRequest" || !raiz.Hijo("header/uniqueId"))
        return malo;
    bool ok = false;
    // The id must fit an unsigned 32-bit number: 4294967295 passes and 4294967296 is refused.
    raiz.Texto("header/uniqueId").toUInt(&ok);
    if (!ok) return malo;
    // Times with an offset are compared as instants, so 09:00:00-03:00 equals 12:00:00 UTC.
    tra.generado = QDateTime::fromString(raiz.Texto("header/generationTime"), Qt::ISODate);
    tra.vence = QDateTime::fromString(raiz.Texto("header/expirationTime"), Qt::ISODate);
    tra.servicio = raiz.Texto("service");
    // Taken once, so the checks below all measure against the same moment.
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // The login manual's window: generated at most 24 hours before the request and not after it,
    // expiring after the request and at most 24 hours later.
    if (!tra.generado.isValid() || tra.generado > ahora || tra.generado < ahora.addSecs(-24 * 3600))
        return Rechazo{"ns1:xml.generationTime.invalid",
                       "El tiempo de generación es posterior a la hora actual o posee más de 24 horas de antigüedad"};
    if (!tra.vence.isValid() || tra.vence < ahora)
        return Rechazo{"ns1:xml.expirationTime.expired", "El tiempo de expiración es inferior a la hora actual"};
    if (tra.vence > ahora.addSecs(24 * 3600))
        return Rechazo{"ns1:xml.expirationTime.invalid", "El tiempo de expiración del documento es superior a 24 horas"};
    if (!kServiciosWsaa.contains(tra.servicio)) return Rechazo{"ns1:wsn.notFound", "Servicio informado inexistente"};
    return std::nullopt;
}

// Random bytes from the system's generator, as base64: 96 bytes give 128 characters and 32 give
// 44.
QString Aleatorio(int bytes) {
    QByteArray b(bytes, '\0');
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return QString::fromLatin1(b.toBase64());
}

// The ticket as a document of its own. Its values come from the JSON stored in the state, so what
// the client receives matches what is checked later.
QByteArray Ticket(const QJsonObject& t, const QString& sujeto) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument("1.0", true);
    w.writeStartElement("loginTicketResponse");
    w.writeAttribute("version", "1.0");
    w.writeStartElement("header");
    w.writeTextElement("source", "O=kr-afip-sim, CN=wsaa");
    w.writeTextElement("destination", sujeto);
    w.writeTextElement("uniqueId", t.value("uniqueId").toString());
    w.writeTextElement("generationTime", t.value("generado").toString());
    w.writeTextElement("expirationTime", t.value("vence").toString());
    w.writeEndElement();
    w.writeStartElement("credentials");
    w.writeTextElement("token", t.value("token").toString());
    w.writeTextElement("sign", t.value("sign").toString());
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

Respuesta Atiende(const Pedido& p, Estado& estado, const QByteArray& caPem, const QString& modo) {
    auto falla = [](const Rechazo& r) { return Respuesta{500, "text/xml; charset=utf-8", Falla(r.codigo, r.texto)}; };
    Elemento pedido;
    QString porque;
    // The operation is matched by namespace as well as name. When the envelope itself was fine,
    // porque is empty and the message shows the operation's name instead.
    if (!LeeSobre(p.cuerpo, pedido, &porque) || pedido.nombre != "loginCms" || pedido.espacio != kEspacioWsaa)
        return falla({"soapenv:Client", "No es un pedido loginCms: " + (porque.isEmpty() ? pedido.nombre : porque)});
    // From here an in0 without the service's namespace reads as absent; its empty text is no CMS
    // and ends as cms.bad.
    PodaOtrosEspacios(pedido, kEspacioWsaa);
    Firmado firmado;
    Tra tra;
    // This must come before LeeTra, which reads the request only once its signature has been
    // verified.
    if (auto r = VerificaCms(pedido.Texto("in0"), caPem, firmado)) return falla(*r);
    if (auto r = LeeTra(firmado.tra, tra)) return falla(*r);
    // Placed after the real checks, so a faulty request still gets its own fault in this mode.
    if (modo == "rechaza") return falla({"ns1:coe.notAuthorized", "Computador no autorizado a acceder al servicio"});
    // The agency grants one ticket per certificate and service at a time: while it lasts, every
    // further login is refused.
    if (modo == "ya-autenticado" || !estado.TicketVigente(firmado.sujeto, tra.servicio).isEmpty())
        return falla({"ns1:coe.alreadyAuthenticated", "El CEE ya posee un TA valido para el acceso al WSN solicitado"});

    const QDateTime ahora = QDateTime::currentDateTime();
    // The life is configured in hours and added in milliseconds: 12 hours are 43200000. The id
    // stays below 1073741824.
    const QJsonObject ticket{{"servicio", tra.servicio},
                             {"cuit", firmado.cuit},
                             {"sujeto", firmado.sujeto},
                             {"uniqueId", QString::number(QRandomGenerator::global()->bounded(1u << 30))},
                             {"generado", HoraLocal(ahora)},
                             {"vence", HoraLocal(ahora.addMSecs(qint64(estado.TicketHoras() * 3600 * 1000)))},
                             {"token", Aleatorio(96)},
                             {"sign", Aleatorio(32)}};
    // Stored before the reply is built, so a token that reaches the client is already on record.
    estado.AgregaTicket(ticket);
    const QByteArray texto = Ticket(ticket, firmado.sujeto);
    return Respuesta{200, "text/xml; charset=utf-8", Sobre([&](QXmlStreamWriter& w) {
                         w.writeStartElement("loginCmsResponse");
                         w.writeDefaultNamespace(kEspacioWsaa);
                         // The writer escapes the ticket's markup, so it travels as plain text and
                         // the client has to parse it as a second document.
                         w.writeTextElement("loginCmsReturn", QString::fromUtf8(texto));
                         w.writeEndElement();
                     })};
}

}  // namespace

Respuesta LoginCms(const Pedido& pedido, Estado& estado, const QByteArray& ca) {
    // Counted before any check, so refused logins are recorded too.
    estado.Cuenta("loginCms", pedido.cuerpo);
    int demora = 0;
    const QString modo = estado.Modo("wsaa", &demora);
    Respuesta r = Atiende(pedido, estado, ca, modo);
    r.demoraMs = demora;
    // Half the body is sent: 500 of 1000 bytes. A ticket granted in this mode is stored all the
    // same, so a retry is refused as already authenticated while it lasts.
    if (modo == "malformado") r.cortaEn = static_cast<int>(r.cuerpo.size() / 2);
    return r;
}

}  // namespace afipsim
