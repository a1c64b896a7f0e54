#include "Rt_ImgThumbs.h"
#include "common/ModGlobal_Rutas.h"
#include "common/UtilTexto.h"
#include "platform/ui/Operator.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Rt_ImgThumbs {

namespace {

// The longest side of each thumbnail size, thumbs0 to thumbs4, in pixels.
constexpr int kLados[] = {40, 80, 120, 200, 320};

QString NombreBase(const QString& Codigo, int Numero) {
    QString base = Codigo.trimmed();
    if (Numero != 0) base += QLatin1Char('_') + QString::number(Numero);
    return base;
}

}  // namespace

// The picture paths follow the one completion rule of configured paths.
QString RutaAbsoluta(const QString& Ruta) { return ModGlobal::RutaCompleta(Ruta); }

bool CodigoSeguro(const QString& Codigo) {
    return !Codigo.contains(QLatin1Char('/')) && !Codigo.contains(QLatin1Char('\\')) &&
           !Codigo.contains(QLatin1String(".."));
}

QString CarpetaMiniaturas(const QString& Carpeta, int Tamanio) {
    return RutaAbsoluta(Carpeta) + QStringLiteral("thumbs") + QString::number(Tamanio) + QLatin1Char('/');
}

bool GeneraMiniaturas(const QString& Carpeta, const QString& Origen, const QString& Codigo, int Numero,
                      QString& NombreArchivo) {
    if (Codigo.trimmed().isEmpty() || !CodigoSeguro(Codigo)) return false;
    const QString base = NombreBase(Codigo, Numero);
    // A folder set without its closing separator still holds the picture.
    const QString destino = UtilTexto().TerminaCarpeta(Carpeta) + base + QLatin1Char('.') + QFileInfo(Origen).suffix();
    const QString origen = RutaAbsoluta(Origen);
    const QString absoluto = RutaAbsoluta(destino);
    const bool mismo = QFileInfo(origen).absoluteFilePath() == QFileInfo(absoluto).absoluteFilePath();
    if (!mismo) {
        QDir().mkpath(QFileInfo(absoluto).absolutePath());
        QFile::remove(absoluto);
        if (!QFile::copy(origen, absoluto)) {
            ui::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\r\nen ") + destino);
            return false;
        }
    }
    const QImage imagen(absoluto);
    for (int t = 0; t < 5; ++t) {
        const QString carpeta = CarpetaMiniaturas(Carpeta, t);
        QDir().mkpath(carpeta);
        if (imagen.isNull()) continue;
        imagen.scaled(kLados[t], kLados[t], Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(carpeta + base + QStringLiteral(".bmp"), "BMP");
    }
    NombreArchivo = destino;
    return true;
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
