// The start-up against fixture databases: settings into globals, the access record, the side
// connections, the lookups of periods, accounts and warehouses, the printer rows, and a whole
// start and shutdown of the application core from a command text.
#include "InicioFixture.h"
#include "common/FrmMenus.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Terminar.h"
#include "data/VersionEsquema.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace ModGlobal;

// ---- settings into globals ----

TEST_F(InicioTest, CargaConfiguracionTablaVacia) {
    // The executable's name decides which decimals setting is used, so it is set before the load.
    // TearDown puts the old name back.
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // Also sets gUsuarioLogeado to the user, which the load needs to find that user's own business
    // unit.
    AbreGDB();
    CargaConfiguracion();
    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    // The braces copy the flags at this point, so the list has to be built after the load.
    for (bool b : {gMostrarStockEnConsultas, gExigeClaveConsultaLike, gUsaConsultaLike, gUsaMultiplesMonedas,
                   gUsaFacturaProforma, gUsaStkStockUDKG, gRazonSocialPorUneg, gVModificaCPrecio, gMaderera,
                   gPideClaveStockNeg, gPideClaveMarkUpBase, gPideClaveLimiteCredito, gBloqueoActivo,
                   gUtilizarFechaDia, gAsignacionAutomaticaDeLoteING, gAsignacionAutomaticaDeLoteINGOP})
        EXPECT_FALSE(b);
    for (const QString& t : {gTituloClientes, gTituloProveedores, gUnidadM3, gUnidadBL, gUnidadKG, gMadTiras, gMadP2,
                             gMadML, gMadM2, gMadHojas, gMadMLP2, gMadM2P2, gMadMLM2})
        EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(gPeriodo, 0);
    EXPECT_EQ(gMaxDto, vb::Currency());
    EXPECT_EQ(gColorLetra, ui::vbBlack);
    EXPECT_EQ(gColorFondo, ui::vbCyan);   // a missing CFondo reads as 0
    // ReponeGlobales leaves 0 here, so the 1 comes from the load itself when the CONDIVA row is
    // missing.
    EXPECT_EQ(gCondIvaEmpresa, 1);
    EXPECT_EQ(gTopDefault, "1000");
    EXPECT_EQ(gCantidadDecimales, " ");
    EXPECT_EQ(gUNegocio, "   2");          // the user's own unit
}

TEST_F(InicioTest, CargaConfiguracionConversiones) {
    struct {
        const char* clave;
        const char* valor;
    } filas[] = {
        {"MostrarStockenConsultas", " SI"}, {"RazonSocialPorUneg", " SI"}, {"UsaConsultaLike", "si"},
        {"TituloClientes", "  Clientes  "},  {"MADERERA", " NO "},         {"V_ModificaCPrecio", "no"},
        {"PideClave_StockNeg", "X"},         {"PideClave_MarkUpBase", ""}, {"PideClave_LimiteCredito", "SI"},
        {"CantidadDecimales", "4"},          {"CantidadDecimalesVentas", "2"}, {"PERIODO", "2024abc"},
        {"CFondo", "0"},                     {"CLetra", "255"},            {"MaxDto", " 12,5 "},
        {"CONDIVA", "4"},                    {"Top_Default", "   "},       {"UsaFacturaProforma", "SI"},
        {"UsaMultilesMonedas", "SI"},        {"MAD_P2", " p2 "},
    };
    // Values go in with their blanks and letter case, since the conversions checked below depend
    // on both.
    for (const auto& f : filas) Config(f.clave, f.valor);
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    AbreGDB();
    CargaConfiguracion();
    // " SI" with a leading blank doesn't switch this flag on, yet the same text does for the next
    // one: the settings don't share one comparison rule.
    EXPECT_FALSE(gMostrarStockEnConsultas);
    EXPECT_TRUE(gRazonSocialPorUneg);
    EXPECT_TRUE(gUsaConsultaLike);
    EXPECT_EQ(gTituloClientes, "Clientes");
    // " NO " with blanks around it still counts as on here, whereas the bare "no" of
    // V_ModificaCPrecio counts as off.
    EXPECT_TRUE(gMaderera);
    EXPECT_FALSE(gVModificaCPrecio);
    // Text other than SI, here "X", also switches this on; the empty value of the next setting
    // leaves it off.
    EXPECT_TRUE(gPideClaveStockNeg);
    EXPECT_FALSE(gPideClaveMarkUpBase);
    EXPECT_TRUE(gPideClaveLimiteCredito);
    // The sales program takes CantidadDecimalesVentas (2) over CantidadDecimales (4).
    EXPECT_EQ(gCantidadDecimales, "2");
    // Only the leading digits of "2024abc" are read.
    EXPECT_EQ(gPeriodo, 2024);
    // A stored 0 gives the same cyan as a missing row, so black can't be chosen as the background.
    EXPECT_EQ(gColorFondo, ui::vbCyan);
    EXPECT_EQ(gColorLetra, 255);
    // The comma is the decimal separator and the outer blanks are ignored: " 12,5 " becomes 12.5.
    EXPECT_EQ(gMaxDto, vb::Currency::FromDouble(12.5));
    EXPECT_EQ(gCondIvaEmpresa, 4);
    // A value of blanks alone is treated like a missing one.
    EXPECT_EQ(gTopDefault, "1000");
    EXPECT_FALSE(gUsaFacturaProforma);   // the user's verproforma narrows it
    // The row that feeds this flag is keyed UsaMultilesMonedas; a row under another spelling would
    // not be the one tested here.
    EXPECT_TRUE(gUsaMultiplesMonedas);
    EXPECT_EQ(gMadP2, "p2");

    // Another executable keeps the general decimals.
    QCoreApplication::setApplicationName("V_MA_ARTICULOS");
    // The rows and the connection are unchanged, so the different result comes from the program
    // name alone.
    CargaConfiguracion();
    EXPECT_EQ(gCantidadDecimales, "4");
}

TEST_F(InicioTest, CargaConfiguracionUsuarioConApostrofo) {
    AbreGDB();
    // Changed after the login, so the connection stays the same and only the user being looked up
    // differs. The apostrophe would end an SQL literal early if it were spliced in as it stands.
    gUsuarioLogeado = "o'neil";
    CargaConfiguracion();
    EXPECT_EQ(gUNegocio, "   7");
    gUsuarioLogeado = "nadie";
    // Cleared so the "   7" of the previous load can't pass for a result; a user without a row
    // gets "   1".
    gUNegocio.clear();
    CargaConfiguracion();
    EXPECT_EQ(gUNegocio, "   1");
}

TEST_F(InicioTest, MonedasYAlicuotas) {
    // Inserted in reverse order, with blanks and mixed case: the combo must list code 1 before
    // code 2, trimmed and in capitals.
    Sql("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', ' dolar ')\r\n"
        "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'Pesos')");
    Config("PIVAREC", "10,5");
    Config("PIVA", "21");
    AbreGDB();
    ui::ComboBox combo;
    // With the setting off the combo is hidden and stays empty, even though the table has rows.
    gUsaMultiplesMonedas = false;
    CargaComboMonedas(combo);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_TRUE(combo.isHidden());
    gUsaMultiplesMonedas = true;
    CargaComboMonedas(combo);
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), "PESOS");
    EXPECT_EQ(combo.List(1), "DOLAR");
    // The first currency is selected by the load, without a choice by the user.
    EXPECT_EQ(combo.Text(), "PESOS");
    EXPECT_FALSE(combo.isHidden());

    // A rate is accepted if it equals either stored setting: 21 from PIVA, or 10,5 with its
    // decimal comma from PIVAREC. 27 is neither.
    EXPECT_TRUE(CargaAlicuotasIva(21));
    EXPECT_TRUE(CargaAlicuotasIva(10.5f));
    EXPECT_FALSE(CargaAlicuotasIva(27));
}

// ---- access record ----

TEST(NombreProceso, Reglas) {
    // Each row gives an executable name and the process name it must yield. "kr_v_mv_ventash" is
    // put in capitals and loses its KR_ prefix and final H, giving V_MV_VENTAS. Some names are
    // exceptions: KR_V_MV_COMANDAH loses the H but keeps the prefix, and EM_DBACUM is replaced by
    // another name altogether.
    struct {
        const char* exe;
        const char* nombre;
        bool sinTarea, sinRegistro;
    } casos[] = {
        {"KR_V_MV_VENTAS", "V_MV_VENTAS", false, false},   {"kr_v_mv_ventash", "V_MV_VENTAS", false, false},
        {"Z_UD_IDOZIROVEGEP", "Z_UD_IDOZIROVEG", false, false}, {"KR_V_MV_COMANDAH", "KR_V_MV_COMANDA", false, false},
        {"V_MA_ARTICULOS2", "V_MA_ARTICULOS", false, false}, {"UTLFISCALH", "UTLFISCAL", true, false},
        {"EM_DBACUM", "Controlbaseap", false, false},      {"VQMAPA", "VQMAPA", true, false},
        {"EM_BACKUP", "EM_BACKUP", false, true},           {"ZM000PR", "ZM000PR", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exe);
        const ProcesoAcceso p = NombreProceso(c.exe);
        EXPECT_EQ(p.Nombre, c.nombre);
        // The two marks are independent of each other: UTLFISCALH sets only this one, EM_BACKUP
        // only the next.
        EXPECT_EQ(p.SinTarea, c.sinTarea);
        EXPECT_EQ(p.SinRegistro, c.sinRegistro);
    }
}

TEST_F(InicioTest, ControlAccesoEntradaYSalida) {
    // The task text is found in two steps: the menu row ties the process, stored with its .EXE
    // ending, to key M10, and the task row grants M10 to ana.
    Sql("INSERT INTO TA_MENU (CLAVE, PROCESO, NOMBRE) VALUES ('M10', 'V_MV_VENTAS.EXE', 'Ventas mostrador')\r\n"
        "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', 'M10')");
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    AbreGDB();
    RegistraControlAcceso(QString());
    // The queries below are built with this ID, so the test stops here if no row was written.
    ASSERT_GT(gIdControlAcceso, 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso"), 1);
    const QString id = QString::number(gIdControlAcceso);
    // The stored form name is the reduced process name, without the KR_ of the executable.
    EXPECT_EQ(Valor("SELECT Formulario FROM Control_Acceso WHERE ID = " + id).toString(), "V_MV_VENTAS");
    EXPECT_EQ(Valor("SELECT Tarea FROM Control_Acceso WHERE ID = " + id).toString(), "VENTAS MOSTRADOR");
    EXPECT_EQ(Valor("SELECT Usuario FROM Control_Acceso WHERE ID = " + id).toString(), "ANA");
    EXPECT_EQ(Valor("SELECT Maquina FROM Control_Acceso WHERE ID = " + id).toString(),
              UtilSistema().NombreEquipo().trimmed().toUpper());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL AND Ingreso IS NOT NULL"), 1);

    // Takes no argument: the row to stamp is the one whose ID the entry left in gIdControlAcceso.
    RegistraSalidaAcceso();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL"), 1);
    // A closed row is never stamped again.
    Sql("UPDATE Control_Acceso SET Egreso = '2001-02-03 04:05'");
    RegistraSalidaAcceso();
    // The planted date tells the two outcomes apart: a second stamp would have replaced 2001 with
    // the current time.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso = '2001-02-03 04:05'"), 1);

    // A second entry becomes the row the exit stamps.
    const int32_t primero = gIdControlAcceso;
    RegistraControlAcceso(QString());
    EXPECT_GT(gIdControlAcceso, primero);
    RegistraSalidaAcceso();
    // The first row keeps its planted date because gIdControlAcceso now points to the second one.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso = '2001-02-03 04:05'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL"), 0);
}

TEST_F(InicioTest, ControlAccesoSinTareaYApostrofos) {
    QCoreApplication::setApplicationName("V_MA_CLIENTES");
    AbreGDB("caja'1");
    RegistraControlAcceso(QString());
    ASSERT_GT(gIdControlAcceso, 0);
    const QString id = QString::number(gIdControlAcceso);
    // The apostrophe is removed rather than doubled. Usuario is stored in capitals, while
    // NombreUsuario on the next check keeps its case.
    EXPECT_EQ(Valor("SELECT Usuario FROM Control_Acceso WHERE ID = " + id).toString(), "CAJA1");
    EXPECT_EQ(Valor("SELECT NombreUsuario FROM Control_Acceso WHERE ID = " + id).toString(), "caja1");
    // No menu row names this process, so the entry is written without a task text instead of being
    // refused.
    EXPECT_TRUE(Valor("SELECT Tarea FROM Control_Acceso WHERE ID = " + id).toString().isEmpty());

    // The suite's menu program gets its own task text; a backup run leaves no row.
    QCoreApplication::setApplicationName("ZM000PR");
    RegistraControlAcceso(QString());
    EXPECT_EQ(Valor("SELECT Tarea FROM Control_Acceso WHERE ID = " + QString::number(gIdControlAcceso)).toString(),
              "MENU PRINCIPAL");
    QCoreApplication::setApplicationName("EM_Backup");
    RegistraControlAcceso(QString());
    // One row for the client program and one for the menu program; the backup run added none, and
    // its name was recognised in mixed case.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso"), 2);

    // The pair builder stores the bare word "null" as Null, whatever its case.
    QCoreApplication::setApplicationName("V_MA_CLIENTES");
    // The entry takes its user from the connection object: gUsuarioLogeado still holds "caja'1"
    // here, and yet both columns end up Null.
    gDB->gUsuario = "nuLL";
    RegistraControlAcceso(QString());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario IS NULL AND NombreUsuario IS NULL AND ID = " +
                     QString::number(gIdControlAcceso)),
              1);
}

// ---- side connections ----

TEST_F(InicioTest, EstadisticasSinTimeOutDejaLaFila) {
    AbreGDB();
    // Opens the copy that SetUp placed in the program folder under the name VQ_ESTADISTICAS.db.
    ConectaBaseEstadistica();
    EXPECT_TRUE(gDBMetricas->gOpenFlag);
    // With no TIMEOUT row the wait is 90 seconds, but the row created on the way holds "0". A
    // stored 0 therefore doesn't mean a wait of zero.
    EXPECT_EQ(gTimeOut, 90);
    EXPECT_EQ(Valor("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT' AND Grupo = 'BaseDeDatos'", true)
                  .toString(),
              "0");
    Sql("UPDATE TA_CONFIGURACION SET Valor = '30' WHERE Clave = 'TIMEOUT'", true);
    // Connecting again reads the setting again, so a change made in the table takes effect without
    // a restart.
    ConectaBaseEstadistica();
    EXPECT_EQ(gTimeOut, 30);

    // An unknown statistics password: silent, 90 seconds.
    secrets::SetSecret(secreto::Estadisticas, "otra");
    ConectaBaseEstadistica();
    EXPECT_FALSE(gDBMetricas->gOpenFlag);
    // The 30 seconds of the last good connection aren't kept after a failed one.
    EXPECT_EQ(gTimeOut, 90);
}

TEST_F(InicioTest, BaseRemotaServidorDado) {
    // The code is stored padded to four characters, while the calls below pass a plain "1".
    Sql("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION) VALUES ('   1', 'Sucursal')");
    AbreGDB();
    EXPECT_FALSE(ConectaBaseRemota("(local)", base, "ana", "x", "1", " 3306 "));
    // This refusal leaves the row as it was, unlike the failed attempt below, which stamps a
    // detection time.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_TA_TPV WHERE ULTIMA_DETECCION IS NULL"), 1);

    QCoreApplication::setApplicationName("V_MA_CLIENTES");
    // The database doesn't exist, so the attempt fails and records it: disconnected, both pending
    // marks set, and the time of the check.
    EXPECT_FALSE(ConectaBaseRemota("(local)", carpeta + "/no-existe.db", "ana", "x", "1", ""));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO = 0 AND PEND_CLIENTES = 1 AND "
                     "PEND_PROVEEDORES = 1 AND ULTIMA_DETECCION IS NOT NULL"),
              1);

    // Server and user are accepted with blanks around them. The password contains ";" and "=", the
    // separators of a connection string, so it must reach the connection as one value.
    EXPECT_TRUE(ConectaBaseRemota(" (local) ", base, " ana ", "clave;ana=1", "1", ""));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO = 1"), 1);
    // The remote connection has its own command timeout, apart from the 90 seconds that gTimeOut
    // starts with.
    EXPECT_EQ(gDBRemota->gCnn.CommandTimeout, 360);
}

TEST_F(InicioTest, BaseRemotaPorClavesEscribeDefectosSinClave) {
    AbreGDB();
    // The GR keys are read from, and their defaults written to, the statistics database, so it has
    // to be open first.
    ConectaBaseEstadistica();
    ASSERT_TRUE(gDBMetricas->gOpenFlag);
    secrets::SetSecret(secreto::CentralServidor, "(local)");
    secrets::SetSecret(secreto::CentralServidorAlternativo, "(local)");
    // Names a file that is not created, so the defaults get written while both connection attempts
    // fail.
    secrets::SetSecret(secreto::CentralBaseDatos, carpeta + "/central.db");
    secrets::SetSecret(secreto::CentralUsuario, "ana");
    secrets::SetSecret(secreto::CentralPassword, "clave;ana=1");
    // Six empty arguments make the function look up server, database and user by key instead.
    EXPECT_FALSE(ConectaBaseRemota("", "", "", "", "", ""));
    EXPECT_EQ(Valor("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'GRSERVER' AND Grupo = 'DATOS'", true).toString(),
              "(local)");
    // Keys ending in 1 form the second set, tried when the first one fails.
    EXPECT_EQ(Valor("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'GRUSER1'", true).toString(), "ana");
    // The password default stays a secret of the station.
    EXPECT_EQ(Valor("SELECT COALESCE(Valor, '') FROM TA_CONFIGURACION WHERE Clave = 'GRPASS'", true).toString(), "");
    // The connection globals are filled only on success; after a failure they stay empty.
    EXPECT_TRUE(gGrServer.isEmpty());

    // The fallback set names a database that exists.
    Sql("UPDATE TA_CONFIGURACION SET Valor = '" + base + "' WHERE Clave = 'GRDBNAME1'", true);
    // The first set still points to the missing central.db, so this success comes from the second
    // set, and gGrDbName takes its database.
    EXPECT_TRUE(ConectaBaseRemota("", "", "", "", "", ""));
    EXPECT_EQ(gGrDbName, base);
    // The table holds an empty password, so the value in use comes from the station's secret.
    EXPECT_EQ(gGrPass, "clave;ana=1");
}

// ---- lookups ----

TEST(ArmaFiltro, Tabla) {
    const QString campo = " idarticulo ";
    // The field is copied with its own blanks, so two blanks follow OR: one from the separator and
    // one from the field.
    EXPECT_EQ(ArmaFiltro(campo, "=", {"A1", "B2"}, " OR ", "'", false, false), " idarticulo ='A1' OR  idarticulo ='B2'");
    // The blank entry loses its place in the list and becomes one "is null" term at the end. With
    // false in the fifth position, as in the next call, an empty entry stays where it is and is
    // compared with ''.
    EXPECT_EQ(ArmaFiltro(campo, "=", {"A1", " ", "B2"}, " OR ", "'", true, true),
              " idarticulo ='A1' OR  idarticulo ='B2' OR  idarticulo  is null ");
    EXPECT_EQ(ArmaFiltro(campo, "=", {"", "B2"}, " OR ", "'", false, true), " idarticulo ='' OR  idarticulo ='B2'");
    // An apostrophe inside a value is doubled, so it can't end the SQL literal.
    EXPECT_EQ(ArmaFiltro("c", "=", {"O'B"}, "", "'", false, false), "c='O''B'");
    // With an empty quote the values are written bare, as numbers need.
    EXPECT_EQ(ArmaFiltro("c", "=", {"1", "2"}, ",", "", false, false), "c=1,c=2");
    // An empty list gives a condition that is true for every row, so the result can still follow a
    // WHERE. It filters nothing.
    EXPECT_EQ(ArmaFiltro("c", "=", {}, " OR ", "'", false, false), "1=1");
    // An option that can't be read as a boolean also gives 1=1, even though the list holds a
    // value; the caller gets every row and no error.
    EXPECT_EQ(ArmaFiltro("c", "=", {"a"}, " OR ", "'", vb::Variant(QString("talvez")), false), "1=1");
}

TEST_F(InicioTest, PeriodoCuentasYUnidades) {
    Sql("INSERT INTO MV_EJERCICIOS (PERIODO, [FECHA DESDE], [FECHA HASTA]) VALUES (2024, '2024-01-01', '2024-12-31')\r\n"
        "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1', 'A')\r\n"
        "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1', 'B')\r\n"
        "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.2', 'CAJEROS')\r\n"
        "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, UNIDADNEGOCIO) VALUES ('0001', '   1')\r\n"
        "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, UNIDADNEGOCIO) VALUES ('0009', NULL)");
    AbreGDB();
    // Both end days belong to the period; the day after the last one gives 0, the answer for "no
    // period".
    EXPECT_EQ(ObtienePeriodo("01/01/2024"), 2024);
    EXPECT_EQ(ObtienePeriodo("31/12/2024"), 2024);
    EXPECT_EQ(ObtienePeriodo("01/01/2025"), 0);

    // With the block off, even an account held only by other groups is allowed.
    gBloqueoActivo = false;
    EXPECT_TRUE(CuentaPermitidaUsuario("ana", "1.1"));
    gBloqueoActivo = true;
    EXPECT_FALSE(CuentaPermitidaUsuario("ana", "1.1"));   // held by groups A and B only
    // The fixture puts ana in the group CAJEROS, which holds this account.
    EXPECT_TRUE(CuentaPermitidaUsuario("ana", "1.2"));
    EXPECT_TRUE(CuentaPermitidaUsuario("ana", "9.9"));    // no group holds it

    // The unit is compared by its code without the padding: "1" matches "   1".
    EXPECT_TRUE(ObtieneUNegocioDeposito("1", "0001"));
    EXPECT_FALSE(ObtieneUNegocioDeposito("2", "0001"));
    // A warehouse without a unit is accepted for whatever unit is asked; a warehouse that doesn't
    // exist, as below, is refused.
    EXPECT_TRUE(ObtieneUNegocioDeposito("5", "0009"));
    EXPECT_FALSE(ObtieneUNegocioDeposito("1", "0404"));
}

TEST_F(InicioTest, DepositoDefaultPrecedencia) {
    // The unit's DEPOSITOSASOCIADOS is empty, so the choice falls to a walk over its three
    // warehouses.
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DEPOSITOSASOCIADOS) VALUES ('   3', '')\r\n"
        "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, UNIDADNEGOCIO) VALUES ('0001', '   3')\r\n"
        "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, UNIDADNEGOCIO) VALUES ('0002', '   3')\r\n"
        "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, UNIDADNEGOCIO) VALUES ('0003', '   3')");
    AbreGDB();
    // Among the unit's warehouses the order is: distribution centre, default setting, the user's
    // own, then the last one walked. User warehouse 0007 isn't among 0001 to 0003, so 0003 is
    // returned, unless the default names 0001. Unit 8 has no warehouses, and there the user's 0005
    // wins even over a default of 0002.
    struct {
        const char* nombre;
        const char* unidadUsuario;
        const char* depositoUsuario;
        const char* centro;
        const char* defecto;
        const char* esperado;
    } casos[] = {
        {"el de defecto antes que el del usuario", "   3", "0003", "", "0002", "0002"},
        {"centro de distribucion", "   3", "0003", "0001", "0002", "0001"},
        {"el del usuario sin defecto", "   3", "0002", "", "", "0002"},
        {"el ultimo sin coincidencia", "   3", "0007", "", "", "0003"},
        {"el de defecto sobre el ultimo", "   3", "0007", "", "0001", "0001"},
        {"unidad sin depositos", "   8", "0005", "", "0002", "0005"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql(QString("UPDATE TA_USUARIOS SET UNEGOCIO = '%1', IDDEPOSITO = '%2' WHERE NOMBRE = 'ana'")
                .arg(c.unidadUsuario, c.depositoUsuario));
        // Wipes the settings of the previous case; an empty string in the table then means no row
        // at all, not a row with an empty value.
        Sql("DELETE FROM TA_CONFIGURACION");
        if (*c.centro) Config("DEPOSITO_CENTRODISTRIBUCION", c.centro);
        if (*c.defecto) Config("DepositoDefault", c.defecto);
        // Both out arguments start with known values, so it shows that a unit without difference
        // settings leaves the reason alone.
        QString motivo = "sin tocar";
        bool bloquea = true;
        EXPECT_EQ(ObtieneDepositoDefault("ana", false, motivo, bloquea), c.esperado);
        EXPECT_EQ(motivo, "sin tocar");
    }
    // A unit with its own warehouse settings decides, the walk aside.
    // (The fixture's table gets the unit's warehouse-difference columns.)
    Sql("DROP TABLE V_TA_UNIDADNEGOCIO\r\n"
        "CREATE TABLE V_TA_UNIDADNEGOCIO (CODIGO char(4) NOT NULL, DEPOSITOSASOCIADOS varchar(200) NULL, "
        "IDDEPOSITODIF char(4) NULL, MOTIVOPARADIFERENCIAS varchar(50) NULL, MODIFICADIFERENCIAS bit NULL, "
        "CONSTRAINT PK_V_TA_UNIDADNEGOCIO PRIMARY KEY (CODIGO))\r\n"
        "INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DEPOSITOSASOCIADOS, IDDEPOSITODIF, MOTIVOPARADIFERENCIAS, "
        "MODIFICADIFERENCIAS) VALUES ('   4', '0004', '0044', 'Ajuste', 1)");
    // The user's own 0003 must lose to the unit's 0004.
    Sql("UPDATE TA_USUARIOS SET UNEGOCIO = '   4', IDDEPOSITO = '0003' WHERE NOMBRE = 'ana'");
    gDB.Release();   // a fresh connection sees the new table
    AbreGDB();
    {
        QString motivo;
        bool bloquea = true;
        EXPECT_EQ(ObtieneDepositoDefault("ana", false, motivo, bloquea), "0004");
        // The second argument asks for the warehouse used for differences, so the answer comes
        // from IDDEPOSITODIF instead of DEPOSITOSASOCIADOS.
        EXPECT_EQ(ObtieneDepositoDefault("ana", true, motivo, bloquea), "0044");
        EXPECT_EQ(motivo, "Ajuste");
        // The flag is the inverse of the column: MODIFICADIFERENCIAS 1 gives false, and Null gives
        // true, as checked next.
        EXPECT_FALSE(bloquea);
        Sql("UPDATE V_TA_UNIDADNEGOCIO SET MODIFICADIFERENCIAS = NULL WHERE CODIGO = '   4'");
        // The returned warehouse is ignored, since only the flag matters here.
        ObtieneDepositoDefault("ana", false, motivo, bloquea);
        EXPECT_TRUE(bloquea);
    }
    // No unit of their own: the UNEGOCIO setting names it.
    Sql("UPDATE TA_USUARIOS SET UNEGOCIO = NULL, IDDEPOSITO = NULL WHERE NOMBRE = 'ana'");
    Sql("DELETE FROM TA_CONFIGURACION");
    Config("UNEGOCIO", "   3");
    QString motivo;
    bool bloquea = false;
    // The row of unit 3 went with the dropped table, but its warehouses are still in
    // V_TA_DEPOSITO. Without a user warehouse or a default, the walk ends on the last, 0003.
    EXPECT_EQ(ObtieneDepositoDefault("ana", false, motivo, bloquea), "0003");
}

// ---- printers ----

TEST_F(InicioTest, ImpresoraDeLaEstacionYGeneral) {
    const UtilSistema s;
    // Passed through Apostrofos because the key is spliced into an SQL literal below, and machine
    // or user names may contain a quote.
    const QString estacion = ModGlobal::Apostrofos(s.NombreEquipo() + "|" + s.NombreUsuario());
    Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
        "VALUES ('FC  ', 'A', NULL, 'General', 1, 20, 'Impresora')\r\n"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
        "VALUES ('FC  ', 'A', '" + estacion + "', ' Propia ', 3, 30, ' Pantalla ')\r\n"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS) "
        "VALUES ('NC  ', 'B', NULL, 'Otra', NULL, 15)");
    AbreGDB();
    QString impresora, destino = "antes", usuario;
    int16_t copias = -1, lineas = -1;
    // An empty usuario means this station: its key is written back to the argument, and its own
    // row wins over the general one whose USUARIO is Null.
    ObtieneImpresoraComprobante("FC", "A", impresora, copias, lineas, destino, usuario);
    EXPECT_EQ(impresora, "Propia");
    EXPECT_EQ(copias, 3);
    EXPECT_EQ(lineas, 30);
    EXPECT_EQ(destino, "Pantalla");
    EXPECT_EQ(usuario, s.NombreEquipo() + "|" + s.NombreUsuario());

    // A key without a row of its own falls back to the general row.
    usuario = "OTRA|PC";
    ObtieneImpresoraComprobante("FC", "A", impresora, copias, lineas, destino, usuario);
    EXPECT_EQ(impresora, "General");
    ObtieneImpresoraComprobante("NC", "B", impresora, copias, lineas, destino, usuario);
    // A Null number of copies reads as 0.
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(lineas, 15);

    // These two are planted because a document type without a row doesn't reset all the out
    // arguments: the printer name is emptied, but lines and destination keep what the caller
    // passed.
    destino = "antes";
    lineas = 7;
    ObtieneImpresoraComprobante("RM", "X", impresora, copias, lineas, destino, usuario);
    EXPECT_TRUE(impresora.isEmpty());
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(lineas, 7);
    EXPECT_EQ(destino, "antes");
    EXPECT_TRUE(ConfiguraImpresoraComprobante("FC", "A"));
}

TEST_F(InicioTest, DatosUnidadNegocioYEmpresa) {
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT) VALUES ('   1', 'Sucursal SA', '30-1')\r\n"
        "INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT) VALUES ('   2', 'Sin cuit SA', NULL)");
    Config("NOMBRE", "Empresa SRL");
    Config("cuit", "30-9");
    AbreGDB();
    QString razon, cuit;
    DatosUnidadNegocio("1", razon, cuit);
    EXPECT_EQ(razon, "Sucursal SA");
    EXPECT_EQ(cuit, "30-1");
    razon.clear();
    cuit.clear();
    // This unit has a name but no CUIT, so both values come from the company settings; a unit's
    // name is not combined with the company's number.
    DatosUnidadNegocio("2", razon, cuit);
    EXPECT_EQ(razon, "Empresa SRL");
    EXPECT_EQ(cuit, "30-9");
    razon = "Dada";
    cuit = "20-5";
    // Without a unit code, values already given by the caller are kept.
    DatosUnidadNegocio("", razon, cuit);
    EXPECT_EQ(razon, "Dada");
    EXPECT_EQ(cuit, "20-5");
}

// ---- the whole start and shutdown ----

TEST_F(InicioTest, ArranqueYCierreDesdeLineaDeComandos) {
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    Config("TituloClientes", "Clientes");
    Sql(testdb::Configuracion("TIMEOUT", "45", testdb::Escritura::TalCual), true);
    bool terminado = false;
    // Replaces the end of the process with a mark the test can check. The lambda refers to a local
    // variable, so it must not outlive the test; TearDown removes it.
    SetFinPrograma([&] { terminado = true; });
    QString cadena;
    InicializaAplicacion(false, Comando("ana", "@Caja=2;@ParametroAdicional=TPV|;@UsuarioLogeado=otro;"), cadena, 3);
    EXPECT_FALSE(terminado);
    ASSERT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(gDB->gServidor, "(local)");
    // The login name wins over the @UsuarioLogeado=otro pair in the same command.
    EXPECT_EQ(gUsuarioLogeado, "ana");
    EXPECT_EQ(gCaja, "2");
    EXPECT_EQ(gParametroAdicional, "TPV|");
    const UtilSistema s;
    EXPECT_EQ(gPcUsuario, (s.NombreEquipo() + "|" + s.NombreUsuario()).toUpper().left(50));
    EXPECT_EQ(gFlatToolbars, 1.0);
    // The 45 travels from the TIMEOUT row of the statistics database to gTimeOut, and from there
    // to the main connection.
    EXPECT_EQ(gTimeOut, 45);
    EXPECT_EQ(gDB->gCnn.CommandTimeout, 45);
    EXPECT_EQ(gDB->gCnn.IsolationLevel, ado::adXactReadUncommitted);
    EXPECT_EQ(gTituloClientes, "Clientes");
    // Holds the database and the user, but not the password.
    EXPECT_EQ(gDSN, "DSN=" + base + "; UID=ana");
    EXPECT_TRUE(gConsulta().gUsarMascarasConsultas);
    // SetUp deleted this file, so finding it shows that the start wrote it.
    EXPECT_TRUE(QFile::exists(errorlog::CarpetaPrograma() + "consultas.vqd"));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL AND Formulario = 'V_MV_VENTAS'"), 1);
    EXPECT_EQ(Cuenta("SELECT MAX(ID) FROM Control_Acceso"), gIdControlAcceso);

    // A second call while connected does not reconnect but writes another entry.
    gCaja = "9";
    InicializaAplicacion(false, Comando("ana", "@Caja=5;"), cadena, 3);
    // The @Caja=5 of the second command is ignored because the connection is already open.
    EXPECT_EQ(gCaja, "9");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso"), 2);

    // Creates the menu form so that the shutdown has one to unload.
    FrmMenus::Instancia();
    // Only the flag is set, with no real connection behind it; it shows that the shutdown leaves
    // this object alone.
    gDBServidorTPV->gOpenFlag = true;
    TerminaAplicacion();
    EXPECT_FALSE(gDB.Exists());
    EXPECT_FALSE(FrmMenus::Cargado());
    EXPECT_TRUE(gDBMetricas->gOpenFlag);   // side connections live on
    EXPECT_TRUE(gDBServidorTPV->gOpenFlag);
    // TearDown doesn't release this object, so the raised flag would otherwise leak into the next
    // test.
    gDBServidorTPV.Release();
    // Read through the fixture's own connection, as gDB no longer exists. The shutdown must stamp
    // the entry before it drops that connection.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL AND ID = " +
                     QString::number(gIdControlAcceso)),
              1);
}

TEST_F(InicioTest, SinConexionTerminaElPrograma) {
    testenv::GtestOperator op;
    // Without a command the start falls back to the login form, and the scripted operator cancels
    // it.
    op.ExpectShowModal(ui::vbCancel, "frmAcceso");
    bool terminado = false;
    SetFinPrograma([&] { terminado = true; });
    // Empties the stored command line too, so no login data can come from there.
    SetLineaDeComandos(QString());
    QString cadena;
    InicializaAplicacion(false, QString(), cadena, 3);
    EXPECT_TRUE(terminado);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso"), 0);
    EXPECT_EQ(gIdControlAcceso, 0);
}

TEST_F(InicioTest, ClaveIlegibleSeAvisaYNoSeUsa) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "clave recibida");
    // The login then fails quietly and the retry box of the connection is declined.
    op.ExpectMsgBox(ui::vbNo, "Desea Intentarlo");
    bool terminado = false;
    SetFinPrograma([&] { terminado = true; });
    QString cadena;
    // The password is written here without the protection that Comando applies, so it can't be
    // decoded.
    InicializaAplicacion(false, "@Server=(local);@DbName=" + base + ";@Usuario=ana;@Password=clave-en-claro;", cadena, 3);
    EXPECT_TRUE(terminado);
    // Looks through every prompt shown, because a message that quotes the command would reveal the
    // password.
    for (const ui::SeenPrompt& p : op.Seen()) EXPECT_FALSE(p.prompt.contains("clave-en-claro"));
}

// ---- the schema version of the main database ----

TEST_F(InicioTest, BaseDeOtraVersionTerminaElPrograma) {
    const struct {
        QString sql, aviso;
    } casos[] = {
        {"UPDATE TA_VERSION_ESQUEMA SET VERSION = VERSION + 1",
         QString("versión de esquema %1, más nueva que la de este programa (%2)")
             .arg(esquema::kVersionPrograma + 1)
             .arg(esquema::kVersionPrograma)},
        {"DELETE FROM TA_VERSION_ESQUEMA", "no registra su versión de esquema"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        // The changes add up, as the database isn't restored between cases. That works in this
        // order, since the second case removes the row the first one raised.
        Sql(c.sql);
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, c.aviso);
        bool terminado = false;
        SetFinPrograma([&] { terminado = true; });
        QString cadena;
        InicializaAplicacion(false, Comando(), cadena, 3);
        EXPECT_TRUE(terminado);
        // The connection has already been made when the version is checked, so it must be closed
        // again, and no access entry may be left behind.
        EXPECT_FALSE(gDB->gOpenFlag);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM Control_Acceso"), 0);
    }
}

TEST_F(InicioTest, AvisoDeBaseAnteriorNombraKrDbUpgrade) {
    AbreGDB();
    const int actual = esquema::kVersionPrograma;
    // An empty text means that the versions agree.
    EXPECT_EQ(esquema::AvisoVersion(gDB->gCnn, "(local)", base), QString());
    // The program the database is older than tells the operator both versions and the command.
    const QString local = esquema::AvisoVersion(gDB->gCnn, "(local)", base, actual + 1);
    EXPECT_TRUE(local.contains(QString("versión de esquema %1 y este programa necesita la %2").arg(actual).arg(actual + 1)))
        << local.toStdString();
    // The local server needs no --server option in the command.
    EXPECT_TRUE(local.contains("kr-db upgrade --dbname " + base + " --user USUARIO")) << local.toStdString();
    // The last argument stands in for the program's version, so an older database can be simulated
    // without changing it.
    const QString servidor = esquema::AvisoVersion(gDB->gCnn, "db01,5432", "mi base", actual + 1);
    // A database name with a blank is quoted, so the command can be pasted into a shell as it
    // stands.
    EXPECT_TRUE(servidor.contains("kr-db upgrade --server db01,5432 --dbname 'mi base' --user USUARIO")) << servidor.toStdString();
}
