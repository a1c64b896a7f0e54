#include "Rt_ImgThumbs.h"
#include "common/ModGlobal_Rutas.h"
#include "common/UtilTexto.h"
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

QString NombreBase(const QString& Codigo, int Numero) {
    QString base = Codigo.trimmed();
    if (Numero != 0) base += QLatin1Char('_') + QString::number(Numero);
    return base;
}

}  // namespace

// The picture paths follow the one completion rule of configured paths.
QString RutaAbsoluta(const QString& Ruta) { return ModGlobal::RutaCompleta(Ruta); }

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

bool GeneraMiniaturas(const QString& Carpeta, const QString& Origen, const QString& Codigo, int Numero,
                      QString& NombreArchivo) {
    const QString base = NombreBase(Codigo, Numero);
    // A folder set without its closing separator still holds the picture.
    const QString destino = UtilTexto().TerminaCarpeta(Carpeta) + base + QLatin1Char('.') + QFileInfo(Origen).suffix();
    NombreArchivo = destino;
    if (Codigo.trimmed().isEmpty() || !CodigoSeguro(Codigo)) return false;
    const QString absoluto = RutaAbsoluta(destino);
    // Already the stored copy, named as stored or under the program folder: not copied onto itself.
    const auto igual = [&](const QString& r) {
        return QFileInfo(r).absoluteFilePath().compare(QFileInfo(absoluto).absoluteFilePath(), Qt::CaseInsensitive) == 0;
    };
    const bool mismo = igual(Origen) || igual(RutaAbsoluta(Origen));
    QDir().mkpath(QFileInfo(absoluto).absolutePath());
    for (int t = 0; t < 5; ++t) QDir().mkpath(CarpetaMiniaturas(Carpeta, t));
    if (!mismo) {
        QFile::remove(absoluto);
        if (!QFile::copy(RutaAbsoluta(Origen), absoluto)) {
            ui::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\nen ") + NombreArchivo);
            return false;
        }
    }
    const QImage imagen = LeeImagen(absoluto);
    if (imagen.isNull()) return false;
    // Each thumbnail fitted into its box, never enlarged, as a 24-bit bitmap.
    for (int t = 0; t < 5; ++t) {
        float w = 0, h = 0;
        ImagenEscalada::AjustaTamanioImagen(static_cast<float>(imagen.width()), static_cast<float>(imagen.height()),
                                            static_cast<float>(kCajas[t][0]), static_cast<float>(kCajas[t][1]), w, h);
        const QImage m = imagen.scaled(std::max(1, qRound(w)), std::max(1, qRound(h)), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
        if (!m.save(CarpetaMiniaturas(Carpeta, t) + base + QStringLiteral(".bmp"), "BMP")) return false;
    }
    return true;
}

bool GeneraMiniaturaEnvio(const QString& Carpeta, const QString& Origen, const QString& Nombre, int Numero,
                          QString& Salida, int AnchoMax, int AltoMax) {
    if (!CodigoSeguro(Nombre)) return false;
    const QImage imagen = LeeImagen(RutaAbsoluta(Origen));
    if (imagen.isNull()) return false;
    float w = 0, h = 0;
    ImagenEscalada::AjustaTamanioImagen(static_cast<float>(imagen.width()), static_cast<float>(imagen.height()),
                                        static_cast<float>(AnchoMax), static_cast<float>(AltoMax), w, h);
    const QString carpeta = CarpetaMiniaturas(Carpeta, 5);
    if (!QDir().mkpath(carpeta)) return false;
    Salida = carpeta + NombreBase(Nombre, Numero) + QStringLiteral(".bmp");
    const QImage m = imagen.scaled(std::max(1, qRound(w)), std::max(1, qRound(h)), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
    return m.save(Salida, "BMP");
}

bool BorraImagenesArticulo(const QString& Carpeta, const QString& Codigo, int Numero) {
    if (Codigo.trimmed().isEmpty() || !CodigoSeguro(Codigo)) return false;
    const QString base = NombreBase(Codigo, Numero);
    const QString carpeta = RutaAbsoluta(Carpeta);
    if (carpeta.isEmpty()) return false;
    for (const char* ext : {"jpg", "jpeg", "bmp", "gif", "png"})
        QFile::remove(carpeta + base + QLatin1Char('.') + QLatin1String(ext));
    for (int t = 4; t >= 0; --t) QFile::remove(CarpetaMiniaturas(Carpeta, t) + base + QStringLiteral(".bmp"));
    return true;
}

QString NormalizaNombreImagen(const QString& Nombre) {
    QString base = Nombre, ext;
    for (const char* e : {".bmp", ".jpg", ".png", ".gif"}) {
        if (!Nombre.endsWith(QLatin1String(e))) continue;
        base.chop(4);
        ext = QLatin1String(e);
        break;
    }
    return base.replace(QLatin1Char('.'), QLatin1Char('_')) + ext;
}

QImage LeeImagen(const QString& Ruta) {
    constexpr int kLadoMaximo = 8000;
    QImageReader lector(Ruta);
    lector.setDecideFormatFromContent(true);
    lector.setAllocationLimit(kLadoMaximo * kLadoMaximo * 4 / (1024 * 1024) + 1);
    static const QList<QByteArray> formatos = {"png", "jpeg", "jpg", "gif", "bmp", "ico"};
    if (!formatos.contains(lector.format().toLower())) return QImage();
    const QSize tam = lector.size();
    if (!tam.isValid() || tam.width() > kLadoMaximo || tam.height() > kLadoMaximo) return QImage();
    return lector.read();
}

}  // namespace Rt_ImgThumbs
