// The electronic-invoicing service (WSFEv1): one handler per operation, chosen by the Body's
// element, checked against SOAPAction; Auth checked for every operation that carries it.
#pragma once
#include "app/simulador/ServidorHttp.h"

namespace afipsim {

class Estado;

Respuesta Wsfe(const Pedido& pedido, Estado& estado);

}  // namespace afipsim
