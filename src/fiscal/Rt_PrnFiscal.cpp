// No fiscal printer is connected to this station: numbers and issues are answered as by a
// station without one, or by the answer installed in its place.
#include "fiscal/Rt_PrnFiscal.h"
#include <QDate>
#include <utility>

namespace Rt_PrnFiscal {

namespace {

RespuestaImpresora& Respuesta() {
    static RespuestaImpresora respuesta;
    return respuesta;
}

RespuestaEmision& Emision() {
    static RespuestaEmision respuesta;
    return respuesta;
}

}  // namespace

QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero) {
    if (Respuesta()) {
        Respuesta()(TC, Letra, PuntoVenta, Numero);
        return Numero;
    }
    Numero.clear();  // No printer to ask: no number.
    return QString();
}

QString FechaFiscal() {
    // No printer to ask: the station's own date.
    return QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

void FijaRespuestaImpresora(RespuestaImpresora respuesta) { Respuesta() = std::move(respuesta); }

void ImprimeCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, const QString& Complemento, clsTotales& Totales, bool& Cancelar,
                       int Modo, const QString& Rango1, const QString& Rango2, const QString& Rango3,
                       const QString& Rango4, const QString& Rango5, const QString& Rango6,
                       const vb::Currency& Efectivo, const vb::Currency& Cheques, const vb::Currency& Tarjetas,
                       const vb::Currency& Descuento, QString& Accion, const QString& FacturaAplicada,
                       const QString& DescripcionTarjeta, const QString& TextoEfectivo) {
    if (!Emision()) {
        HayError = true;   // No printer to issue it on: an error.
        return;
    }
    PedidoImpresion pedido{HayError, TC, Sucursal, Numero, Letra, Complemento, Totales, Cancelar, Modo,
                           QStringList{Rango1, Rango2, Rango3, Rango4, Rango5, Rango6},
                           Efectivo, Cheques, Tarjetas, Descuento, Accion, FacturaAplicada, DescripcionTarjeta,
                           TextoEfectivo};
    Emision()(pedido);
}

void FijaRespuestaEmision(RespuestaEmision respuesta) { Emision() = std::move(respuesta); }

}  // namespace Rt_PrnFiscal
