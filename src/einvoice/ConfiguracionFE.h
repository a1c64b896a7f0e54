// The station's settings for the tax agency's web services: section [FacturaElectronica] of
// ZM000pr.INI. The shop's private key is not here: it is the installation secret
// FE_CLAVE_PRIVADA (an encrypted key's passphrase in FE_CLAVE_FRASE).
#pragma once
#include "platform/net/ClienteHttp.h"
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

}  // namespace einvoice
