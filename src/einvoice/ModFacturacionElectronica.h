// The electronic-voucher module: the process-wide flags of the voucher type in hand that the
// voucher-type decoder sets and the windows read. The tax-agency services land here too.
#pragma once
#include <QString>

namespace ModFacturacionElectronica {

extern bool gEsElectronica;          // the chosen voucher type is an electronic voucher
extern bool gEsCreditoElectronico;   // ... an electronic credit invoice (or a note on one)
// The customer's provincial perception rate last obtained on line; empty forces a new query.
extern QString gAlicuotaIIBBOnLine;

}  // namespace ModFacturacionElectronica
