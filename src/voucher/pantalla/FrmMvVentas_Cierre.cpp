// Closing the voucher window: the close request closes the electronic-voucher window and goes
// through the toolbar's close action, which may refuse it; then the user's widths and layout
// kept, no transaction left open, the totals object released; a window started for one job only
// hides (one voucher or an automatic one then ends the event loop with the job's exit code), an
// ordinary run shuts the program down from here and ends the event loop at once.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Terminar.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "payment/FrmCargaPercepciones.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QCoreApplication>

void FrmMvVentas::Form_Unload(int& /*Cancel*/) {
    mDescargada = true;
    const bool soloOculta = mCpteLineaComando || gAutorizacionNP || ModGlobal::gAutoCptes;
    // One voucher named on the command line, or an automatic voucher: once hidden, the window's
    // job is over and the process ends with what became of the voucher.
    const bool terminaTrabajo = mCpteLineaComando || ModGlobal::gAutoCptes;
    vb::RunTrapped(
        {
            [this] { GuardaAnchoColumnasGrilla(); },
            [this] { Servicios().ConfirmaTransacciones(); },
            [this] { ModGlobal::GrabaConfiguracionFormulario(this, QString(), QString(), false); },
            [this] { mTotales.Release(); },
            [this, soloOculta, terminaTrabajo] {
                if (soloOculta) {
                    hide();
                    if (!terminaTrabajo) return;
                    mCodigoSalida = pAceptar ? 0 : 2;
                    QCoreApplication::exit(*mCodigoSalida);
                    return;
                }
                FrmCargaPercepciones::ReleaseInstance();
                ModGlobal::TerminaAplicacion();
                hide();
                mCodigoSalida = 0;
                QCoreApplication::exit(0);
            },
        },
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Form_Unload"));
        });
}

void FrmMvVentas::Form_QueryUnload(bool& Cancel, int /*UnloadMode*/) {
    // A close request while a toolbar action runs (a save waiting in a dialog) meets the busy
    // guard's message and is refused: the window never closes under a running save.
    const bool ocupada = !UtilVq1->Libre();
    vb::RunIgnoringErrors({
        [] { FrmDisplayFacturacionElectronica::Cerrar(); },
        [this] { UtilVq1_click(QStringLiteral("CERRAR")); },
        [this, &Cancel, ocupada] {
            if (mCancelado || ocupada) {
                Cancel = true;
                return;
            }
            // Outside the automatic-voucher mode the program ends: the event loop is left (the
            // unload does the shutdown, once). A window that ended its one job keeps its code.
            if (!ModGlobal::gAutoCptes && !mCodigoSalida) QCoreApplication::exit(0);
        },
    });
}

void FrmMvVentas::closeEvent(QCloseEvent* event) {
    bool Cancel = false;
    mDescargada = false;
    Form_QueryUnload(Cancel, 0);
    if (Cancel) {
        event->ignore();
        return;
    }
    // The close action unloads the window when it completes; until it does, the close does it here.
    if (!mDescargada) {
        int cancelUnload = 0;
        Form_Unload(cancelUnload);
    }
    // Automatic vouchers go on after the window closes: the unload only hid it, and a close taken
    // by Qt would end the event loop with the last window.
    if (ModGlobal::gAutoCptes) {
        event->ignore();
        return;
    }
    event->accept();
}
