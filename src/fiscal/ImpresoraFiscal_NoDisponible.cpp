// The maker's fiscal printers: their interface library and printer control are Windows
// components, so this version drives neither and every device operation answers why.
#include "fiscal/ImpresoraFiscal.h"

namespace fiscal {

ImpresoraFiscalNoDisponible::ImpresoraFiscalNoDisponible(const QString& Modelo) : mModelo(Modelo.trimmed()) {}

bool ImpresoraFiscalNoDisponible::Falla(QString& Mensaje) const {
    Mensaje = QStringLiteral("El controlador fiscal ") + mModelo +
              QStringLiteral(" no puede usarse en esta versión para Linux: su biblioteca es un componente de "
                             "Windows. Configure el modelo \"Simulador fiscal\" para probar.");
    return false;
}

}  // namespace fiscal
