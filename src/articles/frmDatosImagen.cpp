#include "frmDatosImagen.h"

void frmDatosImagen::inicializa() {
    // TODO: the data sheet laid out beside the voucher window.
}

void frmDatosImagen::cargarArticulo(const QString&, QWidget*, bool&) {
    // TODO: the article's picture, notes and stock shown in the data sheet.
}
