// `kr-db imagen`: stores a picture file as an article's picture, as the article maintenance does
// (its copy and thumbnails under the pictures folder, the article's RutaImagen), for the shop's
// technician and for the demo.
#pragma once
#include "app/KrDbTool.h"
#include <QString>

class QTextStream;

namespace krdb {

struct PedidoImagen {
    QString articulo;   // the code as typed; stored right-aligned in 25
    QString archivo;    // the picture file
};

// 0 when the picture and its thumbnails were stored and the article points at them; 1 with the
// reason in `avisos` otherwise (no such article, no picture, an unsafe code, a failed copy).
int GuardaImagen(const ConnectionArgs& conexion, const PedidoImagen& pedido, QTextStream& avisos);

}  // namespace krdb
