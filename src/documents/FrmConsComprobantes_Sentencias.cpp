// The statements of the voucher query: one case per type and marks, built as parts (columns,
// source, conditions, grouping and an order made total) and written out once per page, the
// later pages continuing after the last row read.
#include "documents/FrmConsComprobantes.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include <QLineEdit>
#include <cmath>

namespace {

// The caller's condition without the keyword WHERE where it stands as a word outside literals.
QString SinWhere(const QString& texto) {
    // Copies the text character by character and drops the keyword. Each quote flips enLiteral; a
    // doubled quote inside a literal flips it twice and so leaves the state unchanged. The text
    // WHERE CUENTA = 'where' comes out as CUENTA = 'where' with its leading space kept.
    QString out;
    bool enLiteral = false;
    const auto letra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@'); };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\'')) enLiteral = !enLiteral;
        // The neighbours on both sides must not be word characters, so names such as NOWHERE or
        // where_1 stay whole. The start and the end of the text count as word borders.
        if (!enLiteral && texto.mid(i, 5).compare(QLatin1String("where"), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !letra(texto.at(i - 1))) && (i + 5 >= texto.size() || !letra(texto.at(i + 5)))) {
            // Four here and one from the loop's own step skip the five letters of the word.
            i += 4;
            continue;
        }
        out += c;
    }
    return out;
}

// The bare column name of an ORDER BY column, as the result names it.
QString NombreCampo(const QString& columna) { return columna.mid(columna.lastIndexOf(QLatin1Char('.')) + 1).trimmed(); }

// A value of the last row read as a literal of the continuing condition.
QString Valor(const vb::Variant& v) {
    // Texto tests for NULL before it calls this, so v always holds a value. Numbers are written
    // bare, without going through the quoting of SQLValue.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(v.toLongLong());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Seventeen significant digits are enough to read the same double back; with fewer, the
    // equality on the last row's value could miss it and the next page would start at the wrong
    // place.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    default: return ModGlobal::gDB->SQLValue(v, QStringLiteral("'"));
    }
}

// Orders listed only while a line of a finished preparation still has something to invoice.
const char* const kPreparado =
    "(SELECT TOP 1 i.cantidadafacturar FROM v_mv_cpteinsumos i INNER JOIN mv_preparacion_detalles d ON d.tc = i.tc AND "
    "d.idcomprobante = i.idcomprobante AND d.IdArticulo = i.IdArticulo INNER JOIN mv_preparacion p ON "
    "p.idpreparacion = d.idpreparacion WHERE i.TC = V_MV_CPTE.TC AND i.idcomprobante = V_MV_CPTE.idcomprobante AND "
    "NOT p.fecha_finalizacion IS NULL AND i.cantidadafacturar > 0 AND i.cantidadafacturar - ISNULL((SELECT "
    "MAX(a.CantidadAplicada) FROM VT_V_MV_INSUMOS_APLICACION a WHERE a.TCO_ORIGEN = i.TC AND a.IdComprobanteOrigen = "
    "i.idcomprobante AND LTRIM(a.IDARTICULO) = LTRIM(i.IDARTICULO)), 0) > 0)";

}  // namespace

// Writes the statement from its parts and changes none of them, so one SentenciaCptes serves all
// the pages of a run. Paging goes by key and not by row count: the next page is asked for with the
// order values of the last row read.
QString SentenciaCptes::Texto(int top, const std::vector<vb::Variant>* desde) const {
    QString lista = columnas;
    // The order's columns are read back from each page's last row, so the result must hold them.
    if (desde || top > 0) {
        // A select list that begins with an asterisk already brings the source's columns, so no
        // order column is added to it.
        const bool todas = columnas.trimmed().startsWith(QLatin1Char('*'));
        QStringList nombres;
        // The split also cuts inside function calls. ISNULL(OBSERVACIONES, COMENTARIOS) AS
        // OBSERVACIONES gives two pieces: the first matches no order column and the second still
        // yields its alias, which is enough for this check.
        for (const QString& c : columnas.split(QLatin1Char(','))) {
            const QString t = c.trimmed();
            // An alias is the name the result carries, so it takes precedence over the expression
            // before it. The last AS in the piece is the one used.
            const qsizetype as = t.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
            nombres << NombreCampo(as >= 0 ? t.mid(as + 4) : t).toUpper();
        }
        // Names are compared without table prefix and in upper case. For example, a list with
        // IDCOMPROBANTE but no IDCOMPLEMENTO, ordered by both, gets only IDCOMPLEMENTO added at
        // its end.
        for (const Orden& o : orden)
            if (!todas && !nombres.contains(NombreCampo(o.columna).toUpper())) lista += QStringLiteral(", ") + o.columna;
    }
    QStringList donde;
    // Blank conditions are dropped here, which lets ArmaSentencia list optional ones as empty
    // strings without leaving a stray AND.
    for (const QString& c : condiciones)
        if (!c.trimmed().isEmpty()) donde << c;
    // The values pair with the order columns by position, so a list of another length is ignored
    // and no continuation is written.
    if (desde && desde->size() == orden.size()) {
        // After the row (x1, x2, ...): a1 after x1, or a1 = x1 and a2 after x2, and so on; NULL
        // comes first ascending and last descending, as the layer sorts it.
        QStringList alternativas;
        QStringList iguales;
        // With order a DESC, b and a last row of 5 and 7, this builds ((a < 5 OR a IS NULL) OR a =
        // 5 AND b > 7). AND binds tighter than OR, so the tie terms need no brackets of their own,
        // while the descending alternative does because it holds an OR.
        for (size_t k = 0; k < orden.size(); ++k) {
            const QString& a = orden[k].columna;
            const vb::Variant& x = (*desde)[k];
            const bool nulo = vb::IsNull(x);
            // Stays empty when a descending column was NULL in the last row: NULL sorts last
            // there, so nothing can follow on this column and only the later columns can still
            // move forward.
            QString despues;
            if (orden[k].descendente)
                despues = nulo ? QString() : QStringLiteral("(") + a + QStringLiteral(" < ") + Valor(x) + QStringLiteral(" OR ") + a + QStringLiteral(" IS NULL)");
            else
                despues = nulo ? a + QStringLiteral(" IS NOT NULL") : a + QStringLiteral(" > ") + Valor(x);
            if (!despues.isEmpty()) alternativas << (iguales.isEmpty() ? despues : iguales.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + despues);
            // Ties on this column become a precondition for the columns after it. NULL needs IS
            // NULL, because an equals sign against NULL is never true in SQL.
            iguales << (nulo ? a + QStringLiteral(" IS NULL") : a + QStringLiteral(" = ") + Valor(x));
        }
        // No alternative means no row can follow. The false condition yields an empty page;
        // leaving it out would list the first page again.
        donde << (alternativas.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(") + alternativas.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
    }
    QStringList orden_;
    for (const Orden& o : orden) orden_ << (o.descendente ? o.columna + QStringLiteral(" DESC") : o.columna);
    // A top of 0 writes no TOP at all, so the whole result is read.
    return QStringLiteral("SELECT ") + (top > 0 ? QStringLiteral("TOP ") + QString::number(top) + QLatin1Char(' ') : QString()) + lista +
           QStringLiteral(" FROM ") + origen + (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "))) +
           (agrupado.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + agrupado) +
           (orden_.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orden_.join(QStringLiteral(", ")));
}

// The number box wins: when it holds a search, the name box is ignored. With neither in use the
// result is empty and Texto drops it.
QString FrmConsComprobantes::Busqueda() const {
    // A missing box, a blank one and one still showing its placeholder all give an empty string,
    // meaning no restriction.
    const auto usa = [](const QLineEdit* caja, const char* cartel) {
        const QString t = caja ? caja->text().trimmed() : QString();
        return !t.isEmpty() && t.compare(QLatin1String(cartel), Qt::CaseInsensitive) != 0 ? t : QString();
    };
    const QString numero = usa(TxtNumero, kCartelNumero);
    if (!numero.isEmpty()) return QStringLiteral("IDCOMPROBANTE LIKE ") + ModGlobal::LiteralSQL(QLatin1Char('%') + numero + QLatin1Char('%'));
    const QString nombre = usa(TxtNombre, kCartelNombre);
    if (!nombre.isEmpty()) return QStringLiteral("NOMBRE LIKE ") + ModGlobal::LiteralSQL(QLatin1Char('%') + nombre + QLatin1Char('%'));
    return QString();
}

// Chooses the statement by TC, marks, caller's condition and settings, without running it. The
// order of the cases matters: the pending cases of RMC and RM come before the general ones, and
// RM, NP or PR without the pending mark reach the later branches. Conditions may be empty here,
// since Texto skips those.
SentenciaCptes FrmConsComprobantes::ArmaSentencia() const {
    using O = SentenciaCptes::Orden;
    const QString tipo = QStringLiteral("TC = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(TC.trimmed(), 4));
    const QString busca = Busqueda();
    const bool conFiltro = !filtro.trimmed().isEmpty();
    const QString f = conFiltro ? filtro : QString();
    const bool preparados =
        ModGlobal::Cfg(QStringLiteral("FacturaNPPreparadas")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    const QString nueve = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe");
    // Both names carry the same value, the remarks or else the comments, so the row's reference
    // cell shows the same text whichever of the two it reads.
    const QString observaciones = QStringLiteral(", ISNULL(OBSERVACIONES, COMENTARIOS) AS OBSERVACIONES, "
                                                 "ISNULL(OBSERVACIONES, COMENTARIOS) AS COMENTARIOS");
    // The second column breaks ties between equal numbers. Without it, rows sharing the last
    // number of a page would fail the strict comparison of the next page and be skipped.
    const std::vector<O> ordenA = {{QStringLiteral("IDCOMPROBANTE"), true}, {QStringLiteral("IDCOMPLEMENTO"), false}};
    const std::vector<O> ordenAId = {{QStringLiteral("IDCOMPROBANTE"), true}, {QStringLiteral("ID"), false}};
    const std::vector<O>& ordenB = ordenA;
    const auto de = [](const char* tabla) { return QLatin1String(tabla) + QStringLiteral(" with(nolock)"); };
    SentenciaCptes s;

    if (EsTipo(TC, {"RMC"}) && mPendientes) {
        s = {QStringLiteral("CUENTA, ANULADA, Nombre, TC, IDCOMPROBANTE, ID, FECHA, Importe"), de("C_RemitosPendientes"),
             {tipo, busca, f}, {}, ordenAId};
    } else if (EsTipo(TC, {"RM"}) && mPendientes) {
        // An invoice made from a delivery note does not finish it; a note whose every line the
        // vouchers made from it took whole has nothing left to load, so the lists leave it out.
        const QString conLineaPendiente = QStringLiteral(
            "EXISTS (SELECT 1 FROM V_RemitosPendientes p WHERE p.TC = V_MV_CPTE.TC AND p.IDCOMPROBANTE = "
            "V_MV_CPTE.IDCOMPROBANTE AND p.IdComplemento = V_MV_CPTE.IdComplemento)");
        // This setting moves the query to V_RemitosPendientes. With a caller's condition it is
        // enough by itself; without one, EntregaParcialRemito must also be off, otherwise the
        // vouchers are read from V_MV_CPTE with the open-line test.
        const bool contado = ModGlobal::CfgEsSI(QStringLiteral("UsaRemitoContado"));
        if (conFiltro && contado)
            s = {nueve + QStringLiteral(", '' AS OBSERVACIONES"), de("V_RemitosPendientes"), {tipo, busca, f}, {}, ordenA};
        else if (conFiltro)
            s = {nueve + observaciones + QStringLiteral(", FechaHora_Grabacion"), de("V_MV_CPTE"),
                 {QStringLiteral("COMPLEMENTARIO = 0"), tipo, busca, f, QStringLiteral("FINALIZADA = 0"), QStringLiteral("BLOQUEADA = 0"),
                  conLineaPendiente},
                 {}, ordenA};
        else if (contado && !ModGlobal::CfgEsSI(QStringLiteral("EntregaParcialRemito")))
            s = {nueve, de("V_RemitosPendientes"), {tipo, busca}, {}, ordenA};
        else
            s = {nueve + QStringLiteral(", Fechahora_grabacion, fechahora_modificacion"), de("V_MV_CPTE"),
                 {QStringLiteral("COMPLEMENTARIO = 0"), tipo, busca, QStringLiteral("FINALIZADA = 0"), QStringLiteral("BLOQUEADA = 0"),
                  conLineaPendiente},
                 {}, ordenA};
    } else if (EsTipo(TC, {"T3"})) {
        s = {QStringLiteral("*"), de("V_MV_CPTETERCEROS"), {}, {},
             {{QStringLiteral("ID"), false}, {QStringLiteral("IDCOMPROBANTE"), false}, {QStringLiteral("IDCOMPLEMENTO"), false}}};
    } else if (EsTipo(TC, {"NCPE", "NDPR"})) {
        // The pending entries: their first lines, unless the caller names which.
        s = {QStringLiteral("*"), de("MV_ASIENTOS"), {tipo, conFiltro ? f : QStringLiteral("SECUENCIA = 1")}, {},
             {{QStringLiteral("SUCURSAL"), false}, {QStringLiteral("NUMERO"), false}, {QStringLiteral("LETRA"), true}, {QStringLiteral("Id"), false}}};
    } else if (EsTipo(TC, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC"})) {
        // RMC arrives here only without the pending mark, since its pending case was taken above.
        s = {QStringLiteral("*"), de("C_MV_CPTE"), {tipo, busca, f}, {}, ordenA};
    } else if (EsTipo(TC, {"OT"})) {
        const QString diez = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe");
        const QString doce = diez + QStringLiteral(", FechaHora_Grabacion, FechaHOra_Modificacion");
        s = {mPendientes || conFiltro ? doce : diez, de("V_OT_Pendientes"), {tipo, busca, f}, {}, ordenA};
    } else if (EsTipo(TC, {"NP"}) && mPendientes) {
        // FechaPreparacion has to be selected: Fila leaves out a pending order whose preparation
        // date is empty, so without this column no such row would be listed.
        const QString pedidos = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, FECHA, Importe, "
                                               "FechaPreparacion, fechahora_grabacion, IdPalm") +
                                observaciones;
        const QString estampas = QStringLiteral(", Fechahora_grabacion, fechahora_modificacion");
        // The subquery appears twice because SQL Server does not let WHERE refer to an alias of
        // the select list. It gives NULL when no line qualifies, and NULL > 0 is not true, so such
        // orders drop out.
        if (preparados)
            s = {QStringLiteral("*, ") + QLatin1String(kPreparado) + QStringLiteral(" AS preparado"), de("V_MV_CPTE"),
                 {tipo, busca, f, QStringLiteral("FINALIZADA = 0"), QStringLiteral("anulada = 0"), QLatin1String(kPreparado) + QStringLiteral(" > 0")},
                 {}, ordenA};
        else if (conFiltro)
            s = {pedidos + estampas, de("V_MV_CPTE"), {tipo, busca, f, QStringLiteral("FINALIZADA = 0"), QStringLiteral("anulada = 0")}, {}, ordenA};
        else
            s = {pedidos + QStringLiteral(", Observaciones") + estampas, de("V_MV_CPTE"),
                 {tipo, busca, QStringLiteral("FINALIZADA = 0"), QStringLiteral("anulada = 0")}, {}, ordenA};
    } else if (EsTipo(TC, {"PR"}) && mPendientes) {
        // The quotations in force (VigenciaPresupuestos days back from the server's date) and, with
        // NPSinAprobar "NO", only approved ones.
        const long dias = std::lround(vb::Val(ModGlobal::Cfg(QStringLiteral("VigenciaPresupuestos"))));
        // With 30 days and a server date of 31 March, quotations dated from 1 March on are listed.
        // Zero or a negative number gives an empty condition, so no age limit applies.
        const QString vigencia =
            dias > 0 ? QStringLiteral("fecha >= ") +
                           ModGlobal::gDB->SQLValue(vb::Variant(ModGlobal::FechaHoraServidor().date().addDays(-dias)), QStringLiteral("'"))
                     : QString();
        const QString aprobados =
            ModGlobal::Cfg(QStringLiteral("NPSinAprobar")).trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("APROBADO = 1")
                : QString();
        // Only the source V_MV_CPTE gets the FINALIZADA test; V_PR_PENDIENTES is read without it.
        if (conFiltro)
            s = {nueve + QStringLiteral(", comentarios, Fechahora_grabacion, fechahora_modificacion"), de("V_MV_CPTE"),
                 {tipo, busca, aprobados, f, vigencia, QStringLiteral("FINALIZADA = 0")}, {}, ordenA};
        else
            s = {nueve + QStringLiteral(", comentarios"), de("V_PR_PENDIENTES"), {tipo, busca, vigencia, aprobados}, {}, ordenA};
    } else if (EsTipo(TC, {"OC"})) {
        // SinWhere is needed because the caller's text is joined with AND after other conditions,
        // where a leading WHERE would break the statement.
        s = {QStringLiteral("FECHA, CUENTA, NOMBRE, ANULADA, APROBADO, TC, IDCOMPROBANTE, ID, Importe, comentarios, Garantia"), de("C_MV_CPTE"),
             {tipo, busca, QStringLiteral("APROBADO = 1"), QStringLiteral("FINALIZADO = 0"), QStringLiteral("ANULADA = 0"), SinWhere(f)},
             {}, ordenA};
    } else if (EsTipo(TC, {"FP"})) {
        s = {nueve + QStringLiteral(", Fechahora_grabacion, fechahora_modificacion"), de("V_MV_CPTE"),
             {tipo, SinWhere(f), busca, QStringLiteral("FINALIZADA = 0")}, {}, ordenA};
    } else if (EsTipo(TC, {"RM"}) && mTransporte) {
        // The trip's delivery notes invoiced and not yet reviewed, one row per movement.
        const QString columnas = QStringLiteral("V_MV_Stock.TC, V_MV_Stock.IDCOMPROBANTE, V_MV_Stock.IDCOMPLEMENTO, "
                                                "V_MV_Stock.FECHA, V_MV_Stock.CUENTAPROVEEDOR");
        // The same list serves as select list and GROUP BY, which folds the repeats that the join
        // makes when several applications match one note. It also holds all five order columns, so
        // Texto adds none that would be missing from the grouping.
        s = {columnas,
             QStringLiteral("V_MV_Stock LEFT JOIN MV_APLICACION ON V_MV_Stock.IDCOMPROBANTE = MV_APLICACION.IDComprobante_Origen AND "
                            "V_MV_Stock.TC = MV_APLICACION.Tco_Origen"),
             {QStringLiteral("V_MV_Stock.TC = 'RM'"), QStringLiteral("V_MV_Stock.IDVIAJE = 'TTE'"), QStringLiteral("V_MV_Stock.Revisado = 0"),
              QStringLiteral("(MV_APLICACION.TC = 'FC' OR MV_APLICACION.TC = 'TKFC' OR MV_APLICACION.TC = 'TK')"), SinWhere(f)},
             columnas,
             {{QStringLiteral("V_MV_Stock.FECHA"), true},
              {QStringLiteral("V_MV_Stock.IDCOMPROBANTE"), false},
              {QStringLiteral("V_MV_Stock.IDCOMPLEMENTO"), false},
              {QStringLiteral("V_MV_Stock.TC"), false},
              {QStringLiteral("V_MV_Stock.CUENTAPROVEEDOR"), false}}};
    } else {
        // Any other type, all the columns of the voucher.
        const bool np = EsTipo(TC, {"NP"});
        // For types other than NP this stays a plain asterisk and conPreparado stays empty, so the
        // branches below can be shared by RM and NP.
        const QString todas = np && preparados ? QStringLiteral("*, ") + QLatin1String(kPreparado) + QStringLiteral(" AS preparado")
                                               : QStringLiteral("*");
        const QString conPreparado = np && preparados ? QLatin1String(kPreparado) + QStringLiteral(" > 0") : QString();
        if (conFiltro && EsTipo(TC, {"RM", "NP"}))
            s = {todas, de("V_MV_CPTE"),
                 {QStringLiteral("COMPLEMENTARIO = 0"), tipo, busca, f, QStringLiteral("FINALIZADA = 0"), QStringLiteral("BLOQUEADA = 0"),
                  conPreparado},
                 {}, ordenB};
        else if (conFiltro)
            s = {QStringLiteral("*"), de("V_MV_CPTE"), {tipo, busca, f}, {}, ordenB};
        else if (EsTipo(TC, {"RM"}))
            s = {QStringLiteral("*"), de("V_MV_CPTE"), {QStringLiteral("COMPLEMENTARIO = 0"), QStringLiteral("BLOQUEADA = 0"), tipo, busca}, {}, ordenB};
        else
            s = {todas, de("V_MV_CPTE"), {tipo, busca, conPreparado}, {}, ordenB};
    }
    return s;
}
