// The shared procedures that read the main database, on a small SQLite database built through
// the data layer: exchange rates, document types, editable task amounts, central
// administrators, withholding agents, customs dispatches and the mail footer page.
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/DateTime.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// The rows are chosen for their edges. The newer exchange rate has a NULL fifth currency and the
// older one a 7; document and task codes are right-aligned in four characters, apart from AB; the
// CUIL type is inserted before the CUIT one; and dispatch L2 has blank data but an origin.
const char* const kEsquema = R"sql(
CREATE TABLE TA_USUARIOS (
    ID int IDENTITY(1,1) NOT NULL,
    NOMBRE varchar(50) NOT NULL,
    GRUPO varchar(50) NOT NULL,
    Password varchar(200) NULL,
    ADMINISTRADOR bit NULL,
    ADMINCENTRAL bit NULL,
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY (ID)
)
CREATE TABLE TA_CONFIGURACION (
    ID int IDENTITY(1,1) NOT NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    ValorAux varchar(1000) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (ID)
)
CREATE TABLE ta_cotizacion (
    fecha_hora datetime NOT NULL,
    Moneda1 numeric(18,6) NULL,
    moneda2 numeric(18,6) NULL,
    moneda3 numeric(18,6) NULL,
    moneda4 numeric(18,6) NULL,
    moneda5 numeric(18,6) NULL,
    CONSTRAINT PK_ta_cotizacion PRIMARY KEY (fecha_hora)
)
CREATE TABLE TA_TIPODOCUMENTO (
    Codigo char(4) NOT NULL,
    Descripcion varchar(50) NULL,
    CONSTRAINT PK_TA_TIPODOCUMENTO PRIMARY KEY (Codigo)
)
CREATE TABLE V_TA_TAREAS (
    IDTAREA char(4) NOT NULL,
    modificavalor bit NULL,
    CONSTRAINT PK_V_TA_TAREAS PRIMARY KEY (IDTAREA)
)
CREATE TABLE stk_despachos (
    NroLote varchar(50) NOT NULL,
    ControladoPor varchar(20) NULL,
    Descripcion varchar(100) NULL,
    IdOrigen char(4) NULL,
    CONSTRAINT PK_stk_despachos PRIMARY KEY (NroLote)
)
INSERT INTO ta_cotizacion VALUES ('2024-03-15 10:30:00', 900, 1000.5, 3, 4, NULL)
INSERT INTO ta_cotizacion VALUES ('2024-03-10 00:00:00', 800, 950, 2, 3, 7)
INSERT INTO TA_TIPODOCUMENTO VALUES ('  96', 'DNI')
INSERT INTO TA_TIPODOCUMENTO VALUES ('  86', 'c.u.i.l')
INSERT INTO TA_TIPODOCUMENTO VALUES ('  80', ' C.U.I.T. ')
INSERT INTO TA_TIPODOCUMENTO VALUES ('  99', NULL)
INSERT INTO V_TA_TAREAS VALUES ('   7', 1)
INSERT INTO V_TA_TAREAS VALUES ('AB  ', 0)
INSERT INTO V_TA_TAREAS VALUES ('   9', NULL)
INSERT INTO stk_despachos VALUES ('L1', ' ANMAT ', 'Despacho 1', ' CN ')
INSERT INTO stk_despachos VALUES ('L2', '  ', '', 'XX')
)sql";

// The same password is stored for the three users and used to open the connection in SetUp.
constexpr const char* kClave = "clave-de-prueba";

// Each test works through the global gDB on a private copy of the template, opened as jefe, so it
// may change rows without affecting the others. TearDown releases that global connection and the
// pinned clock.
class DatosTest : public ::testing::Test {
protected:
    // The database is built once; every test opens its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("datos", testdb::Vacia, [] {
            QString sql = QString::fromUtf8(kEsquema) + testdb::Configuracion("NOMBRE", "Kiosco Ñandú", testdb::Escritura::TalCual);
            // The second value is pasted into the statement as it stands, so luis gets a real
            // NULL. All three are ADMINISTRADOR, which leaves ADMINCENTRAL as the only difference
            // between them.
            const char* usuarios[][2] = {{"jefe", "1"}, {"ana", "0"}, {"luis", "NULL"}};
            for (const auto& u : usuarios)
                sql += testdb::Usuario(u[0], kClave, "G", ", ADMINISTRADOR, ADMINCENTRAL", QString(", 1, ") + u[1]);
            return sql;
        });
    }

    // Builds the template ahead of the tests, so a broken schema shows here and not in the first
    // test that needs it.
    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void SetUp() override {
        base = testdb::Copia(Plantilla(), "datos");
        ASSERT_FALSE(base.isEmpty());
        testdb::Abre(*gDB, base, "jefe", kClave);
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    void TearDown() override {
        gDB.Release();
        // An empty function takes away the pinned clock, which is global and would otherwise reach
        // the next test.
        vb::SetClock({});
    }
    // Runs a change and checks the connection's error list, where a refused statement shows up.
    // The assertion leaves only this helper; the calling test goes on with the failure recorded.
    void Ejecuta(QString sql) {
        gDB->EjecutaConsultaSQL(sql);
        ASSERT_EQ(gDB->gCnn.ErrorsList().Count(), 0) << sql.toStdString();
    }

    // Answers the message boxes that a test announces and keeps the last one seen.
    testenv::GtestOperator op;
    QString base;
};

vb::Currency Money(const char* invariant) { return vb::Currency::Parse(invariant); }

TEST_F(DatosTest, ObtieneCotizacion) {
    struct Case {
        const char* moneda;
        const char* fecha;
        const char* tasa;
    };
    // Two rules meet here. When a row has the exact date and time, code 1 gives 1, the others read
    // their column, and an unknown code gives 1. Otherwise the latest earlier row is used: code 1
    // does read Moneda1 (900) and an unknown code gives 0. So 5 on 12/03 takes the 7 of 10/03, and
    // 6 gives 1 or 0 depending on the rule.
    const Case cases[] = {
        {"1", "15/03/2024 10:30", "1"},      // exact row: code 1 is never read from Moneda1
        {"2", "15/03/2024 10:30", "1000.5"},
        {"4", "15/03/2024 10:30", "4"},
        {"5", "15/03/2024 10:30", "0"},      // NULL rate
        {"6", "15/03/2024 10:30", "1"},
        {"1", "16/03/2024", "900"},          // latest earlier row: the code as a number
        {"2", "16/03/2024", "1000.5"},
        {"5", "12/03/2024", "7"},
        {"6", "16/03/2024", "0"},
        {"x", "16/03/2024", "0"},
        {"1", "01/01/2020", "1"},            // nothing at or before the date
    };
    for (const Case& c : cases) {
        QString moneda = c.moneda;
        QString fecha = c.fecha;
        EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Money(c.tasa)) << c.moneda << " " << c.fecha;
        // The date is passed by reference, but one that is given must come back unchanged.
        EXPECT_EQ(fecha, QString(c.fecha));
    }

    QString moneda = " 2 ";
    QString fecha = "15/03/2024 10:30";
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Money("1000.5"));
    // The currency code is trimmed in the caller's own string.
    EXPECT_EQ(moneda, "2");

    // Pins today at 20/03, after both rows. A blank date is replaced by today's, without the 9:00,
    // and the rate comes from the row of 15/03.
    vb::SetClock([] { return vb::MakeDate(2024, 3, 20, 9, 0, 0); });
    fecha = "  ";
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Money("1000.5"));
    EXPECT_EQ(fecha, "20/03/2024");
}

TEST_F(DatosTest, CotizacionSinMonedaNoLeeLaBase) {
    gDB.Release();   // a fresh object with no connection: any read would complain
    // A blank currency returns 1 before anything else is done, so the date stays empty here
    // instead of being filled with today's.
    QString moneda = "   ";
    QString fecha = "";
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Money("1"));
    EXPECT_EQ(moneda, "");
    EXPECT_EQ(fecha, "");
}

TEST_F(DatosTest, TiposDeDocumentoCuit) {
    EXPECT_EQ(ObtieneCodigoCuit(), "80");   // the CUIL row comes first and does not count
    // The code is accepted bare or padded to four. A CUIL type counts as well, although
    // ObtieneCodigoCuit looks only for the CUIT one.
    EXPECT_TRUE(EsCuit("80"));
    EXPECT_TRUE(EsCuit("  86"));
    EXPECT_FALSE(EsCuit("96"));
    EXPECT_FALSE(EsCuit("99"));   // NULL description
    EXPECT_FALSE(EsCuit("77"));   // no row

    EXPECT_TRUE(ValidaCuit("20-00000000-1", "80"));
    EXPECT_FALSE(ValidaCuit("20-00000000-2", "80"));
    // An empty number fails for CUIT and CUIL types, while any text passes for the rest, even for
    // a code with no row.
    EXPECT_FALSE(ValidaCuit("", "86"));
    EXPECT_TRUE(ValidaCuit("", "96"));   // other types pass untested
    EXPECT_TRUE(ValidaCuit("cualquier cosa", "77"));

    // With only the CUIL type left there is no code to give, so the result is empty.
    Ejecuta("DELETE FROM TA_TIPODOCUMENTO WHERE Codigo = '  80'");
    EXPECT_EQ(ObtieneCodigoCuit(), "");
}

TEST_F(DatosTest, PuedeModificarImporte) {
    EXPECT_TRUE(PuedeModificarImporte("7"));   // looked up as "   7"
    EXPECT_TRUE(PuedeModificarImporte(" 7 "));
    EXPECT_FALSE(PuedeModificarImporte("ab"));
    EXPECT_FALSE(PuedeModificarImporte("8"));
    // The apostrophe has to reach the query quoted; a broken statement would bring up a message
    // box that no one announced.
    EXPECT_FALSE(PuedeModificarImporte("O'8"));
    // A NULL flag is not read as False: the conversion raises error 94, the operator answers the
    // box and the procedure then returns false.
    op.ExpectMsgBox(ui::vbAbort, "(94)");   // NULL modificavalor
    EXPECT_FALSE(PuedeModificarImporte("9"));
    EXPECT_TRUE(op.LastSeen().title.contains("PuedeModificarImporte"));
}

TEST_F(DatosTest, EsAdministradorCentral) {
    EXPECT_TRUE(EsAdministradorCentral("jefe"));
    // The user name is compared without outer blanks or regard to case.
    EXPECT_TRUE(EsAdministradorCentral(" JEFE "));
    EXPECT_FALSE(EsAdministradorCentral("ana"));
    EXPECT_FALSE(EsAdministradorCentral("luis"));    // NULL
    EXPECT_FALSE(EsAdministradorCentral("nadie"));
    // Checks that an apostrophe in the name ends as a user not found and not as a failed query.
    EXPECT_FALSE(EsAdministradorCentral("o'neil"));
}

TEST_F(DatosTest, EsAgenteRetPerc) {
    gUNegocio = "   1";
    EXPECT_FALSE(EsAgenteRetPerc());   // setting missing

    // Lower case is accepted for the company setting.
    Ejecuta(testdb::Configuracion("AGENTEDERETENCION", "si", testdb::Escritura::TalCual));
    EXPECT_TRUE(EsAgenteRetPerc());    // no unit marked: every unit
    // A unit marked NO does not count as marked, so the company setting still covers every unit.
    Ejecuta(testdb::Configuracion("AGENTE_RETPERC_UN_3", "NO", testdb::Escritura::TalCual));
    EXPECT_TRUE(EsAgenteRetPerc());

    // From the first unit marked SI, only marked units are agents, and unit 1 stops being one.
    Ejecuta(testdb::Configuracion("AGENTE_RETPERC_UN_2", "SI", testdb::Escritura::TalCual));
    EXPECT_FALSE(EsAgenteRetPerc());
    for (const char* u : {"   2", "2"}) {
        gUNegocio = u;
        EXPECT_TRUE(EsAgenteRetPerc()) << u;
    }
    // Unit 12 ends in the marked 2 but must not match it: the code is compared whole.
    gUNegocio = "  12";
    EXPECT_FALSE(EsAgenteRetPerc());

    Ejecuta("UPDATE TA_CONFIGURACION SET Valor = ' SI' WHERE Clave = 'AGENTEDERETENCION'");
    gUNegocio = "2";
    EXPECT_FALSE(EsAgenteRetPerc());   // the company setting is not trimmed
}

TEST_F(DatosTest, ObtieneDatosDespacho) {
    // "antes" marks what the procedure leaves alone: on success both strings are overwritten with
    // trimmed values, otherwise they stay as they were.
    QString controlador = "antes", origen = "antes";
    ObtieneDatosDespacho(" L1 ", controlador, origen);
    EXPECT_EQ(controlador, "ANMAT");
    EXPECT_EQ(origen, "CN");

    controlador = origen = "antes";
    // L2 does have an origin, XX, but with controller and description blank the row counts as
    // having no data, so not even the origin is returned.
    ObtieneDatosDespacho("L2", controlador, origen);   // blank controller and description
    EXPECT_EQ(controlador, "antes");
    EXPECT_EQ(origen, "antes");
    ObtieneDatosDespacho("L'9", controlador, origen);
    EXPECT_EQ(controlador, "antes");
    EXPECT_EQ(origen, "antes");
}

TEST_F(DatosTest, ArmaPieMailHtml) {
    const QString carpeta = testenv::TempFolder("pie");
    const QByteArray temp = qgetenv("TEMP"), tmp = qgetenv("TMP");
    // With TEMP holding just "x", the page has to go to the folder named by TMP.
    qputenv("TEMP", "x");
    qputenv("TMP", carpeta.toUtf8());
    QString ruta;
    ArmaPieMailHtml(ruta);
    EXPECT_EQ(ruta, carpeta + "/PiePag.htm");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page is written in code page 1252, so it is decoded that way before comparing; the Ñ and
    // ú of the NOMBRE setting would show a wrong encoding.
    EXPECT_EQ(vb::FromCp1252(f.readAll()),
              "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n<B>Kiosco Ñandú</B><BR>\r\n<BR>\r\n<BR>\r\n"
              "</BODY>\r\n</HTML>\r\n");
    // The environment belongs to the whole process, so the previous values are put back for the
    // tests that follow.
    qputenv("TEMP", temp);
    qputenv("TMP", tmp);
}

}  // namespace
