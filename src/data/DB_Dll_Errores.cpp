// The data-access object's error routine: the same box and log line as the main module's, the
// log in the program folder unless ArchivoErrores names another file; and the one box of a lost
// server, which offers to connect again.
#include "DB_Dll.h"
#include "ModGlobal_Errores.h"
#include "DB_Dll_Comun.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

// Reports the object's errors to the operator and the log, and handles a lost server apart from
// the rest. TratamientoErrores and DialogoError both ask ErrorDeConexionPerdida first and, on a
// loss, leave the answer to RespuestaConexionPerdida, which turns the outcome of
// AvisaConexionPerdida into retry or abort. gLogErr names the log; while it is empty, VQERR.LOG in
// the program folder is used.
void DB_Dll::SetArchivoErrores(const vb::Variant& vNewValue) {
    gLogErr = vb::IsNull(vNewValue) || vb::IsEmpty(vNewValue) ? QString() : vb::CStr(vNewValue);
}

void DB_Dll::AnotaGrabacionFallida(const QString& comprobante, long nativo, const QString& descripcion) {
    const QString archivo = gLogErr.isEmpty() ? errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG") : gLogErr;
    errorlog::AgregaLinea(archivo, errorlog::Linea(QStringLiteral("Grabación del comprobante ") + comprobante,
                                                   QString::number(nativo) + QStringLiteral(" ") + descripcion, 0));
}

int DB_Dll::TratamientoErrores(const vb::VbError& CodErr, std::optional<int> Botones, std::optional<QString> Rutina) {
    if (ErrorDeConexionPerdida(CodErr)) return RespuestaConexionPerdida();
    const QString archivo = gLogErr.isEmpty() ? errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG") : gLogErr;
    const QString mensaje = errorlog::Mensaje(CodErr);
    const QString parte = errorlog::ParteRutina(Rutina);
    const QString titulo = errorlog::Origen(CodErr) + parte + QStringLiteral(" Aviso al operador!!! ");
    // Error number 0 means nothing to report: no box, no log line, and 0 as the answer.
    if (CodErr.Number == 0) return 0;
    const int respuesta = ui::MsgBox(mensaje, Botones.value_or(errorlog::kBotonesError), titulo);
    errorlog::AgregaLinea(archivo, errorlog::Linea(parte, mensaje, respuesta));
    return respuesta;
}

bool DB_Dll::ErrorDeConexionPerdida(const vb::VbError& error) const {
    // The connection must be marked lost as well; the number or source alone does not make an
    // error a loss.
    return gCnn.Lost() && (error.Number == ado::adErrConnectionLost || error.Number == ado::adErrObjectClosed ||
                           error.Source == QLatin1String(errorlog::kOrigenDatos));
}

int DB_Dll::RespuestaConexionPerdida() {
    // While this counter is above zero the box is held back and the failed step is aborted.
    if (mAvisoPropio > 0) return vb::TrapAbort;
    return AvisaConexionPerdida() ? vb::TrapRetry : vb::TrapAbort;
}

int dbdll::DialogoError(DB_Dll& db, const vb::VbError& error, const QString& rutina) {
    if (db.ErrorDeConexionPerdida(error)) return db.RespuestaConexionPerdida();
    return UtilTexto().DialogoError(error, ui::vbAbortRetryIgnore, rutina);
}

bool DB_Dll::AvisaConexionPerdida(const QString& detalle) {
    if (!gCnn.Lost()) return gCnn.State() == ado::adStateOpen;
    // Opens() tells one loss from another. If a loss was told in action 10, a further failure in
    // action 10 answers false without a box; in action 11 a reconnect is tried first, and the box
    // returns only if that fails.
    if (mPerdidaAvisada == gCnn.Opens()) {
        // Told already: silent within the same action, tried again at a new one.
        if (mAccionAvisada == ui::AccionesOperador()) return false;
        mAccionAvisada = ui::AccionesOperador();
        if (VuelveAConectar()) return true;
    }
    mPerdidaAvisada = gCnn.Opens();
    const QString archivo = gLogErr.isEmpty() ? errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG") : gLogErr;
    const QString mensaje =
        QStringLiteral("Se perdió la conexión con el servidor de la base de datos \"%1\".\r\nRevise que el servidor "
                       "esté encendido y la red conectada, y presione Reintentar para volver a conectar.")
            .arg(gCnn.Server()) +
        (detalle.isEmpty() ? QString() : QStringLiteral("\r\n") + detalle);
    for (;;) {
        const int respuesta = ui::MsgBox(mensaje, ui::vbRetryCancel | ui::vbCritical, QStringLiteral("Conexión perdida"));
        errorlog::AgregaLinea(archivo, errorlog::Linea(QStringLiteral(" - Conexión"), mensaje, respuesta));
        mAccionAvisada = ui::AccionesOperador();
        // The loop ends on a successful reconnect or on any answer other than Retry.
        if (respuesta != ui::vbRetry) return false;
        if (VuelveAConectar()) return true;
    }
}

bool DB_Dll::VuelveAConectar() {
    // ReintentaConectar lowers CommandTimeout, so the former value is kept here and restored
    // whether or not it connected.
    const long espera = gCnn.CommandTimeout;
    const bool abierta = ReintentaConectar();
    gCnn.CommandTimeout = espera;
    return abierta;
}
