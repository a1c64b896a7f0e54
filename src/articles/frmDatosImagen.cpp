#include "frmDatosImagen.h"

void frmDatosImagen::inicializa() {
    // TODO: the data sheet laid out beside the voucher window.
}

void frmDatosImagen::cargarArticulo(const QString&, QWidget*, bool&) {
    // TODO: the article's picture, notes and stock shown in the data sheet.
}

void frmDatosImagen::MostrarImagen() {
    // TODO: the article's picture shown.
}

void frmDatosImagen::Mostrar(const QRect& Lugar) {
    lugar_ = Lugar;
    visible_ = true;  // TODO: the window itself shown there, modeless.
}

void frmDatosImagen::Ocultar() { visible_ = false; }
