// The formula grammar of the report engine: tokens, the parser of selections and conditions, the
// WHERE text a selection becomes, sort fields, the arithmetic of "calculo" elements and the
// formula items the caller hands over.
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/VbError.h"
#include "printing/Formulario.h"

namespace printing::formulario {

namespace {

// One piece of a formula. The default type is Fin, so Token{} is itself the end mark; operando has
// meaning only when the type is Operando.
struct Token {
    enum class Tipo { Operando, Comparacion, Aritmetico, Y, O, No, AbreP, CierraP, Fin };
    Tipo tipo = Tipo::Fin;
    Operando operando;
    QString texto;  // as written, for messages and operators
};

// It throws and does not return, which is why functions with a result may end in a call to it
// without a return statement.
[[noreturn]] void Falla(const QString& motivo) { throw ErrorFormula{motivo}; }

// Reads what stands between the braces: {?X} is a parameter, {@X} a formula item, and anything
// else must be a table and a column.
Operando OperandoEntreLlaves(const QString& dentro) {
    Operando o;
    const QString t = dentro.trimmed();
    if (t.startsWith(QLatin1Char('?')) || t.startsWith(QLatin1Char('@'))) {
        o.tipo = t.startsWith(QLatin1Char('?')) ? Operando::Tipo::Parametro : Operando::Tipo::Formula;
        o.valor = t.mid(1).trimmed();
        if (o.valor.isEmpty()) Falla(QStringLiteral("«{") + dentro + QStringLiteral("}» no nombra nada"));
        return o;
    }
    // The first point separates the two names, so {A.B.C} gives table A and column B.C. A point at
    // either end is refused.
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto <= 0 || punto == t.size() - 1)
        Falla(QStringLiteral("«{") + dentro + QStringLiteral("}» no tiene la forma {TABLA.COLUMNA}"));
    o.tipo = Operando::Tipo::Campo;
    o.tabla = t.left(punto).trimmed();
    o.columna = t.mid(punto + 1).trimmed();
    if (o.tabla.isEmpty() || o.columna.isEmpty())
        Falla(QStringLiteral("«{") + dentro + QStringLiteral("}» no tiene la forma {TABLA.COLUMNA}"));
    return o;
}

// Cuts the whole text into tokens before any parsing, so a bad character is reported even when an
// earlier part would not parse. The list ends with a Fin token, which lets the parser look at the
// current token without checking for the end.
std::vector<Token> Tokens(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (c == QLatin1Char('{')) {
            const qsizetype fin = s.indexOf(QLatin1Char('}'), i + 1);
            const qsizetype otra = s.indexOf(QLatin1Char('{'), i + 1);
            // Another opening brace before the closing one means the first was left open: in "{A.B
            // = {C.D}" the error points at the first brace instead of taking "A.B = {C.D" as a
            // name.
            if (fin < 0 || (otra >= 0 && otra < fin))
                Falla(QStringLiteral("falta la llave de cierre «}» de «") + s.mid(i, fin < 0 ? -1 : fin - i) +
                      QStringLiteral("»"));
            t.tipo = Token::Tipo::Operando;
            t.operando = OperandoEntreLlaves(s.mid(i + 1, fin - i - 1));
            t.texto = s.mid(i, fin - i + 1);
            i = fin + 1;
        } else if (c == QLatin1Char('}')) {
            Falla(QStringLiteral("sobra una llave de cierre «}»"));
        } else if (c == QLatin1Char('\'')) {
            QString valor;
            qsizetype j = i + 1;
            bool cerrado = false;
            while (j < n) {
                if (s[j] == QLatin1Char('\'')) {
                    // Two apostrophes in a row stand for one inside the text: 'D''A' gives the
                    // value D'A, while texto keeps it as written.
                    if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    cerrado = true;
                    break;
                }
                valor += s[j++];
            }
            if (!cerrado) Falla(QStringLiteral("falta el apóstrofo de cierre de un texto"));
            t.tipo = Token::Tipo::Operando;
            t.operando.tipo = Operando::Tipo::Texto;
            t.operando.valor = valor;
            t.texto = s.mid(i, j - i + 1);
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            bool punto = false;
            // A second point ends the number, so "1.2.3" becomes 1.2 followed by .3, which the
            // parser then rejects. A sign is not part of the number here; Valor and Factor deal
            // with it.
            while (j < n && (s[j].isDigit() || (s[j] == QLatin1Char('.') && !punto))) {
                punto = punto || s[j] == QLatin1Char('.');
                ++j;
            }
            t.tipo = Token::Tipo::Operando;
            t.operando.tipo = Operando::Tipo::Numero;
            t.operando.valor = s.mid(i, j - i);
            t.texto = t.operando.valor;
            i = j;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            // Only < and > can take a second character, giving <=, >= and <>. An = stands alone,
            // so "=<" becomes two comparisons and fails in the parser.
            if (c != QLatin1Char('=') && i + 1 < n &&
                (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
                op += s[i + 1];
            t.tipo = Token::Tipo::Comparacion;
            t.texto = op;
            i += op.size();
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/')) {
            t.tipo = Token::Tipo::Aritmetico;
            t.texto = QString(c);
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            t.tipo = c == QLatin1Char('(') ? Token::Tipo::AbreP : Token::Tipo::CierraP;
            t.texto = QString(c);
            ++i;
        } else if (c.isLetter()) {
            // Bare words can only be AND, OR and NOT, in any case. Column names need braces and
            // texts need apostrophes, so any other word is an error.
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) ++j;
            t.texto = s.mid(i, j - i);
            const QString w = t.texto.toUpper();
            if (w == QStringLiteral("AND"))
                t.tipo = Token::Tipo::Y;
            else if (w == QStringLiteral("OR"))
                t.tipo = Token::Tipo::O;
            else if (w == QStringLiteral("NOT"))
                t.tipo = Token::Tipo::No;
            else
                Falla(QStringLiteral("no se reconoce «") + t.texto + QStringLiteral("»"));
            i = j;
        } else {
            Falla(QStringLiteral("no se reconoce «") + QString(c) + QStringLiteral("»"));
        }
        out.push_back(std::move(t));
    }
    out.push_back(Token{});
    return out;
}

// Recursive descent over the tokens, one method per level of precedence. Conditions go O, Y, No,
// Primario, Valor; arithmetic goes Suma, Producto, Factor. Thus "a OR b AND c" groups as a OR (b
// AND c). All share pos_, and each method leaves it on the first token it did not use, which the
// method above then examines. An object reads its text once, through either Formula or Expresion,
// since pos_ is not rewound.
class LectorFormula {
public:
    // deDefinicion selects the wider grammar of report definitions: parameters, formula items and
    // a lone value as a condition. Without it only what can be written in a WHERE is accepted.
    LectorFormula(const QString& texto, bool deDefinicion) : t_(Tokens(texto)), definicion_(deDefinicion) {}

    Condicion Formula() {
        Condicion c = O();
        // O stops at the first token it cannot use. Without this check "a = 1 b = 2" would be
        // taken as "a = 1" and the rest dropped.
        if (Actual().tipo != Token::Tipo::Fin) Falla(QStringLiteral("sobra «") + Actual().texto + QStringLiteral("»"));
        return c;
    }

    Calculo Expresion() {
        Calculo c = Suma();
        if (Actual().tipo != Token::Tipo::Fin) Falla(QStringLiteral("sobra «") + Actual().texto + QStringLiteral("»"));
        return c;
    }

private:
    const Token& Actual() const { return t_[pos_]; }
    void Avanza() {
        // Stays on the final Fin token, so Actual remains within the vector however often this is
        // called.
        if (pos_ + 1 < t_.size()) ++pos_;
    }
    // Fin has no text to quote, so an unexpected end gets a message of its own.
    [[noreturn]] void Espera(const QString& que) const {
        if (Actual().tipo == Token::Tipo::Fin) Falla(QStringLiteral("falta ") + que + QStringLiteral(" al final"));
        Falla(QStringLiteral("se esperaba ") + que + QStringLiteral(" en lugar de «") + Actual().texto +
              QStringLiteral("»"));
    }

    // Reads one or more conditions joined by the same word. A single one is returned as it is,
    // with no node around it; "a AND b AND c" gives one node with three children, not nested
    // pairs.
    Condicion Lista(Condicion::Tipo tipo, Token::Tipo separador, Condicion (LectorFormula::*siguiente)()) {
        Condicion primero = (this->*siguiente)();
        if (Actual().tipo != separador) return primero;
        Condicion c;
        c.tipo = tipo;
        c.hijos.push_back(std::move(primero));
        while (Actual().tipo == separador) {
            Avanza();
            c.hijos.push_back((this->*siguiente)());
        }
        return c;
    }
    Condicion O() { return Lista(Condicion::Tipo::O, Token::Tipo::O, &LectorFormula::Y); }
    Condicion Y() { return Lista(Condicion::Tipo::Y, Token::Tipo::Y, &LectorFormula::No); }
    // NOT covers the comparison that follows it, not just its first value: NOT {A.B} = 1 negates
    // the equality. Calling itself allows NOT NOT.
    Condicion No() {
        if (Actual().tipo != Token::Tipo::No) return Primario();
        Avanza();
        Condicion c;
        c.tipo = Condicion::Tipo::No;
        c.hijos.push_back(No());
        return c;
    }
    Condicion Primario() {
        if (Actual().tipo == Token::Tipo::AbreP) {
            Avanza();
            // Starts again at the lowest precedence. The parentheses are not recorded; the shape
            // of the tree keeps the grouping. They enclose conditions, not values, so "({A.B}) =
            // 1" is refused.
            Condicion c = O();
            if (Actual().tipo != Token::Tipo::CierraP) Espera(QStringLiteral("el paréntesis de cierre"));
            Avanza();
            return c;
        }
        Condicion c;
        c.izquierdo = Valor();
        if (Actual().tipo != Token::Tipo::Comparacion) {
            // In a definition a value alone is a condition, which Entorno::Cumple judges as true
            // or false. A selection must compare, because FormulaSQL cannot write a lone value.
            if (definicion_) return c;
            Espera(QStringLiteral("una comparación"));
        }
        c.tipo = Condicion::Tipo::Comparacion;
        c.operador = Actual().texto;
        Avanza();
        c.derecho = Valor();
        return c;
    }
    Operando Valor() {
        bool negativo = false;
        // The minus is joined to the literal, so "-" and "5" become the number -5. It is refused
        // before a column or a text, unlike in Factor, where a minus may precede a column.
        if (Actual().tipo == Token::Tipo::Aritmetico && Actual().texto == QStringLiteral("-")) {
            negativo = true;
            Avanza();
        }
        if (Actual().tipo != Token::Tipo::Operando) Espera(QStringLiteral("un valor"));
        Operando o = Actual().operando;
        if (negativo && o.tipo != Operando::Tipo::Numero) Espera(QStringLiteral("un número"));
        if (negativo) o.valor.prepend(QLatin1Char('-'));
        // Parameters and formula items exist only while printing and OperandoSQL has no text for
        // them, so they are stopped while the selection is being read. The check precedes Avanza
        // because the message quotes the current token.
        if (!definicion_ && (o.tipo == Operando::Tipo::Parametro || o.tipo == Operando::Tipo::Formula))
            Falla(QStringLiteral("«") + Actual().texto + QStringLiteral("» no se admite en una selección"));
        Avanza();
        return o;
    }

    Calculo Binario(Calculo (LectorFormula::*siguiente)(), QChar op1, Calculo::Tipo t1, QChar op2, Calculo::Tipo t2) {
        Calculo c = (this->*siguiente)();
        // Each new operation takes everything read so far as its left child, which makes equal
        // precedences group from the left: 10 - 4 - 3 becomes (10 - 4) - 3, that is 3. Recursing
        // on the right instead would give 9.
        while (Actual().tipo == Token::Tipo::Aritmetico && (Actual().texto == op1 || Actual().texto == op2)) {
            Calculo n;
            n.tipo = Actual().texto == op1 ? t1 : t2;
            Avanza();
            n.hijos.push_back(std::move(c));
            n.hijos.push_back((this->*siguiente)());
            c = std::move(n);
        }
        return c;
    }
    Calculo Suma() {
        return Binario(&LectorFormula::Producto, QLatin1Char('+'), Calculo::Tipo::Suma, QLatin1Char('-'),
                       Calculo::Tipo::Resta);
    }
    Calculo Producto() {
        return Binario(&LectorFormula::Factor, QLatin1Char('*'), Calculo::Tipo::Producto, QLatin1Char('/'),
                       Calculo::Tipo::Cociente);
    }
    Calculo Factor() {
        Calculo c;
        // The reference stays on this token after Avanza moves on, so past that call the current
        // token has to be asked for with Actual again, as the check for the closing parenthesis
        // does.
        const Token& t = Actual();
        if (t.tipo == Token::Tipo::Aritmetico && t.texto == QStringLiteral("-")) {
            Avanza();
            c.tipo = Calculo::Tipo::Negativo;
            // The minus takes only the next factor: -2 * 3 is (-2) * 3. A repeated minus is
            // accepted too.
            c.hijos.push_back(Factor());
            return c;
        }
        if (t.tipo == Token::Tipo::AbreP) {
            Avanza();
            c = Suma();
            if (Actual().tipo != Token::Tipo::CierraP) Espera(QStringLiteral("el paréntesis de cierre"));
            Avanza();
            return c;
        }
        if (t.tipo == Token::Tipo::Operando && t.operando.tipo == Operando::Tipo::Numero) {
            c.numero = vb::Currency::Parse(t.operando.valor);
        } else if (t.tipo == Token::Tipo::Operando && t.operando.tipo == Operando::Tipo::Campo) {
            c.tipo = Calculo::Tipo::Campo;
            c.tabla = t.operando.tabla;
            c.columna = t.operando.columna;
        } else {
            // Texts, parameters and formula items have no place in a calculation, so their tokens
            // end here as well.
            Espera(QStringLiteral("un campo o un número"));
        }
        Avanza();
        return c;
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    bool definicion_;
};

// Writes one side of a comparison. How a column is named in the query is left to the caller's
// nombre function; texts go through LiteralSQL to be quoted.
QString OperandoSQL(const Operando& o, const std::function<QString(const QString&, const QString&)>& nombre) {
    switch (o.tipo) {
        case Operando::Tipo::Campo:
            return nombre(o.tabla, o.columna);
        case Operando::Tipo::Texto:
            return ModGlobal::LiteralSQL(o.valor);
        case Operando::Tipo::Numero:
            // Inserted as written: Tokens and Valor build it only from digits, at most one point
            // and a leading minus.
            return o.valor;
        default:
            Falla(QStringLiteral("«") + o.valor + QStringLiteral("» no se admite en una selección"));
    }
}

}  // namespace

std::optional<Condicion> LeeFormula(const QString& texto, bool deDefinicion) {
    // Blank text means "no condition" and gives nullopt; text that cannot be read throws
    // ErrorFormula instead, so callers can tell the two apart.
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return LectorFormula(texto, deDefinicion).Formula();
}

QString FormulaSQL(const Condicion& c, const std::function<QString(const QString&, const QString&)>& nombre) {
    switch (c.tipo) {
        case Condicion::Tipo::Y:
        case Condicion::Tipo::O: {
            QStringList partes;
            for (const Condicion& h : c.hijos) {
                const QString p = FormulaSQL(h, nombre);
                // Nested lists get parentheses so that the grouping of the tree survives in the
                // text: the children "a OR b" and "c" of an AND give (a OR b) AND c. Without them
                // SQL would bind the AND first. Comparisons need none, and NOT brings its own.
                const bool agrupa = h.tipo == Condicion::Tipo::Y || h.tipo == Condicion::Tipo::O;
                partes << (agrupa ? QStringLiteral("(") + p + QStringLiteral(")") : p);
            }
            return partes.join(c.tipo == Condicion::Tipo::Y ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
        }
        case Condicion::Tipo::No:
            return QStringLiteral("NOT (") + FormulaSQL(c.hijos.front(), nombre) + QStringLiteral(")");
        case Condicion::Tipo::Comparacion:
            return OperandoSQL(c.izquierdo, nombre) + QLatin1Char(' ') + c.operador + QLatin1Char(' ') +
                   OperandoSQL(c.derecho, nombre);
        // A lone value is valid in a definition but has no SQL form here, so it leaves the switch
        // and ends in the error below.
        case Condicion::Tipo::Operando:
            break;
    }
    Falla(QStringLiteral("se esperaba una comparación"));
}

// Reads a sort field and returns it with true when the order is descending. Only a leading minus
// makes it so; a plus or no sign means ascending.
std::pair<Operando, bool> LeeCampoOrden(const QString& texto) {
    QString t = texto.trimmed();
    bool descendente = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        descendente = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    const std::vector<Token> tokens = Tokens(t);
    // Exactly two tokens are expected, the column and the Fin mark, so an empty text and anything
    // after the column are both refused.
    if (tokens.size() != 2 || tokens[0].tipo != Token::Tipo::Operando ||
        tokens[0].operando.tipo != Operando::Tipo::Campo)
        Falla(QStringLiteral("el campo de orden no tiene la forma +{TABLA.COLUMNA}"));
    return {tokens[0].operando, descendente};
}

Calculo LeeCalculo(const QString& texto) {
    // Unlike a blank condition, a blank calculation is an error: there is no value it could stand
    // for.
    if (texto.trimmed().isEmpty()) Falla(QStringLiteral("la expresión está vacía"));
    // The flag makes no difference here, because Expresion does not pass through Primario or
    // Valor, the methods that consult it.
    return LectorFormula(texto, false).Expresion();
}

// Reads an item of the form NOMBRE='texto' and gives nullopt for any other. The first = separates
// the name, so the text may contain more of them: TOTAL='a=b' gives TOTAL and a=b.
std::optional<std::pair<QString, QString>> LeeItem(const QString& item) {
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    if (igual < 0) return std::nullopt;
    const QString nombre = item.left(igual).trimmed().toUpper();
    const QString resto = item.mid(igual + 1).trimmed();
    // The size check keeps a single apostrophe from serving as both the opening and the closing
    // one.
    if (nombre.isEmpty() || resto.size() < 2 || !resto.startsWith(QLatin1Char('\'')) ||
        !resto.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    // The name is already in upper case, as the layout looks items up. The outer apostrophes are
    // cut off before the doubled ones inside are dealt with.
    return std::make_pair(nombre, ModGlobal::SinApostrofosDobles(resto.mid(1, resto.size() - 2)));
}

// Joins both lists into one table by name. An entry that cannot be read is written to the error
// log and left out, so one bad item does not stop the print.
QHash<QString, QString> CombinaItems(const QStringList& lista, const QStringList& porImpresion) {
    QHash<QString, QString> items;
    // The order matters: insert replaces an existing name, so an item of porImpresion wins over
    // the same one in lista, and a later entry over an earlier one.
    for (const QStringList* origen : {&lista, &porImpresion})
        for (const QString& entrada : *origen) {
            if (entrada.trimmed().isEmpty()) continue;
            if (const auto item = LeeItem(entrada)) {
                items.insert(item->first, item->second);
            } else {
                errorlog::AgregaLinea(
                    ModGlobal::ArchivoErrores(),
                    errorlog::Linea(errorlog::ParteRutina(QStringLiteral("MotorReportesQt")),
                                    QStringLiteral("Fórmula no reconocida, no se usa: ") + entrada, 0));
            }
        }
    return items;
}

}  // namespace printing::formulario
