// Code 128 barcodes of the printed forms (a coupon's barcode), drawn through libzint.
#pragma once
#include <QImage>
#include <QString>

namespace printing {

// The Code 128 symbol of the text with a quiet zone of ten modules on each side, one pixel a
// module, black bars on white; an empty image when the library refuses the text.
QImage ImagenCodigo128(const QString& texto);

}  // namespace printing
