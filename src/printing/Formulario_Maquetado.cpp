// Laying a print out: the bands placed down the pages in order (page header on every page, report
// header once, group headers and footers, one detail variant per row, the report footer, the
// page footer with the page count), bands that do not fit moved to a new page, and each element
// turned into positioned texts, images, boxes and lines of the page model.
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "platform/vb/Conversions.h"
#include "printing/ArchivoReporte.h"
#include "printing/CodigoBarras.h"
#include "printing/Formulario.h"
#include <QFontMetricsF>
#include <limits>

namespace printing::formulario {

namespace {

// Page sizes are in millimetres. Only the width of a ticket is fixed; its height is worked out
// once everything has been placed.
constexpr double kAnchoTicket = 80;
const QSizeF kA4(210, 297);

// Tells whether the value is stored as a number; text holding digits does not count. The type id
// of vb::Currency is looked up at run time and cannot be a case label, hence the default branch.
bool EsNumero(const vb::Variant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Float:
            return true;
        default:
            return v.typeId() == qMetaTypeId<vb::Currency>();
    }
}

// Lets "ABC  " and "ABC" count as equal in comparisons and group changes. Only spaces are removed,
// not tabs.
QString SinBlancosFinales(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The truth of a lone value: blank, NO, 0 and FALSE are false in any case, everything else is
// true. The test is on the text, so "0.00" counts as true.
bool Verdadero(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    return !t.isEmpty() && t != QStringLiteral("NO") && t != QStringLiteral("0") && t != QStringLiteral("FALSE");
}

}  // namespace

// Without a row set the value is an empty Variant, so the rest of the environment can still be
// evaluated.
vb::Variant Entorno::CampoCrudo(const QString& tabla, const QString& columna) const {
    return filas ? filas->Valor(fila, tabla, columna) : vb::Variant();
}

QString Entorno::ValorOperando(const Operando& o) const {
    switch (o.tipo) {
        case Operando::Tipo::Campo:
            return TextoValor(CampoCrudo(o.tabla, o.columna));
        case Operando::Tipo::Parametro:
            // Names are looked up in upper case. A missing definition or an unknown name gives an
            // empty text, not an error.
            return def ? def->parametros.value(o.valor.trimmed().toUpper()) : QString();
        case Operando::Tipo::Formula:
            return items ? items->value(o.valor.trimmed().toUpper()) : QString();
        case Operando::Tipo::Texto:
        case Operando::Tipo::Numero:
            return o.valor;
    }
    return QString();
}

// Evaluates a condition on the current row. Lists and NOT recurse, a lone value goes through
// Verdadero, and a comparison leaves the switch to be worked out below.
bool Entorno::Cumple(const Condicion& c) const {
    switch (c.tipo) {
        case Condicion::Tipo::Y:
            return std::all_of(c.hijos.begin(), c.hijos.end(), [this](const Condicion& h) { return Cumple(h); });
        case Condicion::Tipo::O:
            return std::any_of(c.hijos.begin(), c.hijos.end(), [this](const Condicion& h) { return Cumple(h); });
        case Condicion::Tipo::No:
            return !Cumple(c.hijos.front());
        case Condicion::Tipo::Operando:
            return Verdadero(ValorOperando(c.izquierdo));
        case Condicion::Tipo::Comparacion:
            break;
    }
    // A number against a number (a literal, a numeric column, or a text that reads as one beside
    // them) compares as numbers; anything else as texts, as the database compares them.
    const auto numero = [this](const Operando& o, bool otroEsNumero) -> std::optional<double> {
        if (o.tipo == Operando::Tipo::Numero) return o.valor.toDouble();
        if (o.tipo == Operando::Tipo::Campo) {
            const vb::Variant v = CampoCrudo(o.tabla, o.columna);
            if (EsNumero(v)) return vb::CDbl(v);
        }
        // A text is read as a number only beside a real one. Two text columns holding "010" and
        // "10" therefore differ, while "010" against the literal 10 is equal.
        if (otroEsNumero) {
            const QString t = ValorOperando(o);
            if (!t.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(t))) return vb::CDbl(vb::Variant(t));
        }
        return std::nullopt;
    };
    // The left side is tried first without knowing the right. If only the right proves numeric,
    // the left is tried again: for a text column "010" = 10, a starts empty, b is 10, and the
    // second try makes a 10.
    std::optional<double> a = numero(c.izquierdo, false), b = numero(c.derecho, a.has_value());
    if (b && !a) a = numero(c.izquierdo, true);
    int orden;
    if (a && b) {
        orden = *a < *b ? -1 : (*a > *b ? 1 : 0);
    } else {
        // Texts compare without regard to case or trailing blanks.
        orden = SinBlancosFinales(ValorOperando(c.izquierdo))
                    .compare(SinBlancosFinales(ValorOperando(c.derecho)), Qt::CaseInsensitive);
    }
    const QString& op = c.operador;
    if (op == QStringLiteral("=")) return orden == 0;
    if (op == QStringLiteral("<>")) return orden != 0;
    if (op == QStringLiteral("<")) return orden < 0;
    if (op == QStringLiteral(">")) return orden > 0;
    if (op == QStringLiteral("<=")) return orden <= 0;
    return orden >= 0;
}

// Works out a calculation on the current row. valido is only ever set to false here, so the caller
// must start it as true and ignore the result when it comes back false.
vb::Currency Entorno::Calcula(const Calculo& c, bool& valido) const {
    switch (c.tipo) {
        case Calculo::Tipo::Numero:
            return c.numero;
        case Calculo::Tipo::Campo: {
            const vb::Variant v = CampoCrudo(c.tabla, c.columna);
            // A null or empty column counts as zero, so one missing amount does not blank a whole
            // sum.
            if (vb::IsNull(v) || vb::IsEmpty(v)) return vb::Currency();
            if (EsNumero(v)) return vb::CCur(v);
            return UtilTexto().TextoACurrency(TextoValor(v));
        }
        case Calculo::Tipo::Negativo:
            return -Calcula(c.hijos[0], valido);
        default:
            break;
    }
    // Only the four operations with two children get this far; the other types have returned
    // above.
    const vb::Currency a = Calcula(c.hijos[0], valido), b = Calcula(c.hijos[1], valido);
    switch (c.tipo) {
        case Calculo::Tipo::Suma:
            return a + b;
        case Calculo::Tipo::Resta:
            return a - b;
        case Calculo::Tipo::Producto:
            return a * b;
        default:
            // The remaining operation is the division. Dividing by zero returns zero merely to let
            // the recursion finish: 5 + 1 / 0 yields 5, but with valido false, and Texto then
            // prints nothing.
            if (b == vb::Currency()) {
                valido = false;
                return vb::Currency();
            }
            return a / b;
    }
}

namespace {

// Lays out in two passes. Paginas walks the rows while Coloca and NuevaPagina note in planes_
// which band goes where; Dibuja then turns those notes into page elements. The split is needed
// because the total number of pages is known only after the first pass. y_ is the next free height
// and limite_ the lowest point a band may reach. An object serves for one run, as planes_ is not
// cleared, and it keeps references to its arguments, which must outlive it.
class Maquetador {
public:
    Maquetador(const Definicion& d, const Filas& filas, const QHash<QString, QString>& items,
               const QStringList& subinformes)
        : d_(d), filas_(filas), items_(items), subinformes_(subinformes) {
        tamano_ = d.ticket ? QSizeF(kAnchoTicket, 0) : kA4;
    }

    std::vector<Pagina> Paginas() {
        const int n = static_cast<int>(filas_.filas.size());
        // The footer is measured once, on row 0, and that height is kept free on all pages.
        const double altoPie = Activa(d_.piePagina, 0) ? Alto(d_.piePagina, 0) : 0;
        // With a bottom margin of 10 and a footer of 15, an A4 page can be filled down to 297 - 10
        // - 15 = 272. A ticket has no limit, so it does not break into pages.
        limite_ = d_.ticket ? std::numeric_limits<double>::max() : tamano_.height() - d_.margenes[2] - altoPie;
        NuevaPagina(0);
        Coloca(d_.encabezadoInforme, 0);
        QString grupoAnterior;
        for (int i = 0; i < n; ++i) {
            if (d_.grupo) {
                const QString valor =
                    SinBlancosFinales(TextoValor(filas_.Valor(i, d_.grupo->tabla, d_.grupo->columna)));
                // Only neighbouring rows are compared, so rows must come sorted by the group
                // column or a group would open more than once. The test for row 0 is needed
                // because a first group with a blank value would equal the initial grupoAnterior.
                if (i == 0 || valor.compare(grupoAnterior, Qt::CaseInsensitive) != 0) {
                    // The closing footer is laid out with the previous row, so its columns still
                    // show the group that ends rather than the one that starts.
                    if (i > 0) Coloca(d_.grupoPie, i - 1);
                    Coloca(d_.grupoEncabezado, i);
                }
                grupoAnterior = valor;
            }
            // The variants are tried in order and the first whose condition holds is the only one
            // used. A variant without a condition fits any row, so those after it are not reached;
            // a row that fits none prints nothing.
            for (const Banda& variante : d_.detalle) {
                if (variante.condicion && !Entorno_(i).Cumple(*variante.condicion)) continue;
                Coloca(variante, i);
                break;
            }
        }
        // Stays at 0 when there are no rows, so the report header and footer are still placed.
        const int ultima = std::max(0, n - 1);
        if (d_.grupo && n > 0) Coloca(d_.grupoPie, ultima);
        if (d_.pieInforme.alPie && !d_.ticket && Activa(d_.pieInforme, ultima)) {
            const double h = Alto(d_.pieInforme, ultima);
            if (y_ + h > limite_ && planes_.back().colocaciones.size() > 1) NuevaPagina(ultima);
            // Pushes the report footer down to rest on the limit: with limite_ 272 and a height of
            // 20 it starts at 252. The maximum keeps it from moving up over bands already placed.
            y_ = std::max(y_, limite_ - h);
        }
        Coloca(d_.pieInforme, ultima);
        // y_ is final only after the last Coloca, and Dibuja copies tamano_ into the page, so the
        // height has to be set between the two.
        if (d_.ticket) tamano_.setHeight(y_ + altoPie + d_.margenes[2]);
        return Dibuja();
    }

private:
    // A band to be drawn at a height with the data of one row. The pointer leads into the
    // definition; null marks the placeholder that NuevaPagina leaves.
    struct Colocacion {
        const Banda* banda;
        int fila;
        double y;
    };
    struct Plan {
        std::vector<Colocacion> colocaciones;
        // The row of the last band placed on the page, whose data the page footer uses.
        int ultimaFila = 0;
    };

    // While measuring, the page counts as 1 of 1; Dibuja passes the real numbers.
    Entorno Entorno_(int fila, int pagina = 1, int paginas = 1) const {
        Entorno e;
        e.def = &d_;
        e.filas = &filas_;
        e.items = &items_;
        e.fila = fila;
        e.pagina = pagina;
        e.paginas = paginas;
        return e;
    }

    // A band prints if the definition has it, its subreport, if it names one, is among those
    // requested, and its visibility condition holds for the row. Requested names are compared
    // without outer blanks or case.
    bool Activa(const Banda& b, int fila) const {
        if (!b.presente) return false;
        if (!b.subinforme.isEmpty() && std::none_of(subinformes_.begin(), subinformes_.end(), [&b](const QString& s) {
                return s.trimmed().compare(b.subinforme, Qt::CaseInsensitive) == 0;
            }))
            return false;
        return !b.visible || Entorno_(fila).Cumple(*b.visible);
    }

    // Leaves exactly one entry in the new plan, either the page header or a null placeholder. The
    // size() > 1 tests in Coloca and Paginas rely on this to tell whether the page has content
    // yet.
    void NuevaPagina(int fila) {
        planes_.push_back(Plan{{}, fila});
        y_ = d_.margenes[0];
        if (Activa(d_.encabezadoPagina, fila)) {
            planes_.back().colocaciones.push_back({&d_.encabezadoPagina, fila, y_});
            y_ += Alto(d_.encabezadoPagina, fila);
        }
        // The page header alone does not count as content: a band taller than a page still goes.
        if (planes_.back().colocaciones.empty()) planes_.back().colocaciones.push_back({nullptr, fila, y_});
    }

    void Coloca(const Banda& b, int fila) {
        if (!Activa(b, fila)) return;
        const double h = Alto(b, fila);
        // With limite_ 272, a band of 10 at height 265 would end at 275 and moves to a new page.
        // The small tolerance keeps rounding in the added heights from pushing out a band that
        // fits exactly. Without the size test, a band taller than a page would leave an empty page
        // before it.
        if (y_ + h > limite_ + 1e-6 && planes_.back().colocaciones.size() > 1) NuevaPagina(fila);
        // NuevaPagina resets y_, so the position must be read after the possible break.
        planes_.back().colocaciones.push_back({&b, fila, y_});
        planes_.back().ultimaFila = fila;
        y_ += h;
    }

    QString Texto(const Elemento& e, const Entorno& en) const {
        switch (e.tipo) {
            case Elemento::Tipo::Texto: {
                QString t;
                for (const Segmento& s : e.texto) {
                    switch (s.tipo) {
                        case Segmento::Tipo::Literal:
                            t += s.valor;
                            break;
                        case Segmento::Tipo::Campo:
                            t += TextoValor(en.CampoCrudo(s.tabla, s.columna));
                            break;
                        case Segmento::Tipo::Parametro:
                            t += d_.parametros.value(s.valor.toUpper());
                            break;
                        case Segmento::Tipo::Formula:
                            t += items_.value(s.valor.toUpper());
                            break;
                        case Segmento::Tipo::Pagina:
                            t += QString::number(en.pagina);
                            break;
                        case Segmento::Tipo::Paginas:
                            t += QString::number(en.paginas);
                            break;
                    }
                }
                // The format applies to the joined text, not to each segment, so a literal beside
                // an amount can keep it from being read as a number.
                return e.formato.isEmpty() ? t : AplicaFormato(e.formato, vb::Variant(t));
            }
            case Elemento::Tipo::Campo:
                return AplicaFormato(e.formato, en.CampoCrudo(e.origen.tabla, e.origen.columna));
            case Elemento::Tipo::Formula:
            case Elemento::Tipo::Parametro:
                return AplicaFormato(e.formato, vb::Variant(en.ValorOperando(e.origen)));
            case Elemento::Tipo::Calculo: {
                bool valido = true;
                const vb::Currency r = en.Calcula(e.calculo, valido);
                if (!valido) return QString();
                return AplicaFormato(e.formato, vb::Variant(vb::CStr(r)));
            }
            default:
                return QString();
        }
    }

    static bool EsTexto(const Elemento& e) {
        return e.tipo != Elemento::Tipo::Imagen && e.tipo != Elemento::Tipo::CodigoBarras && e.tipo != Elemento::Tipo::Caja &&
               e.tipo != Elemento::Tipo::Linea;
    }

    // The height an element takes: a growing text as high as its wrapped lines.
    double AltoElemento(const Elemento& e, const QString& texto) const {
        if (!EsTexto(e) || !e.crece) return e.rectMm.height();
        // Measured at ten units per millimetre: a box 50 mm wide wraps at 500 units, and a text 84
        // units high takes 8.4 mm. The huge height of the rectangle leaves the text free to grow.
        const QFontMetricsF fm(FuenteElemento(e.fuente, e.puntos, e.negrita));
        const QRectF r = fm.boundingRect(QRectF(0, 0, e.rectMm.width() * 10, 1e7),
                                         static_cast<int>(e.alineacion) | Qt::TextWordWrap, texto);
        return std::max(e.rectMm.height(), r.height() / 10);
    }

    // The height a band needs for a row. Only visible growing texts can stretch it; other elements
    // must fit in the height the definition gives.
    double Alto(const Banda& b, int fila) const {
        const Entorno en = Entorno_(fila);
        double alto = b.alto;
        for (const Elemento& e : b.elementos) {
            if (!e.crece || !EsTexto(e) || (e.visible && !en.Cumple(*e.visible))) continue;
            // A text at 5 that grows to 12 makes a band of 10 become 17. Elements below it are not
            // moved down.
            alto = std::max(alto, e.rectMm.y() + AltoElemento(e, Texto(e, en)));
        }
        return alto;
    }

    // A picture from a column is decoded on each call, since it changes with the row; one from a
    // file is loaded once and kept in imagenes_.
    QImage Imagen(const Elemento& e, const Entorno& en) {
        if (!e.origen.tabla.isEmpty()) {
            const vb::Variant v = en.CampoCrudo(e.origen.tabla, e.origen.columna);
            return v.typeId() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray()) : QImage();
        }
        const auto it = imagenes_.find(e.archivo.toUpper());
        if (it != imagenes_.end()) return *it;
        const QString ruta = ArchivoReporte(errorlog::CarpetaPrograma() + e.archivo);
        QImage img;
        if (!ruta.isEmpty()) img.load(ruta);
        // A null image is stored too, so a missing or unreadable file is not searched for again in
        // each band.
        imagenes_.insert(e.archivo.toUpper(), img);
        return img;
    }

    // Turns the elements of a band into page elements, moved from band positions to page
    // positions. Elements that are hidden, or have no image or text to show, are left out.
    void DibujaBanda(const Banda& b, const Entorno& en, double y, Pagina& pagina) {
        const double x0 = d_.margenes[3];
        for (const Elemento& e : b.elementos) {
            if (e.visible && !en.Cumple(*e.visible)) continue;
            ElementoPagina p;
            p.rectMm = e.rectMm.translated(x0, y);
            p.grosorMm = e.grosorMm;
            switch (e.tipo) {
                case Elemento::Tipo::Imagen: {
                    p.tipo = ElementoPagina::Tipo::Imagen;
                    p.imagen = Imagen(e, en);
                    if (p.imagen.isNull()) continue;
                    // Without a height the picture keeps its proportions: 40 mm wide with 200 by
                    // 100 pixels gives 20 mm.
                    if (p.rectMm.height() <= 0)
                        p.rectMm.setHeight(p.rectMm.width() * p.imagen.height() / std::max(1, p.imagen.width()));
                    break;
                }
                case Elemento::Tipo::CodigoBarras: {
                    // The bars over the box's height less a line for the digits under them.
                    const QString digitos = TextoValor(en.CampoCrudo(e.origen.tabla, e.origen.columna)).trimmed();
                    p.tipo = ElementoPagina::Tipo::Imagen;
                    p.imagen = ImagenCodigo128(digitos);
                    if (p.imagen.isNull()) continue;
                    constexpr double kAltoDigitos = 4;
                    // A box of 20 mm leaves 16 for the bars and 4 for the digits; the bars keep at
                    // least 1 mm even in a lower box.
                    p.rectMm.setHeight(std::max(1.0, e.rectMm.height() - kAltoDigitos));
                    ElementoPagina texto;
                    texto.tipo = ElementoPagina::Tipo::Texto;
                    texto.rectMm = QRectF(p.rectMm.left(), p.rectMm.bottom(), p.rectMm.width(), kAltoDigitos);
                    texto.texto = digitos;
                    texto.fuente = QStringLiteral("DejaVu Sans Mono");
                    texto.puntos = e.puntos;
                    texto.alineacion = Qt::AlignHCenter | Qt::AlignTop;
                    pagina.elementos.push_back(std::move(p));
                    pagina.elementos.push_back(std::move(texto));
                    // Both elements are already on the page and p has been moved from, so the
                    // common push_back after the switch must be skipped.
                    continue;
                }
                case Elemento::Tipo::Caja:
                    p.tipo = ElementoPagina::Tipo::Caja;
                    break;
                case Elemento::Tipo::Linea:
                    p.tipo = ElementoPagina::Tipo::Linea;
                    break;
                default:
                    p.tipo = ElementoPagina::Tipo::Texto;
                    p.texto = Texto(e, en);
                    if (p.texto.isEmpty()) continue;
                    p.fuente = e.fuente;
                    p.puntos = e.puntos;
                    p.negrita = e.negrita;
                    p.alineacion = e.alineacion;
                    p.ajusta = e.crece;
                    // Measured again because the text now holds the real page numbers, which the
                    // first pass did not have.
                    p.rectMm.setHeight(AltoElemento(e, p.texto));
                    break;
            }
            pagina.elementos.push_back(std::move(p));
        }
    }

    // The second pass. It changes no positions; it fills in each page with the total now known and
    // adds the page footer last.
    std::vector<Pagina> Dibuja() {
        std::vector<Pagina> out;
        const int total = static_cast<int>(planes_.size());
        for (int k = 0; k < total; ++k) {
            Pagina pagina;
            pagina.tamanoMm = tamano_;
            for (const Colocacion& c : planes_[static_cast<size_t>(k)].colocaciones)
                if (c.banda) DibujaBanda(*c.banda, Entorno_(c.fila, k + 1, total), c.y, pagina);
            const int fila = planes_[static_cast<size_t>(k)].ultimaFila;
            if (Activa(d_.piePagina, fila)) {
                const double h = Alto(d_.piePagina, fila);
                // On a sheet the footer rests on the bottom margin: 297 - 10 - 15 puts it at 272.
                // On a ticket, which has a single page, it follows the last band, where Paginas
                // added room for it.
                const double y = d_.ticket ? y_ : tamano_.height() - d_.margenes[2] - h;
                DibujaBanda(d_.piePagina, Entorno_(fila, k + 1, total), y, pagina);
            }
            out.push_back(std::move(pagina));
        }
        return out;
    }

    const Definicion& d_;
    const Filas& filas_;
    const QHash<QString, QString>& items_;
    const QStringList& subinformes_;
    QSizeF tamano_;
    double limite_ = 0;
    double y_ = 0;
    std::vector<Plan> planes_;
    QHash<QString, QImage> imagenes_;
};

}  // namespace

std::vector<Pagina> Maqueta(const Definicion& d, const Filas& filas, const QHash<QString, QString>& items,
                            const QStringList& subinformes) {
    // A fresh object for each layout, so no positions or pages carry over from one print to the
    // next.
    return Maquetador(d, filas, items, subinformes).Paginas();
}

}  // namespace printing::formulario
