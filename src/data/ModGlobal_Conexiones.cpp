// The statistics connection (and the command time-out it holds) and the remote connection, to a
// given server or to the central server named by the statistics settings, with the point-of-sale
// flags of V_TA_TPV. Passwords never go back into a table.
#include "data/ModGlobal_Conexiones.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include <QCoreApplication>
#include <QScopeGuard>
#include <functional>
#include <vector>

namespace ModGlobal {

// Reopened by ConectaBaseEstadistica with the server of gDB; the central server's settings are
// read from it.
AutoNew<DB_Dll> gDBMetricas;
// The one remote connection: ConectaBaseRemota closes what it held before opening another server.
AutoNew<DB_Dll> gDBRemota;

namespace {

const QString kEstadisticas = QStringLiteral("VQ_ESTADISTICAS");

// A secret that does not exist reads as the empty text.
QString Secreto(const QString& nombre) { return secrets::Secret(nombre).value_or(QString()); }

}  // namespace

// An empty secret counts as not installed, so it never hides a stored password.
QString SecretoInstalado(const QString& Nombre, const QString& Guardada) {
    const std::optional<QString> s = secrets::Secret(Nombre);
    return s && !s->isEmpty() ? *s : Guardada;
}

QString ClaveSitio(const QString& CodigoTpv, const QString& Guardada) {
    return SecretoInstalado(secreto::TpvPassword(CodigoTpv), Guardada);
}

namespace {

// A setting of the statistics database; empty while that database is not open (reading it then
// would only raise an error box).
QString LeeEstadistica(const QString& clave) { return gDBMetricas->gOpenFlag ? CfgVQ(clave) : QString(); }

// The server's clock, or this computer's when the server does not answer.
QDateTime HoraServidor() {
    // An error, a recordset that did not open, no row and a Null all end at the local clock below.
    // The guard closes the recordset on each way out, a throw included.
    try {
        QString sql = QStringLiteral("SELECT getDate() AS FECHA");
        ado::Recordset rs;
        auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
        gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (rs.State() == ado::adStateOpen && !rs.EOF_() && !vb::IsNull(rs.Fields(0).Value))
            return vb::CDate(rs.Fields(0).Value);
    } catch (const vb::VbError&) {
    }
    return vb::Now();
}

// The code goes through Rellena first and has its apostrophes doubled afterwards, so Rellena works
// on the code itself and not on its SQL form.
QString CodigoSQL(const QString& codigo) {
    return Apostrofos(UtilTexto().Rellena(codigo));
}

void EjecutaPrincipal(QString sql) { gDB->EjecutaConsultaSQL(sql); }

// The error trap of the remote connection: a closed object is passed over, anything else asks
// whether to retry.
int TrampaRemota(const vb::VbError& e) {
    if (e.Number == ado::adErrObjectClosed) return vb::TrapIgnore;
    return ProcesaError(e, ui::vbRetryCancel, QStringLiteral("Conexion Base Remota")) == ui::vbRetry
               ? vb::TrapRetry
               : vb::TrapAbort;
}

// Only fills in the connection's data, every text trimmed; OpenServerADODB must run afterwards for
// it to take effect.
void Asigna(DB_Dll& db, const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    db.gProveedor = DB_Dll::pSQLOLEDB();
    db.gServidor = NombreServidor(servidor.trimmed());
    db.gDbName = base.trimmed();
    db.gUsuario = usuario.trimmed();
    db.gCnn.Password().Set(clave.trimmed());
}

// The steps that open the remote connection on a server set read when they run (each its own
// trapped step): the set assigned, the open, and on success the set's database as the default
// with a long statement time-out, then Abierta in the same step.
std::vector<vb::TrappedStep> PasosAbreRemota(const QString* servidor, const QString* base, const QString* usuario,
                                             const QString* clave, bool* abierta, std::function<void()> Abierta) {
    // The steps hold pointers because ServidorCentral fills these texts in earlier steps of the
    // same run; copies taken here would still be empty. The texts, the flag and whatever Abierta
    // refers to must therefore outlive the run.
    return {
        {QString(), [=] { Asigna(*gDBRemota, *servidor, *base, *usuario, *clave); }},
        {QString(), [] { QCoreApplication::processEvents(); }},
        {QString(), [] { gDBRemota->OpenServerADODB(false, ado::adUseClient, QString(), true, false); }},
        {QString(), [=] { *abierta = gDBRemota->gOpenFlag; }},
        {QString(),
         [=] {
             // An open can fail without raising an error, so the flag decides, not the mere
             // arrival at this step.
             if (!*abierta) return;
             gDBRemota->gCnn.DefaultDatabase = gDBRemota->gDbName;
             gDBRemota->gCnn.CommandTimeout = 360;
             Abierta();
         }},
    };
}

// True means that the steps ran to the end, not that the server was opened; callers also look at
// their own flag.
bool CorreRemota(const std::vector<vb::TrappedStep>& pasos) {
    return vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) { return TrampaRemota(e); }) ==
           vb::TrapResult::Completed;
}

// With a CodigoTpv the outcome is also noted in that site's V_TA_TPV row on the main database;
// with an empty one no row is touched.
bool ServidorDado(const QString& servidor, const QString& base, const QString& usuario, const QString& claveDada,
                  const QString& codigoTpv) {
    bool abierta = false;
    // A site's password is the station's secret when it has one; the stored one otherwise.
    const QString clave = codigoTpv.isEmpty() ? claveDada : ClaveSitio(codigoTpv, claveDada);
    const QString codigo = CodigoSQL(codigoTpv);
    std::vector<vb::TrappedStep> pasos =
        PasosAbreRemota(&servidor, &base, &usuario, &clave, &abierta, [&] {
            if (!codigoTpv.isEmpty())
                EjecutaPrincipal(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '") + codigo +
                                 QStringLiteral("'"));
        });
    // Runs after the open steps and acts only when the site could not be reached: it marks the row
    // as disconnected, with the time, and flags what the site still has to receive.
    pasos.push_back({QString(), [&] {
        if (abierta || codigoTpv.isEmpty()) return;
        EjecutaPrincipal(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '") +
                         vb::CStr(vb::Variant(HoraServidor())) + QStringLiteral("' WHERE CODIGO = '") +
                         codigo + QStringLiteral("'"));
        // The running program tells which data is pending: V_MA_CLIENTES flags customers and
        // suppliers, V_TA_VENDEDORES the tables. A program not named here sets no pending flag.
        const QString exe = NombreEjecutable();
        auto es = [&](const char* n) { return exe.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        QString pendiente;
        if (es("V_MA_CLIENTES"))
            pendiente = QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '");
        else if (es("V_TA_TABLAS") || es("V_TA_VENDEDORES"))
            pendiente = QStringLiteral("UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '");
        else if (es("V_MA_ARTICULOS") || es("V_MA_ARTICULOS2") || es("EM_PlanillaEditDatos2") ||
                 es("EM_PlanillaEditDatos"))
            pendiente = QStringLiteral("UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '");
        if (!pendiente.isEmpty()) EjecutaPrincipal(pendiente + codigo + QStringLiteral("'"));
    }});
    // Both are needed: a run can complete without opening the server, and one aborted after the
    // open also gives False.
    return CorreRemota(pasos) && abierta;
}

// One key of a central-server set; a blank key gets the configured default, written back except
// for the password, whose default stays a secret of the station.
QString ClaveCentral(const QString& clave, const QString& secretoDefecto, bool esPassword) {
    // A missing key reads as one blank, so it takes the default just as an empty value does. While
    // the statistics database is closed the default is used as well, and GrabaCfgVQ then writes
    // nothing.
    QString valor = LeeEstadistica(clave);
    if (!valor.trimmed().isEmpty()) return valor;
    valor = Secreto(secretoDefecto);
    GrabaCfgVQ(clave, esPassword ? QString() : valor, QString(), false, QStringLiteral("DATOS"));
    return valor;
}

// Tries two sets of keys, first grServer, grdbname, gruser and grpass, then the same names ending
// in 1. Of the defaults only the server's differs between the sets; database, user and password
// share theirs.
bool ServidorCentral() {
    for (const QString& sufijo : {QString(), QStringLiteral("1")}) {
        QString servidor, base, usuario, clave;
        bool abierta = false;
        std::vector<vb::TrappedStep> pasos = {
            {QString(),
             [&] {
                 servidor = ClaveCentral(QStringLiteral("grServer") + sufijo,
                                         sufijo.isEmpty() ? secreto::CentralServidor : secreto::CentralServidorAlternativo,
                                         false);
             }},
            {QString(), [&] { base = ClaveCentral(QStringLiteral("grdbname") + sufijo, secreto::CentralBaseDatos, false); }},
            {QString(), [&] { usuario = ClaveCentral(QStringLiteral("gruser") + sufijo, secreto::CentralUsuario, false); }},
            {QString(), [&] { clave = ClaveCentral(QStringLiteral("grpass") + sufijo, secreto::CentralPassword, true); }},
            {QString(), [] { gDBRemota->gCnn.CommandTimeout = gTimeOut; }},
        };
        // The globals of the central server are filled only once its connection is open, so a
        // failed set leaves them as they were.
        const std::vector<vb::TrappedStep> abre = PasosAbreRemota(&servidor, &base, &usuario, &clave, &abierta, [&] {
            gGrServer = servidor.trimmed();
            gGrDbName = base.trimmed();
            gGrUser = usuario.trimmed();
            gGrPass = clave.trimmed();
        });
        pasos.insert(pasos.end(), abre.begin(), abre.end());
        // An aborted run ends the search without trying the second set; only a run that completed
        // without opening goes on to it.
        if (!CorreRemota(pasos)) return false;
        if (abierta) return true;
    }
    return false;
}

}  // namespace

// Every error is ignored, so callers learn the outcome from gDBMetricas->gOpenFlag. The time-out
// starts at 90 and stays there when the database does not open.
void ConectaBaseEstadistica() {
    auto ignora = [](const vb::VbError&) { return vb::TrapIgnore; };
    bool abierta = false;
    vb::RunTrapped(
        {
            [] { gTimeOut = 90; },
            [] {
                if (gDBMetricas->gCnn.State() != ado::adStateClosed) gDBMetricas->gCnn.Close();
            },
            [] {
                DB_Dll& m = *gDBMetricas;
                m.gProveedor = DB_Dll::pSQLOLEDB();
                m.gServidor = gDB->gServidor;
                m.gDbName = kEstadisticas;
                m.gUsuario = kEstadisticas;
                m.gCnn.Password().Set(Secreto(secreto::Estadisticas));
            },
            [] { gDBMetricas->OpenServerADODB(false, ado::adUseClient, QString(), true, false); },
            [&] { abierta = gDBMetricas->gOpenFlag; },
            [&] {
                if (abierta) gDBMetricas->gCnn.DefaultDatabase = kEstadisticas;
            },
            [&] {
                if (!abierta) return;
                // Zero stands for "no usable value" in the steps that follow: a missing key, a
                // text without a number or one out of range leaves it at 0, which writes the row
                // as "0" and then sets 90 for this session.
                gTimeOut = 0;
                const double valor = vb::Val(LeeEstadistica(QStringLiteral("TimeOut")));
                // The limits are those of a 16-bit CInt, which rounds halves to the even number:
                // -32768.5 becomes -32768 and fits, while 32767.5 would become 32768 and overflow.
                // A stored 40000 is thus passed over and ends as 90.
                if (valor >= -32768.5 && valor < 32767.5) gTimeOut = vb::CInt(vb::Variant(valor));
            },
            [&] {
                if (abierta && gTimeOut == 0)
                    GrabaCfgVQ(QStringLiteral("TimeOut"), QStringLiteral("0"), QString(), false,
                               QStringLiteral("BaseDeDatos"));
            },
            [] {
                if (gTimeOut == 0) gTimeOut = 90;
            },
        },
        ignora);
}

bool ConectaBaseRemota(const QString& ServidorRemoto, const QString& BaseRemota, const QString& UsuarioRemoto,
                       const QString& ClaveRemota, const QString& CodigoTpv, const QString& PuertoRemoto) {
    // Refused before the close below, so a remote connection already open stays open; otherwise
    // the port is not used.
    if (PuertoRemoto.trimmed() == QStringLiteral("3306")) return false;
    if (!vb::RunTrapped(
            {[] {
                if (gDBRemota->gCnn.State() != ado::adStateClosed) gDBRemota->gCnn.Close();
            }},
            TrampaRemota))
        return false;
    // Only a wholly empty server name selects the central server, and then the database, user,
    // password and CodigoTpv arguments are ignored.
    if (!ServidorRemoto.isEmpty()) return ServidorDado(ServidorRemoto, BaseRemota, UsuarioRemoto, ClaveRemota, CodigoTpv);
    return ServidorCentral();
}

}  // namespace ModGlobal
