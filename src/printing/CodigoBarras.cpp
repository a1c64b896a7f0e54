// Code 128 through libzint: the symbol is encoded into the library's bitmap and read back as an
// image whose columns are the modules, so the engine draws it at the page's resolution without
// smoothing.
#include "printing/CodigoBarras.h"
#include <zint.h>

namespace printing {

QImage ImagenCodigo128(const QString& texto) {
    const QByteArray datos = texto.toUtf8();
    if (datos.isEmpty()) return QImage();
    zint_symbol* simbolo = ZBarcode_Create();
    if (!simbolo) return QImage();
    simbolo->symbology = BARCODE_CODE128;
    simbolo->show_hrt = 0;
    simbolo->whitespace_width = 10;
    simbolo->height = 10;
    simbolo->scale = 0.5f;   // one pixel a module
    QImage imagen;
    const int rc = ZBarcode_Encode_and_Buffer(simbolo, reinterpret_cast<const unsigned char*>(datos.constData()),
                                              static_cast<int>(datos.size()), 0);
    if (rc < ZINT_ERROR && simbolo->bitmap && simbolo->bitmap_width > 0 && simbolo->bitmap_height > 0) {
        // One row is the whole symbol: the bars run the full height.
        imagen = QImage(simbolo->bitmap_width, 1, QImage::Format_RGB32);
        const unsigned char* fila = simbolo->bitmap;
        for (int x = 0; x < simbolo->bitmap_width; ++x)
            imagen.setPixel(x, 0, qRgb(fila[3 * x], fila[3 * x + 1], fila[3 * x + 2]));
    }
    ZBarcode_Delete(simbolo);
    return imagen;
}

}  // namespace printing
