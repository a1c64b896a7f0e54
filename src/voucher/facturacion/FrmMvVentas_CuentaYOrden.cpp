// The invoice on behalf of a supplier: once its account is validated on an empty invoice, the
// filter dialog is shown and the supplier's consumption over the days chosen becomes article
// lines (quantity the net consumption, price the average sale value), each value entered through
// the window's own cell entry; the consignment commission ends the load.
#include "voucher/facturacion/CuentaYOrden.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmCuentayOrden.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTabWidget>
#include <cmath>
#include <utility>
#include <vector>

namespace A = ColArticulos;
using ModGlobal::Apostrofos;
using ModGlobal::LiteralSQL;

namespace {

// One flag for the whole program, not one per window. It is set once the dialog has given a valid
// start date and cleared by the scope guard on every way out.
bool gCargaEnCurso = false;

// " AND LTRIM(columna) IN ('a','b') " of a list of codes separated by ",".
QString Lista(const char* columna, const QString& codigos) {
    // Each code is treated by Apostrofos on its own and the quotes around it are added here: "a,b"
    // becomes 'a','b'. An empty list would still give one empty literal, so callers test for it
    // first. Codes are not trimmed and must come without blanks after the comma.
    QStringList literales;
    for (const QString& c : codigos.split(QLatin1Char(','))) literales << Apostrofos(c);
    return QStringLiteral(" AND LTRIM(") + QString::fromLatin1(columna) + QStringLiteral(") IN ('") +
           literales.join(QStringLiteral("','")) + QStringLiteral("') ");
}

// The text is read as a date and written again as day/month/year, so the filter does not depend on
// how the dialog wrote it. Text that is not a date raises an error; the load builds its filter
// inside a step so that the trap receives it.
QString Dia(const QString& texto) {
    return LiteralSQL(vb::CDate(vb::Variant(texto)).date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Ends inside the ON condition with no WHERE: the filter, which begins with AND, must follow
// directly. As the join is an inner one, conditions placed there restrict the rows just as a WHERE
// would.
const QString kJoin = QStringLiteral(
    " FROM AC_VENTASDIARIA INNER JOIN V_MA_ARTICULOS ON AC_VENTASDIARIA.IDARTICULO = V_MA_ARTICULOS.IDARTICULO");

}  // namespace

namespace voucher {

// Both days are included and an empty optional filter adds no condition. The supplier is a single
// code compared whole, while the other three accept lists.
QString FiltroCuentaYOrden(const FiltrosCuentaYOrden& f) {
    QString filtro = QStringLiteral(" AND FECHA >= ") + Dia(f.FDesde) + QStringLiteral(" AND FECHA <= ") + Dia(f.FHasta) +
                     QStringLiteral(" AND SUSPENDIDO=0 AND SUSPENDIDOV=0");
    if (!f.Rubros.isEmpty()) filtro += Lista("IDRUBRO", f.Rubros);
    if (!f.UNegocio.trimmed().isEmpty()) filtro += Lista("UNEGOCIO", f.UNegocio);
    if (!f.Familia.trimmed().isEmpty()) filtro += Lista("IDFAMILIA", f.Familia);
    if (!f.Proveedor.trimmed().isEmpty()) filtro += QStringLiteral(" AND CUENTAPROVEEDOR = ") + LiteralSQL(f.Proveedor);
    return filtro;
}

bool CargaCuentaYOrdenEnCurso() { return gCargaEnCurso; }

}  // namespace voucher

void FrmMvVentas::CargaArticulosCuentaYOrden() {
    // Two rows are the heading and one line, the size of a grid with nothing loaded. The grids are
    // laid out again below, so this test also keeps lines already entered from being lost.
    if (!EsPorCuentaYOrden() || MSFlexGrid2->Rows() != 2) return;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid2;
    voucher::FiltrosCuentaYOrden f;
    {
        FrmCuentayOrden d(this);
        ui::Op().ShowModal(QStringLiteral("FrmCuentayOrden"), &d, [&d] { return d.exec(); });
        f = {d.FDesde, d.FHasta, d.Rubros, d.Proveedor, d.UNegocio, d.Familia};
    }
    // A start date that cannot be read as one is taken as no choice made, and the window is reset.
    if (!vb::IsDate(vb::Variant(f.FDesde))) {
        inicializa();
        return;
    }
    Dll_Display& cartel = ModGlobal::gCartel();
    gCargaEnCurso = true;
    // Runs when the method ends, so the flag is still set and the progress window not yet closed
    // while the commission is computed in the last line.
    const auto fin = qScopeGuard([&] {
        gCargaEnCurso = false;
        cartel.CartelCerrar();
    });
    QString filtro;
    std::vector<std::pair<QString, double>> consumos;
    bool cancelado = false;
    bool nada = false;   // nothing was consumed: no line and no message
    // The position in the list and the grid row live outside the steps: if the article step is run
    // again, it goes on from the article it had reached instead of entering the earlier ones
    // twice.
    size_t n = 0;
    int fila = 0;
    // Writes the cell, makes it current, then opens its editor and confirms with Enter, so the
    // value passes through the same handlers as one typed by the operator.
    const auto entra = [&](int columna, const QString& valor) {
        g.SetTextMatrix(fila, columna, valor);
        g.SetRow(fila);
        g.SetCol(columna);
        MSFlexGrid2_DblClick();
        int tecla = ui::vbKeyReturn;
        txtEdit2_KeyDown(tecla, 0);
    };
    const auto monto = [](double v) {
        return ModGlobal::FmtMoneda(vb::CStr(vb::Variant(v)), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
    };
    const std::vector<vb::TrappedStep> pasos = {
        {"Grillas",
         [&] {
             mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                        MSFlexGrid4);
             CargaAnchoColumnasGrilla();
             SSTab1->setCurrentIndex(1);
         }},
        {"Consumos",
         [&] {
             filtro = voucher::FiltroCuentaYOrden(f);
             // The sum keeps its signs, so movements of 5 and -2 give a net consumption of 3.
             QString sql = QStringLiteral("SELECT AC_VENTASDIARIA.IdArticulo, SUM(consumo) AS Consumo") + kJoin + filtro +
                           QStringLiteral(" GROUP BY AC_VENTASDIARIA.IDARTICULO ORDER BY AC_VENTASDIARIA.IDARTICULO");
             ado::Recordset rs;
             db.AbrirRecordset(sql, rs);
             for (; !rs.EOF_(); rs.MoveNext())
                 consumos.emplace_back(voucher::TextoDe(rs, "IdArticulo"),
                                       util.TextoACurrency(voucher::TextoDe(rs, "Consumo")).ToDouble());
             db.CierraRecordset(rs);
             if (consumos.empty()) {
                 nada = true;
                 return;
             }
             // The progress window is modal for the load: only its Cancel acts on input meanwhile.
             cartel.Ventana().setWindowModality(Qt::ApplicationModal);
             cartel.CartelInicio(QStringLiteral("Cargando Artículos"), true);
             fila = g.Rows() - 1;
         }},
        {"Articulos",
         [&] {
             for (; n < consumos.size(); ++n) {
                 const auto& [codigo, consumo] = consumos[n];
                 // The loop holds the thread, so pending events are run once per article;
                 // otherwise a click on Cancel would not be noticed. The percentage counts the
                 // current article: the second of 8 shows 25.
                 QCoreApplication::processEvents();
                 cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Cargando Artículos")),
                                      vb::Variant(codigo.trimmed()),
                                      vb::Variant(monto(static_cast<double>(n + 1) * 100 / consumos.size()) +
                                                  QStringLiteral(" %")));
                 // Ends the step without an error: the lines already entered stay, and the
                 // commission is still computed over them.
                 if (cancelado) return;
                 // The average price over the absolute amounts; an article that consumed nothing
                 // gets no line.
                 QString sql = QStringLiteral("SELECT Consumo, ValorVenta") + kJoin + filtro +
                               QStringLiteral(" AND AC_VENTASDIARIA.IDARTICULO = ") + LiteralSQL(codigo);
                 ado::Recordset rs;
                 db.AbrirRecordset(sql, rs);
                 double valor = 0, cantidad = 0;
                 for (; !rs.EOF_(); rs.MoveNext()) {
                     // Movements of 5 units for 500 and -2 for -200 add up to 700 over 7, a price
                     // of 100; with signs kept, opposite movements could bring the divisor to
                     // zero. The line's quantity is still the net 3.
                     valor += std::abs(util.TextoACurrency(voucher::TextoDe(rs, "ValorVenta")).ToDouble());
                     cantidad += std::abs(util.TextoACurrency(voucher::TextoDe(rs, "Consumo")).ToDouble());
                 }
                 db.CierraRecordset(rs);
                 // Avoids a division by zero. `n` advances but `fila` does not, so the skipped
                 // article leaves no gap in the grid.
                 if (cantidad == 0) continue;
                 const vb::Currency precio = vb::Currency::FromDouble(valor / cantidad);
                 // The code goes in first, so the average price and the quantity entered after it
                 // are the values that remain on the line.
                 entra(A::IdArticulo, codigo.trimmed());
                 entra(A::Importe, ModGlobal::FmtMoneda(vb::CStr(precio), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
                 entra(A::Cantidad, monto(std::abs(consumo)));
                 // The new empty row and `fila` advance together, so the next article always has a
                 // free row to write on.
                 g.SetRows(g.Rows() + 1);
                 ++fila;
             }
         }},
    };
    const vb::TrapResult r = vb::RunTrapped(pasos, [&] { return nada; },
                                            [&util](const vb::VbError& e, const vb::TrappedStep&) {
                                                return util.DialogoError(e, ui::vbAbortRetryIgnore, QString());
                                            });
    // No commission after an aborted load or when there was no consumption, since it is worked out
    // from the totals of the lines just entered.
    if (r != vb::TrapResult::Aborted && !consumos.empty()) RecalculaComisionConsignacion();
}
