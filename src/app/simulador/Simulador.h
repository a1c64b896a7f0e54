// The simulator's routes: the agency's paths, and /simulador (GET the state, POST an order that
// sets values and modes). The state is written after every request.
#pragma once
#include "app/simulador/Estado.h"
#include "app/simulador/ServidorHttp.h"

namespace afipsim {

class Simulador {
public:
    // `carpeta` holds ca.pem and estado.json.
    explicit Simulador(const QString& carpeta);
    // Reads the state and the authority; false with a message naming the file that failed.
    bool Prepara(QString* error);
    Respuesta Atiende(const Pedido& pedido);

private:
    QString carpeta_;
    Estado estado_;
    QByteArray ca_;
};

}  // namespace afipsim
