// Audit traces in the main database: the open "IN" row of the voucher being entered and the
// added/modified/deleted events of vouchers (V_MV_CPTEACCIONES), and the record of database
// errors met while writing (AUX_ERR). None of them stops or warns its caller.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ModGlobal {

// Keeps the one "IN" row of the voucher being entered: the first call inserts it with "$ " and
// `Texto`, later calls rewrite its SYSTEMUSER with the server time, " $ " and `Texto`, `Cierre`
// deletes it and `Olvidar` stops tracking it (the row stays). `Texto` receives the composed text
// (left as it is by the closing, which writes none).
void RegistraAccionComprobante(const QString& TC, const QString& IdComprobante, QString& Texto, bool Cierre,
                               bool Olvidar);
// Whether a voucher's "IN" row is open; the closing of RegistraAccionComprobante as a statement,
// for a caller that sends it with others: the DELETE of the open row (no longer tracked
// afterwards), or empty when none is open.
bool HayAccionAbierta();
QString SentenciaCierreAccion();
// The statements that insert, find and rewrite the "IN" row of a voucher of type TC being
// entered now, as RegistraAccionComprobante writes them (for preparing them ahead).
QStringList SentenciasAccionAbierta(const QString& TC);

// One row of kind "A" (EsAlta), else "M" (EsModificacion), else "B"; `EsBaja` is not consulted.
void RegistraAltaBajaModif(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                           bool EsAlta, bool EsModificacion, bool EsBaja, const QString& Texto);

// Appends one AUX_ERR row. An empty `Proceso` becomes (also in the caller's variable) the
// executable's name; the description is kept to 250 characters.
void RegistraErrorBD(const QString& SentenciaSQL, QString& Proceso, int32_t ErrorNativo, const QString& Descripcion);

}  // namespace ModGlobal
