// The statements and texts of the insertion of articles by filters and of the replenishment, and
// the values one run carries. Deposit and list codes come in their four-character form; every
// value reaches the statements as a literal.
#pragma once
#include "documents/FrmFiltrosCarga.h"
#include <QDate>
#include <QString>
#include <cstdint>

namespace voucher {

struct CorridaCarga {
    QString fechaTexto;        // the header's date as shown
    QDate fecha;               // the same read as a date (only on the evaluated roads)
    QString deposito;
    QString lista;             // "" when the header's list is blank
    QString tipo;              // price-list type, "V" or "C"
    bool conLimites = false;   // the deposit has stock limits
    bool evalua = false;       // each row goes through the replenishment evaluation
    bool reposicion = false;   // the replenishment road: the progress shows the description too
    QString sql;
    int32_t encontrados = 0;
};

// The rows the family dialog lists: below their minimum (deposit with limits) or their reorder point.
QString SentenciaFamiliasReposicion(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites);
// The statement of the filter road: its base, the family clause, the load filters (the category
// column as the base's table names it) and the order.
QString SentenciaCargaFiltros(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites,
                              bool evalua, const QString& clausulaFamilia, const FiltrosCarga& filtros);
// The statement of the replenishment road.
QString SentenciaReposicion(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites);
// " and IDFAMILIA like '<familia>%'".
QString ClausulaFamilia(const QString& familia);
// The closing message by the found count.
QString MensajeArticulosEncontrados(int32_t encontrados);

}  // namespace voucher
