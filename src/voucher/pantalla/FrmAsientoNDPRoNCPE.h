// The pending-differences window of a return to a supplier, shown by the window for the save
// (MuestraDiferenciasNCPE): its inputs and outputs as public variables, shown modally through
// the operator.
#pragma once
#include "platform/ui/Operator.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QWidget>

class FrmAsientoNDPRoNCPE : public QWidget {
public:
    // Inputs.
    QString TasaIVA, FechaFac, UnegFac, Tc_O, Cpte_O;
    // Outputs: the statements of the credit note's entry (empty when dropped), its key and entry.
    QString SqlTemp, Suc, Nro, Letra, Asiento;

    void GenerarNDPRoNCPE(int /*NDPR*/, vb::Currency /*ImporteFCC*/, vb::Currency /*ImporteOC*/,
                          const QString& /*Proveedor*/, const QString& /*Concepto*/) {
        // Prepares no entry: the outputs stay empty, so the entry is dropped.
    }
    // Shown modally, it only says that the credit note is not available and leaves the entry dropped.
    int Mostrar() {
        return ui::Op().ShowModal(QStringLiteral("FrmAsientoNDPRoNCPE"), this, [] {
            ui::MsgBox(QStringLiteral("La nota de crédito pendiente todavía no está disponible."), ui::vbInformation,
                       QStringLiteral("Atención"));
            return 0;
        });
    }
};
