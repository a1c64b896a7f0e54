// The cell editor of the three detail grids: whether the current cell may be edited, the editor
// box laid over it with its start text and the column's field properties, the calculator mark,
// the other-concepts box's focus handlers, and the controls the editors share (the calculator
// mark, the last-sales list, the packages box). Leaving the box is the grids' business.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "voucher/facturacion/CuentaYOrden.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilObjetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// VB colours keep blue in the high byte and red in the low one: 0xD0FFFF is red FF, green FF, blue
// D0. Read as RGB it would come out a pale cyan.
constexpr long kFondoEditor = 0xD0FFFF;     // pale yellow
constexpr long kFondoCalculadora = 0xFFFFC0;
// Twips are 1440 to the inch, so at 96 dots per inch 240 makes 16 pixels and 285 makes 19.
constexpr int kAltoEditorArticulos = 240;   // twips
constexpr int kAltoEditorOtros = 285;

}  // namespace

// Matches by pointer, so any grid other than the three detail grids gives null; MsflexGridEdt then
// skips placing the box.
ui::GridView* FrmMvVentas::VistaDe(const ui::GridModel* MsFlexGrid) const {
    if (MsFlexGrid == MSFlexGrid1) return VistaGrid1;
    if (MsFlexGrid == MSFlexGrid2) return VistaGrid2;
    if (MsFlexGrid == MSFlexGrid3) return VistaGrid3;
    return nullptr;
}

// The three text boxes and the three views must exist before this runs. Everything it builds
// starts hidden and belongs to a parent widget, which deletes it under Qt's ownership rules.
void FrmMvVentas::ConstruyeEditoresCelda() {
    // Each editor lives on its grid's page, so it scrolls and hides with it.
    const std::pair<ui::TextBox*, ui::GridView*> pares[] = {
        {txtEdit, VistaGrid1}, {txtEdit2, VistaGrid2}, {txtEdit3, VistaGrid3}};
    for (auto [editor, vista] : pares) {
        // The editor becomes a sibling of the view, not its child. That is why MsflexGridEdt maps
        // the cell's position from the view to the editor's parent before moving it.
        editor->setParent(vista->parentWidget());
        editor->setFrame(false);
        editor->SetBackColor(kFondoEditor);
        editor->setFixedHeight(ui::TwipsToPixelsY(editor == txtEdit2 ? kAltoEditorArticulos : kAltoEditorOtros, this));
        editor->hide();
    }
    // The mark, the sales list and the packages box share the page of the article grid, so their
    // positions are in the same coordinates as txtEdit2's.
    PicCalc = new QLabel(VistaGrid2->parentWidget());
    PicCalc->setObjectName(QStringLiteral("PicCalc"));
    PicCalc->setFixedSize(ui::TwipsToPixelsX(210, this), ui::TwipsToPixelsY(225, this));
    PicCalc->setAutoFillBackground(true);
    ui::ApplyVbColors(PicCalc, kFondoCalculadora, -1);
    PicCalc->setAlignment(Qt::AlignCenter);
    PicCalc->setText(QStringLiteral("±"));
    PicCalc->setCursor(Qt::PointingHandCursor);
    PicCalc->setToolTip(QStringLiteral("Este campo permite realizar calculos (EJ: 7+3 * 5 )"));
    PicCalc->hide();

    List3 = new QListWidget(VistaGrid2->parentWidget());
    List3->setObjectName(QStringLiteral("List3"));
    List3->hide();

    PctBLKG = new QFrame(VistaGrid2->parentWidget());
    PctBLKG->setObjectName(QStringLiteral("PctBLKG"));
    PctBLKG->setFrameShape(QFrame::Box);
    PctBLKG->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(PctBLKG);
    l->setContentsMargins(3, 3, 3, 3);
    LBLEQ1 = new ui::Label(PctBLKG);
    LBLEQ1->setObjectName(QStringLiteral("LBLEQ1"));
    LBLEQ1->SetCaption(QStringLiteral("BULTOS"));
    LBLEQ2 = new ui::Label(PctBLKG);
    LBLEQ2->setObjectName(QStringLiteral("LBLEQ2"));
    LBLEQ2->SetCaption(QStringLiteral("KILOS"));
    // Index 0 is the packages box and index 1 the kilos box; the data fields and the layout below
    // depend on that order.
    for (int i = 0; i < 2; ++i) {
        txtBlKG[static_cast<size_t>(i)] = new ui::TextBox(PctBLKG);
        txtBlKG[static_cast<size_t>(i)]->setObjectName(QStringLiteral("txtBlKG_%1").arg(i));
        txtBlKG[static_cast<size_t>(i)]->SetDataField(i == 0 ? QStringLiteral("AUX_BL") : QStringLiteral("AUX_KG"));
    }
    CMDOK = new QPushButton(QStringLiteral("ok"), PctBLKG);
    CMDOK->setObjectName(QStringLiteral("CMDOK"));
    l->addWidget(LBLEQ1);
    l->addWidget(txtBlKG[0]);
    l->addWidget(LBLEQ2);
    l->addWidget(txtBlKG[1]);
    l->addWidget(CMDOK);
    // The frame is in no layout here, so it takes its size from its contents once they have all
    // been added.
    PctBLKG->adjustSize();
    PctBLKG->hide();
}

// The total is worked out again from the three grids, the header and the exemption boxes on each
// call, so it reflects cells already written but not text still in an open editor.
void FrmMvVentas::MuestraTotalCpte() {
    const vb::Currency total = mTotales->ObtieneImporte(
        MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TextoEncabezado(QStringLiteral("CONDICIONIVA")),
        TextoEncabezado(QStringLiteral("LETRA")), TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
        TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), ChkServiciosExentos->Value() != 0,
        ChkInsumosExentos->Value() != 0, ChkOtrosExentos->Value() != 0);
    mTotales->MuestraImporte(vb::CStr(total), StatB, LblTotal);
}

// Writes to the grid's current cell, so it must run before the row or column changes. A hidden
// editor is ignored, which makes a second call, or one after a discarded edit, harmless to the
// cell.
void FrmMvVentas::DevuelveEditor(ui::GridModel* MsFlexGrid, ui::TextBox* Edt) {
    if (!Edt->Visible()) return;
    // A refused article code left in the editor never becomes the line's code.
    const bool rechazado = MsFlexGrid == MSFlexGrid2 && MsFlexGrid->Col() == A::IdArticulo &&
                           !mCodigoRechazado.isEmpty() && Edt->Text() == mCodigoRechazado;
    if (!rechazado) MsFlexGrid->SetText(Edt->Text());
    Edt->hide();
}

// Opens the editor in a chain of trapped steps that share abierta. It starts false and only the
// first step can set it, so if the rules refuse the cell, or fail while being checked, the later
// steps do nothing.
void FrmMvVentas::MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int& KeyAscii) {
    ui::GridModel& g = *MsFlexGrid;
    const int col = g.Col();
    const auto celda = [&](int c) { return g.TextMatrix(g.Row(), c); };
    const bool conCodigo = !celda(0).trimmed().isEmpty();
    // The rules of the grid: false when the cell may not be edited.
    const auto abre = [&]() -> bool {
        // These first refusals come before the rules of each column and cannot be overridden by
        // them. In a loan return, quantity is the one article column left open.
        if (mNCDeBonos) return false;
        if (MsFlexGrid == MSFlexGrid2) {
            if (mDevolucionComodato && col != A::Cantidad) return false;
            // The test is on the text: an empty or "0" thickness or width can be filled in, but
            // one that reads "15" is fixed.
            if ((col == A::Espesor || col == A::Ancho) && !celda(col).isEmpty() && celda(col) != QLatin1String("0"))
                return false;
        }
        // White text closes a cell in any of the grids, so painting a cell white also locks it.
        if (g.CellForeColor() == ui::vbWhite) return false;
        if (MsFlexGrid == MSFlexGrid1) {
            if (mDetalleBloqueado || col == T::Descripcion || col == T::Total) return false;
            // For a task, quantity and amount depend on the task's own code; the other open
            // columns need no permission.
            if (col == T::Cantidad || col == T::Importe) return ModGlobal::PuedeModificarImporte(celda(T::IdTarea));
            return true;
        }
        if (MsFlexGrid == MSFlexGrid2) {
            switch (col) {
            // The code column closes if any one of the three locks is set.
            case A::IdArticulo: return !mCodigosFijos && !mDetalleBloqueado && !mLineasDeOrigenFijas;
            // A line whose code is "*" takes a free description even when descriptions are
            // otherwise fixed.
            case A::Descripcion: return celda(0).trimmed() == QLatin1String("*") || mModificaDescArt;
            case A::IdUnidad: return !mDetalleBloqueado && conCodigo;
            case A::Cantidad:
                // A loan return passes over the three quantity locks, but the line must still have
                // a code.
                return conCodigo && (mDevolucionComodato || (!mLineasDeOrigenFijas && !mRemitoDeReparto && !mCantidadesFijas));
            case A::PorcDto: return mPermiteDescuentos;
            // The load of an invoice on behalf of a supplier enters the consumption's average
            // price itself: that is no price the operator changes.
            case A::Importe:
                return !mDetalleBloqueado && conCodigo && (mPermiteModificarPrecio || voucher::CargaCuentaYOrdenEnCurso());
            case A::Total:
            case A::TotalMostrado:
            case A::AlicIva:
            case A::CodArtProveedor: return false;
            case A::Impuestos:
            case A::ITC: return mTransporteCombustibles;
            default: return true;
            }
        }
        if (MsFlexGrid == MSFlexGrid3) {
            // A row tied to a bonus is closed entirely. On the others the detail can be typed only
            // while no account is set, and the amount column stays closed.
            if (mDetalleBloqueado || !celda(O::IdBono).trimmed().isEmpty()) return false;
            if (col == O::Detalle) return celda(O::Cuenta).trimmed().isEmpty();
            return col != O::Importe;
        }
        return false;
    };
    bool abierta = false;
    ui::GridView* vista = VistaDe(MsFlexGrid);
    vb::RunTrapped(
        {
            [&] { abierta = abre(); },
            [&] {
                // The key is filtered before the next step, which hands that same KeyAscii to the
                // editor along with the cell's text.
                if (abierta) UtilControles::FiltraTecla(Edt, KeyAscii);
            },
            [&] {
                if (!abierta) return;
                ui::AbreEditorConTecla(*Edt, g.Text(), KeyAscii);
            },
            [&] {
                if (!abierta || !vista) return;
                // The box goes over the cell it edits, which is brought on view first: with the
                // view scrolled away from the current line the box would sit over another row,
                // and what the operator types there would replace the current line unseen.
                if (!g.RowIsVisible(g.Row()) || !g.ColIsVisible(g.Col()) ||
                    (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()))
                    g.ShowCell(g.Row(), g.Col());
                // The rectangle is read after any scrolling, since ShowCell can move the cell. It
                // is in the view's coordinates and has to be mapped to the editor's parent.
                const QRect r = vista->CurrentCellRect();
                QWidget* padre = Edt->parentWidget() ? Edt->parentWidget() : vista;
                Edt->move(vista->mapTo(padre, r.topLeft()));
                Edt->setFixedWidth(r.width());
                Edt->show();
                Edt->raise();
            },
            [&] {
                // The column's properties are applied before the calculator step further down,
                // which decides by the editor's DataField.
                if (abierta) mCmnCptes->TextPropiedades(*Edt, col);
            },
            [&] {
                if (abierta && g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
            },
            [&] {
                // Focus is given once the box is shown, because a hidden widget cannot hold it.
                if (abierta) Edt->setFocus(Qt::OtherFocusReason);
            },
            [&] {
                // Only the quantity and unit price fields get the mark. It sits flush against the
                // editor's right edge: a box at x 100 and 60 wide puts it at 160.
                if (!abierta || !CodigoEnLista(Edt->DataField(), {"Cantidad", "ArtImporte"}) || !PicCalc) return;
                PicCalc->move(Edt->x() + Edt->width(), Edt->y());
                PicCalc->show();
                PicCalc->raise();
            },
            [&] {
                // Opening a cell with Enter also refreshes the voucher total; opening it with
                // another key leaves the total shown as it was.
                if (abierta && KeyAscii == 13) MuestraTotalCpte();
            },
        },
        [](const vb::VbError& e) {
            // An invalid-call error is ignored and the chain goes on; for any other error the
            // return value of TratamientoErrores tells RunTrapped how to proceed.
            if (e.Number == vb::ErrInvalidCall) return int(vb::TrapIgnore);
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString());
        });
}

// Makes this box the current one, which is the box the article searches work on, and applies the
// properties of the grid's current column.
void FrmMvVentas::txtEdit3_GotFocus() {
    txtEdit3->SetCausesValidation(true);
    txtEdit3->SetBackColor(ModGlobal::gColorFondo);
    txtEdit3->SetForeColor(ModGlobal::gColorLetra);
    mCampoActual = txtEdit3;
    mCmnCptes->TextPropiedades(*mCampoActual, MSFlexGrid3->Col());
}

void FrmMvVentas::txtEdit3_LostFocus() {
    txtEdit3->SetBackColor(ui::vbWhite);
    txtEdit3->SetForeColor(ui::vbBlack);
    // The text goes into the current cell as the focus leaves, so the grid must not have moved to
    // another cell yet. Rows tied to a bonus are left alone, in line with the rule that closes
    // them to editing.
    if (MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), O::IdBono).trimmed().isEmpty()) MSFlexGrid3->SetText(txtEdit3->Text());
}
