// The run's entry and exit in Control_Acceso: the executable's name turned into the menu's
// process name, the user's menu task for it, the entry row written in one transaction with its
// ID kept for the exit stamp.
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include <QCoreApplication>
#include <QScopeGuard>
#include <QStringList>

namespace ModGlobal {

namespace {

// Records when a run of the program starts and ends, as one row of Control_Acceso.
// RegistraControlAcceso takes the executable's or form's name, has NombreProceso turn it into the
// name the menu knows, looks up the user's task for it, inserts the row and keeps its identity in
// gIdControlAcceso. RegistraSalidaAcceso later stamps the exit on the row with that ID, so the
// entry has to come first. Errors on entry are ignored, while errors on exit are shown to the
// operator.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Matches whole names through Igual, so the mixed case of the entries in the lists makes no
// difference.
bool EnLista(const QString& nombre, std::initializer_list<const char*> lista) {
    for (const char* item : lista)
        if (Igual(nombre, item)) return true;
    return false;
}

// The supervisor login of the suite, recorded under the executable's name like the owner.
constexpr const char* kSupervisor = "KBBYUJNOLY YFHUSCB KK";

// Takes the time from this program's clock rather than the database's. Entry and exit share this
// text format, which keeps both columns comparable.
QString FechaHoraAcceso() { return vb::Format(vb::Now(), FmtFecha() + QLatin1Char(' ') + FmtHora()); }

// The menu task under which the user reaches the program.
QString TareaDelMenu(const QString& proceso) {
    QString tarea;
    // The process name may appear anywhere inside TA_MENU.Proceso, so a menu entry that stores it
    // with a path or arguments around it is found too. Only the first row returned is used.
    QString sql = QStringLiteral(
                      "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave, TA_MENU.Nombre "
                      "FROM TA_TAREAS  with(nolock)  INNER JOIN TA_MENU  with(nolock)  ON TA_TAREAS.TAREA = TA_MENU.Clave "
                      "WHERE TA_TAREAS.USUARIO = '") +
                  Apostrofos(gUsuarioLogeado) + QStringLiteral("' AND TA_MENU.Proceso LIKE '%") +
                  Apostrofos(proceso) + QStringLiteral("%'");
    ado::Recordset rs;
    // Set before the opening, so the recordset is also closed when the query raises an error.
    auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // The fallbacks below go by the running executable, not by proceso, which may have been
    // renamed or come from a form.
    const QString ejecutable = NombreEjecutable();
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        tarea = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Nombre")).Value);
    } else if (Igual(ejecutable, "ZM000PR")) {
        tarea = QStringLiteral("Menu Principal");
    } else if (gDB->gUsuario.compare(gDB->gDbName, Qt::CaseInsensitive) == 0 || Igual(gDB->gUsuario, kSupervisor)) {
        tarea = ejecutable;
    }
    return tarea;
}

}  // namespace

QString NombreEjecutable() { return QCoreApplication::applicationName().toUpper(); }

// The replacements run in sequence on the same variable, so each one sees the result of those
// before it. A name that matches none comes back unchanged.
ProcesoAcceso NombreProceso(const QString& ejecutable) {
    ProcesoAcceso p;
    QString n = ejecutable;
    if (EnLista(n, {"KR_V_MV_VENTAS", "KR_V_MV_VENTASh", "Z_UD_IDOZIROVEG", "Z_UD_IDOZIROVE"}))
        n = QStringLiteral("V_MV_VENTAS");
    // Must stay after the list above. Z_UD_IDOZIROVEGEP becomes Z_UD_IDOZIROVEG here and keeps
    // that name; placed earlier, it would go on to be turned into V_MV_VENTAS.
    if (Igual(n, "Z_UD_IDOZIROVEGEP")) n = QStringLiteral("Z_UD_IDOZIROVEG");
    if (Igual(n, "KR_V_MV_COMANDAH")) n = QStringLiteral("KR_V_MV_COMANDA");
    if (Igual(n, "EM_PLANILLAARTICULOS2")) n = QStringLiteral("EM_PLANILLAARTICULOS");
    if (Igual(n, "EM_PLANILLAEDITDATOS2")) n = QStringLiteral("EM_PLANILLAEDITDATOS");
    if (Igual(n, "V_MA_PRECIOS2")) n = QStringLiteral("V_MA_PRECIOS");
    if (Igual(n, "V_MA_ARTICULOS2")) n = QStringLiteral("V_MA_ARTICULOS");
    if (Igual(n, "UTLFISCALH")) n = QStringLiteral("UTLFISCAL");
    if (Igual(n, "EM_DBACUM")) n = QStringLiteral("Controlbaseap");
    // Tests the name after the replacements: UTLFISCALH has already become UTLFISCAL and so gets
    // the flag. The flag skips only the menu lookup; the entry row is still written, with an empty
    // task.
    if (EnLista(n, {"UtlFiscal", "UtlFiscalh", "Utl_CtrlFiscal", "Utl_CtrlFiscalh", "TIMERLIQUIDACION",
                    "Interface_Art", "MA_AFdesANEW", "CONS_MV_ASIENTOS", "EM_DMD_InformeStock", "VQMAPA",
                    "INTERFACERECEPMAESTROS"}))
        p.SinTarea = true;
    // Stronger than SinTarea: neither lookup nor row, so gIdControlAcceso is not set by this run's
    // entry.
    if (Igual(n, "EM_Backup")) p.SinRegistro = true;
    p.Nombre = n;
    return p;
}

void RegistraControlAcceso(const QString& Formulario) {
    // These four variables carry the results from step to step. Since errors are ignored, their
    // starting values matter: a step that fails leaves an empty list or a false flag, and the
    // later steps test for that and do nothing.
    ProcesoAcceso proceso;
    QString tarea;
    QStringList sentencias;
    bool insertado = false;
    auto ignora = [](const vb::VbError&) { return vb::TrapIgnore; };
    vb::RunTrapped(
        {
            [&] { proceso.Nombre = Formulario.isEmpty() ? NombreEjecutable() : Formulario; },
            [&] { gUsuarioLogeado = gDB->gUsuario; },
            [&] { proceso = NombreProceso(proceso.Nombre); },
            [&] {
                if (proceso.SinRegistro || proceso.SinTarea) return;
                tarea = TareaDelMenu(proceso.Nombre);
            },
            [&] {
                // Without a statement in the list the two following steps also leave at once. In
                // the row, Usuario is trimmed and put in upper case, while NombreUsuario keeps the
                // login as the connection gives it.
                if (proceso.SinRegistro) return;
                // The pair builder drops apostrophes and turns the word "null" into Null, as in
                // every statement built this way.
                AgregaInsert({{"Maquina", UtilSistema().NombreEquipo().trimmed().toUpper(), "'"},
                              {"Usuario", gUsuarioLogeado.trimmed().toUpper(), "'"},
                              {"Formulario", proceso.Nombre.trimmed().toUpper(), "'"},
                              {"Tarea", tarea.trimmed().toUpper(), "'"},
                              {"Ingreso", FechaHoraAcceso(), "'"},
                              {"NombreUsuario", gUsuarioLogeado, "'"}},
                             QStringLiteral("Control_Acceso"), sentencias);
            },
            [&] {
                if (sentencias.isEmpty()) return;
                // Quietly: a failed entry row never stops the start-up.
                bool fallo = false;
                // The call needs these outputs, but only fallo is read afterwards.
                int32_t nativo = 0;
                QString script, texto;
                GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, texto, false);
                insertado = !fallo;
            },
            [&] {
                // After a failed insert the query would return the identity of some earlier insert
                // on this connection, and the exit would then be stamped on a row that is not this
                // run's.
                if (!insertado) return;
                // The connection remembers the identity of its last insert.
                QString sql = QStringLiteral("SELECT @@IDENTITY AS ID");
                ado::Recordset rs;
                auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
                gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, false);
                // The identity is Null when the connection has inserted nothing; gIdControlAcceso
                // then keeps its value.
                if (rs.State() == ado::adStateOpen && !rs.EOF_() && !vb::IsNull(rs.Fields(0).Value))
                    gIdControlAcceso = vb::CLng(rs.Fields(0).Value);
            },
        },
        ignora);
}

void RegistraSalidaAcceso() {
    try {
        // The condition on EGRESO lets only the first exit count: a second call finds the column
        // filled and changes nothing. With ID 1532 the statement ends in "WHERE ID = 1532 AND
        // EGRESO IS NULL".
        QString sql = QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = '") + FechaHoraAcceso() +
                      QStringLiteral("' WHERE ID = ") + QString::number(gIdControlAcceso) +
                      QStringLiteral(" AND EGRESO IS NULL");
        gDB->EjecutaConsultaSQL(sql);
    } catch (const vb::VbError& e) {
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbOKOnly);
    }
}

}  // namespace ModGlobal
