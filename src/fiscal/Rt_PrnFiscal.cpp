// The fiscal routines without a printer: the numbering request answers no number.
#include "fiscal/Rt_PrnFiscal.h"
#include <utility>

namespace Rt_PrnFiscal {

namespace {

RespuestaImpresora& Respuesta() {
    static RespuestaImpresora respuesta;
    return respuesta;
}

}  // namespace

void ObtieneNumeroCpteFiscal(const QString& TipoCpte, const QString& Letra, QString& Sucursal, QString& Numero) {
    if (Respuesta()) {
        Respuesta()(TipoCpte, Letra, Sucursal, Numero);
        return;
    }
    Numero.clear();  // TODO: ask the connected fiscal printer.
}

void FijaRespuestaImpresora(RespuestaImpresora respuesta) { Respuesta() = std::move(respuesta); }

}  // namespace Rt_PrnFiscal
