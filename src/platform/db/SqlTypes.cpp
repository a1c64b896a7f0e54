// Declared SQL Server types and the ADO type numbers and sizes they report.
#include "SqlTypes.h"
#include "Ado.h"
#include <QHash>
#include <QRegularExpression>

namespace ado::sql {

namespace {
// Turns a declared column type into a class, length, precision and scale, from which the type and
// size reported to ADO follow. ParseSqlType reduces the spelling to a lower-case base; AdoType and
// DefinedSize look that base up again, so one absent from the table reports adVariant and size 0.
// They share the meaning of length: positive is a declared width, 0 is MAX, -1 is none. In the
// table, size 1 marks the types whose defined size is that width.
struct BaseInfo { TypeClass cls; int ado; long size; };
const QHash<QString, BaseInfo>& Bases() {
    static const QHash<QString, BaseInfo> t = {
        {"varchar", {TypeClass::Text, adVarChar, 1}},       {"char", {TypeClass::Text, adChar, 1}},
        {"nvarchar", {TypeClass::Text, adVarWChar, 1}},     {"nchar", {TypeClass::Text, adWChar, 1}},
        {"text", {TypeClass::Text, adLongVarChar, 2147483647}},
        {"ntext", {TypeClass::Text, adLongVarWChar, 1073741823}},
        {"sysname", {TypeClass::Text, adVarWChar, 128}},
        {"int", {TypeClass::Integer, adInteger, 4}},        {"integer", {TypeClass::Integer, adInteger, 4}},
        {"smallint", {TypeClass::Integer, adSmallInt, 2}},  {"tinyint", {TypeClass::Integer, adUnsignedTinyInt, 1}},
        {"bigint", {TypeClass::Integer, adBigInt, 8}},      {"bit", {TypeClass::Bit, adBoolean, 2}},
        {"money", {TypeClass::Money, adCurrency, 8}},       {"smallmoney", {TypeClass::Money, adCurrency, 4}},
        {"numeric", {TypeClass::Decimal, adNumeric, 19}},   {"decimal", {TypeClass::Decimal, adNumeric, 19}},
        {"float", {TypeClass::Float, adDouble, 8}},         {"real", {TypeClass::Float, adSingle, 4}},
        {"double", {TypeClass::Float, adDouble, 8}},
        {"datetime", {TypeClass::Date, adDBTimeStamp, 16}}, {"smalldatetime", {TypeClass::Date, adDBTimeStamp, 16}},
        {"date", {TypeClass::Date, adDBTimeStamp, 16}},     {"datetime2", {TypeClass::Date, adDBTimeStamp, 16}},
        {"image", {TypeClass::Binary, adLongVarBinary, 2147483647}},
        {"varbinary", {TypeClass::Binary, adVarBinary, 1}}, {"binary", {TypeClass::Binary, adBinary, 1}},
        {"uniqueidentifier", {TypeClass::Text, adGUID, 16}},
    };
    return t;
}
}  // namespace

// Only the upper-case spelling implies identity: "integer" is a plain int. SqliteBackend::Describe
// clears the flag again on a column outside the primary key.
SqlType ParseSqlType(const QString& declared) {
    SqlType t;
    QString s = declared.trimmed().toLower();
    if (s.startsWith('"') || s.startsWith('[')) s = s.mid(1).remove('"').remove(']');
    // The identity column of our own DDL is declared exactly "INTEGER".
    if (declared.trimmed() == "INTEGER") { t.identity = true; s = "int"; }
    int paren = s.indexOf('(');
    QString base = (paren < 0 ? s : s.left(paren)).trimmed();
    // The arguments are already cut off, so "int identity(1,1)" arrives as "int identity"; the 9
    // characters dropped are the blank and the word.
    if (base.endsWith(" identity")) { t.identity = true; base.chop(9); }
    // Inner runs of blanks become one, or the two-word names below would not match.
    base = base.simplified();
    if (base == "double precision") base = "float";
    if (base == "character varying") base = "varchar";
    t.base = base;
    if (paren >= 0) {
        QString args = s.mid(paren + 1);
        // Without a closing parenthesis indexOf gives -1, and left(-1) keeps the whole text.
        args = args.left(args.indexOf(')'));
        QStringList parts = args.split(',');
        bool ok = false;
        if (parts.value(0).trimmed() == "max") t.length = 0;
        else {
            // The class is not known yet, so n is stored both as width and as precision; the
            // branches below discard the length where it has no meaning. "numeric(18,4)" gives 18,
            // 18 and scale 4, then length -1.
            int a = parts.value(0).trimmed().toInt(&ok);
            if (ok) { t.length = a; t.precision = a; }
        }
        if (parts.size() > 1) t.scale = parts[1].trimmed().toInt();
    }
    auto it = Bases().find(base);
    if (it != Bases().end()) t.cls = it->cls;
    if (t.cls == TypeClass::Decimal) {
        // A bare "numeric" becomes numeric(18,0).
        if (t.precision < 0) t.precision = 18;
        if (t.scale < 0) t.scale = 0;
        t.length = -1;
    } else if (t.cls != TypeClass::Text && t.cls != TypeClass::Binary) {
        // Keeps float(53) from looking like a type 53 characters wide.
        t.length = -1;
    } else if ((base == "varchar" || base == "char" || base == "nvarchar" || base == "nchar" ||
                base == "varbinary" || base == "binary") && t.length < 0) {
        t.length = 1;   // SQL Server's default width in a declaration
    }
    return t;
}

int SqlType::MaxWidth() const {
    if (cls != TypeClass::Text && cls != TypeClass::Binary) return 0;
    // MAX (0) and no length (-1) both come out as 0, unlimited.
    return length > 0 ? length : 0;
}

int SqlType::AdoType() const {
    auto it = Bases().find(base);
    if (it == Bases().end()) return adVariant;
    if (length == 0) {   // (MAX) forms report the long types
        if (base == "varchar") return adLongVarChar;
        if (base == "nvarchar") return adLongVarWChar;
        if (base == "varbinary") return adLongVarBinary;
    }
    return it->ado;
}

long SqlType::DefinedSize() const {
    auto it = Bases().find(base);
    if (it == Bases().end()) return 0;
    // nvarchar counts characters of two bytes, hence half the limit.
    if (length == 0) return base == "nvarchar" ? 1073741823 : 2147483647;
    // varchar(25) gives 25, while sysname keeps its 128 and uniqueidentifier its 16.
    if (length > 0 && (cls == TypeClass::Text || cls == TypeClass::Binary) && it->size == 1) return length;
    return it->size;
}

int SqlType::Scale() const {
    if (cls == TypeClass::Money) return 4;
    if (cls == TypeClass::Decimal) return scale;
    return -1;
}

QString SqlType::Text() const {
    if (base.isEmpty()) return QString();
    // Decimal goes first because its length is -1 and would lose the arguments below.
    if (cls == TypeClass::Decimal) return QString("%1(%2,%3)").arg(base).arg(precision).arg(scale);
    if (length == 0) return base + "(max)";
    if (length > 0) return QString("%1(%2)").arg(base).arg(length);
    return base;
}

}  // namespace ado::sql
