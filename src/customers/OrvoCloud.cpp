// Provisioning from the cloud database and the replenishment-order voucher type. The cloud's
// procedure sp_ObtenerDatosLicencia is written over the data layer and reads NUBE_LICENCIAS of the
// database it runs on, so any database of this program can stand as the cloud.
#include "customers/OrvoCloud.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Procedures.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QScopeGuard>
#include <mutex>

namespace OrvoCloud {

namespace {

using ModGlobal::gDB;
using ModGlobal::gDBRemota;

const QString kGrupo = QStringLiteral("VPS");
const QString kProcedimiento = QStringLiteral("sp_ObtenerDatosLicencia");

// Answers the EXEC that ObtieneDatosNube sends. It walks the arguments and keeps the last one that
// is unnamed or named @Cuenta, in either letter case, so "@Cuenta = 'A1'" and a plain 'A1' select
// the same row. The aliases in the SELECT are the field names ObtieneDatosNube reads, so the two
// must change together.
ado::RecordsetPtr DatosLicencia(ado::Connection& cn, const ado::ProcedureArgs& args) {
    QString cuenta;
    // value(i) gives an empty name past the end of the list, so positional arguments are accepted
    // even when fewer names than values arrive.
    for (int i = 0; i < args.values.size(); ++i)
        if (args.names.value(i).isEmpty() || args.names.value(i).compare(QLatin1String("@Cuenta"), Qt::CaseInsensitive) == 0)
            cuenta = args.values.at(i).toString().trimmed();
    return cn.Execute(QStringLiteral("SELECT FTPSERVER AS FTPServer, FTPUSUARIO AS FTPUsuario, FTPCLAVE AS FTPClave, "
                                     "IDCLIENTE AS IdCliente FROM NUBE_LICENCIAS WHERE CUENTA = ") +
                      ModGlobal::LiteralSQL(cuenta));
}

// The lock makes the test and the registration one step, so two threads cannot both find the name
// free. A procedure already registered under the name is kept.
void RegistraProcedimiento() {
    static std::mutex m;
    const std::lock_guard<std::mutex> g(m);
    if (!ado::HasProcedure(kProcedimiento)) ado::RegisterProcedure(kProcedimiento, DatosLicencia);
}

// One line in the error log naming the step that failed; never a value.
void Anota(const QString& paso, const QString& detalle = QString()) {
    errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                          errorlog::Linea(errorlog::ParteRutina(QStringLiteral("ObtieneDatosNube")),
                                          paso + (detalle.isEmpty() ? QString() : QStringLiteral(": ") + detalle), 0));
}

// Lets the windows repaint between slow steps. User input is held back, so a click or key cannot
// start another action halfway through, though timers and other events still run.
void Repinta() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Graba(const char* clave, const QString& valor) {
    ModGlobal::GrabaCfgVQ(QLatin1String(clave), valor, QString(), false, kGrupo, true);
}

// The error number of the connection's first error, or of the thrown one.
QString NumeroError(ado::Connection& cn, const vb::VbError* e) {
    // The connection's own error list comes first, as it carries the database's number: a
    // NativeError of 208 gives "error 208". With an empty list and no exception the result is
    // empty, and Anota then writes the step without a colon.
    ado::Errors& l = cn.ErrorsList();
    if (l.Count() > 0) return QStringLiteral("error ") + QString::number(l.Item(0).NativeError);
    return e ? QStringLiteral("error ") + QString::number(e->Number) : QString();
}

}  // namespace

// Returns a reference to one static function, so assigning to it changes what every later
// provisioning runs. Assign a callable, even one that does nothing: calling an empty std::function
// throws.
std::function<void()>& ReabreEstadisticas() {
    static std::function<void()> f = [] { ModGlobal::ConectaBaseEstadistica(); };
    return f;
}

// Runs in two stages over one connection: the licence row gives the FTP data and the client id,
// then that id and TPV_CODIGO pick the row of the points-of-sale register. The first stage is
// stored before the second begins, so a failure in the register still leaves the new FTP settings
// in place.
void ObtieneDatosNube() {
    const UtilTexto util;
    const QString cuenta = ModGlobal::Cfg(QStringLiteral("CUENTA_NUBE")).trimmed();
    if (cuenta.isEmpty()) return;
    ReabreEstadisticas()();

    Repinta();
    bool conectada = false;
    // A connection that throws and one that returns false end the same way, as one log line and no
    // change to the settings.
    try {
        conectada = ModGlobal::ConectaBaseRemota(ModGlobal::gGrServer, ModGlobal::gGrDbName, ModGlobal::gGrUser,
                                                 ModGlobal::gGrPass, QString(), QString());
    } catch (const vb::VbError&) {
        conectada = false;
    }
    if (!conectada) {
        Anota(QStringLiteral("conexión"));
        return;
    }
    // Taken after the connection succeeded; the procedure, the register query and the error
    // numbers below all use this same connection.
    ado::Connection& cn = gDBRemota->gCnn;

    RegistraProcedimiento();
    Repinta();
    QString servidor, usuario, clave, idCliente;
    try {
        ado::RecordsetPtr rs = cn.Execute(QStringLiteral("EXEC ") + kProcedimiento + QStringLiteral(" @Cuenta = ") +
                                          ModGlobal::LiteralSQL(cuenta));
        // A failure can show without an exception, as an entry in the error list, no recordset or
        // one that is not open, so all three are tested before EOF_ is asked.
        if (cn.ErrorsList().Count() > 0 || !rs || rs->State() != ado::adStateOpen) {
            Anota(QStringLiteral("procedimiento"), NumeroError(cn, nullptr));
            return;
        }
        // The query worked but no row has this account, so the log gets a text of its own instead
        // of an error number.
        if (rs->EOF_()) {
            Anota(QStringLiteral("procedimiento"), QStringLiteral("cuenta desconocida"));
            return;
        }
        usuario = util.TextoCampo(rs->Fields(QStringLiteral("FTPUsuario")).Value).trimmed();
        servidor = util.TextoCampo(rs->Fields(QStringLiteral("FTPServer")).Value).trimmed();
        clave = util.TextoCampo(rs->Fields(QStringLiteral("FTPClave")).Value).trimmed();
        idCliente = util.TextoCampo(rs->Fields(QStringLiteral("IdCliente")).Value).trimmed();
        rs->Close();
    } catch (const vb::VbError& e) {
        Anota(QStringLiteral("procedimiento"), NumeroError(cn, &e));
        return;
    }
    // From here on each way out wipes the local copy of the password, including the early returns
    // of the register stage.
    auto borra = qScopeGuard([&] { secrets::Wipe(clave); });

    // Replaces only the server's address; user, password and client id stay those the cloud gave.
    if (ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("SERVERFTP_LOCAL"))))
        servidor = UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QStringLiteral("FTP_SERVIDOR_LOCAL"));

    Graba("FTP_CODIGOCTA", idCliente);
    Graba("FTP_SERVER", servidor);
    Graba("FTP_USER", usuario);
    // The password is a secret of the installation; its settings row stays empty.
    secrets::SetSecret(QStringLiteral("FTP_PASS"), clave);
    Graba("FTP_PASS", QString());

    try {
        // The client id is part of the condition because the code alone could match a point of
        // sale of another client.
        QString sql = QStringLiteral("SELECT CodCliente, baseServidor, serverRemoto, Descripcion FROM V_TA_TPV "
                                     "WHERE LTRIM(CODIGO) = ") +
                      ModGlobal::LiteralSQL(ModGlobal::Cfg(QStringLiteral("TPV_CODIGO")).trimmed()) +
                      QStringLiteral(" AND idcliente = ") + ModGlobal::LiteralSQL(idCliente);
        ado::Recordset rs;
        // Declared after rs, so it runs before rs is destroyed and closes it on the early returns
        // and on an exception too.
        auto cierra = qScopeGuard([&] { gDBRemota->CierraRecordset(rs); });
        gDBRemota->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (rs.State() != ado::adStateOpen) {
            Anota(QStringLiteral("registro de puntos de venta"), NumeroError(cn, nullptr));
            return;
        }
        // No row in the register is not logged, and the four settings below keep their earlier
        // values.
        if (rs.EOF_()) return;
        auto campo = [&](const char* n) { return util.TextoCampo(rs.Fields(QLatin1String(n)).Value).trimmed(); };
        Graba("COD_CLIENTE_TPV", campo("CodCliente"));
        Graba("BASE_SERVER_TPV", campo("baseServidor"));
        Graba("SERVER_REMOTO_TPV", campo("serverRemoto"));
        Graba("NOMBRE_REMOTO_TPV", campo("Descripcion"));
    } catch (const vb::VbError& e) {
        Anota(QStringLiteral("registro de puntos de venta"), NumeroError(cn, &e));
    }
}

// Looks for the NP row whose X_SUC_DEFAULT is this point of sale and inserts it when missing. A
// blank setting returns false silently; a bad number or a refused insert shows a box first.
bool VerificaCpteReposicion() {
    const QString sucursal = ModGlobal::Cfg(QStringLiteral("TPV_SUCURSAL")).trimmed();
    if (sucursal.isEmpty()) return false;
    // One to nine digits always fit the conversion below, and nothing but digits can reach the
    // SQL, where the number is joined without quotes.
    static const QRegularExpression kDigitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!kDigitos.match(sucursal).hasMatch()) {
        ui::MsgBox(QStringLiteral("El punto de venta TPV_SUCURSAL ('") + sucursal +
                            QStringLiteral("') no es un número."),
                        ui::vbCritical, QStringLiteral("Aviso"));
        return false;
    }
    // The round trip through a number drops leading zeros: "0012" becomes 12.
    const QString punto = QString::number(sucursal.toLongLong());
    if (gDB->ExisteEnTabla(QStringLiteral("V_TA_CPTE"), QStringLiteral("NP"), QStringLiteral("CODIGO"), nullptr,
                           ado::adBSTR, QStringLiteral(" CODIGO='NP' AND X_SUC_DEFAULT=") + punto, true))
        return true;
    // The subselect numbers the new row within the insert itself: with no NP row COALESCE gives 0
    // and TALONARIO becomes 1; with a highest value of 7 it becomes 8. The maximum runs over the
    // NP rows of all points of sale.
    QString sql =
        QStringLiteral("INSERT INTO V_TA_Cpte (CODIGO,DESCRIPCION,SISTEMA,PIDEVENCIMIENTO,ModificaNumeracion,"
                       "X_NRO_DESDE,X_NRO_HASTA,X_SUC_DEFAULT,LETRAS,UNEGOCIO,TALONARIO,DEBEHABER,ES) VALUES ("
                       "'NP','NOTA DE PEDIDO POR REPOSICION','Zureri',0,1,'1','99999999',") +
        punto + QStringLiteral(",'X',") + ModGlobal::LiteralSQL(UtilTexto().Rellena(ModGlobal::gUNegocio, 4)) +
        QStringLiteral(",(SELECT COALESCE(MAX(TALONARIO),0)+1 FROM V_TA_CPTE WHERE CODIGO='NP'),'','')");
    // Run here rather than through the statement runner, whose own box would come before this one.
    QString motivo;
    // A refusal may be thrown or only left in the connection's error list. Both paths fill motivo,
    // so the box below can tell the reason.
    try {
        gDB->gCnn.Execute(sql);
        ado::Errors& errores = gDB->gCnn.ErrorsList();
        if (errores.Count() == 0) return true;
        motivo = errores.Item(0).Description;
    } catch (const vb::VbError& e) {
        ado::Errors& errores = gDB->gCnn.ErrorsList();
        // The database's own description is preferred; the exception's text serves when the list
        // is empty.
        motivo = errores.Count() > 0 ? errores.Item(0).Description : e.Description;
    }
    ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Aviso"));
    return false;
}

}  // namespace OrvoCloud
