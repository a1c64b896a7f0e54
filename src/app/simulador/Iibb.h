// The provincial agency's rate query as the simulator serves it: a multipart POST with the parts
// user, password and file (DFEServicioConsulta_<md5>.xml), checked against the state, answered
// with the rates of the state's table or DFEError.
#pragma once
#include "app/simulador/ServidorHttp.h"

namespace afipsim {

class Estado;

Respuesta ConsultaIibb(const Pedido& pedido, Estado& estado);

}  // namespace afipsim
