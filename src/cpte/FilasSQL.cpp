// The row writer's pairs and statements; see FilasSQL.h.
#include "cpte/FilasSQL.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/SqlBatch.h"
#include <unordered_map>

namespace filas {

namespace {

// What UneInserts reads of a single-row INSERT, known to its writer: where its row opens (after
// the table, columns and VALUES), how many literals it holds and the kind of each value.
struct FilaConocida {
    QString texto;   // held, so that a text of the same place and size is this very text
    qsizetype abre;
    int literales;
    QByteArray clases;
};

constexpr size_t kFilasConocidas = 8192;   // rows remembered at most, until UneInserts reads them

struct HashVista {
    size_t operator()(QStringView v) const noexcept { return qHash(v); }
};

// The rows remembered: by where their text lies, and by their text, for a row a caller appended
// to a longer text of several lines (the stock posting's rows, one after another).
struct Conocidas {
    std::unordered_map<const QChar*, FilaConocida> porLugar;
    std::unordered_map<QStringView, const FilaConocida*, HashVista> porTexto;
    void clear() {
        porTexto.clear();
        porLugar.clear();
    }
};

Conocidas& FilasConocidas() {
    thread_local Conocidas filas;
    return filas;
}

const FilaConocida* Conocida(const QString& texto) {
    const auto& filas = FilasConocidas().porLugar;
    if (filas.empty() || texto.isEmpty()) return nullptr;
    const auto it = filas.find(texto.constData());
    return it != filas.end() && it->second.texto.size() == texto.size() ? &it->second : nullptr;
}

// A row remembered whose text is exactly `linea`.
const FilaConocida* ConocidaComoTexto(QStringView linea) {
    const auto& filas = FilasConocidas().porTexto;
    if (filas.empty() || linea.isEmpty()) return nullptr;
    const auto it = filas.find(linea);
    return it != filas.end() ? it->second : nullptr;
}

bool Alfanumerico(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

// A table or column name UneInserts reads as plain words: letters, digits and "_", or between
// brackets also blanks and single hyphens; none of its words one that makes an element a
// condition or a loop.
bool NombreLlano(QStringView nombre) {
    if (nombre.isEmpty()) return false;
    const bool corchetes = nombre.size() > 2 && nombre.front() == QLatin1Char('[') && nombre.back() == QLatin1Char(']');
    if (corchetes) nombre = nombre.mid(1, nombre.size() - 2);
    for (qsizetype i = 0; i < nombre.size();) {
        if (!Alfanumerico(nombre[i])) {
            const bool guion = nombre[i] == QLatin1Char('-') && (i + 1 == nombre.size() || nombre[i + 1] != QLatin1Char('-'));
            if (!corchetes || (nombre[i] != QLatin1Char(' ') && !guion)) return false;
            ++i;
            continue;
        }
        qsizetype fin = i;
        while (fin < nombre.size() && Alfanumerico(nombre[fin])) ++fin;
        const qsizetype largo = fin - i;
        if (largo == 2 || largo == 4 || largo == 5) {
            const QStringView palabra = nombre.mid(i, largo);
            for (const char* clave : {"IF", "ELSE", "WHILE"})
                if (palabra.compare(QLatin1String(clave), Qt::CaseInsensitive) == 0) return false;
        }
        i = fin;
    }
    return true;
}

// The kind UneInserts reads in a value of one of the writer's forms: '0' NULL, 's' a text
// between apostrophes (its own doubled), 'n' a number of digits with a leading minus and a point
// or not; 'x' anything else, which leaves the row to be read.
char ClaseDeLiteral(QStringView v) {
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return '0';
    if (v.size() >= 2 && v.front() == QLatin1Char('\'') && v.back() == QLatin1Char('\'')) {
        for (qsizetype i = 1; i + 1 < v.size(); ++i) {
            if (v[i] != QLatin1Char('\'')) continue;
            if (i + 2 >= v.size() || v[i + 1] != QLatin1Char('\'')) return 'x';
            ++i;
        }
        return 's';
    }
    qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype enteros = i;
    while (i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9')) ++i;
    if (i == enteros) return 'x';
    if (i < v.size() && v[i] == QLatin1Char('.')) {
        const qsizetype decimales = ++i;
        while (i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9')) ++i;
        if (i == decimales) return 'x';
    }
    return i == v.size() ? 'n' : 'x';
}

// Each name of a column list (joined by commas) plain. The last list found so is kept: the rows
// of one table mostly repeat it.
bool ColumnasLlanas(QStringView lista) {
    thread_local QString ultima;
    if (lista == ultima) return true;
    for (QStringView nombre : lista.tokenize(QLatin1Char(',')))
        if (!NombreLlano(nombre)) return false;
    ultima = lista.toString();
    return true;
}

// "INSERT INTO " and a plain table name, blanks after it or not.
bool EncabezadoLlano(QStringView encabezado) {
    static const QLatin1String kInsert("INSERT INTO ");
    if (!encabezado.startsWith(kInsert)) return false;
    QStringView tabla = encabezado.mid(kInsert.size());
    while (!tabla.isEmpty() && tabla.back() == QLatin1Char(' ')) tabla.chop(1);
    return NombreLlano(tabla);
}

}  // namespace

EscritorFila::EscritorFila(const QString& encabezado) : conocida_(EncabezadoLlano(encabezado)) {
    texto_.reserve(encabezado.size() + 640);
    clases_.reserve(64);
    texto_ += encabezado;
    texto_ += QLatin1Char('(');
    inicioColumnas_ = texto_.size();
    valores_.reserve(512);
}

void EscritorFila::Columna(const QString& columna, Clase clase, const Valor& v) {
    if (!v.nulo) {
        Columna(columna, clase, v.texto);
        return;
    }
    AnexaColumna(columna);
    valores_ += QLatin1String("NULL");
    Anota('0');
}

void EscritorFila::Columna(const QString& columna, Clase clase, const QString& texto) {
    AnexaColumna(columna);
    char tipo = 'x';
    if (clase == Clase::Nulo) {
        valores_ += QLatin1String("NULL");
        tipo = '0';
    } else if (clase == Clase::TextoSinApostrofos) {
        // AgregaCampoSQL's rule: without its apostrophes; the word NULL in any case is Null.
        QString sin = texto;
        if (sin.contains(QLatin1Char('\''))) sin.remove(QLatin1Char('\''));
        if (sin.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            valores_ += QLatin1String("Null");
            tipo = '0';
        } else {
            ModGlobal::AnexaLiteralSQL(valores_, sin);
            tipo = 's';
        }
    } else if (clase == Clase::TextoConservado) {
        ModGlobal::AnexaLiteralSQL(valores_, texto);
        tipo = 's';
    } else if (clase == Clase::Numero) {
        tipo = ModGlobal::AnexaNumeroLlano(valores_, texto) ? 'n' : AnexaSQL(Par(columna, clase, texto).Valor);
    } else {
        tipo = AnexaSQL(texto);
    }
    Anota(tipo);
}

void EscritorFila::ColumnaSQL(const QString& columna, const QString& sql) {
    AnexaColumna(columna);
    Anota(AnexaSQL(sql));
}

void EscritorFila::AnexaColumna(const QString& columna) {
    if (columnas_++ > 0) {
        texto_ += QLatin1Char(',');
        valores_ += QLatin1Char(',');
    }
    texto_ += columna;
}

char EscritorFila::AnexaSQL(const QString& sql) {
    valores_ += sql;
    return ClaseDeLiteral(sql);
}

void EscritorFila::Anota(char clase) {
    if (clase == 'x') conocida_ = false;
    if (!conocida_) return;
    clases_ += clase;
    if (clase != '0') ++literales_;
}

QString EscritorFila::Sentencia() {
    static const QLatin1String kValues(") VALUES (");
    const qsizetype finColumnas = texto_.size();
    texto_.reserve(texto_.size() + kValues.size() + valores_.size() + 1);
    texto_ += kValues;
    const qsizetype abre = texto_.size() - 1;   // the row's opening parenthesis
    texto_ += valores_;
    texto_ += QLatin1Char(')');
    if (conocida_ && columnas_ > 0 &&
        ColumnasLlanas(QStringView(texto_).mid(inicioColumnas_, finColumnas - inicioColumnas_))) {
        auto& filas = FilasConocidas();
        if (filas.porLugar.size() >= kFilasConocidas) filas.clear();
        const FilaConocida& fila = filas.porLugar[texto_.constData()] =
            FilaConocida{texto_, abre, literales_, std::move(clases_)};
        filas.porTexto.try_emplace(QStringView(fila.texto), &fila);
    }
    valores_ = QString();
    return std::move(texto_);
}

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
    EscritorFila fila(encabezado);
    for (const ModGlobal::CampoSQL& par : pares) fila.ColumnaSQL(par.Campo, par.Valor);
    return fila.Sentencia();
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
    // The first ") VALUES (" in any letter case: each ")" in turn, a plain search, then a look.
    static const QLatin1String kValues(") VALUES (");
    qsizetype values = t.indexOf(QLatin1Char(')'));
    while (values >= 0 && t.mid(values, kValues.size()).compare(kValues, Qt::CaseInsensitive) != 0)
        values = t.indexOf(QLatin1Char(')'), values + 1);
    if (values < 0) return false;
    const qsizetype abre = values + 9;
    for (qsizetype i = 0; i < abre; ++i)
        if (t[i] == QLatin1Char('\'') || FueraDeFila(t, i)) return false;
    out.clases.truncate(0);   // keeps its buffer for the next row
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

// One statement of an element, and its writer's description when it is a row the writer made.
struct Linea {
    QString texto;
    const FilaConocida* conocida = nullptr;
};

// The element's statements line by line (split where a line ends outside its texts), or the
// element whole when it holds a condition or a loop (IF, ELSE, WHILE), whose statements are not
// each on its own. A line that is a whole row of the writer is taken as it is, unread: such a
// row holds no line end outside its texts and no condition.
std::vector<Linea> Lineas(const QString& elemento, bool& condicional) {
    std::vector<Linea> out;
    condicional = false;
    qsizetype inicio = 0;
    // The next carriage return at or after `inicio` (the writer's rows are joined by it).
    qsizetype retorno = -1;
    const auto filaEnInicio = [&]() -> const FilaConocida* {
        if (retorno < inicio) {
            retorno = elemento.indexOf(QLatin1Char('\r'), inicio);
            if (retorno < 0) retorno = elemento.size();
        }
        return ConocidaComoTexto(QStringView(elemento).mid(inicio, retorno - inicio));
    };
    bool texto = false;
    for (qsizetype i = 0; i < elemento.size(); ++i) {
        // Looked for at a line's start after a carriage return, so that each character is
        // hashed at most once.
        if (i == inicio && (i == 0 || elemento[i - 1] == QLatin1Char('\r'))) {
            if (const FilaConocida* fila = filaEnInicio()) {
                out.push_back({fila->texto, fila});
                i = inicio = retorno;
                if (i >= elemento.size()) break;
            }
        }
        const QChar c = elemento[i];
        if (c == QLatin1Char('\'')) {
            texto = !texto;
        } else if (texto) {
            continue;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (i > inicio) out.push_back({elemento.mid(inicio, i - inicio)});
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
    if (condicional) return {{elemento}};
    // An element of one line is shared, not copied.
    if (inicio == 0) out.push_back({elemento});
    else if (inicio < elemento.size()) out.push_back({elemento.mid(inicio)});
    return out;
}

}  // namespace

QStringList UneInserts(const QStringList& sentencias) {
    constexpr int kFilas = 1000;       // SQL Server's most rows of one VALUES
    // The statements one by one; a statement right after a condition's element may be its body.
    struct Pieza {
        QString texto;
        bool unible;
        const FilaConocida* conocida;   // a row its writer described, or nothing to read it
    };
    std::vector<Pieza> piezas;
    piezas.reserve(static_cast<size_t>(sentencias.size()));
    bool trasCondicion = false;
    for (const QString& elemento : sentencias) {
        // A row of the writer is one line and no condition.
        if (const FilaConocida* conocida = Conocida(elemento)) {
            piezas.push_back({elemento, !trasCondicion, conocida});
            trasCondicion = false;
            continue;
        }
        if (QStringView(elemento).trimmed().isEmpty()) continue;
        bool condicional = false;
        for (Linea& linea : Lineas(elemento, condicional)) {
            if (!linea.conocida && QStringView(linea.texto).trimmed().isEmpty()) continue;
            piezas.push_back({std::move(linea.texto), !condicional && !trasCondicion, linea.conocida});
            trasCondicion = false;
        }
        trasCondicion = condicional;
    }
    const auto lee = [](const Pieza& p, FilaInsert& out) {
        if (!p.conocida) return LeeFilaInsert(p.texto, out);
        const QStringView t(p.texto);
        out.encabezado = t.left(p.conocida->abre);
        out.fila = t.mid(p.conocida->abre);
        out.literales = p.conocida->literales;
        out.clases = p.conocida->clases;
        return true;
    };
    QStringList out;
    out.reserve(static_cast<qsizetype>(piezas.size()));
    FilaInsert fila, otra;
    // The piece that ended the last run, already read as a row.
    size_t leida = piezas.size();
    for (size_t k = 0; k < piezas.size();) {
        if (k == leida) std::swap(fila, otra);
        else if (!piezas[k].unible || !lee(piezas[k], fila)) {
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
            if (!piezas[j].unible || !lee(piezas[j], otra)) break;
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
    // The rows are read: the writer's notes of them go.
    FilasConocidas().clear();
    return out;
}

}  // namespace filas
