// The shop's certificate and key with OpenSSL: reading and checking them, and the CMS signature
// of the login request. The key is only ever read from memory (BIO_new_mem_buf), never from or to
// a file.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace net::cms {

// OpenSSL's version: "3.0.11".
QString VersionOpenSsl();

struct Certificado {
    bool ok = false;
    QString error;
    QString sujeto;       // "C=AR, O=..., CN=..., serialNumber=CUIT ..."
    QDateTime venceUtc;
    QByteArray pem;
};

// error: "No se encontró el certificado <path>", unreadable, or not a certificate.
Certificado LeeCertificado(const QString& rutaPem);
// Whether the PEM key (decrypted with frase when encrypted) matches the certificate; error when
// it cannot be read (a mismatch is false with no error). Never prompts for a passphrase.
bool ClaveCorresponde(const Certificado& c, const QByteArray& clavePem, const QByteArray& frase, QString* error);
// CMS_sign with content included and CMS_BINARY; DER. Empty with error when it cannot sign.
QByteArray Firma(const QByteArray& contenido, const Certificado& c, const QByteArray& clavePem,
                 const QByteArray& frase, QString* error);

}  // namespace net::cms
