// The device-independent page model a report print becomes: pages of positioned texts, images,
// boxes and lines in millimetres, painted the same way on a PDF, the preview and a printer.
#pragma once
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace printing {

struct ElementoPagina {
    enum class Tipo { Texto, Imagen, Caja, Linea };
    Tipo tipo = Tipo::Texto;
    QRectF rectMm;                 // from the page's top-left corner, in millimetres
    QString texto;                 // Texto: already formatted, may hold line breaks
    QString fuente = QStringLiteral("DejaVu Sans");   // DejaVu Sans, Serif or Sans Mono
    double puntos = 9;
    bool negrita = false;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop;
    bool ajusta = false;           // the text wraps inside rectMm
    QImage imagen;                 // Imagen: drawn into rectMm without smoothing
    double grosorMm = 0.2;         // Caja and Linea
};

struct Pagina {
    QSizeF tamanoMm;               // A4 210x297; a ticket 80 wide and as high as its content
    std::vector<ElementoPagina> elementos;
};

// One print: the pages of one report for one copy, with a title such as "FC-B.rpt — ORIGINAL".
struct Documento {
    QString titulo;
    std::vector<Pagina> paginas;
};

// Paints one page on any device (PDF, preview, printer), resolution given in dots per mm.
void PintaPagina(QPainter& p, const Pagina& pagina, double puntosPorMm);
// Writes the documents, in order, as the pages of one PDF; false with the reason.
bool EscribePdf(const std::vector<Documento>& documentos, const QString& ruta, QString& error);

// The font a text element is drawn with, sized in tenths of a millimetre (the unit PintaPagina
// paints in), so that what the layout measures is what every device shows. A family other
// than the three DejaVu ones falls back to DejaVu Sans.
QFont FuenteElemento(const QString& familia, double puntos, bool negrita);
// The Qt text flags of an element (alignment, and word wrap when it wraps).
int BanderasTexto(const ElementoPagina& e);

}  // namespace printing
