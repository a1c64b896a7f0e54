// The login service (loginCms): checks the signed login request and issues a ticket.
#pragma once
#include "app/simulador/ServidorHttp.h"

namespace afipsim {

class Estado;

// `ca` is the authority's certificate (PEM) that must have issued the signer's.
Respuesta LoginCms(const Pedido& pedido, Estado& estado, const QByteArray& ca);

}  // namespace afipsim
