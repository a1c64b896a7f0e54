/*
 * Converts variants to VB's numbers, text, dates and Booleans, and tests what text can be read as.
 * KindOf sorts a variant into a kind and the conversions switch on it; text that must become a
 * number goes through the exact decimal DecNum, by way of DecimalOf, so that rounding and overflow
 * are decided on decimal digits. Dates are held as UTC date-times whose clock reading is what
 * counts, with 30 December 1899 as day zero. Separators, names and the order of day and month come
 * from Regional(), read at the time of the call, while Val ignores them. Failures leave through
 * Raise.
 */
#include "Conversions.h"
#include "PlainMoney.h"
#include "DateTime.h"
#include "NumberText.h"
#include "Regional.h"
#include "VbError.h"
#include "VbValue.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace vb {

using detail::DecNum;

// ---------------------------------------------------------------------------------------------
// Classification of variants

namespace detail {

// Invalid variants are sorted out first as Empty, then Null, before the stored type is looked at.
// A type not listed, such as a collection pointer, ends as Other, which DecimalOf refuses with a
// type mismatch.
ValueKind KindOf(const Variant& v) {
    if (!v.isValid()) return ValueKind::Empty;
    if (IsNull(v)) return ValueKind::Null;
    QMetaType t = v.metaType();
    // Compared outside the switch because a custom type gets its id at run time and cannot be a
    // case label.
    if (t == QMetaType::fromType<Currency>()) return ValueKind::Currency;
    switch (t.id()) {
    case QMetaType::Bool: return ValueKind::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return ValueKind::Integer;
    case QMetaType::Double: return ValueKind::Double;
    case QMetaType::Float: return ValueKind::Single;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: return ValueKind::String;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: return ValueKind::Date;
    default: return ValueKind::Other;
    }
}

QDateTime DateOf(const Variant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default: {
        QDateTime d = v.toDateTime();
        // Relabels the clock reading instead of converting it: 10:00 local time becomes 10:00 UTC.
        // A real conversion would shift the hour, and near midnight the day, by the zone's offset.
        if (d.timeSpec() != Qt::UTC) d = QDateTime(d.date(), d.time(), Qt::UTC);
        return d;
    }
    }
}

QString StringOf(const Variant& v) {
    if (v.metaType().id() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray());
    return v.toString();
}

bool ParseLocaleNumber(const QString& text, DecNum& out) {
    const RegionalSettings& r = Regional();
    return ParseNumber(text, r.DecimalSeparator, r.GroupSeparator, r.CurrencySymbol, out);
}

// Exact decimal of a numeric variant (not for strings or dates).
DecNum NumberOf(const Variant& v, ValueKind kind) {
    switch (kind) {
    case ValueKind::Bool: return FromDouble(v.toBool() ? -1.0 : 0.0);
    case ValueKind::Integer:
        // Unsigned 64-bit values above 9223372036854775807 do not fit toLongLong, so their digits
        // are taken as text.
        if (v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::ULong) {
            DecNum n;
            n.digits = std::to_string(v.toULongLong());
            n.Normalize();
            return n;
        } else {
            DecNum n = FromRaw(v.toLongLong(), 0);
            return n;
        }
    case ValueKind::Double: return FromDouble(v.toDouble());
    // Nine significant digits are enough to tell any two floats apart.
    case ValueKind::Single: return FromDouble(v.toFloat(), 9);
    // The raw value counts ten-thousandths, hence scale 4: 1.5 is held as 15000.
    case ValueKind::Currency: return FromRaw(v.value<Currency>().Raw(), 4);
    case ValueKind::Date: return FromDouble(ToOADate(DateOf(v)));
    case ValueKind::Empty: return DecNum();
    // Null, text and Other end here; DecimalOf and CDate deal with those kinds before they call.
    default: Raise(ErrTypeMismatch);
    }
}

// The decimal value any variant converts to as CDbl/CCur read it; throws 13 / 94.
DecNum DecimalOf(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Null: Raise(ErrInvalidNull);
    case ValueKind::Other: Raise(ErrTypeMismatch);
    case ValueKind::String: {
        DecNum n;
        QString s = StringOf(v);
        // A number is tried first; only text that is not one is compared with the Boolean words,
        // the regional and the English ones alike. "True" gives -1, as a Boolean variant does in
        // NumberOf.
        if (ParseLocaleNumber(s, n)) return n;
        const RegionalSettings& r = Regional();
        QString t = s.trimmed();
        if (t.compare(r.TrueText, Qt::CaseInsensitive) == 0 || t.compare("True", Qt::CaseInsensitive) == 0)
            return FromDouble(-1.0);
        if (t.compare(r.FalseText, Qt::CaseInsensitive) == 0 || t.compare("False", Qt::CaseInsensitive) == 0)
            return DecNum();
        Raise(ErrTypeMismatch);
    }
    default: return NumberOf(v, kind);
    }
}

// Rounds first, then picks plain or exponent form from the place of the leading digit. With 15
// significant digits 0.0001 stays plain, 0.00001 becomes 1E-05 and the fifteen-zero number 1E+15
// gets an exponent too.
QString GeneralNumberText(const DecNum& src, int significant, QChar decimalPoint) {
    DecNum n = src;
    RoundSignificant(n, significant, RoundMode::HalfEven);
    if (n.IsZero()) return QStringLiteral("0");
    // Taken after rounding, which can carry into a new place: 999.9 at three digits becomes 1000,
    // and the exponent goes from 2 to 3.
    int e10 = n.IntDigitCount() - 1;
    std::string s = n.neg ? "-" : "";
    if (e10 < -4 || e10 >= significant) {
        s += n.digits.substr(0, 1);
        if (n.digits.size() > 1) s += "." + n.digits.substr(1);
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e10 < 0 ? '-' : '+', std::abs(e10));
        s += buf;
    } else {
        std::string ip = IntegerDigits(n);
        int decimals = n.exp < 0 ? -n.exp : 0;
        s += ip.empty() ? "0" : ip;
        if (decimals > 0) s += "." + FractionDigits(n, decimals);
    }
    QString out = QString::fromLatin1(s.c_str());
    // The text was built with a point and holds at most one, so the swap touches nothing else.
    if (decimalPoint != '.') out.replace('.', decimalPoint);
    return out;
}

// Goes by how many digits were written, not by the value: "05" gives 2005, while "005" stays 5 and
// is refused later by the lower limit of 100.
static int ExpandYear(const QString& token, int value) {
    if (token.size() <= 2) return value < 30 ? 2000 + value : 1900 + value;
    return value;
}

// Gives 1 to 12, or 0 for no month, which the caller uses as false. The word must come in lower
// case and without points, as ParseDateText cuts it; the regional names are brought to the same
// form here. English and Spanish names count in any region.
static int MonthByName(const QString& word) {
    const RegionalSettings& r = Regional();
    static const char* const english[] = {"january", "february", "march", "april", "may", "june", "july",
                                          "august", "september", "october", "november", "december"};
    static const char* const spanish[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                          "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    for (int i = 0; i < 12; ++i) {
        QStringList names;
        if (i < r.MonthNames.size()) names << r.MonthNames[i].toLower();
        if (i < r.MonthShortNames.size()) names << r.MonthShortNames[i].toLower().remove('.');
        names << english[i] << QString(english[i]).left(3) << spanish[i] << QString(spanish[i]).left(3);
        if (i == 8) names << "setiembre" << "set";
        if (names.contains(word)) return i + 1;
    }
    return 0;
}

// Lets the caller skip a weekday; the name is not compared with the date it stands beside.
static bool IsDayName(const QString& word) {
    const RegionalSettings& r = Regional();
    static const char* const names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                                        "sun", "mon", "tue", "wed", "thu", "fri", "sat",
                                        "domingo", "lunes", "martes", "miércoles", "miercoles", "jueves",
                                        "viernes", "sábado", "sabado"};
    for (const char* n : names)
        if (word == QString::fromUtf8(n)) return true;
    for (const QString& n : r.DayNames)
        if (word == n.toLower()) return true;
    for (const QString& n : r.DayShortNames)
        if (word == n.toLower().remove('.')) return true;
    return false;
}

// Cuts a time out of the text first and reads what is left as a date. A time alone falls on 30
// December 1899, a date alone at midnight. On failure out is left as it was.
bool ParseDateText(const QString& text, QDateTime& out) {
    QString s = text.trimmed().toLower();
    if (s.isEmpty()) return false;
    QTime time(0, 0);
    // A fraction of a second is matched so that it leaves the text with the time, but its value is
    // dropped. The closing lookahead keeps the marker from biting into a word: "10:30 abril" gives
    // 10:30 and leaves "abril".
    static const QRegularExpression timeRe(
        R"((\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2})(?:[.,]\d+)?)?\s*(a\.?\s*m\.?|p\.?\s*m\.?|a|p)?(?![a-z]))");
    // An hour without minutes needs its am or pm. The lookbehind keeps the end of a numeric date
    // from passing for an hour: in "3/5/21 pm" neither 21 nor 1 matches.
    static const QRegularExpression hourOnlyRe(R"((?<![\d/.\-])(\d{1,2})\s*(a\.?\s*m\.?|p\.?\s*m\.?)(?![a-z]))");
    QRegularExpressionMatch m = timeRe.match(s);
    QString ampm;
    int hh = -1, mi = 0, ss = 0;
    if (m.hasMatch()) {
        hh = m.captured(1).toInt();
        mi = m.captured(2).toInt();
        ss = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        ampm = m.captured(4);
        s.remove(m.capturedStart(), m.capturedLength());
    } else {
        QRegularExpressionMatch h = hourOnlyRe.match(s);
        if (h.hasMatch()) {
            hh = h.captured(1).toInt();
            ampm = h.captured(2);
            s.remove(h.capturedStart(), h.capturedLength());
        }
    }
    if (hh >= 0) {
        if (!ampm.isEmpty()) {
            // With a marker the hour runs from 1 to 12, and 0 is let through as well; "13 pm" is
            // refused.
            if (hh < 1 || hh > 12) {
                if (hh != 0) return false;
            }
            bool pm = ampm.startsWith('p');
            // Twelve becomes 0 before the afternoon's 12 is added, so 12 am is 0, 12 pm is 12 and
            // 3 pm is 15.
            if (hh == 12) hh = 0;
            if (pm) hh += 12;
        }
        if (hh > 23 || mi > 59 || ss > 59) return false;
        time = QTime(hh, mi, ss);
    }
    s = s.trimmed();
    if (s.endsWith('t') && hh >= 0) s.chop(1);
    QDate date(1899, 12, 30);
    if (!s.trimmed().isEmpty()) {
        static const QRegularExpression sepRe(R"([\s/\-.,]+)");
        QStringList tokens = s.split(sepRe, Qt::SkipEmptyParts);
        QList<QString> numbers;
        int month = 0;
        for (const QString& t : tokens) {
            bool isNum = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
            if (isNum) {
                // No date part has more than four digits, so "20210503" is refused; this also
                // keeps toInt far from overflow.
                if (t.size() > 4) return false;
                numbers << t;
            } else if (t == "de" || t == "del" || t == "of") {
                continue;
            } else if (int mo = MonthByName(t)) {
                // A second month name makes the text ambiguous and refuses it.
                if (month) return false;
                month = mo;
            } else if (IsDayName(t)) {
                continue;
            } else {
                return false;
            }
        }
        int currentYear = Now().date().year();
        const QString& pattern = Regional().ShortDate;
        // Only the order of the letters in the short date pattern matters: "dd/MM/yyyy" sets
        // neither flag, "M/d/yyyy" sets monthFirst, "yyyy-MM-dd" sets both.
        bool monthFirst = pattern.indexOf('M') >= 0 && pattern.indexOf('d') >= 0 &&
                          pattern.indexOf('M') < pattern.indexOf('d');
        bool yearFirst = pattern.indexOf('y') >= 0 && pattern.indexOf('y') < pattern.indexOf('d') &&
                         pattern.indexOf('y') < pattern.indexOf('M');
        auto valid = [](int y, int mo, int d) { return y >= 100 && y <= 9999 && QDate::isValid(y, mo, d); };
        int y = 0, mo = 0, d = 0;
        bool ok = false;
        if (month) {
            if (numbers.size() == 2) {
                int a = numbers[0].toInt(), b = numbers[1].toInt();
                // With a named month, a first number of three or more digits or above 31 can only
                // be the year: "2021 may 3" and "3 may 2021" give the same day.
                if (numbers[0].size() >= 3 || a > 31) {
                    y = ExpandYear(numbers[0], a);
                    d = b;
                } else {
                    d = a;
                    y = ExpandYear(numbers[1], b);
                }
            } else if (numbers.size() == 1) {
                int a = numbers[0].toInt();
                // One number beside the month is a year or a day by the same test: "may 2021" is 1
                // May 2021, "may 15" is 15 May of the current year.
                if (numbers[0].size() >= 3 || a > 31) {
                    y = ExpandYear(numbers[0], a);
                    d = 1;
                } else {
                    y = currentYear;
                    d = a;
                }
            } else {
                return false;
            }
            mo = month;
            ok = valid(y, mo, d);
        } else if (numbers.size() == 3) {
            int a = numbers[0].toInt(), b = numbers[1].toInt(), c = numbers[2].toInt();
            // Year first if the first number cannot be a day or the region writes it so; month and
            // day then follow in that order.
            if (numbers[0].size() >= 3 || a > 31 || yearFirst) {
                y = ExpandYear(numbers[0], a);
                mo = b;
                d = c;
                ok = valid(y, mo, d);
                // A second try with month and day exchanged: "2021/25/3" has no month 25 and
                // becomes 25 March 2021.
                if (!ok) std::swap(mo, d), ok = valid(y, mo, d);
            } else {
                y = ExpandYear(numbers[2], c);
                if (monthFirst) mo = a, d = b;
                else d = a, mo = b;
                ok = valid(y, mo, d);
                // The regional order wins whenever it gives a real date. With the day first,
                // "5/4/2021" is 5 April, while "5/13/2021" has no month 13 and becomes 13 May.
                if (!ok) std::swap(mo, d), ok = valid(y, mo, d);
            }
        } else if (numbers.size() == 2) {
            int a = numbers[0].toInt(), b = numbers[1].toInt();
            // Two numbers are a month and a year if one of them can only be a year, and the day is
            // then the 1st: "5/2021" is 1 May 2021. Otherwise they are a day and a month of the
            // current year.
            if (numbers[1].size() >= 3 || b > 31) {
                y = ExpandYear(numbers[1], b), mo = a, d = 1;
                ok = valid(y, mo, d);
            } else if (numbers[0].size() >= 3 || a > 31) {
                y = ExpandYear(numbers[0], a), mo = b, d = 1;
                ok = valid(y, mo, d);
            } else {
                y = currentYear;
                if (monthFirst) mo = a, d = b;
                else d = a, mo = b;
                ok = valid(y, mo, d);
                if (!ok) std::swap(mo, d), ok = valid(y, mo, d);
            }
        } else {
            return false;
        }
        if (!ok) return false;
        date = QDate(y, mo, d);
    } else if (hh < 0) {
        return false;
    }
    out = QDateTime(date, time, Qt::UTC);
    return true;
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------------------------

double Val(const QString& text) {
    // Hex and octal forms after leading blanks.
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i < text.size() && text[i] == '&') {
        // Blanks are skipped inside the radix form too.
        QString compact;
        // Without the blanks "&H 1F" reads as "&H1F", 31.
        for (int j = i; j < text.size(); ++j)
            if (text[j] != ' ' && text[j] != '\t' && text[j] != '\n' && text[j] != '\r') compact += text[j];
        double v = 0;
        if (ParseRadix(compact, v, false)) return v;
        return 0;
    }
    std::string s;
    // These hold the grammar: one point at most and none in the exponent, and an exponent marker
    // only once a digit has been seen.
    bool point = false, expSeen = false, anyDigit = false;
    bool expSignAllowed = false;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // A sign counts only as the very first character kept; a second one ends the reading, so
        // "--5" gives 0.
        if (s.empty() && (c == '-' || c == '+')) {
            s.push_back(char(c.unicode()));
            continue;
        }
        if (expSignAllowed && (c == '-' || c == '+')) {
            s.push_back(char(c.unicode()));
            expSignAllowed = false;
            continue;
        }
        expSignAllowed = false;
        if (c >= '0' && c <= '9') {
            s.push_back(char(c.unicode()));
            anyDigit = true;
        } else if (c == '.' && !point && !expSeen) {
            s.push_back('.');
            point = true;
        } else if (!expSeen && anyDigit && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
            // VB's D marker is stored as e too, the only form from_chars knows: "1.5D3" gives
            // 1500.
            s.push_back('e');
            expSeen = true;
            expSignAllowed = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    // Drop an exponent marker without digits.
    while (!s.empty() && (s.back() == 'e' || s.back() == '+' || s.back() == '-')) {
        // "12e+" loses the plus and then the e, leaving "12".
        if (s.back() == 'e') {
            s.pop_back();
            break;
        }
        s.pop_back();
    }
    const char* b = s.data();
    // from_chars takes a leading minus but not a plus.
    if (*b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) Raise(ErrOverflow);
    return v;
}

double CDbl(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Double: return v.toDouble();
    case ValueKind::Single: return v.toFloat();
    case ValueKind::Integer: return v.toDouble();
    case ValueKind::Bool: return v.toBool() ? -1.0 : 0.0;
    case ValueKind::Empty: return 0.0;
    case ValueKind::Date: return ToOADate(DateOf(v));
    case ValueKind::Currency: return v.value<Currency>().ToDouble();
    default: {
        // Only Null, text and Other get here; DecimalOf raises for the first and last, so what is
        // converted is text.
        double d = ToDouble(DecimalOf(v));
        if (!std::isfinite(d)) Raise(ErrOverflow);
        return d;
    }
    }
}

// Gives what the full reader gives for such a text, without building a decimal; blanks, groups,
// signs after, exponents and the like are left to that reader.
bool PlainMoneyText(QStringView text, int64_t& raw) {
    // The most digits that always fit: 14 nines with four decimals give 999999999999999999, below
    // the 64-bit limit of about 9.22e18, while 15 nines would pass it.
    constexpr int kMostIntegerDigits = 14;
    const qsizetype len = text.size();
    qsizetype i = 0;
    const bool neg = len > 0 && text[0] == QLatin1Char('-');
    if (neg) ++i;
    const QChar dp = Regional().DecimalSeparator;
    int64_t whole = 0, fraction = 0;
    int integerDigits = 0, fractionDigits = 0;
    for (; i < len && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        if (++integerDigits > kMostIntegerDigits) return false;
        whole = whole * 10 + (text[i].unicode() - '0');
    }
    if (i < len && text[i] == dp) {
        for (++i; i < len && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            // A fifth decimal would need rounding, which is left to the full reader. False here
            // means "not plain", not "not a number", and raw is untouched.
            if (++fractionDigits > 4) return false;
            fraction = fraction * 10 + (text[i].unicode() - '0');
        }
    }
    // Leftover characters or a lone sign or separator are refused; digits on just one side of the
    // separator are enough.
    if (i != len || integerDigits + fractionDigits == 0) return false;
    // Fills up to four places: with a point as separator, "12.5" has fraction 5, made 5000, and
    // raw is 125000.
    for (int k = fractionDigits; k < 4; ++k) fraction *= 10;
    raw = whole * 10000 + fraction;
    if (neg) raw = -raw;
    return true;
}

Currency CCur(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Currency: return v.value<Currency>();
    case ValueKind::Double: return Currency::FromDouble(v.toDouble());
    case ValueKind::Single: return Currency::FromDouble(v.toFloat());
    default: {
        // The type test must come first, since constData is read as a QString without further
        // checks. Byte arrays and text that is not plain go on to the decimal below.
        if (int64_t plain = 0; v.metaType().id() == QMetaType::QString &&
                               PlainMoneyText(*static_cast<const QString*>(v.constData()), plain))
            return Currency::FromRaw(plain);
        int64_t raw = 0;
        if (!ToScaled(DecimalOf(v), 4, raw)) Raise(ErrOverflow);
        return Currency::FromRaw(raw);
    }
    }
}

// Rounds before checking the limits, so for CInt 32767.4 passes as 32767 while 32767.5 becomes
// 32768 and overflows.
static int64_t RoundedInteger(const Variant& v, int64_t lo, int64_t hi) {
    ValueKind kind = KindOf(v);
    if (kind == ValueKind::Double || kind == ValueKind::Single) {
        double d = v.toDouble();
        if (!std::isfinite(d)) Raise(ErrOverflow);
        double r = std::nearbyint(d);   // the default rounding mode goes half to even
        // Checked while still a double, because casting one that int64_t cannot hold is undefined.
        if (r < double(lo) || r > double(hi)) Raise(ErrOverflow);
        return int64_t(r);
    }
    DecNum n = DecimalOf(v);
    int64_t out = 0;
    if (!ToScaled(n, 0, out) || out < lo || out > hi) Raise(ErrOverflow);
    return out;
}

int32_t CLng(const Variant& v) {
    return int32_t(RoundedInteger(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t CInt(const Variant& v) {
    return int16_t(RoundedInteger(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

bool CBool(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Bool: return v.toBool();
    case ValueKind::Empty: return false;
    case ValueKind::Null: Raise(ErrInvalidNull);
    case ValueKind::String: {
        QString t = StringOf(v).trimmed();
        const RegionalSettings& r = Regional();
        // The Spanish words count here in any region, whereas DecimalOf knows just the regional
        // and English ones.
        if (t.compare(r.TrueText, Qt::CaseInsensitive) == 0 || t.compare("True", Qt::CaseInsensitive) == 0 ||
            t.compare("Verdadero", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(r.FalseText, Qt::CaseInsensitive) == 0 || t.compare("False", Qt::CaseInsensitive) == 0 ||
            t.compare("Falso", Qt::CaseInsensitive) == 0)
            return false;
        DecNum n;
        if (!ParseLocaleNumber(t, n)) Raise(ErrTypeMismatch);
        // Any value but zero is true, so "0" is false and "-2" is true.
        return !n.IsZero();
    }
    // Dates are judged by their serial number: midnight on 30 December 1899 is 0 and so false.
    default: return !DecimalOf(v).IsZero();
    }
}

QString detail::DateText(const QDateTime& date) {
    const RegionalSettings& r = Regional();
    QDateTime d = date;
    bool midnight = d.time().msecsSinceStartOfDay() == 0;
    bool zeroDate = d.date() == QDate(1899, 12, 30);
    QTime t = d.time();
    QTime whole(t.hour(), t.minute(), t.second());
    // Day zero with a time is taken for a time alone and shown without its date; day zero at
    // midnight is shown as a date.
    if (zeroDate && !midnight) return whole.toString(r.LongTime);
    QString text = d.date().toString(r.ShortDate);
    if (!midnight) text += " " + whole.toString(r.LongTime);
    return text;
}

QString CStr(const Variant& v) {
    const RegionalSettings& r = Regional();
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Empty: return QString("");
    case ValueKind::Null: Raise(ErrInvalidNull);
    case ValueKind::String: return StringOf(v);
    case ValueKind::Bool: return v.toBool() ? r.TrueText : r.FalseText;
    case ValueKind::Integer: return v.toString();
    case ValueKind::Double: {
        double d = v.toDouble();
        if (!std::isfinite(d)) Raise(ErrOverflow);
        // Fifteen digits hide the binary remainder: the sum of 0.1 and 0.2 gives 0.3.
        return GeneralNumberText(FromDouble(d, 15), 15, r.DecimalSeparator);
    }
    // Seven digits for text, against nine in NumberOf: a float's 0.1 is 0.10000000149 as a double
    // and must still show as 0.1.
    case ValueKind::Single: return GeneralNumberText(FromDouble(double(v.toFloat()), 7), 7, r.DecimalSeparator);
    case ValueKind::Currency: {
        QString text = v.value<Currency>().ToString();
        if (r.DecimalSeparator != '.') text.replace('.', r.DecimalSeparator);
        return text;
    }
    case ValueKind::Date: return DateText(DateOf(v));
    default: Raise(ErrTypeMismatch);
    }
}

// Gives the same text as the Currency case above, without a variant; a change to one belongs in
// both.
QString CStr(Currency c) {
    QString text = c.ToString();
    if (const QChar dp = Regional().DecimalSeparator; dp != '.') text.replace('.', dp);
    return text;
}

QDateTime CDate(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Date: return DateOf(v);
    case ValueKind::Empty: return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    case ValueKind::Null: Raise(ErrInvalidNull);
    case ValueKind::String: {
        QDateTime d;
        QString s = StringOf(v);
        // Dates are tried before numbers, so "3.5" becomes a day and a month, not the serial
        // number 3.5.
        if (ParseDateText(s, d)) return d;
        DecNum n;
        if (ParseLocaleNumber(s, n)) {
            double serial = ToDouble(n);
            // From 1 January 100 up to, but not including, 1 January 10000, the same years
            // ParseDateText accepts; beyond them the text is a type mismatch.
            if (serial >= -657434.0 && serial < 2958466.0) return FromOADate(serial);
        }
        Raise(ErrTypeMismatch);
    }
    case ValueKind::Other: Raise(ErrTypeMismatch);
    // Whole days count from 30 December 1899 and the fraction is the time of day: 1.5 is noon on
    // 31 December 1899.
    default: return FromOADate(ToDouble(NumberOf(v, kind)));
    }
}

// Narrower than what CDbl converts: a date or the text "True" is not numeric here, though CDbl
// takes both. Empty counts as numeric.
bool IsNumeric(const Variant& v) {
    ValueKind kind = KindOf(v);
    switch (kind) {
    case ValueKind::Empty:
    case ValueKind::Bool:
    case ValueKind::Integer:
    case ValueKind::Double:
    case ValueKind::Single:
    case ValueKind::Currency: return true;
    case ValueKind::String: {
        DecNum n;
        return ParseLocaleNumber(StringOf(v), n);
    }
    default: return false;
    }
}

// Numbers are not dates here even though CDate converts them; the text "40000" is refused too,
// while CDate reads it as a serial number.
bool IsDate(const Variant& v) {
    ValueKind kind = KindOf(v);
    if (kind == ValueKind::Date) return true;
    if (kind != ValueKind::String) return false;
    QDateTime d;
    return ParseDateText(StringOf(v), d);
}

// Rounds the decimal digits instead of scaling by a power of ten, which would add binary error.
// Ties go to the even digit: 2.5 gives 2, 3.5 gives 4, and 0.125 to two places gives 0.12.
double Round(double value, int digits) {
    if (digits < 0) Raise(ErrInvalidCall);
    if (!std::isfinite(value)) return value;
    DecNum n = FromDouble(value);
    RoundTo(n, digits, RoundMode::HalfEven);
    double r = ToDouble(n);
    // Keeps the sign of a negative value that rounds to zero, such as -0.4.
    if (r == 0 && std::signbit(value)) return -0.0;
    return r;
}

// Cuts towards zero, where Int goes down: -2.5 gives -2 here and -3 there.
double Fix(double value) { return std::trunc(value); }

double Int(double value) { return std::floor(value); }

double Divide(double x, double d) {
    // Negative zero compares equal to 0 and raises as well, as does 0 / 0.
    if (d == 0) Raise(ErrDivisionByZero);
    return x / d;
}

}  // namespace vb
