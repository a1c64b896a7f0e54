// Pictures shrunk to fit their box with their proportions kept, never enlarged, and centred: the
// one fit rule and scaled drawing of every window that shows an article picture or the logo.
#pragma once

class QLabel;
class QPixmap;
namespace ui {
class PictureBox;
}

namespace ImagenEscalada {

// Shortens `Lado` by `Diferencia` and scales `Otro` by the same proportion (through a percentage,
// in single precision as the stored sizes are).
void ReduceProporcional(float& Lado, float& Otro, float Diferencia);

// The size (Ancho, Alto) reduced until it fits the box (AnchoMax, AltoMax): the side that exceeds
// is brought to its limit first (when both do, the height first only for a size taller than
// wide). A side equal to its limit fits.
void AjustaTamanioImagen(float Ancho, float Alto, float AnchoMax, float AltoMax, float& AnchoFinal, float& AltoFinal);

// Where a picture of (Ancho, Alto) is drawn in a box of (AnchoCaja, AltoCaja): fitted, centred.
struct Encuadre {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};
Encuadre Encuadra(float Ancho, float Alto, float AnchoCaja, float AltoCaja);

// Clears `Destino` and draws the picture into it, fitted and centred (sizes in twips, as the
// windows keep them). A null picture leaves the box as it is.
void Escalar_Imagen(const QPixmap& Img1, QLabel* Destino);
// The same as the drawing of a picture box (its own picture stays under it).
void Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino);

}  // namespace ImagenEscalada
