// Statement builders of the main module over the shared (column, value) list, and the reduced
// Oracle translation.
#include "ModGlobal_SQL.h"
#include "DB_Dll_Oracle.h"
#include "common/ModGlobal_Objetos.h"
#include "platform/vb/Currency.h"
#include "platform/vb/PlainMoney.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"

namespace ModGlobal {

// Builds INSERT and UPDATE texts from column and value pairs. AgregaCampoSQL turns each value into
// a finished literal and stores it in this shared list; ArmaSQL or ArmaValoresInsert then pastes
// the pairs as they are, so values must already be in SQL form. Since writers share the one list,
// a statement must be completed before another is started, and its first field must initialise the
// list. The finished texts go into statement lists that end with an empty entry.
std::vector<CampoSQL> gCamposSQL;

namespace {

// Appends "(columns) VALUES (values)" to `out` in one growth of its buffer.
void AnexaColumnasYValores(QString& out, const std::vector<CampoSQL>& campos) {
    static const QLatin1String kValues(") VALUES (");
    // Counts two separators per pair, slightly more than needed: A,B with 1,2 makes 18 characters
    // and reserves 20.
    qsizetype largo = out.size() + kValues.size() + 2;
    for (const CampoSQL& c : campos) largo += c.Campo.size() + c.Valor.size() + 2;
    out.reserve(largo);
    out += QLatin1Char('(');
    for (const CampoSQL& c : campos) {
        // The first pair is known by its address, so the loop must go by reference; a copy would
        // never match.
        if (&c != &campos.front()) out += QLatin1Char(',');
        out += c.Campo;
    }
    out += kValues;
    for (const CampoSQL& c : campos) {
        if (&c != &campos.front()) out += QLatin1Char(',');
        out += c.Valor;
    }
    out += QLatin1Char(')');
}

}  // namespace

QString Apostrofos(const QString& Texto) {
    QString out = Texto;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Pairs are taken from left to right without overlap, so four apostrophes become two.
QString SinApostrofosDobles(const QString& Texto) {
    QString out = Texto;
    return out.replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString LiteralSQL(const QString& Texto) {
    QString out;
    out.reserve(Texto.size() + 2);
    out += QLatin1Char('\'');
    out += Texto.contains(QLatin1Char('\'')) ? Apostrofos(Texto) : Texto;
    out += QLatin1Char('\'');
    return out;
}

// Texto must not be a view into Sentencia, whose buffer may move as it grows.
void AnexaLiteralSQL(QString& Sentencia, QStringView Texto) {
    Sentencia.reserve(Sentencia.size() + Texto.size() + 2);
    Sentencia += QLatin1Char('\'');
    for (qsizetype i = 0; i < Texto.size();) {
        const qsizetype apostrofo = Texto.indexOf(QLatin1Char('\''), i);
        if (apostrofo < 0) {
            Sentencia += Texto.mid(i);
            break;
        }
        // The piece includes its apostrophe and the next line adds the second: D'Or is appended as
        // D', then ', then Or.
        Sentencia += Texto.mid(i, apostrofo + 1 - i);
        Sentencia += QLatin1Char('\'');
        i = apostrofo + 1;
    }
    Sentencia += QLatin1Char('\'');
}

// Nothing is appended before a false answer, so the caller can go on with SQLValue on the same
// Sentencia.
bool AnexaNumeroLlano(QString& Sentencia, QStringView Texto) {
    const QChar separador = vb::Regional().DecimalSeparator;
    if (separador != QLatin1Char(',') && separador != QLatin1Char('.')) return false;
    int64_t diezmilesimos = 0;
    if (Texto.isEmpty()) Sentencia += QLatin1Char('0');   // a blank amount is 0
    else if (vb::PlainMoneyText(Texto, diezmilesimos)) Sentencia += vb::Currency::FromRaw(diezmilesimos).ToString();
    else return false;
    return true;
}

void AgregaCampoSQL(const QString& Campo, QString& Valor, const QString& Tipo, bool Inicializar) {
    if (Inicializar) gCamposSQL.assign(1, CampoSQL{});
    else if (gCamposSQL.empty()) vb::Raise(9);   // the list was never created
    else gCamposSQL.emplace_back();
    // The slot exists before the value is converted, so an error in SQLValue leaves a blank pair
    // at the end.
    gCamposSQL.back() = CampoSinApostrofos(Campo, Valor, Tipo);
}

CampoSQL CampoSinApostrofos(const QString& Campo, QString& Valor, const QString& Tipo) {
    // Removed, not doubled: O'Neil becomes ONeil. This comes before the Null test, so 'null' in
    // apostrophes also becomes Null.
    Valor.remove(QLatin1Char('\''));
    if (Valor.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) return {Campo, QStringLiteral("Null")};
    return {Campo, gDB->SQLValue(Valor, Tipo)};
}

void ArmaSQL(std::vector<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate,
             QString& CondicionWhere, bool ConservarCampos) {
    QString sentencia;
    if (EsUpdate) {
        QStringList asignaciones;
        for (const CampoSQL& c : Campos) asignaciones << c.Campo + QStringLiteral(" = ") + c.Valor;
        // The caller's variable keeps the added word, so using it again does not add a second one.
        // The condition itself must not be blank.
        if (!CondicionWhere.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
            CondicionWhere = QStringLiteral(" WHERE ") + CondicionWhere;
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(',')) +
                    QStringLiteral(" ") + CondicionWhere;
    } else {
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + QLatin1Char(' ');
        AnexaColumnasYValores(sentencia, Campos);
    }
    Sentencias << sentencia << QString();
    // The blank pair that stays would become a nameless column if the next field were added
    // without Inicializar.
    if (!ConservarCampos) Campos.assign(1, CampoSQL{});
}

// Pares is a copy because AgregaCampoSQL strips apostrophes from each value. It needs at least one
// pair: with none, the list is not restarted and its old content would be written.
void AgregaInsert(std::vector<ParSQL> Pares, const QString& Tabla, QStringList& Sentencias) {
    bool primero = true;
    for (ParSQL& p : Pares) {
        AgregaCampoSQL(QLatin1String(p.campo), p.valor, QLatin1String(p.tipo), primero);
        primero = false;
    }
    QString sinCondicion;
    ArmaSQL(gCamposSQL, Sentencias, Tabla, false, sinCondicion, false);
}

// Adding B to the list A, "" gives A, B, "". ArmaSQL instead appends after the empty entry.
void AgregaSentencia(QStringList& Lista, const QString& Texto) {
    // A list whose last element holds a statement keeps it: the text goes after it.
    if (Lista.isEmpty() || !Lista.last().isEmpty()) Lista << Texto;
    else Lista.last() = Texto;
    Lista << QString();
}

void ArmaValoresInsert(QString& Sentencia, std::vector<CampoSQL>& Campos, bool LimpiarCampos) {
    AnexaColumnasYValores(Sentencia, Campos);
    // Leaves no pair at all, unlike ArmaSQL, so on gCamposSQL a following AgregaCampoSQL without
    // Inicializar raises error 9.
    if (LimpiarCampos) Campos.clear();
}

int16_t BuscaEnVector(const QStringList& Vector, const QString& Buscado, int16_t Desde) {
    // A negative start counts as 0. The index is returned in 16 bits, so positions must not exceed
    // 32767.
    for (int i = std::max<int>(Desde, 0); i < Vector.size(); ++i)
        if (Vector.at(i).compare(Buscado, Qt::CaseInsensitive) == 0) return static_cast<int16_t>(i);
    return -1;
}

QString ConvierteSQLOracle(const QString& Texto) {
    // The connection string decides: without "oracle" in it, the text returns unchanged.
    if (!gDB->gConnString.contains(QStringLiteral("oracle"), Qt::CaseInsensitive)) return Texto;
    return dbdll::TopLenOracle(Texto);
}

}  // namespace ModGlobal
