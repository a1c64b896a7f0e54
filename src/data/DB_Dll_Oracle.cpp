// The Oracle side of the data-access object: the dialect rules that turn SQL Server text into
// Oracle's, the reduced TOP/LEN form, and the script runner that cuts a batch into statements.
// Every rule looks only at the statement's code: string literals, quoted names and comments are
// left as written. The data layer opens no Oracle connection, so the object's runner refuses to
// send anything to the server and leaves that error in the connection's list.
#include "DB_Dll_Oracle.h"
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// ---- where the code is ---------------------------------------------------------------------

enum Clase : char { EnCodigo = 0, EnLiteral = 1, EnNombre = 2, EnComentario = 3 };

// A half-open range, delimiters included. Tramos returns them in text order and without overlaps.
// For an unterminated run fin is the text's length, so the character before it need not be a
// closing quote, and the rules test it before relying on it.
struct Tramo {
    int inicio;   // first character (the opening quote)
    int fin;      // one past the last
    Clase clase;
};

// The protected runs of a text: '…' literals ('' inside), "…" and […] names, -- and /* */ comments.
// An unterminated run reaches the end of the text.
std::vector<Tramo> Tramos(const QString& s) {
    std::vector<Tramo> out;
    const int n = static_cast<int>(s.size());
    int i = 0;
    // Returns one past the closing delimiter, taking a doubled one as part of the content. For
    // 'a''b' the search starts at 1, skips the pair at 2 and 3, and stops at the quote at 5,
    // giving 6.
    auto cierre = [&](int desde, QChar fin) {
        int j = desde;
        while (j < n) {
            if (s[j] == fin) {
                if (j + 1 < n && s[j + 1] == fin) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    // Each branch jumps to the end of its run, so a delimiter inside one opens nothing: '--' is a
    // literal and not a comment.
    while (i < n) {
        const QChar c = s[i];
        if (c == '\'') {
            const int f = cierre(i + 1, '\'');
            out.push_back({i, f, EnLiteral});
            i = f;
        } else if (c == '"') {
            const int f = cierre(i + 1, '"');
            out.push_back({i, f, EnNombre});
            i = f;
        } else if (c == '[') {
            const int f = cierre(i + 1, ']');
            out.push_back({i, f, EnNombre});
            i = f;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            // The line break stays outside the comment, so it is still code and separates the
            // words around it.
            int f = s.indexOf('\n', i);
            if (f < 0) f = n;
            out.push_back({i, f, EnComentario});
            i = f;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int f = s.indexOf(QStringLiteral("*/"), i + 2);
            f = f < 0 ? n : f + 2;
            out.push_back({i, f, EnComentario});
            i = f;
        } else {
            ++i;
        }
    }
    return out;
}

// One class per character, indexed like s. The marks are valid only for that exact text: after a
// change of length they must be computed again, which is why the replacing loops call this on each
// pass.
std::vector<char> Marcas(const QString& s) {
    std::vector<char> m(static_cast<size_t>(s.size()), EnCodigo);
    for (const Tramo& t : Tramos(s))
        for (int k = t.inicio; k < t.fin; ++k) m[static_cast<size_t>(k)] = t.clase;
    return m;
}

// The signs @, # and $ count because SQL Server allows them in names: @TOP or LEN# must not be
// taken for the keyword.
bool EsIdent(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$';
}

// Bits to combine with |. With 0 the pattern matches anywhere in code, even in the middle of a
// word.
enum Opcion : unsigned {
    InicioPalabra = 1,   // no identifier character right before
    FinPalabra = 2,      // no identifier character right after
    Flexible = 4,        // a blank of the pattern matches any blank, tab or line break
};

// m must be the marks of s. Each matched character has to be code, so a keyword half inside a
// literal is no match. A flexible blank stands for exactly one character, which keeps the match as
// long as the pattern; callers count on that when they replace or step over it.
bool CoincideEn(const QString& s, const std::vector<char>& m, const QString& patron, int p, unsigned opciones) {
    const int n = static_cast<int>(s.size());
    const int largo = static_cast<int>(patron.size());
    if (p < 0 || p + largo > n) return false;
    for (int k = 0; k < largo; ++k) {
        if (m[static_cast<size_t>(p + k)] != EnCodigo) return false;
        const QChar pc = patron[k];
        const QChar tc = s[p + k];
        if (pc == ' ' && (opciones & Flexible)) {
            if (!tc.isSpace()) return false;
        } else if (pc.toCaseFolded() != tc.toCaseFolded()) {
            return false;
        }
    }
    // Both neighbours are checked only when they exist: TOP is rejected in STOP and in TOP_N, but
    // accepted at either end of the text.
    if ((opciones & InicioPalabra) && p > 0 && EsIdent(s[p - 1])) return false;
    if ((opciones & FinPalabra) && p + largo < n && EsIdent(s[p + largo])) return false;
    return true;
}

// First match of `patron` in code at or after `desde`, letter case ignored; -1 when none.
int Busca(const QString& s, const std::vector<char>& m, const QString& patron, int desde = 0,
          unsigned opciones = 0) {
    // A pattern longer than what is left never enters the loop, so short and empty texts need no
    // test by the callers.
    const int n = static_cast<int>(s.size());
    for (int p = std::max(desde, 0); p + static_cast<int>(patron.size()) <= n; ++p)
        if (CoincideEn(s, m, patron, p, opciones)) return p;
    return -1;
}

// Every match in code replaced.
QString ReemplazaTodo(QString s, const QString& patron, const QString& por, unsigned opciones = 0) {
    int desde = 0;
    for (;;) {
        // Recomputed on each pass because the previous replacement moved the positions after it.
        const std::vector<char> m = Marcas(s);
        const int p = Busca(s, m, patron, desde, opciones);
        if (p < 0) return s;
        s.replace(p, patron.size(), por);
        // Continues after the inserted text, so a replacement that contains the pattern is not
        // replaced again without end.
        desde = p + static_cast<int>(por.size());
    }
}

// VB's Trim: blanks only.
QString TrimBlancos(const QString& s) {
    int a = 0, b = static_cast<int>(s.size());
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

// May return the text's length, so callers must check the position before reading there.
int SaltaBlancos(const QString& s, int p) {
    while (p < s.size() && s[p].isSpace()) ++p;
    return p;
}

// The matching closing parenthesis of the one at `abre` (code only); -1 when it never closes.
int CierraParentesis(const QString& s, const std::vector<char>& m, int abre) {
    // abre must be an opening parenthesis in code: it raises the level to 1, and the match is
    // where the level returns to 0. In (a,(b),')') the inner pair cancels out and the one in the
    // literal is skipped.
    int nivel = 0;
    for (int k = abre; k < s.size(); ++k) {
        if (m[static_cast<size_t>(k)] != EnCodigo) continue;
        if (s[k] == '(') ++nivel;
        else if (s[k] == ')' && --nivel == 0) return k;
    }
    return -1;
}

// ---- the dialect rules ---------------------------------------------------------------------

// TOP n: the limit becomes a ROWNUM condition after the WHERE part, before GROUP BY / ORDER BY.
QString ReglaTop(const QString& valor) {
    // SELECT TOP 5 * FROM T ORDER BY N splits into "SELECT ", the limit 5, the body "* FROM T" and
    // the tail "ORDER BY N", and comes out as SELECT * FROM T WHERE ROWNUM <= 5 ORDER BY N, with
    // some extra blanks. The marks stay good throughout because valor itself is never changed.
    const std::vector<char> m = Marcas(valor);
    int p = -1;
    for (int desde = 0;;) {
        p = Busca(valor, m, QStringLiteral("TOP"), desde, InicioPalabra | FinPalabra);
        if (p < 0) return valor;
        // Only a TOP followed by a blank is a limit; for others the search moves on, and with none
        // left the text is returned untouched.
        if (p + 3 < valor.size() && valor[p + 3] == ' ') break;
        desde = p + 3;
    }
    const QString prefijo = valor.left(p);
    const QString resto = TrimBlancos(valor.mid(p + 3));
    // The limit is the first word after TOP, ended by a plain blank.
    const int blanco = static_cast<int>(resto.indexOf(' '));
    const QString limite = blanco < 0 ? resto : resto.left(blanco);
    QString cuerpo = blanco < 0 ? QString() : resto.mid(blanco + 1);

    QString grupo, orden;
    // The GROUP BY tail runs to the end of the text and takes a later ORDER BY with it, so the
    // order is looked for only when there is no group.
    const int g = Busca(valor, m, QStringLiteral(" GROUP BY "), p);
    if (g >= 0) {
        grupo = valor.mid(g);
    } else {
        const int o = Busca(valor, m, QStringLiteral("ORDER BY "), p);
        if (o >= 0) orden = valor.mid(o);
    }
    const QString clausula = (Busca(valor, m, QStringLiteral(" WHERE ")) >= 0 ? QStringLiteral(" AND ROWNUM <= ")
                                                                              : QStringLiteral(" WHERE ROWNUM <= ")) +
                             limite;
    // The body still ends with the tail found above. It is cut here, or the GROUP BY or ORDER BY
    // would appear twice. The tail is trimmed first because the body has already lost its trailing
    // blanks, and the comparison would fail otherwise.
    for (const QString& cola : {grupo, orden}) {
        const QString c = TrimBlancos(cola);
        if (!c.isEmpty() && cuerpo.endsWith(c)) cuerpo = cuerpo.left(cuerpo.size() - c.size()) + QStringLiteral(" ");
    }
    return prefijo + QStringLiteral(" ") + cuerpo + QStringLiteral(" ") + clausula + QStringLiteral(" ") + grupo +
           QStringLiteral(" ") + orden;
}

// LEN (…) becomes LENGTH(…).
QString ReglaLen(QString s) {
    int desde = 0;
    for (;;) {
        const std::vector<char> m = Marcas(s);
        const int p = Busca(s, m, QStringLiteral("LEN"), desde, InicioPalabra | FinPalabra);
        if (p < 0) return s;
        int q = p + 3;
        while (q < s.size() && s[q] == ' ') ++q;
        // Without a parenthesis LEN is taken for a name and left alone. Blanks before the
        // parenthesis go away: LEN (X) becomes LENGTH(X).
        if (q < s.size() && s[q] == '(' && m[static_cast<size_t>(q)] == EnCodigo) {
            s.replace(p, q + 1 - p, QStringLiteral("LENGTH("));
            // Seven is the length of "LENGTH(", so the search resumes inside the argument and a
            // nested LEN is converted too.
            desde = p + 7;
        } else {
            desde = p + 3;
        }
    }
}

// [name] becomes "name".
QString ReglaCorchetes(QString s) {
    // The runs are computed once: each bracket is swapped for one quote, so the length never
    // changes and the positions hold.
    for (const Tramo& t : Tramos(s)) {
        if (t.clase != EnNombre || s[t.inicio] != '[') continue;
        s[t.inicio] = '"';
        // An unterminated name has no closing bracket to swap, and the length test keeps a lone [
        // at the end from being read as both ends.
        if (t.fin - t.inicio >= 2 && s[t.fin - 1] == ']') s[t.fin - 1] = '"';
    }
    return s;
}

// A day/month/year literal (with or without a time of day) as a date; nothing else counts.
bool EsFechaLiteral(const QString& contenido, QDate& fecha) {
    // The shape is checked before IsDate because IsDate accepts much more than day/month/year, and
    // such texts must stay plain literals. 5/3/21 and 05/03/2021 10:30 pass; 2021-03-05 does not.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*\d{1,2}/\d{1,2}/(\d{2}|\d{4})(\s+\d{1,2}:\d{2}(:\d{2})?)?\s*$)"));
    if (!forma.match(contenido).hasMatch() || !vb::IsDate(contenido)) return false;
    // The time of day is accepted but not kept: 05/03/2021 10:30 gives just the date.
    fecha = vb::CDate(contenido).date();
    return fecha.isValid();
}

// '05/03/2021' becomes TO_DATE('05/03/2021','DD/MM/YYYY'); a literal already inside TO_DATE stays.
QString ReglaFechas(QString s) {
    const std::vector<Tramo> tramos = Tramos(s);
    // Goes from the last literal to the first, because each replacement lengthens the text and
    // only the positions before it stay valid.
    for (auto it = tramos.rbegin(); it != tramos.rend(); ++it) {
        // Needs both quotes: a literal cut off by the end of the text has no content to trust as a
        // date.
        if (it->clase != EnLiteral || it->fin - it->inicio < 2 || s[it->fin - 1] != '\'') continue;
        const QString contenido = ModGlobal::SinApostrofosDobles(s.mid(it->inicio + 1, it->fin - it->inicio - 2));
        QDate fecha;
        if (!EsFechaLiteral(contenido, fecha)) continue;
        int inicio = it->inicio;
        // The N of a Unicode literal is replaced with it, since it would otherwise be left glued
        // in front of TO_DATE. It counts only when it stands alone and is not the last letter of a
        // longer word.
        if (inicio > 0 && (s[inicio - 1] == 'N' || s[inicio - 1] == 'n') && (inicio == 1 || !EsIdent(s[inicio - 2])))
            --inicio;
        // Steps back over blanks and compares the eight characters ending there with TO_DATE(. The
        // j >= 7 test keeps the start of that piece inside the text.
        int j = inicio - 1;
        while (j >= 0 && s[j].isSpace()) --j;
        if (j >= 7 && s.mid(j - 7, 8).compare(QStringLiteral("TO_DATE("), Qt::CaseInsensitive) == 0) continue;
        s.replace(inicio, it->fin - inicio,
                  QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral("','DD/MM/YYYY')"));
    }
    return s;
}

// CHARINDEX(a, b[, s]) becomes InStr(b, a[, s]): Oracle takes the text first.
QString ReglaCharindex(QString s) {
    int desde = 0;
    for (;;) {
        const std::vector<char> m = Marcas(s);
        const int p = Busca(s, m, QStringLiteral("CHARINDEX"), desde, InicioPalabra | FinPalabra);
        if (p < 0) return s;
        const int abre = SaltaBlancos(s, p + 9);
        // Gives -1 both when no parenthesis follows and when it never closes; the name alone is
        // then changed and the arguments stay where they are.
        const int cierra = abre < s.size() && s[abre] == '(' ? CierraParentesis(s, m, abre) : -1;
        if (cierra < 0) {
            s.replace(p, 9, QStringLiteral("InStr"));
            desde = p + 5;
            continue;
        }
        // Arguments split at the commas of the top level.
        QStringList args;
        // Commas inside nested calls or literals don't split: in CHARINDEX('a,b', F(x,y)) there
        // are two arguments.
        int nivel = 0, inicioArg = abre + 1;
        for (int k = abre + 1; k < cierra; ++k) {
            if (m[static_cast<size_t>(k)] != EnCodigo) continue;
            if (s[k] == '(') ++nivel;
            else if (s[k] == ')') --nivel;
            else if (s[k] == ',' && nivel == 0) {
                args << s.mid(inicioArg, k - inicioArg);
                inicioArg = k + 1;
            }
        }
        // The last argument has no comma after it, so it is added apart.
        args << s.mid(inicioArg, cierra - inicioArg);
        if (args.size() >= 2) {
            // Swap what the two arguments say, keeping the blanks around each where they were.
            auto partes = [](const QString& a) {
                int x = 0, y = static_cast<int>(a.size());
                while (x < y && a[x].isSpace()) ++x;
                while (y > x && a[y - 1].isSpace()) --y;
                // Leading blanks, the text itself and trailing blanks.
                return std::array<QString, 3>{a.left(x), a.mid(x, y - x), a.mid(y)};
            };
            // CHARINDEX('-', COD) becomes InStr(COD, '-'): only the texts change places. A third
            // argument, the start position, is left where it was.
            const auto a0 = partes(args[0]);
            const auto a1 = partes(args[1]);
            args[0] = a0[0] + a1[1] + a0[2];
            args[1] = a1[0] + a0[1] + a1[2];
        }
        const QString nuevo = QStringLiteral("InStr") + s.mid(p + 9, abre - p - 9) + QStringLiteral("(") +
                              args.join(QLatin1Char(',')) + QStringLiteral(")");
        s.replace(p, cierra + 1 - p, nuevo);
        // Five is the length of "InStr", so the search goes on inside the arguments and converts a
        // nested CHARINDEX as well.
        desde = p + 5;
    }
}

// col = '' after the first WHERE becomes col IS NULL (Oracle stores the empty text as NULL).
QString ReglaVacio(QString s) {
    // Starting at the first WHERE leaves the assignments of an UPDATE alone: in SET A = '' WHERE B
    // = '' only the second becomes IS NULL.
    const int w = Busca(s, Marcas(s), QStringLiteral("WHERE "), 0, InicioPalabra);
    if (w < 0) return s;
    for (int desde = w;;) {
        const std::vector<char> m = Marcas(s);
        const int p = Busca(s, m, QStringLiteral("="), desde);
        if (p < 0) return s;
        desde = p + 1;
        // The equals sign of <=, >= or != is part of another operator and can't become IS NULL.
        if (p > 0 && (s[p - 1] == '<' || s[p - 1] == '>' || s[p - 1] == '!')) continue;
        int q = p + 1;
        if (q < s.size() && s[q] == ' ') ++q;
        // Two quotes with no third behind them. In = '''A' the literal starts with an escaped
        // apostrophe, so it isn't empty although its first two characters look like it.
        const bool vacio = q + 1 < s.size() && s[q] == '\'' && s[q + 1] == '\'' &&
                           m[static_cast<size_t>(q)] == EnLiteral && (q + 2 >= s.size() || s[q + 2] != '\'');
        if (!vacio) continue;
        s.replace(p, q + 2 - p, QStringLiteral(" IS NULL "));
        // Nine is the length of " IS NULL ", so the search continues right after it.
        desde = p + 9;
    }
}

// Style 103 as an argument of TO_CHAR( becomes the day/month/year pattern.
QString Regla103(QString s) {
    int desde = 0;
    for (;;) {
        const std::vector<char> m = Marcas(s);
        const int p = Busca(s, m, QStringLiteral("103"), desde, InicioPalabra | FinPalabra);
        if (p < 0) return s;
        desde = p + 3;
        // Part of a decimal number such as 1.103 or 103.5, not a style code.
        if ((p > 0 && s[p - 1] == '.') || (p + 3 < s.size() && s[p + 3] == '.')) continue;
        // Walks back to the parenthesis that encloses the 103. Each closing one met on the way
        // raises the level and its partner lowers it, so finished calls among the earlier
        // arguments are skipped.
        int nivel = 0, abre = -1;
        for (int j = p - 1; j >= 0; --j) {
            if (m[static_cast<size_t>(j)] != EnCodigo) continue;
            if (s[j] == ')') ++nivel;
            else if (s[j] == '(') {
                if (nivel == 0) {
                    abre = j;
                    break;
                }
                --nivel;
            }
        }
        // TO_CHAR( has eight characters and abre is the last of them, hence the 7.
        // TO_CHAR(FECHA,103) becomes TO_CHAR(FECHA,'DD/MM/YYYY').
        if (abre >= 7 && CoincideEn(s, m, QStringLiteral("TO_CHAR("), abre - 7, 0)) {
            s.replace(p, 3, QStringLiteral("'DD/MM/YYYY'"));
            // Twelve is the length of the inserted pattern with its quotes.
            desde = p + 12;
        }
    }
}

// ---- the script runner ---------------------------------------------------------------------

struct Clave {
    const char* texto;
    unsigned opciones;
};
// The words that start a statement of a batch.
constexpr Clave kClaves[] = {
    {"INSERT ", InicioPalabra | Flexible},        {"DELETE ", InicioPalabra | Flexible},
    {"UPDATE ", InicioPalabra | Flexible},        {"CREATE ", InicioPalabra | Flexible},
    {"DROP ", InicioPalabra | Flexible},          {"ALTER ", InicioPalabra | Flexible},
    {"SET TRANSACTION", InicioPalabra | FinPalabra | Flexible},
    {"COMMIT", InicioPalabra | FinPalabra},       {"ROLLBACK", InicioPalabra | FinPalabra},
    {"IF NOT EXIST", InicioPalabra | Flexible},   {"IF EXIST", InicioPalabra | Flexible},
    {"GRANT ", InicioPalabra | Flexible},
};

// Position of the first statement word at or after `desde`, outside parentheses; -1 when none.
int PrimeraClave(const QString& s, const std::vector<char>& m, int desde) {
    // The parenthesis depth just before each character, counted over the whole text so that a
    // search starting in the middle still knows whether it is inside a pair.
    std::vector<int> nivel(static_cast<size_t>(s.size()) + 1, 0);
    int n = 0;
    for (int k = 0; k < s.size(); ++k) {
        nivel[static_cast<size_t>(k)] = n;
        if (m[static_cast<size_t>(k)] != EnCodigo) continue;
        // An unmatched closing parenthesis doesn't take the depth below zero; if it did, later
        // words would never be at depth 0 and would be missed.
        if (s[k] == '(') ++n;
        else if (s[k] == ')' && n > 0) --n;
    }
    int mejor = -1;
    for (const Clave& c : kClaves) {
        const QString patron = QString::fromLatin1(c.texto);
        // For each word, occurrences inside parentheses are passed over, and the search stops once
        // it is beyond the best position so far. The result is the earliest word, whatever the
        // order of the table.
        for (int p = desde;;) {
            p = Busca(s, m, patron, p, c.opciones);
            if (p < 0 || (mejor >= 0 && p >= mejor)) break;
            if (nivel[static_cast<size_t>(p)] == 0) {
                mejor = p;
                break;
            }
            ++p;
        }
    }
    return mejor;
}

// Looks only at position 0, so the statement must come trimmed. The patterns have no end-of-word
// test, which lets EXIST match EXISTS too.
bool EsGuarda(const QString& sentencia) {
    const std::vector<char> m = Marcas(sentencia);
    return CoincideEn(sentencia, m, QStringLiteral("IF NOT EXIST"), 0, Flexible) ||
           CoincideEn(sentencia, m, QStringLiteral("IF EXIST"), 0, Flexible);
}

// The code words of a statement, upper-cased.
QStringList PalabrasDeCodigo(const QString& s) {
    // Words in literals, quoted names and comments are left out, so a text such as 'BEGIN' in a
    // value doesn't upset the count of blocks in Descarte.
    const std::vector<char> m = Marcas(s);
    QStringList out;
    int k = 0;
    while (k < s.size()) {
        if (m[static_cast<size_t>(k)] == EnCodigo && EsIdent(s[k]) && (k == 0 || !EsIdent(s[k - 1]))) {
            int f = k;
            while (f < s.size() && m[static_cast<size_t>(f)] == EnCodigo && EsIdent(s[f])) ++f;
            out << s.mid(k, f - k).toUpper();
            k = f;
        } else {
            ++k;
        }
    }
    return out;
}

// Tracks what a guard covers: the guarded statement, a BEGIN … END block, and an ELSE branch.
struct Descarte {
    int pendientes = 0;   // statements (or blocks) still to drop
    int nivel = 0;        // open BEGIN / CASE inside what is being dropped

    bool Activo() const { return pendientes > 0; }
    // Called for each piece while something is being dropped. IF EXISTS (…) BEGIN leaves one
    // pending at level 1; the next pieces are dropped without lowering the count, until one ending
    // in END brings the level to 0 and finishes it. The guard's condition is never evaluated: both
    // its branches are dropped.
    void Toma(const QString& sentencia, bool guarda) {
        // A guard inside something already being dropped adds nothing: it belongs to the same
        // pending statement.
        if (guarda && pendientes == 0) pendientes = 1;
        // CASE is counted along with BEGIN because both close with END. An ELSE outside them
        // announces one more branch, so a piece such as UPDATE … ELSE adds one and then takes away
        // its own, and the statement after it is dropped too.
        for (const QString& w : PalabrasDeCodigo(sentencia)) {
            if (w == QLatin1String("BEGIN") || w == QLatin1String("CASE")) ++nivel;
            else if (w == QLatin1String("END")) nivel = std::max(0, nivel - 1);
            else if (w == QLatin1String("ELSE") && nivel == 0) ++pendientes;
        }
        // The guard itself uses up nothing; only what it covers does, and only once no block is
        // open.
        if (!guarda && nivel == 0) --pendientes;
    }
};

}  // namespace

namespace dbdll {

// The order of the rules matters. CONVERT(NVARCHAR,FECHA,103) first becomes TO_CHAR(FECHA,103),
// and only then can Regla103 recognise the 103 by its enclosing TO_CHAR(. The converted CONVERT
// forms are matched with their comma and without inner blanks.
QString DialectoOracle(const QString& Valor) {
    // A single word is treated as a loose function name and not as a statement, so only LEN has a
    // translation.
    if (UtilTexto().CuentaPalabras(Valor) <= 1)
        return Valor.compare(QStringLiteral("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH") : Valor;
    QString s = ReglaTop(Valor);
    s = ReglaLen(s);
    s = ReglaCorchetes(s);
    s = ReglaFechas(s);
    s = ReglaCharindex(s);
    s = ReemplazaTodo(s, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("), InicioPalabra);
    s = ReemplazaTodo(s, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("), InicioPalabra);
    s = ReglaVacio(s);
    s = Regla103(s);
    s = ReemplazaTodo(s, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("), InicioPalabra);
    s = ReemplazaTodo(s, QStringLiteral("ISNULL("), QStringLiteral("NVL("), InicioPalabra);
    return s;
}

// Needs the form TOP n *: without a TOP followed by a blank, or without a star after it, the text
// is returned unchanged. SELECT TOP 5 * FROM T becomes SELECT * FROM T WHERE ROWNUM <= 5, blanks
// aside. LEN is converted only when it is the whole text.
QString TopLenOracle(const QString& Texto) {
    if (UtilTexto().CuentaPalabras(Texto) <= 1)
        return Texto.compare(QStringLiteral("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH") : Texto;
    const std::vector<char> m = Marcas(Texto);
    int p = -1;
    for (int desde = 0;;) {
        p = Busca(Texto, m, QStringLiteral("TOP"), desde, InicioPalabra | FinPalabra);
        if (p < 0) return Texto;
        if (p + 3 < Texto.size() && Texto[p + 3] == ' ') break;
        desde = p + 3;
    }
    const int estrella = Busca(Texto, m, QStringLiteral("*"), p + 3);
    if (estrella < 0) return Texto;
    const QString limite = Texto.mid(p + 3, estrella - p - 3);
    const QString resto = Texto.mid(estrella + 1);
    // Only a WHERE after the star, with a blank on each side, makes the limit an AND.
    const bool conWhere = Busca(Texto, m, QStringLiteral(" WHERE "), estrella + 1) >= 0;
    return Texto.left(p) + QStringLiteral(" * ") + resto +
           (conWhere ? QStringLiteral(" AND ROWNUM <= ") : QStringLiteral(" WHERE ROWNUM <= ")) + limite;
}

QString NormalizaGuionOracle(const QString& script) {
    struct Paso {
        const char* busca;
        const char* pone;
        unsigned opciones;
    };
    // Applied from top to bottom, each over the whole script before the next. The separators that
    // include a line break come before the step that removes \r, as they could not match
    // afterwards. The transaction forms are reduced to the three texts EjecutaGuionOracle compares
    // against.
    static constexpr Paso kPasos[] = {
        {"SET NOCOUNT ON", "", InicioPalabra | FinPalabra},
        {"SET NOCOUNT OFF", "", InicioPalabra | FinPalabra},
        {" GO ", " ", 0},
        {"\r\nGO ", " ", 0},
        {"\r\nGO ", " ", 0},
        {"\r\nGO\r\n", " ", 0},
        {"\r", " ", 0},
        {"\r\n", " ", 0},
        {"BEGIN TRANSACTION", "SET TRANSACTION", InicioPalabra | FinPalabra},
        {"BEGIN TRANS", "SET TRANSACTION", InicioPalabra | FinPalabra},
        {"COMMIT TRANSACTION", "COMMIT", InicioPalabra | FinPalabra},
        {"COMMIT TRANS", "COMMIT", InicioPalabra | FinPalabra},
        {"ROLLBACK TRANSACTION", "ROLLBACK", InicioPalabra | FinPalabra},
        {"ROLLBACK TRANS", "ROLLBACK", InicioPalabra | FinPalabra},
    };
    QString s = script;
    for (const Paso& p : kPasos)
        s = ReemplazaTodo(s, QString::fromLatin1(p.busca), QString::fromLatin1(p.pone), p.opciones);
    return s;
}

// Each pass takes the text from one statement word up to the next, so in INSERT INTO A VALUES(1)
// DELETE FROM B the cut falls at DELETE; anything before the first word is discarded. afectados is
// added to and not reset, so the caller sets its starting value.
void EjecutaGuionOracle(QString& script, long& afectados, ConexionGuion& conexion,
                        const std::function<QString(const QString&)>& traduce,
                        const std::function<QString(const QString&)>& descarta) {
    QString texto = NormalizaGuionOracle(script);
    script = texto;
    Descarte descarte;
    for (;;) {
        const std::vector<char> m = Marcas(texto);
        const int inicio = PrimeraClave(texto, m, 0);
        if (inicio < 0) break;
        // Starting one character later keeps the word just found from matching itself. It also
        // makes the remaining text shorter on each pass, so the loop ends.
        const int fin = PrimeraClave(texto, m, inicio + 1);
        const QString sentencia = (fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio)).trimmed();
        const QString resto = fin < 0 ? QString() : texto.mid(fin);
        // Set before the statement runs: if the connection throws, the caller's script starts at
        // the statement that failed.
        script = texto.mid(inicio);

        const bool guarda = EsGuarda(sentencia);
        // Tested before the transaction words, so a COMMIT or ROLLBACK inside a dropped block is
        // dropped as well. Toma must see each dropped piece, or the count of blocks would be lost.
        if (guarda || descarte.Activo()) {
            descarte.Toma(sentencia, guarda);
        } else if (sentencia.compare(QStringLiteral("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
            conexion.BeginTrans();
        } else if (sentencia.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0) {
            conexion.CommitTrans();
        } else if (sentencia.compare(QStringLiteral("ROLLBACK"), Qt::CaseInsensitive) == 0) {
            conexion.RollbackTrans();
        } else {
            // Translated first and filtered after, so descarta sees the Oracle text. An empty
            // result means there is nothing to send for this statement.
            const QString oracle = descarta(traduce(sentencia));
            if (!oracle.trimmed().isEmpty()) afectados += conexion.Execute(oracle);
        }
        texto = resto;
        script = texto;
    }
    // A lone informational message of the provider is no error.
    ado::Errors& errores = conexion.Errores();
    // Only when it is alone: next to other entries it stays, so that real errors keep their full
    // list.
    if (errores.Count() == 1 && errores.Item(0).Number == 265929) errores.Clear();
}

}  // namespace dbdll

namespace {

// The object's own connection as the runner sees it: this data layer has no Oracle engine, so
// anything that would reach the server is refused with ADO's "not supported" error.
class ConexionSinOracle : public dbdll::ConexionGuion {
public:
    // Keeps a reference, so the connection must outlive this object; in EjecutaScriptOracle both
    // last for the whole run.
    explicit ConexionSinOracle(ado::Connection& cnn) : cnn_(cnn) {}
    void BeginTrans() override { Rechaza(); }
    void CommitTrans() override { Rechaza(); }
    void RollbackTrans() override { Rechaza(); }
    // Needs no return value because Rechaza is marked noreturn.
    long Execute(const QString&) override { Rechaza(); }
    ado::Errors& Errores() override { return cnn_.ErrorsList(); }

private:
    // The error is recorded before it is thrown, as ADO does, so code that reads the connection's
    // list finds the same number and text as the exception. Clearing first leaves it as the only
    // entry.
    [[noreturn]] void Rechaza() {
        ado::Error error;
        error.Number = 3251;   // ADO's "operation not supported by the provider"
        error.Description = QStringLiteral("Esta instalación no ejecuta sentencias sobre Oracle.");
        error.Source = QStringLiteral("KR_Ventas");
        cnn_.ErrorsList().Clear();
        cnn_.ErrorsList().Add(error);
        throw vb::VbError(error.Number, error.Description, error.Source);
    }
    ado::Connection& cnn_;
};

}  // namespace

// The gate for the whole translation: unless the connection text names ORACLE, in any letter case,
// the statement comes back unchanged.
QString DB_Dll::ORACLE_Dicc(const QString& Valor) const {
    if (!gConnString.contains(QStringLiteral("ORACLE"), Qt::CaseInsensitive)) return Valor;
    return dbdll::DialectoOracle(Valor);
}

// There is no trap here: the first statement or transaction word that reaches the connection
// throws to the caller, with script left starting at it. A script that has no statements, or whose
// statements are all dropped, ends without error.
void DB_Dll::EjecutaScriptOracle(QString& script, long& afectados) {
    ConexionSinOracle conexion(gCnn);
    dbdll::EjecutaGuionOracle(
        script, afectados, conexion, [this](const QString& s) { return ORACLE_Dicc(s); },
        [this](const QString& s) {
            // DescartaSentenciaOracle gets a copy of its own, since the runner hands over the
            // translated text as read-only.
            QString copia = s;
            return DescartaSentenciaOracle(copia);
        });
}
