/*
 * Keeps the process's one e-mail handler in a function-local static, an empty function until
 * SetEnvioPorCorreo replaces it.
 */
#include "printing/EnvioPorCorreo.h"

namespace printing {

namespace {
EnvioPorCorreo& Instalado() {
    static EnvioPorCorreo envio;
    return envio;
}
}  // namespace

void SetEnvioPorCorreo(EnvioPorCorreo envio) { Instalado() = std::move(envio); }
const EnvioPorCorreo& EnvioPorCorreoInstalado() { return Instalado(); }

}  // namespace printing
