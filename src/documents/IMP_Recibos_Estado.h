// What the three steps of a receipt's print data share while it is built: the voucher, the print
// row under construction, the two source lists and which of them drives, the running totals and
// the concept; and the trapped step runner with the procedure's error routine.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QString>
#include <functional>
#include <map>

namespace IMP_Recibos::detalle {

// Thrown out of a step when the operator aborts in the error dialog.
struct Abandono {};

// Runs one step: an error goes to ProcesaError with the procedure's name; retry runs the step
// again, ignore goes on, abort throws Abandono.
void Paso(const std::function<void()>& paso);

// The print row being built: the columns written so far, stored at once.
struct FilaImpresion {
    std::map<QString, vb::Variant> columnas;
    void Fija(const QString& columna, const vb::Variant& valor) { columnas[columna] = valor; }
    // The column as text; "" when it was not written or is Null.
    QString Texto(const QString& columna) const;
};

struct Recibo {
    QString TC;          // as the caller passed it
    QString TC4;         // trimmed and filled to four characters
    QString Clave;       // point of sale + number + letter
    QString Sucursal, Numero, Letra;
    QString Cuenta;      // the account argument, as passed

    ado::Recordset aplicados;   // the vouchers it settles, one row per account and origin
    ado::Recordset asientos;    // the lines of its entry
    bool mandanAplicados = true;   // the applied-voucher list drives the print rows
    FilaImpresion fila;

    vb::Currency ImporteCpte, ImporteAplicado, ImporteSaldo;
    vb::Currency MediosPago, RetGanancias, RetIVA, RetOtras, RetIIBB, RetSUSS, Descuentos;
    QString Concepto;
    QString CuentaDescuento;     // cleared at most once
    bool IncluirCuitLibrador = false;
};

// A field of the current row as the null-safe text gives it.
QString Campo(ado::Recordset& rs, const QString& nombre);
bool EnFila(ado::Recordset& rs);

// The applied-voucher columns of the print row and their three totals.
void ColumnasAplicado(Recibo& r);
// The means-of-payment columns from the entry's current line (lines it does not show are passed),
// the payment, retention and discount totals and the concept.
void ColumnasMedioPago(Recibo& r);

}  // namespace IMP_Recibos::detalle
