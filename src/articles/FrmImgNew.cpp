// The enlarged picture viewer (see FrmImgNew.h).
#include "articles/FrmImgNew.h"
#include "articles/ImagenEscalada.h"
#include "articles/Rt_ImgThumbs.h"
#include "common/ModGlobal_Formulario.h"
#include "common/UtilTexto.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QFileInfo>
#include <QResizeEvent>

// Shows one picture file in a modal window and refits it whenever the window changes size. Muestra
// keeps the dialog on its own stack, sets pImagen and runs Form_Load before showing it. Form_Load
// reads the file into Image1, then both it and resizeEvent stretch Picture1 over the client area
// and pass Image1 to the scaler. Picture1 has to exist from construction on, because resizeEvent
// uses it without a null test.
FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImgNew"));
    setWindowTitle(QStringLiteral("Ver imagen"));
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setAutoFillBackground(true);
    Picture1 = new ui::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPalette(blanco);
    resize(ui::TwipsToPixelsX(7590, this), ui::TwipsToPixelsY(7215, this));
}

void FrmImgNew::Muestra(const QString& Ruta, QWidget* parent) {
    if (Ruta.isEmpty()) return;
    FrmImgNew f(parent ? parent : QApplication::activeWindow());
    f.pImagen = Ruta;
    f.Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmImgNew"), &f, [&f] { return f.exec(); });
}

void FrmImgNew::Form_Load() {
    vb::RunTrapped(
        {
            [this] { ModGlobal::ConfiguraFormulario(this); },
            [this] { setWindowTitle(pImagen); },
            [this] {
                const QString ruta = Rt_ImgThumbs::RutaAbsoluta(pImagen);
                // A path without a dot is a folder: no picture to read there.
                if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')) || !QFileInfo(ruta).isFile())
                    throw vb::VbError(53, QStringLiteral("No se encontró el archivo ") + pImagen);
                // An unreadable file gives a null image, which becomes VB error 481 (invalid
                // picture), so Image1 is assigned from a decoded picture or left as it was.
                const QImage imagen = Rt_ImgThumbs::LeeImagen(ruta);
                if (imagen.isNull()) throw vb::VbError(481, QStringLiteral("Imagen no válida: ") + pImagen);
                Image1 = QPixmap::fromImage(imagen);
            },
            [this] {
                Picture1->setGeometry(rect());
                ImagenEscalada::Escalar_Imagen(Image1, Picture1);
            },
        },
        [](const vb::VbError& e) { return UtilTexto().DialogoError(e); });
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Qt draws nothing under the frame: the surface is the client area.
    Picture1->setGeometry(rect());
    // After a failed load Image1 is still a null pixmap, and that is what the scaler receives on
    // each resize.
    ImagenEscalada::Escalar_Imagen(Image1, Picture1);
}
