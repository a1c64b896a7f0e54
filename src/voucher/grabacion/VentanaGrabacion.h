// The voucher window as its save sees it: the window interface of the libraries below it, the
// window's state, and the window procedures the save calls (checks that ask the operator, the
// status captions the save writes, printing). The window implements it; the save class reaches
// the window only through it and through the snapshot of the screen. Pure virtual members only.
#pragma once
#include "cpte/VentanaCpte.h"
#include <QString>

namespace voucher {

struct EstadoVentana;
class GrabacionCpte;

class VentanaGrabacion : public VentanaCpte {
public:
    // The window's state: modes, settings, the voucher on screen, its validation flags and the
    // objects the window holds.
    virtual EstadoVentana& Estado() = 0;

    // Sends the gathered batch of the save g, asks the CAE while it is open, commits or rolls
    // back (tests replace it to read the batch a save sends).
    virtual void EjecutaLoteGrabacion(GrabacionCpte& g) = 0;

protected:
    VentanaGrabacion() = default;
    VentanaGrabacion(const VentanaGrabacion&) = default;
    VentanaGrabacion& operator=(const VentanaGrabacion&) = default;
};

}  // namespace voucher
