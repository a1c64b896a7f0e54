#include "frmDatosImagen.h"

void frmDatosImagen::inicializa() {
    // Lays nothing out: the sheet is never drawn, so it has no layout.
}

void frmDatosImagen::cargarArticulo(const QString&, QWidget*, bool&) {
    // Shows nothing and leaves Cargado as it came: the sheet holds no article.
}

void frmDatosImagen::MostrarImagen() {
    // Shows no picture.
}

void frmDatosImagen::Mostrar(const QRect& Lugar) {
    lugar_ = Lugar;
    visible_ = true;  // Only remembered: no window is drawn there.
}

void frmDatosImagen::Ocultar() { visible_ = false; }
