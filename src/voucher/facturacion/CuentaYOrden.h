// The invoice on behalf of a supplier: the filter text of its consumption query, from what the
// filter dialog gave, and whether its load is running (the window drops the operator's input
// meanwhile).
#pragma once
#include <QString>

namespace voucher {

struct FiltrosCuentaYOrden {
    QString FDesde, FHasta, Rubros, Proveedor, UNegocio, Familia;
};

// " AND FECHA >= 'dd/MM/yyyy' AND FECHA <= 'dd/MM/yyyy' AND SUSPENDIDO=0 AND SUSPENDIDOV=0", then
// the group, unit and family lists and the supplier that are given, every code a literal. The
// dates must be dates.
QString FiltroCuentaYOrden(const FiltrosCuentaYOrden& f);

bool CargaCuentaYOrdenEnCurso();

}  // namespace voucher
