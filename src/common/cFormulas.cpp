// cFormulas arithmetic core: Calcular with its number reading, separator rewriting and text
// search helpers, the tables' creation, and the nesting guard every evaluation step runs under.
// The formula language on top (variables, functions, Formula) is in cFormulas_Lenguaje.cpp.
#include "cFormulas.h"
#include "cFormulas_Internal.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <vector>

using namespace cformulas_detail;

namespace cformulas_detail {

// `chars` is a set of single characters, not a text to be found whole.
bool ContainsAny(const QString& s, const QString& chars) {
    for (QChar c : chars)
        if (s.contains(c)) return true;
    return false;
}

// Rewrites a number so that the regional decimal separator is its only mark. It also hands back
// that separator and the opposite one, "." or ",", which the callers use to go on parsing.
QString ConvertSeparators(const QString& strNum, QString& sDecimal, QString& sDecimalNo) {
    sDecimal = vb::SeparadorDecimal();
    sDecimalNo = sDecimal == "." ? QStringLiteral(",") : QStringLiteral(".");
    const QChar dec = sDecimal[0], other = sDecimalNo[0];
    QString t = vb::Trim(strNum);
    // A leading mark can only be a decimal one: in a "." region ",5" becomes ".5". This comes
    // before the count, so that mark is not counted below.
    if (t.startsWith(other)) t[0] = dec;
    const int n = t.count(other);
    if (n == 1) {
        // A single opposite mark is grouping when the regional separator is also present, and the
        // decimal mark otherwise. In a "." region "1,234.5" gives "1234.5" and "1,5" gives "1.5".
        t.replace(other, t.contains(dec) ? QChar(' ') : dec);
    } else if (n >= 2) {
        const int last = t.lastIndexOf(other);
        for (int i = 0; i < t.size(); ++i)
            if (t[i] == other) t[i] = i == last ? dec : QChar(' ');
    }
    // Grouping marks were turned into blanks above, so they leave here together with typed blanks:
    // "1 234" reads as 1234.
    t.remove(' ');
    return t;
}

bool ReadLocaleNumber(const QString& text, double& value) {
    QString sDec, sOther;
    QString t = ConvertSeparators(text, sDec, sOther);
    // [sign] digits [separator digits] [E [sign] digits], at least one digit before the exponent.
    int i = 0, digits = 0;
    const auto isDigit = [&t](int k) { return k < t.size() && t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    for (; isDigit(i); ++i) ++digits;
    if (i < t.size() && t[i] == sDec[0]) {
        // The mantissa is parsed with the C locale, which wants a point whatever the region.
        t[i] = '.';
        for (++i; isDigit(i); ++i) ++digits;
    }
    if (digits == 0) return false;
    const int mantissaEnd = i;
    int exponent = 0;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativeExponent = t[i++] == '-';
        if (!isDigit(i)) return false;
        // The cap keeps a long run of exponent digits from overflowing the int; 9999 is already
        // far beyond the range of a double.
        for (; isDigit(i); ++i) exponent = std::min(exponent * 10 + (t[i].unicode() - '0'), 9999);
    }
    // Any leftover character refuses the whole text; a valid beginning is not enough.
    if (i != t.size()) return false;
    bool ok = false;
    value = QLocale::c().toDouble(t.left(mantissaEnd), &ok);
    if (!ok) return false;
    // Zero is left out because a large exponent makes the power infinite, and zero times infinity
    // would be NaN.
    if (exponent && value != 0) value = negativeExponent ? value / std::pow(10.0, exponent) : value * std::pow(10.0, exponent);
    return true;
}

}  // namespace cformulas_detail

namespace {

// A value of the chain: decimal, or double once "^" made it or it lies beyond the decimal range.
struct Number {
    // Tells which of the two fields below holds the value; the other one keeps its default.
    bool isDouble = false;
    vb::Decimal dec;
    double dbl = 0;

    static Number FromDouble(double d) {
        Number n;
        if (auto m = vb::Decimal::FromDouble(d, 15)) {
            n.dec = *m;
        } else {
            n.isDouble = true;
            n.dbl = d;
        }
        return n;
    }
    // Brings a "^" result back to decimal when another operator uses it, as in 2^0.5+1. NaN raises
    // an invalid call, and a value that does not fit raises overflow.
    vb::Decimal AsDecimal() const {
        if (!isDouble) return dec;
        if (std::isnan(dbl)) vb::Raise(vb::ErrInvalidCall);
        auto m = vb::Decimal::FromDouble(dbl, 15);
        if (!m) vb::Raise(vb::ErrOverflow);
        return *m;
    }
    double AsDouble() const { return isDouble ? dbl : dec.ToDouble(); }
    QString Text() const {
        // The regional separator is used because Calcular puts this text back into the formula,
        // where LeerNumero reads it again.
        if (!isDouble) return dec.ToString(vb::SeparadorDecimal()[0]);
        if (std::isnan(dbl)) vb::Raise(vb::ErrInvalidCall);
        return vb::CStr(QVariant(dbl));   // raises overflow for an infinite value
    }
};

// Operands of "\" are rounded to whole numbers before dividing and must fit in 32 bits: 7.6\2
// becomes 8\2 and gives 4.
int32_t WholeForIntegerDivision(const vb::Decimal& d) {
    auto v = d.Round(0).ToInt64();
    if (!v || *v < INT32_MIN || *v > INT32_MAX) vb::Raise(vb::ErrOverflow);
    return int32_t(*v);
}

Number Apply(const Number& a, QChar op, const Number& b) {
    Number r;
    switch (op.unicode()) {
    case '^': {
        const double x = a.AsDouble(), y = b.AsDouble();
        // Tested before the power is taken, since pow would return infinity here and the error
        // would be reported as an overflow.
        if (x == 0 && y < 0) vb::Raise(vb::ErrDivisionByZero);
        const double p = std::pow(x, y);
        if (std::isnan(p)) vb::Raise(vb::ErrInvalidCall);
        if (std::isinf(p)) vb::Raise(vb::ErrOverflow);
        r.isDouble = true;
        r.dbl = p;
        return r;
    }
    case '*': r.dec = a.AsDecimal() * b.AsDecimal(); return r;
    case '/': {
        const vb::Decimal d = b.AsDecimal();
        // A zero divisor raises no error: the result stays the default decimal. The "\" operator
        // does the same.
        if (!d.IsZero()) r.dec = a.AsDecimal() / d;
        return r;
    }
    case '\\': {
        // Dividing in 64 bits keeps the lowest 32-bit value divided by -1 from overflowing.
        const int64_t x = WholeForIntegerDivision(a.AsDecimal()), y = WholeForIntegerDivision(b.AsDecimal());
        if (y != 0) r.dec = vb::Decimal::FromInt(x / y);
        return r;
    }
    // Works between two operands as a percentage of the first: 200%15 gives 30.
    case '%': r.dec = a.AsDecimal() * b.AsDecimal() / vb::Decimal::FromInt(100); return r;
    case '-': r.dec = a.AsDecimal() - b.AsDecimal(); return r;
    default: r.dec = a.AsDecimal() + b.AsDecimal(); return r;   // "+" and any other character
    }
}

// "^" right to left first, then * / \ % left to right, then + - (and stray characters) left to right.
Number Evaluate(std::vector<Number> vals, std::vector<QChar> ops) {
    // vals must hold one element more than ops, with ops[i] standing between vals[i] and vals[i +
    // 1]. Each step stores its result in vals[i] and erases the operator and right operand, which
    // keeps that relation. Going backwards makes 2^3^2 equal 2^9, that is 512.
    for (int i = int(ops.size()) - 1; i >= 0; --i) {
        if (ops[i] != '^') continue;
        vals[i] = Apply(vals[i], '^', vals[i + 1]);
        vals.erase(vals.begin() + i + 1);
        ops.erase(ops.begin() + i);
    }
    // The empty second level accepts whatever operators remain. For 2+3*4 the first pass leaves
    // 2+12 and the second gives 14.
    for (const QString& level : {QStringLiteral("*/\\%"), QString()}) {
        for (size_t i = 0; i < ops.size();) {
            if (!level.isEmpty() && !level.contains(ops[i])) {
                ++i;
                continue;
            }
            // The index does not advance after a reduction, because the next operator has moved
            // into this place: 8/4/2 becomes 2/2 and then 1.
            vals[i] = Apply(vals[i], ops[i], vals[i + 1]);
            vals.erase(vals.begin() + i + 1);
            ops.erase(ops.begin() + i);
        }
    }
    return vals.front();
}

bool IsSingleValue(const QString& t) {
    static const QRegularExpression single(QStringLiteral("^-?[0-9A-Fa-f.,]+([Ee][-+][0-9]+)?$"));
    return single.match(t).hasMatch();
}

}  // namespace

cFormulas::cFormulas() {
    const auto fn = [this](const char* name, const char* params, const QString& formula) {
        aFunctions.append({QString::fromLatin1(name), QString::fromLatin1(params), formula});
    };
    fn("Sum", "Num1,Num2,...", "Num1+Num2+...");
    fn("Subs", "Num1,Num2,...", "Num1-Num2-...");
    fn("Mult", "Num1,Num2,...", "Num1*Num2*...");
    fn("Max", "Num1,Num2", "@Max(Num1,Num2)");
    fn("Min", "Num1,Num2", "@Min(Num1,Num2)");
    fn("Rnd", "", "@Rnd");
    fn("Bin", "Num,Precision", "@Bin(Num,Precision)");
    fn("Dec2Bin", "Num", "Bin(Num)");
    fn("Dec2Bin2", "Num,Precision", "Bin(Num,Precision)");
    fn("LogX", "Num,Base", "Log(Num)/Log(Base)");
    NewVariable("Pi", "3.1415926535897932384626433832795");
    fn("Grados2Radianes", "Num", "Num*(Pi/180)");
    fn("Radianes2Grados", "Num", "Num*(180/Pi)");
    // Each library function is entered under its own name with one parameter and a body that calls
    // the same name with "@" in front.
    for (const QString& name : LibraryNames()) fn(name.toLatin1().constData(), "Num", "@" + name + "(Num)");
    fn("Sec", "Num", "1/Cos(Num)");
    fn("CoSec", "Num", "1/Sin(Num)");
    fn("CoTan", "Num", "1/Tan(Num)");
    // Records the size of the table at this point, so a new built-in function must be added above
    // this line to be counted.
    nBuiltInFunctions = int(aFunctions.size());
}

cFormulas::~cFormulas() {
    aVariables.clear();
    aFunctions.clear();
}

// Takes and returns text: parentheses are replaced by their values through recursive calls, and
// the flat remainder goes to CalcularChain. Each recursive call enters Guarded again, so nested
// parentheses count towards its limit.
QString cFormulas::Calcular(const QString& sFormula) {
    return Guarded([&]() -> QString {
        QString text = vb::Trim(sFormula);

        // "+" and "-" are not in this list because a finished value may contain them, as a sign or
        // in an exponent such as 1E+20.
        if (ContainsAny(text, "%^*/\\")) bLiteralResult = false;
        if (bLiteralResult) {
            QString t = text;
            if (t.startsWith('@')) t = vb::Trim(t.mid(1));
            while (t.startsWith('(')) {
                t.remove(0, 1);
                if (t.endsWith(')')) t.chop(1);
                t = vb::Trim(t);
            }
            // A value a function has just produced (hexadecimal, base 2, exponent form) passes
            // unchanged; anything more is evaluated as usual.
            if (IsSingleValue(t)) return t;
        }

        // Innermost parentheses first, each replaced by its value; a missing ")" is supplied at
        // the end and a ")" with no "(" before it is dropped.
        while (text.contains('(') || text.contains(')')) {
            // The first ")" paired with the last "(" before it is always an innermost pair.
            // 2*(3+(4-1)) becomes 2*(3+3), then 2*6, and gives 12.
            int close = text.indexOf(')');
            if (close < 0) {
                text += ')';
                close = int(text.size()) - 1;
            }
            // The test on `close` matters because lastIndexOf takes -1 as the last character, so a
            // ")" at the start would be paired with a "(" after it.
            const int open = close > 0 ? int(text.lastIndexOf('(', close - 1)) : -1;
            if (open < 0) {
                text.remove(close, 1);
                continue;
            }
            const QString inner = text.mid(open + 1, close - open - 1);
            text.replace(open, close - open + 1, Calcular(inner));
        }

        // Without an operator there is nothing to calculate. Text that starts with a quote is
        // returned as it is; otherwise only digits, marks and the letters A to F stay, so "12 kg"
        // gives "12".
        if (!ContainsAny(text, "%^*/\\+-")) {
            if (text.startsWith('"')) return text;
            QString kept;
            for (QChar c : text) {
                const char16_t u = c.unicode();
                if ((u >= '0' && u <= '9') || u == ',' || u == '.' || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))
                    kept += c;
            }
            return kept;
        }
        return CalcularChain(text);
    });
}

// Splits the text into alternating values and operators, then has Evaluate apply the precedence.
// Whatever character LeerNumero leaves at the front is taken as an operator, so every turn
// consumes at least one character and the loop ends. A missing operand becomes a default Number,
// which keeps vals one longer than ops.
QString cFormulas::CalcularChain(QString text) {
    std::vector<Number> vals;
    std::vector<QChar> ops;
    double value = 0;
    vals.push_back(LeerNumero(text, value) ? Number::FromDouble(value) : Number());
    while (!text.isEmpty()) {
        const QChar op = text[0];
        text.remove(0, 1);
        if (op == '"') {
            // Quoted text: kept as written, what follows its closing quote is calculated.
            const int q = int(text.indexOf('"'));
            // The opening quote was already removed as the operator, so it is put back. Text
            // without a closing quote is returned whole.
            if (q < 0) return "\"" + text;
            return "\"" + text.left(q + 1) + Calcular(text.mid(q + 1));
        }
        ops.push_back(op);
        vals.push_back(LeerNumero(text, value) ? Number::FromDouble(value) : Number());
    }
    return Evaluate(std::move(vals), std::move(ops)).Text();
}

// Takes a number off the front of `text` and leaves the rest for the caller. A false result does
// not mean `text` is unchanged: leading blanks, a minus sign and an unreadable run of marks may
// already be gone.
bool cFormulas::LeerNumero(QString& text, double& value) const {
    text = vb::LTrim(text);
    if (text.startsWith('"')) return false;
    double sign = 1;
    // Reading the minus here lets a negative value follow an operator: 5-(2-4) becomes 5--2, which
    // is 5 minus -2, or 7.
    if (text.startsWith('-')) {
        sign = -1;
        text.remove(0, 1);
    }
    int i = 0;
    while (i < text.size() && (text[i].isDigit() || text[i] == ',' || text[i] == '.' || text[i] == ' ') &&
           text[i].unicode() < 128)
        ++i;
    const QString run = text.left(i);
    text = vb::LTrim(text.mid(i));
    if (run.isEmpty() || !ReadLocaleNumber(run, value)) return false;
    value *= sign;
    // The run above stops at letters, so the exponent is read here. Otherwise the "-" of 1.5E-3
    // would reach CalcularChain as a subtraction instead of giving 0.0015.
    if (text.startsWith('E') || text.startsWith('e')) {
        int j = 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        int exponent = 0;
        while (j < text.size() && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            exponent = std::min(exponent * 10 + (text[j].unicode() - '0'), 9999);
            ++j;
        }
        text.remove(0, j);
        const double scale = std::pow(10.0, exponent);
        if (value != 0) value = negative ? value / scale : value * scale;
    }
    return true;
}

QString cFormulas::ConvDecimal(const QString& strNum, QString& sDecimal, QString& sDecimalNo) const {
    return ConvertSeparators(strNum, sDecimal, sDecimalNo);
}

// Finds the earliest place, counted from 1, where any of the blank-separated words of String2
// occurs at or after Start, ignoring letter case. sSimb receives that word as the list spells it
// and is left alone when the answer is 0.
int cFormulas::MultInStr(const QString& String1, const QString& String2, QString& sSimb, int Start) const {
    if (Start < 1) Start = 1;
    if (Start > String1.size()) return 0;
    int best = 0;
    QString bestWord;
    for (const QString& word : String2.split(' ', Qt::SkipEmptyParts)) {
        const int p = int(String1.indexOf(word, Start - 1, Qt::CaseInsensitive)) + 1;
        // At equal positions the word listed first wins, so a longer symbol must come before its
        // own prefix: with ">= >" the text "a>=b" gives 2 and ">=".
        if (p == 0 || (best && p >= best)) continue;
        best = p;
        bestWord = word;
        if (p == Start) break;
    }
    if (best) sSimb = bestWord;
    return best;
}

int cFormulas::RInStr(const QString& v1, const QString& v2) const {
    if (v2.isEmpty()) return 0;
    return int(v1.lastIndexOf(v2, -1, Qt::CaseInsensitive)) + 1;
}

// The match must end at or before position v1, not merely start there: searching "abcabc" for "bc"
// with v1 = 4 gives 2, because the later match ends at 6.
int cFormulas::RInStr(int v1, const QString& v2, const QString& v3) const {
    if (v3.isEmpty() || v1 < int(v3.size())) return 0;
    const int from = std::min(v1, int(v2.size())) - int(v3.size());   // latest start that ends by v1
    // Happens when v2 is shorter than v3. A negative start would make lastIndexOf count from the
    // end of the text.
    if (from < 0) return 0;
    return int(v2.lastIndexOf(v3, from, Qt::CaseInsensitive)) + 1;
}

// True when at least two different characters of Str2 occur in Str1. Repeats count once: with
// "+-*", "1+2*3" qualifies and "1+2+3" does not.
bool cFormulas::MultipleStr2InStr1(const QString& Str1, const QString& Str2) const {
    QString seen;
    for (QChar c : Str2)
        if (!seen.contains(c) && Str1.contains(c)) seen += c;
    return seen.size() >= 2;
}
