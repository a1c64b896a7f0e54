/*
 * Builds the two pieces of a statement that carries rows from one database to another: the column
 * list of a table and the SQL text of each value. The list comes from the column information of
 * the connection passed in. The value's text is chosen from the field's ADO type, with gDB used
 * only to format amounts and dates, not to run anything.
 */
#include "data/ModGlobal_Columnas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Errores.h"
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"

namespace ModGlobal {

namespace {

bool EsTipoNumerico(int tipo) {
    switch (tipo) {
    case ado::adSmallInt: case ado::adInteger: case ado::adSingle: case ado::adDouble: case ado::adCurrency:
    case ado::adDecimal: case ado::adTinyInt: case ado::adUnsignedTinyInt: case ado::adNumeric: case 18: case 19:
    case 20: case 21: case 139:
        return true;
    default: return false;
    }
}
bool EsFecha(int tipo) { return tipo == ado::adDate || tipo == 133 || tipo == 134 || tipo == ado::adDBTimeStamp; }

}  // namespace

QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QStringList& Excluidos, bool Corchetes,
                       QString& Tipos) {
    QString lista;
    Tipos.clear();
    QVector<ado::Connection::ColumnInfo> columnas;
    const bool leidas = vb::RunTrapped({[&] { columnas = Conexion.gCnn.Columns(Tabla); }}, [](const vb::VbError& e) {
        return ProcesaError(e, std::nullopt, QStringLiteral("VerificaCampos"));
    });
    // Tipos was cleared before the read, so a failure leaves both lists empty.
    if (!leidas) return QString();
    for (const auto& c : columnas) {
        // Excluded columns are skipped before either list grows, which keeps names and types
        // paired by position.
        if (Excluidos.contains(c.Name, Qt::CaseInsensitive)) continue;
        if (!lista.isEmpty()) lista += QLatin1Char(',');
        lista += Corchetes ? QLatin1Char('[') + c.Name + QLatin1Char(']') : c.Name;
        if (!Tipos.isEmpty()) Tipos += QLatin1Char(',');
        Tipos += QString::number(c.Type);
    }
    return lista;
}

QString ValorCopia(const ado::Field& Campo) {
    const vb::Variant& v = Campo.Value;
    if (vb::IsNull(v)) return QStringLiteral("NULL");
    const UtilTexto util;
    if (Campo.Type == ado::adBoolean) {
        const QString t = util.TextoCampo(v);
        // The empty text is settled here because ValorBooleano with a True default would make it
        // 1.
        if (t.isEmpty()) return QStringLiteral("0");
        return ValorBooleano(t, vb::Variant(true)) ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (Campo.Type == ado::adCurrency) return gDB->SQLValue(v, QStringLiteral("@"));
    // A numeric column whose value arrives as text is not written bare; it falls through to the
    // quoted literal below, so the text 12 becomes '12'.
    if (EsTipoNumerico(Campo.Type) && v.metaType().id() != QMetaType::QString) return v.toString();
    if (EsFecha(Campo.Type)) return gDB->SQLValue(v, QStringLiteral("'"));
    return LiteralSQL(util.TextoCampo(v));
}

}  // namespace ModGlobal
