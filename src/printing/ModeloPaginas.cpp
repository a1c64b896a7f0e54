// Painting the page model and writing it as PDF. Everything is painted in tenths of a
// millimetre with fonts sized in that unit, so every device draws the same layout.
#include "printing/ModeloPaginas.h"
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QPen>

namespace printing {

namespace {

// Draws the millimetre page model through a QPainter and saves a run of documents as one PDF.
// Elements are converted to tenths of a millimetre and the painter is scaled from that unit to the
// device, so fonts and pen widths need no device-specific sizes. EscribePdf sets each page's size,
// opens the page and passes it to PintaPagina.
constexpr double kDecimasPorMm = 10.0;
constexpr double kMmPorPunto = 25.4 / 72.0;
constexpr int kResolucionPdf = 600;   // dots per inch of the PDF's coordinate space

QRectF EnDecimas(const QRectF& mm) {
    return QRectF(mm.x() * kDecimasPorMm, mm.y() * kDecimasPorMm, mm.width() * kDecimasPorMm,
                  mm.height() * kDecimasPorMm);
}

QString Familia(const QString& pedida) {
    static const QStringList familias{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                      QStringLiteral("DejaVu Sans Mono")};
    for (const QString& f : familias)
        if (f.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0) return f;
    return familias.front();
}

}  // namespace

QFont FuenteElemento(const QString& familia, double puntos, bool negrita) {
    QFont f(Familia(familia));
    // A pixel here is a tenth of a millimetre: 9 points are 3.175 mm, or 31.75 units, rounded to
    // 32. The minimum of 1 is needed because Qt rejects a pixel size of zero or less.
    f.setPixelSize(std::max(1, qRound(puntos * kMmPorPunto * kDecimasPorMm)));
    f.setBold(negrita);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, Qt does not take missing glyphs from another font, so the text keeps to the
    // chosen family.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

int BanderasTexto(const ElementoPagina& e) {
    return static_cast<int>(e.alineacion) | (e.ajusta ? Qt::TextWordWrap : 0);
}

void PintaPagina(QPainter& p, const Pagina& pagina, double puntosPorMm) {
    p.save();
    // At 600 dots per inch there are about 23.62 dots per millimetre, so one unit becomes about
    // 2.362 dots. The save and restore pair keeps this scale from building up from page to page.
    p.scale(puntosPorMm / kDecimasPorMm, puntosPorMm / kDecimasPorMm);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const ElementoPagina& e : pagina.elementos) {
        const QRectF r = EnDecimas(e.rectMm);
        switch (e.tipo) {
        case ElementoPagina::Tipo::Texto:
            p.setPen(Qt::black);
            p.setFont(FuenteElemento(e.fuente, e.puntos, e.negrita));
            p.drawText(r, BanderasTexto(e), e.texto);
            break;
        case ElementoPagina::Tipo::Imagen:
            if (!e.imagen.isNull()) p.drawImage(r, e.imagen);
            break;
        case ElementoPagina::Tipo::Caja:
        case ElementoPagina::Tipo::Linea: {
            QPen pen(Qt::black);
            // A 0.2 mm stroke becomes 2 units and scales with the device; a width of 0 would give
            // Qt's cosmetic one-pixel pen instead.
            pen.setWidthF(e.grosorMm * kDecimasPorMm);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (e.tipo == ElementoPagina::Tipo::Caja)
                p.drawRect(r);
            else
                p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        }
    }
    p.restore();
}

bool EscribePdf(const std::vector<Documento>& documentos, const QString& ruta, QString& error) {
    // QSaveFile writes to a temporary file, so an existing PDF at ruta stays as it was until
    // commit succeeds.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        error = archivo.errorString();
        return false;
    }
    QPdfWriter pdf(&archivo);
    pdf.setResolution(kResolucionPdf);
    pdf.setCreator(QStringLiteral("KR_Ventas"));
    if (!documentos.empty()) pdf.setTitle(documentos.front().titulo);
    const auto disponePagina = [&pdf](const Pagina& pagina) {
        pdf.setPageLayout(QPageLayout(QPageSize(pagina.tamanoMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    };
    QPainter painter;
    bool primera = true;
    const double puntosPorMm = kResolucionPdf / 25.4;
    for (const Documento& d : documentos) {
        for (const Pagina& pagina : d.paginas) {
            // The layout is set before begin or newPage because it applies to the next page
            // opened, not to one already begun. begin opens the first page itself, so calling
            // newPage for it as well would leave a blank page in front.
            disponePagina(pagina);
            if (primera) {
                if (!painter.begin(&pdf)) {
                    error = QStringLiteral("no se pudo empezar el dibujo del PDF");
                    archivo.cancelWriting();
                    return false;
                }
                primera = false;
            } else if (!pdf.newPage()) {
                error = QStringLiteral("no se pudo agregar una página al PDF");
                painter.end();
                archivo.cancelWriting();
                return false;
            }
            PintaPagina(painter, pagina, puntosPorMm);
        }
    }
    if (primera) {
        // A run without pages still gives a valid file: one blank A4 page.
        disponePagina(Pagina{QSizeF(210, 297), {}});
        if (!painter.begin(&pdf)) {
            error = QStringLiteral("no se pudo empezar el dibujo del PDF");
            archivo.cancelWriting();
            return false;
        }
    }
    // Ending the painter finishes the PDF's structure in the file, so it must come before commit.
    painter.end();
    if (!archivo.commit()) {
        error = archivo.errorString();
        return false;
    }
    return true;
}

}  // namespace printing
