// The display area at the top right of the window: the company (its labels, covered by the
// logo when there is one) or the thumbnail of the current line's article. Nothing here reports
// an error: a picture that cannot be shown leaves the company in view.
#include "voucher/FrmMvVentas.h"
#include "imagenes/ImagenEscalada.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "data/ModGlobal_Estacion.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QLabel>
#include <QPixmap>

namespace {

// Height of the picture boxes and their holders.
constexpr int kAltoImagen = 3495;   // twips

// A picture loaded from a file; null when it cannot be read as one.
QPixmap Carga(const QString& ruta) {
    QPixmap p;
    if (!p.load(ruta)) return QPixmap();
    return p;
}

}  // namespace

void FrmMvVentas::DatosEmpresaPantalla() {
    vb::RunIgnoringErrors({
        [&] {
            imglogo->hide();
            PicLogo->hide();
        },
        [&] {
            const QString logo = Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes + QStringLiteral("logo.jpg"));
            const QPixmap p = ModGlobal::PuedeAbrirArchivo(logo) ? Carga(logo) : QPixmap();
            if (!p.isNull()) {
                ImgEmpre->setPixmap(p);
                Escalar_Imagen(ImgEmpre, PicEmpre);
            } else {
                ImgEmpre->clear();
                ImgEmpre->hide();
                PicEmpre->hide();
            }
        },
        [&] {
            // The picture boxes lie over the company labels, a little narrower than them, as tall
            // as the pictures' design height where the header gives that much room.
            const QRect l = LblEmpresa[0]->geometry();
            const int alto = std::min(ui::TwipsToPixelsY(kAltoImagen, this), LblEmpresa[0]->parentWidget()->height() - l.top());
            const QRect caja(l.left(), l.top(), std::max(0, l.width() - ui::TwipsToPixelsX(200, this)), std::max(0, alto));
            for (QLabel* c : {ImgEmpre, PicEmpre, imglogo, PicLogo}) c->setGeometry(caja);
            PicEmpre->raise();
            PicLogo->raise();
        },
        [&] { Escalar_Imagen(ImgEmpre, PicEmpre); },
    });
}

void FrmMvVentas::MostrarImagen(const QString& IdArticulo) {
    vb::RunIgnoringErrors({[&] {
        if (mRevalidando || mActualizandoGrilla) return;
        if (mUltimoArticuloImagen.trimmed().compare(IdArticulo.trimmed(), Qt::CaseInsensitive) == 0) return;
        mUltimoArticuloImagen = IdArticulo;
        const QString codigo = IdArticulo.trimmed();
        if (codigo.isEmpty()) return;
        if (chkDatosImg->Value() != 0) {
            MostrarEmpresa();
            return;
        }
        const QString carpeta = Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes);
        const QString ruta = carpeta.isEmpty() || !Rt_ImgThumbs::CodigoSeguro(codigo)
                                 ? QString()
                                 : carpeta + QStringLiteral("thumbs3/") + codigo + QStringLiteral(".bmp");
        const QPixmap p = !ruta.isEmpty() && ModGlobal::ExisteArchivo(ruta) ? Carga(ruta) : QPixmap();
        if (p.isNull()) {
            imglogo->clear();
            MostrarEmpresa();
            return;
        }
        PicLogo->show();
        imglogo->show();
        PicLogo->raise();
        imglogo->setPixmap(p);
        Escalar_Imagen(imglogo, PicLogo);
    }});
}

void FrmMvVentas::MostrarEmpresa() {
    imglogo->hide();
    PicLogo->hide();
    if (!ImgEmpre->pixmap().isNull()) Escalar_Imagen(ImgEmpre, PicEmpre);
}

void FrmMvVentas::Escalar_Imagen(QLabel* Img1, QLabel* Destino) {
    ImagenEscalada::Escalar_Imagen(Img1->pixmap(), Destino);
}
