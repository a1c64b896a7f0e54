/*
 * Works out in twips how a picture shrinks into a box, and paints the result with Qt. Both
 * Escalar_Imagen overloads check the picture and the box and then call Lienzo, which converts the
 * pixel sizes, asks Encuadra for the rectangle and returns a canvas as large as the box. Encuadra
 * takes the size from AjustaTamanioImagen, whose rounds each cut one side through
 * ReduceProporcional. No state is kept between calls.
 */
#include "ImagenEscalada.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace ImagenEscalada {

// The percentage must be taken before Lado changes. For 400 by 300 and a difference of 200 it is
// 75, giving 200 by 150. A Lado of 0 gives 0 percent, so Otro becomes 0 too.
void ReduceProporcional(float& Lado, float& Otro, float Diferencia) {
    const float porcentaje = Lado > 0 ? Otro * 100 / Lado : 0;
    Lado = Lado - Diferencia;
    Otro = Lado * porcentaje / 100;
}

namespace {

// The rule itself. Each reduction brings one side to its limit, so a few rounds end it; the
// depth bound only guards against single-precision last digits.
void Ajusta(float W, float H, float AnchoMax, float AltoMax, float& AnchoFinal, float& AltoFinal, int profundidad) {
    if (profundidad > 16 || (W <= AnchoMax && H <= AltoMax)) {
        AnchoFinal = W;
        AltoFinal = H;
        return;
    }
    // Cutting one side may leave the other too long, hence the further round: 800 by 600 in a box
    // of 400 by 200 becomes 400 by 300, and then about 267 by 200.
    if (W > AnchoMax && H > AltoMax) {
        if (W < H)
            ReduceProporcional(H, W, H - AltoMax);
        else
            ReduceProporcional(W, H, W - AnchoMax);
    } else if (W > AnchoMax) {
        ReduceProporcional(W, H, W - AnchoMax);
    } else {
        ReduceProporcional(H, W, H - AltoMax);
    }
    Ajusta(W, H, AnchoMax, AltoMax, AnchoFinal, AltoFinal, profundidad + 1);
}

}  // namespace

void AjustaTamanioImagen(float Ancho, float Alto, float AnchoMax, float AltoMax, float& AnchoFinal, float& AltoFinal) {
    Ajusta(Ancho, Alto, AnchoMax, AltoMax, AnchoFinal, AltoFinal, 0);
}

Encuadre Encuadra(float Ancho, float Alto, float AnchoCaja, float AltoCaja) {
    Encuadre e;
    AjustaTamanioImagen(Ancho, Alto, AnchoCaja, AltoCaja, e.Width, e.Height);
    e.Left = (AnchoCaja - e.Width) / 2;
    e.Top = (AltoCaja - e.Height) / 2;
    return e;
}

namespace {

// The picture fitted and centred on a canvas of the box's size, filled with `fondo`.
QPixmap Lienzo(const QPixmap& Img1, QWidget* Destino, const QColor& fondo) {
    const float W = static_cast<float>(ui::PixelsToTwipsX(Img1.width(), Destino));
    const float H = static_cast<float>(ui::PixelsToTwipsY(Img1.height(), Destino));
    const float BW = static_cast<float>(ui::PixelsToTwipsX(Destino->width(), Destino));
    const float BH = static_cast<float>(ui::PixelsToTwipsY(Destino->height(), Destino));
    const Encuadre e = Encuadra(W, H, BW, BH);
    QPixmap lienzo(Destino->size());
    // A new QPixmap has undefined content, so the margins around the picture must be painted.
    lienzo.fill(fondo);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto px = [&](float t) { return static_cast<qreal>(ui::TwipsToPixelsX(t, Destino)); };
    const auto py = [&](float t) { return static_cast<qreal>(ui::TwipsToPixelsY(t, Destino)); };
    p.drawPixmap(QRectF(px(e.Left), py(e.Top), px(e.Width), py(e.Height)), Img1, QRectF(Img1.rect()));
    p.end();
    return lienzo;
}

}  // namespace

void Escalar_Imagen(const QPixmap& Img1, QLabel* Destino) {
    if (Img1.isNull() || !Destino) return;
    // A box with no room yet (not laid out) has nothing to show.
    if (Destino->width() <= 0 || Destino->height() <= 0) return;
    Destino->setPixmap(Lienzo(Img1, Destino, Destino->palette().color(Destino->backgroundRole())));
}

void Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino) {
    if (Img1.isNull() || !Destino) return;
    // Cleared before the size check, so an earlier drawing goes even when the box has no room for
    // the new one.
    Destino->Cls();
    if (Destino->width() <= 0 || Destino->height() <= 0) return;
    Destino->SetDibujo(Lienzo(Img1, Destino, Destino->palette().color(Destino->backgroundRole())));
}

}  // namespace ImagenEscalada
