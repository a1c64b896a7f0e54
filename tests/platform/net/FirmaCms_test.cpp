// The shop's certificate and key, and the CMS signature of the login request, checked against a
// throwaway certificate made here and verified with OpenSSL's own CMS_verify.
#include "platform/net/FirmaCms.h"
#include "platform/net/OpenSsl.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>
#include <openssl/pem.h>

namespace {

using namespace net::ossl;

QByteArray ClavePem(EVP_PKEY* k, const char* frase = nullptr) {
    Bio b(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(b.get(), k, frase ? EVP_aes_256_cbc() : nullptr,
                             reinterpret_cast<const unsigned char*>(frase), frase ? int(strlen(frase)) : 0, nullptr,
                             nullptr);
    return Contenido(b.get());
}

// A self-signed certificate of the shop, valid from now for `dias` days, with its key.
struct Tienda {
    Clave clave{EVP_EC_gen("P-256")};
    Cert cert{X509_new()};
    QString ruta;

    explicit Tienda(long dias = 30) {
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 7);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), dias * 86400);
        X509_NAME* n = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(n, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("AR"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Almacén"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(n, "serialNumber", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("CUIT 30712345671"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), n);
        X509_set_pubkey(cert.get(), clave.get());
        X509_sign(cert.get(), clave.get(), EVP_sha256());
        Bio b(BIO_new(BIO_s_mem()));
        PEM_write_bio_X509(b.get(), cert.get());
        ruta = testenv::TempFolder(QStringLiteral("cms")) + QStringLiteral("/cliente.pem");
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(Contenido(b.get()));
    }
};

}  // namespace

TEST(FirmaCms, CertificateGivesSubjectAndExpiryOrSaysWhyNot) {
    const Tienda t(30);
    const auto c = net::cms::LeeCertificado(t.ruta);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.sujeto, "C=AR, CN=Almacén, serialNumber=CUIT 30712345671");
    EXPECT_LE(std::abs(c.venceUtc.secsTo(QDateTime::currentDateTimeUtc().addDays(30))), 5);
    EXPECT_EQ(c.venceUtc.timeSpec(), Qt::UTC);
    EXPECT_TRUE(c.pem.startsWith("-----BEGIN CERTIFICATE-----"));

    const QString falta = testenv::TempFolder(QStringLiteral("cms-falta")) + QStringLiteral("/no.pem");
    EXPECT_EQ(net::cms::LeeCertificado(falta).error, "No se encontró el certificado " + falta);
    const QString basura = testenv::TempFolder(QStringLiteral("cms-basura")) + QStringLiteral("/basura.pem");
    QFile f(basura);
    f.open(QIODevice::WriteOnly);
    f.write(ClavePem(t.clave.get()));   // a key is not a certificate
    f.close();
    const auto b = net::cms::LeeCertificado(basura);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.error, "El archivo " + basura + " no es un certificado PEM");
}

TEST(FirmaCms, KeyMatchesOnlyItsCertificateAndAnEncryptedOneNeedsItsPassphrase) {
    const Tienda t;
    const Tienda otra;
    const auto c = net::cms::LeeCertificado(t.ruta);
    const QByteArray cifrada = ClavePem(t.clave.get(), "frase secreta");
    const struct {
        const char* caso;
        QByteArray clave, frase;
        bool corresponde, error;
    } casos[] = {
        {"its key", ClavePem(t.clave.get()), {}, true, false},
        {"another shop's key", ClavePem(otra.clave.get()), {}, false, false},
        {"encrypted, right passphrase", cifrada, "frase secreta", true, false},
        {"encrypted, wrong passphrase", cifrada, "otra", false, true},
        {"encrypted, no passphrase (never prompts)", cifrada, {}, false, true},
        {"not a key", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", {}, false, true},
        {"empty", {}, {}, false, true},
    };
    for (const auto& k : casos) {
        QString error = QStringLiteral("sin tocar");
        EXPECT_EQ(net::cms::ClaveCorresponde(c, k.clave, k.frase, &error), k.corresponde) << k.caso;
        EXPECT_EQ(!error.isEmpty(), k.error) << k.caso << ": " << error.toStdString();
    }
}

TEST(FirmaCms, SignatureCarriesTheContentByteForByteAndVerifiesWithTheCertificate) {
    const Tienda t;
    const auto c = net::cms::LeeCertificado(t.ruta);
    // Bare line feeds and a trailing blank: CMS_BINARY keeps them as they are.
    const QByteArray tra = "<loginTicketRequest version=\"1.0\">\n<service>wsfe</service>\n</loginTicketRequest> \n";
    QString error;
    const QByteArray der = net::cms::Firma(tra, c, ClavePem(t.clave.get(), "f"), "f", &error);
    ASSERT_FALSE(der.isEmpty()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    Cms cms(d2i_CMS_ContentInfo(nullptr, &p, long(der.size())));
    ASSERT_TRUE(cms);
    EXPECT_EQ(CMS_is_detached(cms.get()), 0);
    Almacen confianza(X509_STORE_new());
    X509_STORE_add_cert(confianza.get(), t.cert.get());
    Bio salida(BIO_new(BIO_s_mem()));
    ASSERT_EQ(CMS_verify(cms.get(), nullptr, confianza.get(), nullptr, salida.get(), CMS_BINARY), 1);
    EXPECT_EQ(Contenido(salida.get()), tra);
    // The signer's certificate travels in the message, as the login service needs it.
    STACK_OF(X509)* firmantes = CMS_get0_signers(cms.get());
    ASSERT_NE(firmantes, nullptr);
    EXPECT_EQ(X509_cmp(sk_X509_value(firmantes, 0), t.cert.get()), 0);
    sk_X509_free(firmantes);

    // Another shop's key signs nothing.
    const Tienda otra;
    EXPECT_TRUE(net::cms::Firma(tra, c, ClavePem(otra.clave.get()), {}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
