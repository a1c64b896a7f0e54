// The start-up fixture: databases built once per run from the project's schema files and copied
// for every test, logins with hashed passwords, and the globals reset.
#include "InicioFixture.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/ui/VbColor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

const QString kClaveAna = "clave;ana=1";
const QString kClaveEstadisticas = "vq-secreto";

QString Conexion(const QString& ruta) { return "PROVIDER=SQLOLEDB;Server=(local);Database =" + ruta + ";"; }

QString Lee(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

void Crea(const QString& ruta, const QString& carpetaSql, const QString& extra) {
    ado::Connection c;
    c.CreateDatabase = true;
    c.CheckLogin = false;
    c.Open(Conexion(ruta));
    QDir dir(carpetaSql);
    for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        if (nombre.startsWith("9")) continue;   // installation rows, not the tables
        c.Execute(Lee(dir.filePath(nombre)));
    }
    c.Execute(extra);
    c.Close();
}

QString Usuario(const QString& nombre, const QString& clave, const QString& extraCols = QString(),
                const QString& extraVals = QString()) {
    QString n = nombre;
    n.replace("'", "''");
    return "INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, Password, ADMINISTRADOR" + extraCols + ") VALUES ('" + n +
           "', 'CAJEROS', '" + secrets::HashPassword(clave) + "', 1" + extraVals + ")\r\n";
}

// Built once; every test starts from copies.
const QString& PlantillaPrincipal() {
    static const QString ruta = [] {
        const QString r = testenv::TempFolder("plantilla-inicio") + "/ventas.db";
        Crea(r, testenv::SourceDir() + "/db/schema",
             Usuario("ana", kClaveAna, ", UNEGOCIO, VERPROFORMA", ", '   2', 0") +
                 Usuario("o'neil", "x", ", UNEGOCIO", ", '   7'") + Usuario("caja'1", "x"));
        return r;
    }();
    return ruta;
}

const QString& PlantillaEstadisticas() {
    static const QString ruta = [] {
        const QString r = testenv::TempFolder("plantilla-vq") + "/VQ_ESTADISTICAS.db";
        Crea(r, testenv::SourceDir() + "/db/estadisticas", Usuario("VQ_ESTADISTICAS", kClaveEstadisticas));
        return r;
    }();
    return ruta;
}

ado::Connection*& ConexionFixture() {
    static ado::Connection* c = nullptr;
    return c;
}
QString& RutaFixture() {
    static QString actual;
    return actual;
}

ado::Connection& Abierta(const QString& ruta) {
    ado::Connection*& c = ConexionFixture();
    QString& actual = RutaFixture();
    if (!c) c = new ado::Connection;
    if (actual != ruta || c->State() == ado::adStateClosed) {
        c->Close();
        c->CheckLogin = false;
        c->Open(Conexion(ruta));
        actual = ruta;
    }
    return *c;
}

}  // namespace

void InicioTest::SetUp() {
    nombreAnterior = QCoreApplication::applicationName();
    carpeta = testenv::TempFolder("inicio");
    base = carpeta + "/ventas.db";
    ASSERT_TRUE(QFile::copy(PlantillaPrincipal(), base));
    const QString datos = errorlog::CarpetaPrograma();
    QDir().mkpath(datos);
    estadisticas = datos + "VQ_ESTADISTICAS.db";
    QFile::remove(estadisticas);
    ASSERT_TRUE(QFile::copy(PlantillaEstadisticas(), estadisticas));
    QFile::remove(datos + "consultas.vqd");
    secrets::SetSecret(ModGlobal::secreto::Estadisticas, kClaveEstadisticas);
    ReponeGlobales();
}

void InicioTest::TearDown() {
    ModGlobal::gDB.Release();
    ModGlobal::gDBMetricas.Release();
    ModGlobal::gDBRemota.Release();
    ModGlobal::ReleaseCartel();
    ModGlobal::SetFinPrograma(nullptr);
    QCoreApplication::setApplicationName(nombreAnterior);
    if (ConexionFixture()) {
        delete ConexionFixture();
        ConexionFixture() = nullptr;
        RutaFixture().clear();
    }
}

void InicioTest::Sql(const QString& batch, bool enEstadisticas) {
    Abierta(enEstadisticas ? estadisticas : base).Execute(batch);
}

QVariant InicioTest::Valor(const QString& sql, bool enEstadisticas) {
    ado::RecordsetPtr rs = Abierta(enEstadisticas ? estadisticas : base).Execute(sql);
    if (!rs || rs->State() != ado::adStateOpen || rs->EOF_()) return QVariant();
    return rs->Fields(0).Value;
}

int InicioTest::Cuenta(const QString& sql, bool enEstadisticas) { return Valor(sql, enEstadisticas).toInt(); }

void InicioTest::Config(const QString& clave, const QString& valor) {
    QString v = valor;
    v.replace("'", "''");
    Sql("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('" + clave + "', '" + v + "')");
}

void InicioTest::AbreGDB(const QString& usuario) {
    DB_Dll& db = *ModGlobal::gDB;
    db.gServidor = "(local)";
    db.gDbName = base;
    db.gUsuario = usuario;
    db.gUserPassWord = usuario == "ana" ? kClaveAna : "x";
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
    ASSERT_TRUE(db.gOpenFlag);
    ModGlobal::gUsuarioLogeado = usuario;
}

QString InicioTest::Comando(const QString& usuario, const QString& extra) const {
    // The launchers drop nothing, but the parser removes "=" anyway; leave the padding off.
    QString clave = secrets::ProtectToBase64(usuario == "ana" ? kClaveAna : "x");
    clave.remove('=');
    return "VENTAS @Server = (local) ;@DbName=" + base + ";@Usuario=" + usuario + ";@Password=" + clave + ";" + extra;
}

void InicioTest::ReponeGlobales() {
    using namespace ModGlobal;
    gParametroAdicional.clear();
    gMenu.clear();
    gDSN.clear();
    gColorLetra = ui::vbBlack;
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
