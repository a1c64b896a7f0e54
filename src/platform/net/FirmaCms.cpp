/*
 * Reads the certificate, checks that a private key belongs to it and signs content as CMS, all
 * through OpenSSL. LeeCertificado turns a file into a Certificado, whose `pem` text
 * ClaveCorresponde and Firma parse again on each call, so no OpenSSL object outlives a function.
 * Failures come back as Spanish text, and the error paths empty OpenSSL's per-thread error queue
 * so an old reason does not turn up in a later message.
 */
#include "platform/net/FirmaCms.h"

#include "platform/net/OpenSsl.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>

namespace net::cms {

namespace {

using ossl::Bio;
using ossl::Cert;
using ossl::Cms;

// A memory BIO reading the bytes where they are: the key is never copied by OpenSSL's reader.
Bio Lectura(const QByteArray& bytes) {
    // The BIO points into `bytes`, which must outlive it and stay unchanged.
    return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

// Returns the newest error and empties the queue; some callers use it just for the emptying.
QString UltimoError() {
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    if (!e) return QString();
    char texto[256];
    ERR_error_string_n(e, texto, sizeof texto);
    return QString::fromLatin1(texto);
}

// Hands OpenSSL the passphrase given; with none, an encrypted key fails instead of prompting.
int Frase(char* buf, int tam, int, void* u) {
    const QByteArray& frase = *static_cast<const QByteArray*>(u);
    // OpenSSL asks for a phrase only when the key is encrypted, so an empty one does no harm to a
    // plain key. One longer than the buffer fails instead of being cut short.
    if (frase.isEmpty() || frase.size() > tam) return -1;
    std::memcpy(buf, frase.constData(), size_t(frase.size()));
    return int(frase.size());
}

Cert Certificado509(const QByteArray& pem) {
    auto bio = Lectura(pem);
    return Cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

// A damaged key and a wrong phrase get the same message; OpenSSL's own reason is discarded.
ossl::Clave Clave(const QByteArray& clavePem, const QByteArray& frase, QString* error) {
    auto bio = Lectura(clavePem);
    ossl::Clave k(PEM_read_bio_PrivateKey(bio.get(), nullptr, &Frase, const_cast<QByteArray*>(&frase)));
    if (!k) {
        UltimoError();
        if (error) *error = QStringLiteral("La clave privada no se puede leer (dañada o con otra frase)");
    }
    return k;
}

}  // namespace

QString VersionOpenSsl() { return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION_STRING)); }

// `ok` means that the certificate could be read, not that it is still in force: the expiry is
// stored but not compared with the clock.
Certificado LeeCertificado(const QString& rutaPem) {
    Certificado c;
    QFile f(rutaPem);
    if (!QFileInfo::exists(rutaPem)) {
        c.error = QStringLiteral("No se encontró el certificado ") + rutaPem;
        return c;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("No se puede leer el certificado %1: %2").arg(rutaPem, f.errorString());
        return c;
    }
    const auto x = Certificado509(f.readAll());
    if (!x) {
        UltimoError();
        c.error = QStringLiteral("El archivo %1 no es un certificado PEM").arg(rutaPem);
        return c;
    }
    Bio mem(BIO_new(BIO_s_mem()));
    // Without ESC_MSB, accented letters stay as UTF-8 instead of backslash escapes; without SPC_EQ
    // the fields read "CN=x" rather than "CN = x".
    X509_NAME_print_ex(mem.get(), X509_get_subject_name(x.get()), 0,
                       (XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB & ~XN_FLAG_SPC_EQ) | ASN1_STRFLGS_UTF8_CONVERT);
    c.sujeto = QString::fromUtf8(ossl::Contenido(mem.get()));
    tm vence{};
    // tm counts years from 1900 and months from 0, so tm_mon 11 is December. If the conversion
    // fails, venceUtc stays invalid and the read still succeeds.
    if (ASN1_TIME_to_tm(X509_get0_notAfter(x.get()), &vence) == 1)
        c.venceUtc = QDateTime(QDate(vence.tm_year + 1900, vence.tm_mon + 1, vence.tm_mday),
                               QTime(vence.tm_hour, vence.tm_min, vence.tm_sec), Qt::UTC);
    // Encoded anew from the parsed object, so text around the certificate, or further ones in the
    // same file, are not kept.
    Bio salida(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(salida.get(), x.get());
    c.pem = ossl::Contenido(salida.get());
    c.ok = true;
    return c;
}

bool ClaveCorresponde(const Certificado& c, const QByteArray& clavePem, const QByteArray& frase, QString* error) {
    if (error) error->clear();
    const auto x = Certificado509(c.pem);
    if (!x) {
        if (error) *error = QStringLiteral("El certificado no se puede leer");
        return false;
    }
    const auto k = Clave(clavePem, frase, error);
    if (!k) return false;
    const bool corresponde = X509_check_private_key(x.get(), k.get()) == 1;
    // A mismatch leaves an entry in the error queue, although here it is an ordinary answer.
    ERR_clear_error();
    return corresponde;
}

QByteArray Firma(const QByteArray& contenido, const Certificado& c, const QByteArray& clavePem,
                 const QByteArray& frase, QString* error) {
    if (error) error->clear();
    const auto x = Certificado509(c.pem);
    if (!x) {
        if (error) *error = QStringLiteral("El certificado no se puede leer");
        return {};
    }
    const auto k = Clave(clavePem, frase, error);
    if (!k) return {};
    auto datos = Lectura(contenido);
    // CMS_BINARY signs the bytes as they are, with no line-end conversion. The null argument means
    // no extra certificates; the signer's own is still included.
    Cms cms(CMS_sign(x.get(), k.get(), nullptr, datos.get(), CMS_BINARY));
    Bio der(BIO_new(BIO_s_mem()));
    if (!cms || i2d_CMS_bio(der.get(), cms.get()) != 1) {
        const QString motivo = UltimoError();
        if (error) *error = QStringLiteral("No se pudo firmar el pedido de acceso: ") + motivo;
        return {};
    }
    return ossl::Contenido(der.get());
}

}  // namespace net::cms
