// No fiscal printer is connected to this station: numbers and issues are answered as by a
// station without one.
#include "fiscal/Rt_PrnFiscal.h"
#include <QDate>

namespace Rt_PrnFiscal {

QString ObtieneNumeroCpteFiscal(const QString&, const QString&, QString&, QString& Numero) {
    Numero.clear();  // No printer to ask: no number.
    return QString();
}

QString FechaFiscal() {
    // No printer to ask: the station's own date.
    return QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

void ImprimeCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, const QString& Complemento, clsTotales& Totales, bool& Cancelar,
                       int Modo, const QString& Rango1, const QString& Rango2, const QString& Rango3,
                       const QString& Rango4, const QString& Rango5, const QString& Rango6,
                       const vb::Currency& Efectivo, const vb::Currency& Cheques, const vb::Currency& Tarjetas,
                       const vb::Currency& Descuento, QString& Accion, const QString& FacturaAplicada,
                       const QString& DescripcionTarjeta, const QString& TextoEfectivo) {
    HayError = true;   // No printer to issue it on: an error.
}

}  // namespace Rt_PrnFiscal
