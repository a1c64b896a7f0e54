// The curl options the library's clients set alike on a handle: the protocols a client allows
// and the check of the server it talks to over TLS. For the clients' own sources only: it reads
// curl's header.
#pragma once
#include <QByteArray>
#include <curl/curl.h>

namespace net {

// Only these protocols: `nombres` as curl names them ("smtp,smtps"), `mascara` the same for a
// libcurl older than 7.85.
inline void SoloProtocolos(CURL* h, const char* nombres, long mascara) {
#if LIBCURL_VERSION_NUM >= 0x075500
    (void)mascara;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, nombres);
#else
    (void)nombres;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS, mascara);
#endif
}

// The server's certificate and name checked, against the PEM bundle `ca` (which must outlive the
// transfer) or, when it is empty, the system's store.
inline void VerificaServidor(CURL* h, const QByteArray& ca) {
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
}

}  // namespace net
