/*
 * Builds the settings and the signing key that the tax-agency clients work with, each read afresh
 * from its own store: the station's INI file, with the company settings behind it for the CUIT,
 * and the installation secrets. A missing required value is not reported here. It stays empty, and
 * the caller tests for it and takes the warning's wording from the text functions.
 */
#include "einvoice/ConfiguracionFE.h"

#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Inicio.h"

#include <QRegularExpression>
#include <algorithm>

namespace einvoice {

ConfiguracionFE ConfiguracionFE::Lee() {
    const UtilIni ini;
    const QString seccion = QStringLiteral("FacturaElectronica");
    const auto valor = [&](const char* clave, const QString& defecto = QString()) {
        return ini.Lee(ModGlobal::ArchivoIni(), seccion, QLatin1String(clave), defecto).trimmed();
    };
    // Windows paths are turned to forward slashes, so "C:\fe\ca.pem" is kept as "C:/fe/ca.pem".
    const auto ruta = [](QString r) { return r.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    ConfiguracionFE c;
    c.urlWsaa = valor("URL_WSAA");
    c.urlWsfe = valor("URL_WSFE");
    c.urlPadron = valor("URL_PADRON");
    c.servicioPadron = valor("SERVICIO_PADRON");
    if (c.servicioPadron.isEmpty()) c.servicioPadron = QStringLiteral("ws_sr_padron_a5");
    c.certificado = ruta(valor("CERTIFICADO"));
    c.ca = ruta(valor("CA"));
    c.proxy = valor("PROXY");
    c.cuit = valor("CUIT");
    if (c.cuit.isEmpty()) c.cuit = ModGlobal::Cfg(QStringLiteral("CUIT")).trimmed();
    // The agency takes the number as digits only ("30-71234567-1" is 30712345671).
    static const QRegularExpression separadores(QStringLiteral("[-\\s/]"));
    c.cuit.remove(separadores);
    bool ok = false;
    // Only a positive whole number replaces the default: "45" gives 45 seconds, while a blank,
    // "abc", "0" or "-5" keeps the 20 of the struct.
    const int segundos = valor("TIEMPO_ESPERA").toInt(&ok);
    if (ok && segundos > 0) c.tiempoEspera = segundos;
    return c;
}

ClaveTienda ClaveTienda::Lee() {
    ClaveTienda c;
    const auto lee = [](const char* nombre, secrets::SecretBuffer& destino) {
        std::optional<QString> valor = secrets::Secret(QLatin1String(nombre));
        if (!valor) return;
        destino = secrets::SecretBuffer::Utf8(*valor);
        // The QString is an ordinary copy of the secret, so it is wiped as soon as the buffer
        // holds the bytes.
        secrets::Wipe(*valor);
    };
    lee(kSecretoClave, c.pem);
    lee(kSecretoFrase, c.frase);
    return c;
}

bool ClaveTienda::Falta() const {
    // An empty buffer also counts as missing, since all_of is true over no characters.
    return std::all_of(pem.c_str(), pem.c_str() + pem.size(), [](char ch) { return QChar::isSpace(uchar(ch)); });
}

QString TextoFaltaConfigurar(const QString& clave) {
    return QStringLiteral("Falta configurar %1 en la sección [FacturaElectronica] de ZM000pr.INI").arg(clave);
}

QString TextoFaltaClave() {
    return QStringLiteral("Falta la clave privada (guárdela con kr-db secret FE_CLAVE_PRIVADA --archivo …)");
}

net::OpcionesHttp ConfiguracionFE::Http() const {
    net::OpcionesHttp o;
    o.tiempoEsperaSeg = tiempoEspera;
    o.proxy = proxy;
    o.ca = ca;
    return o;
}

}  // namespace einvoice
