// The article picture files over a temporary folder: the thumbnails' fitted sizes read back as
// 24-bit bitmaps, the send thumbnail, a second save of the stored copy, the number suffix, the
// removal, the name rule, codes that would leave the folder, a folder that cannot be made and a
// file that is no picture.
#include "articles/Rt_ImgThumbs.h"
#include "support/GtestOperator.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Imagen(const QString& ruta, int ancho, int alto, const char* formato = "PNG") {
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(ruta, formato));
    return ruta;
}

// The bitmap's size, with its bits per pixel checked.
QSize Bitmap(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray cabecera = f.read(30);
    EXPECT_EQ(cabecera.left(2), "BM") << ruta.toStdString();
    EXPECT_EQ(static_cast<int>(cabecera.at(28)), 24) << ruta.toStdString();
    return QImageReader(ruta).size();
}

TEST(RtImgThumbsArchivos, ThumbnailSizesNeverEnlarged) {
    QTemporaryDir dir;
    const QString carpeta = dir.path() + "/fotos/";
    struct Caso {
        int ancho, alto;
        QSize tam[5];
    } casos[] = {
        {1024, 768, {{20, 15}, {60, 45}, {100, 75}, {200, 150}, {300, 225}}},
        {768, 1024, {{18, 24}, {60, 80}, {90, 120}, {180, 240}, {270, 360}}},
        {150, 100, {{20, 13}, {60, 40}, {100, 67}, {150, 100}, {150, 100}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ancho);
        const QString origen = Imagen(dir.path() + "/origen.png", c.ancho, c.alto);
        QString guardada;
        ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, origen, "3001", 0, guardada));
        EXPECT_EQ(guardada, carpeta + "3001.png");
        for (int t = 0; t < 5; ++t) EXPECT_EQ(Bitmap(QString("%1thumbs%2/3001.bmp").arg(carpeta).arg(t)), c.tam[t]) << t;
    }
    // The send thumbnail in its own box, in thumbs5 only.
    const struct {
        int ancho, alto;
        QSize tam;
    } envios[] = {{1600, 1200, {1100, 825}}, {500, 400, {500, 400}}};
    for (const auto& e : envios) {
        const QString origen = Imagen(dir.path() + "/doc.jpg", e.ancho, e.alto, "JPEG");
        QString guardada;
        ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturaEnvio(dir.path() + "/envio/", origen, "Remito 12", 0, guardada, 1100, 950));
        EXPECT_EQ(guardada, dir.path() + "/envio/Remito 12.jpg");
        EXPECT_EQ(Bitmap(dir.path() + "/envio/thumbs5/Remito 12.bmp"), e.tam);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/envio/thumbs0"));
}

TEST(RtImgThumbsArchivos, StoredCopySavedTwiceNumberedAndRemoved) {
    QTemporaryDir dir;
    const QString carpeta = dir.path() + "/fotos/";
    const QString origen = Imagen(dir.path() + "/queso.jpg", 300, 200, "JPEG");
    QString guardada;
    ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, origen, " 3001 ", 0, guardada));
    // Saved again from the stored copy, named in other case and with blanks: nothing copied.
    QFile::remove(origen);
    QFile::remove(carpeta + "thumbs3/3001.bmp");
    const QString otraForma = "  " + QString(guardada).replace("3001.jpg", "3001.JPG") + " ";
    ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, otraForma, "3001", 0, guardada));
    EXPECT_EQ(guardada, carpeta + "3001.jpg");
    EXPECT_TRUE(QFileInfo::exists(carpeta + "thumbs3/3001.bmp"));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{"3001.jpg"});
    // Number 2: its own stored copy, the thumbnails by the code.
    const QString otra = Imagen(dir.path() + "/otra.jpg", 40, 40, "JPEG");
    ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, otra, "3001", 2, guardada));
    EXPECT_EQ(guardada, carpeta + "3001_2.jpg");
    EXPECT_EQ(Bitmap(carpeta + "thumbs4/3001.bmp"), QSize(40, 40));
    // The removal leaves a copy with another extension.
    QFile(carpeta + "3001.tif").open(QIODevice::WriteOnly);
    Imagen(carpeta + "3001.png", 5, 5);
    Rt_ImgThumbs::BorraImagenesArticulo(carpeta, "3001", 0);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList({"3001.tif", "3001_2.jpg"}));
    for (int t = 0; t < 5; ++t) EXPECT_FALSE(QFileInfo::exists(QString("%1thumbs%2/3001.bmp").arg(carpeta).arg(t)));
}

TEST(RtImgThumbsArchivos, NamesUnsafeCodesAndFailures) {
    const std::pair<const char*, const char*> nombres[] = {
        {"A.B.jpg", "A_B.jpg"}, {"12.5", "12_5"}, {"foto.jpeg", "foto.jpeg"}, {"X.JPG", "X_JPG"}, {"abc", "abc"},
        {"a.b.jpeg", "a_b.jpeg"},
    };
    for (const auto& [nombre, esperado] : nombres) EXPECT_EQ(Rt_ImgThumbs::NormalizaNombreImagen(nombre), esperado);

    testenv::GtestOperator op;
    QTemporaryDir dir;
    const QString carpeta = dir.path() + "/fotos/";
    const QString origen = Imagen(dir.path() + "/o.png", 30, 30);
    QDir().mkpath(carpeta);
    QFile::copy(origen, dir.path() + "/x.png");
    for (const char* codigo : {"../x", "a/b", "c:d"}) {
        SCOPED_TRACE(codigo);
        QString guardada;
        op.ExpectMsgBox(ui::vbOK, "no puede usarse como nombre de archivo de imagen.");
        EXPECT_FALSE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, origen, codigo, 0, guardada));
        EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
        op.ExpectMsgBox(ui::vbOK, "no puede usarse como nombre de archivo de imagen.");
        EXPECT_FALSE(Rt_ImgThumbs::GeneraMiniaturaEnvio(carpeta, origen, codigo, 0, guardada, 100, 100));
        Rt_ImgThumbs::BorraImagenesArticulo(carpeta, codigo, 0);
    }
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/x.png"));
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // A file where the folder should be: the copy's message and false.
    QFile(dir.path() + "/ocupado").open(QIODevice::WriteOnly);
    QString guardada;
    op.ExpectMsgBox(ui::vbOK, "No se pudo cargar la imagen ");
    EXPECT_FALSE(Rt_ImgThumbs::GeneraMiniaturas(dir.path() + "/ocupado/fotos/", origen, "3001", 0, guardada));
    EXPECT_EQ(guardada, dir.path() + "/ocupado/fotos/3001.png");
    // A file that is no picture: stored, no thumbnail; the sender gets false.
    QFile texto(dir.path() + "/nota.png");
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no soy una imagen");
    texto.close();
    EXPECT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, texto.fileName(), "3002", 0, guardada));
    EXPECT_FALSE(QFileInfo::exists(carpeta + "thumbs3/3002.bmp"));
    EXPECT_FALSE(Rt_ImgThumbs::GeneraMiniaturaEnvio(carpeta, texto.fileName(), "nota", 0, guardada, 1100, 950));
    EXPECT_EQ(op.PendingCount(), 0);
}

}  // namespace
