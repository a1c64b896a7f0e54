// The tax agency's taxpayer registry (personaServiceA5) as the simulator serves it: dummy, and
// getPersona_v2 answered from the state's table of persons once the registry ticket checks out.
#pragma once
#include "app/simulador/ServidorHttp.h"

namespace afipsim {

class Estado;

Respuesta Padron(const Pedido& pedido, Estado& estado);

}  // namespace afipsim
