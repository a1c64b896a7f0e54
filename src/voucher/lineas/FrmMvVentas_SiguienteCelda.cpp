// The commit-and-move step of the grid editors: the route of the cursor through each detail grid
// (a pure function of the line, the key and the settings) and EditKeyCode, which hands the
// editor's text to the grid, moves, adds a row at the end within the voucher's line limit,
// scrolls and refreshes the total.
#include "voucher/lineas/FrmMvVentas_SiguienteCelda.h"
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QCoreApplication>

namespace voucher {

namespace {

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// Padding and letter case do not count, so "  TI" equals "ti". Two blank texts also compare equal,
// so a blank unit matches a blank setting.
bool Igual(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Gives a plain column step with the flags down. A route that needs the unit coefficient or the
// length painted raises the flag on the result.
PasoRuta A_(int col) { return {PasoRuta::Columna, col}; }
PasoRuta Siguiente() { return {PasoRuta::SiguienteFila}; }

// Reads the cells of whatever row the grid is on at the moment of the call, so the grid must still
// stand on the edited line while the route is worked out.
struct Linea {
    const ui::GridModel& g;
    QString operator()(int col) const { return g.TextMatrix(g.Row(), col); }
    bool Cero(int col) const { return UtilTexto().TextoACurrency((*this)(col)) == vb::Currency(); }
};

// Timber measures, or the quantity.
PasoRuta MedidasOCantidad(const Linea& l, const ReglasRuta& r) {
    if (!r.Maderera) return A_(A::Cantidad);
    // An article that does not ask for measures skips them and goes straight to its unit.
    if (l(A::PideMedidas) != QLatin1String("1")) return A_(A::IdUnidad);
    // The first measure still at zero gets the cursor: with Espesor 2 and Ancho 0 the answer is
    // Ancho, with both filled it is the unit. The length is not asked here but after the quantity,
    // in LargoOPrecio.
    if (l.Cero(A::Espesor)) return A_(A::Espesor);
    if (l.Cero(A::Ancho)) return A_(A::Ancho);
    return A_(A::IdUnidad);
}

// Timber length, or the price.
PasoRuta LargoOPrecio(const Linea& l, const ReglasRuta& r) {
    if (!r.Maderera) return A_(A::Importe);
    const bool porLargo = Igual(l(A::IdUnidad), r.MadTiras) || Igual(l(A::IdUnidad), r.MadHojas);
    // The length is a stop only while it is zero and the line is sold in one of the two units from
    // the settings. Once filled, the cursor goes on to UdPr.
    if (l.Cero(A::Largo) && porLargo) return A_(A::Largo);
    return A_(A::UdPr);
}

// The equivalent quantity comes before length and price, but only when the setting asks for
// confirmation and the two units differ.
PasoRuta EquivalenteOLargoOPrecio(const Linea& l, const ReglasRuta& r) {
    if (r.ConfirmaUDEquiv && !Igual(l(A::IdUnidadEquiv), l(A::IdUnidad))) return A_(A::CantidadEquiv);
    return LargoOPrecio(l, r);
}

// Where to go after the quantity. The cases run in order: a zero price, then the line discount,
// then the discount right, then the price right. With none of them the line is finished and no
// coefficient is looked up.
PasoRuta Cantidad(const Linea& l, const ReglasRuta& r) {
    PasoRuta p;
    if (l.Cero(A::Importe)) p = EquivalenteOLargoOPrecio(l, r);
    else if (r.DescuentoEnLinea && !r.CargaMultiple) {
        // The discount is the user's to give whatever the price right says.
        p = A_(A::PorcDto);
        // Returns here so that the price-right test below cannot turn the discount stop into a
        // move to the next row.
        p.Coeficiente = true;
        return p;
    } else if (r.VentasModificaDescuento) p = A_(A::PorcDto);
    else if (r.VentasModificaPrecio) p = EquivalenteOLargoOPrecio(l, r);
    else return Siguiente();
    // Without the right to change prices only the length survives as a stop. Example: price 0, no
    // timber and no equivalent gives Importe, and this line turns it into the next row. Multiple
    // loading goes to the next row in each case that gets here.
    if (r.CargaMultiple || (!r.PermiteModificarPrecio && p.Col != A::Largo)) p = Siguiente();
    // Set on the next-row step too: the caller looks up the coefficient before it moves, while the
    // line is still current.
    p.Coeficiente = true;
    return p;
}

// The arrow keys are settled first and ignore the column. For other keys the column just left
// decides, together with the line's cells and the rules.
PasoRuta Articulos(const Linea& l, int col, int KeyCode, const ReglasRuta& r) {
    // The last value is Termina: after an arrow the caller neither scrolls nor refreshes the
    // total.
    if (KeyCode == ui::vbKeyDown) return {PasoRuta::SiguienteFila, 0, false, false, true};
    if (KeyCode == ui::vbKeyUp) return {PasoRuta::FilaAnterior, 0, false, false, true};
    // The deposit goes before the price list, and the list before the fallback given. Leaving the
    // deposit column leads to the list in turn, so both are visited when both settings are on.
    const auto depositoOLista = [&](PasoRuta sino) {
        if (r.PideDepositoEnCptes) return A_(A::IdDeposito);
        if (r.ListaPreciosPorItem) return A_(A::IdLista);
        return sino;
    };
    switch (col) {
    case A::IdArticulo: {
        // The code "*" goes to the description, ahead of the deposit, list and bar code rules.
        if (l(A::IdArticulo).trimmed() == QLatin1String("*")) return A_(A::Descripcion);
        PasoRuta p = depositoOLista(MedidasOCantidad(l, r));
        // With bar codes ticked the line ends at the code, overriding any deposit or list stop. An
        // article whose PideSerie is "-1" keeps the stop worked out above.
        if (r.CodigoBarra && l(A::PideSerie) != QLatin1String("-1")) p = Siguiente();
        return p;
    }
    case A::Descripcion: return depositoOLista(A_(A::Cantidad));
    // With the list per item off, the empty step leaves the cursor in the cell.
    case A::IdLista: return r.ListaPreciosPorItem ? MedidasOCantidad(l, r) : PasoRuta{};
    case A::Espesor: return A_(A::Ancho);
    case A::Ancho: return A_(A::IdUnidad);
    case A::IdUnidad: {
        // The unit may just have changed, so its coefficient is looked up before moving, and in
        // timber mode the length cell is repainted.
        PasoRuta p = A_(A::Cantidad);
        p.Coeficiente = true;
        p.PintaLargo = r.Maderera;
        return p;
    }
    case A::IdDeposito: return r.ListaPreciosPorItem ? A_(A::IdLista) : A_(A::Cantidad);
    case A::Cantidad: return Cantidad(l, r);
    case A::Largo:
        if (!r.PermiteModificarPrecio) return Siguiente();
        return A_(r.Maderera ? A::UdPr : A::Importe);
    case A::IdUnidadEquiv: {
        PasoRuta p = A_(A::CantidadEquiv);
        p.Coeficiente = true;
        return p;
    }
    case A::CantidadEquiv: return A_(r.Maderera ? A::UdPr : A::Importe);
    case A::PorcDto:
        // A price the user may not change is no stop.
        if (r.DescuentoEnLinea && !r.PermiteModificarPrecio) return Siguiente();
        // A zero price gets a stop even without VentasModificaPrecio; a price already filled needs
        // that right.
        return (l.Cero(A::Importe) || r.VentasModificaPrecio) ? A_(A::Importe) : Siguiente();
    case A::UdPr: return A_(A::ImporteUd);
    case A::ImporteUd:
    case A::Importe:
    case A::Total: return Siguiente();
    case A::Impuestos:
    case A::ITC: return {};
    // Columns without a rule of their own go to the next column number, so renumbering
    // ColArticulos changes the route.
    default: return A_(col + 1);
    }
}

}  // namespace

// Only the article grid looks at KeyCode. In the other two grids Up and Down follow the same route
// as Enter.
PasoRuta SiguienteCelda(GrillaDetalle Grilla, const ui::GridModel& g, int Col, int KeyCode, const ReglasRuta& r) {
    const Linea l{g};
    switch (Grilla) {
    case GrillaDetalle::Tareas:
        if (Col == T::IdTarea) {
            const QString codigo = l(T::IdTarea).trimmed();
            // The callback is tested before the call because calling an empty std::function
            // throws. Without it, or with a blank code, the task line ends here.
            const bool importe = !codigo.isEmpty() && r.PuedeModificarImporte && r.PuedeModificarImporte(codigo);
            return importe ? A_(T::Cantidad) : Siguiente();
        }
        if (Col == T::Importe || Col == T::Total) return Siguiente();
        return A_(Col + 1);
    case GrillaDetalle::OtrosConceptos:
        if (Col == O::ImporteSinIva || Col == O::Importe) return Siguiente();
        return A_(Col + 1);
    case GrillaDetalle::Articulos: return Articulos(l, Col, KeyCode, r);
    }
    return {};
}

}  // namespace voucher

using voucher::PasoRuta;

// Runs as a chain of steps sharing the locals below: mueve is raised by Enter, Up and Down, paso
// holds the route, and termina suppresses the scroll and the total.
void FrmMvVentas::EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int& KeyCode, int) {
    if (!mHabilitaGridTPV) return;
    ui::GridModel& g = *MsFlexGrid;
    ui::GridView* vista = VistaDe(MsFlexGrid);
    // Any grid that is neither of the first two is treated as the other-concept grid.
    const voucher::GrillaDetalle grilla = MsFlexGrid == MSFlexGrid1   ? voucher::GrillaDetalle::Tareas
                                          : MsFlexGrid == MSFlexGrid2 ? voucher::GrillaDetalle::Articulos
                                                                      : voucher::GrillaDetalle::OtrosConceptos;
    // Taken before focus changes and pending events run, so the route starts from the column that
    // was edited.
    const int col = g.Col();
    bool mueve = false;
    bool termina = false;
    PasoRuta paso;
    // The next row: down, or a row added at the end within the line limit. False when the
    // procedure ends there (detail locked, limit reached).
    const auto siguienteFila = [&](bool conservaColumna) {
        // Rows count from 0: with 5 rows, row 3 moves to 4, and row 4 is the last and needs a new
        // one.
        if (g.Row() < g.Rows() - 1) {
            g.SetCurrentCell(g.Row() + 1, conservaColumna ? g.Col() : 0);
            return true;
        }
        // A locked detail can still be walked through; only adding a row is refused.
        if (mDetalleBloqueado) return false;
        if (!CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive)) {
            int16_t limite = 0;
            if (!CabeOtraLinea(limite)) return false;
        }
        g.SetRows(g.Rows() + 1);
        g.SetCurrentCell(g.Rows() - 1, 0);
        return true;
    };
    vb::RunTrapped(
        {
            [&] {
                // Escape leaves mueve down, so the editor's text is not handed to the grid.
                if (KeyCode == ui::vbKeyEscape) {
                    Edt->hide();
                    if (PicCalc && Edt == txtEdit2) PicCalc->hide();
                    if (vista) vista->setFocus(Qt::OtherFocusReason);
                } else if (KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown) {
                    mueve = true;
                    if (vista) vista->setFocus(Qt::OtherFocusReason);
                }
            },
            [&] {
                if (!mueve) return;
                // Keys already typed wait for the cell the move leads to.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                // A window that is not active gets no focus events: the grid takes the text here.
                DevuelveEditor(MsFlexGrid, Edt);
            },
            [&] {
                if (!mueve) return;
                // The rules are gathered anew for each move, so a setting changed meanwhile counts
                // from the next key.
                voucher::ReglasRuta r;
                r.PideDepositoEnCptes = mPideDepositoEnCptes;
                r.ListaPreciosPorItem = mListaPreciosPorItem;
                r.ConfirmaUDEquiv = mConfirmaUDEquiv;
                r.VentasModificaPrecio = mVentasModificaPrecio;
                r.VentasModificaDescuento = mVentasModificaDescuento;
                r.DescuentoEnLinea = mDescuentoPorArticulos && mPermiteDescuentos;
                r.PermiteModificarPrecio = mPermiteModificarPrecio;
                r.CargaMultiple = mCargaMultiple;
                r.CodigoBarra = ChkCodigoBarra->Value() != 0;
                r.Maderera = ModGlobal::gMaderera;
                r.MadTiras = ModGlobal::gMadTiras;
                r.MadHojas = ModGlobal::gMadHojas;
                r.PuedeModificarImporte = [](const QString& t) { return ModGlobal::PuedeModificarImporte(t); };
                // Comes after the grid has taken the editor's text, because the route reads the
                // cells: a "*" just typed must already be in the code cell.
                paso = voucher::SiguienteCelda(grilla, g, col, KeyCode, r);
            },
            [&] {
                // Must precede the move: the call names no row, and the move may change the
                // current one.
                if (mueve && paso.Coeficiente) ObtieneCoeficienteUnidadLinea();
            },
            [&] {
                if (!mueve || !paso.PintaLargo) return;
                const QString ud = g.TextMatrix(g.Row(), ColArticulos::IdUnidad).trimmed();
                const bool porLargo = g.TextMatrix(g.Row(), ColArticulos::PideMedidas) == QLatin1String("1") &&
                                      (ud.compare(ModGlobal::gMadTiras.trimmed(), Qt::CaseInsensitive) == 0 ||
                                       ud.compare(ModGlobal::gMadHojas.trimmed(), Qt::CaseInsensitive) == 0);
                g.SetCellForeColorAt(g.Row(), ColArticulos::Largo, porLargo ? ui::vbBlack : ui::vbWhite);
            },
            [&] {
                if (!mueve) return;
                switch (paso.tipo) {
                case PasoRuta::Columna: g.SetCol(paso.Col); break;
                case PasoRuta::SiguienteFila:
                    // Down keeps the column and Enter starts at column 0. A row added at the end
                    // starts at column 0 for both.
                    if (!siguienteFila(KeyCode == ui::vbKeyDown)) termina = true;
                    break;
                case PasoRuta::FilaAnterior:
                    // Up stops at row 1 and does not enter row 0.
                    if (g.Row() > 1) g.SetRow(g.Row() - 1);
                    break;
                case PasoRuta::Queda: break;
                }
                if (paso.Termina) termina = true;
            },
            [&] {
                // Scrolls by one row when the current cell's lower edge passes the grid's height:
                // top 2900 plus height 240 is 3140, beyond 3000. A grid with no height is left
                // alone.
                if (!termina && g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
            },
            [&] {
                // Guarded by termina alone, so the total is also refreshed after Escape.
                if (!termina) MuestraTotalCpte();
            },
        },
        [](const vb::VbError& e) {
            // An invalid call is ignored; any other error goes to the database object's handler.
            if (e.Number == vb::ErrInvalidCall) return int(vb::TrapIgnore);
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("EditKeyCode"));
        });
}
