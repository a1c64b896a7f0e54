// Stock balances for the voucher lines: by lot, serial and position from STK_SERIES_Y_LOTES, by
// unit through the stock module, and a balance converted into an equivalence unit.
#include "voucherdata/ClsCmnCptes.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"

namespace {

// Answers how much stock an article has, either through Stock::ControlStock or by summing CANTIDAD
// in STK_SERIES_Y_LOTES under a condition built from the arguments. The word Ignorar in an
// argument means that the caller does not restrict by it, and in ObtieneStock it also selects the
// path taken. Work in the two trapped methods is cut into steps run by vb::RunTrapped, with
// TrampaStock deciding what follows an error. The steps share local variables, so their order
// matters: each relies on what the earlier ones left.
QString Forma(const QString& codigo, int ancho) { return ModGlobal::LiteralSQL(UtilTexto().Rellena(codigo, ancho)); }

// Case does not matter, but the value is not trimmed: "IGNORAR" matches, while the same word with
// a blank beside it does not.
bool EsIgnorar(const QString& valor) { return valor.compare(QLatin1String("Ignorar"), Qt::CaseInsensitive) == 0; }

// Blank and Ignorar both mean no filter, so a condition is added only for a real value.
bool Restringe(const QString& valor) { return !vb::Trim(valor).isEmpty() && !EsIgnorar(valor); }

// Shared by ObtieneStock and ObtieneStockLOTE, so errors from both are reported under the name
// ObtieneStock.
int TrampaStock(const vb::VbError& e) {
    return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ObtieneStock"));
}

// SUM(CANTIDAD) of the lot-and-serial balances under the condition; 0 when nothing matches.
double SaldoSeriesYLotes(const QString& condicion, double& saldo) {
    ado::Recordset rs;
    QString sql = QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") + condicion;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A SUM without GROUP BY yields one row even when nothing matches, with NULL as its value, so
    // finding a row does not mean that stock exists.
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const UtilTexto util;
        // Written through the reference before the recordset is closed, so the caller already has
        // the balance if closing fails.
        saldo = util.TextoADouble(util.TextoCampo(rs.Fields(QStringLiteral("SaldoStock")).Value));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return saldo;
}

}  // namespace

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad) {
    const UtilTexto util;
    double saldo = 0;
    bool terminado = false;
    bool usaSerie = false, usaLote = false;
    QString condicion;
    ado::Recordset rs;
    // Both must be Ignorar for the balance by unit. With lot Ignorar and serial "A1" this is false
    // and the table is summed for that serial; with both empty it is also false, and the sum runs
    // over lots and serials without a filter on either.
    const bool porUnidad = EsIgnorar(NroLote) && EsIgnorar(NroSerie);
    vb::RunTrapped(
        {
            [&] {
                // IdDeposito is the caller's variable, so the default deposit, padded to 4, is
                // visible there afterwards. On the other path Ignorar stays as it is and simply
                // adds no deposit filter.
                if (porUnidad && EsIgnorar(IdDeposito))
                    IdDeposito = util.Rellena(vb::Trim(ModGlobal::Cfg(QStringLiteral("DepositoDefault"))), 4);
            },
            [&] {
                // The unit is likewise filled in for the caller, from the article's own record,
                // and must be known before ControlStock is called.
                if (porUnidad && EsIgnorar(IdUnidad))
                    IdUnidad = util.Rellena(vb::Trim(ModGlobal::gDB->DatosTabla(QStringLiteral("v_ma_articulos"), IdArticulo,
                                                                                QStringLiteral("IdUnidad"),
                                                                                QStringLiteral("IdArticulo"), ado::adBSTR,
                                                                                QString(), true, false)),
                                            4);
            },
            [&] {
                if (!porUnidad) return;
                saldo = Stock::ControlStock(IdDeposito, IdArticulo, IdUnidad);
                // Set only once ControlStock has returned. If it fails and the error is ignored,
                // the flag stays false and the steps below read the lot and serial table instead.
                terminado = true;
            },
            [&] {
                if (terminado) return;
                QString sql = QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                              Forma(vb::Trim(IdArticulo), 25) + QStringLiteral(" ");
                ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            },
            [&] {
                if (terminado) return;
                if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                    const vb::Variant serie = rs.Fields(QStringLiteral("UsaSerie")).Value;
                    const vb::Variant lote = rs.Fields(QStringLiteral("UsaLote")).Value;
                    // Null is tested first because a VB-style CBool cannot convert it. A null flag
                    // counts as not used, as does an article that was not found.
                    usaSerie = !vb::IsNull(serie) && vb::CBool(serie);
                    usaLote = !vb::IsNull(lote) && vb::CBool(lote);
                }
                ModGlobal::gDB->CierraRecordset(rs);
            },
            [&] {
                if (terminado) return;
                // Assigns rather than appends, so a retry of this step starts the condition anew
                // instead of doubling its filters.
                condicion = QStringLiteral(" WHERE IDARTICULO = ") + Forma(vb::Trim(IdArticulo), 25);
                if (Restringe(IdDeposito))
                    condicion += QStringLiteral(" AND IdDeposito = ") + Forma(IdDeposito, 4) + QStringLiteral(" ");
                if (Restringe(NroLote))
                    condicion += QStringLiteral(" AND NroLote = ") + ModGlobal::LiteralSQL(Stock::FormaLoteSerie(NroLote)) + QStringLiteral(" ");
                if (Restringe(NroSerie))
                    condicion += QStringLiteral(" AND NroSerie = ") + ModGlobal::LiteralSQL(Stock::FormaLoteSerie(NroSerie)) + QStringLiteral(" ");
                if (Restringe(IdPosicion))
                    condicion += QStringLiteral(" AND IdPosicion = ") + ModGlobal::LiteralSQL(Stock::FormaPosicion(IdPosicion)) + QStringLiteral(" ");
                // Serial-only articles count the rows without lot, lot-only ones those without serial.
                if (usaSerie && !usaLote) condicion += QStringLiteral(" AND NroLote is NULL ");
                // An article that uses both, or neither, gets no NULL condition, and the rows
                // passing the filters above all count.
                if (usaLote && !usaSerie) condicion += QStringLiteral(" AND NroSerie is NULL ");
            },
            [&] {
                if (!terminado) SaldoSeriesYLotes(condicion, saldo);
            },
        },
        TrampaStock);
    // Covers the case where a step failed between opening the recordset and closing it.
    ModGlobal::gDB->CierraRecordset(rs);
    return saldo;
}

double ClsCmnCptes::ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote) {
    double saldo = 0;
    QString condicion;
    vb::RunTrapped(
        {
            [&] {
                condicion = QStringLiteral(" WHERE IDARTICULO = ") + Forma(vb::Trim(IdArticulo), 25) +
                            QStringLiteral(" AND IdDeposito = ") + Forma(IdDeposito, 4) + QStringLiteral(" ");
                // Here an empty lot asks for the stock held without a lot, stored either as '' or
                // as NULL, whereas in ObtieneStock it means no lot filter. Ignorar has no special
                // meaning in this method.
                if (NroLote.isEmpty())
                    condicion += QStringLiteral(" AND (NroLote = '' OR NROLOTE IS NULL)");
                else
                    condicion += QStringLiteral(" AND NroLote = ") + ModGlobal::LiteralSQL(Stock::FormaLoteSerie(NroLote)) + QStringLiteral(" ");
            },
            [&] { SaldoSeriesYLotes(condicion, saldo); },
        },
        TrampaStock);
    return saldo;
}

// Runs without the trap, so errors go up to the caller. The base balance is read first because it
// is the quantity to convert; with no unit asked for, StockEquiv is set to 0 rather than left with
// its old value.
void ClsCmnCptes::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, QString& UdBase,
                                     const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv) {
    StockUdBase = Stock::ControlStock(IdDeposito, IdArticulo, UdBase);
    if (!udEquivBuscada.isEmpty())
        StockEquiv = Stock::ConvierteCantidadUnidad(IdArticulo, UdBase, StockUdBase, udEquivBuscada);
    else
        StockEquiv = 0;
}
