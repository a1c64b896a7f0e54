// The provincial rate's two sources: the rate lists searched in place (validity, regime, the CUIT
// as a whole field, the last line, files passed over), and the on-line query as the simulator
// receives and answers it.
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <unistd.h>

using ModIIBBRetPercOnLine::BuscaEnPadrones;
using testenv::SimuladorAfip;

namespace {

// Replaces whatever the file held. The QFile closes on return, so the bytes are on disk before the
// search opens the file.
void EscribeArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

// The search must pick by regime letter, by validity dates (written ddMMyyyy) and by the exact
// CUIT field. The wrong lines carry rates of their own, such as 9,99 or 7,77, so a mistaken match
// shows which rule was broken.
TEST(PadronesIIBB, TheLatestListCoveringTheDateGivesTheRateOfTheWholeCuitField) {
    const QString carpeta = testenv::TempFolder("padrones");
    // December's list, and one from the 15th on; "R" lines and longer CUITs around the real ones.
    EscribeArchivo(carpeta + "/a-diciembre.txt",
            "P;25112026;01122026;31122026;30685432192;D;S;N;2,00;1\r\n"
            "R;25112026;01122026;31122026;20234567897;D;S;N;9,99;1\r\n"
            "P;25112026;01122026;31122026;202345678971;D;S;N;7,77;1\r\n"
            "P;25112026;01122026;31122026;20234567897;D;S;N;1,50;2\r\n");
    // 130685432192 ends with a CUIT that is searched for, and 202345678971 in the other list
    // begins with one. A plain text search would take either and answer 8,88 or 7,77.
    EscribeArchivo(carpeta + "/b-quincena.txt",
            "P;10122026;15122026;31122026;130685432192;D;S;N;8,88;1\n"
            "P;10122026;15122026;31122026;30685432192;D;S;N;3,50;1\n"
            "P;10122026;15122026;31122026;30709876542;D;S;N;0,00;0");   // no line break at the end
    // Holds a CUIT of the cases with a rate of 9,00, but its extension rules it out. It must be
    // passed over silently, as the cases expect no errors.
    EscribeArchivo(carpeta + "/notas.csv", "P;1;2;3;30685432192;x;x;x;9,00;1\n");   // not a list
    struct Caso {
        const char* cuit;
        QDate fecha;
        // No value means that no list in force has the CUIT; 0.0 means that it is listed with a
        // zero rate. The two must stay apart.
        std::optional<double> tasa;
    } casos[] = {
        {"30685432192", QDate(2026, 12, 20), 3.5},   // both cover the date: the later valid-from wins
        {"30685432192", QDate(2026, 12, 10), 2.0},   // only December's covers it
        {"30685432192", QDate(2027, 1, 5), std::nullopt},
        {"20234567897", QDate(2026, 12, 20), 1.5},   // the "R" line and the longer CUIT do not count
        {"30709876542", QDate(2026, 12, 31), 0.0},   // the last line, without its line break
        {"2023456789", QDate(2026, 12, 20), std::nullopt},
        {"20111111112", QDate(2026, 12, 20), std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cuit) + " " + c.fecha.toString(Qt::ISODate).toStdString());
        // For 20234567897 on 20 December the later list is also in force but lacks the CUIT, so
        // the search must go on to December's list and find 1,50.
        const auto r = BuscaEnPadrones(carpeta, c.cuit, c.fecha);
        // The expected rates (3.5, 2.0, 1.5 and 0.0) are exact in binary, so comparing doubles for
        // equality holds here.
        EXPECT_EQ(r.tasa, c.tasa);
        // A CUIT that is in no list is an ordinary answer and not an error.
        EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join('\n').toStdString();
    }
}

TEST(PadronesIIBB, ListsThatCannotBeReadAreSkippedWithTheirReason) {
    const QString carpeta = testenv::TempFolder("padrones-malos");
    EscribeArchivo(carpeta + "/bueno.txt", "P;25112026;01122026;31122026;30685432192;D;S;N;2,00;1\n");
    // Carries the CUIT with another rate, so that reading it in spite of its format would change
    // the result from 2.0.
    EscribeArchivo(carpeta + "/otro-formato.txt", "CUIT,ALICUOTA\n30685432192,9.00\n");
    EscribeArchivo(carpeta + "/vacio.txt", "");
    const bool sinPermisos = ::geteuid() != 0;   // root reads any file
    if (sinPermisos) {
        EscribeArchivo(carpeta + "/ilegible.txt", "P;25112026;01122026;31122026;30685432192;D;S;N;9,00;1\n");
        // Permissions are taken away after the writing, which needs them. Its rate of 9,00 would
        // show if the file were read after all.
        QFile(carpeta + "/ilegible.txt").setPermissions(QFileDevice::Permissions());
    }
    const auto r = BuscaEnPadrones(carpeta, "30685432192", QDate(2026, 12, 20));
    EXPECT_EQ(r.tasa, 2.0);
    // Joined into one text, so the checks do not depend on the order in which the folder is read.
    const QString errores = r.errores.join('\n');
    EXPECT_TRUE(errores.contains("El padrón otro-formato.txt no tiene el formato")) << errores.toStdString();
    EXPECT_TRUE(errores.contains("El padrón vacio.txt está vacío"));
    if (sinPermisos) {
        EXPECT_TRUE(errores.contains("No se pudo leer el padrón ilegible.txt"));
    }

    // A missing folder gives one error and no rate, unlike an existing folder whose lists lack the
    // CUIT.
    const auto ninguna = BuscaEnPadrones(carpeta + "/no-existe", "30685432192", QDate(2026, 12, 20));
    EXPECT_EQ(ninguna.tasa, std::nullopt);
    EXPECT_EQ(ninguna.errores, QStringList{"No existe la carpeta de padrones " + carpeta + "/no-existe"});
}

TEST(ConsultaIIBB, TheServiceReceivesUserPasswordAndTheFileNamedByItsMd5) {
    SimuladorAfip sim;
    QString error;
    ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    // The user and password that the simulator accepts, and its rates; one is written with a comma
    // so that both decimal signs are parsed. The third CUIT of the cases is left out on purpose.
    ASSERT_TRUE(sim.Control(QJsonObject{{"iibb", QJsonObject{{"usuario", "30712345671"}, {"clave", "s3creta"}}},
                                        {"alicuotas", QJsonObject{{"30685432192", "3.00"}, {"20234567897", "1,5"}}}}));
    ModIIBBRetPercOnLine::ConfiguracionIIBB cfg;
    cfg.url = sim.Url("/DomicilioElectronico/SeguridadCliente/dfeServicioConsulta.do");
    // The password is not part of the configuration: it goes to ConsultaEnLinea as an argument of
    // its own.
    cfg.usuario = "30712345671";
    struct Caso {
        const char* cuit;
        QDate fecha;
        // The query covers the whole month of the date, whatever the day: 3 February 2028 asks
        // from 20280201 to 20280229, as 2028 is a leap year.
        const char* desde;
        const char* hasta;
        std::optional<double> tasa;
    } casos[] = {
        {"30685432192", QDate(2026, 12, 20), "20261201", "20261231", 3.0},
        {"20234567897", QDate(2028, 2, 3), "20280201", "20280229", 1.5},   // "," as decimal separator
        {"20111111112", QDate(2027, 4, 30), "20270401", "20270430", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuit);
        const auto r = ModIIBBRetPercOnLine::ConsultaEnLinea(cfg, "s3creta", c.cuit, c.fecha);
        EXPECT_EQ(r.tasa, c.tasa);
        EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join('\n').toStdString();
        // The simulator keeps the parts of the last form it received as JSON text, which is parsed
        // again here.
        const QJsonObject partes = QJsonDocument::fromJson(sim.Estado()
                                                               .value("ultimosPedidos")
                                                               .toObject()
                                                               .value("dfeServicioConsulta")
                                                               .toString()
                                                               .toUtf8())
                                       .object();
        // QJsonObject returns its keys sorted, so this checks which parts were sent and not their
        // order.
        EXPECT_EQ(partes.keys(), (QStringList{"file", "password", "user"}));
        EXPECT_EQ(partes.value("user").toString(), "30712345671");
        // The simulator masks the password in its record. That the right one arrived is shown by
        // the accepted query, as a wrong one is refused further down.
        EXPECT_EQ(partes.value("password").toString(), "***");
        const QJsonObject archivo = partes.value("file").toObject();
        // The hash in the file name is taken over the bytes sent. Latin-1 gives one byte per
        // character, in line with the encoding that the XML declares.
        const QByteArray contenido = archivo.value("contenido").toString().toLatin1();
        EXPECT_EQ(archivo.value("archivo").toString(),
                  "DFEServicioConsulta_" + QCryptographicHash::hash(contenido, QCryptographicHash::Md5).toHex() + ".xml");
        EXPECT_EQ(archivo.value("tipo").toString(), "text/xml");
        EXPECT_TRUE(contenido.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << contenido.constData();
        EXPECT_TRUE(contenido.contains("<fechaDesde>" + QByteArray(c.desde) + "</fechaDesde><fechaHasta>" + c.hasta +
                                       "</fechaHasta><cantidadContribuyentes>1</cantidadContribuyentes>"
                                       "<contribuyentes class=\"list\"><contribuyente><cuitContribuyente>" +
                                       c.cuit + "</cuitContribuyente></contribuyente></contribuyentes>"))
            << contenido.constData();
    }
    // One request for each of the three cases: a CUIT without a rate is not asked for again.
    EXPECT_EQ(sim.Contador("dfeServicioConsulta"), 3);

    // A wrong password: the agency's error, no rate.
    const auto mala = ModIIBBRetPercOnLine::ConsultaEnLinea(cfg, "otra", "30685432192", QDate(2026, 12, 20));
    EXPECT_EQ(mala.tasa, std::nullopt);
    EXPECT_EQ(mala.errores, QStringList{"Rentas rechazó la consulta: Seguridad - 2 - Usuario o clave incorrectos"});
}
