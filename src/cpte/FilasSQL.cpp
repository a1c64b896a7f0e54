// The row writer's pairs and statements; see FilasSQL.h.
#include "cpte/FilasSQL.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"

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

QStringList UneInserts(const QStringList& sentencias) {
    constexpr int kFilas = 1000;       // SQL Server's most rows of one VALUES
    constexpr int kLiterales = 1000;   // the most values the data layer binds to one statement
    QStringList out;
    out.reserve(sentencias.size());
    FilaInsert fila;
    for (qsizetype k = 0; k < sentencias.size();) {
        if (!LeeFilaInsert(sentencias[k], fila)) {
            out << sentencias[k++];
            continue;
        }
        // The run of rows of the same head, the empty elements between them passed over.
        QString unida = fila.encabezado.toString() + fila.fila.toString();
        QByteArray clases = fila.clases;
        int filas = 1, literales = fila.literales;
        qsizetype siguiente = k + 1;
        for (qsizetype j = k + 1; j < sentencias.size(); ++j) {
            if (sentencias[j].isEmpty()) continue;
            FilaInsert otra;
            if (!LeeFilaInsert(sentencias[j], otra) || otra.encabezado != fila.encabezado) break;
            if (filas == kFilas || literales + otra.literales > kLiterales || !MismasClases(clases, otra.clases)) break;
            for (qsizetype c = 0; c < clases.size(); ++c)
                if (clases[c] == '0') clases[c] = otra.clases[c];
            unida += QStringLiteral(", ") + otra.fila.toString();
            ++filas;
            literales += otra.literales;
            siguiente = j + 1;
        }
        out << (filas == 1 ? sentencias[k] : unida);
        k = siguiente;
    }
    return out;
}

}  // namespace filas
