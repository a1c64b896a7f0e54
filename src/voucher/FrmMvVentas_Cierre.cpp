// Closing the voucher window: the user's widths and layout kept, no transaction left open, the
// totals object released; a window started for one job only hides, an ordinary run shuts the
// program down from here and ends the event loop at once.
#include "FrmMvVentas.h"
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Terminar.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QCoreApplication>

void FrmMvVentas::ConfirmaTransacciones() { ModGlobal::ConfirmaTransaccionesAbiertas(); }

void FrmMvVentas::Form_Unload(int& /*Cancel*/) {
    const bool soloOculta = mCpteLineaComando || gAutorizacionNP || gAutoCptes;
    vb::RunTrapped(
        {
            [this] { GuardaAnchoColumnasGrilla(); },
            [this] { ConfirmaTransacciones(); },
            [this] { ModGlobal::GrabaConfiguracionFormulario(this, QString(), QString(), false); },
            [this] { mTotales.Release(); },
            [this, soloOculta] {
                if (soloOculta) {
                    hide();
                    return;
                }
                ModGlobal::TerminaAplicacion();
                hide();
                QCoreApplication::exit(0);
            },
        },
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Form_Unload"));
        });
}

void FrmMvVentas::closeEvent(QCloseEvent* event) {
    // TODO: the close request asks the toolbar's close action first (supervisor key).
    int Cancel = 0;
    Form_Unload(Cancel);
    event->accept();
}
