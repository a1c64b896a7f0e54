// The electronic-voucher module: the process-wide flags of the voucher type in hand that the
// voucher-type decoder sets and the windows read. The tax-agency services land here too.
#pragma once
#include <QString>

namespace ModFacturacionElectronica {

extern bool gEsElectronica;          // the chosen voucher type is an electronic voucher
extern bool gEsCreditoElectronico;   // ... an electronic credit invoice (or a note on one)
// The customer's provincial perception rate last obtained on line; empty forces a new query.
extern QString gAlicuotaIIBBOnLine;
// The invoice an electronic credit or debit note cancels (13-character key) and its type ("FC"
// when empty), handed by the save to the CAE request.
extern QString gCpteAsociadoFE;
extern QString gTCAsociadoFE;

}  // namespace ModFacturacionElectronica
