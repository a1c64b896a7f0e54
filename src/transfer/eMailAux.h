// The mail form's small services: a temporary file's path, the export of a document to PDF (a
// file that already is a PDF is copied; this program writes no other kind of report file), the
// differences-control style sheet, a plain text wrapped as an HTML body, a stored colour as an
// HTML colour and a file name decoded from a link. None keeps state between calls.
#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

namespace eMailAux {

// The clock ArchivoTemporal reads (tests set another; nullptr restores the real one).
void SetReloj(std::function<QTime()> reloj);

// The temporary folder of the mail services: TEMP, else TMP (trimmed), else the system's, with
// its trailing separator.
QString CarpetaTemporalCorreo();

QString ArchivoTemporal(const QString& Nombre, QString Extension);
// Silent on errors; a missing source shows the not-found box.
void ExportarReporte(const QString& Archivo, const QString& Destino, long Formato);
// As ExportarReporte, with the retry/ignore/abort box on an error.
void ExportarArchivo(const QString& Archivo, const QString& Destino, long Formato);
void GeneraHojaEstilos(const QString& Carpeta);
QString TextoAHtml(const QString& Texto);
QString ColorHtml(const QString& Color);
QString GetStringFile(QString& Value, bool Force);

}  // namespace eMailAux
