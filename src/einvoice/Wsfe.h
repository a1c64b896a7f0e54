// The electronic-invoicing service of the tax agency (WSFEv1): the operations the service check
// uses. Every one but FEDummy carries the Auth of the "wsfe" ticket.
#pragma once
#include "einvoice/ConfiguracionFE.h"
#include <QString>

namespace einvoice::wsfe {

struct Servidores { bool ok = false; QString error; QString app, db, auth; };
Servidores FEDummy(const ConfiguracionFE& cfg);

struct Ultimo { bool ok = false; int numero = 0; QString error; };  // error "<code>: <msg>" or the transport/login line
// Handles error 600 itself: drops the cached ticket, one new login, one retry.
Ultimo FECompUltimoAutorizado(const ConfiguracionFE& cfg, int ptoVta, int cbteTipo);

}  // namespace einvoice::wsfe
