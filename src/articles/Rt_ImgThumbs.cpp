// The article picture files: stored copies, thumbnails and their removal (see Rt_ImgThumbs.h).
#include "Rt_ImgThumbs.h"
#include "common/ModGlobal_Rutas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/vb/Conversions.h"
#include "ImagenEscalada.h"
#include "platform/ui/Operator.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Rt_ImgThumbs {

namespace {

// The box of each thumbnail size, thumbs0 to thumbs4, in pixels (width, height).
constexpr int kCajas[][2] = {{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}};

// Number 0 is the picture without a suffix: code "A1" gives "A1" for 0 and "A1_2" for 2.
QString NombreBase(const QString& Codigo, int Numero) {
    QString base = Codigo.trimmed();
    if (Numero != 0) base += QLatin1Char('_') + QString::number(Numero);
    return base;
}

}  // namespace

// The picture paths follow the one completion rule of configured paths.
QString RutaAbsoluta(const QString& Ruta) { return ModGlobal::RutaCompleta(Ruta); }

// The code becomes part of a file name, so separators, "..", a drive colon and control characters
// are refused: with them the path could point outside the picture folder. An empty code passes,
// which is why the callers test for blank themselves.
bool CodigoSeguro(const QString& Codigo) {
    if (Codigo.contains(QLatin1Char('/')) || Codigo.contains(QLatin1Char('\\')) || Codigo.contains(QLatin1String("..")) ||
        Codigo.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : Codigo)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

QString CarpetaMiniaturas(const QString& Carpeta, int Tamanio) {
    return RutaAbsoluta(Carpeta) + QStringLiteral("thumbs") + QString::number(Tamanio) + QLatin1Char('/');
}

namespace {

void AvisaCodigo(const QString& Codigo) {
    ui::MsgBox(QStringLiteral("El código ") + Codigo.trimmed() +
                   QStringLiteral(" no puede usarse como nombre de archivo de imagen."),
               ui::vbInformation, QStringLiteral("Aviso al operador"));
}

// The stored copy of `Origen` as `Carpeta` + `base` + its extension, in `NombreArchivo`, with the
// picture folder and `subcarpetas` made: false, told, when a folder cannot be made or the copy fails.
bool CopiaGuardada(const QString& Carpeta, const QString& Origen, const QString& base,
                   std::initializer_list<int> subcarpetas, QString& NombreArchivo, QString& absoluto) {
    // A folder set without its closing separator still holds the picture.
    NombreArchivo = UtilTexto().TerminaCarpeta(Carpeta) + base + QLatin1Char('.') + QFileInfo(Origen.trimmed()).suffix();
    absoluto = RutaAbsoluta(NombreArchivo);
    // Already the stored copy, named as stored or under the program folder: not copied onto itself.
    const auto igual = [&](const QString& r) {
        return QFileInfo(r.trimmed()).absoluteFilePath().compare(QFileInfo(absoluto).absoluteFilePath(),
                                                                 Qt::CaseInsensitive) == 0;
    };
    // The origin is compared both as given and completed by RutaAbsoluta, because a relative path
    // would otherwise be resolved against the current directory alone.
    const bool mismo = igual(Origen) || igual(RutaAbsoluta(Origen.trimmed()));
    // Tells the operator and returns false, so that a failing step can simply return its result.
    const auto falla = [&] {
        ui::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\nen ") + NombreArchivo);
        return false;
    };
    const QString carpeta = QFileInfo(absoluto).absolutePath();
    CreaCarpeta(carpeta);
    // CreaCarpeta drops the result of mkpath, so the folder itself is looked for. The thumbnail
    // folders made next are not checked: a missing one shows up later, when its bitmap cannot be
    // saved.
    if (!ExisteCarpeta(carpeta)) return falla();
    for (int t : subcarpetas) CreaCarpeta(CarpetaMiniaturas(Carpeta, t));
    if (!mismo && !ModGlobal::CopiaArchivo(RutaAbsoluta(Origen.trimmed()), absoluto)) return falla();
    // The comparison above ignores letter case but a file system may not: with "A1.JPG" on disk
    // and "a1.jpg" as the origin, the names match and yet the path does not exist. Both output
    // names are then corrected to the name on disk, since the callers read the picture from
    // absoluto.
    if (mismo && !QFileInfo::exists(absoluto)) {
        // Named in another letter case than the file holds: the stored copy is the file on disk.
        const QFileInfo buscado(absoluto);
        for (const QString& f : QDir(buscado.absolutePath()).entryList(QDir::Files))
            if (f.compare(buscado.fileName(), Qt::CaseInsensitive) == 0) {
                NombreArchivo = UtilTexto().TerminaCarpeta(Carpeta) + f;
                absoluto = RutaAbsoluta(NombreArchivo);
                break;
            }
    }
    return true;
}

// One thumbnail of the picture fitted into the box, never enlarged, as a 24-bit bitmap of exactly
// the fitted size (halves rounded to the even neighbour).
bool EscribeMiniatura(const QImage& imagen, int ancho, int alto, const QString& ruta) {
    // An unreadable picture arrives here as a null image and counts as a thumbnail that could not
    // be written.
    if (imagen.isNull()) return false;
    float w = 0, h = 0;
    ImagenEscalada::AjustaTamanioImagen(static_cast<float>(imagen.width()), static_cast<float>(imagen.height()),
                                        static_cast<float>(ancho), static_cast<float>(alto), w, h);
    // A very long, thin picture can round to 0 on its short side: 4000 x 10 fitted into 20 x 24 is
    // 20 x 0.05. One pixel is the least, as an image scaled to zero would be null.
    const int mw = std::max(1, static_cast<int>(vb::Round(w)));
    const int mh = std::max(1, static_cast<int>(vb::Round(h)));
    // The proportions are already settled in mw and mh; keeping the aspect ratio here again could
    // change the rounded size.
    const QImage m = imagen.scaled(mw, mh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
    return m.save(ruta, "BMP");
}

}  // namespace

bool ExisteCarpeta(const QString& Ruta) { return QFileInfo(Ruta).isDir(); }

void CreaCarpeta(const QString& Ruta) { QDir().mkpath(Ruta); }

// Stores the picture first and then makes the five thumbnails from the stored copy. The result
// tells only whether the copy was stored; thumbnails that fail are counted in Fallidas, when
// given, and logged.
bool GeneraMiniaturas(const QString& Carpeta, const QString& Origen, const QString& Codigo, int Numero,
                      QString& NombreArchivo, int* Fallidas) {
    if (Fallidas) *Fallidas = 0;
    const QString base = NombreBase(Codigo, Numero);
    // Set before the checks, so the caller gets the intended name even when the result is false.
    // CopiaGuardada sets it again and may correct its letter case.
    NombreArchivo = UtilTexto().TerminaCarpeta(Carpeta) + base + QLatin1Char('.') + QFileInfo(Origen.trimmed()).suffix();
    if (Codigo.trimmed().isEmpty()) return false;
    if (!CodigoSeguro(Codigo)) {
        AvisaCodigo(Codigo);
        return false;
    }
    QString absoluto;
    if (!CopiaGuardada(Carpeta, Origen, base, {0, 1, 2, 3, 4}, NombreArchivo, absoluto)) return false;
    const QImage imagen = LeeImagen(absoluto);
    for (int t = 0; t < 5; ++t) {
        // The number is left out of the name, so each picture processed for a code overwrites the
        // thumbnails of the one before.
        const QString ruta = CarpetaMiniaturas(Carpeta, t) + Codigo.trimmed() + QStringLiteral(".bmp");
        if (EscribeMiniatura(imagen, kCajas[t][0], kCajas[t][1], ruta)) continue;
        // The loop goes on after a failure, so an unreadable picture ends with 5 here and five
        // lines in the error log.
        if (Fallidas) ++*Fallidas;
        errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                              errorlog::Linea(errorlog::ParteRutina(QStringLiteral("GeneraMiniaturas")),
                                              QStringLiteral("No se pudo escribir la miniatura ") + ruta, 0));
    }
    return true;
}

// Works as GeneraMiniaturas but makes a single thumbnail, in thumbs5 and within the caller's box.
// Here a thumbnail that cannot be written does make the result false, although the stored copy
// remains.
bool GeneraMiniaturaEnvio(const QString& Carpeta, const QString& Origen, const QString& Nombre, int Numero,
                          QString& NombreArchivo, int AnchoMax, int AltoMax) {
    const QString base = NombreBase(Nombre, Numero);
    NombreArchivo = UtilTexto().TerminaCarpeta(Carpeta) + base + QLatin1Char('.') + QFileInfo(Origen.trimmed()).suffix();
    if (Nombre.trimmed().isEmpty()) return false;
    if (!CodigoSeguro(Nombre)) {
        AvisaCodigo(Nombre);
        return false;
    }
    QString absoluto;
    if (!CopiaGuardada(Carpeta, Origen, base, {5}, NombreArchivo, absoluto)) return false;
    return EscribeMiniatura(LeeImagen(absoluto), AnchoMax, AltoMax,
                            CarpetaMiniaturas(Carpeta, 5) + Nombre.trimmed() + QStringLiteral(".bmp"));
}

// True means that the code and folder were usable, not that a file was deleted: the results of the
// removals are ignored. The extension of the stored copy is not known here, so five are tried.
bool BorraImagenesArticulo(const QString& Carpeta, const QString& Codigo, int Numero) {
    if (Codigo.trimmed().isEmpty() || !CodigoSeguro(Codigo)) return false;
    const QString base = NombreBase(Codigo, Numero);
    const QString carpeta = RutaAbsoluta(Carpeta);
    // With an empty folder the names below would be relative to the current directory.
    if (carpeta.isEmpty()) return false;
    for (const char* ext : {"jpg", "jpeg", "bmp", "gif", "png"})
        QFile::remove(carpeta + base + QLatin1Char('.') + QLatin1String(ext));
    // Thumbnails are named by the code alone.
    for (int t = 4; t >= 0; --t)
        QFile::remove(CarpetaMiniaturas(Carpeta, t) + Codigo.trimmed() + QStringLiteral(".bmp"));
    return true;
}

// Dots inside the name become underscores and only a known extension keeps its own: "a.b.jpg"
// gives "a_b.jpg". Any other ending counts as part of the name, so "foto.tif" gives "foto_tif".
QString NormalizaNombreImagen(const QString& Nombre) {
    QString base = Nombre, ext;
    if (Nombre.right(5).trimmed() == QLatin1String(".jpeg")) {
        base.chop(5);
        ext = QStringLiteral(".jpeg");
    } else {
        for (const char* e : {".bmp", ".jpg", ".png", ".gif"}) {
            if (Nombre.right(4).trimmed() != QLatin1String(e)) continue;
            base.chop(4);
            ext = QLatin1String(e);
            break;
        }
    }
    return base.replace(QLatin1Char('.'), QLatin1Char('_')) + ext;
}

// Returns a null image for whatever it refuses or cannot decode; callers need no other error
// check.
QImage LeeImagen(const QString& Ruta) {
    constexpr int kLadoMaximo = 8000;
    QImageReader lector(Ruta);
    // The format comes from the file's bytes, so a picture with the wrong extension still loads
    // and another kind of file named as a picture does not.
    lector.setDecideFormatFromContent(true);
    // The limit is in megabytes: 8000 * 8000 * 4 bytes is 244 whole megabytes, plus one for the
    // remainder. It is a static setting of QImageReader and holds for the whole process.
    lector.setAllocationLimit(kLadoMaximo * kLadoMaximo * 4 / (1024 * 1024) + 1);
    static const QList<QByteArray> formatos = {"png", "jpeg", "jpg", "gif", "bmp", "ico"};
    if (!formatos.contains(lector.format().toLower())) return QImage();
    // The size is asked for before decoding, so an oversized picture is refused without allocating
    // its pixels; one whose size cannot be told is refused too.
    const QSize tam = lector.size();
    if (!tam.isValid() || tam.width() > kLadoMaximo || tam.height() > kLadoMaximo) return QImage();
    return lector.read();
}

}  // namespace Rt_ImgThumbs
