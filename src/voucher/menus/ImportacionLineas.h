// The lines of a text file of articles read and checked before anything reaches the voucher:
// the file's text (UTF-8 or Latin-1), its lines, each line's fields by the import format, and
// the message that names every bad line. Plain functions: the article search and the voucher
// are the window's.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace voucher {

// One good line of the file: its number (from 1), the code, the description (only in the
// formats that carry one) and the quantity written plainly with "." as decimal mark ("" in the
// code-only format, whose quantity the code carries).
struct LineaImportada {
    int numero = 0;
    QString codigo;
    QString descripcion;
    QString cantidad;
};

// A line ready for the voucher: its number in the source, the code, and its quantity text in the
// regional form, asked once the code's validation has filled the line (a sheet converts it to
// the line's unit).
struct LineaAEntrar {
    int numero = 0;
    QString codigo;
    std::function<QString(int fila)> cantidad;   // fila: the grid row of the line
};

// A line that cannot be imported: its number and the reason, as the operator reads it.
struct LineaConError {
    int numero = 0;
    QString motivo;
};

struct LecturaImportacion {
    std::vector<LineaImportada> lineas;
    std::vector<LineaConError> errores;
};

// The file's bytes as text: UTF-8 when they are valid UTF-8, otherwise Latin-1.
QString TextoDeArchivo(const QByteArray& contenido);
// The text's lines; a line ends at CR, CR LF or LF. A last line without its end counts.
QStringList LineasDeTexto(const QString& texto);
// A field as read: blanks removed at both ends and one pair of enclosing double quotes.
QString LimpiaCampo(const QString& campo);
// Every line of the text by the format code ("CDC", "CC", "C") and its separator; lines of
// blanks only are skipped. A bad line never stops the reading: it is listed with its reason.
LecturaImportacion LeeLineasImportacion(const QString& texto, const QString& codigoFormato, const QString& separador);
// The message that lists the bad lines in line order: at most 20, then how many more.
QString MensajeLineasConError(std::vector<LineaConError> errores);
// The reasons the window adds after its article search.
QString MotivoArticuloInexistente(const QString& codigo);
QString MotivoSinCantidadEnCodigo();

}  // namespace voucher
