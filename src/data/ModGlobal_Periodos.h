// Recurring questions the voucher window and its neighbours ask the main database: the fiscal
// period of a date, a condition accepting several values, whether a user may use an account,
// the user's default warehouse and whether a warehouse belongs to a business unit.
#pragma once
#include "platform/vb/Variant.h"
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ModGlobal {

// Period of the exercise of MV_EJERCICIOS covering the date (bounds included); 0 when none.
int16_t ObtienePeriodo(const QString& Fecha);
// Campo Operador 'v0' [Conector Campo Operador 'vi']... [Conector Campo " is null "]; "1=1" when
// there is no first value or IncluirNulos is not a yes/no value.
QString ArmaFiltro(const QString& Campo, const QString& Operador, const QStringList& Valores,
                   const QString& Conector, const QString& Delimitador, const vb::Variant& IncluirNulos,
                   bool OmitirVacios);
// With the account lock on, whether the user's group may use the account.
bool CuentaPermitidaUsuario(const QString& Usuario, const QString& Cuenta);
// The warehouse the user works from; the two results by reference are set only when the
// business unit's own settings decide.
QString ObtieneDepositoDefault(const QString& Usuario, bool ConDiferencias, QString& MotivoDiferencias,
                               bool& BloqueaDiferencias);
// Whether the warehouse belongs to the business unit (a warehouse without unit belongs to all).
bool ObtieneUNegocioDeposito(const QString& UNegocio, const QString& IdDeposito);

}  // namespace ModGlobal
