// The station's settings for the tax agency's web services: section [FacturaElectronica] of
// ZM000pr.INI. The shop's private key is not here: it is the installation secret
// FE_CLAVE_PRIVADA (an encrypted key's passphrase in FE_CLAVE_FRASE).
#pragma once
#include "platform/db/Secrets.h"
#include "platform/net/ClienteHttp.h"
#include <QByteArray>
#include <QString>

namespace einvoice {

struct ConfiguracionFE {
    QString urlWsaa, urlWsfe, urlPadron, servicioPadron;   // servicioPadron default "ws_sr_padron_a5"
    QString certificado, ca, cuit, proxy;                  // cuit empty in the INI: the company setting "CUIT"
    int tiempoEspera = 20;
    // Section [FacturaElectronica] of the station's ZM000pr.INI.
    static ConfiguracionFE Lee();
    net::OpcionesHttp Http() const;
};

// The names of the secrets that hold the shop's key and its passphrase.
inline constexpr const char* kSecretoClave = "FE_CLAVE_PRIVADA";
inline constexpr const char* kSecretoFrase = "FE_CLAVE_FRASE";

// The shop's private key (PEM) and its passphrase, read from the installation secrets into locked
// memory only, wiped when this goes. Pem() and Frase() are views of that memory, for OpenSSL.
struct ClaveTienda {
    secrets::SecretBuffer pem, frase;
    static ClaveTienda Lee();
    bool Falta() const;   // no key stored, or only blanks
    QByteArray Pem() const { return QByteArray::fromRawData(pem.c_str(), qsizetype(pem.size())); }
    QByteArray Frase() const { return QByteArray::fromRawData(frase.c_str(), qsizetype(frase.size())); }
};
// "Falta configurar <clave> en la sección [FacturaElectronica] de ZM000pr.INI"
QString TextoFaltaConfigurar(const QString& clave);
// "Falta la clave privada (guárdela con kr-db secret FE_CLAVE_PRIVADA --archivo …)"
QString TextoFaltaClave();

}  // namespace einvoice
