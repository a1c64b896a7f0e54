// Values and names as the data-access object writes them into SQL text: the literal of one
// value, the highest code of a column, and the small operations that take object names and
// file paths apart.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"
#include "ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"

namespace {

bool EsFecha(const vb::Variant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}

// A date as the database reads it back: day/month/year, with the time when it is not midnight.
QString TextoFecha(const vb::Variant& v) {
    const QDateTime d = v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    QString texto = d.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (d.time() != QTime(0, 0)) texto += d.time().toString(QStringLiteral(" HH:mm:ss"));
    return texto;
}

}  // namespace

QString DB_Dll::SQLValue(const vb::Variant& Valor, const QString& Tipo) const {
    // A text, the common case, written straight: a plain number or any text between apostrophes.
    const bool texto = Valor.metaType().id() == QMetaType::QString;
    if (texto && Tipo == QLatin1String("@")) {
        QString out;
        if (ModGlobal::AnexaNumeroLlano(out, *static_cast<const QString*>(Valor.constData()))) return out;
    } else if (texto && Tipo == QLatin1String("'")) {
        QString out;
        ModGlobal::AnexaLiteralSQL(out, *static_cast<const QString*>(Valor.constData()));
        return out;
    }
    const UtilTexto util;
    if (Tipo == QLatin1String("@")) {
        const QString texto = vb::IsNull(Valor) ? QStringLiteral("0") : util.TextoCampo(Valor);
        const vb::Currency monto = util.TextoACurrency(texto);
        // The amount's own text has the point; the regional one differs only in its separator.
        const QChar separador = vb::Regional().DecimalSeparator;
        if (separador == QLatin1Char(',') || separador == QLatin1Char('.')) return monto.ToString();
        return vb::CStr(monto).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (vb::IsNull(Valor)) return QStringLiteral("NULL");
    if (Tipo == QLatin1String("'")) {
        const QString texto = EsFecha(Valor) ? TextoFecha(Valor) : util.TextoCampo(Valor);
        return ModGlobal::LiteralSQL(texto);
    }
    return util.TextoCampo(Valor);
}

vb::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                      const QString& Condicion) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
    ado::Recordset rs;
    rs.Open(sql, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    vb::Variant resultado;
    if (!rs.BOF() && !rs.EOF_()) {
        const vb::Variant mayor = rs.Fields(QStringLiteral("MAYOR")).Value;
        // A numeric column is its number; a text column (codes stored right-aligned) its
        // leading number.
        const int id = mayor.metaType().id();
        const bool numero = !vb::IsNull(mayor) && mayor.isValid() && id != QMetaType::QString &&
                            id != QMetaType::QByteArray && vb::IsNumeric(mayor);
        resultado = numero ? vb::CDbl(mayor) : vb::Val(dbdll::TextoNulo(mayor));
    }
    rs.Close();
    return resultado;
}

QString DB_Dll::stSTF(QString& rsName, int16_t rnPart) const {
    const int punto = static_cast<int>(rsName.indexOf(QLatin1Char('.')));
    if (punto >= 0 && rsName.indexOf(QLatin1Char('.'), punto + 1) >= 0) return StripOwner(rsName);
    if (rnPart != 0) return rsName.mid(punto + 1);
    if (punto < 0) vb::Raise(vb::ErrInvalidCall);
    return rsName.left(punto);
}

QString DB_Dll::AddBrackets(const QString& rObjName) const {
    if (rObjName.contains(QLatin1Char(' ')) && !rObjName.startsWith(QLatin1Char('[')))
        return QStringLiteral("[") + rObjName + QStringLiteral("]");
    return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) const {
    const int flecha = static_cast<int>(rsTblName.indexOf(QStringLiteral("->")));
    if (flecha < 0) return rsTblName;
    return rsTblName.left(std::max(0, flecha - 1));
}

QString DB_Dll::StripBrackets(const QString& rsObjName) const {
    if (!rsObjName.startsWith(QLatin1Char('['))) return rsObjName;
    return rsObjName.mid(1, std::max<qsizetype>(0, rsObjName.size() - 2));
}

QString DB_Dll::StripOwner(QString& rsTblName) const {
    const int punto = static_cast<int>(rsTblName.indexOf(QLatin1Char('.')));
    if (punto >= 0) rsTblName = rsTblName.mid(punto + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName) const {
    // Paths of this installation use "/"; paths written for the other system use "\".
    const int separador = static_cast<int>(std::max(rsFileName.lastIndexOf(QLatin1Char('\\')),
                                                    rsFileName.lastIndexOf(QLatin1Char('/'))));
    return separador < 0 ? QString() : rsFileName.left(separador);
}
