// Finding one record by key without a dialog: any table by one column or a condition, ledger
// accounts by code or optional code, accounts per branch, a customer or supplier by document
// number, and whether a point-of-sale server is configured. All reads go over gDB.
#pragma once
#include "platform/db/Ado.h"
#include <QString>
#include <QStringList>
#include <vector>
#include <cstdint>

namespace ModGlobal {

// True when the table has a row whose column matches the value (or that meets `Condicion` when
// it is not empty). With a recordset the row is left open in it; without one only existence is
// tested. `Tipo` is a variant type code: 8 text, 7 date, 3/4/5 numbers, any other as given.
bool BuscaRegistro(QString& Tabla, QString& Valor, QString& Campo, ado::Recordset* LRCS = nullptr,
                   int Tipo = ado::adBSTR, const QString& Condicion = QString(), bool SoloLectura = true);

// For each text value, whether the table has a row whose column matches it as BuscaRegistro
// compares a text (blanks around ignored), all asked in one statement; a failed read is told to
// the operator as BuscaRegistro tells it and finds nothing.
std::vector<bool> ExistenRegistros(const QString& Tabla, const QStringList& Valores, const QString& Campo);

// A ledger account of MA_CUENTAS by code, or by optional code when `PorCodigoOpcional`; the other
// key is tried when the first finds nothing. `Codigo` becomes the account's code when found.
bool BuscaCuenta(QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, bool& PorCodigoOpcional);

// An account of the given table or view by code then optional code; with a branch of 1 or more,
// the account's row of ma_cuentassuc for that branch instead.
bool BuscaCuentaSuc(QString Tabla, QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura,
                    int32_t& Sucursal);

// The code of the customer (or supplier) whose document number matches, written with or without
// separators; the empty text when none does.
QString CuentaPorDocumento(QString& NroDocumento, bool Cliente);

// True when the setting TPV_SERVER names a point-of-sale server.
bool EsServidorTpv();

}  // namespace ModGlobal
