// The server's clock, the commit of transactions left open on the main connection (noted in the
// error log so a forgotten rollback shows), and the last day of a month.
#include "common/ModGlobal_Servidor.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include <QCoreApplication>

namespace ModGlobal {

namespace {

// A setting of the main database; the empty text while the connection is not open (reading it
// then would only raise a second error box).
QString SettingText(const QString& clave) {
    if (gDB->gCnn.State() != ado::adStateOpen) return QString();
    QString aux;
    return Cfg(clave, aux);
}

// Drops the milliseconds by rebuilding the time from its hour, minute and second; date and time
// specification stay the same.
QDateTime WholeSeconds(const QDateTime& d) {
    const QTime t = d.time();
    return QDateTime(d.date(), QTime(t.hour(), t.minute(), t.second()), d.timeSpec());
}

}  // namespace

QDateTime FechaHoraServidor() {
    // An invalid date means "no answer yet"; each later source is tried only while it is still
    // invalid.
    QDateTime resultado;
    ado::Recordset rs;
    QString sql = QStringLiteral("select  getDate() as fecha");
    // Errors are swallowed step by step: a failing source just leaves the result invalid, so the
    // next one gets its turn.
    const auto sigue = [](const vb::VbError&) { return static_cast<int>(vb::TrapIgnore); };
    vb::RunTrapped(
        {
            [&] { gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                // Leaves this step only, not the function; an empty or closed recordset goes on to
                // the fallbacks below.
                if (rs.State() != ado::adStateOpen || rs.EOF_()) return;
                const QDateTime d = vb::CDate(rs.Fields(QStringLiteral("fecha")).Value);
                if (d.isValid()) resultado = WholeSeconds(d);
            },
        },
        sigue);
    if (!resultado.isValid()) {
        // Trapped on its own, so that a setting that cannot be read or converted still leads to
        // the computer's clock.
        vb::RunTrapped(
            {
                [&] {
                    if (!gUtilizarFechaDia) return;
                    const QString hasta = SettingText(QStringLiteral("FECHAOPERHASTA"));
                    if (vb::IsDate(hasta)) resultado = vb::CDate(hasta);
                },
            },
            sigue);
        if (!resultado.isValid()) resultado = WholeSeconds(vb::Now());
    }
    // The close is trapped too, since the recordset may never have opened; the result is already
    // settled and must still be returned.
    vb::RunTrapped({[&] { gDB->CierraRecordset(rs); }}, sigue);
    return resultado;
}

// Reads the nesting depth of the connection and sends one COMMIT per level. In SQL Server a COMMIT
// only lowers @@TRANCOUNT by one, and the work becomes permanent when the outermost level is
// committed, so with a depth of 3 a single COMMIT would leave the transaction open.
void ConfirmaTransaccionesAbiertas() {
    int cuenta = 0;
    const auto sigue = [](const vb::VbError&) { return static_cast<int>(vb::TrapIgnore); };
    vb::RunTrapped(
        {
            [&] {
                ado::RecordsetPtr rs = gDB->gCnn.Execute(QStringLiteral("SELECT @@TRANCOUNT"), nullptr, -1);
                if (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) cuenta = vb::CLng(rs->Fields(0).Value);
            },
        },
        sigue);
    // Covers a failed count as well, which leaves 0. A COMMIT without an open transaction is an
    // error in SQL Server, and no log line is wanted then.
    if (cuenta <= 0) return;
    int confirmadas = 0;
    for (int i = 0; i < cuenta; ++i) {
        // Each level has its own trapped block, so a failed commit does not stop the attempts for
        // the remaining levels.
        vb::RunTrapped(
            {
                [&] {
                    QString commit = QStringLiteral("COMMIT TRANSACTION");
                    long afectados = 0;
                    gDB->EjecutaConsultaSQL(commit, &afectados);
                },
                [&] {
                    // Success is judged by the connection's error list. This step also runs after
                    // the first one raised, because the handler ignores errors, so the server's
                    // message can still be shown.
                    ado::Errors& errores = gDB->gCnn.ErrorsList();
                    if (errores.Count() > 0)
                        ui::MsgBox(errorlog::DescripcionParaOperador(errores.Item(0)), ui::vbOKOnly, QCoreApplication::applicationName());
                    else
                        ++confirmadas;
                },
            },
            sigue);
    }
    // Nothing is shown: the log line is the trace of work a caller left uncommitted.
    vb::RunTrapped(
        {
            [&] {
                const QString mensaje = QStringLiteral("Transacciones abiertas en la conexion principal: %1, confirmadas: %2")
                                            .arg(cuenta)
                                            .arg(confirmadas);
                errorlog::AgregaLinea(ArchivoErrores(),
                                      errorlog::Linea(errorlog::ParteRutina(QStringLiteral("ConfirmaTransaccionesAbiertas")),
                                                      mensaje, 0));
            },
        },
        sigue);
}

int16_t UltimoDiaDelMes(const QString& Mes, const QString& Anio) {
    const int mes = vb::CInt(vb::Variant(Mes));
    const int anio = vb::CInt(vb::Variant(Anio));
    // Goes to the first of the next month and one day back, which leaves leap years to the date
    // arithmetic: month 2 of 2024 gives 1 March less a day, 29; in 2023 it gives 28.
    const QDateTime primero = vb::DateSerial(anio, mes, 1);
    const QDateTime ultimo = vb::DateAdd(QStringLiteral("d"), -1, vb::DateAdd(QStringLiteral("m"), 1, primero));
    return static_cast<int16_t>(ultimo.date().day());
}

}  // namespace ModGlobal
