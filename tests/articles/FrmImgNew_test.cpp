// The picture viewer offscreen: a relative path under the program folder drawn fitted and centred
// and again after a resize, a picture smaller than the window at its own size, and a path without
// a dot going to the error dialog while the window still opens.
#include "articles/FrmImgNew.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/PictureBox.h"
#include "support/GtestOperator.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The bounding box of the pixels that are not white in the drawing.
QRect Dibujado(const ui::PictureBox& p) {
    const QImage img = p.Dibujo().toImage();
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != Qt::white) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(FrmImgNew, DrawsFittedCentredAndFailsOpenly) {
    testenv::GtestOperator op;
    const QString carpeta = errorlog::CarpetaPrograma() + "Imagenes/ImagenesWeb/";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QImage grande(800, 400, QImage::Format_RGB32);
    grande.fill(Qt::red);
    ASSERT_TRUE(grande.save(carpeta + "A.jpg", "JPEG"));
    QImage chica(40, 20, QImage::Format_RGB32);
    chica.fill(Qt::blue);
    ASSERT_TRUE(chica.save(carpeta + "chica.png", "PNG"));

    {
        FrmImgNew f;
        f.pImagen = "Imagenes\\ImagenesWeb\\A.jpg";
        f.Form_Load();
        f.show();
        f.resize(400, 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), f.pImagen);
        EXPECT_EQ(f.Image1.size(), QSize(800, 400));
        EXPECT_EQ(f.Picture1->size(), QSize(400, 300));
        // 800 x 400 into 400 x 300: 400 x 200, centred from y 50 (a pixel of rounding allowed).
        const QRect r = Dibujado(*f.Picture1);
        EXPECT_NEAR(r.width(), 400, 2);
        EXPECT_NEAR(r.height(), 200, 2);
        EXPECT_NEAR(r.top(), 50, 2);
        f.resize(200, 300);
        QCoreApplication::processEvents();
        EXPECT_NEAR(Dibujado(*f.Picture1).width(), 200, 2);
    }
    {
        FrmImgNew f;
        f.pImagen = carpeta + "chica.png";
        f.Form_Load();
        f.show();
        f.resize(400, 300);
        QCoreApplication::processEvents();
        const QRect r = Dibujado(*f.Picture1);
        EXPECT_NEAR(r.width(), 40, 1);
        EXPECT_NEAR(r.height(), 20, 1);
        EXPECT_NEAR(r.center().x(), 200, 2);
        EXPECT_NEAR(r.center().y(), 150, 2);
    }
    // A path without a dot is a folder: the error dialog; ignore opens the window, empty.
    op.ExpectErrorDialog(ui::vbIgnore, "Imagenes");
    op.ExpectShowModal(0, "FrmImgNew");
    FrmImgNew::Muestra("Imagenes\\ImagenesWeb\\A");
    FrmImgNew::Muestra(QString());   // nothing at all
    EXPECT_EQ(op.PendingCount(), 0);
    QDir(errorlog::CarpetaPrograma() + "Imagenes").removeRecursively();
}

}  // namespace
