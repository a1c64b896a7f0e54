// The SQLite engine: the dialect members, the connection with its collations and SQL Server
// functions, prepared statements kept by text, value reading by declared type, error mapping to
// SQL Server's native numbers, and the command time-out.
#include "Backend.h"
#include "Dialect.h"
#include "Ado.h"
#include "SqlDates.h"
#include "SqlErrors.h"
#include "SqlNumber.h"
#include "SqlTokenizer.h"
#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/statvfs.h>
#include <QSet>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace ado::sql {

const char* const kTrigramTokenizer = "kr_trigram";
const char* const kTrigramPrefix = "kr_trgm:";

// FTS5 keeps a load's terms in memory only while the rows come in ascending rowid order; a row
// of a lower rowid writes them out first. Its own 'rebuild' reads the rows as the planner likes,
// which on a table whose index covers the column is that index's order: a write-out per row or
// so (minutes for a million rows instead of seconds). The rows are read in rowid order instead.
QStringList TrigramFill(const QString& index, const QString& table, const QString& column) {
    const Dialect& d = Dialect::Sqlite();
    const QString fts = d.QuoteName(index), c = d.QuoteName(column);
    return {QString("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(fts),
            QString("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3 ORDER BY rowid").arg(fts, c, d.QuoteName(table))};
}

namespace {

// A statement's own journal (what undoes it alone inside a transaction) stays in memory up to
// 4 MiB instead of SQLite's 64 KiB: a save's INSERTs of many rows otherwise spill it into a
// temporary file made and deleted at every save. Set before the first connection initialises
// SQLite (a later call changes nothing).
[[maybe_unused]] const int kStatementJournalInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 4 << 20);
// Nothing reads the engine's count of the memory it holds: keeping it costs a lock at every one
// of its allocations (a new database's schema makes hundreds of thousands of them).
[[maybe_unused]] const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

QString Text(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v)) : QString();
}
void ResultText(sqlite3_context* c, const QString& s) {
    QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}
void ResultError(sqlite3_context* c, long native, const QString& msg) {
    QByteArray u = QString("KR:%1:%2").arg(native).arg(msg).toUtf8();
    sqlite3_result_error(c, u.constData(), static_cast<int>(u.size()));
}
bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}
std::optional<QDateTime> DateArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
        double days = sqlite3_value_double(v);
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
    }
    return ParseSqlDate(Text(v));
}

int CollateCI(void*, int na, const void* a, int nb, const void* b) {
    return CompareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb, TextCompare::CaseInsensitive);
}
int CollateAI(void*, int na, const void* a, int nb, const void* b) {
    return CompareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb, TextCompare::CaseAccentInsensitive);
}
int CollateCS(void*, int na, const void* a, int nb, const void* b) {
    return CompareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb, TextCompare::CaseSensitive);
}

// --- SQL Server functions -------------------------------------------------------------------

// The pattern is read once per statement: SQLite keeps it beside the statement's constant
// argument (a literal or a bound value) until the statement is reset.
struct CompiledLike {
    QChar escape;
    LikePattern pattern;
};
void FnLike(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    QChar esc;
    if (argc == 3) { QString e = Text(argv[2]); if (!e.isEmpty()) esc = e[0]; }
    auto* kept = static_cast<CompiledLike*>(sqlite3_get_auxdata(c, 0));
    std::unique_ptr<CompiledLike> made;
    if (!kept || kept->escape != esc) {
        made = std::make_unique<CompiledLike>(CompiledLike{esc, LikePattern(Text(argv[0]), esc)});
        kept = made.get();
    }
    const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(c, kept->pattern.MatchUtf8(v, sqlite3_value_bytes(argv[1])) ? 1 : 0);
    if (made) sqlite3_set_auxdata(c, 0, made.release(), [](void* p) { delete static_cast<CompiledLike*>(p); });
}
void FnLen(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    const unsigned char* p = sqlite3_value_text(argv[0]);
    int n = sqlite3_value_bytes(argv[0]);
    while (n > 0 && p[n - 1] == ' ') --n;
    int count = 0;
    for (int i = 0; i < n; ++i) if ((p[i] & 0xC0) != 0x80) ++count;
    sqlite3_result_int(c, count);
}
void FnCharIndex(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    int start = argc > 2 ? sqlite3_value_int(argv[2]) : 1;
    const QString needle = Text(argv[0]);
    sqlite3_result_int(c, needle.isEmpty() ? 0 : FindText(Text(argv[1]), needle, qMax(1, start) - 1) + 1);
}
void FnReplace(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    QString s = Text(argv[0]), f = Text(argv[1]), r = Text(argv[2]);
    if (f.isEmpty()) { ResultText(c, s); return; }
    QString out;
    int from = 0;
    for (int at; (at = FindText(s, f, from)) >= 0; from = at + static_cast<int>(f.size())) out += s.mid(from, at - from) + r;
    ResultText(c, out + s.mid(from));
}
void FnGetDate(sqlite3_context* c, int, sqlite3_value**) { ResultText(c, CanonicalDate(vb::Now())); }
void FnDateAdd(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    auto d = DateArg(argv[2]);
    if (!d) { ResultError(c, 241, "Conversion failed when converting date and/or time from character string."); return; }
    QString part = Text(argv[0]);
    double n = sqlite3_value_double(argv[1]);
    QDateTime r = part == "ms" ? d->addMSecs(static_cast<qint64>(n)) : vb::DateAdd(part, std::trunc(n), *d);
    ResultText(c, CanonicalDate(r));
}
// Date arithmetic: a date as its days from 1900-01-01 (with the day's fraction), and back.
const QDateTime kDayZero(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
void FnDays(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    auto d = DateArg(argv[0]);
    if (!d) { ResultError(c, 241, "Conversion failed when converting date and/or time from character string."); return; }
    sqlite3_result_double(c, static_cast<double>(kDayZero.msecsTo(*d)) / 86400000.0);
}
void FnFromDays(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    auto d = DateArg(argv[0]);
    if (!d || d->date().year() < 1753 || d->date().year() > 9999) {
        ResultError(c, 8115, "Arithmetic overflow error converting expression to data type datetime.");
        return;
    }
    ResultText(c, CanonicalDate(*d));
}
void FnDateDiff(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    auto a = DateArg(argv[1]), b = DateArg(argv[2]);
    if (!a || !b) { ResultError(c, 241, "Conversion failed when converting date and/or time from character string."); return; }
    QString part = Text(argv[0]);
    sqlite3_result_int64(c, part == "ms" ? a->msecsTo(*b) : vb::DateDiff(part, *a, *b));
}
void FnDatePart(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    auto d = DateArg(argv[1]);
    if (!d) { ResultError(c, 241, "Conversion failed when converting date and/or time from character string."); return; }
    QString part = Text(argv[0]);
    sqlite3_result_int(c, part == "ms" ? d->time().msec() : vb::DatePart(part, *d));
}
void FnLeft(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    ResultText(c, Text(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}
void FnRight(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    ResultText(c, Text(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}
void FnUpper(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    ResultText(c, Text(argv[0]).toUpper());
}
void FnLower(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    ResultText(c, Text(argv[0]).toLower());
}
// A negative count gives NULL, as on the server.
void FnSpace(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_int(argv[0]) < 0) { sqlite3_result_null(c); return; }
    ResultText(c, QString(qMin(sqlite3_value_int(argv[0]), 8000), ' '));
}
void FnReplicate(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv) || sqlite3_value_int(argv[1]) < 0) { sqlite3_result_null(c); return; }
    ResultText(c, Text(argv[0]).repeated(qMin(sqlite3_value_int(argv[1]), 8000)));
}
// Texts joined with their blanks; NULL when any is NULL.
void FnConcat(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    QByteArray u;
    for (int i = 0; i < argc; ++i)
        u.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
    sqlite3_result_text(c, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}
// A text as char(n) holds it: padded with blanks to n, or cut to n.
void FnPad(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    const int n = qBound(0, sqlite3_value_int(argv[1]), 8000);
    ResultText(c, Text(argv[0]).leftJustified(n, ' ', true));
}
// STUFF(text, start, length, insert): NULL for a start outside the text or a negative length.
void FnStuff(sqlite3_context* c, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i) if (sqlite3_value_type(argv[i]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    const QString s = Text(argv[0]);
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]), length = sqlite3_value_int64(argv[2]);
    if (start < 1 || start > s.size() || length < 0) { sqlite3_result_null(c); return; }
    const qsizetype from = static_cast<qsizetype>(start - 1);
    ResultText(c, s.left(from) + Text(argv[3]) + s.mid(from + static_cast<qsizetype>(qMin<sqlite3_int64>(length, s.size()))));
}
void FnReverse(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QString s = Text(argv[0]);
    std::reverse(s.begin(), s.end());
    ResultText(c, s);
}
void FnStr(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    int len = argc > 1 ? sqlite3_value_int(argv[1]) : 10, dec = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    QString s = QString::number(sqlite3_value_double(argv[0]), 'f', qBound(0, dec, 16));
    ResultText(c, s.size() > len ? QString(len, '*') : s.rightJustified(len, ' '));
}
void FnIsNumeric(sqlite3_context* c, int, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) { sqlite3_result_int(c, 1); return; }
    bool ok = false;
    QString s = Text(argv[0]).trimmed();
    if (s.startsWith('$')) s = s.mid(1);
    s.toDouble(&ok);
    sqlite3_result_int(c, ok && t != SQLITE_NULL ? 1 : 0);
}
void FnIsDate(sqlite3_context* c, int, sqlite3_value** argv) {
    sqlite3_result_int(c, sqlite3_value_type(argv[0]) == SQLITE_TEXT && !Text(argv[0]).trimmed().isEmpty() &&
                               ParseSqlDate(Text(argv[0])) ? 1 : 0);
}
void FnDataLength(sqlite3_context* c, int, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) { sqlite3_result_null(c); return; }
    if (t == SQLITE_BLOB) { sqlite3_result_int(c, sqlite3_value_bytes(argv[0])); return; }
    sqlite3_result_int(c, static_cast<int>(Text(argv[0]).size()));
}
template <double (*F)(double)>
void FnMath(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    double r = F(sqlite3_value_double(argv[0]));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && r == std::trunc(r)) sqlite3_result_int64(c, static_cast<sqlite3_int64>(r));
    else sqlite3_result_double(c, r);
}
double Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }
double Ceil(double x) { return std::ceil(x); }
double Floor(double x) { return std::floor(x); }
double Sqrt(double x) { return std::sqrt(x); }
void FnPower(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) { sqlite3_result_null(c); return; }
    sqlite3_result_double(c, std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

QString DateText(const QDateTime& d, int style) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QDate dt = d.date();
    QTime t = d.time();
    switch (style) {
    case 1: return dt.toString("MM/dd/yy");
    case 101: return dt.toString("MM/dd/yyyy");
    case 3: return dt.toString("dd/MM/yy");
    case 103: return dt.toString("dd/MM/yyyy");
    case 4: return dt.toString("dd.MM.yy");
    case 104: return dt.toString("dd.MM.yyyy");
    case 5: return dt.toString("dd-MM-yy");
    case 105: return dt.toString("dd-MM-yyyy");
    case 8: case 108: return t.toString("HH:mm:ss");
    case 12: return dt.toString("yyMMdd");
    case 112: return dt.toString("yyyyMMdd");
    case 23: return dt.toString("yyyy-MM-dd");
    case 20: case 120: return d.toString("yyyy-MM-dd HH:mm:ss");
    case 21: case 121: return CanonicalDate(d);
    case 126: return d.toString("yyyy-MM-ddTHH:mm:ss.zzz");
    default: {
        int h = t.hour() % 12;
        if (h == 0) h = 12;
        return QString("%1 %2 %3 %4:%5%6").arg(months[dt.month() - 1]).arg(dt.day(), 2).arg(dt.year())
            .arg(h, 2).arg(t.minute(), 2, 10, QChar('0')).arg(t.hour() < 12 ? "AM" : "PM");
    }
    }
}

void FnToText(sqlite3_context* c, int, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) { sqlite3_result_null(c); return; }
    int style = sqlite3_value_int(argv[1]), len = sqlite3_value_int(argv[2]);
    QString s;
    if (t == SQLITE_INTEGER) s = QString::number(sqlite3_value_int64(argv[0]));
    else if (t == SQLITE_FLOAT) s = QString::number(sqlite3_value_double(argv[0]), 'g', 15);
    else {
        s = Text(argv[0]);
        if (LooksCanonicalDate(s)) if (auto d = ParseCanonicalDate(s)) s = DateText(*d, style);
    }
    if (len > 0 && s.size() > len) s.truncate(len);
    ResultText(c, s);
}
void FnToDate(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    int style = sqlite3_value_int(argv[1]);
    std::optional<QDateTime> d;
    if ((style == 1 || style == 101) && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        QStringList p = Text(argv[0]).trimmed().split('/');
        if (p.size() == 3) d = ParseSqlDate(p[1] + "/" + p[0] + "/" + p[2]);
    } else {
        d = DateArg(argv[0]);
    }
    if (!d) { ResultError(c, 241, "Conversion failed when converting date and/or time from character string."); return; }
    ResultText(c, CanonicalDate(*d));
}
// A text compared with a number, converted as SQL Server converts it (kind: 0 int, 1 numeric,
// 2 money, 3 float); a text that is no such number is SQL Server's conversion error.
void FnToNum(sqlite3_context* c, int, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) { sqlite3_result_null(c); return; }
    if (t == SQLITE_INTEGER) { sqlite3_result_int64(c, sqlite3_value_int64(argv[0])); return; }
    if (t == SQLITE_FLOAT) { sqlite3_result_double(c, sqlite3_value_double(argv[0])); return; }
    const int kind = sqlite3_value_int(argv[1]);
    const QString raw = Text(argv[0]);
    QString s = raw.trimmed();
    if (kind == 2) {
        if (s.startsWith('$')) s = s.mid(1).trimmed();
        s.remove(',');
    }
    // Digits with an optional sign and decimal point (no exponent but for float).
    static const QRegularExpression integer("^[+-]?[0-9]+$"), decimal("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$");
    bool ok = false;
    switch (kind) {
    case 0: {
        if (s.isEmpty()) { sqlite3_result_int64(c, 0); return; }
        qlonglong v = integer.match(s).hasMatch() ? s.toLongLong(&ok) : 0;
        if (ok) { sqlite3_result_int64(c, v); return; }
        ResultError(c, 245, QString("Conversion failed when converting the varchar value '%1' to data type int.").arg(raw));
        return;
    }
    case 3: {
        double v = s.isEmpty() ? (ok = true, 0.0) : s.toDouble(&ok);
        if (ok) { sqlite3_result_double(c, v); return; }
        ResultError(c, 8114, "Error converting data type varchar to float.");
        return;
    }
    default: {
        if (kind == 2 && s.isEmpty()) { sqlite3_result_double(c, 0); return; }
        double v = decimal.match(s).hasMatch() ? s.toDouble(&ok) : 0;
        if (ok) { sqlite3_result_double(c, v); return; }
        if (kind == 2) ResultError(c, 235, "Cannot convert a char value to money. The char value has incorrect syntax.");
        else ResultError(c, 8114, "Error converting data type varchar to numeric.");
    }
    }
}
// A text without its accents (Ñ becomes N), for LIKE under an accent-insensitive collation.
void FnUnaccent(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QString s = Text(argv[0]).normalized(QString::NormalizationForm_D);
    s.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
    ResultText(c, s);
}
void FnPercentRows(sqlite3_context* c, int, sqlite3_value** argv) {
    double n = sqlite3_value_double(argv[0]) * sqlite3_value_double(argv[1]) / 100.0;
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(std::ceil(n - 1e-9)));
}
void FnIdentity(sqlite3_context* c, int, sqlite3_value**) {
    auto* s = static_cast<SessionInfo*>(sqlite3_user_data(c));
    if (!s || !s->identityKnown) sqlite3_result_null(c); else sqlite3_result_int64(c, s->identity);
}
void FnTranCount(sqlite3_context* c, int, sqlite3_value**) {
    auto* s = static_cast<SessionInfo*>(sqlite3_user_data(c));
    sqlite3_result_int(c, s ? s->tranCount : 0);
}
void FnRowCount(sqlite3_context* c, int, sqlite3_value**) {
    auto* s = static_cast<SessionInfo*>(sqlite3_user_data(c));
    sqlite3_result_int64(c, s ? s->rowCount : 0);
}

// --- exact numbers (SqlNumber.h) --------------------------------------------------------------

NumValue ArgOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return NumValue{};
    case SQLITE_INTEGER: return NumValue::Of(static_cast<int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return NumValue::Of(sqlite3_value_double(v));
    default: return NumValue::Of(Text(v));
    }
}
void ResultOf(sqlite3_context* c, const NumResult& r) {
    if (r.error) { ResultError(c, r.error, r.message); return; }
    switch (r.value.type) {
    case NumValue::Integer: sqlite3_result_int64(c, r.value.i); return;
    case NumValue::Real: sqlite3_result_double(c, r.value.d); return;
    case NumValue::Text: ResultText(c, r.value.text); return;
    default: sqlite3_result_null(c);
    }
}
NumKind KindArg(sqlite3_value* v) { return static_cast<NumKind>(sqlite3_value_int(v)); }
// kr_arith(l, r, op, kind, precision, scale)
void FnArith(sqlite3_context* c, int, sqlite3_value** argv) {
    ResultOf(c, Arithmetic(QChar(sqlite3_value_int(argv[2])), ArgOf(argv[0]), ArgOf(argv[1]), KindArg(argv[3]),
                           sqlite3_value_int(argv[4]), sqlite3_value_int(argv[5])));
}
// kr_cast(value, kind, precision, scale, from kind)
void FnCast(sqlite3_context* c, int, sqlite3_value** argv) {
    ResultOf(c, Convert(ArgOf(argv[0]), KindArg(argv[1]), sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3]), KindArg(argv[4])));
}
// kr_round(value, digits, truncate, kind, precision, scale)
void FnRound(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    ResultOf(c, Round(ArgOf(argv[0]), sqlite3_value_int(argv[1]), sqlite3_value_int(argv[2]) != 0, KindArg(argv[3]),
                      sqlite3_value_int(argv[4]), sqlite3_value_int(argv[5])));
}
// kr_numtext(value, kind, scale, style, length, pad)
void FnNumText(sqlite3_context* c, int, sqlite3_value** argv) {
    ResultOf(c, NumberText(ArgOf(argv[0]), KindArg(argv[1]), sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3]),
                           sqlite3_value_int(argv[4]), sqlite3_value_int(argv[5]) != 0));
}
// kr_sum(value): the exact sum, whole while every value is a whole number that fits 64 bits.
struct SumState {
    bool started = false, any = false, whole = true, failed = false;
    int64_t integer = 0;
    double real = 0;   // what no exact number holds
    unsigned char exact[sizeof(SqlNumber)];   // a SqlNumber (the engine's memory keeps 8-byte alignment only)
    SqlNumber Exact() const { SqlNumber n; std::memcpy(static_cast<void*>(&n), exact, sizeof n); return n; }
    void SetExact(const SqlNumber& n) { std::memcpy(exact, static_cast<const void*>(&n), sizeof n); }
};
void SumStep(sqlite3_context* c, int, sqlite3_value** argv) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(c, sizeof(SumState)));
    if (!s) { sqlite3_result_error_nomem(c); return; }
    if (!s->started) { new (s) SumState; s->SetExact(SqlNumber()); s->started = true; }
    NumValue v = ArgOf(argv[0]);
    if (v.type == NumValue::Null || s->failed) return;
    s->any = true;
    if (s->whole) {
        int64_t sum = 0;
        if (v.type == NumValue::Integer && !__builtin_add_overflow(s->integer, v.i, &sum)) { s->integer = sum; return; }
        s->whole = false;
        s->SetExact(SqlNumber::FromInt(s->integer));
    }
    std::optional<SqlNumber> n = v.type == NumValue::Integer ? SqlNumber::FromInt(v.i)
                                 : v.type == NumValue::Real  ? SqlNumber::FromDouble(v.d)
                                                             : SqlNumber::Parse(v.text);
    if (!n && v.type == NumValue::Text) {
        s->failed = true;
        ResultError(c, 8114, "Error converting data type varchar to numeric.");
        return;
    }
    std::optional<SqlNumber> sum = n ? s->Exact().Plus(*n) : std::nullopt;
    if (sum) s->SetExact(*sum);
    else s->real += v.type == NumValue::Real ? v.d : double(v.i);   // beyond 38 digits: in binary
}
void SumFinal(sqlite3_context* c) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(c, 0));
    if (!s || !s->started || !s->any || s->failed) { sqlite3_result_null(c); return; }
    if (s->whole) sqlite3_result_int64(c, s->integer);
    else sqlite3_result_double(c, s->Exact().ToDouble() + s->real);
}

// --- the trigram tokenizer ------------------------------------------------------------------

// Trigram indexes are FTS5 tables over a column whose terms are every three letters of the text
// by their LIKE keys (LetterKey): a run of plain characters of a pattern finds every row whose
// value holds it, in any letter case, and only the accents LIKE tells apart.
int TrigramCreate(void*, const char**, int, Fts5Tokenizer** out) {
    static int instance;
    *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
    return SQLITE_OK;
}
void TrigramDelete(Fts5Tokenizer*) {}
int TrigramTokenize(Fts5Tokenizer*, void* context, int, const char* text, int bytes,
                    int (*token)(void*, int, const char*, int, int, int)) {
    struct Letter { uint64_t key; int from, to; };
    std::vector<Letter> letters;
    letters.reserve(static_cast<size_t>(bytes));
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < bytes;) {
        uint32_t c = p[i];
        int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        const int from = i++;
        if (extra) c &= (0x3F >> extra);
        for (; extra > 0 && i < bytes; --extra) c = (c << 6) | (p[i++] & 0x3F);
        letters.push_back({LetterKey(c), from, i});
    }
    for (size_t i = 0; i + 3 <= letters.size(); ++i) {
        // Each key as six groups of 7 bits, none of them 0.
        char term[18];
        for (int k = 0; k < 3; ++k)
            for (int g = 0; g < 6; ++g)
                term[k * 6 + g] = static_cast<char>(((letters[i + k].key >> (7 * (5 - g))) & 0x7F) + 1);
        const int rc = token(context, 0, term, sizeof term, letters[i].from, letters[i + 2].to);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// The FTS5 interface of a connection (null when SQLite was built without it).
fts5_api* Fts5Api(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK) return nullptr;
    sqlite3_bind_pointer(st, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    return api;
}

// --- reading values ---------------------------------------------------------------------------

// How a result column's values are read, worked out once for the statement from its type.
struct SqliteColumnRead {
    TypeClass cls = TypeClass::Unknown;
    bool wide = false;     // bigint: every whole number is 64-bit
    int pad = 0;           // char(n): a shorter text is filled with blanks to n
    double factor = 1;     // 10^scale, to which a real of a numeric column is rounded
    explicit SqliteColumnRead(const ColumnMeta& m) {
        if (!m.typed) return;
        cls = m.type.cls;
        wide = m.type.base == "bigint";
        if (cls == TypeClass::Text && m.type.PadsWithBlanks() && m.type.length > 0) pad = m.type.length;
        factor = std::pow(10.0, m.type.scale);
    }
};

vb::Variant ReadValue(sqlite3_stmt* st, int i, const SqliteColumnRead& m) {
    int t = sqlite3_column_type(st, i);
    if (t == SQLITE_NULL) return vb::Null();
    const TypeClass cls = m.cls;
    switch (t) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, i);
        switch (cls) {
        case TypeClass::Bit: return QVariant(v != 0);
        case TypeClass::Money: return QVariant::fromValue(vb::Currency::FromRaw(v * vb::Currency::Scale));
        case TypeClass::Decimal: case TypeClass::Float: return QVariant(static_cast<double>(v));
        case TypeClass::Text: return QVariant(QString::number(v));
        default:
            if (m.wide || v > INT32_MAX || v < INT32_MIN) return QVariant(static_cast<qlonglong>(v));
            return QVariant(static_cast<int>(v));
        }
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(st, i);
        switch (cls) {
        case TypeClass::Money: return QVariant::fromValue(vb::Currency::FromDouble(v));
        case TypeClass::Decimal: return QVariant(std::round(v * m.factor) / m.factor);
        case TypeClass::Integer: return QVariant(static_cast<int>(std::trunc(v)));
        case TypeClass::Bit: return QVariant(v != 0);
        case TypeClass::Text: return QVariant(QString::number(v, 'g', 15));
        default: return QVariant(v);
        }
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int bytes = sqlite3_column_bytes(st, i);
        if (cls == TypeClass::Date)
            if (auto d = ParseCanonicalUtf8(text, bytes)) return QVariant(*d);   // as stored: no text made
        QString s = QString::fromUtf8(text, bytes);
        if (cls == TypeClass::Date || (cls == TypeClass::Unknown && LooksCanonicalDate(s))) {
            if (auto d = ParseCanonicalDate(s)) return QVariant(*d);
            return QVariant(s);
        }
        if (m.pad > 0 && s.size() < m.pad) s = s.leftJustified(m.pad, ' ');
        return QVariant(std::move(s));
    }
    }
}

// The engine reads text only up to a NUL character: one inside a literal becomes char(0) joined to it.
QString WithoutNul(const QString& sql) {
    QString out;
    bool literal = false;
    for (QChar c : sql) {
        if (c == '\'') literal = !literal;
        if (c == QChar(0) && literal) { out += "' || char(0) || '"; continue; }
        out += c;
    }
    return out;
}

// The layer's SQL Server functions on a connection; the session's ones read `session`.
void RegisterLayerFunctions(sqlite3* db, SessionInfo* session) {
    struct F { const char* name; int args; void (*fn)(sqlite3_context*, int, sqlite3_value**); bool det; };
    static const F fns[] = {
        {"like", 2, FnLike, true}, {"like", 3, FnLike, true}, {"kr_len", 1, FnLen, true},
        {"kr_charindex", 2, FnCharIndex, true}, {"kr_charindex", 3, FnCharIndex, true},
        {"kr_replace", 3, FnReplace, true}, {"kr_getdate", 0, FnGetDate, false},
        {"kr_dateadd", 3, FnDateAdd, true}, {"kr_datediff", 3, FnDateDiff, true}, {"kr_datepart", 2, FnDatePart, true},
        {"kr_days", 1, FnDays, true}, {"kr_fromdays", 1, FnFromDays, true},
        {"kr_left", 2, FnLeft, true}, {"kr_right", 2, FnRight, true}, {"kr_upper", 1, FnUpper, true},
        {"kr_lower", 1, FnLower, true}, {"kr_space", 1, FnSpace, true}, {"kr_replicate", 2, FnReplicate, true},
        {"kr_reverse", 1, FnReverse, true}, {"kr_str", 1, FnStr, true}, {"kr_str", 2, FnStr, true},
        {"kr_str", 3, FnStr, true}, {"kr_isnumeric", 1, FnIsNumeric, true}, {"kr_isdate", 1, FnIsDate, true},
        {"kr_datalength", 1, FnDataLength, true}, {"kr_ceiling", 1, FnMath<Ceil>, true},
        {"kr_floor", 1, FnMath<Floor>, true}, {"kr_sqrt", 1, FnMath<Sqrt>, true}, {"kr_sign", 1, FnMath<Sign>, true},
        {"kr_power", 2, FnPower, true}, {"kr_totext", 3, FnToText, true}, {"kr_todate", 2, FnToDate, true},
        {"kr_percentrows", 2, FnPercentRows, true}, {"kr_tonum", 2, FnToNum, true},
        {"kr_unaccent", 1, FnUnaccent, true}, {"kr_concat", -1, FnConcat, true}, {"kr_pad", 2, FnPad, true},
        {"kr_stuff", 4, FnStuff, true}, {"kr_arith", 6, FnArith, true}, {"kr_cast", 5, FnCast, true},
        {"kr_round", 6, FnRound, true}, {"kr_numtext", 6, FnNumText, true}};
    for (const F& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | (f.det ? SQLITE_DETERMINISTIC : 0), nullptr,
                                   f.fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "kr_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, SumStep, SumFinal, nullptr);
    sqlite3_create_function_v2(db, "kr_identity", 0, SQLITE_UTF8, session, FnIdentity, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "kr_trancount", 0, SQLITE_UTF8, session, FnTranCount, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "kr_rowcount", 0, SQLITE_UTF8, session, FnRowCount, nullptr, nullptr, nullptr);
}

struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    ColumnsPtr columns;
    bool inferTypes = false;
    ColumnsPtr inferred;   // the columns last typed from their values, given again while they type alike
    ColumnsPtr noRows;     // the columns of an answer without rows, typed once (always alike)
    std::vector<SqliteColumnRead> reads;
};

class SqliteBackend final : public Backend {
public:
    ~SqliteBackend() override { Close(); }

    const Dialect& Dialecto() const override { return Dialect::Sqlite(); }
    QString QuoteName(const QString& name) const { return Dialect::Sqlite().QuoteName(name); }
    // Sixteen thousand rows and more (counted up to that): on a table of a million rows, finding
    // and ordering that many costs more than scanning the ordered index to its first page, for
    // a part of a description found in 1 row in 60 or more.
    bool TrigramFindsMany(const TrigramProbe& probe) override {
        constexpr int kMany = 16000;
        const QString fts = Dialecto().QuoteName(probe.index);
        RunResult r = Query(QString("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT %2)").arg(fts).arg(kMany),
                            {QVariant(probe.query)});
        return r.ok && !r.rows.rows.empty() && r.rows.rows[0][0].toLongLong() >= kMany;
    }

    bool Open(const QString& path, bool create, EngineError& error) override {
        Close();
        path_ = path;
        int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            error.native = 4060;
            error.description = QString("No se puede abrir la base de datos \"%1\": %2.")
                                    .arg(path, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString("sin memoria"));
            error.number = -2147467259;   // E_FAIL
            error.sqlState = "08004";
            Close();
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        PrepareLayerConnection(db_, session_);
        sqlite3_progress_handler(db_, 2000, &SqliteBackend::Progress, this);
        SetTimeout(timeoutSeconds_);
        // A page cache of 64 MiB: a search over a large article table finds its index pages
        // already read. A commit reaches the disk before it returns (synchronous=FULL): a voucher
        // reported stored survives a power cut, for about half a millisecond more per save.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON",
                                   "PRAGMA cache_size=-65536"}) {
            if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
                error = MapError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
                reopen_ = false;
                // A disk that refuses writes says so as it is; a database that is not one (or is
                // locked) cannot be used.
                if (IsDiskFault(error.native)) {
                    Close();
                    return false;
                }
                error.native = 4060;
                error.number = -2147467259;
                error.description = QString("No se puede abrir la base de datos \"%1\": %2.").arg(path, error.description);
                Close();
                return false;
            }
        }
        ready_ = true;
        // Opened read-only (the file or its disk refused writing): the next write tries again.
        reopen_ = sqlite3_db_readonly(db_, "main") == 1;
        return true;
    }

    // What SQLite asks of a connection before it closes: statistics for the tables its queries
    // would have planned better with them (never analysed, or grown a lot since), sampling a
    // bounded number of rows per index so that closing stays quick on a large table. Skipped
    // inside a transaction and when another connection holds the database.
    void Optimize() {
        if (!sqlite3_get_autocommit(db_)) return;
        sqlite3_busy_timeout(db_, 0);
        timer_.start();
        sqlite3_exec(db_, "PRAGMA analysis_limit=1000; PRAGMA optimize", nullptr, nullptr, nullptr);
    }

    void Close() override {
        ClearCache();
        attached_.clear();
        known_ = -1;
        sqlite3_finalize(schemaVersion_);
        schemaVersion_ = nullptr;
        if (db_ && ready_) Optimize();
        ready_ = false;
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    bool IsOpen() const override { return db_ != nullptr; }

    RunResult Run(const QString& sql, const std::vector<vb::Variant>& params, bool wantRows, Slot* slot = nullptr) override {
        RunResult r;
        Prepared* p = slot && slot->epoch == epoch_ ? static_cast<Prepared*>(slot->prepared) : nullptr;
        if (!p) p = Prepare(sql, r.error, &r.schemaChanged);
        if (p && reopen_ && !sqlite3_stmt_readonly(p->stmt)) {
            const long long epoch = epoch_;
            Reopen();
            if (epoch_ != epoch) p = Prepare(sql, r.error, &r.schemaChanged);
        }
        if (!p) { r.ok = false; return r; }
        if (slot) *slot = {p, epoch_};
        sqlite3_stmt* st = p->stmt;
        for (size_t i = 0; i < params.size(); ++i) Bind(st, static_cast<int>(i) + 1, params[i]);
        ++roundTrips_;
        timer_.start();
        int rc;
        const auto& cols = p->columns->cols;
        const int n = static_cast<int>(cols.size());
        bool rows = n > 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!wantRows) continue;
            Row row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(ReadValue(st, i, p->reads[static_cast<size_t>(i)]));
            r.rows.rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            r.ok = false;
            // Statements are prepared so that they stop at a changed schema (SQLITE_SCHEMA) instead
            // of running again as they are; reset gives the specific code.
            const int code = sqlite3_reset(st);
            if ((code & 0xFF) == SQLITE_SCHEMA) {
                Stale(r);
                return r;
            }
            r.error = MapError(code != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc, QString::fromUtf8(sqlite3_errmsg(db_)));
            sqlite3_clear_bindings(st);
            return r;
        }
        r.hasRows = rows;
        r.changes = rows ? 0 : sqlite3_changes(db_);
        r.lastRowId = sqlite3_last_insert_rowid(db_);
        r.rows.columns = p->columns;
        if (p->inferTypes && rows) r.rows.columns = Infer(*p, r.rows.rows);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return r;
    }

    bool PrepareAhead(const QString& sql, EngineError& error, Slot* slot) override {
        bool stale = false;
        Prepared* p = Prepare(sql, error, &stale);
        if (p && slot) *slot = {p, epoch_};
        return p || stale;
    }

    bool Begin(EngineError& e) override {
        if (reopen_) Reopen();
        return Exec("BEGIN IMMEDIATE", e);
    }
    bool Commit(EngineError& e) override { return Exec("COMMIT", e); }
    bool Rollback(EngineError& e) override { return Exec("ROLLBACK", e); }
    bool InTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

    TableInfoPtr Describe(const QString& table) override {
        if (!db_) return nullptr;
        auto info = std::make_shared<TableInfo>();
        RunResult kind = Query("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                               {QVariant(table)});
        if (!kind.ok || kind.rows.rows.empty()) return nullptr;
        info->name = kind.rows.rows[0][0].toString();
        info->isView = kind.rows.rows[0][1].toString() == "view";
        if (info->isView) {
            static const QRegularExpression whole("\\sAS\\s+SELECT\\s+\\*\\s+FROM\\s+\"?([^\"\\s]+)\"?\\s*$",
                                                  QRegularExpression::CaseInsensitiveOption);
            info->writesTo = whole.match(kind.rows.rows[0][2].toString()).captured(1);
        }
        sqlite3_stmt* st = nullptr;
        QByteArray q = ("PRAGMA table_info(" + QuoteName(info->name) + ")").toUtf8();
        if (sqlite3_prepare_v2(db_, q.constData(), -1, &st, nullptr) != SQLITE_OK) return nullptr;
        while (sqlite3_step(st) == SQLITE_ROW) {
            TableColumn c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            QString decl = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            c.type = ParseSqlType(decl);
            c.notNull = sqlite3_column_int(st, 3) != 0;
            c.pk = sqlite3_column_int(st, 5);
            if (c.type.identity && c.pk) info->identity = static_cast<int>(info->columns.size());
            else c.type.identity = false;
            info->columns.push_back(c);
        }
        sqlite3_finalize(st);
        if (info->isView) ViewTrigrams(*info);
        else TableTrigrams(*info);
        return info;
    }

    // The columns of a table that a trigram index of the layer covers.
    void TableTrigrams(TableInfo& info) {
        RunResult r = Query("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 8) = 'kr_trgm:' "
                            "AND substr(sql, 1, 20) = 'CREATE VIRTUAL TABLE'", {});
        const QString prefix = kTrigramPrefix + info.name + ":";
        for (const auto& row : r.rows.rows) {
            const QString name = row[0].toString();
            if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
            for (auto& c : info.columns)
                if (c.name.compare(name.mid(prefix.size()), Qt::CaseInsensitive) == 0) {
                    c.trigram = name;
                    c.trigramRow = "rowid";
                }
        }
    }

    // A view's column that shows a covered column of a table is covered too, when the view also
    // shows that table's row key (its identity, which is the row's own number here).
    void ViewTrigrams(TableInfo& view) {
        sqlite3_stmt* st = nullptr;
        QByteArray q = ("SELECT * FROM " + QuoteName(view.name)).toUtf8();
        if (sqlite3_prepare_v2(db_, q.constData(), -1, &st, nullptr) != SQLITE_OK) return;
        struct Origin { QString table, column; };
        std::vector<Origin> origins;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const char* t = sqlite3_column_table_name(st, i);
            const char* c = sqlite3_column_origin_name(st, i);
            origins.push_back({t ? QString::fromUtf8(t) : QString(), c ? QString::fromUtf8(c) : QString()});
        }
        sqlite3_finalize(st);
        if (origins.size() != view.columns.size()) return;
        QHash<QString, TableInfoPtr> bases;
        for (size_t i = 0; i < origins.size(); ++i) {
            if (origins[i].table.isEmpty()) continue;
            const QString key = origins[i].table.toUpper();
            if (!bases.contains(key)) bases.insert(key, Describe(origins[i].table));
            TableInfoPtr base = bases.value(key);
            const TableColumn* c = base ? base->Find(origins[i].column) : nullptr;
            if (!c || c->trigram.isEmpty() || base->identity < 0) continue;
            const QString& id = base->columns[static_cast<size_t>(base->identity)].name;
            for (size_t j = 0; j < origins.size(); ++j)
                if (origins[j].table.compare(origins[i].table, Qt::CaseInsensitive) == 0 &&
                    origins[j].column.compare(id, Qt::CaseInsensitive) == 0) {
                    view.columns[i].trigram = c->trigram;
                    view.columns[i].trigramRow = view.columns[j].name;
                    break;
                }
        }
    }

    QStringList TableNames() override {
        QStringList out;
        RunResult r = Query("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite!_%' "
                            "ESCAPE '!' AND substr(name, 1, 8) <> 'kr_trgm:' ORDER BY name", {});
        for (const auto& row : r.rows.rows) out << row[0].toString();
        return out;
    }

    void SetTimeout(long seconds) override {
        timeoutSeconds_ = seconds;
        if (db_) sqlite3_busy_timeout(db_, seconds > 0 ? static_cast<int>(qMin(seconds, 600L) * 1000) : 600000);
    }

    void SetSession(SessionInfo* s) override {
        session_ = s;
        if (db_) RegisterFunctions();
    }

    long long SchemaVersion() override {
        known_ = CurrentSchema();
        return known_;
    }
    bool RunChecksSchema() const override { return true; }

    // A load's pages stay in memory until it commits (a larger page cache for it), rather than
    // going to the journal while the indexes are rebuilt.
    bool Load(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error) override {
        const RunResult cache = Query("PRAGMA cache_size", {});
        sqlite3_exec(db_, "PRAGMA cache_size=-1048576", nullptr, nullptr, nullptr);
        const bool ok = Backend::Load(table, columns, next, error);
        if (cache.ok && !cache.rows.rows.empty())
            sqlite3_exec(db_, ("PRAGMA cache_size=" + cache.rows.rows[0][0].toString()).toUtf8().constData(), nullptr, nullptr, nullptr);
        return ok;
    }

protected:
    // The indexes the schema's statements made (a key's own has no text), and the trigram
    // indexes' triggers that add a row: each such index is rebuilt from the table at once.
    Indexes SecondaryIndexes(const QString& table) override {
        Indexes out;
        const RunResult r = Query("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL "
                                  "AND (type = 'index' OR (type = 'trigger' AND name LIKE ? AND name LIKE '%:ins'))",
                                  {QVariant(table), QVariant(QString(kTrigramPrefix) + "%")});
        for (const Row& row : r.rows.rows) {
            const QString name = row[1].toString();
            if (row[0].toString() == "index") {
                out.drop << "DROP INDEX " + QuoteName(name);
                out.create << row[2].toString();
                continue;
            }
            const QString index = name.chopped(4);
            out.drop << "DROP TRIGGER " + QuoteName(name);
            out.create << row[2].toString() << TrigramFill(index, table, index.mid(index.lastIndexOf(':') + 1));
        }
        return out;
    }

public:

    RunResult ReadInserted(const QString& table, long long rowId) override {
        return Query("SELECT * FROM " + QuoteName(table) + " WHERE rowid = " + QString::number(rowId), {});
    }

    QString DatabaseName() const override { return QFileInfo(path_).completeBaseName(); }

    // Another database is the file of that name beside this one, attached once.
    bool ReachDatabase(const QString& name, EngineError& error) override {
        if (attached_.contains(name.toUpper())) return true;
        static const QRegularExpression plain("^[A-Za-z0-9_-]+$");
        const QString file = QFileInfo(path_).absolutePath() + "/" + name + ".db";
        if (!plain.match(name).hasMatch() || !QFileInfo(file).isFile()) {
            error.native = kNoSuchDatabase;
            error.description = NoSuchDatabaseText(name);
            error.sqlState = "42000";
            error.stopsBatch = true;
            return false;
        }
        RunResult r = Run("ATTACH DATABASE ? AS " + QuoteName(name), {QVariant(file)}, false);
        if (!r.ok) { error = r.error; return false; }
        attached_.insert(name.toUpper());
        return true;
    }

private:
    sqlite3* db_ = nullptr;
    bool ready_ = false;   // opened with the layer's settings (a failed open closes without them)
    bool reopen_ = false;  // read-only: opened again before the next write
    QString path_;
    QSet<QString> attached_;   // other databases attached, by upper name
    std::unordered_map<QString, Prepared> cache_;   // by engine text; entries stay where they are
    long long epoch_ = 0;                           // counts the times the cache was emptied
    SessionInfo* session_ = nullptr;
    sqlite3_stmt* schemaVersion_ = nullptr;
    long long known_ = -1;   // the schema the caller's statements are written for (SchemaVersion)
    long timeoutSeconds_ = 30;
    QElapsedTimer timer_;

    static int Progress(void* self) {
        auto* b = static_cast<SqliteBackend*>(self);
        return b->timeoutSeconds_ > 0 && b->timer_.isValid() && b->timer_.elapsed() > b->timeoutSeconds_ * 1000 ? 1 : 0;
    }

    void RegisterFunctions() { RegisterLayerFunctions(db_, session_); }

    // The same file opened again outside a transaction, for a connection the engine keeps
    // read-only; the old one stays when it holds temporary tables (which would be lost) or when
    // the file cannot be opened at the first try. True when the new one is in use.
    bool Reopen() {
        reopen_ = false;
        if (!db_ || !sqlite3_get_autocommit(db_)) return false;
        sqlite3_stmt* st = nullptr;
        bool temporary = true;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM temp.sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            temporary = sqlite3_column_int(st, 0) > 0;
        sqlite3_finalize(st);
        if (temporary) return false;
        const long long known = known_;
        ClearCache();
        sqlite3_finalize(schemaVersion_);
        schemaVersion_ = nullptr;
        sqlite3* old = db_;
        db_ = nullptr;
        ready_ = false;
        EngineError ignored;
        bool opened = Open(path_, false, ignored);
        if (opened && reopen_) {
            // Still read-only: the engine shares a file's working files (opened read-only) among
            // the process's connections, so the old one goes first and the file is opened again.
            sqlite3_close_v2(old);
            old = nullptr;
            sqlite3_close_v2(db_);
            db_ = nullptr;
            ready_ = false;
            opened = Open(path_, false, ignored);
        }
        if (opened) {
            sqlite3_close_v2(old);
        } else if (old) {
            db_ = old;
            ready_ = true;
            reopen_ = true;
        }
        known_ = known;
        return opened;
    }

    long long CurrentSchema() {
        if (!db_) return -1;
        if (!schemaVersion_ &&
            sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &schemaVersion_, nullptr) != SQLITE_OK)
            return -1;
        long long v = sqlite3_step(schemaVersion_) == SQLITE_ROW ? sqlite3_column_int64(schemaVersion_, 0) : -1;
        sqlite3_reset(schemaVersion_);
        return v;
    }

    void ClearCache() {
        for (auto& p : cache_) sqlite3_finalize(p.second.stmt);
        cache_.clear();
        ++epoch_;
    }

    // A statement not run because the schema changed: every kept statement is of the old one.
    void Stale(RunResult& r) {
        ClearCache();
        r.ok = false;
        r.schemaChanged = true;
        r.error.native = 0;
        r.error.number = -2147467259;   // E_FAIL
        r.error.sqlState = "HY000";
        r.error.description = "La estructura de la base de datos cambió mientras se ejecutaba la instrucción.";
    }

    // The layer's own questions about the database, whatever schema they meet.
    RunResult Query(const QString& sql, const std::vector<vb::Variant>& params) {
        const long long known = known_;
        known_ = -1;
        RunResult r = Run(sql, params, true);
        // A change by another connection can take two tries: the first meets a statement the
        // change expired, the second the connection's schema as it was, which it then reloads.
        for (int again = 0; again < 2 && r.schemaChanged; ++again) r = Run(sql, params, true);
        known_ = known;
        return r;
    }

    // The kept statement of a text, prepared now when there is none (and the schema is still the
    // caller's: otherwise *stale and null).
    Prepared* Prepare(const QString& sql, EngineError& error, bool* stale) {
        if (!db_) {
            error.native = 0;
            error.number = 3709;
            error.description = "La conexión no está abierta.";
            error.stopsBatch = true;
            return nullptr;
        }
        auto it = cache_.find(sql);
        if (it != cache_.end()) return &it->second;
        if (cache_.size() > 256) ClearCache();
        if (known_ != -1 && CurrentSchema() != known_) {
            RunResult r;
            Stale(r);
            error = r.error;
            *stale = true;
            return nullptr;
        }
        QByteArray key = (sql.contains(QChar(0)) ? WithoutNul(sql) : sql).toUtf8();
        Prepared p;
        const char* tail = nullptr;
        // The first interface: a statement stops at a changed schema rather than being prepared
        // again behind the caller's back (its translation may be of the old schema).
        int rc = sqlite3_prepare(db_, key.constData(), static_cast<int>(key.size()), &p.stmt, &tail);
        if (rc != SQLITE_OK) {
            error = MapError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
            sqlite3_finalize(p.stmt);
            return nullptr;
        }
        if (!p.stmt) {   // empty text
            error.native = 102;
            error.description = "Incorrect syntax near ''.";
            error.stopsBatch = true;
            return nullptr;
        }
        auto meta = std::make_shared<ColumnsMeta>();
        int n = sqlite3_column_count(p.stmt);
        for (int i = 0; i < n; ++i) {
            ColumnMeta m;
            m.name = QString::fromUtf8(sqlite3_column_name(p.stmt, i));
            const char* decl = sqlite3_column_decltype(p.stmt, i);
            if (decl) {
                m.type = ParseSqlType(QString::fromUtf8(decl));
                m.typed = m.type.cls != TypeClass::Unknown;
            }
            if (m.typed) { m.adoType = m.type.AdoType(); m.definedSize = m.type.DefinedSize(); }
            else p.inferTypes = true;
            if (const char* t = sqlite3_column_table_name(p.stmt, i)) m.baseTable = QString::fromUtf8(t);
            if (const char* c = sqlite3_column_origin_name(p.stmt, i)) m.baseColumn = QString::fromUtf8(c);
            meta->cols.push_back(std::move(m));
        }
        meta->Index();
        p.columns = meta;
        for (const ColumnMeta& m : meta->cols) p.reads.emplace_back(m);
        return &cache_.emplace(sql, std::move(p)).first->second;
    }

    // Types of result columns that are expressions come from their values. The same types as
    // the last time give the same columns, so that what the connection made of them (their
    // spelling) is kept.
    static ColumnsPtr Infer(Prepared& p, const std::vector<Row>& rows) {
        if (rows.empty()) {   // nothing to type by: the same answer every time
            if (!p.noRows) p.noRows = TypedByValues(p, rows);
            return p.noRows;
        }
        return TypedByValues(p, rows);
    }
    static ColumnsPtr TypedByValues(Prepared& p, const std::vector<Row>& rows) {
        const ColumnsMeta& cols = *p.columns;
        std::vector<std::pair<int, long>> typed(cols.cols.size(), {0, 0});
        for (size_t i = 0; i < cols.cols.size(); ++i) {
            if (cols.cols[i].typed) continue;
            int adoType = adInteger;
            long definedSize = 4, maxLen = 0;
            for (const auto& row : rows) {
                const QVariant& v = row[i];
                if (vb::IsNull(v)) continue;
                switch (v.typeId()) {
                case QMetaType::Int: adoType = adInteger; definedSize = 4; break;
                case QMetaType::LongLong: adoType = adBigInt; definedSize = 8; break;
                case QMetaType::Double: adoType = adDouble; definedSize = 8; break;
                case QMetaType::QDateTime: adoType = adDBTimeStamp; definedSize = 16; break;
                case QMetaType::QByteArray: adoType = adLongVarBinary; definedSize = 2147483647; break;
                default:
                    adoType = adVarWChar;
                    maxLen = qMax(maxLen, static_cast<long>(v.toString().size()));
                    definedSize = qMax(1L, maxLen);
                    continue;
                }
                break;
            }
            typed[i] = {adoType, definedSize};
        }
        if (p.inferred) {
            bool same = true;
            for (size_t i = 0; same && i < typed.size(); ++i)
                same = cols.cols[i].typed || (p.inferred->cols[i].adoType == typed[i].first &&
                                              p.inferred->cols[i].definedSize == typed[i].second);
            if (same) return p.inferred;
        }
        auto copy = std::make_shared<ColumnsMeta>(cols);
        for (size_t i = 0; i < typed.size(); ++i)
            if (!cols.cols[i].typed) {
                copy->cols[i].adoType = typed[i].first;
                copy->cols[i].definedSize = typed[i].second;
            }
        p.inferred = copy;
        return copy;
    }

    bool Exec(const char* sql, EngineError& error) {
        if (!db_) { error.number = 3709; error.description = "La conexión no está abierta."; return false; }
        timer_.start();
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = MapError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }

    static void Bind(sqlite3_stmt* st, int i, const vb::Variant& v) {
        if (vb::IsNull(v) || !v.isValid()) { sqlite3_bind_null(st, i); return; }
        switch (v.typeId()) {
        case QMetaType::Bool: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); return;
        case QMetaType::Int: case QMetaType::Short: case QMetaType::UChar: case QMetaType::UInt:
        case QMetaType::LongLong: case QMetaType::Long:
            sqlite3_bind_int64(st, i, v.toLongLong()); return;
        case QMetaType::Double: case QMetaType::Float: sqlite3_bind_double(st, i, v.toDouble()); return;
        case QMetaType::QDateTime: {
            QByteArray u = CanonicalDate(v.toDateTime()).toUtf8();
            sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QString: BindText(st, i, *static_cast<const QString*>(v.constData())); return;
        default:
            if (v.userType() == qMetaTypeId<vb::Currency>()) {
                sqlite3_bind_double(st, i, v.value<vb::Currency>().ToDouble());
                return;
            }
            BindText(st, i, v.toString());
        }
    }

    // A text as UTF-8, written into a buffer kept for the next one (the engine copies it).
    static void BindText(sqlite3_stmt* st, int i, const QString& text) {
        static thread_local std::string utf8;
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());   // also a text sharing another's characters
        const qsizetype n = text.size();
        // At most three bytes a UTF-16 unit (a pair of them makes four).
        if (utf8.size() < static_cast<size_t>(n) * 3) utf8.resize(static_cast<size_t>(n) * 3);
        char* out = utf8.data();
        for (qsizetype k = 0; k < n; ++k) {
            uint32_t c = p[k];
            if (c < 0x80) { *out++ = static_cast<char>(c); continue; }
            if (c >= 0xD800 && c < 0xDC00 && k + 1 < n && p[k + 1] >= 0xDC00 && p[k + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (p[++k] - 0xDC00);
            else if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD;   // half a pair, as Qt writes it
            if (c < 0x800) {
                *out++ = static_cast<char>(0xC0 | (c >> 6));
            } else if (c < 0x10000) {
                *out++ = static_cast<char>(0xE0 | (c >> 12));
                *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            } else {
                *out++ = static_cast<char>(0xF0 | (c >> 18));
                *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            }
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        sqlite3_bind_text(st, i, utf8.data(), static_cast<int>(out - utf8.data()), SQLITE_TRANSIENT);
    }

    // What a disk that refused the engine is: a read-only file, folder or file system, a full disk,
    // or a failing one, with the file or folder to name; nothing for any other code. The
    // connection's own file system answers whether the files and the folder may be written.
    struct Refusal {
        DiskFault fault;
        QString path;
    };
    std::optional<Refusal> DiskFaultOf(int code) const {
        const int primary = code & 0xFF;
        if (primary == SQLITE_FULL) return Refusal{DiskFault::Full, path_};
        if (code == SQLITE_IOERR_NOMEM) return std::nullopt;   // memory, not the disk
        if (primary != SQLITE_READONLY && primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) return std::nullopt;
        if (primary == SQLITE_IOERR) {
            const int os = SystemError();
            if (os == EROFS) return Refusal{DiskFault::ReadOnlyDisk, path_};
            if (os == ENOSPC || os == EDQUOT) return Refusal{DiskFault::Full, path_};
            return Refusal{DiskFault::Io, path_};
        }
        const QString folder = QFileInfo(path_).absolutePath();
        struct statvfs fs {};
        if (statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
            return Refusal{DiskFault::ReadOnlyDisk, path_};
        if (code == SQLITE_READONLY_DIRECTORY || !MayWrite(folder)) return Refusal{DiskFault::ReadOnlyFolder, folder};
        // The database file, or one of the working files beside it (left by another account).
        for (const QString& file : {path_, path_ + "-wal", path_ + "-shm"})
            if (QFileInfo::exists(file) && !MayWrite(file)) return Refusal{DiskFault::ReadOnlyFile, file};
        if (primary == SQLITE_READONLY) return Refusal{DiskFault::OpenedReadOnly, path_};
        return std::nullopt;   // a file that is not there, or not a database
    }
    sqlite3_vfs* FileSystem() const {
        sqlite3_vfs* vfs = nullptr;
        return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK ? vfs : nullptr;
    }
    // The system's error number of the failed call: the engine keeps it for some statements only
    // (not for a failed commit), the file system has it for the others.
    int SystemError() const {
        const int os = sqlite3_system_errno(db_);
        if (os != 0) return os;
        sqlite3_vfs* vfs = FileSystem();
        return vfs && vfs->xGetLastError ? vfs->xGetLastError(vfs, 0, nullptr) : 0;
    }
    bool MayWrite(const QString& file) const {
        sqlite3_vfs* vfs = FileSystem();
        if (!vfs) return true;
        int writable = 1;
        const QByteArray name = QFile::encodeName(file);
        if (vfs->xAccess(vfs, name.constData(), SQLITE_ACCESS_READWRITE, &writable) != SQLITE_OK) return true;
        return writable != 0;
    }

    EngineError MapError(int code, const QString& msg) {
        EngineError e;
        auto after = [&](const QString& prefix) { return msg.mid(msg.indexOf(prefix) + prefix.size()).trimmed(); };
        auto tableOf = [](const QString& list) { return list.section(',', 0, 0).section('.', 0, 0).trimmed(); };
        auto set = [&](long native, QString text, const char* state) {
            e.native = native; e.description = std::move(text); e.sqlState = state;
        };
        static const QRegularExpression kr("KR:(\\d+):(.*)", QRegularExpression::DotMatchesEverythingOption);
        auto m = kr.match(msg);
        if (m.hasMatch()) {
            set(m.captured(1).toLong(), m.captured(2), "22018");
        } else if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
            QString t = tableOf(after("failed:"));
            set(2627, QString("Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key in object "
                              "'dbo.%1'.").arg(t), "23000");
        } else if (code == SQLITE_CONSTRAINT_NOTNULL) {
            QString col = after("failed:");
            set(515, QString("Cannot insert the value NULL into column '%1', table 'dbo.%2'; column does not allow nulls.")
                         .arg(col.section('.', 1), col.section('.', 0, 0)), "23000");
        } else if (code == SQLITE_CONSTRAINT_CHECK) {
            QString name = after("failed:");
            if (name.startsWith("kr_width_")) set(8152, "String or binary data would be truncated.", "22001");
            else set(547, QString("The statement conflicted with the CHECK constraint \"%1\".").arg(name), "23000");
        } else if (code == SQLITE_CONSTRAINT_FOREIGNKEY) {
            set(547, "The statement conflicted with the FOREIGN KEY constraint.", "23000");
        } else if ((code & 0xFF) == SQLITE_CONSTRAINT) {
            set(547, "The statement conflicted with a constraint.", "23000");
        } else if (code == SQLITE_INTERRUPT || (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) {
            set(0, "Se agotó el tiempo de espera de la consulta.", "HYT00");
            e.number = static_cast<long>(static_cast<int32_t>(0x80040E31u));
        } else if (const std::optional<Refusal> refusal = DiskFaultOf(code)) {
            set(DiskFaultNative(refusal->fault), DiskFaultText(refusal->fault, refusal->path, SystemError()), "HY000");
            // SQLite keeps a connection read-only once it opened so: the next write opens it again.
            if (e.native == kReadOnlyDatabase) reopen_ = true;
        } else if (msg.startsWith("no such table:")) {
            set(208, QString("Invalid object name '%1'.").arg(after("no such table:")), "42S02");
        } else if (msg.startsWith("no such column:")) {
            set(207, QString("Invalid column name '%1'.").arg(after("no such column:").section('.', -1)), "42S22");
        } else if (msg.startsWith("parser stack overflow") || msg.startsWith("Expression tree is too large")) {
            set(kNestedTooDeeply, kNestedTooDeeplyText, "42000");
        } else if (msg.startsWith("no tables specified")) {
            set(263, "Must specify table to select from.", "42000");
        } else if (msg.startsWith("unrecognized token")) {
            set(102, QString("Incorrect syntax near %1.").arg(after("unrecognized token:")), "42000");
        } else if (msg.startsWith("near ")) {
            QString nearWord = msg.section('"', 1, 1);
            set(102, QString("Incorrect syntax near '%1'.").arg(nearWord), "42000");
        } else if (msg.startsWith("incomplete input")) {
            set(102, "Incorrect syntax near the end of the statement.", "42000");
        } else if (msg.startsWith("no such function:")) {
            set(195, QString("'%1' is not a recognized built-in function name.").arg(after("no such function:")), "42000");
        } else if (msg.startsWith("ambiguous column name:")) {
            set(209, QString("Ambiguous column name '%1'.").arg(after("ambiguous column name:")), "42000");
        } else if (msg.contains("already exists")) {
            QString name = msg.section(' ', 1, 1);
            set(2714, QString("There is already an object named '%1' in the database.").arg(name), "42S01");
        } else if (msg.startsWith("duplicate column name:")) {
            set(2705, QString("Column names in each table must be unique. Column name '%1' is specified more than once.")
                          .arg(after("duplicate column name:")), "42S21");
        } else if (msg.contains("values for") || msg.contains("values were supplied")) {
            set(213, "Column name or number of supplied values does not match table definition.", "21S01");
        } else if (msg.contains(" has no column named ")) {
            set(207, QString("Invalid column name '%1'.").arg(msg.section(" has no column named ", 1).trimmed()), "42S22");
        } else if (msg.startsWith("no such view:")) {
            set(3701, QString("Cannot drop the view '%1', because it does not exist or you do not have permission.")
                          .arg(after("no such view:")), "42S02");
        } else if (msg.startsWith("no such index:")) {
            set(3701, QString("Cannot drop the index '%1', because it does not exist.").arg(after("no such index:")), "42S12");
        } else {
            set(0, QString("Error de la base de datos: %1").arg(msg), "HY000");
            e.number = -2147467259;   // E_FAIL
        }
        e.stopsBatch = StopsBatch(e.native) || e.sqlState == "HYT00";
        if (e.number == 0) e.number = HResultFor(e.native);
        return e;
    }
};

}  // namespace

std::unique_ptr<Backend> MakeSqliteBackend() { return std::make_unique<SqliteBackend>(); }

void PrepareLayerConnection(sqlite3* db, SessionInfo* session) {
    sqlite3_create_collation(db, "KR_CI", SQLITE_UTF8, nullptr, CollateCI);
    sqlite3_create_collation(db, "KR_CI_AI", SQLITE_UTF8, nullptr, CollateAI);
    sqlite3_create_collation(db, "KR_CS", SQLITE_UTF8, nullptr, CollateCS);
    RegisterLayerFunctions(db, session);
    if (fts5_api* fts = Fts5Api(db)) {
        static fts5_tokenizer trigram = {TrigramCreate, TrigramDelete, TrigramTokenize};
        fts->xCreateTokenizer(fts, kTrigramTokenizer, nullptr, &trigram, nullptr);
    }
}

}  // namespace ado::sql
