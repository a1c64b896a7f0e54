// The data-access object's error routine: the same box and log line as the main module's, the
// log in the program folder unless ArchivoErrores names another file.
#include "DB_Dll.h"
#include "ModGlobal_Errores.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

void DB_Dll::SetArchivoErrores(const vb::Variant& vNewValue) {
    gLogErr = vb::IsNull(vNewValue) || vb::IsEmpty(vNewValue) ? QString() : vb::CStr(vNewValue);
}

void DB_Dll::AnotaGrabacionFallida(const QString& comprobante, long nativo, const QString& descripcion) {
    const QString archivo = gLogErr.isEmpty() ? errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG") : gLogErr;
    errorlog::AgregaLinea(archivo, errorlog::Linea(QStringLiteral("Grabación del comprobante ") + comprobante,
                                                   QString::number(nativo) + QStringLiteral(" ") + descripcion, 0));
}

int DB_Dll::TratamientoErrores(const vb::VbError& CodErr, std::optional<int> Botones, std::optional<QString> Rutina) {
    const QString archivo = gLogErr.isEmpty() ? errorlog::CarpetaPrograma() + QStringLiteral("VQERR.LOG") : gLogErr;
    const QString mensaje = errorlog::Mensaje(CodErr);
    const QString parte = errorlog::ParteRutina(Rutina);
    const QString titulo = errorlog::Origen(CodErr) + parte + QStringLiteral(" Aviso al operador!!! ");
    if (CodErr.Number == 0) return 0;
    const int respuesta = ui::MsgBox(mensaje, Botones.value_or(errorlog::kBotonesError), titulo);
    errorlog::AgregaLinea(archivo, errorlog::Linea(parte, mensaje, respuesta));
    return respuesta;
}
