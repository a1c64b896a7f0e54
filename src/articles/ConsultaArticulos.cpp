// The article search's statements.
#include "articles/ConsultaArticulos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"

namespace ConsultaArticulos {

namespace {

// The filter boxes in the order they become conditions, and the start of each condition.
struct Fragmento {
    // Matched against the first member of each Filtro, ignoring case.
    const char* campo;
    const char* condicion;            // "begins with" and "contains" alike, or "contains" alone
    const char* comienzaCon;          // "begins with" on the trimmed column, when it has one
    const char* compras;              // in purchase-list mode, when it differs
};

// The order here is the order of the conditions in the statement. Each text ends inside an open
// quote, which CondicionFiltros closes after the value. A null comienzaCon or compras means that
// the general condition serves that case too.
constexpr Fragmento kFragmentos[] = {
    {"Codigo", " VT_RubroTipoArtDesc.IdArticulo like '", " LTRIM(VT_RubroTipoArtDesc.IdArticulo) like '",
     " V_ConsDeRubroTipoProvArt.IdArticulo like '"},
    {"DescripcionArticulo", " Descripcion like '", nullptr, nullptr},
    {"DescripcionRubro", " DescrRubros like '", nullptr, nullptr},
    {"DescripcionTipo", " DescrTipo like '", nullptr, nullptr},
    {"DescripcionFamilia", " DescrFamilia like '", nullptr, nullptr},
    {"CodigoArtProveedor", " CodigoArtProveedor like '", " LTRIM(CodigoArtProveedor) like '", nullptr},
    {"NombreProveedor", " NombreProveedor like '", nullptr, " Razon_Social like '"},
};

// A box that is missing and a box holding only blanks both give empty text, so the caller skips
// them alike.
QString Texto(const std::vector<Filtro>& cajas, const char* campo) {
    for (const Filtro& f : cajas)
        if (f.first.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return f.second.trimmed();
    return {};
}

// Adds the joining AND only when a condition is already there, so callers need not know which of
// them comes first.
void Agrega(QString& where, const QString& condicion) {
    if (!where.trimmed().isEmpty()) where += QStringLiteral(" AND ");
    where += condicion;
}

}  // namespace

// Text that is not a whole number or does not fit an int fails the conversion, so "abc", "0" and
// "-5" all give 1000.
int TopConsulta(const QString& Valor) {
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1000;
}

QString CondicionFiltros(const std::vector<Filtro>& Cajas, bool Contiene, bool ListasCompras) {
    QString where;
    const QString prefijo = Contiene ? QStringLiteral("%") : QString();
    for (const Fragmento& f : kFragmentos) {
        const QString texto = Texto(Cajas, f.campo);
        if (texto.isEmpty()) continue;
        QString inicio;
        // The purchase-list column wins over the usual one. With the code box holding "12",
        // "begins with" yields LTRIM(V_ConsDeRubroTipoProvArt.IdArticulo) like '12%', and
        // "contains" yields the untrimmed column like '%12%', where the leading wildcard already
        // covers leading blanks.
        if (ListasCompras && f.compras) {
            // The code's purchase-list form reads the trimmed column as the others do.
            inicio = QLatin1String(f.compras);
            if (!Contiene && f.comienzaCon)
                inicio = QStringLiteral(" LTRIM(V_ConsDeRubroTipoProvArt.IdArticulo) like '");
        } else {
            inicio = QLatin1String(!Contiene && f.comienzaCon ? f.comienzaCon : f.condicion);
        }
        if (!where.trimmed().isEmpty()) where += QStringLiteral(" AND ");
        where += inicio + prefijo + ModGlobal::Apostrofos(texto) + QStringLiteral("%'");
    }
    return where;
}

QString CondicionBusqueda(const QString& Texto, bool Contiene) {
    QString t = Texto.trimmed();
    if (t.isEmpty()) return {};
    // Anchored at the start of the description, so the blanks between words must match as typed.
    if (!Contiene) return QStringLiteral(" Descripcion like ") + ModGlobal::LiteralSQL(t + QStringLiteral("%"));
    // Each blank becomes a wildcard: "coca 2l" is searched as "%coca%2l%", which finds both pieces
    // with anything between them, but not in the reverse order.
    t.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QStringLiteral(" Descripcion like ") + ModGlobal::LiteralSQL(QStringLiteral("%") + t + QStringLiteral("%"));
}

QString ColumnaPrecio(const QString& Clase) {
    const double n = UtilTexto().TextoADouble(Clase.trimmed());
    // Both ends are excluded: "1" to "8" name a price column, while "0" and "9" fall to the cost.
    if (n > 0 && n < 9) return QStringLiteral("Precio") + Clase.trimmed();
    return QStringLiteral("Costo");
}

Sentencia Arma(const Parametros& p) {
    const UtilTexto util;
    Sentencia s;
    // A condition left over in Where is ignored unless this is a free search, so a tree node's
    // list is not narrowed by the panels.
    QString where = p.Busqueda ? p.Where : QString();
    // The word NULL, in any case, stands for articles without the code and needs IS NULL, because
    // an equality with NULL matches no row in SQL. Other values go through Rellena with width 4
    // before the comparison.
    const auto codigo = [&](const QString& valor, const char* columna) {
        if (valor.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            Agrega(where, QStringLiteral(" ") + QLatin1String(columna) + QStringLiteral(" IS NULL"));
        else
            Agrega(where, QLatin1String(columna) + QStringLiteral(" = ") + ModGlobal::LiteralSQL(util.Rellena(valor, 4)));
    };
    if (!p.Rubro.trimmed().isEmpty()) codigo(p.Rubro, "IdRubro");
    if (!p.Tipo.trimmed().isEmpty()) {
        codigo(p.Tipo, "IdTipo");
        s.Nivel = 3;
    }
    // The family is matched by its beginning, so "01" also brings the articles of "0102". Unlike
    // the other codes it is not passed through Rellena, since padding would change the prefix
    // being searched.
    if (!p.Familia.trimmed().isEmpty()) {
        if (p.Familia.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            Agrega(where, QStringLiteral(" IdFamilia IS NULL"));
        else
            Agrega(where, QStringLiteral("IdFamilia LIKE ") + ModGlobal::LiteralSQL(p.Familia + QStringLiteral("%")));
        s.Nivel = 4;
    }
    if (!p.Proveedor.trimmed().isEmpty()) {
        Agrega(where, QStringLiteral("Proveedor = ") + ModGlobal::LiteralSQL(p.Proveedor));
        s.Nivel = 2;
    }
    // The later assignments win: type and family together give 4, a supplier added to them gives
    // 2, and a free search gives 5 whatever else is set. A rubro alone keeps the default 5.
    if (p.Busqueda || (p.Tipo.trimmed().isEmpty() && p.Rubro.trimmed().isEmpty() && p.Proveedor.trimmed().isEmpty()))
        s.Nivel = 5;
    where = where.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" WHERE ") + where + QStringLiteral(" and ");
    where += p.EsCompras  ? QStringLiteral(" suspendidoc = 0 and suspendido = 0 ")
             : p.EsVentas ? QStringLiteral(" suspendidov = 0 and suspendido = 0 ")
                          : QStringLiteral(" suspendido = 0 ");
    // By now the condition always holds at least the suspended test, so the price-list branch can
    // add its own AND without checking. When both sides are set, EsCompras decides.
    const QString top = QStringLiteral("SELECT TOP ") + QString::number(p.Top);
    // The purchase-list view takes priority; a price list in Lista has no effect in this mode.
    if (p.ListasCompras) {
        s.Sql = top + QStringLiteral(" * FROM V_ConsDeRubroTipoProvArt ") + where;
    } else if (!p.Lista.isEmpty()) {
        // The view's own columns by name, the list's prices under names of their own: the
        // recordset gives the first column of a name, which would be the master's price.
        QString sql = top + QStringLiteral(" VT_RubroTipoArtDesc.*, V_MA_Precios.IdLista AS IDLISTA, "
                                           "V_MA_Precios.ConIVA AS ConIVA");
        // Both places in the text receive the same number, giving ListaPrecio1 to ListaPrecio8;
        // code that reads a list price must ask for these names.
        for (int k = 1; k <= 8; ++k)
            sql += QStringLiteral(", V_MA_Precios.Precio%1 AS ListaPrecio%1").arg(k);
        sql += QStringLiteral(" FROM VT_RubroTipoArtDesc INNER JOIN V_MA_Precios ON "
                              "VT_RubroTipoArtDesc.IdArticulo = V_MA_Precios.IdArticulo ");
        s.Sql = sql + where + QStringLiteral(" AND (V_MA_Precios.IdLista = N") +
                ModGlobal::LiteralSQL(util.Rellena(p.Lista.trimmed(), 4)) + QStringLiteral(")");
    } else {
        s.Sql = top + QStringLiteral(" * FROM VT_RubroTipoArtDesc ") + where;
    }
    return s;
}

}  // namespace ConsultaArticulos
