// The article data sheet that stands beside the voucher window (picture, notes, stock). Its
// window lands with the article-pictures subsystem; until then it holds nothing.
#pragma once
#include <QString>

class QWidget;

class frmDatosImagen {
public:
    // Lays the side window out again beside the voucher window.
    void inicializa();
    // Shows the article's picture and data for the calling window.
    void cargarArticulo(const QString& IdArticulo, QWidget* Ventana, bool& Cargado);
};
