// A spreadsheet workbook kept in memory and written as a real .xlsx file (libxlsxwriter): sheets
// of cells with their value and format (number format, fill from the spreadsheet's default
// palette, font colour, size and weight, borders), column widths and number formats, the
// page orientation. The exports build one cell by cell in any order, as a spreadsheet program
// would be driven, and write it once at the end.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class LibroExcel {
public:
    // A cell's value: nothing, a text, a number, a date, a time of day, a date with its time,
    // or a formula ("=SUM(C2:C25)").
    enum class Tipo { Vacia, Texto, Numero, Fecha, Hora, FechaHora, Formula };

    struct Celda {
        Tipo tipo = Tipo::Vacia;
        QString Texto;           // the text, or the formula
        double Numero = 0;
        QDateTime Momento;       // a date, a time (on any day) or both
        QString NumberFormat;    // empty: the column's, else the general format
        int ColorIndex = 0;      // fill from the default palette (1 to 56); 0: none
        long FontColor = -1;     // red + green * 256 + blue * 65536; -1: automatic
        double FontSize = 0;     // 0: the sheet's base size
        bool Bold = false;
        bool Borde = false;      // a thin continuous line on the four edges

        void PonTexto(const QString& t) { tipo = Tipo::Texto; Texto = t; }
        void PonNumero(double n) { tipo = Tipo::Numero; Numero = n; }
        void PonFecha(const QDate& d) { tipo = Tipo::Fecha; Momento = QDateTime(d, QTime(0, 0)); }
        void PonHora(const QTime& t) { tipo = Tipo::Hora; Momento = QDateTime(QDate(1899, 12, 30), t); }
        void PonFechaHora(const QDateTime& m) { tipo = Tipo::FechaHora; Momento = m; }
        void PonFormula(const QString& f) { tipo = Tipo::Formula; Texto = f; }
    };

    class Hoja {
    public:
        // Rows and columns from 1; the cell is created when first asked for.
        Celda& Cells(int Fila, int Columna);
        // The cell if it was ever asked for, else nullptr.
        const Celda* Cell(int Fila, int Columna) const;
        // Removes every cell of the row.
        void BorraFila(int Fila);
        // Rows and columns of the cells asked for (0 when none).
        int UltimaFila() const;
        int UltimaColumna() const;

        // The font size of every cell without one of its own.
        double TamanioBase = 11;
        // 1 portrait, 2 landscape.
        int Orientation = 1;

        // Width in character units; a column never set keeps the program's default (-1 here).
        void ColumnWidth(int Columna, double Ancho);
        double ColumnWidth(int Columna) const;
        // The number format of a whole column: every cell of it now, and the cells written later
        // that bring none of their own.
        void NumberFormatColumna(int Columna, const QString& Formato);
        QString NumberFormatColumna(int Columna) const;
        // Each column holding something gets the width of its longest shown text.
        void AutoFit();
        // The value of a "=SUM(C2:C25)" over one column: the numbers of the range (0 for any other
        // formula).
        double Suma(const QString& Formula) const;
        // The text a cell shows under its format (for the widths).
        QString TextoMostrado(const Celda& c) const;

    private:
        friend class LibroExcel;
        std::map<std::pair<int, int>, Celda> celdas_;
        std::map<int, double> anchos_;
        std::map<int, QString> formatosColumna_;
    };

    // A workbook of `Hojas` sheets (at least one) named "Hoja1", "Hoja2"…, the first one active.
    explicit LibroExcel(int Hojas = 1);
    int CantidadHojas() const { return static_cast<int>(hojas_.size()); }
    Hoja& ActiveSheet() { return hojas_[static_cast<size_t>(activa_)]; }
    const Hoja& Sheet(int n) const { return hojas_.at(static_cast<size_t>(n - 1)); }
    Hoja& Sheet(int n) { return hojas_.at(static_cast<size_t>(n - 1)); }

    // Writes the workbook to `Ruta`: first beside it under a temporary name, then renamed over
    // it, so an existing file is replaced only by a complete workbook. False with the reason.
    bool Guarda(const QString& Ruta, QString& Motivo) const;

    // The RGB colour (0xRRGGBB) of an index of the default palette, 1 to 56; -1 outside it.
    static long ColorPaleta(int Indice);

private:
    std::vector<Hoja> hojas_;
    int activa_ = 0;
};
