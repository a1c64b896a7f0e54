// The paged reads' texts; see ConsultaPaginada.h.
#include "controls/ConsultaPaginada.h"
#include <QRegularExpression>

namespace ConsultaPaginada {

namespace {

// Builds, as plain text, the SQL that reads a source a page at a time. LeeOrden splits an order
// clause into items, OrdenTotal adds the key so that rows tie only if the key repeats, and
// TextoOrden writes the items back. Pagina and PaginaDerivada put the order before the slice from
// Tramo, while Busqueda hands the items to the recursive Tras to get a condition relative to a
// known row. Nothing is kept between calls but the compiled regular expressions.
const QRegularExpression& PalabrasOrden() {
    static const QRegularExpression re(QStringLiteral("order\\s+by"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The operator of a step of the seek: towards the end of the order or towards its start.
QString Operador(bool desc, bool estricto) {
    if (desc) return estricto ? QStringLiteral(" < ") : QStringLiteral(" <= ");
    return estricto ? QStringLiteral(" > ") : QStringLiteral(" >= ");
}

// Builds the condition for items i onwards, the tail coming from the recursion. For A, ID both
// ascending with literals 5 and 9, going forward and leaving the row out, the last level gives ID
// > 9 and the first A >= 5 AND (A > 5 OR ID > 9). A result with an OR at its outer level is
// wrapped in parentheses, so callers can join it with AND.
QString Tras(const std::vector<ItemOrden>& orden, const QStringList& literales, const std::vector<bool>& admiteNulos,
             bool invertir, bool incluye, size_t i) {
    const QString& c = orden[i].Expresion;
    // The inequality acts as an exclusive or: reading backwards turns an ascending item into a
    // descending comparison, and the reverse.
    const bool desc = orden[i].Desc != invertir;
    const QString v = i < static_cast<size_t>(literales.size()) ? literales[static_cast<qsizetype>(i)] : QStringLiteral("NULL");
    const bool nulo = v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
    const bool nulos = i < admiteNulos.size() && admiteNulos[i];
    if (i + 1 == orden.size()) {
        if (!nulo) return c + Operador(desc, !incluye) + v;
        // A null last value: ascending the nulls come first, descending last.
        if (desc) return incluye ? c + QStringLiteral(" IS NULL") : QStringLiteral("1 = 0");
        return incluye ? QStringLiteral("1 = 1") : c + QStringLiteral(" IS NOT NULL");
    }
    const QString resto = Tras(orden, literales, admiteNulos, invertir, incluye, i + 1);
    // A comparison with NULL is never true in SQL, so a null item needs IS NULL tests. Descending,
    // what follows can only be other nulls, told apart by the remaining items; ascending, the rows
    // with a value follow too.
    if (nulo) {
        if (desc) return c + QStringLiteral(" IS NULL AND (") + resto + QLatin1Char(')');
        return QLatin1Char('(') + c + QStringLiteral(" IS NULL AND (") + resto + QStringLiteral(") OR ") + c +
               QStringLiteral(" IS NOT NULL)");
    }
    QString paso = c + Operador(desc, false) + v + QStringLiteral(" AND (") + c + Operador(desc, true) + v +
                   QStringLiteral(" OR ") + resto + QLatin1Char(')');
    // Descending, the nulls come after every value.
    if (desc && nulos) paso = QLatin1Char('(') + paso + QStringLiteral(" OR ") + c + QStringLiteral(" IS NULL)");
    return paso;
}

}  // namespace

std::vector<ItemOrden> LeeOrden(const QString& clausula) {
    QString texto = clausula.trimmed();
    const QRegularExpressionMatch m = PalabrasOrden().match(texto);
    if (m.hasMatch() && m.capturedStart() == 0) texto = texto.mid(m.capturedEnd());
    std::vector<ItemOrden> items;
    static const QRegularExpression direccion(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    auto agrega = [&](QString item) {
        item = item.trimmed();
        if (item.isEmpty()) return;
        ItemOrden o;
        const QRegularExpressionMatch d = direccion.match(item);
        if (d.hasMatch()) {
            o.Desc = d.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            item = item.left(d.capturedStart()).trimmed();
        }
        o.Expresion = item;
        items.push_back(o);
    };
    int nivel = 0;
    bool corchete = false, comilla = false;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar ch = texto[i];
        // A doubled quote inside a literal closes it and opens it again at once, so the comma in
        // 'it''s, ok' still does not split.
        if (comilla) { if (ch == QLatin1Char('\'')) comilla = false; continue; }
        if (corchete) { if (ch == QLatin1Char(']')) corchete = false; continue; }
        if (ch == QLatin1Char('\'')) comilla = true;
        else if (ch == QLatin1Char('[')) corchete = true;
        else if (ch == QLatin1Char('(')) ++nivel;
        else if (ch == QLatin1Char(')')) --nivel;
        else if (ch == QLatin1Char(',') && nivel == 0) {
            agrega(texto.mid(desde, i - desde));
            desde = i + 1;
        }
    }
    agrega(texto.mid(desde));
    return items;
}

bool EsColumna(const QString& expresion) {
    static const QRegularExpression re(QStringLiteral("^(\\w+\\.)?(\\[[^\\]]+\\]|\\w+)$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QString e = expresion.trimmed();
    // \w also matches digits, so "1" would pass as a name without this test. The match comes first
    // because front() must not be called on an empty text.
    return re.match(e).hasMatch() && !e.front().isDigit();
}

QString NombreColumna(const QString& expresion) {
    QString e = expresion.trimmed();
    if (!e.endsWith(QLatin1Char(']'))) {
        const qsizetype punto = e.lastIndexOf(QLatin1Char('.'));
        if (punto >= 0) e = e.mid(punto + 1);
        return e;
    }
    // Brackets may enclose dots, so the last [ marks the start, not the last dot. In a.[Nombre] it
    // is at 2 of 10 characters, which leaves 6 from position 3.
    const qsizetype abre = e.lastIndexOf(QLatin1Char('['));
    return e.mid(abre + 1, e.size() - abre - 2);
}

std::vector<ItemOrden> OrdenTotal(std::vector<ItemOrden> items, const QString& clave) {
    const QString nombre = NombreColumna(clave);
    for (const ItemOrden& o : items)
        if (EsColumna(o.Expresion) && NombreColumna(o.Expresion).compare(nombre, Qt::CaseInsensitive) == 0) return items;
    ItemOrden k;
    k.Expresion = clave.trimmed();
    k.Desc = !items.empty() && items.back().Desc;
    items.push_back(k);
    return items;
}

QString TextoOrden(const std::vector<ItemOrden>& orden, bool invertido) {
    QStringList partes;
    for (const ItemOrden& o : orden) partes << (o.Desc != invertido ? o.Expresion + QStringLiteral(" DESC") : o.Expresion);
    return partes.join(QStringLiteral(", "));
}

QString SinOrden(const QString& sql) {
    const QRegularExpressionMatch m = PalabrasOrden().match(sql);
    return m.hasMatch() ? sql.left(m.capturedStart()) : sql;
}

QString Cuenta(const QString& texto) {
    return QStringLiteral("SELECT COUNT(*) FROM (") + SinOrden(texto).trimmed() + QStringLiteral(") AS Cuenta");
}

QString Condiciones(const QString& where, const QString& condicion) {
    QString propio = where.trimmed();
    if (propio.startsWith(QLatin1String("where"), Qt::CaseInsensitive)) propio = propio.mid(5).trimmed();
    if (propio.isEmpty()) return QStringLiteral("WHERE ") + condicion;
    // The parentheses keep an OR in the caller's filter together: a=1 OR b=2 with ID > 9 gives
    // WHERE (a=1 OR b=2) AND ID > 9.
    return QStringLiteral("WHERE (") + propio + QStringLiteral(") AND ") + condicion;
}

QString Tramo(long saltear, long filas) {
    return QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(saltear).arg(filas);
}

// The order must not be empty: ORDER BY is written in any case, and OFFSET is valid only after it.
QString Pagina(const QString& lista, const QString& tabla, const QString& where, const QString& orden, long saltear,
               long filas) {
    const QString w = where.trimmed();
    return QStringLiteral("SELECT ") + lista.trimmed() + QStringLiteral(" FROM ") + tabla +
           (w.isEmpty() ? QString() : QLatin1Char(' ') + w) + QStringLiteral(" ORDER BY ") + orden + Tramo(saltear, filas);
}

QString PaginaDerivada(const QString& fuente, const std::vector<ItemOrden>& orden, long saltear, long filas) {
    std::vector<ItemOrden> fuera = orden;
    // Outside the derived table the inner aliases no longer exist, so a.[Nombre] becomes [Nombre];
    // expressions are left as written.
    for (ItemOrden& o : fuera)
        if (EsColumna(o.Expresion)) o.Expresion = QLatin1Char('[') + NombreColumna(o.Expresion) + QLatin1Char(']');
    return QStringLiteral("SELECT * FROM (") + SinOrden(fuente).trimmed() + QStringLiteral(") AS Paginacion ORDER BY ") +
           TextoOrden(fuera) + Tramo(saltear, filas);
}

QString Busqueda(const std::vector<ItemOrden>& orden, const QStringList& literales, const std::vector<bool>& admiteNulos,
                 bool despues, bool incluye) {
    if (orden.empty()) return QStringLiteral("1 = 1");
    // Going backwards is the same walk with the directions reversed: before the row 5, 9 of A, ID
    // it gives A <= 5 AND (A < 5 OR ID < 9). To get the rows nearest to that one first, the query
    // must be ordered by the inverted TextoOrden.
    return Tras(orden, literales, admiteNulos, !despues, incluye, 0);
}

}  // namespace ConsultaPaginada
