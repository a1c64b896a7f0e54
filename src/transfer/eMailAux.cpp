/*
 * Small services for sending mail: temporary paths, copying a PDF report to its destination, a
 * generated style sheet, and conversions of text, colours and link file names. Both export
 * functions stop at a missing source and then run the same steps in Exporta, which raises a
 * vb::VbError at the first one that fails; one swallows the error, the other shows it and may
 * start again. The style sheet is the part that needs the database, through ModGlobal::gDB. The
 * replaceable clock is kept between calls and names a temporary file when the caller gives no
 * name.
 */
#include "transfer/eMailAux.h"

#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace eMailAux {

namespace {
// Built on first use and returned by reference, so SetReloj assigns straight into it. An empty
// function means the real clock.
std::function<QTime()>& Reloj() {
    static std::function<QTime()> reloj;
    return reloj;
}

// The export's steps, each raising what went wrong.
void Exporta(const QString& Archivo, const QString& Destino, long Formato) {
    if (Formato != 31)
        throw vb::VbError(5, QStringLiteral("El formato de exportación ") + QString::number(Formato) +
                                 QStringLiteral(" no está disponible: sólo PDF (31)"));
    QFile origen(Archivo);
    if (!origen.open(QIODevice::ReadOnly))
        throw vb::VbError(75, QStringLiteral("No se puede leer el archivo ") + Archivo + QStringLiteral(": ") +
                                  origen.errorString());
    // Judged by content, not by extension: peek leaves the read position alone, and an empty file
    // fails here too because it yields no bytes.
    if (!origen.peek(4).startsWith("%PDF"))
        throw vb::VbError(5, QStringLiteral("El archivo ") + Archivo + QStringLiteral(" no es un informe exportable a PDF"));
    origen.close();
    // Must come before the removal below, which would otherwise delete the source itself when both
    // paths name one file. Absolute paths are compared, so a relative and a full spelling match.
    if (QFileInfo(Archivo).absoluteFilePath() == QFileInfo(Destino).absoluteFilePath()) return;
    // QFile::copy refuses to overwrite, so an old target goes first. The result needs no test: if
    // the old file stays, the copy fails and raises error 75.
    QFile::remove(Destino);
    if (!QFile::copy(Archivo, Destino))
        throw vb::VbError(75, QStringLiteral("No se pudo escribir el archivo ") + Destino);
}

// True means stop: the operator has already been told. A folder at that path counts as missing,
// since isFile is false for it.
bool FaltaReporte(const QString& Archivo) {
    if (QFileInfo(Archivo).isFile()) return false;
    ui::MsgBox(QStringLiteral("No se encontró el Reporte: ") + QStringLiteral("\r\n") + Archivo, ui::vbInformation,
               QStringLiteral("Aviso al Operador!!!"));
    return true;
}
}  // namespace

void SetReloj(std::function<QTime()> reloj) { Reloj() = std::move(reloj); }

QString CarpetaTemporalCorreo() {
    // Trimmed before the test, so a variable holding only blanks falls through to the next choice.
    QString t = qEnvironmentVariable("TEMP").trimmed();
    if (t.isEmpty()) t = qEnvironmentVariable("TMP").trimmed();
    if (t.isEmpty()) t = UtilSistema().CarpetaTemporal();
    return UtilTexto().TerminaCarpeta(QDir::fromNativeSeparators(t));
}

// Returns a path without creating the file, after deleting a file that already stands there. The
// extension works with or without its dot: "pdf" and ".pdf" give the same path.
QString ArchivoTemporal(const QString& Nombre, QString Extension) {
    if (!Extension.startsWith(QLatin1Char('.'))) Extension.prepend(QLatin1Char('.'));
    const QString carpeta = CarpetaTemporalCorreo();
    QString ruta;
    if (!Nombre.isEmpty()) {
        ruta = carpeta + Nombre + Extension;
    } else {
        // With no name the time of day names the file: 14:05:09 gives "140509" plus the extension.
        // Two unnamed calls within the same second therefore get the same path.
        const QTime hora = Reloj() ? Reloj()() : QTime::currentTime();
        ruta = carpeta + hora.toString(QStringLiteral("hhmmss")) + Extension;
    }
    if (ModGlobal::ExisteArchivo(ruta)) QFile::remove(ruta);
    return ruta;
}

void ExportarReporte(const QString& Archivo, const QString& Destino, long Formato) {
    if (FaltaReporte(Archivo)) return;
    try {
        Exporta(Archivo, Destino, Formato);
    } catch (const vb::VbError&) {
        // Silent: the target stays unwritten.
    }
}

void ExportarArchivo(const QString& Archivo, const QString& Destino, long Formato) {
    if (FaltaReporte(Archivo)) return;
    // Retry runs the whole export again, from the format check on, so a target that was locked can
    // be released in between. Success or another answer leaves the loop.
    for (;;) {
        try {
            Exporta(Archivo, Destino, Formato);
            return;
        } catch (const vb::VbError& e) {
            const int r = ui::MsgBox(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo ") +
                                         QString::number(e.Number) + QLatin1Char(' ') + e.Description,
                                     ui::vbAbortRetryIgnore | ui::vbQuestion, QStringLiteral("ExportarArchivo"));
            if (r != ui::vbRetry) return;   // ignore: the export is its last step
        }
    }
}

void GeneraHojaEstilos(const QString& Carpeta) {
    const QString ruta = UtilTexto().TerminaCarpeta(QDir::fromNativeSeparators(Carpeta)) +
                         QStringLiteral("Style_CtrlDIFF.css");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::VbError(75, QStringLiteral("No se puede escribir el archivo ") + ruta + QStringLiteral(": ") +
                                  f.errorString());
    // The file is opened without text translation, so CR LF is written by hand on each platform
    // alike.
    const auto linea = [&](const QString& s) { f.write((s + QStringLiteral("\r\n")).toUtf8()); };
    static const char* const kCabeza[] = {
        "/* Control de Diferencias: style sheet */",
        "/* Define colores, fuentes y atributos de estilo  */",
        "/* Background de página */",
        "body { background-color: #FFFFFF }",
        "/* Colores de los enlaces */",
        "A:active { COLOR: red; text-decoration: none}",
        "A:link { COLOR: black; text-decoration: none }",
        "A:visited { COLOR: black; text-decoration: none }",
        "A {COLOR: black; text-decoration: none }",
        "/* Colores generales */",
        ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
        ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
        "/* Colores de tabla */",
        ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
        ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
        ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
        ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
        ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
        ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
        ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
        ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
        ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    };
    static const char* const kCola[] = {
        ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
        ".TableRowColor { background: #FFFFFF; }",
        ".RowHeader { background: #EEEEFF;}",
        ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
        ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
        ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
        ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
        ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
        "/* Barra de navegación */",
        ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
        ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
    };
    for (const char* l : kCabeza) linea(QString::fromUtf8(l));
    ado::Recordset rs;
    QString sql = QStringLiteral("select * from ta_clasificaciones");
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const UtilTexto util;
    // The state is tested before EOF_, so a recordset that did not open just adds no rules.
    // MoveNext sits in the loop header so that the continue below still advances.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        // A null colour gets no rule, while a text that is not a whole number makes ColorHtml
        // raise error 13 and ends the generation.
        if (vb::IsNull(rs[QStringLiteral("Color")])) continue;
        linea(QStringLiteral(".TableRowClasificacion") + util.TextoCampo(rs[QStringLiteral("Codigo")]).trimmed() +
              QStringLiteral("{ background: ") + ColorHtml(util.TextoCampo(rs[QStringLiteral("Color")]).trimmed()) +
              QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    for (const char* l : kCola) linea(QString::fromUtf8(l));
}

QString TextoAHtml(const QString& Texto) {
    QString t = Texto;
    // Only the carriage return becomes a break; the line feed of a CR LF pair stays, and HTML
    // shows it as mere white space.
    t.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
    return QStringLiteral("<HTML><BODY>") + t + QStringLiteral("</BODY></HTML>");
}

QString ColorHtml(const QString& Color) {
    bool ok = false;
    const qlonglong valor = Color.trimmed().toLongLong(&ok);
    if (!ok) throw vb::VbError(13, QStringLiteral("Type mismatch"));
    // Five zeros plus at least one digit guarantee six characters. The stored number has red in
    // its low byte, so 255 becomes "0000FF" here and "#FF0000" once the pairs are swapped.
    const QString hex = (QStringLiteral("00000") + QString::number(valor, 16).toUpper()).right(6);   // BBGGRR
    return QLatin1Char('#') + hex.right(2) + hex.mid(2, 2) + hex.left(2);
}

// Gives two results: Value is decoded in place and the return is a copy with underscores for
// blanks. With Force, "docs%2Fmy+file.pdf" leaves "docs\my file.pdf" in Value and returns
// "docs\my_file.pdf".
QString GetStringFile(QString& Value, bool Force) {
    // Done before the escapes are decoded, so a plus written as "%2B" survives as a plus.
    if (Force) Value.replace(QLatin1Char('+'), QLatin1Char(' '));
    // Escaped percent signs wait as null characters, so they are not read as the start of another
    // escape: "%2541" ends as "%41", not as "A".
    Value.replace(QStringLiteral("%25"), QString(QChar(0)), Qt::CaseInsensitive);
    for (qsizetype p = Value.indexOf(QLatin1Char('%')); p >= 0; p = Value.indexOf(QLatin1Char('%'))) {
        const QString dos = Value.mid(p + 1, 2);
        bool ok = false;
        const int codigo = dos.toInt(&ok, 16);
        if (!ok || dos.size() != 2) throw vb::VbError(13, QStringLiteral("Type mismatch"));
        // Replaces each occurrence of this escape at once, one character per code: "%E1" becomes
        // the character U+00E1. A percent sign without two hexadecimal digits after it, as in
        // "50%", has already raised error 13.
        Value.replace(QLatin1Char('%') + dos, QString(QChar(codigo)), Qt::CaseInsensitive);
    }
    Value.replace(QChar(0), QLatin1Char('%'));
    Value.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(Value).replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace eMailAux
