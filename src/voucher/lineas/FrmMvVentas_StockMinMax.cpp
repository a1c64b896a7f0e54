// The minimum and maximum stock of a line's article in its deposit (with a seasonal pair of
// limits for a range of days of the year), the line's quantity in the base unit, and the cell
// colour that tells the operator how the stock stands against the minimum; and the one-line
// event log of the window.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// A colour setting: empty gives 0 (white); a text that is no number is a type error.
long Color(const vb::Variant& v) {
    if (v.toString().trimmed().isEmpty()) return ui::vbWhite;
    const long c = vb::CLng(v);
    // As a colour number 0 is black, but here it counts as not set and gives white, so these
    // settings cannot ask for black.
    return c == 0 ? ui::vbWhite : c;
}

// A day and month "d/m" in the current year of the computer's clock.
QDateTime DiaDelAnio(const QString& ddmm) {
    return vb::CDate(vb::Variant(ddmm.trimmed() + QLatin1Char('/') + QString::number(vb::Date().date().year())));
}

}  // namespace

// Works on the grid's current row and paints its current cell. With Limpia the limits are not
// looked up: stock and limits stay at zero, which leads to the fourth colour, while the base
// quantity is still worked out.
void FrmMvVentas::AsignaMinimoMaximoDeposito(ui::GridModel* Grilla, bool Limpia) {
    using vb::Currency;
    const UtilTexto util;
    ui::GridModel& g = *Grilla;
    // The row is fixed once, so the cells read and written below belong to the same line.
    const int r = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(r, col); };
    const auto importe = [&](int col) { return util.TextoACurrency(celda(col)); };
    int columna = 0;
    QString articulo, deposito;
    Currency stock, minimo, maximo;
    ado::Recordset rs;
    bool fin = false;        // the point of sale or a blank article ends it before the lookup
    bool sinBusqueda = false;
    bool hayFila = false;
    QString desde, hasta;

    vb::RunTrapped(
        {
            [&] { columna = g.Col(); },
            [&] {
                articulo = celda(A::IdArticulo);
                deposito = celda(A::IdDeposito);
                // The line's own deposit wins, then the header's, then deposit 1, written four
                // characters wide like the key in the query.
                if (deposito.trimmed().isEmpty()) deposito = TextoEncabezado(QStringLiteral("IdDeposito"));
                if (deposito.trimmed().isEmpty()) deposito = QStringLiteral("   1");
            },
            [&] {
                if (TextoEncabezado(QStringLiteral("sucursal")) == QLatin1String("9990") || articulo.trimmed().isEmpty()) {
                    // Skips the remaining steps through fin, so neither the base quantity nor the
                    // colour is touched.
                    g.SetCol(columna);
                    fin = true;
                }
            },
            [&] { sinBusqueda = !fin && Limpia; },
            [&] {
                if (!fin && !sinBusqueda) stock = importe(A::StockDisponible);
            },
            [&] {
                if (fin || sinBusqueda) return;
                // The codes are filled to 25 and 4 characters before Apostrofos handles the
                // quotes, so the widths count the bare code.
                QString sql = QStringLiteral("SELECT * FROM V_TA_DEPOSITO_MM WHERE idarticulo = '") +
                              ModGlobal::Apostrofos(util.Rellena(articulo, 25)) + QStringLiteral("' AND iddeposito = '") +
                              ModGlobal::Apostrofos(util.Rellena(deposito, 4)) + QLatin1Char('\'');
                ModGlobal::gDB->AbrirRecordset(sql, rs);
                // A recordset that is closed or has no rows leaves both limits at zero, and the
                // fallback to the line's own cells further down takes over.
                hayFila = rs.State() != ado::adStateClosed && !rs.BOF();
            },
            [&] {
                if (fin || sinBusqueda || !hayFila) return;
                minimo = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("Minimo")).Value));
                maximo = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("Maximo")).Value));
                desde = util.TextoCampo(rs.Fields(QStringLiteral("DDMM_DESDE")).Value);
                hasta = util.TextoCampo(rs.Fields(QStringLiteral("DDMM_HASTA")).Value);
            },
            [&] {
                // With either bound blank the plain limits stand.
                if (fin || sinBusqueda || !hayFila || desde.trimmed().isEmpty() || hasta.trimmed().isEmpty()) return;
                // Both bounds in this year; a range that ends before it starts matches no date.
                const QDate inicio = DiaDelAnio(desde).date();
                const QDate final = DiaDelAnio(hasta).date();
                // The voucher's date is compared, but the bounds carry the clock's year. With the
                // clock in 2024, a range 1/12 to 31/12 does not match a voucher of 15/12/2023.
                const QDate fecha = vb::CDate(vb::Variant(TextoEncabezado(QStringLiteral("Fecha")))).date();
                if (inicio <= fecha && fecha <= final) {
                    // The seasonal pair replaces both limits, even where its values are zero. Both
                    // bound days belong to the range.
                    minimo = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("Minimo_DDMM")).Value));
                    maximo = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("Maximo_DDMM")).Value));
                }
            },
            [&] {
                // Closed only here, because the seasonal limits above are still read from the same
                // row.
                if (!fin && !sinBusqueda) ModGlobal::gDB->CierraRecordset(rs);
            },
            [&] {
                if (fin || sinBusqueda) return;
                // Only positive limits are written. A zero leaves the cell's earlier text in
                // place, and the next step may read it back.
                if (maximo > Currency()) g.SetTextMatrix(r, A::PuntoMaximo, vb::CStr(maximo));
                if (minimo > Currency()) g.SetTextMatrix(r, A::PuntoPedido, vb::CStr(minimo));
            },
            [&] {
                // The line's own cells serve only when the lookup gave neither limit. With minimum
                // 10 and maximum 0 the sum is 10, so the maximum stays 0 even if its cell holds a
                // figure.
                if (fin || sinBusqueda || minimo + maximo != Currency()) return;
                minimo = importe(A::PuntoPedido);
                maximo = importe(A::PuntoMaximo);
            },
            [&] {
                // Puts back the figure read at the start, now in the form CStr gives it.
                if (!fin && !sinBusqueda) g.SetTextMatrix(r, A::StockDisponible, vb::CStr(stock));
            },
            [&] {
                if (fin) return;
                const Currency cantidad = importe(A::Cantidad);
                // The plain quantity is the starting value, and it stands when both units are the
                // same or the coefficient type is neither "*" nor "/".
                g.SetTextMatrix(r, A::CantidadBase, vb::CStr(cantidad));
                if (util.Rellena(celda(A::IdUnidadBase), 4).compare(util.Rellena(celda(A::IdUnidad), 4), Qt::CaseInsensitive) == 0)
                    return;
                // With quantity 10 and coefficient 12, "*" gives 120 and "/" gives 0.8333.
                const Currency factor = importe(A::Coeficiente);
                if (celda(A::TipoCoeficiente) == QLatin1String("*"))
                    g.SetTextMatrix(r, A::CantidadBase, vb::CStr(cantidad * factor));
                else if (celda(A::TipoCoeficiente) == QLatin1String("/"))
                    g.SetTextMatrix(r, A::CantidadBase, vb::CStr(cantidad / factor));
            },
            [&] {
                if (fin) return;
                long color;
                // With minimum 10, stock 15 takes level 2, stock 8 level 3 and stock 10 level 4,
                // since equality fits neither comparison. With no minimum, stock 5 takes level 1
                // and stock 0 level 4.
                if (stock > Currency() && minimo == Currency())
                    color = Color(mStkNivel1);
                else if (minimo > Currency() && minimo < stock)
                    color = Color(mStkNivel2);
                else if (minimo > Currency() && minimo > stock)
                    color = Color(mStkNivel3);
                else
                    color = Color(mStkNivel4);
                // Paints the grid's current cell, so the column must not be moved before this
                // step.
                g.SetCellBackColor(color);
            },
            [&] {
                if (fin) return;
                // Steps to column 0 and back, so the caller finds the grid on the column it
                // started from.
                g.SetCol(0);
                g.SetCol(columna);
            },
        },
        [](const vb::VbError& e) { return ModGlobal::gDB->TratamientoErrores(e); });
}

// Writes one line for each call. Only vb::VbError is swallowed; any other exception reaches the
// caller.
void FrmMvVentas::RegistraEventosVsC(const QString& Mensaje) {
    try {
        // The time, the program name and mTC follow one another with no separator added here; the
        // one space added stands before mSucNroLetra.
        const QString linea = vb::Format(vb::Now(), ModGlobal::FmtFechaHora()) + ModGlobal::NombreEjecutable() + mTC +
                              QLatin1Char(' ') + mSucNroLetra + Mensaje;
        errorlog::AgregaLinea(errorlog::CarpetaPrograma() + QStringLiteral("EVENTVSC.LOG"), linea);
    } catch (const vb::VbError&) {
        // Nothing is reported: a file that cannot be written gives no line.
    }
}
