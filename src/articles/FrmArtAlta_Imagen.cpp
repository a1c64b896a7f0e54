// The picture of the article window: a file shown in the picture box scaled to fit, the file
// chosen by the cashier, the picture removed, and the picture box emptied for a new article.
#include "FrmArtAlta.h"
#include "ImagenEscalada.h"
#include "Rt_ImgThumbs.h"
#include "data/ModGlobal_Estacion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"

void FrmArtAlta::AsignarFoto(const QString& Imagen) {
    if (!ModGlobal::PuedeAbrirArchivo(Imagen)) {
        imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
        imglogo->SetPicture(QPixmap());
        PicLogo->SetPicture(QPixmap());
        return;
    }
    const QImage img = Rt_ImgThumbs::LeeImagen(Imagen);
    if (img.isNull()) {
        ui::MsgBox(QStringLiteral("El archivo ") + Imagen + QStringLiteral(" no es una imagen que se pueda mostrar."),
                   ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
        imglogo->SetPicture(QPixmap());
        return;
    }
    imglogo->SetPicture(QPixmap::fromImage(img));
    Escalar_Imagen(imglogo->Picture(), PicLogo);
    imglogo->setToolTip(Imagen);
}

void FrmArtAlta::Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino) {
    ImagenEscalada::Escalar_Imagen(Img1, Destino);
}

void FrmArtAlta::VaciaImagen() {
    imglogo->SetPicture(QPixmap());
    PicLogo->SetPicture(QPixmap());
    PicLogo->Cls();
}

void FrmArtAlta::CmdBuscar_Click() {
    vb::RunTrapped(
        {[&] {
            const QString nombre = ui::Op().ElegirArchivo(
                QStringLiteral("Archivos de Imagenes (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"), QStringLiteral("Buscar Archivos"));
            if (nombre.isEmpty()) return;
            Caja(QStringLiteral("Rutaimagen"))->SetText(nombre.trimmed());
            AsignarFoto(nombre);
        }},
        [](const vb::VbError&) { return static_cast<int>(vb::TrapAbort); });
}

void FrmArtAlta::CmdQuitar_Click() {
    VaciaImagen();
    Caja(QStringLiteral("RutaImagen"))->SetText(QString());
}

// The pictures host is not connected in this version: no picture is downloaded.
void FrmArtAlta::DescargarImagen() {}
