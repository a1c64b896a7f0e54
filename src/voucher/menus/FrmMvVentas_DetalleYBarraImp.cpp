// The detail tabs (the page's grid positioned and focused, the current line and the item counts
// in the status bar, skipped while the lines are swept), the item counts per section on a double
// click of the status bar, and the print toolbar: the print and message toggles kept per station
// and voucher type, the change of user, and what each toggle now does told in the status bar and
// in its tip.
#include "voucher/FrmMvVentas.h"
#include "common/BarraEstado.h"
#include "common/Frm_LoginV.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucher/ServiciosVentana.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QAction>
#include <QTabWidget>

namespace {

// The values are the tab indexes of SSTab1 and the case labels of both tab handlers, so the tabs
// must keep this order.
enum SolapaDetalle { kServicios = 0, kArticulos = 1, kOtros = 2, kControl = 3 };
constexpr int kPanelItems = 2, kPanelUnidades = 3, kPanelDetalle = 4;

// Both marks start with a space and are added and stripped as whole strings, so the tip and
// TipBase must go on using these same constants.
const QString kActivado = QStringLiteral(" (activado)");
const QString kDesactivado = QStringLiteral(" (desactivado)");

// The tip without the state a press added to it.
QString TipBase(const QAction* boton) {
    QString tip = boton->toolTip();
    // Only a mark at the very end is cut, so "Imprimir (activado)" gives "Imprimir", and a tip
    // without a mark comes back unchanged.
    for (const QString& marca : {kActivado, kDesactivado})
        if (tip.endsWith(marca)) tip.chop(marca.size());
    return tip;
}

}  // namespace

// Works from the tab now current and ignores the one left. The line grids share the steps in
// pagina, while the control page only asks for its totals.
void FrmMvVentas::SSTab1_Click(int /*PreviousTab*/) {
    // Either flag means lines are being gone through by program. The grid is still positioned and
    // focused then, but the line detail and the counts are left out.
    const bool barrido = mRevalidando || mCargaMultiple;
    const int solapa = SSTab1->currentIndex();
    // The page's grid on its first line and first column, focused, its line in the detail panel.
    const auto pagina = [&](ui::GridModel* g, ui::GridView* vista, const std::function<void()>& detalle) {
        vb::RunIgnoringErrors({
            [&] { g->SetCurrentCell(1, 0); },
            [&] { vista->setFocus(Qt::OtherFocusReason); },
            [&] { LBLDetalle->SetCaption(QString()); },
            [&] {
                if (!barrido) detalle();
            },
        });
    };
    switch (solapa) {
    case kServicios:
        pagina(MSFlexGrid1, VistaGrid1, [this] { mCmnCptes->MuestraDetalleTareas(*MSFlexGrid1, *StatB); });
        break;
    case kArticulos:
        // Only the article detail is told which panel to write in; the other two calls pass just
        // the status bar.
        pagina(MSFlexGrid2, VistaGrid2,
               [this] { mCmnCptes->MuestraDetalleArticulos(*MSFlexGrid2, *StatB, kPanelDetalle); });
        break;
    case kOtros:
        pagina(MSFlexGrid3, VistaGrid3, [this] { mCmnCptes->MuestraDetalleOtrosConceptos(*MSFlexGrid3, *StatB); });
        break;
    // This page skips pagina, so no cell is set and the focus is not moved. The totals are asked
    // for even during a sweep, because the return for that case comes after the switch.
    case kControl:
        vb::RunIgnoringErrors({[this] {
            mCmnCptes->TotalizadorControl(*MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4, *SSTab1, true, false);
        }});
        break;
    default:
        break;
    }
    if (barrido) return;
    // The panel shows the sum of the three sections: 2 tasks, 5 articles and 1 other concept read
    // "Items:  8". The units go through the member mTotalUnidades, which MuestraCuentaLineas and
    // the double click also use.
    int32_t tareas = 0, articulos = 0, otros = 0;
    vb::RunIgnoringErrors({
        [&] { mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros, mTotalUnidades); },
        [&] { StatB->Panel(kPanelItems)->SetText(QStringLiteral("Items:  ") + QString::number(tareas + articulos + otros)); },
        [&] { StatB->Panel(kPanelUnidades)->SetText(QStringLiteral("Uds: ") + vb::CStr(vb::Variant(mTotalUnidades))); },
    });
}

// Passes the focus from the tab strip on to the grid of the current page, so that the keyboard
// acts on the lines.
void FrmMvVentas::SSTab1_GotFocus() {
    vb::RunIgnoringErrors({
        [this] {
            switch (SSTab1->currentIndex()) {
            case kServicios:
                MSFlexGrid1->SetCurrentCell(1, 0);
                VistaGrid1->setFocus(Qt::OtherFocusReason);
                break;
            case kArticulos:
                // Only the column is set here, so the article grid stays on the row it was on,
                // while the other two grids go back to row 1.
                MSFlexGrid2->SetCol(0);
                VistaGrid2->setFocus(Qt::OtherFocusReason);
                break;
            case kOtros:
                MSFlexGrid3->SetCurrentCell(1, 0);
                VistaGrid3->setFocus(Qt::OtherFocusReason);
                break;
            default:
                break;
            }
        },
        [this] {
            int KeyCode = ui::vbKeyReturn;
            MSFlexGrid2_KeyDown(KeyCode, 0);
        },
    });
}

void FrmMvVentas::StatB_PanelDblClick(int Panel) {
    if (Panel != kPanelItems) return;
    // The positions follow the tab order 0, 1, 2, which lets the loop below take each label from
    // tabText with the same index.
    int32_t cantidades[3] = {0, 0, 0};
    mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, cantidades[0], cantidades[1], cantidades[2],
                           mTotalUnidades);
    QString texto = QStringLiteral("Detalle de la Cantidad de Item's según Sección\r\n\r\n");
    for (int i = 0; i < 3; ++i)
        texto += SSTab1->tabText(i) + QStringLiteral(": ") + QString::number(cantidades[i]) + QString(50, u' ') +
                 QStringLiteral("\r\n");
    ui::MsgBox(texto, ui::vbQuestion, QStringLiteral("Cantidad de Item's"));
}

// Index counts the buttons from 1: 1 prints on saving, 2 keeps the date, 3 keeps the customer, 4
// changes the user and 5 sends by mail. All but 4 are toggles.
void FrmMvVentas::TbarImp_ButtonClick(int Index) {
    using ModGlobal::gPcUsuario;
    // Handled before the toggles because it has no pressed state to store or label. The user's
    // data is read again however the login window was closed.
    if (Index == 4) {
        Frm_LoginV login(this);
        login.Muestra();
        DatosUsuario();
        return;
    }
    // BotonesImp starts at 0, so this check must stay ahead of the subtraction: an Index of 0
    // would become a huge size_t.
    if (Index < 1 || Index > 5) return;
    QAction* boton = BotonesImp[static_cast<size_t>(Index - 1)];
    const bool activo = boton->isChecked();
    // Stays true for buttons 2 and 3, which are not written to the INI file, so the failure text
    // at the end can only appear for 1 and 5.
    bool guardado = true;
    if (Index == 1 || Index == 5) {
        // The section joins gPcUsuario and a fixed name, and the key is the voucher type from
        // FNTC. With "PC1" and button 1 the section is "PC1ImpresionVentas", holding "1" or "0"
        // for each type.
        const QString seccion = gPcUsuario + (Index == 1 ? QStringLiteral("ImpresionVentas") : QStringLiteral("MensajeVentas"));
        guardado = UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), seccion, FNTC(),
                                     activo ? QStringLiteral("1") : QStringLiteral("0"));
    }
    RotulaToggle(boton);
    // What the toggle now does; the pressed state holds for the run even when it was not kept.
    const QString tipo = CmbTC->Text().left(CmbTC->Text().size() - 4).trimmed();
    // The type name used below is the combo text less its last four characters. A text shorter
    // than four comes back whole, because QString::left returns the entire string for a negative
    // length.
    QString texto;
    switch (Index) {
    case 1:
        texto = (activo ? QStringLiteral("Se imprimirá cada ") : QStringLiteral("No se imprimirá cada ")) + tipo +
                QStringLiteral(" al grabarlo en esta estación.");
        break;
    case 2:
        texto = activo ? QStringLiteral("Los próximos comprobantes conservarán la fecha ") +
                             Campo(QStringLiteral("FECHA"))->Text().trimmed() + QStringLiteral(".")
                       : QStringLiteral("Los próximos comprobantes no conservarán la fecha.");
        break;
    case 3:
        texto = activo ? QStringLiteral("Los próximos comprobantes conservarán el cliente ") +
                             Campo(QStringLiteral("CUENTA"))->Text().trimmed() + QStringLiteral(".")
                       : QStringLiteral("Los próximos comprobantes no conservarán el cliente.");
        break;
    // Only button 5 gets here, since 4 has already returned and the range check stopped everything
    // else.
    default:
        texto = (activo ? QStringLiteral("Se enviará cada ") : QStringLiteral("No se enviará cada ")) + tipo +
                QStringLiteral(" por correo al grabarlo");
        if (!Servicios().CorreoDisponible())
            texto += QStringLiteral(" (el envío por correo todavía no está disponible en esta versión)");
        texto += QStringLiteral(".");
        break;
    }
    // A failed write replaces the whole explanation, but the button is not released and its tip
    // already shows the new state.
    if (!guardado) texto = QStringLiteral("No se pudo guardar la preferencia en ZM000pr.INI.");
    StatB->Panel(kPanelDetalle)->SetText(texto);
}

// The old mark is stripped before the new one is added; otherwise every press would lengthen the
// tip.
void FrmMvVentas::RotulaToggle(QAction* Boton) {
    Boton->setToolTip(TipBase(Boton) + (Boton->isChecked() ? kActivado : kDesactivado));
}
