// The main module's error routine and the error log line both error routines write.
#include "ModGlobal_Errores.h"
#include "common/UtilSistema.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace errorlog {

QString DescripcionParaOperador(const vb::VbError& error) {
    if (error.Source != QLatin1String(kOrigenDatos)) return error.Description;
    // The engine's own words (SQL Server's English texts) stay as the detail.
    const char* frase = nullptr;
    switch (error.Number) {
    case ado::DB_E_INTEGRITYVIOLATION:
        frase = "La base de datos rechazó los datos: una clave repetida, un dato obligatorio vacío o un valor que no "
                "corresponde.";
        break;
    case ado::DB_E_DATAOVERFLOW: frase = "Un dato no entra en su columna de la base de datos (es demasiado largo o grande)."; break;
    case ado::DB_E_NOTABLE: frase = "La base de datos no tiene una tabla o vista que la operación necesita."; break;
    case ado::DB_E_CANTCONVERTVALUE: frase = "Un dato no tiene la forma que su columna de la base de datos admite."; break;
    case ado::DB_E_ERRORSINCOMMAND: frase = "La base de datos no pudo realizar la operación."; break;
    default: return error.Description;
    }
    const QString detalle = error.Description.trimmed();
    return QString::fromUtf8(frase) + (detalle.isEmpty() ? QString() : QStringLiteral(" Detalle: ") + detalle);
}

QString DescripcionParaOperador(const ado::Error& error) {
    return DescripcionParaOperador(vb::VbError(error.Number, error.Description, error.Source));
}

QString Mensaje(const vb::VbError& error) {
    vb::VbError mostrado(error.Number, DescripcionParaOperador(error), error.Source);
    return ui::ErrorDialogText(mostrado);
}

QString ParteRutina(const std::optional<QString>& rutina) {
    return rutina ? QStringLiteral(" - ") + *rutina : QString();
}

QString Origen(const vb::VbError& error) {
    return error.Source.isEmpty() ? QStringLiteral("KR_Ventas") : error.Source;
}

QString PalabraRespuesta(int respuesta) {
    switch (respuesta) {
    case ui::vbRetry: return QStringLiteral("Reintentar");
    case ui::vbIgnore: return QStringLiteral("Ignorar");
    case ui::vbAbort: return QStringLiteral("Abortar");
    case ui::vbCancel: return QStringLiteral("Cancelar");
    case ui::vbYes: return QStringLiteral("Sí");
    case ui::vbNo: return QStringLiteral("No");
    default: return QString();
    }
}

QString Linea(const QString& parteRutina, const QString& mensaje, int respuesta) {
    const QDateTime now = vb::Now();
    return now.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" ") + now.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" Rutina: ") + parteRutina.trimmed() + QStringLiteral(" Mensaje ") + mensaje.trimmed() +
           QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta);
}

bool AgregaLinea(const QString& archivo, const QString& linea) {
    QFile file(archivo);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = vb::ToCp1252(linea + QStringLiteral("\r\n"));
    return file.write(bytes) == bytes.size();
}

QString CarpetaPrograma() {
    QString folder = qEnvironmentVariable("KR_HOME");
    if (folder.trimmed().isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
        folder = data + QStringLiteral("/kr-ventas");
    }
    return UtilTexto().TerminaCarpeta(folder);
}

}  // namespace errorlog

namespace ModGlobal {

QString TempFolder() {
    QString folder;
    if (!qEnvironmentVariable("TEMP").isEmpty()) folder = qEnvironmentVariable("TMP");
    folder = vb::Trim(folder);
    if (folder.isEmpty()) folder = UtilSistema().CarpetaTemporal();
    folder = UtilTexto().TerminaCarpeta(folder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

QString ArchivoErrores() { return TempFolder() + QStringLiteral("VQERR.LOG"); }

int ProcesaError(const vb::VbError& error, std::optional<int> botones, std::optional<QString> rutina) {
    // A lost server: the one box of the loss, which offers to connect again.
    if (gDB->ErrorDeConexionPerdida(error)) return gDB->RespuestaConexionPerdida();
    // The log is opened before the box, also for error 0 (so an empty log may appear).
    QFile log(ArchivoErrores());
    const bool abierto = log.open(QIODevice::WriteOnly | QIODevice::Append);
    const QString mensaje = errorlog::Mensaje(error);
    const QString parte = errorlog::ParteRutina(rutina);
    const QString titulo = errorlog::Origen(error) + parte + QStringLiteral(" Aviso al operador!!! - 2 ");
    int respuesta = 0;
    if (error.Number != 0) {
        respuesta = ui::MsgBox(mensaje, botones.value_or(errorlog::kBotonesError), titulo);
        if (abierto) log.write(vb::ToCp1252(errorlog::Linea(parte, mensaje, respuesta) + QStringLiteral("\r\n")));
    }
    log.close();
    return respuesta;
}

}  // namespace ModGlobal
