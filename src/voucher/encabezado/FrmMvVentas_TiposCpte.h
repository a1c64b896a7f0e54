// Entries of the voucher-type list and what a chosen entry's code means: its base voucher code
// and the variant flags it sets. No window and no database here.
#pragma once
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include <QString>

namespace voucher {

// An entry of the list: the description, 30 blanks, the code.
QString EntradaTC(const QString& Descripcion, const QString& Codigo);
// The code of an entry: its last four characters, trimmed.
QString CodigoEntrada(const QString& Entrada);
// The base voucher type of a list entry, with the variant flags of its code set afresh (every
// flag cleared first except mSoloRemitos, which only "RM-O" sets) and the process-wide
// electronic flags; a code no row names is returned as it is. Under the invoice-modification
// mode the voucher is never electronic.
QString DecodificaTC(const QString& Entrada, CpteEnPantalla& cpte, ModoTrabajo& modo, bool ModificacionFacturas);
// The window caption for a chosen entry: "Carga de Comprobantes" (or "MODIFICACION de
// Comprobantes"), 25 blanks and the entry's description in capitals. Error 5 for an entry
// shorter than four characters.
QString TituloVentanaTC(const QString& Entrada, bool ModificacionFacturas);

}  // namespace voucher
