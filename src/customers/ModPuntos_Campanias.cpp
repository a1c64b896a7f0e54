// Which running campaign a stored voucher qualifies for: its total within one of the campaign's
// bands, its date within the campaign's days, and (unless the campaign asks for nothing more) a
// line whose family or article is in the campaign's list. Raffle campaigns give no more coupons
// than they have numbers left.
#include "customers/ModPuntos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include <algorithm>

namespace ModPuntos {

namespace {

// Finds the campaign that rewards a stored voucher. EvaluaCampaniasPuntos reads the voucher's
// total and date, lets the database pick the campaigns whose dates and amount band fit, and walks
// them by ID until one qualifies, asking ValoresLineas for the voucher's families or articles when
// the lines matter. It only reads: raffle numbers are counted here but taken later, at
// registration.
QString Texto(ado::Recordset& rs, const char* campo) { return UtilTexto().TextoCampo(rs[QLatin1String(campo)]); }

// The distinct families (condicion 0) or articles of the voucher's lines, trimmed.
QStringList ValoresLineas(const QString& TC, const QString& IdComprobante, int Condicion) {
    const QString tc = ModGlobal::LiteralSQL(TC), id = ModGlobal::LiteralSQL(IdComprobante);
    // The lines hold only the article, so a family needs the join with the article table. The LEFT
    // JOIN keeps lines whose article is not found there, with a null family. GROUP BY gives each
    // value once.
    QString sql = Condicion != 0
                      ? QStringLiteral("SELECT idarticulo as valor FROM V_MV_CpteInsumos WHERE TC=") + tc +
                            QStringLiteral(" AND IDCOMPROBANTE=") + id + QStringLiteral(" GROUP BY idarticulo")
                      : QStringLiteral("SELECT b.IDRUBRO as valor FROM V_MV_CpteInsumos a LEFT JOIN V_MA_ARTICULOS b "
                                       "ON a.IDARTICULO = b.IDARTICULO WHERE a.TC=") +
                            tc + QStringLiteral(" AND a.IDCOMPROBANTE=") + id + QStringLiteral(" GROUP BY b.IDRUBRO");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    QStringList valores;
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) valores << Texto(rs, "valor").trimmed();
    return valores;
}

}  // namespace

bool EvaluaCampaniasPuntos(const QString& TC, const QString& IdComprobante, Campania& c) {
    DB_Dll& db = ModGlobal::gDB.Get();
    // Clears what the caller's structure held. It may be partly filled again when a raffle has run
    // out, so its contents count only when the result is true.
    c = Campania{};
    QString sql = QStringLiteral("SELECT IMPORTE,FECHA FROM V_MV_CPTE WHERE TC=") + ModGlobal::LiteralSQL(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE=") + ModGlobal::LiteralSQL(IdComprobante);
    ado::Recordset cpte;
    db.AbrirRecordset(sql, cpte);
    if (cpte.State() != ado::adStateOpen || cpte.EOF_()) return false;
    // Both values become SQL literals, the total bare and the date quoted, because each is placed
    // twice in the next query.
    const QString total = db.SQLValue(cpte[QStringLiteral("IMPORTE")], QStringLiteral("@"));
    const QString fecha = db.SQLValue(cpte[QStringLiteral("FECHA")], QStringLiteral("'"));
    db.CierraRecordset(cpte);

    // The conditions on b drop campaigns without a matching band in spite of the LEFT JOIN. If
    // bands of one campaign overlap, the one with the lowest start comes first.
    sql = QStringLiteral("SELECT a.id,a.condicion,a.cupon_hasta, a.cupon_proximo,a.lista_condiciones,b.cantidad,"
                         "a.impresora, a.opcion,a.valor,a.ruta_formulario,a.solo_vigencia FROM V_MA_PUNTOS a "
                         "LEFT JOIN V_MA_PUNTOS_DET b on a.ID = b.id_padre  WHERE a.baja=0 and (b.desde<=") +
          total + QStringLiteral(" and b.hasta>=") + total + QStringLiteral(") and (a.fh_desde<=") + fecha +
          QStringLiteral(" and a.fh_hasta>=") + fecha + QStringLiteral(") ORDER BY a.ID, b.desde");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        // An empty condicion reads as 0 and so means families.
        const int condicion = vb::CLng(vb::Variant(vb::Val(Texto(rs, "condicion"))));
        // Items as they stand: "10, 20" keeps the blank of its second item.
        const QStringList lista = Texto(rs, "lista_condiciones").split(QLatin1Char(','));
        // With solo_vigencia at 1, dates and total are enough and the lines are not queried.
        bool califica = vb::Val(Texto(rs, "solo_vigencia")) == 1;
        if (!califica) {
            for (const QString& valor : ValoresLineas(TC, IdComprobante, condicion)) {
                // One matching value is enough; further matches do not add coupons.
                if (ModGlobal::BuscaEnVector(lista, valor, 0) >= 0) {
                    califica = true;
                    break;
                }
            }
        }
        if (!califica) continue;
        c.Id = static_cast<qint64>(vb::Val(Texto(rs, "id")));
        c.Cantidad = static_cast<int>(vb::Val(Texto(rs, "cantidad")));
        c.Reporte = Texto(rs, "ruta_formulario");
        c.Opcion = static_cast<int>(vb::Val(Texto(rs, "opcion")));
        c.Impresora = Texto(rs, "impresora");
        if (c.Opcion == 2) {
            const qint64 proximo = static_cast<qint64>(vb::Val(Texto(rs, "cupon_proximo")));
            const qint64 hasta = static_cast<qint64>(vb::Val(Texto(rs, "cupon_hasta")));
            // With next number 8, limit 10 and 5 coupons earned, 13 passes 10 and the count drops
            // to 2. The floor of 0 covers a counter already beyond its limit.
            if (proximo + c.Cantidad > hasta) c.Cantidad = static_cast<int>(std::max<qint64>(hasta - proximo, 0));
            // An exhausted raffle ends the search; later campaigns are not tried in its place.
            if (c.Cantidad < 1) return false;
        }
        return true;
    }
    return false;
}

}  // namespace ModPuntos
