/*
 * Defines the process-wide voucher state, which starts as not electronic.
 */
#include "ModFacturacionElectronica.h"

namespace ModFacturacionElectronica {

bool gEsElectronica = false;
bool gEsCreditoElectronico = false;
QString gCpteAsociadoFE;
QString gTCAsociadoFE;

}  // namespace ModFacturacionElectronica
