// The list of a supplier-debit batch as the work-mode text carries it: the word
// "DebitosProveedores" (in any letter case, every occurrence removed) followed by records of 32
// characters without separators: voucher type (4), point of sale (4), number (8), letter (1) and
// supplier account (15). The batch run and its progress window both read it here.
#pragma once
#include <QString>
#include <vector>

class LoteDebitos {
public:
    // One record, each field trimmed.
    struct Registro {
        QString TC, Sucursal, Numero, Letra, Cuenta;
        // Point of sale, number and letter joined, as the progress window shows them.
        QString Comprobante() const { return Sucursal + Numero + Letra; }
    };

    // The records of the text. The rest is trimmed after each record, so a record must not begin
    // with blanks; a short last record gives the fields it holds and empty ones after them.
    static std::vector<Registro> Lee(const QString& ParametroAdicional);
};
