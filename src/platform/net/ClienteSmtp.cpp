/*
 * Logs in to a mail server, or sends one message through it, with one libcurl handle per call, and
 * reports the outcome as a kind of failure plus a text. Both entry points check the account, open
 * a Sesion, add their own options and end in Ejecuta, which blocks until curl has finished.
 * Meanwhile DepuraSmtp collects refused recipients and the server's last reply in the session's
 * Dialogo. Resultado then joins those notes with curl's result code. Abre has to come before the
 * other options, since it makes the handle they are set on.
 */
#include "platform/net/ClienteHttp.h"
#include "platform/net/ClienteSmtp.h"
#include "platform/net/OpcionesCurl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>
#include <curl/curl.h>
#include <memory>

namespace net {

namespace {

// What the exchange tells beyond curl's result: the replies to RCPT that refused an address and
// the last reply of the server. Only RCPT commands are looked at among the lines sent, so the
// login's lines are never kept.
struct Dialogo {
    // Recipient whose RCPT still awaits its reply; empty when the next reply belongs to another
    // command. One slot is enough because curl reads the reply to one RCPT before it sends the
    // next.
    QString rcptActual;
    QStringList rechazados;
    // Shown in place of curl's own text when the login fails.
    QString ultimaRespuesta;
};

// Curl calls this for the protocol lines of the exchange; `datos` is not null-terminated, so `n`
// sets the length. A sent RCPT stores its address, and the next complete reply decides whether
// that address was refused.
int DepuraSmtp(CURL*, curl_infotype tipo, char* datos, size_t n, void* destino) {
    Dialogo& d = *static_cast<Dialogo*>(destino);
    if (tipo == CURLINFO_HEADER_OUT) {
        const QByteArray linea = QByteArray(datos, qsizetype(n)).trimmed();
        if (linea.startsWith("RCPT TO:")) {
            // The command's prefix is 8 characters long: "RCPT TO:<a@b>" leaves "<a@b>", then
            // "a@b" without the brackets.
            QByteArray dir = linea.mid(8).trimmed();
            if (dir.startsWith('<')) dir = dir.mid(1);
            if (dir.endsWith('>')) dir.chop(1);
            d.rcptActual = QString::fromUtf8(dir);
        }
    } else if (tipo == CURLINFO_HEADER_IN) {
        const QString linea = QString::fromUtf8(QByteArray(datos, qsizetype(n))).trimmed();
        // In a reply of several lines, "250-SIZE" announces more and is skipped; "250 OK" or a
        // bare "250" ends it.
        if (linea.size() >= 3 && (linea.size() == 3 || linea.at(3) != QLatin1Char('-'))) {   // the last line of a reply
            d.ultimaRespuesta = linea;
            if (!d.rcptActual.isEmpty()) {
                // 4xx (temporary) and 5xx (permanent) replies both count as a refusal.
                if (linea.startsWith(QLatin1Char('4')) || linea.startsWith(QLatin1Char('5')))
                    d.rechazados << d.rcptActual + QStringLiteral(": ") + linea;
                // Cleared on acceptance too, or a later failure, such as the reply to DATA, would
                // be blamed on the last recipient.
                d.rcptActual.clear();
            }
        }
    }
    return 0;
}

// Header values are one line: a CR or LF would start a header of its own.
QByteArray UnaLinea(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.toUtf8();
}

// Reduces every kind of line break to LF before expanding, so an existing CR LF does not become CR
// CR LF: "a\r\nb\rc" turns into "a\nb\nc" and then "a\r\nb\r\nc".
QByteArray ConCrLf(const QString& s) {
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.toUtf8();
}

QByteArray DireccionUrl(const CuentaSmtp& c) {
    const QString esquema =
        c.seguridad == SeguridadSmtp::TlsImplicito ? QStringLiteral("smtps://") : QStringLiteral("smtp://");
    QString host = c.host.trimmed();
    // A bare IPv6 address needs brackets, or its colons would run into the port's: "::1" with port
    // 25 gives "[::1]:25".
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = '[' + host + ']';
    return (esquema + host + ':' + QString::number(c.puerto)).toUtf8();
}

// Codes with a clear cause are mapped first. Any other failure is put down to the recipients if a
// refusal was noted during the exchange, and is Otro if none was.
FalloSmtp Clasifica(CURLcode res, const Dialogo& d) {
    switch (res) {
    case CURLE_OK: return FalloSmtp::Ninguno;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT: return FalloSmtp::SinConexion;
    case CURLE_LOGIN_DENIED: return FalloSmtp::Login;
    case CURLE_USE_SSL_FAILED: return FalloSmtp::SinStartTls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return FalloSmtp::Certificado;
    default: return d.rechazados.isEmpty() ? FalloSmtp::Otro : FalloSmtp::Destinatario;
    }
}

// Owns what curl allocates for one exchange. The MIME tree was made from the easy handle, so it is
// freed before the handle; the list and MIME free functions accept null.
struct Handle {
    CURL* h = nullptr;
    curl_slist* rcpt = nullptr;
    curl_slist* cabeceras = nullptr;
    curl_mime* mime = nullptr;
    ~Handle() {
        curl_slist_free_all(rcpt);
        curl_slist_free_all(cabeceras);
        curl_mime_free(mime);
        if (h) curl_easy_cleanup(h);
    }
};

// The options every exchange shares; `url`, `usuario` and `clave` must outlive the perform.
void Prepara(CURL* h, const CuentaSmtp& c, const QByteArray& url, const QByteArray& usuario, const QByteArray& clave,
             const QByteArray& ca, Dialogo& dialogo, char* detalle) {
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    SoloProtocolos(h, "smtp,smtps", long(CURLPROTO_SMTP | CURLPROTO_SMTPS));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // An empty string, unlike leaving the option unset, also makes curl ignore the proxy variables
    // of the environment.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    // At least one second, because curl reads a limit of 0 as no limit at all.
    const long limiteMs = std::max(1, c.tiempoEsperaSeg) * 1000L;
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limiteMs);
    // The connect limit never exceeds the whole call's: 5 s within 30 s gives 5000 ms, but within
    // 3 s it gives 3000 ms.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(std::max(1, c.conexionSeg) * 1000L, limiteMs));
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     c.seguridad == SeguridadSmtp::SinTls ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    VerificaServidor(h, ca);
    if (!usuario.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, clave.constData());
    }
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detalle);
    // The exchange's lines reach DepuraSmtp only; nothing is printed.
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &DepuraSmtp);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &dialogo);
    // Without verbose mode curl does not call the debug function, and Dialogo would stay empty.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_STDERR, nullptr);
}

// Starts from curl's detailed text, or its generic one when the buffer is empty, and replaces or
// extends it where the dialogue or the account says more. `rechazados` is copied before the early
// return, so a send accepted for one of two recipients is Ok and still lists the other.
ResultadoSmtp Resultado(CURLcode res, const Dialogo& d, const char* detalle, const CuentaSmtp& c) {
    ResultadoSmtp r;
    r.rechazados = d.rechazados;
    r.fallo = Clasifica(res, d);
    if (r.fallo == FalloSmtp::Ninguno) return r;
    QString texto = detalle[0] ? QString::fromUtf8(detalle) : QString::fromUtf8(curl_easy_strerror(res));
    if (r.fallo == FalloSmtp::Login && !d.ultimaRespuesta.isEmpty()) texto = d.ultimaRespuesta;
    if (r.fallo == FalloSmtp::Destinatario) texto = d.rechazados.join(QStringLiteral("; "));
    if (r.fallo == FalloSmtp::SinConexion) texto += QStringLiteral(" (") + c.host + ':' + QString::number(c.puerto) + ')';
    r.detalle = texto;
    return r;
}

// True when something is missing, with `r` already filled in. Blanks count as missing, and the
// host is reported first when both are.
bool FaltanDatos(const CuentaSmtp& c, ResultadoSmtp& r) {
    if (!c.host.trimmed().isEmpty() && !c.usuario.trimmed().isEmpty()) return false;
    r.fallo = FalloSmtp::FaltanDatos;
    r.detalle = c.host.trimmed().isEmpty() ? QStringLiteral("Falta el servidor de correo")
                                           : QStringLiteral("Falta el usuario de la cuenta de correo");
    return true;
}

// Uses the C locale because mail dates need English day and month names. The sign is taken apart
// from the digits, since dividing would lose it for offsets under an hour: -10800 s is -180
// minutes, "-0300"; -1800 s is "-0030".
QByteArray FechaRfc(const QDateTime& ahora) {
    const int offset = ahora.offsetFromUtc() / 60;
    const QString signo = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int a = std::abs(offset);
    return (QLocale::c().toString(ahora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + signo +
            QStringLiteral("%1%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

// Takes what follows the last '@' for the Message-ID, dropping a closing '>', so "<a@b>" gives
// "b"; without a domain it gives "localhost".
QByteArray DominioDe(const QString& dir) {
    const qsizetype at = dir.lastIndexOf(QLatin1Char('@'));
    QByteArray dom = at >= 0 ? UnaLinea(dir.mid(at + 1).trimmed()) : QByteArray();
    dom.replace('>', "");
    return dom.isEmpty() ? QByteArray("localhost") : dom;
}

// One exchange with the server of `cuenta`: its handle, set up with the options every exchange
// shares, and the texts those options point at, which must outlive the perform.
struct Sesion {
    const CuentaSmtp& cuenta;
    Handle hd;
    QByteArray url, usuario, clave, ca;
    Dialogo dialogo;
    char detalle[CURL_ERROR_SIZE] = {};

    explicit Sesion(const CuentaSmtp& c) : cuenta(c) {}
    // A copy would free the same handle twice, and curl would go on writing to the first object's
    // `dialogo` and `detalle`.
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // False, with the failure in `r`, when curl cannot make the handle.
    bool Abre(ResultadoSmtp& r) {
        InicializaGlobal();
        hd.h = curl_easy_init();
        if (!hd.h) {
            r.fallo = FalloSmtp::Otro;
            r.detalle = QStringLiteral("No se pudo crear la conexión SMTP");
            return false;
        }
        url = DireccionUrl(cuenta);
        usuario = cuenta.usuario.toUtf8();
        ca = cuenta.ca.toUtf8();
        clave = cuenta.clave.toUtf8();
        Prepara(hd.h, cuenta, url, usuario, clave, ca, dialogo, detalle);
        return true;
    }

    // Runs the exchange; the password's copy is wiped as soon as curl is done with it.
    ResultadoSmtp Ejecuta() {
        const CURLcode res = curl_easy_perform(hd.h);
        clave.fill('\0');
        return Resultado(res, dialogo, detalle, cuenta);
    }
};

}  // namespace

QByteArray EncabezadoCodificado(const QString& texto) {
    const QByteArray utf8 = UnaLinea(texto);
    bool ascii = true;
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) >= 0x80) ascii = false;
    if (ascii) return utf8;
    // Words of at most 45 bytes, cut between characters, so each stays under 75 encoded.
    QByteArray salida;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // 45 bytes become 60 in base64, 72 with the 12 of the markers. If the cut falls inside a
        // character it moves back to its first byte: with a two-byte character at offsets 44 and
        // 45, the word ends at 44.
        qsizetype fin = std::min(i + 45, utf8.size());
        while (fin < utf8.size() && (static_cast<unsigned char>(utf8[fin]) & 0xC0) == 0x80) --fin;
        // Decoders drop the blank between two adjacent encoded words, so it does not show up in
        // the subject.
        if (!salida.isEmpty()) salida += ' ';
        salida += "=?UTF-8?B?" + utf8.mid(i, fin - i).toBase64() + "?=";
        i = fin;
    }
    return salida;
}

ResultadoSmtp ConectaSmtp(const CuentaSmtp& c) {
    ResultadoSmtp r;
    if (FaltanDatos(c, r)) return r;
    Sesion s(c);
    if (!s.Abre(r)) return r;
    // Curl stops once the connection is set up, login included, so no MAIL command is sent.
    curl_easy_setopt(s.hd.h, CURLOPT_CONNECT_ONLY, 1L);
    return s.Ejecuta();
}

ResultadoSmtp EnviaSmtp(const CuentaSmtp& c, const MensajeSmtp& m) {
    ResultadoSmtp r;
    if (FaltanDatos(c, r)) return r;
    // Checked before connecting, so an unreadable attachment is named and nothing reaches the
    // server.
    for (const QString& a : m.adjuntos) {
        QFileInfo fi(a);
        if (!fi.isFile() || !fi.isReadable()) {
            r.fallo = FalloSmtp::Otro;
            r.detalle = QStringLiteral("No se puede leer el archivo adjunto ") + a;
            return r;
        }
    }
    Sesion s(c);
    if (!s.Abre(r)) return r;
    Handle& hd = s.hd;

    // Serves both as the envelope sender, between angle brackets, and as the From header, so it
    // has to be a bare address.
    const QByteArray de = UnaLinea(m.de.trimmed());
    const QByteArray remitente = "<" + de + ">";
    curl_easy_setopt(hd.h, CURLOPT_MAIL_FROM, remitente.constData());
    QList<QByteArray> para;
    for (const QString& p : m.para) {
        para << "<" + UnaLinea(p.trimmed()) + ">";
        hd.rcpt = curl_slist_append(hd.rcpt, para.last().constData());
    }
    curl_easy_setopt(hd.h, CURLOPT_MAIL_RCPT, hd.rcpt);
#if LIBCURL_VERSION_NUM >= 0x074500
    // Lets the send go on while at least one recipient is accepted; otherwise the first refusal
    // ends it for all. The triple L is libcurl's own spelling.
    curl_easy_setopt(hd.h, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif

    QList<QByteArray> lineas;
    lineas << "Date: " + FechaRfc(QDateTime::currentDateTime());
    lineas << "From: " + de;
    if (!m.responderA.trimmed().isEmpty()) lineas << "Reply-To: " + UnaLinea(m.responderA.trimmed());
    QStringList todos;
    for (const QString& p : m.para) todos << p.trimmed();
    lineas << "To: " + UnaLinea(todos.join(QStringLiteral(", ")));
    lineas << "Subject: " + EncabezadoCodificado(m.asunto);
    lineas << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + DominioDe(m.de) +
                  ">";
    lineas << "MIME-Version: 1.0";
    for (const QByteArray& l : lineas) hd.cabeceras = curl_slist_append(hd.cabeceras, l.constData());
    curl_easy_setopt(hd.h, CURLOPT_HTTPHEADER, hd.cabeceras);

    // multipart/mixed: the alternative bodies first, then the files.
    hd.mime = curl_mime_init(hd.h);
    curl_mime* alternativa = curl_mime_init(hd.h);
    const QByteArray texto = ConCrLf(m.texto), html = ConCrLf(m.html);
    // Plain text goes before HTML because multipart/alternative lists its versions from least to
    // most preferred.
    curl_mimepart* parte = curl_mime_addpart(alternativa);
    curl_mime_data(parte, texto.constData(), size_t(texto.size()));
    curl_mime_type(parte, "text/plain; charset=UTF-8");
    curl_mime_encoder(parte, "quoted-printable");
    parte = curl_mime_addpart(alternativa);
    curl_mime_data(parte, html.constData(), size_t(html.size()));
    curl_mime_type(parte, "text/html; charset=UTF-8");
    curl_mime_encoder(parte, "quoted-printable");
    parte = curl_mime_addpart(hd.mime);
    // Hands `alternativa` over to the outer tree, which frees it; freeing it separately would be a
    // double free.
    curl_mime_subparts(parte, alternativa);
    curl_mime_type(parte, "multipart/alternative");
    curl_slist* inline_ = curl_slist_append(nullptr, "Content-Disposition: inline");
    curl_mime_headers(parte, inline_, 1);
    for (const QString& a : m.adjuntos) {
        parte = curl_mime_addpart(hd.mime);
        const QByteArray ruta = a.toLocal8Bit();
        // Records just the path; curl reads the file during the perform, so it must still be there
        // then.
        curl_mime_filedata(parte, ruta.constData());
        // Has to follow curl_mime_filedata, which sets a file name of its own taken from the path.
        curl_mime_filename(parte, QFileInfo(a).fileName().toUtf8().constData());
        curl_mime_encoder(parte, "base64");
        curl_mime_type(parte, a.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                                                                       : "application/octet-stream");
    }
    curl_easy_setopt(hd.h, CURLOPT_MIMEPOST, hd.mime);
    return s.Ejecuta();
}

}  // namespace net
