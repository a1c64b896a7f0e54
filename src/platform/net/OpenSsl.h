// OpenSSL objects owned by C++ code: freed when they go out of scope; and what a memory BIO holds.
#pragma once
#include <QByteArray>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace net::ossl {

template <typename T, void (*F)(T*)>
struct Libera {
    void operator()(T* p) const { F(p); }
};
using Bio = std::unique_ptr<BIO, Libera<BIO, BIO_free_all>>;
using Clave = std::unique_ptr<EVP_PKEY, Libera<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Libera<X509, X509_free>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Libera<CMS_ContentInfo, CMS_ContentInfo_free>>;
using Almacen = std::unique_ptr<X509_STORE, Libera<X509_STORE, X509_STORE_free>>;
using CtxAlmacen = std::unique_ptr<X509_STORE_CTX, Libera<X509_STORE_CTX, X509_STORE_CTX_free>>;

inline QByteArray Contenido(BIO* bio) {
    char* datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    return QByteArray(datos, qsizetype(n));
}

}  // namespace net::ossl
