// The replenishment of the articles below their minimum stock: the replenishment grid's layout,
// the road that loads them with quantity 0 after a confirmation, and the evaluation of one
// article of a deposit with stock limits (the day's sales, the minimum in effect, the stock and
// what orders still bring), whose arithmetic is in Reposicion.h.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucher/menus/CargaFiltros.h"
#include "voucher/menus/Reposicion.h"

namespace voucher {

// Selects the articles below their minimum and loads them into the voucher. CargaReposicion asks
// for confirmation, prepares a run, puts the statement built here into it and hands it to
// RecorreCorrida. EvaluaReposicion works on one row of a run: it gathers four quantities, computes
// what to replenish and, if anything is needed, adds the article to MSFlexGrid5 and to the
// voucher. The run carries the deposit, the date and the count of articles found.
// FormateaGrillaReposicion has to set up the seven columns before any row is added.
QString SentenciaReposicion(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites) {
    // The three values enter the statements only as literals made here; the text around them adds
    // no quotes of its own, so a raw value must not be joined in their place.
    const QString dep = ModGlobal::LiteralSQL(deposito);
    const QString lis = ModGlobal::LiteralSQL(lista);
    const QString tip = ModGlobal::LiteralSQL(tipo);
    if (conLimites) {
        // A list made only of blanks counts as no list, and the list type is then ignored.
        if (lista.trimmed().isEmpty())
            return QStringLiteral("SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + dep +
                   QStringLiteral(" AND STOCK < MINIMO ORDER BY IDFAMILIA,IDARTICULO");
        return QStringLiteral("SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + dep +
               QStringLiteral(" AND STOCK < MINIMO AND IDLISTA = ") + lis + QStringLiteral(" AND TIPOLISTA = ") + tip +
               QStringLiteral(" ORDER BY IDFAMILIA,IDARTICULO");
    }
    // Without deposit limits the article's own PUNTOPEDIDO serves as the minimum. The column list
    // ends in a comma because each branch adds Stock from its own source.
    const QString columnas = QStringLiteral(
        "SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS."
        "CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, ");
    const QString orden = QStringLiteral(" order by V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo");
    // An article whose PUNTOPEDIDO and PUNTOMAXIMO add up to zero is not under control and is left
    // out. With 5 and 20, a stock of 3 is listed (25 > 0 and 3 < 5), while a stock of 5 is not.
    if (lista.trimmed().isEmpty())
        return columnas +
               QStringLiteral("Stk_ma_articulos.sTOCK AS Stock FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON "
                              "V_MA_ARTICULOS.IDARTICULO = STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = ") +
               dep +
               QStringLiteral(" OR Stk_ma_articulos.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS."
                              "PUNTOMAXIMO) > 0 AND (STK_MA_ARTICULOS.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO )  ") +
               orden;
    // The price list is applied inside the derived table, which keeps only the stock of articles
    // priced in that list and type. The outer conditions are those of the branch above and should
    // change together with them.
    return columnas +
           QStringLiteral("Stk.sTOCK AS Stock FROM V_MA_ARTICULOS INNER JOIN (SELECT STK_MA_ARTICULOS.* FROM "
                          "STK_MA_ARTICULOS INNER JOIN V_MA_PRECIOS ON STK_MA_ARTICULOS.IDARTICULO = V_MA_PRECIOS."
                          "IDARTICULO WHERE V_MA_PRECIOS.TIPOLISTA = ") +
           tip + QStringLiteral(" AND V_MA_PRECIOS.IDLISTA = ") + lis +
           QStringLiteral(") AS STK ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO  WHERE  (Stk.Deposito  = ") + dep +
           QStringLiteral(" OR Stk.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND "
                          "(STK.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO ) ") +
           orden;
}

}  // namespace voucher

void FrmMvVentas::FormateaGrillaReposicion() {
    ui::GridModel& g = *MSFlexGrid5;
    g.SetCols(7);
    // Leaves just the title row, which drops the articles of an earlier run; EvaluaReposicion then
    // appends from row 1.
    g.SetRows(1);
    g.SetFixedRows(1);
    struct Columna {
        const char* titulo;
        int ancho;
    };
    // Seven entries, matching SetCols and the loop below, in the order in which EvaluaReposicion
    // fills the cells. A new column has to be added in all of these places.
    static const Columna kColumnas[] = {{"Artículo", 1250}, {"Descripción", 2000}, {"Vendido", 1000}, {"Mínimo", 1000},
                                        {"Stock", 1000},    {"Pendiente", 1000},   {"A Reponer", 1000}};
    for (int c = 0; c < 7; ++c) {
        g.SetTextMatrix(0, c, QString::fromUtf8(kColumnas[c].titulo));
        g.SetColWidth(c, kColumnas[c].ancho);
    }
}

void FrmMvVentas::CargaReposicion() {
    if (ui::MsgBox(QStringLiteral("Este proceso cargará la reposición diaria de artículos.\n¿Confirma?"),
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("ATENCIÓN")) != ui::vbYes) {
        // A refusal still closes the run, with a count of zero, instead of simply returning.
        CierraCorrida(0);
        return;
    }
    voucher::CorridaCarga c = PreparaCorrida();
    // Without a valid date for the run nothing is read or loaded.
    if (!FechaCorrida(c)) return;
    // The flag and the statement must both be in the run before RecorreCorrida receives it.
    c.reposicion = true;
    c.sql = voucher::SentenciaReposicion(c.deposito, c.lista, c.tipo, c.conLimites);
    RecorreCorrida(c);
}

// Expects Fila to stand on a row with IdArticulo, Descripcion and STOCK. Each query has a block
// and a recordset of its own, closed before the next one opens.
void FrmMvVentas::EvaluaReposicion(voucher::CorridaCarga& c, ado::Recordset& Fila) {
    DB_Dll& db = *ModGlobal::gDB;
    const UtilTexto util;
    const QString codigo = util.TextoCampo(Fila.Fields(QStringLiteral("IdArticulo")).Value).trimmed();
    // The queries compare against the code filled to 25 characters, while the grid and the voucher
    // receive the trimmed one; the two are not interchangeable.
    const QString articulo = ModGlobal::LiteralSQL(util.Rellena(codigo, 25));
    const QString deposito = ModGlobal::LiteralSQL(c.deposito);
    const auto importe = [&](ado::Recordset& rs, const char* campo) {
        return util.TextoACurrency(util.TextoCampo(rs.Fields(QLatin1String(campo)).Value));
    };
    // All start at zero, so a query that finds no row, or whose recordset stays closed, counts as
    // nothing sold, no minimum or nothing pending.
    vb::Currency vendido, pendiente, minimo, temporada;
    QString desde, hasta;
    {
        ado::Recordset rs;
        // A null QTime makes the date midnight, so only movements whose FECHA is exactly the start
        // of that day match.
        QString sql = QStringLiteral("SELECT * FROM STK_MOVDIARIO1 WHERE FECHA = ") +
                      db.SQLValue(vb::Variant(QDateTime(c.fecha, QTime())), QStringLiteral("'")) +
                      QStringLiteral(" AND IDDEPOSITO = ") + deposito + QStringLiteral(" AND IDARTICULO = ") + articulo;
        db.AbrirRecordset(sql, rs);
        // Sales are stored as negative movements, so the sign is turned: a Cantidad of -12 gives
        // 12 sold.
        if (rs.State() != ado::adStateClosed && !rs.EOF_()) vendido = -importe(rs, "Cantidad");
        db.CierraRecordset(rs);
    }
    {
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT MINIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM FROM V_TA_DEPOSITO_MM WHERE "
                                     "IDARTICULO = ") +
                      articulo + QStringLiteral(" AND IDDEPOSITO = ") + deposito;
        db.AbrirRecordset(sql, rs);
        if (rs.State() != ado::adStateClosed && !rs.EOF_()) {
            minimo = importe(rs, "MINIMO");
            temporada = importe(rs, "MINIMO_DDMM");
            desde = util.TextoCampo(rs.Fields(QStringLiteral("DDMM_DESDE")).Value);
            hasta = util.TextoCampo(rs.Fields(QStringLiteral("DDMM_HASTA")).Value);
        }
        db.CierraRecordset(rs);
    }
    // The date and the day-month limits decide between the general and the seasonal minimum. The
    // result replaces minimo, so the calculation and the grid both use the one in effect.
    minimo = voucher::MinimoVigente(c.fecha, desde, hasta, minimo, temporada);
    // The row read is the article's row of the deposit: its stock and description.
    const vb::Currency stock = importe(Fila, "STOCK");
    {
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT IDARTICULO,IDDEPOSITO, SUM(PENDIENTE) AS PENDIENTES  FROM "
                                     "VT_V_MV_Insumos_NPPend_ConDep WHERE IDARTICULO = ") +
                      articulo + QStringLiteral(" AND IDDEPOSITO = ") + deposito +
                      QStringLiteral(" GROUP BY IDARTICULO, IDDEPOSITO");
        db.AbrirRecordset(sql, rs);
        if (rs.State() != ado::adStateClosed && !rs.EOF_()) pendiente = importe(rs, "Pendientes");
        db.CierraRecordset(rs);
    }
    const vb::Currency aReponer = voucher::CantidadAReponer(vendido, minimo, stock, pendiente);
    // Nothing to replenish: the article is not shown, inserted or counted, so encontrados matches
    // the rows added here.
    if (aReponer <= vb::Currency()) return;
    ui::GridModel& g = *MSFlexGrid5;
    // Taken before the grid grows, it is the index of the new row: with only the titles, Rows is 1
    // and row 1 is filled.
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, codigo);
    g.SetTextMatrix(r, 1, util.TextoCampo(Fila.Fields(QStringLiteral("Descripcion")).Value).trimmed());
    int col = 2;
    // The order of this list must follow the titles of columns 2 to 6.
    for (const vb::Currency& v : {vendido, minimo, stock, pendiente, aReponer}) g.SetTextMatrix(r, col++, vb::CStr(v));
    InsertaArticuloCorrida(codigo, vb::CStr(aReponer));
    ++c.encontrados;
}
