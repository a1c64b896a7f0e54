// The translator's step for SQL Server's numbers: each arithmetic operation, CAST and CONVERT to
// or from a number, SUM, AVG and ROUND, and each value stored into a numeric column is written in
// the engine's exact form for the SQL Server type it has (the dialect's number forms); the types of a
// SELECT's columns come out too, so that values are read back as the server types them.
#pragma once
#include "Backend.h"
#include "Dialect.h"
#include "SqlBatch.h"
#include <functional>

namespace ado::sql {

// A form's text with its holes (%1, %2) filled with tokens: the form's own text as raw tokens
// whose parentheses and commas are operators, so that the statement's nesting stays countable and
// a minus before a value still reads as unary. The first token takes `space`.
Tokens FillForm(const QString& form, const Tokens& first, const Tokens& second = {}, bool space = false);

class NumberStep {
public:
    // The declared column a (qualifier.)column reference names, or null.
    using ColumnLookup = std::function<const TableColumn*(const QString& qualifier, const QString& column)>;
    NumberStep(const Dialect& dialect, ColumnLookup column) : d_(dialect), column_(std::move(column)) {}

    // Rewrites a statement's tokens; false, with the error, when the text nests too deeply.
    bool Run(Tokens& t, StmtKind kind);
    // Types of the columns of a SELECT statement (cls Unknown where not known; none after a "*").
    const std::vector<SqlType>& ResultTypes() const { return resultTypes_; }
    long errorNative = 0;
    QString errorText;

private:
    const Dialect& d_;
    ColumnLookup column_;
    std::vector<SqlType> resultTypes_;
};

}  // namespace ado::sql
