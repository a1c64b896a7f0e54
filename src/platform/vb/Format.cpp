/*
 * Turns numbers, dates, texts and variants into text under a VB format pattern. The public
 * overloads classify the pattern, then bring the value to the form that kind of pattern needs: a
 * decimal number, a date or a string. Number patterns are chosen by sign among their sections, cut
 * into tokens and filled digit by digit. Date patterns are read letter by letter in one pass, and
 * text patterns deal characters out to placeholders. Separators, names and designators come from
 * the regional settings, and nothing is kept between calls.
 */
#include "Format.h"
#include "Conversions.h"
#include "Currency.h"
#include "DateTime.h"
#include "NumberText.h"
#include "Regional.h"
#include "VbError.h"
#include "VbValue.h"
#include <cmath>
#include <vector>

namespace vb {

using namespace detail;

namespace {

// Named formats match without regard to case, but only as the whole pattern: "fixed" is a name,
// while "Fixed " with a trailing space is read as a custom pattern.
bool Named(const QString& pattern, const char* name) { return pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// General stands for the empty pattern only; "General Number" and "General Date" count as Number
// and Date.
enum class PatternKind { General, Number, Date, String };

bool IsNamedNumber(const QString& p) {
    return Named(p, "General Number") || Named(p, "Currency") || Named(p, "Fixed") || Named(p, "Standard") ||
           Named(p, "Percent") || Named(p, "Scientific") || Named(p, "Yes/No") || Named(p, "True/False") ||
           Named(p, "On/Off");
}

bool IsNamedDate(const QString& p) {
    return Named(p, "General Date") || Named(p, "Long Date") || Named(p, "Medium Date") || Named(p, "Short Date") ||
           Named(p, "Long Time") || Named(p, "Medium Time") || Named(p, "Short Time");
}

// Decides how a pattern is read, which in turn decides how the value is converted. The names must
// be tested before the letters are scanned, because "Standard" or "Fixed" contain d, s and other
// date letters and would otherwise pass for dates.
PatternKind KindOfPattern(const QString& p) {
    if (p.isEmpty()) return PatternKind::General;
    if (IsNamedNumber(p)) return PatternKind::Number;
    if (IsNamedDate(p)) return PatternKind::Date;
    bool digit = false, date = false, text = false;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        // Escaped and quoted characters are literals, so they must not influence the kind: in "0
        // \d" the d is skipped. An unclosed quote hides the rest of the pattern.
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') {
            int j = p.indexOf('"', i + 1);
            i = j < 0 ? p.size() : j;
            continue;
        }
        QChar l = c.toLower();
        if (c == '0' || c == '#') digit = true;
        else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' || l == 'q' ||
                 l == 'c' || l == 't')
            date = true;
        else if (c == '@' || c == '&' || c == '<' || c == '>' || c == '!')
            text = true;
    }
    // Digits outrank date letters, and date letters outrank text marks, so "0 units" is a number
    // pattern although n, t and s are date letters. A pattern of plain literals also ends up as
    // Number.
    if (digit) return PatternKind::Number;
    if (date) return PatternKind::Date;
    if (text) return PatternKind::String;
    return PatternKind::Number;
}

// Splits a pattern at the ";" outside quotes and escapes.
QStringList Sections(const QString& p) {
    QStringList out;
    QString cur;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        // Backslashes and quotes stay in the section, since the later readers still need them to
        // tell literals from placeholders.
        if (c == '\\' && i + 1 < p.size()) {
            cur += c;
            cur += p[++i];
        } else if (c == '"') {
            int j = p.indexOf('"', i + 1);
            // An unclosed quote runs to the end of the pattern, so a ";" after it does not split.
            if (j < 0) j = p.size() - 1;
            cur += p.mid(i, j - i + 1);
            i = j;
        } else if (c == ';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is added even when empty, so the result has at least one section, and "0;;"
    // gives three: "0", "" and "".
    out << cur;
    return out;
}

// ----------------------------------------------------------------------------------- numbers

struct NumToken {
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } kind;
    QString text;   // literal text, or "E+"/"E-"... for the exponent
};

// Cuts one section into tokens, with escapes and quotes already resolved into literals. It yields
// at most one Point and one Exponent, and the Point comes before the Exponent; the position search
// in FormatCustomNumber relies on that.
std::vector<NumToken> TokenizeNumber(const QString& s) {
    std::vector<NumToken> t;
    bool point = false, exponent = false;
    for (int i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == '\\') {
            if (i + 1 < s.size()) t.push_back({NumToken::Literal, QString(s[++i])});
        } else if (c == '"') {
            int j = s.indexOf('"', i + 1);
            if (j < 0) j = s.size();
            t.push_back({NumToken::Literal, s.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == '0') {
            t.push_back({NumToken::Zero, QString()});
        } else if (c == '#') {
            // Only the first point before an exponent is the decimal point; a later one falls
            // through to a literal dot.
            t.push_back({NumToken::Hash, QString()});
        } else if (c == '.' && !point && !exponent) {
            point = true;
            t.push_back({NumToken::Point, QString()});
        } else if (c == ',' && !exponent) {
            t.push_back({NumToken::Comma, QString()});
        } else if (c == '%') {
            // An E counts as an exponent only with a sign right behind it. The token keeps the
            // letter's case and the sign, so "e-" is later written with a small e.
            t.push_back({NumToken::Percent, QString()});
        } else if ((c == 'E' || c == 'e') && !exponent && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            exponent = true;
            t.push_back({NumToken::Exponent, QString(c) + s[i + 1]});
            ++i;
        } else {
            t.push_back({NumToken::Literal, QString(c)});
        }
    }
    return t;
}

bool IsDigitToken(const NumToken& t) { return t.kind == NumToken::Zero || t.kind == NumToken::Hash; }

// Writes the integer digits over the integer placeholders (right-aligned; the first placeholder
// takes the surplus), with group separators when asked.
QString WriteInteger(const std::vector<NumToken>& toks, size_t begin, size_t end, std::string digits, bool group,
                     QChar groupSep) {
    std::vector<size_t> holders;
    // Holds an index into the placeholders, not into the tokens; the value `end` means that no 0
    // was found.
    size_t firstZero = end;
    for (size_t i = begin; i < end; ++i) {
        if (IsDigitToken(toks[i])) {
            if (toks[i].kind == NumToken::Zero && firstZero == end) firstZero = holders.size();
            holders.push_back(i);
        }
    }
    // From the first 0 onwards every placeholder demands a digit, even a "#": "#0#0" has its first
    // 0 at index 1 of 4, so at least 3 digits are written and 7 becomes 007.
    size_t minDigits = firstZero == end ? 0 : holders.size() - firstZero;
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    // digits assigned to each placeholder
    std::vector<std::string> assigned(holders.size());
    // Digits are dealt from the right, one to each placeholder, and the first placeholder takes
    // all that remain. With "#-#-#" and 12345 the shares are 123, 4 and 5, giving 123-4-5.
    long di = long(digits.size()) - 1;
    for (long h = long(holders.size()) - 1; h >= 0; --h) {
        if (h == 0) {
            assigned[0] = di >= 0 ? digits.substr(0, di + 1) : std::string();
        } else if (di >= 0) {
            assigned[h] = std::string(1, digits[di]);
            --di;
        }
    }
    QString out;
    size_t total = digits.size();
    size_t emitted = 0;
    size_t h = 0;
    for (size_t i = begin; i < end; ++i) {
        const NumToken& t = toks[i];
        if (IsDigitToken(t)) {
            for (char c : assigned[h]) {
                out += QChar(c);
                ++emitted;
                // Grouping counts the digits still to come, not the commas' places in the pattern.
                // For 1234567 a separator follows the 1 (6 left) and the 4 (3 left), and none
                // follows the last digit. Padding zeros count too, so 12 under "000,000" gives
                // 000,012.
                size_t remaining = total - emitted;
                if (group && remaining > 0 && remaining % 3 == 0) out += groupSep;
            }
            ++h;
        } else if (t.kind == NumToken::Literal) {
            out += t.text;
        } else if (t.kind == NumToken::Percent) {
            out += '%';
        }
    }
    return out;
}

// Writes a number under one section. The magnitude is scaled, rounded to the fraction placeholders
// and then laid over the tokens. The sign in `n` is ignored: the caller asks for a minus through
// `writeMinus`, because a negative section normally shows the sign in its own way.
QString FormatCustomNumber(DecNum n, const QString& section, bool writeMinus) {
    const RegionalSettings& r = Regional();
    std::vector<NumToken> toks = TokenizeNumber(section);
    // An index equal to toks.size() means that the token is absent. Without a point, fracBegin
    // equals fracEnd, so the fraction loops do nothing.
    size_t pointAt = toks.size(), expAt = toks.size();
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == NumToken::Point && pointAt == toks.size()) pointAt = i;
        if (toks[i].kind == NumToken::Exponent) {
            expAt = i;
            break;
        }
    }
    size_t intEnd = std::min(pointAt, expAt);
    size_t fracBegin = pointAt < expAt ? pointAt + 1 : intEnd;
    size_t fracEnd = expAt;
    int intHolders = 0, fracHolders = 0, percents = 0, scale = 0;
    bool group = false;
    for (size_t i = 0; i < intEnd; ++i)
        if (IsDigitToken(toks[i])) ++intHolders;
    for (size_t i = fracBegin; i < fracEnd; ++i)
        if (IsDigitToken(toks[i])) ++fracHolders;
    for (const NumToken& t : toks)
        if (t.kind == NumToken::Percent) ++percents;
    // Commas: grouping when a digit placeholder follows in the integer part, otherwise scaling.
    bool seenDigit = false;
    for (size_t i = 0; i < intEnd; ++i) {
        if (IsDigitToken(toks[i])) seenDigit = true;
        if (toks[i].kind != NumToken::Comma) continue;
        // A comma with a digit placeholder on its right switches grouping on for the whole number.
        // One behind the last placeholder divides by a thousand instead, and a comma before any
        // placeholder, with none after it, does nothing.
        bool digitAfter = false;
        for (size_t j = i + 1; j < intEnd; ++j)
            if (IsDigitToken(toks[j])) digitAfter = true;
        if (digitAfter) group = true;
        else if (seenDigit) ++scale;
    }
    n.neg = false;
    // Scaling moves the decimal exponent and must precede rounding. 0.126 under "0%" becomes 12.6
    // and then 13%, and 1234567 under "#,##0," becomes 1234.567 and then 1,235. Zero is left as it
    // is.
    if (!n.IsZero()) n.exp += 2 * percents - 3 * scale;

    QString out;
    if (expAt < toks.size()) {
        // Scientific: the mantissa has as many integer digits as there are integer placeholders.
        int k = std::max(intHolders, 1);
        int exponent = 0;
        DecNum m = n;
        if (!m.IsZero()) {
            // Shifts the number until it has k integer digits. 12345 under "0.00E+00" has 5
            // integer digits and k is 1, so the exponent is 4 and the mantissa 1.2345, rounded to
            // 1.23.
            exponent = m.IntDigitCount() - k;
            m.exp -= exponent;
            RoundTo(m, fracHolders, RoundMode::HalfAway);
            // Rounding can carry into a new integer digit: 9.999 becomes 10.00 with two decimals.
            // The mantissa is then shifted once more and the exponent raised, giving 1.00E+01.
            if (m.IntDigitCount() > k) {
                m.exp -= 1;
                exponent += 1;
                RoundTo(m, fracHolders, RoundMode::HalfAway);
            }
        }
        out = WriteInteger(toks, 0, intEnd, IntegerDigits(m), group, r.GroupSeparator);
        std::string frac = FractionDigits(m, fracHolders);
        // fraction part
        std::vector<bool> keep(frac.size(), true);
        {
            std::vector<size_t> holders;
            for (size_t i = fracBegin; i < fracEnd; ++i)
                if (IsDigitToken(toks[i])) holders.push_back(i);
            // Works back from the end and drops a 0 that lies under a "#", stopping at the first 0
            // placeholder or non-zero digit. Inner zeros therefore stay.
            for (long h = long(holders.size()) - 1; h >= 0; --h) {
                if (toks[holders[h]].kind == NumToken::Hash && frac[h] == '0') keep[h] = false;
                else break;
            }
        }
        if (pointAt < expAt) out += r.DecimalSeparator;
        size_t h = 0;
        for (size_t i = fracBegin; i < fracEnd; ++i) {
            if (IsDigitToken(toks[i])) {
                if (keep[h]) out += QChar(frac[h]);
                ++h;
            } else if (toks[i].kind == NumToken::Literal) {
                out += toks[i].text;
            } else if (toks[i].kind == NumToken::Percent) {
                out += '%';
            }
        }
        QString mark = toks[expAt].text;
        out += mark[0];
        // A negative exponent shows its minus under either mark; "E+" adds a plus to the others
        // and "E-" adds nothing.
        if (exponent < 0) out += '-';
        else if (mark[1] == '+') out += '+';
        int minExp = 0;
        size_t expEnd = expAt + 1;
        // The 0 placeholders behind the mark set the least number of exponent digits and each "#"
        // is passed over, so exponent 4 is written as 04 under "E+00". The first other token ends
        // the exponent, and literals and percent signs after it are copied.
        for (; expEnd < toks.size(); ++expEnd) {
            if (toks[expEnd].kind == NumToken::Zero) ++minExp;
            else if (toks[expEnd].kind != NumToken::Hash) break;
        }
        QString e = QString::number(std::abs(exponent));
        if (e.size() < minExp) e = QString(minExp - e.size(), '0') + e;
        out += e;
        for (size_t i = expEnd; i < toks.size(); ++i)
            if (toks[i].kind == NumToken::Literal) out += toks[i].text;
            else if (toks[i].kind == NumToken::Percent) out += '%';
    } else {
        // Rounding comes before the digits are split, so that a carry from the fraction reaches
        // the integer part: 9.996 under "0.00" gives 10.00.
        RoundTo(n, fracHolders, RoundMode::HalfAway);
        out = WriteInteger(toks, 0, intEnd, IntegerDigits(n), group, r.GroupSeparator);
        if (pointAt < toks.size()) {
            std::string frac = FractionDigits(n, fracHolders);
            std::vector<size_t> holders;
            for (size_t i = fracBegin; i < fracEnd; ++i)
                if (IsDigitToken(toks[i])) holders.push_back(i);
            std::vector<bool> keep(frac.size(), true);
            // Drops trailing zeros under "#" as in the scientific branch: 1.5 under "0.0##" has
            // the fraction 500 and keeps only the 5.
            for (long h = long(holders.size()) - 1; h >= 0; --h) {
                if (toks[holders[h]].kind == NumToken::Hash && frac[h] == '0') keep[h] = false;
                else break;
            }
            // The separator is written whenever the pattern has a point, even if no fraction digit
            // survives, so 1 under "0.##" ends with a bare separator.
            out += r.DecimalSeparator;
            size_t h = 0;
            for (size_t i = fracBegin; i < fracEnd; ++i) {
                if (IsDigitToken(toks[i])) {
                    if (keep[h]) out += QChar(frac[h]);
                    ++h;
                } else if (toks[i].kind == NumToken::Literal) {
                    out += toks[i].text;
                } else if (toks[i].kind == NumToken::Percent) {
                    out += '%';
                } else if (toks[i].kind == NumToken::Point) {
                    out += r.DecimalSeparator;
                }
            }
        }
    }
    // The minus goes before everything, leading literals included: -5 under "$0" gives -$5. It
    // does not depend on the rounded digits, so -0.001 under "0.00" still shows a minus.
    if (writeMinus) out.prepend('-');
    return out;
}

// Handles the named number formats and picks the section of a custom pattern. `significant`
// matters only for the general form; the other patterns round by their placeholders.
QString FormatNumberValue(const DecNum& value, const QString& pattern, int significant) {
    const RegionalSettings& r = Regional();
    // The language of the Yes/No and On/Off words is inferred from the regional word for true; any
    // word other than "True" selects Spanish.
    bool english = r.TrueText == "True";
    if (pattern.isEmpty() || Named(pattern, "General Number")) return GeneralNumberText(value, significant, r.DecimalSeparator);
    if (Named(pattern, "Fixed")) return FormatCustomNumber(value, "0.00", value.neg);
    if (Named(pattern, "Standard")) return FormatCustomNumber(value, "#,##0.00", value.neg);
    if (Named(pattern, "Percent")) return FormatCustomNumber(value, "0.00%", value.neg);
    if (Named(pattern, "Scientific")) return FormatCustomNumber(value, "0.00E+00", value.neg);
    if (Named(pattern, "Yes/No")) return value.IsZero() ? QStringLiteral("No") : (english ? QStringLiteral("Yes") : QStringLiteral("Sí"));
    if (Named(pattern, "True/False")) return value.IsZero() ? r.FalseText : r.TrueText;
    if (Named(pattern, "On/Off"))
        return value.IsZero() ? (english ? QStringLiteral("Off") : QStringLiteral("Desactivado"))
                              : (english ? QStringLiteral("On") : QStringLiteral("Activado"));
    if (Named(pattern, "Currency")) {
        QString mask = r.CurrencyDigits > 0 ? "#,##0." + QString(r.CurrencyDigits, '0') : QString("#,##0");
        // The number itself is written without a sign, because the regional layout places the
        // minus or brackets. The rounded copy only chooses the layout, so with two decimals -0.001
        // takes the positive one and shows no sign.
        DecNum rounded = value;
        RoundTo(rounded, std::max(r.CurrencyDigits, 0), RoundMode::HalfAway);
        QString number = FormatCustomNumber(value, mask, false);
        QString layout = value.neg && !rounded.IsZero() ? r.CurrencyNegative : r.CurrencyPositive;
        QString out;
        for (QChar c : layout) {
            // In the layout the currency sign character stands for the symbol and n for the
            // number; other characters, such as blanks or brackets, are copied.
            if (c == QChar(0x00A4)) out += r.CurrencySymbol;
            else if (c == 'n') out += number;
            else out += c;
        }
        return out;
    }
    QStringList sections = Sections(pattern);
    if (sections.size() == 1) return FormatCustomNumber(value, sections[0], value.neg);
    // The sections are positive, negative and zero. Zero uses the first section when the third is
    // absent or empty.
    if (value.IsZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatCustomNumber(value, sections[2], false);
    if (value.neg) {
        // An empty negative section falls back to the first one with a minus. A filled one must
        // show the sign itself: -5 under "0.00;(0.00)" gives (5.00).
        if (sections[1].isEmpty()) return FormatCustomNumber(value, sections[0], true);
        return FormatCustomNumber(value, sections[1], false);
    }
    return FormatCustomNumber(value, sections[0], false);
}

// ------------------------------------------------------------------------------------- dates

QString Pad2(int v) { return v < 10 ? "0" + QString::number(v) : QString::number(v); }

// Declared ahead because the regional shortcuts below call it.
QString QtPatternDate(const QDateTime& d, const QString& p);

QString LongDateText(const QDateTime& d) { return QtPatternDate(d, Regional().LongDate); }
QString ShortDateText(const QDateTime& d) { return QtPatternDate(d, Regional().ShortDate); }
QString LongTimeText(const QDateTime& d) { return QtPatternDate(d, Regional().LongTime); }

// Writes a date with a Qt-style pattern (the form the regional settings hold), with the
// regional names and designators.
QString QtPatternDate(const QDateTime& dt, const QString& p) {
    const RegionalSettings& r = Regional();
    QDate d = dt.date();
    QTime t = dt.time();
    // The marker is looked for in the whole pattern beforehand, since it usually stands after the
    // hour that it affects.
    bool ampm = p.contains("AP", Qt::CaseInsensitive);
    QString out;
    for (int i = 0; i < p.size();) {
        QChar c = p[i];
        int run = 1;
        while (i + run < p.size() && p[i + run] == c) ++run;
        // Text between single quotes is copied, and two adjacent quotes give one quote character.
        if (c == '\'') {
            int j = p.indexOf('\'', i + 1);
            if (j < 0) j = p.size();
            if (j == i + 1) out += '\'';
            else out += p.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += Pad2(d.day());
            else if (run == 3) out += r.DayShortNames.value(d.dayOfWeek() % 7);
            else out += r.DayNames.value(d.dayOfWeek() % 7);
            break;
        case 'M':
            if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += Pad2(d.month());
            else if (run == 3) out += r.MonthShortNames.value(d.month() - 1);
            else out += r.MonthNames.value(d.month() - 1);
            break;
        case 'y':
            if (run >= 4) out += QString("%1").arg(d.year(), 4, 10, QChar('0'));
            else out += Pad2(d.year() % 100);
            break;
        case 'H':
        case 'h': {
            int h = t.hour();
            // Case matters in this pattern form: M is the month and m the minute, and only a small
            // h follows the 12-hour clock, on which hours 0 and 12 both show as 12.
            if (c == 'h' && ampm) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += run >= 2 ? Pad2(h) : QString::number(h);
            break;
        }
        case 'm': out += run >= 2 ? Pad2(t.minute()) : QString::number(t.minute()); break;
        case 's': out += run >= 2 ? Pad2(t.second()) : QString::number(t.second()); break;
        case 'A':
        case 'a':
            if (i + 1 < p.size() && (p[i + 1] == 'P' || p[i + 1] == 'p')) {
                out += t.hour() < 12 ? r.AmDesignator : r.PmDesignator;
                i += 2;
                continue;
            }
            out += QString(run, c);
            break;
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

// Leaves out the part that says nothing: the time at midnight, and the date on 30 December 1899,
// day zero of the serial numbers. Serial 0.5 therefore shows only noon, while serial 0, having no
// time either, shows the date.
QString GeneralDateText(const QDateTime& d) {
    bool midnight = d.time().msecsSinceStartOfDay() == 0;
    bool zeroDate = d.date() == QDate(1899, 12, 30);
    if (zeroDate && !midnight) return LongTimeText(d);
    QString text = ShortDateText(d);
    if (!midnight) text += " " + LongTimeText(d);
    return text;
}

int WeekOfYear(const QDateTime& d) { return DatePart("ww", d, vbSunday); }

// Writes a date under a VB custom pattern. Unlike QtPatternDate it ignores letter case, so an m
// has to be told apart as month or minute by what precedes it.
QString FormatCustomDate(const QDateTime& dt, const QString& p) {
    const RegionalSettings& r = Regional();
    QDate d = dt.date();
    QTime t = dt.time();
    // 12-hour clock when the pattern holds an AM/PM marker.
    bool twelve = false;
    {
        QString lower = p.toLower();
        twelve = lower.contains("am/pm") || lower.contains("a/p") || lower.contains("ampm");
    }
    QString out;
    // True from an hour until the next date or time field. Separators, literals and AM/PM markers
    // leave it set, so the mm in "hh:mm" is the minute, while the one in "dd/mm" is the month.
    bool afterHour = false;
    auto hour12 = [&](int h) {
        if (!twelve) return h;
        h %= 12;
        return h == 0 ? 12 : h;
    };
    for (int i = 0; i < p.size();) {
        QChar c = p[i];
        QChar l = c.toLower();
        if (c == '\\') {
            if (i + 1 < p.size()) out += p[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            int j = p.indexOf('"', i + 1);
            if (j < 0) j = p.size();
            out += p.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // AM/PM markers
        if (l == 'a') {
            // The three markers differ: AM/PM and A/P write fixed letters in the case of the
            // pattern's first letter, while AMPM writes the regional designators. Any other a is
            // copied as a literal.
            QString rest = p.mid(i, 5);
            if (rest.compare("AM/PM", Qt::CaseInsensitive) == 0) {
                bool upper = p[i].isUpper();
                QString mark = t.hour() < 12 ? "AM" : "PM";
                out += upper ? mark : mark.toLower();
                i += 5;
                continue;
            }
            if (p.mid(i, 4).compare("AMPM", Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? r.AmDesignator : r.PmDesignator;
                i += 4;
                continue;
            }
            if (p.mid(i, 3).compare("A/P", Qt::CaseInsensitive) == 0) {
                bool upper = p[i].isUpper();
                QString mark = t.hour() < 12 ? "A" : "P";
                out += upper ? mark : mark.toLower();
                i += 3;
                continue;
            }
        }
        // The run ignores case, so "Dd" equals "dd"; its length selects the form of the field.
        int run = 1;
        while (i + run < p.size() && p[i + run].toLower() == l) ++run;
        switch (l.unicode()) {
        case 'c':
            out += GeneralDateText(dt);
            afterHour = false;
            // Moves on by one character and skips the step by run below, so each c writes the full
            // date again; q works the same way.
            i += 1;
            continue;
        case 'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += Pad2(d.day());
            else if (run == 3) out += r.DayShortNames.value(d.dayOfWeek() % 7);
            else if (run == 4) out += r.DayNames.value(d.dayOfWeek() % 7);
            else if (run == 5) out += ShortDateText(dt);
            else out += LongDateText(dt);
            afterHour = false;
            break;
        case 'w':
            if (run == 1) out += QString::number(Weekday(dt, vbSunday));
            else out += QString::number(WeekOfYear(dt));
            afterHour = false;
            break;
        case 'm':
            // Only one or two m's can mean minutes; "mmm" and longer give a month name even after
            // an hour.
            if (run <= 2 && afterHour) {
                out += run == 2 ? Pad2(t.minute()) : QString::number(t.minute());
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += Pad2(d.month());
            } else if (run == 3) {
                out += r.MonthShortNames.value(d.month() - 1);
            } else {
                out += r.MonthNames.value(d.month() - 1);
            }
            afterHour = false;
            break;
        case 'q':
            // Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((d.month() - 1) / 3 + 1);
            afterHour = false;
            i += 1;
            continue;
        case 'y':
            if (run == 1) out += QString::number(d.dayOfYear());
            else if (run == 2) out += Pad2(d.year() % 100);
            else if (run == 3) out += Pad2(d.year() % 100) + QString::number(d.dayOfYear());
            else out += QString("%1").arg(d.year(), 4, 10, QChar('0'));
            afterHour = false;
            break;
        case 'h':
            if (run == 1) out += QString::number(hour12(t.hour()));
            else out += Pad2(hour12(t.hour()));
            afterHour = true;
            break;
        case 'n':
            out += run >= 2 ? Pad2(t.minute()) : QString::number(t.minute());
            afterHour = false;
            break;
        case 's':
            out += run >= 2 ? Pad2(t.second()) : QString::number(t.second());
            afterHour = false;
            break;
        case 't':
            // Five or more t's mean the regional long time; a shorter run is copied as text.
            if (run >= 5) {
                out += LongTimeText(dt);
                afterHour = false;
            } else {
                out += p.mid(i, run);
            }
            break;
        // "/" and ":" are placeholders for the regional separators; to get the characters
        // themselves the pattern must escape or quote them.
        case '/': out += QString(run, r.DateSeparator); break;
        case ':': out += QString(run, r.TimeSeparator); break;
        default: out += p.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

QString FormatDateValue(const QDateTime& d, const QString& pattern) {
    const RegionalSettings& r = Regional();
    if (pattern.isEmpty() || Named(pattern, "General Date")) return GeneralDateText(d);
    if (Named(pattern, "Long Date")) return LongDateText(d);
    // These layouts are fixed here, not regional, though the month name and the AM/PM designator
    // still come from the regional settings.
    if (Named(pattern, "Medium Date")) return QtPatternDate(d, "dd-MMM-yy");
    if (Named(pattern, "Short Date")) return ShortDateText(d);
    if (Named(pattern, "Long Time")) return LongTimeText(d);
    if (Named(pattern, "Medium Time")) return QtPatternDate(d, "hh:mm AP");
    if (Named(pattern, "Short Time")) return QtPatternDate(d, "HH:mm");
    Q_UNUSED(r);
    // Sections: a date uses the first one.
    return FormatCustomDate(d, Sections(pattern).value(0));
}

// ------------------------------------------------------------------------------------- texts

QString FormatText(const QString& s, const QString& pattern) {
    QString p = Sections(pattern).value(0);
    bool lower = false, upper = false, leftToRight = false;
    int holders = 0;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == '\\') ++i;
        else if (c == '<') lower = true;
        else if (c == '>') upper = true;
        else if (c == '!') leftToRight = true;
        else if (c == '@' || c == '&') ++holders;
    }
    QString text = lower ? s.toLower() : (upper ? s.toUpper() : s);
    // Without placeholders only the case change applies, and the pattern's other characters are
    // not written.
    if (holders == 0) return text;
    // Characters assigned to the placeholders: from the right unless "!" is given.
    std::vector<QString> fill(holders);
    QString surplus;
    if (leftToRight) {
        for (int h = 0; h < holders; ++h) fill[h] = h < text.size() ? QString(text[h]) : QString();
        // Filling from the left, the characters left over go after the end of the whole pattern:
        // "abcde" under "!@@@" fills a, b, c and then appends de.
        if (text.size() > holders) surplus = text.mid(holders);
    } else {
        int ti = int(text.size()) - 1;
        for (int h = holders - 1; h >= 0; --h) {
            if (ti >= 0) fill[h] = QString(text[ti--]);
        }
        // Filling from the right, the characters left over join the first placeholder, so none are
        // lost: "abcd" under "@-@" gives abc-d.
        if (ti >= 0) fill[0] = text.left(ti + 1) + fill[0];
    }
    QString out;
    int h = 0;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == '\\') {
            if (i + 1 < p.size()) out += p[++i];
        } else if (c == '"') {
            int j = p.indexOf('"', i + 1);
            if (j < 0) j = p.size();
            out += p.mid(i + 1, j - i - 1);
            i = j;
        } else if (c == '<' || c == '>' || c == '!') {
            continue;
        } else if (c == '@' || c == '&') {
            // An unfilled "@" holds its place with a blank and an unfilled "&" vanishes: "ab"
            // under "@@@@" gets two leading blanks, under "&&&&" none.
            if (fill[h].isEmpty()) {
                if (c == '@') out += ' ';
            } else {
                out += fill[h];
            }
            ++h;
        } else {
            out += c;
        }
    }
    return out + surplus;
}

}  // namespace

QString Format(double value, const QString& pattern) {
    // Infinity and NaN have no decimal digits or date, so they are refused before any conversion.
    if (!std::isfinite(value)) Raise(ErrOverflow);
    PatternKind k = KindOfPattern(pattern);
    if (k == PatternKind::Date) return FormatDateValue(FromOADate(value), pattern);
    if (k == PatternKind::String) return FormatText(CStr(Variant(value)), pattern);
    return FormatNumberValue(FromDouble(value, 15), pattern, 15);
}

QString Format(const QDateTime& value, const QString& pattern) {
    PatternKind k = KindOfPattern(pattern);
    // Relabels the same clock reading as UTC instead of converting it, so the day and hour shown
    // do not shift with the time zone.
    QDateTime d = value.timeSpec() == Qt::UTC ? value : QDateTime(value.date(), value.time(), Qt::UTC);
    // Under a number pattern a date counts as its serial day number: midnight of 1 January 1900
    // under "0" gives 2.
    if (k == PatternKind::Number) return FormatNumberValue(FromDouble(ToOADate(d), 15), pattern, 15);
    if (k == PatternKind::String) return FormatText(GeneralDateText(d), pattern);
    return FormatDateValue(d, pattern);
}

// Goes through the variant overload, whose number path takes the decimal value with NumberOf
// rather than by way of a double.
QString Format(Currency value, const QString& pattern) { return Format(QVariant::fromValue(value), pattern); }

// Chooses the conversion from both the kind of value and the kind of pattern. Empty and Null give
// an empty text under any pattern, and kinds not listed raise a type mismatch.
QString Format(const Variant& value, const QString& pattern) {
    ValueKind kind = KindOf(value);
    PatternKind pk = KindOfPattern(pattern);
    switch (kind) {
    case ValueKind::Empty:
    case ValueKind::Null: return QString("");
    case ValueKind::Bool:
        if (pk == PatternKind::General) return value.toBool() ? Regional().TrueText : Regional().FalseText;
        // True counts as -1, as in VB, so "0" gives -1 and "Yes/No" sees a non-zero value.
        return Format(value.toBool() ? -1.0 : 0.0, pattern);
    case ValueKind::Integer:
    case ValueKind::Currency:
    case ValueKind::Double:
    case ValueKind::Single: {
        if (pk == PatternKind::Date) return FormatDateValue(FromOADate(CDbl(value)), pattern);
        if (pk == PatternKind::String) return FormatText(CStr(value), pattern);
        // A Single is read with 7 digits, because widening it to a double would bring out digits
        // it never held, such as 0.100000001 for 0.1.
        int significant = kind == ValueKind::Single ? 7 : 15;
        DecNum n = kind == ValueKind::Double ? FromDouble(value.toDouble(), 15)
                   : kind == ValueKind::Single ? FromDouble(double(value.toFloat()), 7)
                                               : NumberOf(value, kind);
        if (kind == ValueKind::Double && !std::isfinite(value.toDouble())) Raise(ErrOverflow);
        if (kind == ValueKind::Currency && pk == PatternKind::General) return CStr(value);
        // No 64-bit integer has more than 20 digits, so the general form need not shorten one.
        if (kind == ValueKind::Integer) significant = 20;
        return FormatNumberValue(n, pattern, significant);
    }
    case ValueKind::Date: return Format(DateOf(value), pattern);
    case ValueKind::String: {
        QString s = StringOf(value);
        if (pk == PatternKind::General) return s;
        if (pk == PatternKind::String) return FormatText(s, pattern);
        DecNum n;
        // A text is tried as a number first and as a date second; one that is neither comes back
        // unchanged, whatever the pattern. A numeric text under a date pattern is taken as a
        // serial day number.
        if (ParseLocaleNumber(s, n)) {
            if (pk == PatternKind::Date) return FormatDateValue(FromOADate(ToDouble(n)), pattern);
            DecNum shown = n;
            RoundSignificant(shown, 15, RoundMode::HalfEven);
            return FormatNumberValue(n, pattern, 15);
        }
        QDateTime d;
        if (ParseDateText(s, d)) return Format(d, pattern);
        return s;
    }
    default: Raise(ErrTypeMismatch);
    }
}

}  // namespace vb
