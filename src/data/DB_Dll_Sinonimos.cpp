// The confidential-view rewrite: for a user who is not an administrator every reference to a
// confidential table becomes its "SS_" view. It works on tokens, so literals and comments are
// left alone and a name is found whatever delimits it (comma, line break, owner, brackets).
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"
#include <QCoreApplication>

namespace {

struct VistaConfidencial {
    const char* tabla;
    const char* vista;
};

constexpr VistaConfidencial kVistas[] = {
    {"MA_CUENTAS", "SS_MA_CUENTAS"},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
};

// Two stock programs of the suite see every warehouse.
bool VeTodosLosDepositos() {
    const QString exe = QCoreApplication::applicationName();
    return exe.compare(QStringLiteral("V_CONS_FICHA_STOCK"), Qt::CaseInsensitive) == 0 ||
           exe.compare(QStringLiteral("RP_STOCK"), Qt::CaseInsensitive) == 0;
}

bool EsInicioNombre(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

bool EsParteNombre(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// Where one name of the statement lies, without its brackets or quotes.
struct Nombre {
    qsizetype inicio;
    qsizetype largo;
};

// Walks the text and reports every name (bare, [bracketed] or "quoted"); literals and comments
// are skipped.
template <typename Visit>
void RecorreNombres(const QString& sql, Visit visit) {
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Moves past the closing delimiter (doubled ones belong to the text); false when unclosed.
    auto cierre = [&](QChar fin) {
        ++i;
        while (i < n) {
            if (sql[i] == fin) {
                if (i + 1 < n && sql[i + 1] == fin) {
                    i += 2;
                    continue;
                }
                ++i;
                return true;
            }
            ++i;
        }
        return false;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            cierre(QLatin1Char('\''));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const qsizetype start = i + 1;
            const bool cerrado = cierre(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'));
            const qsizetype end = cerrado ? i - 1 : n;
            visit(Nombre{start, end - start});
        } else if (EsInicioNombre(c)) {
            const qsizetype start = i;
            while (i < n && EsParteNombre(sql[i])) ++i;
            visit(Nombre{start, i - start});
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_'))) ++i;
        } else {
            ++i;
        }
    }
}

}  // namespace

QString DB_Dll::SS_TSinonimos(const QString& sql) const {
    if (gEsAdmin) return dbdll::QuitaAdmin(sql);

    // Statements over the accounting entries keep the base tables unless confidentiality is on.
    if (!mConfidencialidad) {
        bool nombraAsientos = false;
        RecorreNombres(sql, [&](const Nombre& nombre) {
            if (nombre.largo >= 11 && QStringView(sql).mid(nombre.inicio, nombre.largo).contains(u"MV_ASIENTOS", Qt::CaseInsensitive))
                nombraAsientos = true;
        });
        if (nombraAsientos) return dbdll::QuitaAdmin(sql);
    }

    const bool todosLosDepositos = VeTodosLosDepositos();
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype copiado = 0;
    RecorreNombres(sql, [&](const Nombre& nombre) {
        const QStringView texto = QStringView(sql).mid(nombre.inicio, nombre.largo);
        for (const VistaConfidencial& v : kVistas) {
            const QLatin1String tabla(v.tabla);
            if (texto.size() != tabla.size() || texto.compare(tabla, Qt::CaseInsensitive) != 0) continue;
            if (todosLosDepositos && qstrcmp(v.tabla, "V_TA_DEPOSITO") == 0) break;
            out += QStringView(sql).mid(copiado, nombre.inicio - copiado);
            out += QLatin1String(v.vista);
            copiado = nombre.inicio + nombre.largo;
            break;
        }
    });
    out += QStringView(sql).mid(copiado);
    return dbdll::QuitaAdmin(out);
}
