// The one installed set of screen, printer and e-mail destinations.
#include "printing/DestinosImpresion.h"

namespace printing {

namespace {
DestinosImpresion*& Instalados() {
    static DestinosImpresion* destinos = nullptr;
    return destinos;
}
}  // namespace

void SetDestinosImpresion(DestinosImpresion* destinos) { Instalados() = destinos; }
DestinosImpresion* ObtieneDestinosImpresion() { return Instalados(); }

}  // namespace printing
