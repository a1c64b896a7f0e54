// The list export to a workbook through libxlsxwriter: the new workbook, its heading band and
// widths, the item rows typed cell by cell, the page set up, and the workbook opened.
#include "transfer/ModExportarExcel.h"
#include "common/Dll_Display.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/LookupList.h"
#include "platform/ui/Operator.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <xlsxwriter.h>
#include <vector>

namespace ModExportarExcel {

namespace {

constexpr double kTwipsPorAncho = 90.0;
constexpr double kAnchoMinimo = 50.0;   // narrower columns are not exported
constexpr lxw_color_t kAzul = 0x0000FF;  // the heading band
constexpr lxw_color_t kBlanco = 0xFFFFFF;
constexpr double kTamanioBase = 11;

// The workbook of the export under way and its formats.
struct Libro {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* hoja = nullptr;
    lxw_format* encabezado = nullptr;
    lxw_format* texto = nullptr;
    lxw_format* importe = nullptr;
    lxw_format* fecha = nullptr;
};

// A new workbook of `Hojas` sheets (0 means two), the first one active.
bool NuevoLibroExcel(Libro& l, const QString& Ruta, int& Hojas) {
    if (Hojas == 0) Hojas = 2;
    const QByteArray ruta = QFile::encodeName(Ruta);
    l.libro = workbook_new(ruta.constData());
    if (!l.libro) return false;
    for (int i = 0; i < Hojas; ++i) {
        lxw_worksheet* h = workbook_add_worksheet(l.libro, nullptr);
        if (i == 0) l.hoja = h;
    }
    const auto formato = [&](auto&& prepara) {
        lxw_format* f = workbook_add_format(l.libro);
        format_set_font_size(f, kTamanioBase);
        prepara(f);
        return f;
    };
    l.encabezado = formato([](lxw_format* f) {
        format_set_bg_color(f, kAzul);
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_font_color(f, kBlanco);
        format_set_bold(f);
        format_set_border(f, LXW_BORDER_THIN);
    });
    l.texto = formato([](lxw_format*) {});
    l.importe = formato([](lxw_format* f) { format_set_num_format(f, "#,##0.00"); });
    l.fecha = formato([](lxw_format* f) { format_set_num_format(f, "dd/mm/yyyy"); });
    return true;
}

// The heading row 1 over columns 1 to Columnas - 1 and the widths of columns 1 to the last
// entry but one; entry 0 of both arrays is unused.
void FormateaEncabezadoExcel(Libro& l, int Columnas, const QStringList& Titulos, const std::vector<long>& Anchos) {
    for (int c = 1; c < Columnas; ++c) {
        const QByteArray t = (c < Titulos.size() ? Titulos[c] : QString()).toUtf8();
        worksheet_write_string(l.hoja, 0, static_cast<lxw_col_t>(c - 1), t.constData(), l.encabezado);
    }
    for (size_t c = 1; c + 1 < Anchos.size(); ++c)
        worksheet_set_column(l.hoja, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1),
                             static_cast<double>(Anchos[c]) / kTwipsPorAncho, nullptr);
}

// A cell's text as a plain number in the regional form ("1.234,50"); false when it is not one.
bool Numero(const QString& t, double& valor) {
    QString n = t;
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = n.toDouble(&ok);
    return ok;
}

void Celda(Libro& l, int fila, int col, const QString& t) {
    const auto r = static_cast<lxw_row_t>(fila - 1);
    const auto c = static_cast<lxw_col_t>(col - 1);
    double valor = 0;
    if (UtilTexto().TextoACurrency(t) > vb::Currency()) {
        if (Numero(t, valor)) worksheet_write_number(l.hoja, r, c, valor, l.importe);
        else worksheet_write_string(l.hoja, r, c, t.toUtf8().constData(), l.importe);
        return;
    }
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (d.isValid()) {
        lxw_datetime f{d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(l.hoja, r, c, &f, l.fecha);
        return;
    }
    worksheet_write_string(l.hoja, r, c, t.toUtf8().constData(), l.texto);
}

}  // namespace

QString& CarpetaExportaciones() {
    static QString carpeta;
    return carpeta;
}

std::function<void(const QString&)>& AbreLibro() {
    static std::function<void(const QString&)> abre = [](const QString& ruta) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    };
    return abre;
}

QString ExportarListViewExcel(const LookupList& Lista, bool VistaPrevia, bool SoloMarcados, int ColumnaFecha1,
                              int ColumnaFecha2, int ColumnaFecha3, const QString& Prefijo) {
    QString carpeta = CarpetaExportaciones();
    if (carpeta.isEmpty()) carpeta = errorlog::CarpetaPrograma() + QStringLiteral("exportaciones");
    const QString ruta = QDir(carpeta).filePath(
        Prefijo + QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
        QStringLiteral(".xlsx"));
    const auto falla = [&](const QString& motivo) {
        ui::MsgBox(QStringLiteral("No se pudo crear el libro %1: %2.").arg(ruta, motivo), ui::vbExclamation,
                   QStringLiteral("Aviso al operador"));
        return QString();
    };
    if (!QDir().mkpath(carpeta)) return falla(QStringLiteral("no se pudo crear la carpeta"));
    if (!QFileInfo(carpeta).isWritable()) return falla(QStringLiteral("la carpeta no admite escritura"));

    // The exported columns: wider than 50 twips, in the list's order, each at its sheet column.
    std::vector<int> columnas;
    for (int c = 1; c <= Lista.ColumnCount(); ++c)
        if (Lista.ColumnWidth(c) > kAnchoMinimo) columnas.push_back(c);
    const int n = static_cast<int>(columnas.size());
    QStringList titulos;
    std::vector<long> anchos(static_cast<size_t>(n) + 2, 0);
    for (int i = 0; i < n + 2; ++i) titulos << QString();
    for (int i = 0; i < n; ++i) {
        titulos[i + 1] = Lista.Header(columnas[static_cast<size_t>(i)]);
        anchos[static_cast<size_t>(i) + 1] = std::lround(Lista.ColumnWidth(columnas[static_cast<size_t>(i)]));
    }
    Libro l;
    int hojas = 0;
    if (!NuevoLibroExcel(l, ruta, hojas)) return falla(QStringLiteral("no se pudo abrir el archivo"));
    worksheet_set_default_row(l.hoja, 15, LXW_FALSE);
    FormateaEncabezadoExcel(l, n + 2, titulos, anchos);
    for (int c : {ColumnaFecha1, ColumnaFecha2, ColumnaFecha3})
        if (c > 0) worksheet_set_column(l.hoja, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), 12, l.fecha);

    Dll_Display& cartel = ModGlobal::gCartel();
    cartel.CartelInicio(QStringLiteral("Exportando a Excel"), false);
    bool cancelado = false;
    int fila = 1;
    for (int i = 1; i <= Lista.Count(); ++i) {
        if (SoloMarcados && !Lista.Checked(i)) continue;
        ++fila;
        cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Exportando a Excel")),
                             vb::Variant(QStringLiteral("Espere Por Favor")), vb::Variant(Lista.Cell(i, 1).trimmed()));
        for (int k = 0; k < n; ++k) {
            const int col = columnas[static_cast<size_t>(k)];
            const QString t = Lista.Cell(i, col).trimmed();
            if (col == 1)
                worksheet_write_string(l.hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(k), t.toUtf8().constData(),
                                       l.texto);
            else
                Celda(l, fila + 1, k + 1, t);
        }
    }
    cartel.CartelCerrar();
    if (VistaPrevia) worksheet_set_landscape(l.hoja);
    const lxw_error e = workbook_close(l.libro);
    if (e != LXW_NO_ERROR) return falla(QString::fromUtf8(lxw_strerror(e)));
    QCoreApplication::processEvents();
    if (AbreLibro()) AbreLibro()(ruta);
    return ruta;
}

}  // namespace ModExportarExcel
