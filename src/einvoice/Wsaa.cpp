/*
 * Obtains access tickets from the tax agency's login service and keeps them between runs in an XML
 * file on disk. A caller gets the stored ticket when it lasts long enough; otherwise a request
 * ticket is built, signed, posted in a SOAP envelope, and the answer is parsed, checked and
 * written back to the file. Stored entries are told apart by service and login address, inside a
 * file named after the CUIT. Refused logins are remembered in memory for the whole process and
 * hold back the next attempt, whichever public function asks for it. Failures come back as a text
 * for the operator in the result.
 */
#include "einvoice/Wsaa.h"

#include "common/UtilTexto.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Secrets.h"
#include "platform/net/FirmaCms.h"
#include "platform/net/Soap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace einvoice {

namespace {

const QString kEspacioWsaa = QStringLiteral("http://wsaa.view.sua.dvadac.desein.afip.gov");

// "2025-03-04T10:07:00-03:00": local time with its offset from UTC.
QString HoraConZona(const QDateTime& t) {
    const QDateTime local = t.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The absolute value drops the sign, so the sign is taken from offset below. An offset of
    // -12600 seconds gives 210 minutes, written "-03:30".
    const int minutos = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// One ticket of the cache, its token and sign still protected.
struct Entrada {
    QString servicio, url, token, sign;
    QDateTime venceUtc;
};

// A missing file gives an empty list with danada false, which callers treat as having no tickets;
// only a file that exists and cannot be understood sets danada.
struct Cache {
    QList<Entrada> entradas;
    bool danada = false;   // could not be read: it is replaced whole
};

// Reads the whole file or nothing: one incomplete entry condemns all of them, so callers never
// work with part of a damaged cache.
Cache LeeCache(const QString& ruta) {
    Cache c;
    QFile f(ruta);
    if (!f.exists()) return c;
    net::soap::Nodo raiz;
    if (!f.open(QIODevice::ReadOnly) || !net::soap::LeeDocumento(f.readAll(), raiz, nullptr)
        || raiz.nombre != QLatin1String("tickets")) {
        c.danada = true;
        return c;
    }
    for (const net::soap::Nodo& n : raiz.hijos) {
        // A missing or malformed "vence" gives an invalid date, which the test below catches
        // together with the empty fields. The url is not tested: an entry without one just fails
        // to match in Busca.
        Entrada e{n.Texto(u"servicio"), n.Texto(u"url"), n.Texto(u"token"), n.Texto(u"sign"),
                  QDateTime::fromString(n.Texto(u"vence"), Qt::ISODate).toUTC()};
        if (n.nombre != QLatin1String("ticket") || e.servicio.isEmpty() || e.token.isEmpty() || e.sign.isEmpty()
            || !e.venceUtc.isValid()) {
            c.danada = true;
            // The entries read so far are dropped too, so that GuardaTicket, which takes the list
            // without looking at danada, starts from an empty one and rewrites the file.
            c.entradas.clear();
            return c;
        }
        c.entradas.append(e);
    }
    return c;
}

// Writes the list as the complete new content of the file. An empty list removes the file instead,
// and counts as success when there was none to remove.
bool GrabaCache(const QString& ruta, const QList<Entrada>& entradas) {
    if (entradas.isEmpty()) return QFile::remove(ruta) || !QFile::exists(ruta);
    // QSaveFile does not create missing folders, so the folder must exist before the open.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Set on the new file itself: QSaveFile would otherwise copy the old file's mode.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("tickets"));
    for (const Entrada& e : entradas) {
        w.writeStartElement(QStringLiteral("ticket"));
        w.writeTextElement(QStringLiteral("servicio"), e.servicio);
        w.writeTextElement(QStringLiteral("url"), e.url);
        w.writeTextElement(QStringLiteral("vence"), e.venceUtc.toUTC().toString(Qt::ISODate));
        w.writeTextElement(QStringLiteral("token"), e.token);
        w.writeTextElement(QStringLiteral("sign"), e.sign);
        w.writeEndElement();
    }
    // Also closes the "tickets" element, which is still open here.
    w.writeEndDocument();
    // QSaveFile writes to a temporary file and puts it in place only here; after a write error
    // commit returns false and the earlier file stays as it was.
    return f.commit();
}

// Both the service and the login address must match exactly, so a ticket granted at one address is
// not used after the setting points to another. Gives -1 when there is no such entry.
qsizetype Busca(const QList<Entrada>& entradas, const QString& servicio, const QString& url) {
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (entradas[i].servicio == servicio && entradas[i].url == url) return i;
    return -1;
}

// The cached ticket of the service and login address, decrypted; nullopt when there is none or
// the cache is damaged (then it is removed).
std::optional<TicketAcceso> TicketGuardado(const ConfiguracionFE& cfg, const QString& servicio) {
    const QString ruta = RutaCacheTickets(cfg);
    const Cache c = LeeCache(ruta);
    if (c.danada) {
        QFile::remove(ruta);
        return std::nullopt;
    }
    // The expiry is not looked at here; ObtieneTicket compares it with the clock.
    const qsizetype i = Busca(c.entradas, servicio, cfg.urlWsaa);
    if (i < 0) return std::nullopt;
    const auto token = secrets::UnprotectFromBase64(c.entradas[i].token);
    const auto sign = secrets::UnprotectFromBase64(c.entradas[i].sign);
    // If either half cannot be decrypted the ticket is useless. The whole file goes, entries of
    // other services included, and the caller goes on to log in.
    if (!token || !sign) {
        QFile::remove(ruta);
        return std::nullopt;
    }
    return TicketAcceso{*token, *sign, c.entradas[i].venceUtc};
}

void GuardaTicket(const ConfiguracionFE& cfg, const QString& servicio, const TicketAcceso& t) {
    const QString ruta = RutaCacheTickets(cfg);
    // The file is read again so that the tickets of other services are written back along with the
    // new one; only the entry of this service and address is replaced.
    QList<Entrada> entradas = LeeCache(ruta).entradas;
    const Entrada nueva{servicio, cfg.urlWsaa, secrets::ProtectToBase64(t.token), secrets::ProtectToBase64(t.sign),
                        t.venceUtc};
    const qsizetype i = Busca(entradas, servicio, cfg.urlWsaa);
    if (i >= 0)
        entradas[i] = nueva;
    else
        entradas.append(nueva);
    GrabaCache(ruta, entradas);
}

ResultadoLogin Falla(const QString& error) {
    ResultadoLogin r;
    r.error = error;
    return r;
}

// A login the service refused, and until when this process sends no other for the same service,
// login address and CUIT: the login service counts every request, and repeating a refused one
// only prolongs the refusal.
struct Espera {
    QDateTime hastaUtc;
    QString error;
};

// Created on first use and kept until the process ends, so a restart forgets the waits.
QHash<QString, Espera>& Esperas() {
    static QHash<QString, Espera> esperas;
    return esperas;
}

// The certificate is not part of the key: after changing only the certificate, the old wait still
// applies until it runs out or OlvidaEsperasDeLogin is called.
QString ClaveEspera(const ConfiguracionFE& cfg, const QString& servicio) {
    return servicio + QLatin1Char('|') + cfg.urlWsaa + QLatin1Char('|') + cfg.cuit;
}

// How long after a refusal: a ticket already granted lasts until it expires, so that refusal
// waits longest; any other refusal (certificate, signature, request ticket) needs the operator.
int SegundosDeEspera(const QString& codigoFalla) {
    // Looks for the name anywhere in the code, since a SOAP fault code may carry a prefix before
    // it.
    if (codigoFalla.contains(QLatin1String("alreadyAuthenticated"), Qt::CaseInsensitive)) return 600;
    return 60;
}

// The signed request ticket as base64, or the line that says why it cannot be made.
QByteArray PedidoFirmado(const ConfiguracionFE& cfg, const QString& servicio, QString& error) {
    const net::cms::Certificado cert = net::cms::LeeCertificado(cfg.certificado);
    if (!cert.ok) {
        error = cert.error;
        return {};
    }
    const ClaveTienda clave = ClaveTienda::Lee();
    if (clave.Falta()) {
        error = TextoFaltaClave();
        return {};
    }
    // An empty signature stays empty in base64, and that is how Login recognises that signing
    // failed.
    const QByteArray cms =
        net::cms::Firma(PedidoTicket(servicio, QDateTime::currentDateTime()), cert, clave.Pem(), clave.Frase(), &error);
    return cms.toBase64();
}

// Checks the settings first, then a pending wait, and only then signs and posts, so that neither a
// missing setting nor a wait costs a request to the service. A ticket is returned only after it
// has been parsed in full and handed to the cache.
ResultadoLogin Login(const ConfiguracionFE& cfg, const QString& servicio) {
    if (cfg.urlWsaa.isEmpty()) return Falla(TextoFaltaConfigurar(QStringLiteral("URL_WSAA")));
    if (const QString no = net::DireccionNoPermitida(cfg.urlWsaa); !no.isEmpty()) return Falla(no);
    if (cfg.certificado.isEmpty()) return Falla(TextoFaltaConfigurar(QStringLiteral("CERTIFICADO")));
    if (cfg.cuit.isEmpty()) return Falla(TextoFaltaConfigurar(QStringLiteral("CUIT")));
    // A refusal at 10:00:00 with a 60-second wait answers a try at 10:00:30 with the same error
    // plus "10:01:00"; from 10:01:00 on the entry is removed and the login goes ahead.
    if (const auto e = Esperas().constFind(ClaveEspera(cfg, servicio)); e != Esperas().cend()) {
        if (e->hastaUtc > QDateTime::currentDateTimeUtc())
            return Falla(e->error + QStringLiteral(" (no se vuelve a pedir el ticket hasta las %1)")
                                        .arg(e->hastaUtc.toLocalTime().toString(QStringLiteral("HH:mm:ss"))));
        Esperas().remove(ClaveEspera(cfg, servicio));
    }
    QString error;
    const QByteArray in0 = PedidoFirmado(cfg, servicio, error);
    if (in0.isEmpty()) return Falla(error);

    const QByteArray sobre = net::soap::Sobre(kEspacioWsaa, QStringLiteral("loginCms"), [&](QXmlStreamWriter& w) {
        w.writeTextElement(QStringLiteral("in0"), QString::fromLatin1(in0));
    });
    // SOAP 1.1 requires the SOAPAction header even when it names nothing, hence the pair of quotes
    // as its value.
    const net::RespuestaHttp http =
        net::Post(cfg.urlWsaa, sobre,
                  {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}}, cfg.Http());
    // Neither a transport failure nor an unreadable reply starts a wait, so the next call may try
    // at once; only a SOAP fault does.
    if (!http.error.isEmpty()) return Falla(TextoFallaTransporte(http, cfg));

    const net::soap::Respuesta r = net::soap::LeeRespuesta(http.cuerpo);
    if (!r.ok) return Falla(TextoRespuestaInvalida(http, r.error));
    if (r.falla) {
        QString error = r.textoFalla.isEmpty() ? r.codigoFalla : r.textoFalla;
        if (r.codigoFalla.contains(QLatin1String("alreadyAuthenticated"), Qt::CaseInsensitive))
            error = QStringLiteral("AFIP ya emitió un ticket de acceso vigente para este certificado y este "
                                   "equipo no lo tiene (%1.xml). Espere a que venza (hasta 12 horas) o use otro "
                                   "certificado.")
                        .arg(cfg.cuit);
        // The text is stored with the wait because later tries show it again without asking the
        // service. A new refusal replaces the earlier entry of the same key.
        Esperas().insert(ClaveEspera(cfg, servicio),
                         {QDateTime::currentDateTimeUtc().addSecs(SegundosDeEspera(r.codigoFalla)), error});
        return Falla(error);
    }
    net::soap::Nodo ticket;
    QString motivo;
    // The ticket comes as an XML document written as text inside the SOAP reply, so it has to be
    // parsed a second time.
    if (!net::soap::LeeDocumento(r.cuerpo.Texto(u"loginCmsReturn").trimmed().toUtf8(), ticket, &motivo))
        return Falla(TextoRespuestaInvalida(http, motivo));
    ResultadoLogin ok;
    ok.ticket.token = ticket.Texto(u"credentials/token").trimmed();
    ok.ticket.sign = ticket.Texto(u"credentials/sign").trimmed();
    ok.ticket.venceUtc =
        QDateTime::fromString(ticket.Texto(u"header/expirationTime").trimmed(), Qt::ISODateWithMs).toUTC();
    // Nothing incomplete may reach the cache: LeeCache would take the entry as damage and discard
    // the other tickets with it.
    if (ticket.nombre != QLatin1String("loginTicketResponse") || ok.ticket.token.isEmpty() || ok.ticket.sign.isEmpty()
        || !ok.ticket.venceUtc.isValid())
        return Falla(TextoRespuestaInvalida(http, QStringLiteral("el ticket de acceso está incompleto")));
    ok.ok = true;
    GuardaTicket(cfg, servicio, ok.ticket);
    return ok;
}

}  // namespace

// Status 500 is left out because SOAP 1.1 sends its faults with it, so there the reason from the
// body says more. A 503 shows only its number; 200, 500 or no status at all shows motivo.
QString TextoRespuestaInvalida(const net::RespuestaHttp& r, const QString& motivo) {
    if (r.estado != 0 && (r.estado < 200 || r.estado >= 300) && r.estado != 500)
        return QStringLiteral("AFIP respondió con el estado HTTP %1").arg(r.estado);
    return QStringLiteral("La respuesta de AFIP no es válida: ") + motivo;
}

QByteArray PedidoTicket(const QString& servicio, const QDateTime& ahora) {
    QByteArray tra;
    QXmlStreamWriter w(&tra);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("loginTicketRequest"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("header"));
    // The seconds since 1970 serve as the identifier, so two requests made within the same second
    // carry the same one.
    w.writeTextElement(QStringLiteral("uniqueId"), QString::number(quint32(ahora.toSecsSinceEpoch())));
    w.writeTextElement(QStringLiteral("generationTime"), HoraConZona(ahora.addSecs(-600)));
    w.writeTextElement(QStringLiteral("expirationTime"), HoraConZona(ahora.addSecs(600)));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("service"), servicio);
    w.writeEndDocument();
    return tra;
}

QString RutaCacheTickets(const ConfiguracionFE& cfg) {
    return UtilTexto().TerminaCarpeta(ado::DataFolder()) + cfg.cuit + QStringLiteral(".xml");
}

// The first condition that holds chooses the text, so a timeout is reported as such whatever else
// is set.
QString TextoFallaTransporte(const net::RespuestaHttp& r, const ConfiguracionFE& cfg) {
    if (r.tiempoAgotado) return QStringLiteral("AFIP no respondió en %1 segundos").arg(cfg.tiempoEspera);
    if (r.certificadoServidor) return QStringLiteral("El certificado del servidor de AFIP no es válido: ") + r.error;
    // The operator reads these; libcurl's own text is in English and names the socket, not the service.
    if (r.sinConexion)
        return QStringLiteral("No se pudo conectar con el servicio de AFIP: no responde o no hay conexión a Internet");
    // Other curl failures show only their number; r.error is passed on as it is when there is no
    // curl code.
    if (r.codigoCurl != 0)
        return QStringLiteral("Falló la comunicación con el servicio de AFIP (error de red %1)").arg(r.codigoCurl);
    return r.error;
}

// With a margin of 300, a ticket with 400 seconds left is returned without a login. With 200 left
// a login is tried, and the stored ticket is returned if that fails. Once expired, the result of
// the login is returned, even a failure.
ResultadoLogin ObtieneTicket(const ConfiguracionFE& cfg, const QString& servicio, int margenSeg) {
    std::optional<TicketAcceso> guardado;
    // Without a CUIT the cache file would have no proper name; Login then refuses the empty
    // setting.
    if (!cfg.cuit.isEmpty()) guardado = TicketGuardado(cfg, servicio);
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    ResultadoLogin deCache;
    if (guardado && guardado->venceUtc > ahora) {
        deCache.ok = true;
        deCache.deCache = true;
        deCache.ticket = *guardado;
        if (guardado->venceUtc > ahora.addSecs(margenSeg)) return deCache;
    }
    const ResultadoLogin nuevo = Login(cfg, servicio);
    // About to expire but still valid: the agency refuses a new one while it lasts, and it serves.
    return nuevo.ok || !deCache.ok ? nuevo : deCache;
}

ResultadoLogin RenuevaTicket(const ConfiguracionFE& cfg, const QString& servicio) { return Login(cfg, servicio); }

void OlvidaEsperasDeLogin() { Esperas().clear(); }

// Drops only the entry of this service and the configured address; when it was the last one,
// GrabaCache removes the file.
void DescartaTicket(const ConfiguracionFE& cfg, const QString& servicio) {
    const QString ruta = RutaCacheTickets(cfg);
    const Cache c = LeeCache(ruta);
    if (c.danada) {
        QFile::remove(ruta);
        return;
    }
    QList<Entrada> entradas = c.entradas;
    const qsizetype i = Busca(entradas, servicio, cfg.urlWsaa);
    if (i < 0) return;
    entradas.removeAt(i);
    GrabaCache(ruta, entradas);
}

}  // namespace einvoice
