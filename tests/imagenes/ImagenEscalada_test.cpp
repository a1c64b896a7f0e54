// The fit rule of the article pictures and the logo, the scaled drawing into a box, and the
// picture paths made absolute under the program folder.
#include "imagenes/ImagenEscalada.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Twips.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(ImagenEscalada, ReglaDeAjuste) {
    const struct {
        float W, H, BW, BH;
        float w, h, left, top;
    } casos[] = {
        // Both exceed and W >= H: the width first.
        {6000, 4000, 3000, 3495, 3000, 2000, 0, 747.5f},
        // Only the height exceeds.
        {2000, 5000, 3000, 3495, 1398, 3495, 801, 0},
        // Both exceed and W < H: the height first, and it fits.
        {4000, 8000, 3000, 3495, 1747.5f, 3495, 626.25f, 0},
        {4000, 3000, 2000, 2000, 2000, 1500, 0, 250},
        {3000, 4000, 2000, 2000, 1500, 2000, 250, 0},
        // A square into a wide box: the width, then the height.
        {3000, 3000, 2000, 1000, 1000, 1000, 500, 0},
        // Pixels of the thumbnail writer.
        {800, 600, 20, 24, 20, 15, 0, 4.5f},
        {600, 800, 20, 24, 18, 24, 1, 0},
        // Never enlarged: equal or smaller comes back unchanged, centred.
        {2000, 2000, 2000, 2000, 2000, 2000, 0, 0},
        {500, 300, 2000, 1000, 500, 300, 750, 350},
        {0, 5000, 100, 100, 0, 100, 50, 0},
    };
    for (const auto& c : casos) {
        const ImagenEscalada::Encuadre e = ImagenEscalada::Encuadra(c.W, c.H, c.BW, c.BH);
        const std::string caso = std::to_string(c.W) + " x " + std::to_string(c.H);
        EXPECT_NEAR(e.Width, c.w, 0.01) << caso;
        EXPECT_NEAR(e.Height, c.h, 0.01) << caso;
        EXPECT_NEAR(e.Left, c.left, 0.01) << caso;
        EXPECT_NEAR(e.Top, c.top, 0.01) << caso;
    }
    float lado = 0, otro = 50;
    ImagenEscalada::ReduceProporcional(lado, otro, 10);
    EXPECT_EQ(lado, -10);
    EXPECT_EQ(otro, 0);
}

TEST(ImagenEscalada, DibujoCentradoEnLaCaja) {
    QLabel caja;
    caja.resize(200, 100);
    // A red picture twice as wide as tall and larger than the box: it fills the height, centred.
    QImage roja(400, 200, QImage::Format_RGB32);
    roja.fill(Qt::red);
    ImagenEscalada::Escalar_Imagen(QPixmap::fromImage(roja), &caja);
    const QImage dibujo = caja.pixmap().toImage();
    ASSERT_EQ(dibujo.size(), QSize(200, 100));
    EXPECT_EQ(QColor(dibujo.pixel(100, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(dibujo.pixel(1, 1)), QColor(Qt::red));

    // A small picture stays at its size in the middle.
    QImage azul(20, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ImagenEscalada::Escalar_Imagen(QPixmap::fromImage(azul), &caja);
    const QImage chico = caja.pixmap().toImage();
    EXPECT_EQ(QColor(chico.pixel(100, 50)), QColor(Qt::blue));
    EXPECT_NE(QColor(chico.pixel(5, 5)), QColor(Qt::blue));

    // No picture: the box keeps its drawing.
    ImagenEscalada::Escalar_Imagen(QPixmap(), &caja);
    EXPECT_EQ(QColor(caja.pixmap().toImage().pixel(100, 50)), QColor(Qt::blue));
}

TEST(RtImgThumbs, RutaAbsoluta) {
    const QString programa = errorlog::CarpetaPrograma();
    const struct {
        const char* ruta;
        QString esperado;
    } casos[] = {
        {"", ""},
        {"ab", ""},
        {"Imagenes\\ImagenesWeb\\", programa + "Imagenes/ImagenesWeb/"},
        {"Imagenes\\ImagenesWeb", programa + "Imagenes/ImagenesWeb/"},
        {"Imagenes\\ImagenesWeb\\logo.jpg", programa + "Imagenes/ImagenesWeb/logo.jpg"},
        {"C:\\Fotos", "C:/Fotos/"},
        {"C:\\Fotos\\logo.jpg", "C:/Fotos/logo.jpg"},
        {"\\\\servidor\\fotos\\", "//servidor/fotos/"},
        {"/srv/fotos", "/srv/fotos/"},
        {"/srv/fotos/logo.jpg", "/srv/fotos/logo.jpg"},
        // A folder whose name holds a dot is taken as a file name.
        {"fotos.v2", programa + "fotos.v2"},
    };
    for (const auto& c : casos) EXPECT_EQ(Rt_ImgThumbs::RutaAbsoluta(c.ruta), c.esperado) << c.ruta;
}

// The picture is copied into the pictures folder whether or not its setting ends in a separator.
TEST(RtImgThumbs, GeneraMiniaturasDentroDeLaCarpeta) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString origen = dir.path() + "/origen.png";
    ASSERT_TRUE(img.save(origen, "PNG"));
    for (const QString& carpeta : {dir.path() + "/fotos", dir.path() + "/fotos/"}) {
        SCOPED_TRACE(carpeta.toStdString());
        QString guardada;
        ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, origen, "  5005", 0, guardada));
        EXPECT_EQ(guardada, dir.path() + "/fotos/5005.png");
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/fotos/5005.png"));
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/fotos/thumbs4/5005.bmp"));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/fotos5005.png"));
    }
}

// The thumbnails are fitted into their boxes and never enlarged; an absolute folder is kept and
// a picture already in its place is not copied onto itself.
TEST(RtImgThumbs, MiniaturasDeTamanioAjustado) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        int ancho, alto;
        QSize esperados[5];
    } casos[] = {
        {400, 100, {{20, 5}, {60, 15}, {100, 25}, {200, 50}, {300, 75}}},
        {10, 10, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ancho);
        QImage img(c.ancho, c.alto, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString carpeta = dir.path() + "/fotos/";
        QDir().mkpath(carpeta);
        const QString archivo = carpeta + "7401.png";
        ASSERT_TRUE(img.save(archivo, "PNG"));
        QString guardada;
        ASSERT_TRUE(Rt_ImgThumbs::GeneraMiniaturas(carpeta, archivo.toUpper().replace("7401.PNG", "7401.png"), "7401", 0, guardada));
        EXPECT_EQ(guardada, archivo);
        EXPECT_TRUE(QFileInfo::exists(archivo));   // copied onto itself would have emptied it
        for (int t = 0; t < 5; ++t) {
            const QString bmp = QString("%1thumbs%2/7401.bmp").arg(carpeta).arg(t);
            EXPECT_EQ(QImageReader(bmp).size(), c.esperados[t]) << t;
            QFile f(bmp);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(static_cast<int>(f.read(30).at(28)), 24) << t;   // bits per pixel in the header
        }
    }
}
