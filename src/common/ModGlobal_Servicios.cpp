// The temporary file, file opening, progress bar and combo services of the main module. The
// temporary file keeps its handle and path between calls: one file at a time.
#include "common/ModGlobal_Servicios.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

namespace ModGlobal {

namespace {

// Attempts of a step that finds its file already open.
constexpr int kIntentosArchivoAbierto = 3;
// Names tried for one clock second before giving up.
constexpr int kNombresPorSegundo = 1000;

// The path outlives the handle: showing and deleting close the file first and then still need its
// name.
struct TemporaryFileState {
    std::unique_ptr<QFile> file;
    QString path;
};

TemporaryFileState& Temporal() {
    static TemporaryFileState state;
    return state;
}

// An empty opener means that none was set, and EjecutaArchivo then uses the system call.
FileOpener& Opener() {
    static FileOpener opener;
    return opener;
}

// Can be called with no file open. The path is kept on purpose for the steps that follow a close.
void CloseTemporal() {
    TemporaryFileState& t = Temporal();
    if (t.file) t.file->close();
    t.file.reset();
}

// Compares absolute paths, so a relative and a full spelling of one file match. Links are not
// resolved.
bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Raises the VB error an open failure of QFile stands for.
[[noreturn]] void RaiseOpenError(const QFile& file) {
    const QFileInfo info(file.fileName());
    // Error 75 is a path or file access error, 76 a path not found; the folder's existence decides
    // between them.
    vb::Raise(info.absoluteDir().exists() ? 75 : 76);
}

void OpenGiven(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) RaiseOpenError(*file);
    // The shared state changes only after a successful open, so a failure does not leave it naming
    // a file that never opened.
    Temporal().file = std::move(file);
    Temporal().path = path;
}

// A name from the clock that no file holds yet; later names of the same second get "_2", "_3"...
void OpenGenerated(const QString& extension) {
    // At 14:05:09 the names are "140509", then "140509_2", and so on, each followed by the
    // extension.
    const QString base = TempFolder() + vb::Format(vb::Now(), QStringLiteral("hhnnss"));
    for (int n = 1; n <= kNombresPorSegundo; ++n) {
        const QString path = base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + extension;
        auto file = std::make_unique<QFile>(path);
        // NewOnly makes the existence test and the creation one operation, so a file made by
        // another program in between is never overwritten.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            Temporal().file = std::move(file);
            Temporal().path = path;
            return;
        }
        // A failure with no file of that name has another cause, such as a missing folder, and
        // further names would not help.
        if (!file->exists()) RaiseOpenError(*file);
    }
    vb::Raise(58);
}

void WriteLine(const QString& texto) {
    TemporaryFileState& t = Temporal();
    if (!t.file || !t.file->isOpen()) vb::Raise(52);
    // Looks at the last three letters of the path, in any case. These files get a plain CR LF, the
    // others one more CR.
    const bool excel = vb::Right(t.path, 3).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    const QByteArray line = vb::ToCp1252(texto) + (excel ? QByteArray("\r\n") : QByteArray("\r\r\n"));
    if (t.file->write(line) != line.size()) vb::Raise(57);
}

// Works on the remembered path, so CloseTemporal must run first; on Windows an open file could not
// be removed. Error 52 means that no file was ever made, 53 that it is already gone.
void DeleteTemporal() {
    const QString path = Temporal().path;
    if (path.isEmpty()) vb::Raise(52);
    if (!QFileInfo::exists(path)) vb::Raise(53);
    if (!QFile::remove(path)) vb::Raise(75);
}

}  // namespace

// Each action runs as trapped steps over the shared state. Ruta is both input and output: on
// creation a non-empty value names the file to use, and after a run that was not aborted it
// receives the current path.
void ArchivoTemporal(int Accion, const QString& Texto, const QString& Extension, QString& Ruta) {
    int abiertos = 0;
    const auto onError = [&](const vb::VbError& e) -> int {
        // The first two times error 55 retries the step, and the third gives up, without showing
        // the operator anything.
        if (e.Number == 55) return ++abiertos < kIntentosArchivoAbierto ? vb::TrapRetry : vb::TrapAbort;
        // No usable file: the handle is dropped and the call ends without a message.
        if (e.Number == 52) {
            CloseTemporal();
            return vb::TrapAbort;
        }
        const int answer = ProcesaError(e, std::nullopt, QStringLiteral("ArchivoTemporal"));
        // Other errors go to the shared routine, and any answer but retry or ignore ends the
        // action.
        return answer == vb::TrapRetry || answer == vb::TrapIgnore ? answer : vb::TrapAbort;
    };

    bool done = true;
    switch (Accion) {
    case kArchivoCrear: {
        const QString extension = Extension.startsWith(QLatin1Char('.')) ? Extension : "." + Extension;
        // Copied because Ruta is overwritten at the end.
        const QString dada = Ruta;
        done = vb::RunTrapped(
            {[&] {
                 TemporaryFileState& t = Temporal();
                 // The file in use is not opened a second time.
                 if (!dada.isEmpty() && t.file && t.file->isOpen() && SameFile(dada, t.path)) vb::Raise(55);
                 CloseTemporal();
                 if (!dada.isEmpty()) OpenGiven(dada);
                 else OpenGenerated(extension);
             },
             [&] {
                 // A step of its own, so retrying a failed write does not open and truncate the
                 // file again.
                 if (!vb::Trim(Texto).isEmpty()) WriteLine(Texto);
             }},
            onError);
        break;
    }
    case kArchivoEscribir:
        done = vb::RunTrapped({[&] { WriteLine(Texto); }}, onError);
        break;
    case kArchivoMostrar:
        // Closing flushes what was written, so the program that opens the file sees all of it.
        done = vb::RunTrapped({[] { CloseTemporal(); }, [] { EjecutaArchivo(Temporal().path, true); }}, onError);
        break;
    case kArchivoBorrar:
        done = vb::RunTrapped({[] { CloseTemporal(); }, [] { DeleteTemporal(); }}, onError);
        break;
    default:
        break;
    }
    // After an abort the caller's Ruta stays as it was. An unknown action counts as done and just
    // reports the current path.
    if (done) Ruta = Temporal().path;
}

void EjecutaArchivo(const QString& Ruta, const vb::Variant& Mostrar) {
    // Even a true Mostrar opens the program minimized, not in front of the operator.
    const int modo = vb::CBool(Mostrar) ? UtilSistema::MostrarMinimizado : UtilSistema::MostrarOculto;
    if (Opener()) {
        Opener()(Ruta, modo);
        return;
    }
    UtilSistema().AbrirArchivo(0, QString(), Ruta, QString(), QString(), modo);
}

void SetFileOpener(FileOpener opener) { Opener() = std::move(opener); }

bool ContieneComilla(const QString& Texto) { return Texto.contains(QLatin1Char('\'')); }

void AvisoNoDisponible(const QString& Que, bool Plural) {
    const QString resto = Plural ? QStringLiteral(" todavía no están disponibles en esta versión.")
                                 : QStringLiteral(" todavía no está disponible en esta versión.");
    ui::MsgBox(Que + resto, ui::vbInformation, QStringLiteral("Aviso al operador"));
}

QString ProgressCaption(double Porcentaje, const QString& Texto) {
    return Texto + QLatin1Char(' ') + vb::Format(Porcentaje, QStringLiteral("###")) + QLatin1Char('%');
}

void DibujaProgreso(QImage& Cuadro, double Porcentaje, long Color, const QString& Texto, long Fondo, long Tinta) {
    if (Cuadro.isNull()) return;
    // The bar is combined with the pixels bit by bit, so the picture is brought to a format of
    // plain colour bits without transparency.
    if (Cuadro.format() != QImage::Format_RGB32) Cuadro = Cuadro.convertToFormat(QImage::Format_RGB32);
    Cuadro.fill(ui::ToQColor(Fondo));
    QPainter painter(&Cuadro);
    const QString caption = ProgressCaption(Porcentaje, Texto);
    const QFontMetrics metrics(painter.font());
    const int width = Cuadro.width();
    const int height = Cuadro.height();
    const int left = width / 2 - metrics.horizontalAdvance(caption) / 2;
    const int top = (height - metrics.height()) / 2;
    painter.setPen(ui::ToQColor(Tinta));
    // Text is placed by its baseline, hence the ascent added to the top. The caption has to be
    // drawn before the bar, which inverts what it finds.
    painter.drawText(QPoint(left, top + metrics.ascent()), caption);
    // The bar in not-xor: over the background it shows its colour, over the caption the inverse.
    const int bar = static_cast<int>(width * std::clamp(Porcentaje, 0.0, 100.0) / 100.0 + 0.5);
    if (bar > 0) {
        // Each result bit is 1 where bar and picture agree. Over white the bar keeps its own
        // colour, over black it turns into the complement, so the caption stays readable on both
        // sides of the bar's edge.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.fillRect(QRect(0, 0, bar, height), ui::ToQColor(Color));
    }
}

void DibujaProgreso(QLabel& Cuadro, double Porcentaje, long Color, const QString& Texto) {
    // A label without an area would give a null image, so at least one pixel is used.
    QImage image(Cuadro.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const QPalette palette = Cuadro.palette();
    DibujaProgreso(image, Porcentaje, Color, Texto, ui::ToVbColor(palette.color(Cuadro.backgroundRole())),
                   ui::ToVbColor(palette.color(Cuadro.foregroundRole())));
    Cuadro.setPixmap(QPixmap::fromImage(image));
    // Paints at once instead of waiting for the event loop, so the bar advances during a long task
    // that blocks it.
    Cuadro.repaint();
}

// Selects the first entry that matches, in any case, and leaves the selection alone when none
// does. Without TextoCompleto just the last LargoCola characters count: with 4, the entry "Contado
// 0001" is found by "0001".
void UbicaEnCombo(ui::ComboBox& Combo, const QString& Valor, bool TextoCompleto, long LargoCola) {
    const QString buscado = vb::Trim(Valor);
    for (int i = 0; i < Combo.ListCount(); ++i) {
        const QString entrada = TextoCompleto ? vb::Trim(Combo.List(i))
                                              : vb::Trim(vb::Right(Combo.List(i), static_cast<int>(LargoCola)));
        if (entrada.compare(buscado, Qt::CaseInsensitive) == 0) {
            Combo.SetListIndex(i);
            return;
        }
    }
}

}  // namespace ModGlobal
