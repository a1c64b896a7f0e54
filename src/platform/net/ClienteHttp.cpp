#include "platform/net/ClienteHttp.h"
#include "platform/net/OpcionesCurl.h"

#include <QUrl>
#include <curl/curl.h>
#include <functional>
#include <mutex>

namespace net {

namespace {

struct Recepcion {
    QByteArray* cuerpo;
    qsizetype maximo = -1;   // past it the call ends
    bool* excedido = nullptr;
};

size_t Recibe(char* datos, size_t tam, size_t n, void* destino) {
    const size_t bytes = tam * n;
    Recepcion& r = *static_cast<Recepcion*>(destino);
    QByteArray& cuerpo = *r.cuerpo;
    if (r.maximo >= 0 && cuerpo.size() + qsizetype(bytes) > r.maximo) {
        *r.excedido = true;
        return 0;   // ends the transfer with a write error
    }
    // Past the limit the rest is read and dropped: the reader sees the body was too long.
    const qsizetype cabe = kMaxCuerpo + 1 - cuerpo.size();
    if (cabe > 0) cuerpo.append(datos, std::min<qsizetype>(cabe, qsizetype(bytes)));
    return bytes;
}

bool SinConexion(CURLcode c) {
    return c == CURLE_COULDNT_CONNECT || c == CURLE_COULDNT_RESOLVE_HOST || c == CURLE_COULDNT_RESOLVE_PROXY ||
           c == CURLE_GOT_NOTHING;
}

bool FallaCertificado(CURLcode c) {
    return c == CURLE_PEER_FAILED_VERIFICATION || c == CURLE_SSL_CACERT_BADFILE || c == CURLE_SSL_ISSUER_ERROR;
}

}  // namespace

void InicializaGlobal() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString VersionCurl() {
    InicializaGlobal();
    return QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version);
}

QString DireccionNoPermitida(const QString& url, bool httpRemoto) {
    const QUrl u(url, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    const QString host = u.host().toLower();
    // No user part: it only serves to make an address read as another host.
    bool permitida = u.isValid() && !host.isEmpty() && u.userInfo().isEmpty() && !url.contains(QLatin1Char('\\'))
                     && url.trimmed() == url;
    if (permitida) {
        if (esquema == QLatin1String("https"))
            permitida = true;
        else if (esquema == QLatin1String("http"))
            permitida = httpRemoto || host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
        else
            permitida = false;
    }
    return permitida ? QString() : QStringLiteral("Dirección no permitida: ") + url;
}

namespace {

// One exchange on a new easy handle with what every call shares: the allowed addresses, no
// redirects, the time limits, no proxy but the given one, TLS verified, the reply kept up to the
// limit. `cuerpo` puts the request body on the handle and gives back a MIME tree to free, if any.
RespuestaHttp Ejecuta(const QString& url, const QList<QPair<QByteArray, QByteArray>>& cabeceras,
                      const OpcionesHttp& opciones, const std::function<curl_mime*(CURL*)>& cuerpo) {
    RespuestaHttp r;
    const QString refusal = DireccionNoPermitida(url, opciones.httpRemoto);
    if (!refusal.isEmpty()) {
        r.error = refusal;
        return r;
    }
    InicializaGlobal();
    CURL* h = curl_easy_init();
    if (!h) {
        r.error = QStringLiteral("No se pudo crear la conexión HTTP");
        return r;
    }
    curl_slist* lista = nullptr;
    for (const auto& [nombre, valor] : cabeceras)
        lista = curl_slist_append(lista, (nombre + ": " + valor).constData());
    // An empty Expect keeps curl from waiting for "100 Continue" on larger bodies.
    lista = curl_slist_append(lista, "Expect:");

    const QByteArray direccion = QUrl(url).toEncoded();
    const QByteArray proxy = opciones.proxy.toUtf8();
    const QByteArray ca = opciones.ca.toUtf8();
    const long limiteMs = std::max(1, opciones.tiempoEsperaSeg) * 1000L;
    char detalle[CURL_ERROR_SIZE] = {};
    Recepcion recepcion{&r.cuerpo, opciones.maxCuerpo, &r.excedido};

    curl_easy_setopt(h, CURLOPT_URL, direccion.constData());
    SoloProtocolos(h, "http,https", long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limiteMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(std::max(1, opciones.conexionSeg) * 1000L, limiteMs));
    // An empty text turns the proxy off, the environment's variables included.
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
    VerificaServidor(h, ca);
    curl_mime* mime = cuerpo(h);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, lista);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Recibe);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &recepcion);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detalle);
    // A size the server announces past the limit ends the call before the body.
    if (opciones.maxCuerpo >= 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opciones.maxCuerpo));

    const CURLcode res = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.estado);
    if (res != CURLE_OK) {
        r.tiempoAgotado = res == CURLE_OPERATION_TIMEDOUT;
        r.excedido = r.excedido || res == CURLE_FILESIZE_EXCEEDED;
        r.certificadoServidor = FallaCertificado(res);
        r.sinConexion = SinConexion(res);
        r.codigoCurl = int(res);
        r.error = detalle[0] ? QString::fromUtf8(detalle) : QString::fromUtf8(curl_easy_strerror(res));
    }
    curl_slist_free_all(lista);
    curl_easy_cleanup(h);
    curl_mime_free(mime);
    return r;
}

}  // namespace

RespuestaHttp Post(const QString& url, const QByteArray& cuerpo,
                   const QList<QPair<QByteArray, QByteArray>>& cabeceras, const OpcionesHttp& opciones) {
    return Ejecuta(url, cabeceras, opciones, [&](CURL* h) -> curl_mime* {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, cuerpo.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
        return nullptr;
    });
}

RespuestaHttp Get(const QString& url, const OpcionesHttp& opciones) {
    return Ejecuta(url, {}, opciones, [](CURL* h) -> curl_mime* {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        return nullptr;
    });
}

RespuestaHttp PostMultipart(const QString& url, const QList<ParteMultipart>& partes, const OpcionesHttp& opciones) {
    return Ejecuta(url, {}, opciones, [&](CURL* h) {
        curl_mime* mime = curl_mime_init(h);
        for (const ParteMultipart& p : partes) {
            curl_mimepart* parte = curl_mime_addpart(mime);
            curl_mime_name(parte, p.nombre.constData());
            curl_mime_data(parte, p.datos.constData(), size_t(p.datos.size()));
            if (!p.archivo.isEmpty()) curl_mime_filename(parte, p.archivo.constData());
            if (!p.tipo.isEmpty()) curl_mime_type(parte, p.tipo.constData());
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
        return mime;
    });
}

}  // namespace net
