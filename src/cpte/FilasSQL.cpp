// The row writer's pairs and statements; see FilasSQL.h.
#include "cpte/FilasSQL.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/SqlBatch.h"

namespace filas {

ModGlobal::CampoSQL Par(const QString& columna, Clase clase, const Valor& v) {
    if (clase == Clase::TextoSinApostrofos && !v.nulo) {
        QString texto = v.texto;
        return ModGlobal::CampoSinApostrofos(columna, texto, QStringLiteral("'"));
    }
    QString sql = QStringLiteral("NULL");
    if (clase == Clase::TextoConservado && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("'"));
    else if (clase == Clase::Numero && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("@"));
    else if (clase == Clase::Literal && !v.nulo) sql = v.texto;
    return {columna, sql};
}

QString Insert(const QString& encabezado, Pares pares) {
    QString sentencia = encabezado;
    ModGlobal::ArmaValoresInsert(sentencia, pares, false);
    return sentencia;
}

void AppendInsert(QStringList& lista, const QString& tabla, Pares pares) {
    QString sinCondicion;
    ModGlobal::ArmaSQL(pares, lista, tabla, false, sinCondicion, true);
}

QStringList Columnas(const Pares& campos) {
    QStringList out;
    for (const ModGlobal::CampoSQL& c : campos) out << c.Campo;
    return out;
}

namespace {

// What an INSERT of one row of values is made of: the text up to its row's opening parenthesis
// (table, columns and VALUES), its row with the parentheses, how many literals the row holds,
// and of what kind each value is: 's' a text, 'n' a number, '0' NULL, 'x' an expression.
struct FilaInsert {
    QStringView encabezado, fila;
    int literales = 0;
    QByteArray clases;
};

bool EsLetra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#'); }

// A comment's start or a statement's end, which a row never holds outside its texts.
bool FueraDeFila(QStringView t, qsizetype i) {
    const QChar c = t[i];
    if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('"')) return true;
    if (i + 1 >= t.size()) return false;
    return (c == QLatin1Char('-') && t[i + 1] == QLatin1Char('-')) || (c == QLatin1Char('/') && t[i + 1] == QLatin1Char('*'));
}

// The kind of one value of the row, from its text (a quoted text counts as one mark).
char ClaseDe(QStringView valor, int textos, int numeros) {
    valor = valor.trimmed();
    if (valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return '0';
    if (textos == 1 && numeros == 0 && valor.endsWith(QLatin1Char('\'')) &&
        (valor.startsWith(QLatin1Char('\'')) || valor.startsWith(QLatin1String("N'"), Qt::CaseInsensitive)))
        return 's';
    if (textos == 0 && numeros == 1) {
        QStringView n = valor.startsWith(QLatin1Char('-')) ? valor.mid(1).trimmed() : valor;
        if (!n.isEmpty() && n[0].isDigit()) return 'n';
    }
    return 'x';
}

// The element read as one INSERT … VALUES (…) and nothing after it; false for anything else
// (another statement after it, a SELECT, several rows already, a comment).
bool LeeFilaInsert(const QString& texto, FilaInsert& out) {
    QStringView t = QStringView(texto).trimmed();
    if (!t.startsWith(QLatin1String("INSERT INTO "), Qt::CaseInsensitive)) return false;
    const qsizetype values = t.indexOf(QLatin1String(") VALUES ("), 0, Qt::CaseInsensitive);
    if (values < 0) return false;
    const qsizetype abre = values + 9;
    for (qsizetype i = 0; i < abre; ++i)
        if (t[i] == QLatin1Char('\'') || FueraDeFila(t, i)) return false;
    out.clases.clear();
    int nivel = 0, literales = 0, textos = 0, numeros = 0;
    qsizetype inicio = abre + 1;   // where the value being read starts
    qsizetype i = abre;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\'')) {
            // A quoted text, its doubled apostrophes included.
            for (++i; i < t.size(); ++i) {
                if (t[i] != QLatin1Char('\'')) continue;
                if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\'')) {
                    ++i;
                    continue;
                }
                break;
            }
            if (i >= t.size()) return false;
            ++literales;
            ++textos;
        } else if (c == QLatin1Char('@')) {
            return false;   // a variable or @@IDENTITY: each row's statement may see another value
        } else if (c.isLetter() && !EsLetra(t[i - 1])) {
            // A subquery is read before any row of its statement is written: a row that reads its
            // own table would not see the rows before it.
            qsizetype fin = i;
            while (fin < t.size() && EsLetra(t[fin])) ++fin;
            if (fin - i == 6 && t.mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) return false;
            i = fin - 1;
        } else if (c.isDigit()) {
            // A number (counted once, whatever its digits, point and exponent).
            if (EsLetra(t[i - 1])) continue;
            ++literales;
            ++numeros;
            while (i + 1 < t.size() && (t[i + 1].isLetterOrNumber() || t[i + 1] == QLatin1Char('.'))) ++i;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(',') && nivel == 1) {
            out.clases += ClaseDe(t.mid(inicio, i - inicio), textos, numeros);
            inicio = i + 1;
            textos = numeros = 0;
        } else if (c == QLatin1Char(')')) {
            if (--nivel == 0) break;
        } else if (FueraDeFila(t, i)) {
            return false;
        }
    }
    if (nivel != 0 || i + 1 != t.size()) return false;   // not one whole row, or something after it
    out.clases += ClaseDe(t.mid(inicio, i - inicio), textos, numeros);
    out.encabezado = t.left(abre);
    out.fila = t.mid(abre);
    out.literales = literales;
    return true;
}

// Whether two rows may share one VALUES: SQL Server gives each column of it one type, from all
// its rows, so a column's values are of one kind (or NULL) in every row.
bool MismasClases(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (a[k] != b[k] && a[k] != '0' && b[k] != '0') return false;
    return true;
}

}  // namespace

namespace {

// The element's statements line by line (split where a line ends outside its texts), or the
// element whole when it holds a condition or a loop (IF, ELSE, WHILE), whose statements are not
// each on its own.
QStringList Lineas(const QString& elemento, bool& condicional) {
    QStringList out;
    condicional = false;
    qsizetype inicio = 0;
    bool texto = false;
    for (qsizetype i = 0; i < elemento.size(); ++i) {
        const QChar c = elemento[i];
        if (c == QLatin1Char('\'')) {
            texto = !texto;
        } else if (texto) {
            continue;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (i > inicio) out << elemento.mid(inicio, i - inicio);
            inicio = i + 1;
        } else if (c.isLetter() && (i == 0 || !EsLetra(elemento[i - 1]))) {
            qsizetype fin = i;
            while (fin < elemento.size() && EsLetra(elemento[fin])) ++fin;
            const QStringView palabra = QStringView(elemento).mid(i, fin - i);
            if (palabra.size() <= 5)
                for (const char* clave : {"IF", "ELSE", "WHILE"})
                    if (palabra.compare(QLatin1String(clave), Qt::CaseInsensitive) == 0) condicional = true;
            i = fin - 1;
        }
    }
    if (condicional) return {elemento};
    // An element of one line is shared, not copied.
    if (inicio == 0) out << elemento;
    else if (inicio < elemento.size()) out << elemento.mid(inicio);
    return out;
}

}  // namespace

QStringList UneInserts(const QStringList& sentencias) {
    constexpr int kFilas = 1000;       // SQL Server's most rows of one VALUES
    // The statements one by one; a statement right after a condition's element may be its body.
    struct Pieza {
        QString texto;
        bool unible;
    };
    std::vector<Pieza> piezas;
    piezas.reserve(static_cast<size_t>(sentencias.size()));
    bool trasCondicion = false;
    for (const QString& elemento : sentencias) {
        if (QStringView(elemento).trimmed().isEmpty()) continue;
        bool condicional = false;
        for (QString& linea : Lineas(elemento, condicional)) {
            if (QStringView(linea).trimmed().isEmpty()) continue;
            piezas.push_back({std::move(linea), !condicional && !trasCondicion});
            trasCondicion = false;
        }
        trasCondicion = condicional;
    }
    QStringList out;
    out.reserve(static_cast<qsizetype>(piezas.size()));
    FilaInsert fila, otra;
    // The piece that ended the last run, already read as a row.
    size_t leida = piezas.size();
    for (size_t k = 0; k < piezas.size();) {
        if (k == leida) std::swap(fila, otra);
        else if (!piezas[k].unible || !LeeFilaInsert(piezas[k].texto, fila)) {
            out << piezas[k++].texto;
            continue;
        }
        // The run of rows of the same head.
        QString unida;
        unida.reserve(piezas[k].texto.size() * 2);
        unida.append(fila.encabezado).append(fila.fila);
        QByteArray clases = fila.clases;
        int filas = 1, literales = fila.literales;
        size_t j = k + 1;
        for (; j < piezas.size(); ++j) {
            if (!piezas[j].unible || !LeeFilaInsert(piezas[j].texto, otra)) break;
            if (otra.encabezado != fila.encabezado || filas == kFilas || literales + otra.literales > ado::sql::kMaxBoundLiterals ||
                !MismasClases(clases, otra.clases)) {
                leida = j;
                break;
            }
            for (qsizetype c = 0; c < clases.size(); ++c)
                if (clases[c] == '0') clases[c] = otra.clases[c];
            unida.append(QLatin1String(", ")).append(otra.fila);
            ++filas;
            literales += otra.literales;
        }
        out << (filas == 1 ? piezas[k].texto : unida);
        k = j;
    }
    return out;
}

}  // namespace filas
