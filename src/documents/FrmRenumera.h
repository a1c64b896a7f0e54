// The renumbering window: a stored voucher moved or copied to another key with its lines and
// accounting entry. Only the procedure the voucher window calls is here.
#pragma once
#include <QString>

class FrmRenumera {
public:
    // Moves the stored voucher TC Sucursal Numero Letra to NuevaSucursal NuevoNumero NuevaLetra;
    // with SoloDevolverSentencia the statements come back in SentenciaSQL instead.
    void GeneraFacturaEnBaseAOtra(const QString& TC, const QString& Sucursal, const QString& Numero,
                                  const QString& Letra, const QString& NuevaSucursal, const QString& NuevoNumero,
                                  const QString& NuevaLetra, bool SoloDevolverSentencia, QString& SentenciaSQL);
};
