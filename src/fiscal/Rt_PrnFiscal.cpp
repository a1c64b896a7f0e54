// No fiscal printer is connected to this station yet.
#include "fiscal/Rt_PrnFiscal.h"

namespace Rt_PrnFiscal {

QString ObtieneNumeroCpteFiscal(const QString&, const QString&, QString&, QString& Numero) {
    Numero.clear();  // TODO: ask the connected fiscal printer.
    return QString();
}

}  // namespace Rt_PrnFiscal
