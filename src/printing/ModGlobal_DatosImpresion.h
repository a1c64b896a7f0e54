// The print data of a stored voucher: the rows of the print table AUX_MV_CPTE (heading and footer,
// section titles, task, article and other-concept lines, lot and dispatch texts, pending order
// lines, the amount in words) that the voucher forms draw and the print driver prints. Drawing and
// printing are left to them.
#pragma once
#include <QString>
#include <cstdint>

namespace ModGlobal {

// Writes the rows of the voucher TC + SucursalDesde + NumeroDesde + LetraDesde (complement
// ComplementoDesde) under this station's key, after removing every earlier row of the station.
// TC comes back filled to four characters ("FC" becomes "FC  "). LineasSeparacion is the number
// of rows of each section-title block; the "Hasta" bounds, the lists, IdTarea and ConservarFilas
// are passed empty (false) by every caller. No error leaves it: a failing step is noted in the
// error log and the next one runs.
void GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                const QString& LetraDesde, const QString& ComplementoDesde,
                                const int16_t& LineasSeparacion, const QString& SucursalHasta,
                                const QString& NumeroHasta, const QString& LetraHasta, const QString& ComplementoHasta,
                                const QString& ListaIds, const QString& ListaComprobantes, const QString& IdTarea,
                                const bool& ConservarFilas);

}  // namespace ModGlobal
