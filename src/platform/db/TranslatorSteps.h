// Token helpers the translator's steps share (defined in Translator.cpp).
#pragma once
#include "SqlTokenizer.h"
#include "Translator.h"
#include <QHash>
#include <QSet>
#include <utility>
#include <vector>

namespace ado::sql::steps {

Token TokenOf(Tok kind, const QString& text, bool space);
Token RawTok(const QString& text, bool space = true);
Token WordTok(const QString& text, bool space = true);
Token OpTok(const char* op, bool space = false);
// Index of the ")" that closes the "(" at open, or size when unbalanced.
size_t Close(const Tokens& t, size_t open);
// Index of the "(" that the ")" at close closes, or -1 when unbalanced.
long Opening(const Tokens& t, size_t close);
// Splits [from, to) at top-level commas.
std::vector<std::pair<size_t, size_t>> SplitCommas(const Tokens& t, size_t from, size_t to);
bool IsKeyword(const Token& t);
bool IsColumnToken(const Token& t);
bool IsCompare(const Token& t);
// SQL Server functions the layer knows; true = returns text.
const QHash<QString, bool>& KnownFunctions();
const QSet<QString>& Keywords();
// The tokens of a form text (a backend's conversion or function form).
Tokens FormTokens(const QString& text, bool space);
// The DATEPART abbreviation of a date part's name ("yyyy", "m"…); empty when it is none.
QString DatePartName(const QString& word);
const QSet<QString>& TableHints();
// The name of the second index that serves LIKE (after the index's own name).
inline constexpr char kLikeIndexSuffix[] = "_like";
// The column inside "LTRIM(col)", "RTRIM(col)" or "LTRIM(RTRIM(col))" (either order) spanning
// [s, e]: its position, 0 when the span is no such call.
size_t TrimmedColumn(const Tokens& t, size_t s, size_t e);
// Sets the statement's error and returns it.
Compiled Fail(Compiled& out, long native, const QString& text);

}  // namespace ado::sql::steps
