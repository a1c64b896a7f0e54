// The workbook in memory and its writing through libxlsxwriter: one format of the file for each
// distinct combination the cells use, the columns' widths and formats, the page set-up, the
// file written beside its destination and renamed over it.
#include "transfer/LibroExcel.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace {

// The spreadsheet's default 56-colour palette, index 1 first.
constexpr long kPaleta[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// A colour of the program (red + green * 256 + blue * 65536) as libxlsxwriter takes it.
lxw_color_t Rgb(long color) {
    // Swaps red and blue, since the library wants red in the highest byte: 255, pure red here,
    // becomes 0xFF0000. The mask first drops anything above 24 bits.
    const auto c = static_cast<unsigned long>(color) & 0xFFFFFFu;
    return static_cast<lxw_color_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// The number format a cell is written with: its own, else the usual one of its value.
QString FormatoEfectivo(const LibroExcel::Celda& c) {
    if (!c.NumberFormat.isEmpty()) return c.NumberFormat;
    switch (c.tipo) {
        case LibroExcel::Tipo::Fecha: return QStringLiteral("dd/mm/yyyy");
        case LibroExcel::Tipo::Hora: return QStringLiteral("hh:mm:ss");
        case LibroExcel::Tipo::FechaHora: return QStringLiteral("dd/mm/yyyy hh:mm:ss");
        default: return QString();
    }
}

// The formats of one file, one per combination of number format, fill, font and border.
class Formatos {
public:
    // The formats belong to the workbook, which frees them when it closes, so this cache must not
    // be used after that.
    explicit Formatos(lxw_workbook* libro) : libro_(libro) {}
    // Returns the format already made for the same six values, or makes and remembers a new one.
    // Unset values are marked by an empty number format, a fill outside 1 to 56, a negative colour
    // and a size of 0; each leaves the library's default in place.
    lxw_format* Para(const QString& numero, int relleno, long color, double tamanio, bool negrita, bool borde) {
        const QString clave = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                  .arg(numero).arg(relleno).arg(color).arg(tamanio).arg(negrita).arg(borde);
        const auto it = hechos_.find(clave);
        if (it != hechos_.end()) return it->second;
        lxw_format* f = workbook_add_format(libro_);
        if (!numero.isEmpty()) format_set_num_format(f, numero.toUtf8().constData());
        // Palette entries already have red in the highest byte, so they skip Rgb(), unlike the
        // font colour below.
        const long fondo = LibroExcel::ColorPaleta(relleno);
        if (fondo >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, static_cast<lxw_color_t>(fondo));
        }
        if (color >= 0) format_set_font_color(f, Rgb(color));
        if (tamanio > 0) format_set_font_size(f, tamanio);
        if (negrita) format_set_bold(f);
        if (borde) format_set_border(f, LXW_BORDER_THIN);
        hechos_.emplace(clave, f);
        return f;
    }

private:
    lxw_workbook* libro_;
    std::map<QString, lxw_format*> hechos_;
};

// Parts not asked for stay at zero: a date falls at midnight, and a time carries no day.
// Milliseconds go into the seconds as a fraction, so 5 s and 250 ms give 5.25.
lxw_datetime Momento(const QDateTime& m, bool fecha, bool hora) {
    lxw_datetime d{};
    if (fecha) {
        d.year = m.date().year();
        d.month = m.date().month();
        d.day = m.date().day();
    }
    if (hora) {
        d.hour = m.time().hour();
        d.min = m.time().minute();
        d.sec = m.time().second() + m.time().msec() / 1000.0;
    }
    return d;
}

}  // namespace

// ---- sheet ----

LibroExcel::Celda& LibroExcel::Hoja::Cells(int Fila, int Columna) {
    // Looking a cell up here creates it, and even an untouched one is then written as a blank and
    // counted in the last row and column; Cell() looks without creating. A new cell takes its
    // column's number format as it stands now.
    const auto clave = std::make_pair(Fila, Columna);
    auto it = celdas_.find(clave);
    if (it != celdas_.end()) return it->second;
    Celda nueva;
    nueva.NumberFormat = NumberFormatColumna(Columna);
    return celdas_.emplace(clave, nueva).first->second;
}

const LibroExcel::Celda* LibroExcel::Hoja::Cell(int Fila, int Columna) const {
    const auto it = celdas_.find(std::make_pair(Fila, Columna));
    return it == celdas_.end() ? nullptr : &it->second;
}

// The rows below keep their numbers; nothing moves up to fill the gap.
void LibroExcel::Hoja::BorraFila(int Fila) {
    for (auto it = celdas_.begin(); it != celdas_.end();)
        it = it->first.first == Fila ? celdas_.erase(it) : std::next(it);
}

int LibroExcel::Hoja::UltimaFila() const {
    // Keys are ordered by row and then by column, so the last one has the highest row but not
    // necessarily the highest column. With cells (1,7) and (3,2) the last key gives row 3, while
    // column 7 is found only by the full scan in UltimaColumna.
    return celdas_.empty() ? 0 : celdas_.rbegin()->first.first;
}

int LibroExcel::Hoja::UltimaColumna() const {
    int ultima = 0;
    for (const auto& [clave, c] : celdas_) ultima = std::max(ultima, clave.second);
    return ultima;
}

void LibroExcel::Hoja::ColumnWidth(int Columna, double Ancho) { anchos_[Columna] = Ancho; }

double LibroExcel::Hoja::ColumnWidth(int Columna) const {
    // -1 stands for a width that was not set, which Guarda turns into the library's default.
    const auto it = anchos_.find(Columna);
    return it == anchos_.end() ? -1 : it->second;
}

// Also overwrites the format of the cells the column already has, so whichever was set last,
// column or cell, wins.
void LibroExcel::Hoja::NumberFormatColumna(int Columna, const QString& Formato) {
    formatosColumna_[Columna] = Formato;
    for (auto& [clave, c] : celdas_)
        if (clave.second == Columna) c.NumberFormat = Formato;
}

QString LibroExcel::Hoja::NumberFormatColumna(int Columna) const {
    const auto it = formatosColumna_.find(Columna);
    return it == formatosColumna_.end() ? QString() : it->second;
}

// Approximates what the spreadsheet will display, so that AutoFit can measure its length; the text
// is not written to the file.
QString LibroExcel::Hoja::TextoMostrado(const Celda& c) const {
    const QString formato = FormatoEfectivo(c);
    switch (c.tipo) {
        case Tipo::Vacia: return QString();
        case Tipo::Texto: return c.Texto;
        case Tipo::Formula: return QString(12, QLatin1Char('0'));  // a total: room for a large amount
        case Tipo::Fecha: return c.Momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        case Tipo::Hora: return c.Momento.time().toString(QStringLiteral("HH:mm:ss"));
        case Tipo::FechaHora: return c.Momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case Tipo::Numero:
            // Measured with separators as in Argentina: 1234.5 counts as "1.234,50", eight
            // characters.
            if (formato.contains(QStringLiteral("0.00")))
                return QLocale(QLocale::Spanish, QLocale::Argentina).toString(c.Numero, 'f', 2);
            return QString::number(c.Numero, 'g', 11);
    }
    return QString();
}

// Works out a total from the cells in memory, as the library stores formulas without calculating
// them. It understands just one shape, a range within a single column such as "=SUM(C2:C10)"; any
// other formula gives 0. Only number cells are added, so dates, texts and other formulas in the
// range count for nothing.
double LibroExcel::Hoja::Suma(const QString& Formula) const {
    static const QRegularExpression kSuma(QStringLiteral("^=SUM\\(([A-Z]+)([0-9]+):\\1([0-9]+)\\)$"));
    const QRegularExpressionMatch m = kSuma.match(Formula);
    if (!m.hasMatch()) return 0;
    int columna = 0;
    // Column letters are read as base 26 with A as 1: "C" is 3 and "AA" is 1 * 26 + 1 = 27.
    for (const QChar letra : m.captured(1)) columna = columna * 26 + (letra.unicode() - u'A' + 1);
    double suma = 0;
    for (int fila = m.captured(2).toInt(); fila <= m.captured(3).toInt(); ++fila)
        if (const Celda* c = Cell(fila, columna); c && c->tipo == Tipo::Numero) suma += c->Numero;
    return suma;
}

// Sets each column's width from its longest text, so it has to run after the cells are filled, and
// it replaces widths set before. Columns without any text keep theirs.
void LibroExcel::Hoja::AutoFit() {
    std::map<int, double> largos;
    for (const auto& [clave, c] : celdas_) {
        const QString t = TextoMostrado(c);
        if (t.isEmpty()) continue;
        const double tamanio = c.FontSize > 0 ? c.FontSize : TamanioBase;
        // Lengths are scaled against an 11-point font, with a tenth more for bold. Ten bold
        // characters at 11 points count as 11, and the margin below makes that 14.2, rounded up to
        // 15.
        const double largo = t.size() * (tamanio / 11.0) * (c.Bold ? 1.1 : 1.0);
        double& l = largos[clave.second];
        l = std::max(l, largo);
    }
    for (const auto& [columna, largo] : largos) anchos_[columna] = std::ceil(largo * 1.2 + 1.0);
}

// ---- workbook ----

LibroExcel::LibroExcel(int Hojas) : hojas_(static_cast<size_t>(std::max(1, Hojas))) {}

long LibroExcel::ColorPaleta(int Indice) {
    // "No colour" has to be -1 and not 0, because 0 is black, the first entry.
    if (Indice < 1 || Indice > 56) return -1;
    return kPaleta[Indice - 1];
}

// Writes the whole workbook to a temporary file and puts it in place only when it is complete, so
// a failure while writing leaves the file at Ruta as it was. Motivo is filled in only when the
// result is false.
bool LibroExcel::Guarda(const QString& Ruta, QString& Motivo) const {
    const QFileInfo destino(Ruta);
    // Kept in the destination's own folder so that the rename stays within one file system; the
    // random digits keep two simultaneous saves from sharing a name.
    const QString temporal = destino.absoluteDir().filePath(
        QStringLiteral(".~%1.%2.xlsx").arg(destino.completeBaseName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                           QLatin1Char('0')));
    const QByteArray rutaTemporal = QFile::encodeName(temporal);
    lxw_workbook* libro = workbook_new(rutaTemporal.constData());
    if (!libro) {
        Motivo = QStringLiteral("no se pudo empezar el libro");
        return false;
    }
    Formatos formatos(libro);
    for (size_t n = 0; n < hojas_.size(); ++n) {
        const Hoja& h = hojas_[n];
        const QByteArray nombre = QStringLiteral("Hoja%1").arg(n + 1).toUtf8();
        lxw_worksheet* hoja = workbook_add_worksheet(libro, nombre.constData());
        if (n == static_cast<size_t>(activa_)) worksheet_activate(hoja);
        if (h.Orientation == 2) worksheet_set_landscape(hoja);
        // Columns: width and number format (for the cells written later that bring none).
        std::map<int, bool> columnas;
        // Gathers the columns that have a width, a format or both, because one library call sets
        // the two together and a second call for the same column would replace the first.
        for (const auto& [c, ancho] : h.anchos_) columnas[c] = true;
        for (const auto& [c, formato] : h.formatosColumna_) columnas[c] = true;
        for (const auto& [c, nada] : columnas) {
            const double ancho = h.ColumnWidth(c);
            const QString formato = h.NumberFormatColumna(c);
            lxw_format* f = formato.isEmpty() ? nullptr : formatos.Para(formato, 0, -1, 0, false, false);
            // Rows and columns count from 1 in this class and from 0 in the library, hence the
            // subtractions here and below.
            const auto col = static_cast<lxw_col_t>(c - 1);
            worksheet_set_column(hoja, col, col, ancho >= 0 ? ancho : LXW_DEF_COL_WIDTH, f);
        }
        // Rows of a larger font (the title rows) as tall as it needs: the file stores no height of
        // its own for a row, and not every program works it out.
        std::map<int, double> altos;
        for (const auto& [clave, c] : h.celdas_) {
            const double tamanio = c.FontSize > 0 ? c.FontSize : h.TamanioBase;
            // A row takes the height of its largest font: at 16 points it is 20.8, rounded up to
            // 21.
            if (tamanio > 11) altos[clave.first] = std::max(altos[clave.first], tamanio);
        }
        for (const auto& [fila, tamanio] : altos)
            worksheet_set_row(hoja, static_cast<lxw_row_t>(fila - 1), std::ceil(tamanio * 1.3), nullptr);
        for (const auto& [clave, c] : h.celdas_) {
            const auto fila = static_cast<lxw_row_t>(clave.first - 1);
            const auto col = static_cast<lxw_col_t>(clave.second - 1);
            // The library's own default is 11 points, so a size is passed on only when the cell
            // sets one or the base differs from 11.
            const double tamanio = c.FontSize > 0 ? c.FontSize : (h.TamanioBase != 11 ? h.TamanioBase : 0);
            lxw_format* f = formatos.Para(FormatoEfectivo(c), c.ColorIndex, c.FontColor, tamanio, c.Bold, c.Borde);
            switch (c.tipo) {
                // An empty cell is written too, so that its fill and border appear.
                case Tipo::Vacia: worksheet_write_blank(hoja, fila, col, f); break;
                case Tipo::Texto: worksheet_write_string(hoja, fila, col, c.Texto.toUtf8().constData(), f); break;
                case Tipo::Numero: worksheet_write_number(hoja, fila, col, c.Numero, f); break;
                case Tipo::Formula:
                    // With its value, for the programs that show a formula's stored result.
                    worksheet_write_formula_num(hoja, fila, col, c.Texto.toUtf8().constData(), f, h.Suma(c.Texto));
                    break;
                case Tipo::Fecha:
                case Tipo::Hora:
                case Tipo::FechaHora: {
                    lxw_datetime d = Momento(c.Momento, c.tipo != Tipo::Hora, c.tipo != Tipo::Fecha);
                    worksheet_write_datetime(hoja, fila, col, &d, f);
                    break;
                }
            }
        }
    }
    // Closing is what writes the file, and it frees the workbook with its sheets and formats even
    // when it fails; none of them may be used from here on.
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        Motivo = QString::fromUtf8(lxw_strerror(e));
        QFile::remove(temporal);
        return false;
    }
    if (std::rename(rutaTemporal.constData(), QFile::encodeName(Ruta).constData()) != 0) {
        // errno is read before the temporary file is removed, since that call could change it.
        Motivo = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporal);
        return false;
    }
    return true;
}
