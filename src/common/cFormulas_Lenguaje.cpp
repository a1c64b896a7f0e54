// cFormulas formula language: ":"-separated assignments, variables, built-in and user functions
// with named parameters, "@"-marked library calls and base-2 conversions, on top of Calcular.
#include "cFormulas.h"
#include "cFormulas_Internal.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QRandomGenerator>
#include <QVariant>
#include <cmath>

using namespace cformulas_detail;

namespace {

// Evaluates formula texts with assignments, variables and named functions by reducing them to
// arithmetic that Calcular can finish. Formula drives the work: AsignarVariables takes the
// assignments out of the text and stores them, then FullEval runs ParseFormula over what remains
// and passes the result to Calcular. ParseFormula cuts tokens with ExtraerToken, puts in the
// values of variables and expands function calls through ConvertirParametros and FunctionVal.
// Variables and functions stay in the object, so one evaluation sees what earlier ones stored. The
// recursive steps run inside Guarded, whose shared counters stop runaway definitions and whose
// outermost level turns a failure into text.
const QString kSeparators =
    QStringLiteral(":= < > = >= <= ( ) ^ * / \\ - + $ ! # @ { } [ ] ; ' // \"");
const QString kUsarlaConArroba = QStringLiteral("hay que usarla con @ o alguna variable no está definida");

// Each name carries its "(" so that the search finds calls and not bare words; FunctionVal chops
// that character off again to look up the index in LibraryNames.
QString LibraryCalls() {
    QString words;
    for (const QString& name : LibraryNames()) words += name + "( ";
    return words;
}

// Lets ParseFormula tell an undefined function, "foo(", from a number or an empty token before a
// bracket, "2(" or "((".
bool IsName(const QString& token) {
    const QString t = vb::Trim(token);
    if (t.isEmpty() || !t[0].isLetter()) return false;
    for (QChar c : t)
        if (!c.isLetterOrNumber() && c != '_') return false;
    return true;
}

[[noreturn]] void BadArgument(const QString& name) {
    throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("argumento no válido en %1").arg(name));
}

QString DoubleText(double d) { return vb::CStr(QVariant(d)); }

// A whole 32-bit value (halves to even) shown in base 16 or 8; negatives as their two's complement.
QString RadixText(double x, int base) {
    const double r = vb::Round(x);
    // The negated test also refuses NaN, for which both comparisons are false. The range joins the
    // signed and unsigned 32-bit ranges, so -1 and 4294967295 both give "FFFFFFFF" in base 16.
    if (!(r >= -2147483648.0 && r <= 4294967295.0)) vb::Raise(vb::ErrOverflow);
    // The step through int64_t is needed because converting a negative double straight to an
    // unsigned type is undefined.
    const uint32_t u = uint32_t(int64_t(r));
    return QString::number(u, base).toUpper();
}

// Builds the value digit by digit: "1F" in base 16 is 1, then 1 * 16 + 15 = 31. An empty text
// gives "0"; a character that is not a digit of the base raises the argument error.
QString FromRadix(const QString& text, int base, const QString& name) {
    uint64_t v = 0;
    for (QChar c : vb::Trim(text)) {
        const int digit = c.isDigit() ? c.unicode() - '0' : c.isLetter() ? c.toUpper().unicode() - 'A' + 10 : 99;
        if (digit < 0 || digit >= base) BadArgument(name);
        // Tested before the multiplication, since the unsigned product would otherwise wrap round
        // silently.
        if (v > (UINT64_MAX - uint64_t(digit)) / uint64_t(base)) vb::Raise(vb::ErrOverflow);
        v = v * uint64_t(base) + uint64_t(digit);
    }
    return QString::number(v);
}

}  // namespace

// Drops spaces, tabs and null characters, except between pairs of the first character of NoEval,
// the only one of it that counts. With a quote as NoEval, a b "c d" becomes ab"c d".
QString cFormulas::MTrim(const QString& sVar, const QString& NoEval) const {
    const auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == QChar(0); };
    QString out;
    if (NoEval.isEmpty()) {
        for (QChar c : sVar)
            if (!blank(c)) out += c;
        return out;
    }
    const QChar q = NoEval[0];
    bool inside = false;
    for (QChar c : sVar) {
        if (c == q) inside = !inside;
        if (inside || c == q || !blank(c)) out += c;
    }
    // A section left open gets its closing mark, so that AsignarVariables finds the marks in
    // pairs.
    if (inside) out += q;
    return out;
}

// Stores every "name=value" part and returns the text left to evaluate. "x=5:x+1" stores 5 under x
// and returns "x+1". Values are kept as unevaluated text and ParseFormula works them out when the
// variable is read.
QString cFormulas::AsignarVariables(const QString& v, const QString& NoEval) {
    return Guarded([&]() -> QString {
        QString text = MTrim(v, NoEval), out;
        if (!NoEval.isEmpty()) {
            const QChar q = NoEval[0];
            // Quoted sections are moved to the output first, so that an "=" or ":" inside them is
            // not taken for an assignment.
            for (int a = int(text.indexOf(q)); a >= 0; a = int(text.indexOf(q))) {
                const int b = int(text.indexOf(q, a + 1));
                const int len = b < 0 ? int(text.size()) - a : b - a + 1;
                out += text.mid(a, len);
                text.remove(a, len);
            }
        }
        while (text.contains('=')) {
            const int eq = int(text.indexOf('='));
            QString name = text.left(eq);
            const int colon = int(name.indexOf(':'));
            // Whatever stands before the last-read name and its ":" is not part of the assignment:
            // in "2+3:x=1" the "2+3" goes to the output and the name is "x".
            if (colon >= 0) {
                out += name.left(colon);
                name = name.mid(colon + 1);
            }
            const QString after = text.mid(eq + 1);
            const int next = int(after.indexOf(':'));
            const QString value = next < 0 ? after : after.left(next);
            text = next < 0 ? QString() : after.mid(next + 1);

            const int idx = IsVariable(name);
            if (idx == 0) {
                NewVariable(name, value);
            } else {
                // Only the first token of the value is compared with the variable's own name. With
                // x holding 5, "x=x+1" splits into "x", "+" and "1", and the new value is the text
                // "5+1".
                QString rest = value, simb;
                const QString first = ExtraerToken(rest, simb);
                Variable& var = aVariables[idx - 1];
                if (vb::Trim(first).compare(var.Name, Qt::CaseInsensitive) == 0)
                    var.Value = FullEval(var.Value) + simb + rest;   // x=x+1 builds on the present value
                else
                    var.Value = value;
            }
            if (text.isEmpty()) break;
        }
        return out + text;
    });
}

// Returns the position counted from 1, with 0 for not found, so the result also serves as a yes or
// no. Callers subtract 1 before indexing. Case and outer blanks are ignored.
int cFormulas::IsVariable(const QString& sName) const {
    const QString name = vb::Trim(sName);
    if (name.isEmpty()) return 0;
    for (int i = 0; i < aVariables.size(); ++i)
        if (aVariables[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

int cFormulas::IsFunction(const QString& sName) const {
    const QString name = vb::Trim(sName);
    if (name.isEmpty()) return 0;
    for (int i = 0; i < aFunctions.size(); ++i)
        if (aFunctions[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

QString cFormulas::VariableVal(const QString& sName) const {
    const int i = IsVariable(sName);
    return i ? aVariables[i - 1].Value : QString();
}

QString cFormulas::FunctionParams(const QString& sName) const {
    const int i = IsFunction(sName);
    return i ? aFunctions[i - 1].Params : QString();
}

QString cFormulas::FunctionFormula(const QString& sName) const {
    const int i = IsFunction(sName);
    return i ? aFunctions[i - 1].Formula : QString();
}

// Adds a function or redefines a user one, which keeps its place and the spelling of its first
// name. The first nBuiltInFunctions entries are protected: a definition under one of their names
// is ignored without an error, which relies on the built-in ones standing at the front of the
// list.
void cFormulas::NewFunction(const QString& sName, const QString& sParams, const QString& sFormula) {
    const QString name = vb::Trim(sName);
    if (name.isEmpty()) return;   // could never be found
    const int i = IsFunction(name);
    if (i == 0)
        aFunctions.append({name, vb::Trim(sParams), vb::Trim(sFormula)});
    else if (i > nBuiltInFunctions)
        aFunctions[i - 1] = {aFunctions[i - 1].Name, vb::Trim(sParams), vb::Trim(sFormula)};
}

void cFormulas::NewVariable(const QString& sName, const QString& sValue) {
    const QString name = vb::Trim(sName);
    if (name.isEmpty()) return;
    const int i = IsVariable(name);
    if (i == 0)
        aVariables.append({name, vb::Trim(sValue)});
    else
        aVariables[i - 1].Value = vb::Trim(sValue);
}

// The number test comes first, so a token that reads as a number is never looked up as a name.
bool cFormulas::IsFuncOrVar(const QString& sName) const {
    double unused;
    if (ReadLocaleNumber(sName, unused)) return false;
    return IsFunction(sName) != 0 || IsVariable(sName) != 0;
}

// True when a library name followed by "(" occurs anywhere in the text, whatever its case, once
// the first "@" is removed. Max, Min and Bin are not in that list and do not count.
bool cFormulas::IsFunVB(const QString& sName) const {
    QString text = sName;
    const int at = int(text.indexOf('@'));
    if (at >= 0) text.remove(at, 1);
    for (const QString& name : LibraryNames())
        if (text.contains(name + "(", Qt::CaseInsensitive)) return true;
    return false;
}

// Cuts the next token off the front of text and puts the separator after it in sSimb: "2*x" gives
// "2" and "*", and leaves "x". With no separator left, the whole text is the token and both
// outputs end up empty, which is what ends the loop in ParseFormula.
QString cFormulas::ExtraerToken(QString& text, QString& sSimb) {
    if (vb::Trim(text).isEmpty()) {
        text.clear();
        sSimb.clear();
        return QString();
    }
    QString simb;
    const int pos = MultInStr(text, kSeparators, simb, 1);
    if (pos == 0) {
        const QString token = text;
        text.clear();
        sSimb.clear();
        return token;
    }
    if (text.contains('"')) {
        const int a = int(text.indexOf('"'));
        int b = int(text.indexOf('"', a + 1));
        // An opening quote without its pair is closed at the end of the text, so the cut below has
        // an end.
        if (b < 0) {
            text += '"';
            b = int(text.size()) - 1;
        }
        const QString token = text.mid(a, b - a + 1);
        text.remove(a, b - a + 1);
        sSimb.clear();
        return token;
    }
    // pos counts from 1, so the token is pos - 1 characters long.
    QString token = text.left(pos - 1);
    sSimb = simb;
    text = text.mid(pos - 1 + simb.size());
    // The sign of an exponent is also a separator, so "12E+05*2" is first cut to "12E". The sign
    // and exactly two more characters are joined back, giving "12E+05" and leaving "*2". Requiring
    // digits before the E keeps a name that ends in "e", as in "rate-1", from being joined.
    if (token.size() >= 2 && (token.endsWith('E') || token.endsWith('e'))) {
        bool digits = true;
        for (int i = 0; i + 1 < token.size(); ++i) digits = digits && token[i] >= '0' && token[i] <= '9';
        if (digits) {   // an exponent such as 12E+05
            token += sSimb + text.left(2);
            text = text.mid(2);
            sSimb.clear();
        }
    }
    return token;
}

// Takes a balanced group off the front of text: "(a+(b))*2" returns "a+(b)" and leaves "*2". An
// empty group and a missing closing bracket both return an empty text, so callers cannot tell them
// apart; in the second case the opening bracket is already gone from text.
QString cFormulas::ExtraerParentesis(QString& text) const {
    text = vb::Trim(text);
    if (!text.startsWith('(')) return QString();
    text.remove(0, 1);
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (depth == 0) {
                const QString group = text.left(i);
                text = text.mid(i + 1);
                return group;
            }
            --depth;
        }
    }
    return QString();
}

QString cFormulas::FullEval(const QString& text) { return Calcular(ParseFormula(text)); }

// Copies tokens to the output, replacing the known names. At the first function call the loop
// ends, because the value of the call and all the remaining text are evaluated together by a
// nested FullEval.
QString cFormulas::ParseFormula(const QString& sF) {
    return Guarded([&]() -> QString {
        QString rest = sF, out;
        while (!rest.isEmpty()) {
            QString simb;
            QString token = ExtraerToken(rest, simb);
            const bool known = !token.isEmpty() && IsFuncOrVar(token);
            if (known) {
                const int v = IsVariable(token);
                // The value is evaluated before it goes in, not pasted as text: with x holding
                // "5+1", "2*x" must be 2*6 = 12 and not 2*5+1 = 11. A variable with an empty value
                // keeps its name.
                if (v && !aVariables[v - 1].Value.isEmpty()) token = FullEval(aVariables[v - 1].Value);
                const int f = IsFunction(token);
                if (f) {
                    const QString params = aFunctions[f - 1].Params;
                    QString formula = aFunctions[f - 1].Formula;
                    if (!params.isEmpty()) {
                        // ExtraerToken has consumed the bracket as a separator, but
                        // ExtraerParentesis needs it as the first character of the arguments.
                        if (simb == "(") {
                            rest.prepend('(');
                            simb.clear();
                        }
                        // rest is passed by reference and comes back without the argument group,
                        // so only the text after the call is left in it.
                        formula = ConvertirParametros(formula, params, rest);
                    }
                    const QString value = FunctionVal(formula);
                    if (!value.isEmpty()) formula = ParseFormula(value);
                    if (simb != "\"") {
                        QString s = formula + simb + rest;
                        // A bracket opened just before the call has its pair in rest. Moving it
                        // into s keeps both in one evaluation, as in "(f(1)+2)*3".
                        if (out == "(") {
                            s.prepend('(');
                            out.clear();
                        }
                        out += FullEval(s);
                    } else {
                        out += Calcular(formula) + simb + rest;
                    }
                    rest.clear();
                    break;
                }
            } else if (simb == "(" && IsName(token)) {
                throw vb::VbError(vb::ErrInvalidCall,
                                  QStringLiteral("función no definida: %1").arg(vb::Trim(token)));
            }
            out += token + simb;
        }
        return out;
    });
}

// Takes the argument group off the front of sF and puts each argument, in brackets, in place of
// its parameter name. The brackets keep precedence: "2*n" with 3+4 becomes "2*(3+4)". The
// replacement is textual and ignores case, so a parameter name must not occur inside other words
// of the formula. An empty group gives an empty formula.
QString cFormulas::ConvertirParametros(const QString& sFunFormula, const QString& sVar, QString& sF) {
    return Guarded([&]() -> QString {
        QString args = ExtraerParentesis(sF);
        if (args.isEmpty()) return QString();
        args = ParseFormula(args);
        QString formula = sFunFormula;

        if (sVar.contains(',')) {
            QString names = sVar + ",", values = args + ",";
            // A formula ending in "..." takes as many arguments as the call gives, joined by the
            // operator before the dots. Parameters "a,b,..." and formula "a+b+..." called with
            // four arguments become "a+b+NumX00+NumX01", with the new names added to the parameter
            // list.
            if (formula.contains("...")) {
                const int n = int(values.count(','));
                const QString op = formula.size() >= 4 ? formula.right(4).left(1) : QString();
                formula.chop(std::min<qsizetype>(4, formula.size()));
                names.chop(std::min<qsizetype>(5, names.size()));
                const auto count = [&names] { return names.isEmpty() ? 0 : int(names.count(',')) + 1; };
                for (int counter = 0; count() < n; ++counter) {
                    // Two digits keep one generated name from being the start of another below 100
                    // names; "NumX1" would also match inside "NumX10".
                    const QString extra = "NumX" + QString::number(counter).rightJustified(2, '0');
                    names += "," + extra;
                    formula += op + extra;
                }
                names += ",";
            }
            for (const QString& rawName : names.split(',')) {
                const QString name = vb::Trim(rawName);
                if (name.isEmpty()) continue;
                // A parameter without an argument is replaced by "()"; surplus arguments are not
                // used.
                QString arg;
                const int comma = int(values.indexOf(','));
                if (comma >= 0) {
                    arg = vb::Trim(values.left(comma));
                    values = values.mid(comma + 1);
                }
                formula.replace(name, "(" + arg + ")", Qt::CaseInsensitive);
            }
            return formula;
        }

        QString arg = args;
        if (arg.contains(',')) {
            arg = vb::Trim(arg.left(arg.indexOf(',')));
            // Cutting at the comma can separate a bracket from its pair: "(1,2)" leaves "(1",
            // closed here as "(1)".
            if (arg.startsWith('(') && !arg.endsWith(')')) arg += ')';
        }
        const QString name = vb::Trim(sVar);
        if (name.isEmpty()) return formula;
        // One pass replaces every occurrence. The loop goes round again when the argument itself
        // contains the parameter name, and the length limit is then what ends it.
        while (formula.contains(name, Qt::CaseInsensitive) && formula.size() < 3072)
            formula.replace(name, "(" + arg + ")", Qt::CaseInsensitive);
        return formula;
    });
}

// Takes the text of a formula, not a name. Without "@" the text comes back trimmed; with it,
// library calls are tried first, then Max, Min and Bin, and last the text with Rnd replaced.
QString cFormulas::FunctionVal(const QString& sName) {
    return Guarded([&]() -> QString {
        const QString received = vb::Trim(sName);
        bLiteralResult = false;
        if (!received.contains('@')) return received;
        QString text = received;
        text.remove(text.indexOf('@'), 1);

        QString fallback = received;
        const int rnd = int(text.indexOf("Rnd", 0, Qt::CaseInsensitive));
        if (rnd >= 0) {
            float r = float(QRandomGenerator::global()->generateDouble());
            // generateDouble stays below 1, but narrowing to float can round up to 1.
            if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);
            fallback = text.left(rnd) + "(" + vb::CStr(QVariant(r)) + ")" + text.mid(rnd + 3);
        }

        QString simb;
        int pos = MultInStr(text, LibraryCalls(), simb, 1);
        if (pos) {
            // The offset lands on the "(" that ends simb, where ExtraerParentesis must start. For
            // "Abs(-3)" it is 1 - 1 + 4 - 1 = 3.
            QString rest = text.mid(pos - 1 + simb.size() - 1);
            const QString group = ExtraerParentesis(rest);
            const QString value = Calcular(group);
            bLiteralResult = true;
            const int index = int(LibraryNames().indexOf(simb.chopped(1), Qt::CaseInsensitive));
            return "(" + LibraryFunction(index, value) + ")" + rest;
        }

        pos = MultInStr(text, QStringLiteral("Max( Min( Bin("), simb, 1);
        if (pos) {
            QString rest = text.mid(pos - 1 + simb.size() - 1);
            const QString group = ExtraerParentesis(rest);
            if (!group.contains(',')) return group;
            return ComputeMaxMinBin(simb.chopped(1), group);
        }
        return fallback;
    });
}

// Splits the group at its first comma and evaluates both halves. Max and Min return the winner's
// evaluated text rather than a number converted back; on a tie that is the second one.
QString cFormulas::ComputeMaxMinBin(const QString& which, const QString& group) {
    const int comma = int(group.indexOf(','));
    QString first, second;
    double a = 0, b = 0;
    bool readA = false, readB = false;
    try {
        first = FullEval(group.left(comma));
        second = FullEval(group.mid(comma + 1));
    } catch (const vb::VbError& e) {
        // The nesting error passes unchanged, so the user sees the real cause instead of the hint
        // about "@".
        if (e.Number == kErrTooDeep) throw;
        throw vb::VbError(vb::ErrInvalidCall, kUsarlaConArroba);
    }
    readA = ReadLocaleNumber(first, a);
    readB = ReadLocaleNumber(second, b);
    if (which.compare("Max", Qt::CaseInsensitive) == 0 || which.compare("Min", Qt::CaseInsensitive) == 0) {
        if (!readA || !readB) throw vb::VbError(vb::ErrInvalidCall, kUsarlaConArroba);
        const bool max = which.compare("Max", Qt::CaseInsensitive) == 0;
        return (max ? a > b : a < b) ? first : second;
    }
    // Bin: the number and its count of base-2 digits (16 when not given), as whole numbers.
    int32_t digits = 16;
    int32_t n = 0;
    try {
        // The description can be empty because the catch below replaces it, giving unreadable and
        // out-of-range numbers the same message.
        if (!readA || (!second.isEmpty() && !readB)) throw vb::VbError(vb::ErrTypeMismatch, QString());
        n = vb::CLng(QVariant(a));
        if (!second.isEmpty()) digits = vb::CLng(QVariant(b));
    } catch (const vb::VbError&) {
        throw vb::VbError(vb::ErrInvalidCall, kUsarlaConArroba);
    }
    const QString bits = Dec2Bin(n, digits);
    // Dec2Bin reports failure as text. It is turned back into an error here, without its
    // 7-character prefix, so that it does not travel on as a value.
    if (bits.startsWith("Error: ")) throw vb::VbError(vb::ErrOverflow, bits.mid(7));
    bLiteralResult = true;
    return bits;
}

QString cFormulas::LibraryFunction(int index, const QString& value) const {
    const QString name = index >= 0 ? LibraryNames()[index] : QString();
    // These three read digit texts such as "1F", which the decimal reading below would refuse, so
    // they must come before it.
    if (name == "Bin2Dec") return QString::number(Bin2Dec(value));
    if (name == "Hex2Dec") return FromRadix(value, 16, name);
    if (name == "Oct2Dec") return FromRadix(value, 8, name);
    double x = 0;
    if (!ReadLocaleNumber(value, x) || !std::isfinite(x)) BadArgument(name);
    // Int rounds down and Fix cuts towards zero: -2.5 gives -3 and -2.
    if (name == "Int") return DoubleText(std::floor(x));
    if (name == "Fix") return DoubleText(std::trunc(x));
    if (name == "Abs") return DoubleText(std::fabs(x));
    if (name == "Sgn") return QString::number(x > 0 ? 1 : x < 0 ? -1 : 0);
    if (name == "Sqr") {
        if (x < 0) BadArgument(name);
        return DoubleText(std::sqrt(x));
    }
    if (name == "Cos") return DoubleText(std::cos(x));
    if (name == "Sin") return DoubleText(std::sin(x));
    if (name == "Tan") return DoubleText(std::tan(x));
    if (name == "Atn") return DoubleText(std::atan(x));
    if (name == "Exp") {
        const double e = std::exp(x);
        if (std::isinf(e)) vb::Raise(vb::ErrOverflow);
        return DoubleText(e);
    }
    if (name == "Log" || name == "Ln" || name == "Log10") {
        if (x <= 0) BadArgument(name);
        // Log is the natural logarithm, the same as Ln; only Log10 changes the base.
        return DoubleText(name == "Log10" ? std::log(x) / std::log(10.0) : std::log(x));
    }
    if (name == "Round") return DoubleText(vb::Round(x));
    if (name == "Hex" || name == "Dec2Hex") return RadixText(x, 16);
    if (name == "Oct" || name == "Dec2Oct") return RadixText(x, 8);
    BadArgument(name);
}

// Writes the lowest nCifras bits, highest first: 5 with 4 digits is "0101". Up to 31 digits are
// possible; 32 or more return an error text, and a count of zero or less gives an empty text.
QString cFormulas::Dec2Bin(int32_t n, int32_t nCifras) const {
    QString bits;
    const uint32_t u = uint32_t(n);
    for (int32_t k = nCifras - 1; k >= 0; --k) {
        if (k >= 31) return QStringLiteral("Error: %1, al convertir 2^%2").arg(vb::ErrorText(vb::ErrOverflow)).arg(k);
        bits += (u >> k) & 1u ? '1' : '0';
    }
    return bits;
}

// Reads from the right, so p is the binary place of the current digit. Blanks take no place, and a
// character other than "1" counts as a zero: "1 01" is 5.
int32_t cFormulas::Bin2Dec(const QString& sDec) const {
    uint32_t value = 0;
    int p = 0;
    for (int i = int(sDec.size()) - 1; i >= 0; --i) {
        if (sDec[i] == ' ') continue;
        if (sDec[i] == '1') {
            if (p >= 32) vb::Raise(vb::ErrOverflow);
            value |= 1u << p;
        }
        ++p;
    }
    return int32_t(value);   // the 32nd digit is the sign, as Dec2Bin shows negatives
}

QString cFormulas::Formula(const QString& sExpresion) {
    const bool saved = mNotacionCientifica;
    const QString result = Guarded([&]() -> QString {
        const QString text = AsignarVariables(sExpresion, QStringLiteral("\""));
        // Base conversions switch the setting off for this evaluation, because rereading their
        // digits as a double would lose leading zeros, turning "0101" into "101".
        for (const char* conversion : {"Bin(", "Bin2Dec", "Dec2Bin", "Hex(", "Oct("})
            if (text.contains(QLatin1String(conversion), Qt::CaseInsensitive)) mNotacionCientifica = false;
        QString r = FullEval(text);
        double d = 0;
        if (mNotacionCientifica && ReadLocaleNumber(r, d)) r = DoubleText(d);
        return r;
    });
    // Also reached after a failure, since the outermost Guarded returns the error as text instead
    // of throwing.
    mNotacionCientifica = saved;
    // Nothing of this evaluation carries over to the next Calcular.
    if (depth_ == 0) bLiteralResult = false;
    return result;
}
