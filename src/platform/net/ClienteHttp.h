// HTTP over libcurl: POST for the tax-agency clients (a body or multipart form parts) and GET for
// the article services; one easy handle per call, blocking the caller, TLS verification always
// on, no redirects, no proxy but the one given. Bodies are never logged.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

struct OpcionesHttp {
    int tiempoEsperaSeg = 20;   // whole call (CURLOPT_TIMEOUT_MS); the connect limit is 5 s
    QString proxy;              // empty: no proxy (the environment's proxy variables are never used)
    QString ca;                 // PEM bundle that verifies the server; empty: the system's store
    int conexionSeg = 5;        // the connect limit, within the whole call's
    qsizetype maxCuerpo = -1;   // a longer reply body ends the call (`excedido`); -1: kept up to kMaxCuerpo + 1
    bool httpRemoto = false;    // plain http:// also to hosts other than this one (an address the shop set)
};

struct RespuestaHttp {
    long estado = 0;                  // HTTP status (0 when no reply)
    QByteArray cuerpo;
    bool tiempoAgotado = false;       // CURLE_OPERATION_TIMEDOUT
    bool certificadoServidor = false; // the server's certificate was not verified (CURLE_PEER_FAILED_VERIFICATION & co.)
    bool sinConexion = false;         // no connection was made: refused, unknown host, nothing sent back
    int codigoCurl = 0;               // libcurl's result code (CURLE_OK when the exchange completed)
    QString error;                    // curl's error text; empty when the exchange completed
    bool excedido = false;            // the body went past maxCuerpo and the call was ended
};

// curl_global_init, once per program (idempotent; Post also makes sure of it).
void InicializaGlobal();
// libcurl's version: "7.88.1".
QString VersionCurl();
// "" when the address may be used: https://host..., or http:// to 127.0.0.1 or localhost (to any
// host with `httpRemoto`); otherwise the line "Dirección no permitida: <url>".
QString DireccionNoPermitida(const QString& url, bool httpRemoto = false);
// Posts the body with the headers; an address DireccionNoPermitida refuses is never connected to
// (the reply then carries the refusal as its error). A reply body is kept up to kMaxCuerpo + 1
// bytes, the rest read and dropped, so a reader can tell it was over the limit.
RespuestaHttp Post(const QString& url, const QByteArray& cuerpo,
                   const QList<QPair<QByteArray, QByteArray>>& cabeceras, const OpcionesHttp& opciones);

// Gets the address, with Post's safety and the options' limits; no headers of its own.
RespuestaHttp Get(const QString& url, const OpcionesHttp& opciones);

// One part of a multipart/form-data body: its name and bytes, and for a file part the file's
// name and content type.
struct ParteMultipart {
    QByteArray nombre, datos;
    QByteArray archivo, tipo;   // empty: a plain field
};
// Posts the parts as multipart/form-data (libcurl's MIME interface), with Post's safety and limits.
RespuestaHttp PostMultipart(const QString& url, const QList<ParteMultipart>& partes, const OpcionesHttp& opciones);

inline constexpr qsizetype kMaxCuerpo = 2 * 1024 * 1024;

}  // namespace net
