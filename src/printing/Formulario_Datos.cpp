// The rows of a print: every table and column the definition, the selection and the sort fields
// name is checked against the definition's tables and the database's catalogue and written from
// the catalogue's own spelling; literals go through LiteralSQL. The query runs on the main
// connection, with the confidential views of the user.
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "printing/Formulario.h"
#include <QSet>

namespace printing::formulario {

namespace {

// The same key is built when LeeFilas fills `indice` and when Filas::Valor searches it, so a field
// is found whatever its case: "fc" and "Numero" give "FC.NUMERO".
QString Clave(const QString& tabla, const QString& columna) { return tabla.toUpper() + QLatin1Char('.') + columna.toUpper(); }

QString Corchetes(const QString& nombre) { return QLatin1Char('[') + nombre + QLatin1Char(']'); }

// The definition's tables as the catalogue spells them, with their columns.
class Catalogo {
public:
    Catalogo(const Definicion& d, ado::Connection& cn) {
        // The main table goes first, then the joined ones. A table without columns raises the
        // engine's error from here, before a query is built.
        Agrega(d, cn, d.tabla, QStringLiteral("datos.tabla"));
        for (size_t i = 0; i < d.uniones.size(); ++i)
            Agrega(d, cn, d.uniones[i].tabla, QStringLiteral("datos.uniones[%1]").arg(i));
    }
    // "[TABLE].[COLUMN]"; ErrorFormula for a table the definition does not read or a column the
    // catalogue lacks.
    QString Nombre(const QString& tabla, const QString& columna) const {
        // Lookup ignores case and outer blanks. The ErrorFormula thrown here carries a reason
        // without the file name; the callers catch it and add the file and the place.
        const auto t = tablas_.find(tabla.trimmed().toUpper());
        if (t == tablas_.end())
            throw ErrorFormula{QStringLiteral("la tabla ") + tabla + QStringLiteral(" no está entre las que lee el formulario")};
        const auto c = t->columnas.find(columna.trimmed().toUpper());
        if (c == t->columnas.end())
            throw ErrorFormula{QStringLiteral("la tabla ") + t->nombre + QStringLiteral(" no tiene la columna ") + columna};
        return Corchetes(t->nombre) + QLatin1Char('.') + Corchetes(*c);
    }
    QString Tabla(const QString& tabla) const { return Corchetes(tablas_.value(tabla.trimmed().toUpper()).nombre); }

private:
    struct Tabla_ {
        QString nombre;
        QHash<QString, QString> columnas;   // upper-cased -> as declared
    };
    void Agrega(const Definicion& d, ado::Connection& cn, const QString& tabla, const QString& donde) {
        Tabla_ t;
        // The table keeps the spelling of the definition; its columns take the one the connection
        // reports.
        t.nombre = tabla;
        for (const ado::Connection::ColumnInfo& c : cn.Columns(tabla)) t.columnas.insert(c.Name.toUpper(), c.Name);
        if (t.columnas.isEmpty())
            ErrorDefinicion(d.archivo, donde, QStringLiteral("lee la tabla ") + tabla + QStringLiteral(", que no existe en la base de datos"));
        tablas_.insert(tabla.toUpper(), t);
    }
    QHash<QString, Tabla_> tablas_;
};

}  // namespace

vb::Variant Filas::Valor(int fila, const QString& tabla, const QString& columna) const {
    // Entorno starts with row -1, so a field asked for before there is a row reads as Empty
    // instead of indexing outside the vector.
    if (fila < 0 || fila >= static_cast<int>(filas.size())) return vb::Variant();
    const auto it = indice.find(Clave(tabla, columna));
    return it == indice.end() ? vb::Variant() : filas[static_cast<size_t>(fila)][static_cast<size_t>(*it)];
}

Filas LeeFilas(const Definicion& d, const QStringList& orden, const QString& seleccion) {
    // Names are resolved through the catalogue before they reach the SQL text: the columns, then
    // the selection, the sort fields and the joins. The query runs once all of them have been
    // accepted.
    DB_Dll& db = ModGlobal::gDB.Get();
    const Catalogo catalogo(d, db.gCnn);
    const auto nombre = [&catalogo](const QString& t, const QString& c) { return catalogo.Nombre(t, c); };

    Filas out;
    QStringList columnas;
    for (const auto& [campo, donde] : d.campos) {
        QString n;
        try {
            n = catalogo.Nombre(campo.tabla, campo.columna);
        } catch (const ErrorFormula& e) {
            ErrorDefinicion(d.archivo, donde, e.motivo);
        }
        const QString clave = Clave(campo.tabla, campo.columna);
        // A field used by several elements is selected once. FC.NUMERO, FC.FECHA and fc.numero
        // give C0 and C1, and the third is skipped.
        if (out.indice.contains(clave)) continue;
        // The size before the append is the position the column will have in the SELECT, and so in
        // the row vectors; both lines must stay together and in this order.
        out.indice.insert(clave, static_cast<int>(columnas.size()));
        columnas << n + QStringLiteral(" AS C") + QString::number(columnas.size());
    }
    // A definition of fixed text alone has no fields, yet the SELECT needs a column for its rows
    // to be returned and counted.
    if (columnas.isEmpty()) columnas << QStringLiteral("1 AS C0");

    QString where;
    try {
        // With `false` the grammar refuses parameters and formula items. FormulaSQL calls
        // `nombre`, which throws the same ErrorFormula, so one catch covers bad syntax and unknown
        // names.
        if (const std::optional<Condicion> c = LeeFormula(seleccion, false)) where = FormulaSQL(*c, nombre);
    } catch (const ErrorFormula& e) {
        ErrorSeleccion(d.archivo, seleccion, e.motivo);
    }
    QStringList ordenSQL;
    // The caller's fields come first, so the definition's own order settles ties: "-{FC.FECHA}"
    // from the caller and "+{FC.NUMERO}" from the definition give "[FC].[FECHA] DESC,
    // [FC].[NUMERO]".
    for (const QStringList* lista : {&orden, &d.orden})
        for (const QString& campo : *lista) {
            if (campo.trimmed().isEmpty()) continue;
            try {
                const auto [o, descendente] = LeeCampoOrden(campo);
                ordenSQL << catalogo.Nombre(o.tabla, o.columna) + (descendente ? QStringLiteral(" DESC") : QString());
            } catch (const ErrorFormula& e) {
                ErrorSeleccion(d.archivo, campo, e.motivo);
            }
        }

    QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  catalogo.Tabla(d.tabla);
    // Joins are written in the definition's order, so the left column of one must belong to the
    // main table or to a table joined before it.
    for (const Union& u : d.uniones) {
        QStringList on;
        for (const auto& [izquierda, derecha] : u.columnas)
            on << catalogo.Nombre(izquierda.tabla, izquierda.columna) + QStringLiteral(" = ") + catalogo.Nombre(u.tabla, derecha);
        sql += (u.interna ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ")) + catalogo.Tabla(u.tabla) +
               QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!ordenSQL.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordenSQL.join(QStringLiteral(", "));

    ado::Recordset rs;
    rs.Open(db.SS_TSinonimos(sql), db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // EOF_ is asked while the recordset is open, so a query that leaves it closed gives no rows.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        std::vector<vb::Variant> fila;
        fila.reserve(static_cast<size_t>(rs.FieldCount()));
        // Values are copied in SELECT order, the order that `indice` relies on.
        for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Fields(i).Value);
        out.filas.push_back(std::move(fila));
    }
    return out;
}

}  // namespace printing::formulario
