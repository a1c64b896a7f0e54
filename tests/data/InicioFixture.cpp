// The start-up fixture: databases built once per run from the project's schema files and copied
// for every test, logins with hashed passwords, and the globals reset.
#include "InicioFixture.h"
#include "support/SchemaFixture.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/ui/VbColor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Gives each start-up test its own copies of two template databases and a clean set of globals.
// SetUp copies both files, stores the statistics password as a secret and resets the globals.
// Tests then plant rows with Sql and Config and check them with Valor and Cuenta over one shared
// fixture connection, separate from the program's gDB, which AbreGDB or a start from Comando
// opens. TearDown releases the program's connections and the fixture's, so the next test starts on
// fresh copies.
const QString kClaveAna = "clave;ana=1";
const QString kClaveEstadisticas = "vq-secreto";

// Built once; every test starts from copies.
QString PlantillaPrincipal() {
    return testdb::Plantilla("inicio", testdb::Esquema | testdb::SinInstalacion, [] {
        // The added columns and their values are two separate lists and must stay in the same
        // order. Tests rely on them: ana has unit 2 and VERPROFORMA 0, o'neil has unit 7, and
        // caja'1 has no unit.
        return testdb::Usuario("ana", kClaveAna, "CAJEROS", ", ADMINISTRADOR, UNEGOCIO, VERPROFORMA", ", 1, '   2', 0") +
               testdb::Usuario("o'neil", "x", "CAJEROS", ", ADMINISTRADOR, UNEGOCIO", ", 1, '   7'") +
               testdb::Usuario("caja'1", "x", "CAJEROS", ", ADMINISTRADOR", ", 1");
    });
}

QString PlantillaEstadisticas() {
    return testdb::Plantilla("inicio-vq", testdb::Estadisticas | testdb::SinInstalacion, [] {
        return testdb::Usuario("VQ_ESTADISTICAS", kClaveEstadisticas, "CAJEROS", ", ADMINISTRADOR", ", 1");
    });
}

// Returns a reference to the pointer itself, so Abierta can fill it and TearDown can delete the
// connection and set it back to null.
ado::Connection*& ConexionFixture() {
    static ado::Connection* c = nullptr;
    return c;
}
QString& RutaFixture() {
    static QString actual;
    return actual;
}

// One connection serves both databases: asking for the other path closes it and opens it again. A
// reference kept from an earlier call then points to the other database.
ado::Connection& Abierta(const QString& ruta) {
    ado::Connection*& c = ConexionFixture();
    QString& actual = RutaFixture();
    if (!c) c = new ado::Connection;
    if (actual != ruta || c->State() == ado::adStateClosed) {
        c->Close();
        testdb::AbreSinLogin(*c, ruta);
        actual = ruta;
    }
    return *c;
}

}  // namespace

void InicioTest::SetUp() {
    nombreAnterior = QCoreApplication::applicationName();
    carpeta = testenv::TempFolder("inicio");
    base = testdb::Copia(PlantillaPrincipal(), QString(), "ventas.db", carpeta);
    // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs.
    ASSERT_FALSE(base.isEmpty());
    const QString datos = errorlog::CarpetaPrograma();
    QDir().mkpath(datos);
    // Goes to the program folder, not to the temporary one, because that is where the program
    // looks for it.
    estadisticas = testdb::Copia(PlantillaEstadisticas(), QString(), "VQ_ESTADISTICAS.db", datos);
    ASSERT_FALSE(estadisticas.isEmpty());
    QFile::remove(datos + "consultas.vqd");
    secrets::SetSecret(ModGlobal::secreto::Estadisticas, kClaveEstadisticas);
    // Comes last, so no step above can leave a changed global for the test.
    ReponeGlobales();
}

void InicioTest::TearDown() {
    ModGlobal::gDB.Release();
    ModGlobal::gDBMetricas.Release();
    ModGlobal::gDBRemota.Release();
    ModGlobal::ReleaseCartel();
    // Drops the test's lambda, which refers to variables that no longer exist.
    ModGlobal::SetFinPrograma(nullptr);
    QCoreApplication::setApplicationName(nombreAnterior);
    if (ConexionFixture()) {
        delete ConexionFixture();
        ConexionFixture() = nullptr;
        // The path is cleared with the connection, so both are empty when the next test opens its
        // own copy.
        RutaFixture().clear();
    }
}

void InicioTest::Sql(const QString& batch, bool enEstadisticas) {
    Abierta(enEstadisticas ? estadisticas : base).Execute(batch);
    // Written as another station would: the program sees it after the settings refresh.
    ModGlobal::RefrescaCfg();
}

QVariant InicioTest::Valor(const QString& sql, bool enEstadisticas) {
    return testdb::Valor(Abierta(enEstadisticas ? estadisticas : base), sql);
}

int InicioTest::Cuenta(const QString& sql, bool enEstadisticas) { return Valor(sql, enEstadisticas).toInt(); }

void InicioTest::Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }

void InicioTest::AbreGDB(const QString& usuario) {
    DB_Dll& db = *ModGlobal::gDB;
    // Users other than ana have the password "x" in the template.
    testdb::Abre(db, base, usuario, usuario == "ana" ? kClaveAna : "x", true, false);
    ASSERT_TRUE(db.gOpenFlag);
    // The tests that use this skip the real start-up, so the logged-in user has to be set by hand.
    ModGlobal::gUsuarioLogeado = usuario;
}

QString InicioTest::Comando(const QString& usuario, const QString& extra) const {
    // The launchers drop nothing, but the parser removes "=" anyway; leave the padding off.
    QString clave = secrets::ProtectToBase64(usuario == "ana" ? kClaveAna : "x");
    clave.remove('=');
    // The server is written with blanks around it, and the start must still arrive at "(local)".
    return "VENTAS @Server = (local) ;@DbName=" + base + ";@Usuario=" + usuario + ";@Password=" + clave + ";" + extra;
}

void InicioTest::ReponeGlobales() {
    using namespace ModGlobal;
    gParametroAdicional.clear();
    gMenu.clear();
    gDSN.clear();
    gColorLetra = ui::vbBlack;
    // White differs from the cyan that the load gives by default, so a test can tell that the load
    // wrote it.
    gColorFondo = ui::vbWhite;
    gTablaConfiguracion.clear();
    gMostrarStockEnConsultas = gExigeClaveConsultaLike = gUsaConsultaLike = gUsaMultiplesMonedas = false;
    gUsaFacturaProforma = gUsaStkStockUDKG = gRazonSocialPorUneg = gVModificaCPrecio = gMaderera = false;
    gPideClaveStockNeg = gPideClaveMarkUpBase = gPideClaveLimiteCredito = gBloqueoActivo = false;
    gUtilizarFechaDia = gAsignacionAutomaticaDeLoteING = gAsignacionAutomaticaDeLoteINGOP = false;
    gTituloClientes.clear();
    gTituloProveedores.clear();
    gUnidadM3.clear();
    gUnidadBL.clear();
    gUnidadKG.clear();
    gMadTiras.clear();
    gMadP2.clear();
    gMadML.clear();
    gMadM2.clear();
    gMadHojas.clear();
    gMadMLP2.clear();
    gMadM2P2.clear();
    gMadMLM2.clear();
    gPeriodo = 0;
    gMaxDto = gMaxDtoProforma = vb::Currency();
    gCondIvaEmpresa = 0;
    gTopDefault.clear();
    gCantidadDecimales.clear();
    gIdControlAcceso = 0;
    // The same 90 seconds the program uses without a TIMEOUT value, so a test must store another
    // number to see the setting work.
    gTimeOut = 90;
    gGrServer.clear();
    gGrDbName.clear();
    gGrUser.clear();
    gGrPass.clear();
    gUsuarioLogeado.clear();
    gCaja.clear();
    gUNegocio.clear();
    gPcUsuario.clear();
}
