// The print driver of a stored voucher whose print tables were filled: the report file, the
// company heading and the selection formula by voucher type, then the destination, printer and
// copies configured for the type and letter, each copy handed to the report engine (an order's
// kitchen tickets after each of its copies). An accounting voucher type prints its entries
// instead. Printing never writes to the stored voucher.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ModGlobal {

// Prints the voucher TC + IdComprobante through gReportes(). Orden, Seleccion, Destino and
// EsContable come back as the print used them; Destino -1 takes the configured destination.
// Errors go to the operator ("ImprimirComprobante": retry, ignore, abort); an abort prints no
// more, and the copies a printer refused are always shown on screen.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Reporte, QStringList& Orden, QString& Seleccion,
                         const QStringList& FormulasAdicionales, int16_t& Destino, bool SinFiltroComprobante,
                         const QString& FechaAsiento, const QString& Formulario, bool& EsContable, bool UnaCopia);

}  // namespace ModGlobal
