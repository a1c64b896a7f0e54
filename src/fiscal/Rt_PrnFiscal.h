// The fiscal printer as the voucher window asks it for a voucher's number and for the issue of a
// stored voucher. There is no printer driver: the station answers as one with no printer
// connected.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>

class clsTotales;

namespace Rt_PrnFiscal {

// The next number of the voucher type and letter on the connected printer; PuntoVenta becomes
// the printer's point of sale. Without a printer the point of sale stays as given and the number
// is empty.
QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero);

// The printer's date as six digits "yymmdd"; without a printer, today's date.
QString FechaFiscal();

// Issues a stored voucher on the fiscal printer. HayError becomes true when it could not be
// printed. When the printer's amounts differ from the stored ones by 0.02 or more, Accion becomes
// "AJUSTARIMPORTES", the voucher's header row gets the printer's amounts and so does Totales.
// Without a printer: HayError true, nothing printed.
void ImprimeCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, const QString& Complemento, clsTotales& Totales, bool& Cancelar,
                       int Modo, const QString& Rango1, const QString& Rango2, const QString& Rango3,
                       const QString& Rango4, const QString& Rango5, const QString& Rango6,
                       const vb::Currency& Efectivo, const vb::Currency& Cheques, const vb::Currency& Tarjetas,
                       const vb::Currency& Descuento, QString& Accion, const QString& FacturaAplicada,
                       const QString& DescripcionTarjeta, const QString& TextoEfectivo);

// One issue as the printer receives it, answered through the references.
struct PedidoImpresion {
    bool& HayError;
    QString TC, Sucursal, Numero, Letra, Complemento;
    clsTotales& Totales;
    bool& Cancelar;
    int Modo;
    QStringList Rangos;   // the six range and list texts
    vb::Currency Efectivo, Cheques, Tarjetas, Descuento;
    QString& Accion;
    QString FacturaAplicada, DescripcionTarjeta, TextoEfectivo;
};

}  // namespace Rt_PrnFiscal
