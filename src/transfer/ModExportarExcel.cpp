// The exports to a workbook: the new workbook, its title rows and heading band, the list's items
// and the query's rows typed cell by cell, the totals, and the end (written to a file, or to a
// temporary file opened with the desktop's program).
#include "transfer/ModExportarExcel.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "lookup/LookupList.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Launcher.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <cmath>

namespace ModExportarExcel {

namespace {

constexpr double kUnidadesPorAncho = 90.0;
constexpr double kAnchoMinimo = 50.0;   // narrower list columns are not exported
constexpr long kAnchoMinimoCampo = 500;
constexpr int kAzul = 5;                // palette indexes
constexpr int kGris = 15;
constexpr long kBlanco = 16777215;      // colours: red + green * 256 + blue * 65536
constexpr long kRojo = 255;
constexpr const char* kImporte = "#,##0.00";
constexpr const char* kFecha = "dd/mm/yyyy";
constexpr const char* kHora = "hh:mm:ss";

QString TituloAviso() { return QStringLiteral("Exportar a Excel"); }

void Avisa(const QString& texto) { ui::MsgBox(texto, ui::vbInformation, TituloAviso()); }

// A new file of the export folder: Exportacion_<yyyyMMdd_hhmmss>.xlsx, with a number added when
// that name is taken.
QString RutaTemporal() {
    QString carpeta = CarpetaExportaciones();
    if (carpeta.isEmpty()) carpeta = UtilSistema().CarpetaTemporal();
    QDir().mkpath(carpeta);
    const QString base = QStringLiteral("Exportacion_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString ruta = QDir(carpeta).filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = QDir(carpeta).filePath(QStringLiteral("%1_%2.xlsx").arg(base).arg(n));
    return ruta;
}

// Writes the workbook of the export under way to `ruta` and releases it; false (the operator
// told) when it could not be written.
bool Escribe(const QString& ruta) {
    std::unique_ptr<LibroExcel> libro = std::move(gAppExcel());
    if (!libro) return false;
    QString motivo;
    if (!libro->Guarda(ruta, motivo)) {
        Avisa(QStringLiteral("No se pudo crear la planilla %1: %2").arg(ruta, motivo));
        return false;
    }
    return true;
}

// The workbook written to a new temporary file and opened with the desktop's program.
QString EscribeYAbre() {
    const QString ruta = RutaTemporal();
    if (!Escribe(ruta)) return QString();
    const vb::LaunchResult r = vb::OpenWithDesktop(ruta);
    if (!r.Started)
        Avisa(QStringLiteral("No hay un programa para abrir planillas en este equipo; la planilla quedó en %1.").arg(ruta));
    return ruta;
}

// A plain decimal number in the invariant form; false when the text is not one.
double Numero(const QString& t) { return UtilTexto().TextoADouble(t); }

bool EsImporte(const QString& t) { return UtilTexto().TextoACurrency(t) != vb::Currency(); }

// A value as a date (with its time), when it reads as one.
bool ComoMomento(const vb::Variant& v, QDateTime& m) {
    try {
        if (!vb::IsDate(v)) return false;
        m = vb::CDate(v);
        return m.isValid();
    } catch (const vb::VbError&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<LibroExcel>& gAppExcel() {
    static std::unique_ptr<LibroExcel> libro;
    return libro;
}

QString& gTituloExcel() {
    static QString t;
    return t;
}

QString& gSubtituloExcel() {
    static QString t;
    return t;
}

double& gFilaExcel() {
    static double f = 0;
    return f;
}

QString& CarpetaExportaciones() {
    static QString carpeta;
    return carpeta;
}

void NuevoLibroExcel(int& Hojas) {
    if (Hojas == 0) Hojas = 2;
    gAppExcel() = std::make_unique<LibroExcel>(Hojas);
}

void FormateaEncabezadoExcel(int Columnas, const QStringList& Titulos, const std::vector<long>& Anchos) {
    if (!gAppExcel()) return;
    LibroExcel::Hoja& h = gAppExcel()->ActiveSheet();
    int fila = 1;
    const auto rojo = [](LibroExcel::Celda& c) {
        c.FontColor = kRojo;
        c.FontSize = 16;
        c.Bold = true;
    };
    if (!gTituloExcel().isEmpty()) {
        LibroExcel::Celda& titulo = h.Cells(fila, 1);
        titulo.PonTexto(gTituloExcel());
        rojo(titulo);
        if (Columnas - 1 > 1) {
            LibroExcel::Celda& fecha = h.Cells(fila, Columnas - 1);
            fecha.PonTexto(ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM")));
            rojo(fecha);
        }
        ++fila;
    }
    if (!gSubtituloExcel().isEmpty()) {
        LibroExcel::Celda& sub = h.Cells(fila, 1);
        sub.PonTexto(gSubtituloExcel());
        rojo(sub);
        ++fila;
    }
    h.TamanioBase = 11;
    const int ultima = static_cast<int>(Titulos.size()) - 1;
    for (int c = 1; c <= ultima; ++c) {
        LibroExcel::Celda& celda = h.Cells(fila, c);
        celda.Borde = true;
        celda.FontColor = kBlanco;
        celda.Bold = true;
        if (c <= Columnas - 1) celda.ColorIndex = kAzul;
    }
    for (int c = 1; c <= Columnas - 1 && c <= ultima; ++c) h.Cells(fila, c).PonTexto(Titulos[c]);
    for (int c = 1; c + 1 < static_cast<int>(Anchos.size()); ++c)
        h.ColumnWidth(c, static_cast<double>(Anchos[static_cast<size_t>(c)]) / kUnidadesPorAncho);
    gFilaExcel() = fila;
}

QString LetraColumnaExcel(int Indice) {
    if (Indice < 0 || Indice >= 52) return QString();
    return LetrasColumna(Indice + 1);
}

QString LetrasColumna(int Columna) {
    QString letras;
    for (int n = Columna; n > 0; n = (n - 1) / 26) letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

QString ExportarListViewExcel(const LookupList& Lista, bool VistaPrevia, bool SoloMarcados, int ColumnaFecha1,
                              int ColumnaFecha2, int ColumnaFecha3) {
    gTituloExcel().clear();
    gSubtituloExcel().clear();
    // The heading arrays, by display position (a list column's place among all of them), sized
    // by the highest one exported plus the spare entry.
    int ultima = 0;
    for (int c = 1; c <= Lista.ColumnCount(); ++c)
        if (Lista.ColumnWidth(c) > kAnchoMinimo) ultima = c;
    QStringList titulos;
    for (int i = 0; i <= ultima + 1; ++i) titulos << QString();
    std::vector<long> anchos(static_cast<size_t>(ultima) + 2, 0);
    for (int c = 1; c <= Lista.ColumnCount(); ++c) {
        if (Lista.ColumnWidth(c) <= kAnchoMinimo) continue;
        titulos[c] = Lista.Header(c);
        anchos[static_cast<size_t>(c)] = std::lround(Lista.ColumnWidth(c));
    }
    int hojas = 0;
    NuevoLibroExcel(hojas);
    FormateaEncabezadoExcel(ultima + 2, titulos, anchos);
    LibroExcel::Hoja& h = gAppExcel()->ActiveSheet();
    for (int c : {ColumnaFecha1, ColumnaFecha2, ColumnaFecha3}) {
        if (c < 0) continue;
        if (c > 0) h.NumberFormatColumna(c, QString::fromLatin1(kFecha));
        h.AutoFit();
    }

    Dll_Display& cartel = ModGlobal::gCartel();
    cartel.CartelInicio(QStringLiteral("Exportando a Excel"), false);
    bool cancelado = false;
    int fila = 1;
    for (int i = 1; i <= Lista.Count(); ++i) {
        if (SoloMarcados && !Lista.Checked(i)) continue;
        ++fila;
        for (int col = 1; col <= Lista.ColumnCount(); ++col) {
            const QString t = Lista.Cell(i, col).trimmed();
            cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Exportando a Excel")),
                                 vb::Variant(QStringLiteral("Espere Por Favor")), vb::Variant(t));
            if (Lista.ColumnWidth(col) <= kAnchoMinimo) continue;
            LibroExcel::Celda& celda = h.Cells(fila + 1, col);
            if (col == 1) {
                celda.PonTexto(t);
            } else if (UtilTexto().TextoACurrency(t) > vb::Currency()) {
                celda.NumberFormat = QString::fromLatin1(kImporte);
                celda.PonNumero(Numero(t));
            } else if (QDateTime m; ComoMomento(vb::Variant(t), m)) {
                celda.PonFecha(m.date());
                h.NumberFormatColumna(col, QString::fromLatin1(kFecha));
                h.AutoFit();
            } else {
                celda.PonTexto(t);
            }
        }
    }
    cartel.CartelCerrar();
    if (VistaPrevia) h.Orientation = 2;
    return EscribeYAbre();
}

QString ExportarRecordsetExcel(const QString& SentenciaSQL, bool VistaPrevia, const QString& Titulo,
                               const QString& Subtitulo, const QString& Archivo, QLabel* Progreso,
                               const QString& CamposTotales) {
    gTituloExcel() = Titulo;
    gSubtituloExcel() = Subtitulo;
    ado::Recordset rs;
    try {
        QString sql = SentenciaSQL;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    } catch (const vb::VbError& e) {
        UtilTexto().DialogoError(e, ui::vbOKOnly, QStringLiteral("ExportarRecordsetExcel"));
        return QString();
    }
    if (rs.State() != ado::adStateOpen || rs.EOF_()) {
        Avisa(QStringLiteral("La consulta no devolvió filas; no se creó la planilla."));
        return QString();
    }
    gFilaExcel() = 1;
    QStringList titulos{QString()};
    std::vector<long> anchos{0};
    std::vector<int> campos;   // the exported fields' indexes; the k-th goes to sheet column k
    QStringList nombres;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const ado::Field& f = rs.Fields(i);
        if (f.Name == QLatin1String("ID")) continue;
        campos.push_back(i);
        nombres << f.Name;
        titulos << f.Name;
        anchos.push_back(f.DefinedSize < kAnchoMinimoCampo ? kAnchoMinimoCampo : f.DefinedSize);
    }
    const int n = static_cast<int>(campos.size());
    int hojas = 0;
    NuevoLibroExcel(hojas);
    FormateaEncabezadoExcel(n + 1, titulos, anchos);
    LibroExcel::Hoja& h = gAppExcel()->ActiveSheet();

    Dll_Display& cartel = ModGlobal::gCartel();
    if (!Progreso) cartel.CartelInicio(QStringLiteral("Exportando a Excel"), true);
    const long total = rs.RecordCount();
    const int encabezado = static_cast<int>(gFilaExcel());
    int fila = encabezado;
    long leidos = 0;
    bool cancelado = false;
    const auto avance = [&] {
        if (Progreso) {
            const double porcentaje = total > 0 ? leidos * 100.0 / static_cast<double>(total) : 0.0;
            ModGlobal::DibujaProgreso(*Progreso, porcentaje, kRojo,
                           QStringLiteral("%1 Leidos: %2 DE %3 Avance: ").arg(Titulo).arg(leidos).arg(total));
            return;
        }
        const QString cuenta = total >= 0 ? QStringLiteral("%1 de %2").arg(fila).arg(total) : QString::number(fila);
        cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Exportando a Excel")),
                             vb::Variant(QStringLiteral("Espere Por Favor")), vb::Variant(cuenta));
    };
    const UtilTexto util;
    while (!cancelado && !rs.EOF_()) {
        ++leidos;
        QCoreApplication::processEvents();
        for (int k = 0; k < n && !cancelado; ++k) {
            avance();
            if (cancelado) break;
            const ado::Field& f = rs.Fields(campos[static_cast<size_t>(k)]);
            LibroExcel::Celda& celda = h.Cells(fila + 1, k + 1);
            celda.ColorIndex = (fila + 1) % 2 == 0 ? 0 : kGris;
            const vb::Variant& v = f.Value;
            if (vb::IsNull(v) || vb::IsEmpty(v)) {
                avance();
                continue;
            }
            const QString texto = util.TextoCampo(v);
            QDateTime momento;
            if (EsImporte(texto)) {
                if (f.Type == ado::adInteger) {
                    celda.PonNumero(v.toDouble());
                } else if (f.Type == ado::adNumeric || f.Type == ado::adCurrency) {
                    celda.NumberFormat = QString::fromLatin1(kImporte);
                    celda.PonNumero(Numero(texto));
                } else {
                    celda.NumberFormat = QStringLiteral("@");
                    celda.PonTexto(texto);
                }
            } else if (ComoMomento(v, momento)) {
                if (f.Name == QLatin1String("FhUltimoCosto") || !texto.contains(QLatin1Char(':'))) {
                    celda.PonFecha(momento.date());
                    h.NumberFormatColumna(k + 1, QString::fromLatin1(kFecha));
                } else {
                    celda.PonHora(momento.time());
                    h.NumberFormatColumna(k + 1, QString::fromLatin1(kHora));
                }
                h.AutoFit();
            } else {
                celda.PonTexto(texto.trimmed());
            }
            avance();
        }
        if (cancelado) {
            h.BorraFila(fila + 1);   // the row under way when the operator cancelled goes whole
            break;
        }
        ++fila;
        rs.MoveNext();
    }
    rs.Close();
    if (!cancelado) {
        const int primera = encabezado + 1;
        for (const QString& nombre : CamposTotales.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            for (int k = 0; k < n; ++k) {
                if (nombres[k] != nombre) continue;
                QString letras = LetraColumnaExcel(k);
                if (letras.isEmpty()) letras = LetrasColumna(k + 1);
                LibroExcel::Celda& celda = h.Cells(fila + 1, k + 1);
                celda.Bold = true;
                celda.PonFormula(QStringLiteral("=SUM(%1%2:%1%3)").arg(letras).arg(primera).arg(fila));
            }
        }
    }
    if (!Progreso) cartel.CartelCerrar();
    if (VistaPrevia || Archivo.isEmpty()) return EscribeYAbre();
    return Escribe(Archivo) ? Archivo : QString();
}

}  // namespace ModExportarExcel
