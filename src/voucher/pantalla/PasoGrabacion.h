// Where the voucher window's save command goes after one of its phases: a plain value the
// command's phases and their step runner share without the window.
#pragma once

namespace voucher {

enum class PasoGrabacion {
    Sigue,            // on with the next phase
    Para,             // leave the handler (its way out frees the toolbar)
    SalidaDirecta,    // the flags are already reset: leave the handler
    Cierre,           // the closing steps from their first step
    FinComun,         // the closing steps from their second step (the totals object kept)
    CierreTrasFalla,  // the save failed: the card surcharge emptied, then the closing steps
    Reintento,        // back to the retry point (a renumbered voucher)
    CpteAsociado,     // the paired voucher, then the follow-ups
    Aborta,           // the error dialog was answered abort
};

}  // namespace voucher
