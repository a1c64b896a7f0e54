// The taxpayer registry lookup against the project's simulator: the fields and the VAT code of
// each kind of person, the CUIT as the operator may write it, and every failure flagged with its
// reason, the emptied fields empty and the two further texts untouched.
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/ModPadronAFIP.h"
#include "einvoice/Wsaa.h"
#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/SimuladorAfip.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using testenv::SimuladorAfip;

namespace {

// The starting values are marks that no lookup gives back. A field still holding "x" or "previo"
// after the call was left alone, while an empty one was emptied on purpose. The texts "uno" and
// "dos" must come through unchanged.
struct Datos {
    QString nombre, texto1 = "uno", texto2 = "dos", domicilio = "x", localidad = "x", cp = "x", provincia = "x",
                    iva = "previo";
    bool fallo = false;
    // Starts filled so that a success, which must leave it empty, is seen to clear it.
    QString mensaje = "previo";
};

// Runs one lookup on a fresh Datos, so nothing carries over from an earlier case. The call fills
// its results through the arguments; nombre has no mark in the struct and gets its "x" here.
Datos Consulta(const QString& cuit) {
    Datos d;
    d.nombre = "x";
    ModPadronAFIP::consultaPadronContribuyentesAFIP(cuit, d.nombre, d.texto1, d.texto2, d.domicilio, d.localidad, d.cp,
                                                    d.provincia, d.iva, d.fallo, d.mensaje, false);
    return d;
}

class PadronAFIP : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim_.Inicia(&error)) << error.toStdString();
        sim_.ApuntaEstacion();
        // The path comes from the configuration, so the removal has to follow ApuntaEstacion. A
        // ticket left by an earlier run would be reused and the login counts below would come out
        // one short.
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        const QJsonObject domicilio{{"direccion", "Bv. Illia 456"}, {"localidad", "Córdoba"}, {"codPostal", "5000"}};
        // Takes the person by value and adds the shared address, so that each entry below states
        // just what sets it apart.
        auto con = [&](QJsonObject o) {
            for (auto it = domicilio.begin(); it != domicilio.end(); ++it) o.insert(it.key(), it.value());
            return o;
        };
        // Tax 30 makes a registered taxpayer, 32 an exempt one and the monotributo flag a
        // monotributista; a person with none of them is the fourth kind. One entry names its
        // province instead of numbering it, and province 0 must come out as "0", not as a blank.
        // The inactive person has a full name and address, which the failure test expects not to
        // see.
        ASSERT_TRUE(sim_.Control(QJsonObject{
            {"personas",
             QJsonObject{
                 {"30685432192", con({{"razonSocial", "Distribuidora del Centro S.A."}, {"impuestos", QJsonArray{10, 30}},
                                      {"idProvincia", 3}})},
                 {"30709876542", con({{"razonSocial", "Cooperativa Escolar Nº 12"}, {"impuestos", QJsonArray{32}},
                                      {"descripcionProvincia", "CORDOBA"}})},
                 {"20234567897", con({{"apellido", "Martínez"}, {"nombre", "Jorge Alberto"}, {"monotributo", true},
                                      {"idProvincia", 3}})},
                 {"20111111112", con({{"apellido", "Pérez"}, {"nombre", "Ana"}, {"idProvincia", 0}})},
                 {"27222222220", con({{"apellido", "Gómez"}, {"nombre", "Luisa"}, {"estado", "INACTIVO"}})},
             }}}));
    }
    // The time limit lives in the station's INI file, which outlasts the test. Resetting it here
    // also covers a test that an ASSERT ended early.
    void TearDown() override { UtilIni().Escribe("ZM000pr.INI", "FacturaElectronica", "TIEMPO_ESPERA", QString()); }
    // A mode stays set until another replaces it. A failed ASSERT in here ends this helper and not
    // the calling test, which goes on already marked as failed.
    void Modo(const char* servicio, const QString& modo) {
        ASSERT_TRUE(sim_.Control(QJsonObject{{"modo", QJsonObject{{QLatin1String(servicio), modo}}}}));
    }
    SimuladorAfip sim_;
};

}  // namespace

TEST_F(PadronAFIP, EachKindOfPersonGivesItsFieldsAndVatCode) {
    // The CUITs come with dashes, spaces, slashes or bare, and must find the same person as their
    // eleven digits do.
    struct Caso {
        const char* cuit;
        const char* nombre;
        const char* provincia;
        const char* iva;
    } casos[] = {
        {"30-68543219-2", "Distribuidora del Centro S.A.", "3", "1"},   // registered: tax 30
        {"30 70987654 2", "Cooperativa Escolar Nº 12", "CORDOBA", "4"},  // exempt; province by its name
        {"20/23456789/7", "Martínez, Jorge Alberto", "3", "5"},          // monotributo
        {"20111111112", "Pérez, Ana", "0", "2"},                          // neither
    };
    testenv::GtestOperator op;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuit);
        const Datos d = Consulta(QString::fromUtf8(c.cuit));
        EXPECT_FALSE(d.fallo);
        EXPECT_EQ(d.mensaje, "");
        EXPECT_EQ(d.nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(d.domicilio, "Bv. Illia 456");
        EXPECT_EQ(d.localidad, "Córdoba");
        EXPECT_EQ(d.cp, "5000");
        EXPECT_EQ(d.provincia, c.provincia);
        EXPECT_EQ(d.iva, c.iva);
        EXPECT_EQ(d.texto1, "uno");
        EXPECT_EQ(d.texto2, "dos");
    }
    // One login for every query; the request names the company and the CUIT in digits only.
    EXPECT_EQ(sim_.Contador("loginCms"), 1);
    // The simulator keeps the latest request of the operation, so this one belongs to the last
    // case of the loop, 20111111112.
    const QString pedido = sim_.Estado().value("ultimosPedidos").toObject().value("getPersona_v2").toString();
    EXPECT_TRUE(pedido.contains("<cuitRepresentada>30712345671</cuitRepresentada>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<idPersona>20111111112</idPersona>"));

    // The service's other name logs in with a ticket of its own.
    UtilIni().Escribe("ZM000pr.INI", "FacturaElectronica", "SERVICIO_PADRON", "ws_sr_constancia_inscripcion");
    const Datos otra = Consulta("30685432192");
    // TearDown resets the time limit but not this key, so the service name has to be put back here
    // or later tests would ask for the other service.
    UtilIni().Escribe("ZM000pr.INI", "FacturaElectronica", "SERVICIO_PADRON", QString());
    EXPECT_FALSE(otra.fallo) << otra.mensaje.toStdString();
    EXPECT_EQ(otra.iva, "1");
    EXPECT_EQ(sim_.Contador("loginCms"), 2);
}

TEST_F(PadronAFIP, FailuresAreFlaggedWithTheirReasonAndLeaveTheFieldsEmpty) {
    struct Caso {
        const char* nombre;
        const char* servicio;   // mode set on it
        const char* modo;
        const char* cuit;
        const char* mensaje;    // contained in MensajeFallo
        // The registry's own answers, unknown or inactive, come back in the message alone. A
        // refused login, a timeout and a damaged reply open the error dialog as well.
        bool dialogo;           // shown in the error dialog
    } casos[] = {
        {"CUIT desconocida", "padron", "otorga", "20999999995", "No existe persona con ese Id", false},
        {"CUIT inactiva", "padron", "otorga", "27222222220", "no está activa", false},
        {"login rechazado", "wsaa", "rechaza", "30685432192", "Computador no autorizado", true},
        {"sin respuesta a tiempo", "padron", "demora:3000", "30685432192",
         "No se obtuvo respuesta de AFIP en 1 segundos", true},
        {"respuesta cortada", "padron", "malformado", "30685432192", "La respuesta de AFIP no es válida", true},
    };
    // One second against the 3000 ms delay of the timeout case; the other cases answer well within
    // it.
    UtilIni().Escribe("ZM000pr.INI", "FacturaElectronica", "TIEMPO_ESPERA", "1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A station that starts afresh: no ticket on either side, no refusal remembered.
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        // Removing the local file is not enough: the simulator refuses a new login while the
        // ticket it granted still runs.
        ASSERT_TRUE(sim_.Control(QJsonObject{{"venceTickets", true}}));
        einvoice::OlvidaEsperasDeLogin();
        // Both services go back to granting before the case sets its own mode, or the refusal of
        // the third case would still be in force in the fourth.
        Modo("wsaa", "otorga");
        Modo("padron", "otorga");
        Modo(c.servicio, QString::fromLatin1(c.modo));
        testenv::GtestOperator op;
        // Has to be set before the lookup, because the dialog opens and is answered inside that
        // call.
        if (c.dialogo) op.ExpectErrorDialog(ui::vbAbort, QString::fromUtf8(c.mensaje));
        const Datos d = Consulta(QString::fromLatin1(c.cuit));
        EXPECT_TRUE(d.fallo);
        EXPECT_TRUE(d.mensaje.contains(QString::fromUtf8(c.mensaje))) << d.mensaje.toStdString();
        for (const QString& vacio : {d.nombre, d.domicilio, d.localidad, d.cp, d.provincia}) EXPECT_EQ(vacio, "");
        // The VAT code is the exception among the results: a failure leaves it as the caller had
        // it instead of emptying it.
        EXPECT_EQ(d.iva, "previo");
        EXPECT_EQ(d.texto1, "uno");
        EXPECT_EQ(d.texto2, "dos");
        if (c.dialogo) {
            EXPECT_EQ(op.LastSeen().routine, "consultaPadronContribuyentesAFIP");
        }
    }
}

TEST_F(PadronAFIP, MissingKeyHasItsOwnBoxAndAsksNothing) {
    // Done after SetUp, which leaves the station ready to log in, so the key is the one thing
    // missing.
    secrets::SetSecret("FE_CLAVE_PRIVADA", QString());
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Falta la clave privada");
    const Datos d = Consulta("30685432192");
    EXPECT_TRUE(d.fallo);
    EXPECT_EQ(d.mensaje, einvoice::TextoFaltaClave());
    // Both counts at zero show that the key is checked before the login and before the query.
    EXPECT_EQ(sim_.Contador("loginCms"), 0);
    EXPECT_EQ(sim_.Contador("getPersona_v2"), 0);
}
