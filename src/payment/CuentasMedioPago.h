// The payment-account tests the payment grid needs: whether an account (by its code or its
// optional code) is cash or a retention, a card, cheques or an own-bank cheque account, and the
// list of payment accounts for the messages. Stand-ins with the accounting module's contract
// until that module provides them; the grid calls nothing else of it.
#pragma once
#include <QString>

namespace ast {

// By code when `Codigo` is given, else by the trimmed account (optional code first, then code);
// true for medium EF, RI, RG, RB or RO. The description is emptied first.
bool EsCuentaEfectivoORetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo);
// By code when given, else by optional code; medium CH / TJ. Not found: outputs untouched.
bool EsCuentaCheques(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo);
bool EsCuentaTarjeta(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo);
// By optional code when given, else by code; medium CH with view type BC. Hands back the code.
bool EsCuentaBancoCheques(const QString& CodigoOpcional, QString& Codigo, const QString& Otro, QString& Descripcion);
// The optional codes of the payment accounts (" , " before each); `Lista` the display list
// (code ": " description CR LF), `Codigos` the account codes.
QString ListaCuentasMedioDePago(QString& Lista, QString& Codigos);
// The bank of a bank account (the other two arguments are not read).
QString ObtieneIdBancoDeCuenta(const QString& Cuenta, const QString& Estado, bool Opcion);
// Cheques and chequebooks of the supplier payments.
bool ValidaNroChequera(const QString& Banco, const QString& Serie, double Numero, bool Muestra);
QString ObtieneCuentaBanco(const QString& Banco, bool Diferido, bool Opcion);
bool ExisteChequeFirmado(const QString& Cuenta, const QString& Cheque);
// A cheque of the portfolio with the bank and "series-number".
bool BuscaChequeEnCartera(const QString& Banco, const QString& Cheque);

}  // namespace ast
