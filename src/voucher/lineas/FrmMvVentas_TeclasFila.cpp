// Row keys of the detail grids (Delete removes the line, Insert opens an empty one below within
// the printed voucher's line limit, End moves on to the next control) and the packages box over
// the quantity of an article line whose article is also handled in packages.
#include "voucher/FrmMvVentas.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Grillas.h"
#include "data/DB_Dll.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

namespace {

namespace A = ColArticulos;

// Matches the phrase anywhere in the voucher type's text, in any letter case. Insert skips the
// line limit for this type, and the other-concept grid takes no row keys.
bool PorCuentaYOrden(const ui::ComboBox* CmbTC) {
    return CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}

}  // namespace

// Asked before a row is added, both by Insert here and by EditKeyCode at the end of a grid. Limite
// is handed on to the count check to be filled; for an electronic voucher it keeps the caller's
// value.
bool FrmMvVentas::CabeOtraLinea(int16_t& Limite) {
    // The decoder clears the grid services' electronic mark, so the type's own flag decides.
    const QString tc = FNTC();
    // Read only after FNTC() has run, as the note above explains, so the two lines must keep their
    // order. An electronic voucher has no line limit here.
    if (ModFacturacionElectronica::gEsElectronica) return true;
    int16_t usadas = 0;
    return mCmnCptes->ValidaCantidadLineasCpte(tc, TextoEncabezado(QStringLiteral("LETRA")).trimmed(), MSFlexGrid1,
                                               MSFlexGrid2, MSFlexGrid3, Limite, usadas, 1, mLineasAnteriores != 0);
}

// The steps share fin: once it is raised, the later ones do nothing. A plain break in the switch
// leaves it down, so the item count is still refreshed.
void FrmMvVentas::MsflexKey(ui::GridModel* MsFlexGrid, int& KeyCode) {
    ui::GridModel& g = *MsFlexGrid;
    bool fin = false;
    const auto quita = [&] {
        // Row 0 and one line are kept: with 3 rows the current one is removed, with 2 the single
        // line is only emptied.
        if (g.Rows() > 2) g.RemoveItem(g.Row());
        else ModGlobal::LimpiaFilaGrilla(g, g.Row(), 0);
    };
    const auto termina = [&] { fin = true; };
    vb::RunTrapped(
        {
            [&] {
                if (!mHabilitaGridTPV) termina();
            },
            [&] {
                if (!fin && MsFlexGrid == MSFlexGrid3 && PorCuentaYOrden(CmbTC)) termina();
            },
            [&] {
                // Must come before the lock test: this is the one case in which a locked detail
                // still gives up a line. The lock test then raises fin, so the switch cannot
                // delete a second one.
                if (!fin && mRemitoDeReparto && mDetalleBloqueado && KeyCode == ui::vbKeyDelete && !mDevolucionComodato)
                    quita();
            },
            [&] {
                if (!fin && mDetalleBloqueado) termina();
            },
            [&] {
                if (fin) return;
                switch (KeyCode) {
                case ui::vbKeyDelete:
                    // Nothing is removed in this mode, but the count and the total are still
                    // refreshed.
                    if (mDevolucionComodato) break;
                    // Fixed origin lines protect the article grid only; in the other two grids
                    // Delete goes on to remove the line.
                    if (mLineasDeOrigenFijas && MsFlexGrid == MSFlexGrid2) {
                        termina();
                        break;
                    }
                    quita();
                    break;
                case ui::vbKeyEnd:
                    // The focus moves on once this key has been handled.
                    QTimer::singleShot(0, this, [] {
                        // Looked up when the timer fires and not when it is set, since the focus
                        // may have changed or be nowhere by then. Qt takes ownership of a posted
                        // event and deletes it, so it must be created with new.
                        if (QWidget* w = QApplication::focusWidget())
                            QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                    });
                    break;
                case ui::vbKeyInsert: {
                    if (mDevolucionComodato) break;
                    // This voucher type gets its new row without asking CabeOtraLinea.
                    if (PorCuentaYOrden(CmbTC)) {
                        g.AddItem(QString(), g.Row() + 1);
                        break;
                    }
                    // Filled by the check below and shown to the operator in the refusal message.
                    int16_t limite = 0;
                    if (CabeOtraLinea(limite)) {
                        // The empty row goes directly below the current one: from row 3 it becomes
                        // row 4, and the lines after it shift down.
                        g.AddItem(QString(), g.Row() + 1);
                        break;
                    }
                    ui::MsgBox(QStringLiteral("No se pueden agregar lineas porque superarían a las autorizadas en "
                                              "Confuiguración de Comprobantes ") +
                                   QString::number(limite),
                               ui::vbQuestion | ui::vbOKOnly, QStringLiteral("Aviso al Operador!!!"));
                    // A refused insert changed nothing, so the count and total steps are skipped.
                    termina();
                    break;
                }
                default: break;
                }
            },
            [&] {
                if (fin) return;
                int32_t tareas = 0, articulos = 0, otros = 0;
                // Runs for any key that has not ended the chain, not just Delete and Insert. It
                // has to come before the panels are written, because mTotalUnidades is passed to
                // it and shown afterwards.
                const int32_t n = mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros,
                                                         mTotalUnidades);
                StatB->Panel(2)->SetText(QStringLiteral("Items: ") + QString::number(n));
                StatB->Panel(3)->SetText(QStringLiteral("Uds: ") + vb::CStr(vb::Variant(mTotalUnidades)));
            },
            [&] {
                // Only Delete can take an amount out of the voucher; an inserted row is still
                // empty.
                if (!fin && KeyCode == ui::vbKeyDelete) MuestraTotalCpte();
            },
        },
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("MSFlexGrid1_KeyDown"));
        });
}

// Opens the box over the current cell of the article grid. It stays shut while it is already being
// edited, during a revalidation pass, with fixed origin lines, and when UMCB4 is blank or names
// the line's own unit.
void FrmMvVentas::PideBLKG() {
    ui::GridModel& g = *MSFlexGrid2;
    // Trimmed, so that padding neither makes a blank unit look filled nor two equal units look
    // different.
    const auto celda = [&](int c) { return g.TextMatrix(g.Row(), c).trimmed(); };
    bool fin = false;
    vb::RunTrapped(
        {
            [&] { fin = mEditandoBultosKilos || mRevalidando || mLineasDeOrigenFijas; },
            [&] { fin = fin || celda(A::UMCB4).isEmpty(); },
            [&] { fin = fin || celda(A::IdUnidad).compare(celda(A::UMCB4), Qt::CaseInsensitive) == 0; },
            [&] {
                if (fin) return;
                // Captions and fields go in the same order: the UMCB4 unit with CantBL first, then
                // the line's unit with its quantity.
                LBLEQ1->SetCaption(celda(A::UMCB4));
                LBLEQ2->SetCaption(celda(A::IdUnidad));
            },
            [&] {
                if (fin) return;
                txtBlKG[0]->SetText(celda(A::CantBL));
                txtBlKG[1]->SetText(celda(A::Cantidad));
            },
            [&] {
                if (fin) return;
                const QRect r = VistaGrid2->CurrentCellRect();
                // move() counts from the box's parent while the cell's rectangle counts from the
                // grid view, so the corner is converted first. mapTo needs that parent to be an
                // ancestor of the view.
                const QPoint p = VistaGrid2->mapTo(PctBLKG->parentWidget(), r.topLeft());
                // Shifts the box 40 twips up and to the left of the cell's corner, between 2 and 3
                // pixels at 96 dpi.
                const int dx = ui::TwipsToPixelsX(40, this), dy = ui::TwipsToPixelsY(40, this);
                PctBLKG->move(p.x() - dx, p.y() - dy);
                PctBLKG->show();
                // Puts the box above its sibling widgets, the grid among them, which could
                // otherwise cover it.
                PctBLKG->raise();
            },
            [&] {
                // Comes after show(), so the focus goes to a field that is already visible.
                if (!fin) txtBlKG[0]->setFocus(Qt::OtherFocusReason);
            },
        },
        [](const vb::VbError& e) {
            // Errors here go to the operator's error dialog, not to the database object's handler
            // that MsflexKey uses.
            return ui::Op().ErrorDialog(e, ui::kErrorDialogButtons, QStringLiteral("PideBLKG"), QString());
        });
}
