// No fiscal printer is connected to this station yet.
#include "fiscal/Rt_PrnFiscal.h"
#include <QDate>
#include <utility>

namespace Rt_PrnFiscal {

namespace {

RespuestaImpresora& Respuesta() {
    static RespuestaImpresora respuesta;
    return respuesta;
}

}  // namespace

QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero) {
    if (Respuesta()) {
        Respuesta()(TC, Letra, PuntoVenta, Numero);
        return Numero;
    }
    Numero.clear();  // TODO: ask the connected fiscal printer.
    return QString();
}

QString FechaFiscal() {
    // TODO: ask the connected fiscal printer its date.
    return QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

void FijaRespuestaImpresora(RespuestaImpresora respuesta) { Respuesta() = std::move(respuesta); }

}  // namespace Rt_PrnFiscal
