// The grid's count and page reads. The count is one COUNT over the source; a page is read by
// seek from the edge row of the page on screen (next, previous), from the nearer end (first,
// last), or by finding its first row through the order columns alone (a jump), so that no read
// grows with the page number; an order by expressions, a join or a group by is paged by offset,
// and a stored procedure runs once per load with its pages cut from that result.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "controls/VqDbGrid.h"
#include "controls/VqDbGrid_ListaPaginas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Currency.h"
#include <QDateTime>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

using namespace ConsultaPaginada;

namespace {

// Prefix of the hidden columns that carry the order values of each row, as in kr_orden0 and
// kr_orden1.
const QString kExtra = QStringLiteral("kr_orden");

// The page count for `total` rows in pages of `tamanio`.
int32_t Paginas(int32_t total, long tamanio) {
    if (tamanio <= 0 || total <= 0) return 0;
    // Rounds up: 101 rows in pages of 50 give 150 / 50 = 3, and 100 rows give 149 / 50 = 2. The
    // sum is made in 64 bits so it can't overflow near the top of the 32-bit range.
    return static_cast<int32_t>((static_cast<long long>(total) + tamanio - 1) / tamanio);
}

}  // namespace

// Such a source has no single table to seek in, so LeePagina reads it whole as a derived table and
// pages by offset.
bool VqDbGrid::FuenteDerivada() const {
    return mSql.contains(QLatin1String(" join "), Qt::CaseInsensitive) ||
           mSql.contains(QLatin1String(" group by "), Qt::CaseInsensitive);
}

bool VqDbGrid::FuenteProcedimiento() const { return mSql.contains(QLatin1String("exec "), Qt::CaseInsensitive); }

// Takes the first word after FROM, so a table alias isn't included: "FROM Ventas v WHERE" gives
// "Ventas". Without FROM the result is empty.
QString VqDbGrid::TablaPaginada() const {
    const qsizetype from = mSql.indexOf(QLatin1String("FROM "), 0, Qt::CaseInsensitive);
    if (from < 0) return QString();
    const QString resto = mSql.mid(from + 5).trimmed();
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
    return (blanco < 0 ? resto : resto.left(blanco)).trimmed();
}

// LeePagina and NulosPosibles read mWhere, so this has to run before them. The source's condition
// is cut out up to its order by, and the filter is joined with AND, or opens a where of its own if
// the source has none. When mFind is 1 the filter is left out.
void VqDbGrid::ArmaWhere() {
    const QString filtro = mFind != 1 ? mFiltro : QString();
    const qsizetype where = mSql.indexOf(QLatin1String("WHERE"), 0, Qt::CaseInsensitive);
    if (where < 0) {
        mWhere = filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
        return;
    }
    const qsizetype orden = mSql.indexOf(QLatin1String("order by"), where, Qt::CaseInsensitive);
    mWhere = orden < 0 ? mSql.mid(where) : mSql.mid(where, orden - where);
    if (!filtro.isEmpty()) mWhere += QStringLiteral(" AND ") + filtro;
}

// Turns captions back into what the table can select: "[Precio Venta]|[Nombre]" becomes "[Precio]
// as [Precio Venta]|[Nombre]". Items are split at bars or at a comma followed by a blank, so
// callers with bare commas swap them for bars first.
QString VqDbGrid::AplicaEquivalencias(const QString& lista) const {
    QString resultado = lista;
    QString copia = lista;
    copia.replace(QLatin1String(", "), QLatin1String("|"));
    // The closing bar ends the last item like the others; each pass cuts one item off, so the loop
    // ends.
    copia += QLatin1Char('|');
    while (!copia.trimmed().isEmpty()) {
        const qsizetype barra = copia.indexOf(QLatin1Char('|'));
        const QString item = barra < 0 ? copia : copia.left(barra);
        copia = barra < 0 ? QString() : copia.mid(barra + 1);
        const QString respuesta = EquiCampo(item, false);
        if (respuesta != item && !item.isEmpty())
            resultado.replace(item, respuesta + QStringLiteral(" as ") + item, Qt::CaseInsensitive);
    }
    return resultado;
}

// Writes an order value as SQL text for the seek conditions, so it must compare as the column
// itself does. Numbers go unquoted, text and dates quoted.
QString VqDbGrid::Literal(const vb::Variant& valor) const {
    if (vb::IsNull(valor) || vb::IsEmpty(valor)) return QStringLiteral("NULL");
    switch (valor.metaType().id()) {
    case QMetaType::QString: return ModGlobal::LiteralSQL(valor.toString());
    case QMetaType::QDateTime:
        return ModGlobal::LiteralSQL(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::QDate: return ModGlobal::LiteralSQL(valor.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
        return QString::number(valor.toLongLong());
    // Seventeen significant digits bring a double back exactly; fewer could place an edge row on
    // the wrong side of the comparison.
    case QMetaType::Double: case QMetaType::Float: return QString::number(valor.toDouble(), 'g', 17);
    default: break;
    }
    // Currency is written through its own text, without passing through a double.
    if (valor.canConvert<vb::Currency>() && valor.metaType() == QMetaType::fromType<vb::Currency>())
        return valor.value<vb::Currency>().ToString();
    return ModGlobal::LiteralSQL(UtilTexto().TextoCampo(valor));
}

// Returns false when the recordset isn't open. A query without rows returns true with the names
// and types filled in, so callers test Valores for that. Whatever filas held before is discarded.
bool VqDbGrid::LeeFilas(const QString& sql, Filas& filas, int) {
    filas = Filas{};
    mUltimaConsulta = sql;
    // The query is opened from a copy, which keeps the text in mUltimaConsulta apart from the one
    // handed to the data layer.
    QString texto = sql;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    db.AbrirRecordset(texto, rs);
    if (rs.State() != ado::adStateOpen) return false;
    const int n = rs.FieldCount();
    for (int i = 0; i < n; ++i) {
        filas.Nombres << rs.Fields(i).Name;
        filas.Tipos.push_back(rs.Fields(i).Type);
    }
    for (; !rs.EOF_(); rs.MoveNext()) {
        std::vector<vb::Variant> fila;
        fila.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) fila.push_back(rs.Fields(i).Value);
        filas.Valores.push_back(std::move(fila));
    }
    db.CierraRecordset(rs);
    return true;
}

// Leaves the header and one blank row. Columns are added if the names need them but not taken
// away, and names start at column 1, since column 0 is the fixed one.
void VqDbGrid::VaciaGrilla(const QStringList& nombres) {
    ui::GridModel& g = *MsFlexGrid;
    g.SetRedraw(false);
    g.Clear();
    if (g.Cols() < nombres.size() + 1) g.SetCols(static_cast<int>(nombres.size()) + 1);
    for (qsizetype i = 0; i < nombres.size(); ++i) g.SetTextMatrix(0, static_cast<int>(i) + 1, nombres[i]);
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
    g.SetRedraw(true);
}

void VqDbGrid::MuestraFilas(const Filas& filas, int extras) {
    ui::GridModel& g = *MsFlexGrid;
    const UtilTexto util;
    // The last extras fields are order values for paging and stay off the screen: 5 fields with 2
    // extras show 3 columns, and the grid gets 4 with the fixed one.
    const int columnas = static_cast<int>(filas.Nombres.size()) - extras;
    g.SetRedraw(false);
    g.Clear();
    g.SetRows(static_cast<int>(filas.Valores.size()) + 1);
    g.SetCols(columnas + 1);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c + 1, filas.Nombres[c]);
    for (size_t r = 0; r < filas.Valores.size(); ++r)
        for (int c = 0; c < columnas; ++c)
            g.SetTextMatrix(static_cast<int>(r) + 1, c + 1, util.TextoCampo(filas.Valores[r][static_cast<size_t>(c)]));
    g.SetRedraw(true);
}

// Counts the rows if the total is 0, works out the number of pages, refills the page list and
// selects the current page. The page itself is read through MuestraPagina, whose selection calls
// the list's handler.
void VqDbGrid::CargarPaginas() {
    Pbar->setRange(0, 100);
    Progreso(30);
    CmdCancel->show();
    if (mCancelarCarga) return;
    if (mTotalRegistros == 0) {
        QString texto;
        if (mFiltro.isEmpty()) {
            mSQLCompleto = mSql;
            texto = mSql;
        } else {
            if (mSql.contains(QLatin1String("Order by"), Qt::CaseInsensitive)) {
                // The order by has to go first, because the filter is appended at the end of the
                // text and a condition can't follow it.
                texto = SinOrden(mSql);
            } else {
                const QString lista = mCamposSel.isEmpty() ? mCampos : mCamposSel;
                const qsizetype from = mSql.indexOf(QLatin1String(" FROM"), 0, Qt::CaseInsensitive);
                texto = QStringLiteral("SELECT ") + AplicaEquivalencias(lista) + (from < 0 ? QString() : mSql.mid(from));
            }
            texto += mSql.contains(QLatin1String("Where"), Qt::CaseInsensitive) ? QStringLiteral(" and ") + mFiltro
                                                                                   : QStringLiteral(" where ") + mFiltro;
            // The column lists may be held with bars, which SQL doesn't take as separators.
            texto.replace(QLatin1Char('|'), QLatin1Char(','));
            mSQLCompleto = texto;
        }
        if (FuenteProcedimiento()) {
            // A procedure isn't counted by query; its total is the size of the result already
            // held, or 0 before it has been read.
            mTotalRegistros = mProcedimientoLeido ? static_cast<int32_t>(mResultadoProcedimiento.Valores.size()) : 0;
        } else {
            Filas cuenta;
            mUltimaCuenta = Cuenta(texto);
            if (LeeFilas(mUltimaCuenta, cuenta) && !cuenta.Valores.empty())
                mTotalRegistros = static_cast<int32_t>(cuenta.Valores[0][0].toLongLong());
        }
        // The rows may have changed: the page on screen no longer tells where the next one starts.
        mPaginaMostrada = 0;
        // Empties the cached key too, so NulosPosibles asks the table again.
        mFormaNulos.clear();
        if (mTotalRegistros == 0) {
            // A filter that finds nothing is dropped, so it doesn't weigh on the next count.
            mFiltro.clear();
            ui::GridModel& g = *MsFlexGrid;
            g.SetCols(2);
            g.SetFixedCols(1);
            for (qsizetype i = 0; i < mNombresCampos.size(); ++i) {
                g.SetCols(static_cast<int>(i) + 3);
                g.SetTextMatrix(0, static_cast<int>(i) + 1, mNombresCampos[i]);
            }
            g.SetRows(2);
            for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
        }
    }
    Progreso(70);
    const int32_t paginas = Paginas(mTotalRegistros, mPageSize);
    Progreso(90);
    // With no pages this gives 0, which MuestraPagina raises to 1.
    if (mPaginaActual > paginas) mPaginaActual = paginas;
    mUltimaPagina = paginas;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        // With nothing selected, MuestraPagina sees a change even if the page number is the same,
        // and so loads it with the new size or filter.
        cboPagSelect->setCurrentIndex(-1);
        // At least one entry stays in the list, so that page 1 can be selected, and read, for an
        // empty source too.
        mListaPaginas->SetPaginas(std::max<int32_t>(paginas, 1));
        cboPagSelect->setCurrentIndex(-1);
    }
    Progreso(100);
    MuestraPagina();
    CmdCancel->hide();
}

// Tells the seek which order columns may hold nulls, at the cost of one short query per column.
// The answer is kept for as long as table, condition and order stay the same.
std::vector<bool> VqDbGrid::NulosPosibles() {
    const QString forma = TablaPaginada() + QLatin1Char('|') + mWhere + QLatin1Char('|') + TextoOrden(mOrdenTotal);
    if (forma == mFormaNulos) return mNulos;
    mNulos.assign(mOrdenTotal.size(), false);
    const QString tabla = TablaPaginada();
    // The last order item isn't queried and stays false. Writing i + 1 on the left keeps the test
    // right for an empty order, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < mOrdenTotal.size(); ++i) {
        Filas hay;
        const QString sql = QStringLiteral("SELECT TOP 1 ") + mPrimaryKey + QStringLiteral(" FROM ") + tabla + QLatin1Char(' ') +
                            Condiciones(mWhere, mOrdenTotal[i].Expresion + QStringLiteral(" IS NULL"));
        // A query that fails counts as nulls found, the answer that assumes less.
        mNulos[i] = !LeeFilas(sql, hay) || !hay.Valores.empty();
    }
    mFormaNulos = forma;
    return mNulos;
}

// Reads filasPagina rows from the point that condicion marks, or from the end of the order if it
// is empty. Backwards, the rows nearest the edge come first: before row 101 the query gives 100
// down to 51, and the reversal puts them back as 51 to 100.
bool VqDbGrid::LeePorBusqueda(const QString& lista, const QString& condicion, bool invertido, long filasPagina, Filas& filas) {
    const QString where = condicion.isEmpty() ? mWhere.trimmed() : Condiciones(mWhere, condicion);
    const QString sql = QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + TablaPaginada() +
                        (where.isEmpty() ? QString() : QLatin1Char(' ') + where) + QStringLiteral(" ORDER BY ") +
                        TextoOrden(mOrdenTotal, invertido) + Tramo(0, filasPagina);
    if (!LeeFilas(sql, filas)) return false;
    if (invertido) std::reverse(filas.Valores.begin(), filas.Valores.end());
    return true;
}

// Picks the cheapest way to read page mPaginaActual and remembers its first and last rows, from
// which the neighbouring pages are read. On return, extras is the number of trailing columns that
// aren't to be shown.
bool VqDbGrid::LeePagina(const QString& lista, Filas& filas, int& extras) {
    extras = 0;
    const long n = mPageSize > 0 ? mPageSize : 1;
    const int32_t p = std::max<int32_t>(mPaginaActual, 1);
    // Rows before the page: page 3 in pages of 50 skips 100.
    const long saltear = static_cast<long>(p - 1) * n;
    if (FuenteProcedimiento()) {
        if (!mProcedimientoLeido) return false;
        filas.Nombres = mResultadoProcedimiento.Nombres;
        filas.Tipos = mResultadoProcedimiento.Tipos;
        filas.Valores.clear();
        const auto& todas = mResultadoProcedimiento.Valores;
        for (size_t i = static_cast<size_t>(saltear); i < todas.size() && i < static_cast<size_t>(saltear + n); ++i)
            filas.Valores.push_back(todas[i]);
        return true;
    }
    if (mPrimaryKey.isEmpty()) mPrimaryKey = QStringLiteral("ID");
    // The key goes into the order so that rows with equal values keep a fixed place; otherwise a
    // row could show on two pages or on none.
    mOrdenTotal = OrdenTotal(LeeOrden(mOrderBy), mPrimaryKey);
    if (FuenteDerivada()) {
        std::vector<ItemOrden> orden = LeeOrden(mOrderBy);
        // Paging by offset needs an order, so the first column stands in when none was asked for.
        if (orden.empty() && !mNombresCampos.isEmpty()) orden.push_back({QLatin1Char('[') + mNombresCampos[0] + QLatin1Char(']'), false});
        // The key can be used here only if the source lists it, as a derived table shows nothing
        // but its own columns.
        if (mNombresCampos.contains(NombreColumna(mPrimaryKey), Qt::CaseInsensitive)) orden = OrdenTotal(orden, mPrimaryKey);
        return LeeFilas(PaginaDerivada(mSql, orden, saltear, n), filas);
    }
    const QString tabla = TablaPaginada();
    const QString orden = TextoOrden(mOrdenTotal);
    // A seek needs every order item to be a column of the table, not a converted column of the list.
    bool busca = true;
    for (const ItemOrden& o : mOrdenTotal) {
        const QString nombre = NombreColumna(o.Expresion);
        // With "CONVERT(NVARCHAR,[Fecha],103) AS [Fecha]" in the list, ORDER BY [Fecha] would sort
        // by the converted text while the seek compared the table's dates, so such a list is paged
        // by offset.
        busca = busca && EsColumna(o.Expresion) &&
                !lista.contains(QStringLiteral("AS [") + nombre + QLatin1Char(']'), Qt::CaseInsensitive);
    }
    if (!busca) return LeeFilas(Pagina(lista, tabla, mWhere, orden, saltear, n), filas);

    // The raw order values travel with each row, because the shown columns may lack them.
    QString conExtras = lista;
    for (size_t i = 0; i < mOrdenTotal.size(); ++i)
        conExtras += QStringLiteral(", ") + mOrdenTotal[i].Expresion + QStringLiteral(" AS [") + kExtra + QString::number(i) +
                     QLatin1Char(']');
    extras = static_cast<int>(mOrdenTotal.size());
    // An edge row is good only for the query it came from, so table, condition, order, list and
    // page size all go into this text.
    const QString forma = tabla + QLatin1Char('|') + mWhere + QLatin1Char('|') + orden + QLatin1Char('|') + lista +
                          QLatin1Char('|') + QString::number(n);
    const bool mismaForma = forma == mFormaMostrada && mPaginaMostrada > 0;
    bool leido = false;
    if (p == 1) {
        leido = LeeFilas(Pagina(conExtras, tabla, mWhere, orden, 0, n), filas);
    } else if (mismaForma && p == mPaginaMostrada + 1 && mUltimo.Valido) {
        leido = LeePorBusqueda(conExtras, Busqueda(mOrdenTotal, mUltimo.Literales, NulosPosibles(), true), false, n, filas);
    } else if (mismaForma && p == mPaginaMostrada - 1 && mPrimero.Valido) {
        leido = LeePorBusqueda(conExtras, Busqueda(mOrdenTotal, mPrimero.Literales, NulosPosibles(), false), true, n, filas);
    } else if (p == mUltimaPagina) {
        // Read from the end, so its exact size is needed: 1030 rows in pages of 50 leave 30 on
        // page 21. Asking for 50 would repeat rows of page 20.
        const long enUltima = mTotalRegistros - saltear;
        leido = LeePorBusqueda(conExtras, QString(), true, enUltima > 0 ? enUltima : n, filas);
    } else {
        // A jump: the page's first row found through the order columns alone, from the nearer end.
        QStringList columnas;
        for (const ItemOrden& o : mOrdenTotal) columnas << o.Expresion;
        const bool desdeFinal = saltear > mTotalRegistros / 2;
        // The same row counted from the other end: with 10000 rows, page 150 of 50 skips 7450,
        // over half, so the inverted order skips 9999 - 7450 = 2549.
        const long desplazamiento = desdeFinal ? mTotalRegistros - 1 - saltear : saltear;
        Filas primera;
        const QString w = mWhere.trimmed();
        const QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabla +
                            (w.isEmpty() ? QString() : QLatin1Char(' ') + w) + QStringLiteral(" ORDER BY ") +
                            TextoOrden(mOrdenTotal, desdeFinal) + Tramo(std::max(desplazamiento, 0L), 1);
        if (LeeFilas(sql, primera) && !primera.Valores.empty()) {
            QStringList literales;
            for (const vb::Variant& v : primera.Valores[0]) literales << Literal(v);
            // Unlike the step to the next page, the row found belongs to the page, hence the
            // further true.
            leido = LeePorBusqueda(conExtras, Busqueda(mOrdenTotal, literales, NulosPosibles(), true, true), false, n, filas);
        } else {
            // When the first row can't be found, the page is still read by plain offset.
            leido = LeeFilas(Pagina(conExtras, tabla, mWhere, orden, saltear, n), filas);
        }
    }
    // The edges are cleared before the result is tested, so a failed read leaves nothing to seek
    // from.
    mPrimero = Borde{};
    mUltimo = Borde{};
    mPaginaMostrada = 0;
    if (!leido) return false;
    // Position of the first hidden column, right after the shown ones.
    const int base = static_cast<int>(filas.Nombres.size()) - extras;
    auto borde = [&](const std::vector<vb::Variant>& fila) {
        Borde b;
        for (int i = 0; i < extras; ++i) b.Literales << Literal(fila[static_cast<size_t>(base + i)]);
        b.Valido = true;
        return b;
    };
    // An empty page leaves both edges invalid, and the next read then takes one of the ways that
    // don't need them.
    if (!filas.Valores.empty()) {
        mPrimero = borde(filas.Valores.front());
        mUltimo = borde(filas.Valores.back());
    }
    mPaginaMostrada = p;
    mFormaMostrada = forma;
    return true;
}

// Reads and shows the current page. The order and condition are built first because LeePagina
// works from them, and the widths, controls and ordinals follow once the cells are filled.
void VqDbGrid::CargarGrid() {
    Pbar->setRange(0, 100);
    Progreso(10);
    ArmaOrden();
    Progreso(20);
    ArmaWhere();
    Progreso(30);
    QString lista;
    if (!mCamposSel.isEmpty()) {
        mCamposSel.replace(QLatin1Char(','), QLatin1Char('|'));
        lista = mCamposSel;
    } else {
        // The comma inside the type isn't a separator, so it is swapped for another character
        // while the rest become bars, then put back: "Decimal(10,2)),Y" ends as
        // "Decimal(10,2))|Y". As mCampos keeps this form, the swap must also stand being repeated
        // on the next load.
        mCampos.replace(QLatin1String("Decimal(10,2)"), QStringLiteral("Decimal(10") + QChar(0x00E2) + QStringLiteral("2)"),
                        Qt::CaseInsensitive);
        mCampos.replace(QLatin1Char(','), QLatin1Char('|'));
        mCampos.replace(QChar(0x00E2), QLatin1Char(','));
        lista = mCampos;
    }
    lista = AplicaEquivalencias(lista);
    Progreso(40);
    lista.replace(QLatin1Char('|'), QLatin1Char(','));
    lista = lista.trimmed();
    Progreso(50);
    Filas filas;
    int extras = 0;
    bool leido = LeePagina(lista, filas, extras);
    DB_Dll& db = ModGlobal::gDB.Get();
    if (!leido && db.gCnn.ErrorsList().Count() > 0 && db.gCnn.ErrorsList().Item(0).NativeError == 207) {
        // A listed column the table lacks: the source itself, paged as a derived table.
        db.gCnn.ErrorsList().Clear();
        std::vector<ItemOrden> orden = LeeOrden(mOrderBy);
        // Outside the derived table only output names exist, so each order item is cut down to its
        // bracketed column name.
        for (ItemOrden& o : orden) o.Expresion = QLatin1Char('[') + NombreColumna(o.Expresion) + QLatin1Char(']');
        if (orden.empty() && !mNombresCampos.isEmpty()) orden.push_back({QLatin1Char('[') + mNombresCampos[0] + QLatin1Char(']'), false});
        if (mNombresCampos.contains(NombreColumna(mPrimaryKey), Qt::CaseInsensitive)) orden = OrdenTotal(orden, mPrimaryKey);
        const long n = mPageSize > 0 ? mPageSize : 1;
        // LeePagina may have set this before it failed, and the query below has no hidden columns;
        // a count left over would hide real ones.
        extras = 0;
        leido = LeeFilas(PaginaDerivada(mSql, orden, static_cast<long>(std::max<int32_t>(mPaginaActual, 1) - 1) * n, n), filas);
        // These rows weren't read by seek, so the next page can't start from them.
        mPaginaMostrada = 0;
    }
    Progreso(60);
    if (!leido) {
        // The data layer has told the operator why; the grid keeps only its header.
        VaciaGrilla(mNombresCampos);
        Progreso(0);
        return;
    }
    if (filas.Valores.empty()) {
        mFiltro.clear();
        // Zero makes the next CargarPaginas count again.
        mTotalRegistros = 0;
        // The names of the hidden order columns are cut off the header.
        QStringList nombres = filas.Nombres.mid(0, filas.Nombres.size() - extras);
        VaciaGrilla(nombres);
    } else {
        MuestraFilas(filas, extras);
    }
    Progreso(70);
    if (!mAnchoColFijo) AjustarColumnas();
    Progreso(80);
    ActualizaControles();
    Progreso(90);
    AsignarOrdinal();
    Progreso(100);
    mCancelarCarga = false;
    // The host is told last, when cells, widths and controls are in place; a failed read returns
    // earlier and doesn't raise this event.
    if (mEventos) mEventos->PaginaCargada(mPaginaActual);
    Progreso(0);
}

// A number outside 1 to mUltimaPagina is ignored, and asking for the page already selected reads
// nothing, since MuestraPagina finds no change.
void VqDbGrid::CargarPagina(int32_t Cual) {
    if (Cual > mUltimaPagina || Cual < 1) return;
    mPaginaActual = Cual;
    MuestraPagina();
}

void VqDbGrid::ActualizaControles() {
    if (CboRegistros->currentText().isEmpty()) {
        if (mPageSize == 0) {
            // Raised so that a page-list selection made meanwhile doesn't load the grid again from
            // inside its own load.
            mCargandoPaginas = true;
            CboRegistros->SetListIndex(0, true);
        } else {
            CboRegistros->setEditText(QString::number(mPageSize));
        }
    }
    mCargandoPaginas = false;
    if (cboPagSelect->currentIndex() < 0 && cboPagSelect->ListCount() > 0) {
        const int indice = (mPaginaActual > mUltimaPagina ? mUltimaPagina : mPaginaActual) - 1;
        {
            const QSignalBlocker bloqueo(cboPagSelect);
            cboPagSelect->setCurrentIndex(std::max(indice, 0));
        }
        if (!mCargandoPaginas) cboPagSelect_Click();
    }
    if (CboFiltroCampo->currentText().isEmpty() && CboFiltroCampo->ListCount() > 0) CboFiltroCampo->SetListIndex(0);
    ui::GridModel& g = *MsFlexGrid;
    // A new layout may have fewer columns than the one that was sorted.
    if (mColOrden < g.Cols()) {
        // ArmaOrden takes the sort column from the grid's current one, so this keeps the same
        // column for the next page.
        g.SetCurrentCell(0, mColOrden);
        if (mOrdenSent == 1) g.SetCellBackColorAt(0, mColOrden, ui::RGB(217, 246, 210));
        else if (mOrdenSent == 2) g.SetCellBackColorAt(0, mColOrden, ui::RGB(238, 214, 238));
    }
    // Columns without a width get room for two X per caption letter: "Total" is given the width of
    // ten.
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) == 0)
            g.SetColWidth(c, ui::TextWidth(MSFlexGrid1, QString(2 * g.TextMatrix(0, c).size(), QLatin1Char('X'))));
}
