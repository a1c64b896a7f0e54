// The station's electronic-voucher settings as the client reads them: defaults, the forms it
// normalises, and the company's CUIT when the station names none.
#include "einvoice/ConfiguracionFE.h"
#include "common/UtilIni.h"
#include "support/DemoEngineFixture.h"

#include <gtest/gtest.h>

using einvoice::ConfiguracionFE;

namespace {

// Removes the whole settings file before writing the given pairs, so a key left out of the list is
// really absent and nothing from an earlier call remains.
void Seccion(const QList<QPair<const char*, const char*>>& valores) {
    QFile::remove(UtilIni().RutaArchivo(QStringLiteral("ZM000pr.INI")));
    for (const auto& [clave, valor] : valores)
        UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("FacturaElectronica"), QLatin1String(clave),
                          QString::fromUtf8(valor));
}

}  // namespace

TEST(ConfiguracionFE, ReadsTheStationsSectionWithItsDefaults) {
    // Each value arrives in a form that has to be normalised: blanks around the address, a key in
    // lower case, backslashes, quotes around a path with a space, and a CUIT with dashes.
    // URL_PADRON and SERVICIO_PADRON are left out to show an empty value and a default.
    Seccion({{"url_wsaa", " https://wsaa.afip.gov.ar/ws/services/LoginCms "},
             {"URL_WSFE", "https://servicios1.afip.gov.ar/wsfev1/service.asmx"},
             {"CERTIFICADO", "C:\\kr\\cert.pem"}, {"CA", "\"/etc/kr/afip ca.pem\""}, {"CUIT", "30-71234567-1"},
             {"PROXY", "http://proxy:3128"}, {"TIEMPO_ESPERA", "7"}});
    ConfiguracionFE c = ConfiguracionFE::Lee();
    EXPECT_EQ(c.urlWsaa, "https://wsaa.afip.gov.ar/ws/services/LoginCms");
    EXPECT_EQ(c.urlWsfe, "https://servicios1.afip.gov.ar/wsfev1/service.asmx");
    EXPECT_EQ(c.urlPadron, "");
    EXPECT_EQ(c.servicioPadron, "ws_sr_padron_a5");
    EXPECT_EQ(c.certificado, "C:/kr/cert.pem");
    EXPECT_EQ(c.ca, "/etc/kr/afip ca.pem");
    EXPECT_EQ(c.cuit, "30712345671");
    const net::OpcionesHttp h = c.Http();
    EXPECT_EQ(h.tiempoEsperaSeg, 7);
    EXPECT_EQ(h.proxy, "http://proxy:3128");
    EXPECT_EQ(h.ca, "/etc/kr/afip ca.pem");

    // An empty, zero, negative or non-numeric wait falls back to 20 seconds, while the other key
    // of the same section is still read.
    for (const char* espera : {"", "0", "-3", "diez"}) {
        Seccion({{"TIEMPO_ESPERA", espera}, {"SERVICIO_PADRON", "ws_sr_constancia_inscripcion"}});
        c = ConfiguracionFE::Lee();
        EXPECT_EQ(c.tiempoEspera, 20) << espera;
        EXPECT_EQ(c.servicioPadron, "ws_sr_constancia_inscripcion");
    }
    // The file outlives the test, so it is removed to keep later tests from reading these
    // settings.
    QFile::remove(UtilIni().RutaArchivo(QStringLiteral("ZM000pr.INI")));
}

class ConfiguracionFEEmpresa : public DemoEngineTest {};

TEST_P(ConfiguracionFEEmpresa, StationWithoutCuitTakesTheCompanys) {
    Seccion({{"URL_WSAA", "https://wsaa.afip.gov.ar/ws/services/LoginCms"}});
    EXPECT_EQ(ConfiguracionFE::Lee().cuit, "30712345671");
    // Lee picks up the changed company value on its next call, and strips its dashes too.
    Config(QStringLiteral("CUIT"), QStringLiteral("20-11111111-2"));
    EXPECT_EQ(ConfiguracionFE::Lee().cuit, "20111111112");
    // The company still holds 20-11111111-2 here, so this result can only come from the station's
    // own key.
    Seccion({{"CUIT", "30712345671"}});
    EXPECT_EQ(ConfiguracionFE::Lee().cuit, "30712345671");
    QFile::remove(UtilIni().RutaArchivo(QStringLiteral("ZM000pr.INI")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfiguracionFEEmpresa, ::testing::Bool(), testdb::NombreMotor);
