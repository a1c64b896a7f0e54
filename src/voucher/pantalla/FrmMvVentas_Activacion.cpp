// The window becoming active (its first showing and after every modal dialog it opened, but not
// after a message or input box): the company data shown and, at a point-of-sale station with an
// account on screen, the quick-entry state put back (the account validated at the first such
// activation).
#include "voucher/FrmMvVentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowLayout.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

bool FrmMvVentas::event(QEvent* event) {
    // A message or input box is no form of the program: the window it leaves keeps its focus when
    // the box closes, as the operator expects (the quick-entry bar taking it back sent the digits
    // typed again after a refused discount into the article code).
    if (event->type() == QEvent::WindowDeactivate) {
        QWidget* activa = QApplication::activeWindow();
        mDesactivadaPorMensaje = qobject_cast<QMessageBox*>(activa) || qobject_cast<QInputDialog*>(activa);
    }
    const bool resultado = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        if (!mDesactivadaPorMensaje) Form_Activate();
        mDesactivadaPorMensaje = false;
    }
    // Shown or maximised after its own windows (the agency's messages at start-up, a preview),
    // the window leaves them above it once it is on screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange)
        QTimer::singleShot(0, this, [this] { ui::RaiseOwnWindows(this); });
    // The bars' widths change with the window's and with the buttons shown.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        AcomodaBarras();
    return resultado;
}

void FrmMvVentas::Form_Activate() {
    bool sigue = true;
    vb::RunIgnoringErrors({
        [this] {
            if (chkDatosImg->Value() == ui::vbChecked) DatosImagen().inicializa();
        },
        [this] { DatosEmpresaPantalla(); },
        [this, &sigue] {
            ui::TextBox* cuenta = Campo(QStringLiteral("Cuenta"));
            // The reset leaves the account box blank when the customers' ledger title is blank;
            // at a point of sale the layout puts the final consumer in it first.
            const bool puntoDeVenta = EsModoTrabajoTPV();
            if (puntoDeVenta && cuenta->Text().trimmed().isEmpty()) DetalleAplicacion();
            sigue = !cuenta->Text().trimmed().isEmpty() && puntoDeVenta;
        },
        [this, &sigue] {
            if (sigue) LimpioPantalla();
        },
        [this, &sigue] {
            if (sigue) DetalleAplicacion();
        },
        [this, &sigue] {
            if (!sigue || !mPrimeraActivacion) return;
            mPrimeraActivacion = false;
            TxtFields[0]->setFocus(Qt::OtherFocusReason);
            CampoValida(TxtFields[0]);
        },
        // Ticking the box shows the quick-entry bar, which the focus goes to next.
        [this, &sigue] {
            if (sigue) ChkCodigoBarra->SetValue(ui::vbChecked, true);
        },
        [this, &sigue] {
            if (sigue) TxtAux1->setFocus(Qt::OtherFocusReason);
        },
        [this, &sigue] {
            if (sigue) CargaAnchoColumnasGrilla();
        },
    });
}

bool FrmMvVentas::VuelveACargaRapida() {
    if (!EsModoTrabajoTPV()) return false;
    BuscaCpteDefault();
    // The layout puts the final consumer in an account box the reset left blank (as it leaves it
    // when the customers' ledger title is blank), so the account is looked at after it.
    DetalleAplicacion();
    if (TextoEncabezado(QStringLiteral("Cuenta")).trimmed().isEmpty()) return false;
    TxtFields[0]->setFocus();
    CampoValida(TxtFields[0]);
    if (TxtFields.size() > 1) CampoValida(TxtFields[1]);
    ChkCodigoBarra->SetValue(ui::vbChecked, true);
    TxtAux1->setFocus();
    return true;
}
