/*
 * Builds a small certificate chain with OpenSSL and saves it as PEM files. CreaCertificados makes
 * three key pairs, then has Emite issue a self-signed authority and, with that authority's key, a
 * server and a client certificate; the authority has to exist before the other two. PemCert and
 * PemClave turn the results into text and Escribe stores them. A failure at any step comes back as
 * false or a null certificate, and CreaCertificados words the message.
 */
#include "app/simulador/Certificados.h"
#include "platform/net/OpenSsl.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace afipsim {

namespace ossl = net::ossl;

namespace {

using ossl::Bio;
using ossl::Cert;
using ossl::Clave;

// The shop's key is RSA as the agency asks; the authority's and the server's are P-256, which are
// made in a moment.
Clave NuevaClaveRsa() { return Clave(EVP_RSA_gen(2048)); }
Clave NuevaClaveEc() { return Clave(EVP_EC_gen("P-256")); }

// One extension of the certificate, given as OpenSSL's configuration text names it.
bool Extension(X509* cert, X509* emisor, int nid, const char* valor) {
    // The context tells OpenSSL which certificates the text refers to: "hash" is computed from the
    // subject's key, and "keyid:always" is read from the issuer. No configuration database is
    // attached, so values cannot refer to named sections.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emisor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!ext) return false;
    // X509_add_ext stores a copy, at the end because of the -1, so the extension is freed here
    // whether or not it was added.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// One entry of the subject name; the value owns its UTF-8 bytes, while the field name is a
// literal.
struct Sujeto {
    const char* campo;
    QByteArray valor;
};

// A certificate of `clave` with that subject, signed by the issuer (itself when emisor is null).
Cert Emite(EVP_PKEY* clave, std::initializer_list<Sujeto> sujeto, X509* emisor, EVP_PKEY* claveEmisor, int dias,
           std::initializer_list<std::pair<int, const char*>> extensiones) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serie[16];
    if (RAND_bytes(serie, sizeof serie) != 1) return nullptr;
    // Clearing the top bit keeps the serial within 16 bytes once encoded; with it set, DER would
    // need a leading zero byte to keep the number positive.
    serie[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
    ASN1_INTEGER* numero = BN_to_ASN1_INTEGER(bn, nullptr);
    BN_free(bn);
    X509_set_serialNumber(cert.get(), numero);
    ASN1_INTEGER_free(numero);
    // Validity starts an hour back, so a peer whose clock runs slightly behind still accepts the
    // new certificate. The end is days times 86400 seconds: 730 days give 63072000.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(dias) * 86400);
    X509_set_pubkey(cert.get(), clave);
    X509_NAME* nombre = X509_get_subject_name(cert.get());
    for (const Sujeto& s : sujeto)
        X509_NAME_add_entry_by_txt(nombre, s.campo, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(s.valor.constData()), -1, -1, 0);
    // The subject must be complete by now, because a self-signed certificate copies its own
    // subject as issuer. The public key must be set too, since the key identifier is derived from
    // it.
    X509* firmante = emisor ? emisor : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(firmante));
    for (const auto& [nid, valor] : extensiones)
        if (!Extension(cert.get(), firmante, nid, valor)) return nullptr;
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(cert.get(), claveEmisor ? claveEmisor : clave, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

QByteArray PemCert(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    return ossl::Contenido(bio.get());
}

// No cipher or passphrase is given, so the key comes out as unencrypted PEM.
QByteArray PemClave(EVP_PKEY* clave) {
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), clave, nullptr, nullptr, 0, nullptr, nullptr);
    return ossl::Contenido(bio.get());
}

// QSaveFile writes to a temporary file that replaces the target at commit, so a failure leaves an
// existing file as it was. Permissions are narrowed before the data goes in, and commit also
// reports an earlier failed write.
bool Escribe(const QString& ruta, const QByteArray& datos, bool privado, QString* error) {
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) {
        if (privado) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(datos);
        if (f.commit()) return true;
    }
    if (error) *error = "No se pudo escribir " + ruta + ": " + f.errorString();
    return false;
}

}  // namespace

bool CreaCertificados(const QString& carpeta, const QString& cuit, QByteArray* claveCliente, QString* error) {
    if (!QDir().mkpath(carpeta)) {
        if (error) *error = "No se pudo crear la carpeta " + carpeta;
        return false;
    }
    Clave claveCa = NuevaClaveEc(), claveServidor = NuevaClaveEc(), claveShop = NuevaClaveRsa();
    if (!claveCa || !claveServidor || !claveShop) {
        if (error) *error = "No se pudieron generar las claves";
        return false;
    }
    // Needs its subject key identifier, because the two certificates below point to it through
    // their authority key identifier.
    Cert ca = Emite(claveCa.get(), {{"O", "kr-afip-sim"}, {"CN", "Autoridad de prueba del simulador AFIP"}}, nullptr,
                    nullptr, 3650,
                    {{NID_basic_constraints, "critical,CA:TRUE"},
                     {NID_key_usage, "critical,keyCertSign,cRLSign"},
                     {NID_subject_key_identifier, "hash"}});
    // Without the test on ca, a null issuer would make Emite treat this as a self-issued
    // certificate.
    Cert servidor = ca ? Emite(claveServidor.get(), {{"O", "kr-afip-sim"}, {"CN", "127.0.0.1"}}, ca.get(),
                               claveCa.get(), 3650,
                               {{NID_basic_constraints, "critical,CA:FALSE"},
                                {NID_key_usage, "critical,digitalSignature"},
                                {NID_ext_key_usage, "serverAuth"},
                                {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                {NID_authority_key_identifier, "keyid:always"}})
                       : nullptr;
    // With cuit "30712345671" the subject's serialNumber reads "CUIT 30712345671".
    Cert cliente = ca ? Emite(claveShop.get(),
                              {{"O", "kr-ventas demo"}, {"CN", "kr-ventas"}, {"serialNumber", ("CUIT " + cuit).toUtf8()}},
                              ca.get(), claveCa.get(), 730,
                              {{NID_basic_constraints, "critical,CA:FALSE"},
                               {NID_key_usage, "critical,digitalSignature,nonRepudiation"},
                               {NID_authority_key_identifier, "keyid:always"}})
                      : nullptr;
    if (!ca || !servidor || !cliente) {
        if (error) *error = "No se pudieron emitir los certificados";
        return false;
    }
    const QString base = carpeta + "/";
    // Stops at the first file that fails; those already written stay. The authority's key is not
    // saved, so another call starts a new authority and replaces all four files.
    if (!Escribe(base + "ca.pem", PemCert(ca.get()), false, error) ||
        !Escribe(base + "servidor.pem", PemCert(servidor.get()), false, error) ||
        !Escribe(base + "servidor.key", PemClave(claveServidor.get()), true, error) ||
        !Escribe(base + "cliente.pem", PemCert(cliente.get()), false, error))
        return false;
    // Handed over once every file is in place, so on failure the caller's variable is untouched.
    if (claveCliente) *claveCliente = PemClave(claveShop.get());
    return true;
}

}  // namespace afipsim
