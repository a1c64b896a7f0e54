// The tax agency's taxpayer registry (ws_sr_padron_a5, or ws_sr_constancia_inscripcion): a CUIT's
// name, fiscal address and VAT condition, for the customer fill-ins. A failed query says so
// through its failure flag and message.
#pragma once
#include "platform/vb/Variant.h"
#include <QString>

namespace ModPadronAFIP {

// Empties the name, address, locality, postcode and province, logs in with the registry
// service of [FacturaElectronica] SERVICIO_PADRON and asks URL_PADRON for the CUIT ("-", blanks
// and "/" removed). On success the fields come back, CondicionIva holds the VAT code ("1", "2",
// "4", "5"), Fallo is false and MensajeFallo empty; on any failure Fallo is true and MensajeFallo
// says why. A missing certificate or key is shown in its own box, another error in the error
// dialog; an unknown or inactive CUIT only in the flag. Texto1, Texto2 and EsDNI are not used.
vb::Variant consultaPadronContribuyentesAFIP(const QString& Cuit, QString& Nombre, QString& Texto1, QString& Texto2,
                                            QString& Domicilio, QString& Localidad, QString& CodPostal,
                                            QString& Provincia, QString& CondicionIva, bool& Fallo,
                                            QString& MensajeFallo, bool EsDNI);

}  // namespace ModPadronAFIP
