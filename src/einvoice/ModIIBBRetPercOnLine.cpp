/*
 * Finds the Ingresos Brutos perception rate of a CUIT on a date and answers it as text with two
 * decimals. Settings come from the ini file; with a URL set the online service is asked first, and
 * the local lists are searched when that gives no rate and a folder is set. Both searches run
 * through a waiting window and hand back a Resultado with an optional rate and its errors. Errors
 * go to the log and are not thrown, so the caller sees just a rate or an empty text.
 */
#include "einvoice/ModIIBBRetPercOnLine.h"

#include "common/ModGlobal_Cuit.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "einvoice/FrmEsperaConsultaIIBB.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Format.h"

#include <limits>
#include <memory>

namespace ModIIBBRetPercOnLine {

QString AlicuotaPercepcionOnLine;

namespace {

// A search of the lists shorter than this shows no window.
constexpr int kPadronesSinVentanaMs = 500;

void AlRegistro(const QStringList& errores) {
    for (const QString& e : errores)
        errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                              errorlog::Linea(errorlog::ParteRutina(QStringLiteral("ObtieneAlicuotaIIBB")),
                                              QStringLiteral("Percepción de Ingresos Brutos: ") + e, 0));
}

}  // namespace

ConfiguracionIIBB ConfiguracionIIBB::Lee() {
    const UtilIni ini;
    const auto valor = [&](const char* clave) {
        return ini.Lee(ModGlobal::ArchivoIni(), QStringLiteral("PercepcionIIBB"), QLatin1String(clave), QString())
            .trimmed();
    };
    ConfiguracionIIBB c;
    c.url = valor("URL");
    c.usuario = valor("USUARIO");
    c.carpetaPadrones = valor("CARPETA_PADRONES").replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool ok = false;
    const int segundos = valor("TIEMPO_ESPERA").toInt(&ok);
    // A missing, non-numeric, zero or negative value leaves the default wait of the field in
    // place.
    if (ok && segundos > 0) c.tiempoEspera = segundos;
    return c;
}

net::OpcionesHttp ConfiguracionIIBB::Http() const {
    net::OpcionesHttp o;
    o.tiempoEsperaSeg = tiempoEspera;
    return o;
}

// cfg is taken by value because the user may be filled in below without touching the caller's
// settings.
QString ObtieneAlicuota(ConfiguracionIIBB cfg, const QString& cuit, const QDate& fecha) {
    std::optional<double> tasa;
    if (!cfg.url.isEmpty()) {
        if (cfg.usuario.isEmpty()) cfg.usuario = ModGlobal::DigitosDe(ModGlobal::Cfg(QStringLiteral("CUIT")).trimmed());
        std::optional<QString> guardada = secrets::Secret(QLatin1String(kSecretoClave));
        if (!guardada || guardada->trimmed().isEmpty()) {
            AlRegistro({QStringLiteral("Falta la clave del servicio de Rentas (guárdela con kr-db secret %1)")
                            .arg(QLatin1String(kSecretoClave))});
        } else {
            // The worker keeps its own copy; both are wiped once the query has ended.
            auto clave = std::make_shared<QByteArray>(guardada->toUtf8());
            secrets::Wipe(*guardada);
            auto r = std::make_shared<Resultado>();
            // The work captures shared pointers and copies, not references, because it may still
            // be running after the wait has given up and this function has returned. The limit
            // goes in milliseconds: 20 seconds are passed as 20000.
            const bool aTiempo = FrmEsperaConsultaIIBB::Espera(
                [r, cfg, clave, cuit, fecha] {
                    *r = ConsultaEnLinea(cfg, *clave, cuit, fecha);
                    secrets::Wipe(*clave);
                },
                cfg.tiempoEspera * 1000);
            if (!aTiempo) {
                // A late worker may still write to the old result, so a fresh one takes its place
                // before the error is added.
                r = std::make_shared<Resultado>();
                r->errores << QStringLiteral("Rentas no respondió en %1 segundos").arg(cfg.tiempoEspera);
            }
            AlRegistro(r->errores);
            tasa = r->tasa;
        }
    }
    // The test is whether there is a rate, not its value: an online rate of 0 is an answer and the
    // lists are not searched.
    if (!tasa && !cfg.carpetaPadrones.isEmpty()) {
        const QString carpeta = cfg.carpetaPadrones;
        // Local files: the limit only bounds the window, the search itself always ends.
        auto r = std::make_shared<Resultado>();
        FrmEsperaConsultaIIBB::Espera([r, carpeta, cuit, fecha] { *r = BuscaEnPadrones(carpeta, cuit, fecha); },
                                      std::numeric_limits<int>::max(), kPadronesSinVentanaMs);
        AlRegistro(r->errores);
        tasa = r->tasa;
    }
    // An empty text means that no rate was found, which differs from "0.00", a rate of zero.
    if (!tasa) return QString();
    return vb::Format(*tasa, QStringLiteral("0.00"));
}

}  // namespace ModIIBBRetPercOnLine
