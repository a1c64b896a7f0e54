// The article data sheet beside the voucher window (picture, notes, stock). It draws nothing and
// holds only the place the voucher window gives it and whether it is to be seen.
#pragma once
#include <QRect>
#include <QString>

class QWidget;

class frmDatosImagen {
public:
    // Called to lay the sheet out beside the voucher window; does nothing.
    void inicializa();
    // Called with the article to show; shows nothing and leaves Cargado as it came.
    void cargarArticulo(const QString& IdArticulo, QWidget* Ventana, bool& Cargado);
    // Called to show the picture of the article loaded last; shows nothing.
    void MostrarImagen();
    // Its width in pixels (always 0: nothing is drawn), its place and showing beside the caller.
    int Width() const { return 0; }
    void Mostrar(const QRect& Lugar);
    void Ocultar();
    bool Visible() const { return visible_; }
    QRect Lugar() const { return lugar_; }

private:
    bool visible_ = false;
    QRect lugar_;
};
