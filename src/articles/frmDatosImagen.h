// The article data sheet that stands beside the voucher window (picture, notes, stock). It holds
// only the place the voucher window gives it.
#pragma once
#include <QRect>
#include <QString>

class QWidget;

class frmDatosImagen {
public:
    // Lays the side window out again beside the voucher window.
    void inicializa();
    // Shows the article's picture and data for the calling window.
    void cargarArticulo(const QString& IdArticulo, QWidget* Ventana, bool& Cargado);
    // Shows the picture of the article loaded last.
    void MostrarImagen();
    // Its width in pixels (0 until the window exists), its place and showing beside the caller.
    int Width() const { return 0; }
    void Mostrar(const QRect& Lugar);
    void Ocultar();
    bool Visible() const { return visible_; }
    QRect Lugar() const { return lugar_; }

private:
    bool visible_ = false;
    QRect lugar_;
};
