// The reader of a supplier-debit batch list (see LoteDebitos.h).
#include "documents/LoteDebitos.h"

// Removes the leading word, then cuts one fixed-width record per turn off the front of the rest;
// an empty rest gives no records.
std::vector<LoteDebitos::Registro> LoteDebitos::Lee(const QString& ParametroAdicional) {
    QString resto = ParametroAdicional;
    resto.remove(QStringLiteral("DebitosProveedores"), Qt::CaseInsensitive);
    std::vector<Registro> registros;
    while (!resto.isEmpty()) {
        Registro r;
        r.TC = resto.mid(0, 4).trimmed();
        r.Sucursal = resto.mid(4, 4).trimmed();
        r.Numero = resto.mid(8, 8).trimmed();
        r.Letra = resto.mid(16, 1).trimmed();
        r.Cuenta = resto.mid(17, 15).trimmed();
        registros.push_back(r);
        // Each turn drops 32 characters; past the end mid gives an empty string, which ends the
        // loop.
        resto = resto.mid(32).trimmed();
    }
    return registros;
}
