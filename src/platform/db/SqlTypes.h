// SQL Server column types as the schema declares them ("varchar(25)", "money", "numeric(18,4)"):
// parsing, the ADO type number and defined size each one reports, and what class of value it holds.
#pragma once
#include <QString>

namespace ado::sql {

enum class TypeClass { Unknown, Text, Integer, Bit, Money, Decimal, Float, Date, Binary };

struct SqlType {
    QString base;          // lower case: "varchar", "int", "datetime"…
    int length = -1;       // (n) of char types, -1 for none, 0 for MAX
    int precision = -1;
    int scale = -1;
    bool identity = false;
    TypeClass cls = TypeClass::Unknown;

    bool IsText() const { return cls == TypeClass::Text; }
    bool IsDate() const { return cls == TypeClass::Date; }
    bool IsNumeric() const {
        return cls == TypeClass::Integer || cls == TypeClass::Bit || cls == TypeClass::Money ||
               cls == TypeClass::Decimal || cls == TypeClass::Float;
    }
    bool PadsWithBlanks() const { return base == "char" || base == "nchar"; }
    // Width the value may not pass (0 = unlimited).
    int MaxWidth() const;
    int AdoType() const;
    long DefinedSize() const;
    int Scale() const;            // decimals kept on read (money 4, numeric its scale, -1 none)
    QString Text() const;         // canonical declaration, e.g. "varchar(25)"
};

// Parses a declared type; an unknown base gives cls Unknown (the caller decides the error).
SqlType ParseSqlType(const QString& declared);

}  // namespace ado::sql
