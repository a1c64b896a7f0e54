// The reconciliation guard. Entry lines are read back from the statement text the writers give
// (the pair-list INSERT and the "DELETE [FROM] MV_ASIENTOS ..." forms); a statement of another
// shape is passed over. Every read it runs is a SELECT: a DELETE's condition is cut at the end of
// that statement, so nothing that follows it in the same element runs here.
#include "accounting/ModConciliaciones.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/SqlBatch.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include <QDate>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <vector>

namespace ModConciliaciones {

namespace {

// A line read from an entry-line INSERT.
struct LineaInsert {
    QString cuenta;
    QString fecha;     // as written, apostrophes removed
    QString importe;   // as written: a number with a point, read only where amounts are compared
    QString lado;
};

// A line a DELETE of the batch would remove, as stored.
struct LineaBorrada {
    QString cuenta;
    QDate fecha;
    vb::Currency importe;
    QString lado;
};

// The blocking reconciliation of a refusal.
struct Conciliacion {
    QString numero, desde, hasta;
};

// The guard stops: a refusal was shown, or an error was not retried.
struct Abandono {};

const QRegularExpression& InsertAsientos() {
    // The table as a whole word: MV_ASIENTOSCCOSTO and the like are other tables.
    static const QRegularExpression re(QStringLiteral("INSERT INTO MV_ASIENTOS(?=[ (])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Runs one step of the guard; an error goes to the error dialog, where retry repeats the step and
// any other answer abandons the guard.
template <class F>
auto Paso(F&& paso) -> decltype(paso()) {
    for (;;) {
        try {
            return paso();
        } catch (const vb::VbError& e) {
            if (UtilTexto().DialogoError(e, -1, QString()) != ui::vbRetry) throw Abandono{};
        }
    }
}

QString SinApostrofes(const QString& s) { return QString(s).remove(QLatin1Char('\'')); }

// The line's date text read as a date: the data layer's literal ("dd/mm/yyyy", with a time when
// it is not midnight), the boxes' "dd/mm/yyyy", or the unseparated and ISO forms.
QDate LeeFecha(const QString& texto) {
    const QString t = texto.trimmed();
    const QString dia = t.section(QLatin1Char(' '), 0, 0);
    for (const char* forma : {"dd/MM/yyyy", "d/M/yyyy", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(dia, QLatin1String(forma));
        if (d.isValid()) return d;
    }
    if (t.size() >= 10 && t[4] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) return d;
    }
    throw vb::VbError(vb::ErrTypeMismatch, QStringLiteral("La fecha \"") + texto + QStringLiteral("\" no es válida"),
                      QStringLiteral("ModConciliaciones"));
}

// Every entry-line INSERT of an element, each read up to the next one.
std::vector<LineaInsert> LeeInserts(const QString& elemento) {
    std::vector<LineaInsert> lineas;
    std::vector<qsizetype> inicios;
    for (auto it = InsertAsientos().globalMatch(elemento); it.hasNext();) inicios.push_back(it.next().capturedEnd());
    for (size_t i = 0; i < inicios.size(); ++i) {
        const qsizetype fin = i + 1 < inicios.size() ? inicios[i + 1] : elemento.size();
        const QString resto = elemento.mid(inicios[i], fin - inicios[i]);
        const qsizetype abre = resto.indexOf(QLatin1Char('('));
        const QString columnas = abre < 0 ? resto : resto.mid(abre + 1);
        if (!columnas.contains(QLatin1String("CUENTA"), Qt::CaseInsensitive)) continue;
        const qsizetype values = resto.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        if (values < 0) continue;
        const qsizetype comilla = resto.indexOf(QLatin1String("('"), values + 6);
        if (comilla < 0) continue;
        const QString valores = resto.mid(comilla + 1);
        const auto valor = [&](const char* columna) {
            const long pos = PosicionEnLista(columnas, QLatin1String(columna), QStringLiteral(","));
            return SinApostrofes(ModGlobal::ObtieneElemento(valores, pos, QStringLiteral(",")));
        };
        LineaInsert l;
        l.cuenta = valor("CUENTA");
        l.fecha = valor("Fecha");
        l.importe = valor("IMPORTE").trimmed();
        l.lado = valor("[Debe-Haber]");
        lineas.push_back(l);
    }
    return lineas;
}

// The condition of an element's entry DELETE, up to the end of that statement; empty when the
// element holds none or it has no condition.
QString CondicionDelete(const QString& elemento) {
    static const QRegularExpression re(QStringLiteral("DELETE (FROM )?MV_ASIENTOS "),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(elemento);
    if (!m.hasMatch()) return QString();
    const size_t saltadas = m.capturedLength(1) > 0 ? 3 : 2;
    const ado::sql::TokenizeResult t = ado::sql::Tokenize(elemento.mid(m.capturedStart()));
    if (t.errorNative != 0)
        throw vb::VbError(t.errorNative, t.errorText, QStringLiteral("ModConciliaciones"));
    const std::vector<ado::sql::Statement> sentencias = ado::sql::SplitBatch(t.tokens);
    if (sentencias.empty()) return QString();
    const ado::sql::Tokens& tokens = sentencias.front().tokens;
    if (tokens.size() <= saltadas) return QString();
    return QStringLiteral(" ") + ado::sql::RenderRange(tokens, saltadas, tokens.size(), '[', ']');
}

// The lines the DELETE of an element would remove (none when it has no DELETE or no condition).
std::vector<LineaBorrada> LeeBorradas(const QString& elemento) {
    const QString condicion = Paso([&] { return CondicionDelete(elemento); });
    if (condicion.trimmed().isEmpty()) return {};
    return Paso([&] {
        std::vector<LineaBorrada> filas;
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  ") + condicion;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        const UtilTexto util;
        while (!rs.EOF_()) {
            LineaBorrada l;
            l.cuenta = util.TextoCampo(rs.Fields(QStringLiteral("Cuenta")).Value);
            const vb::Variant fecha = rs.Fields(QStringLiteral("fecha")).Value;
            l.fecha = vb::IsNull(fecha) ? QDate() : vb::CDate(fecha).date();
            const vb::Variant importe = rs.Fields(QStringLiteral("Importe")).Value;
            l.importe = vb::IsNull(importe) ? vb::Currency() : vb::CCur(importe);
            l.lado = util.TextoCampo(rs.Fields(QStringLiteral("Debe-Haber")).Value);
            filas.push_back(l);
            rs.MoveNext();
        }
        ModGlobal::gDB->CierraRecordset(rs);
        return filas;
    });
}

// The finished reconciliation that holds the account on that day, if any.
std::optional<Conciliacion> Busca(const QString& cuenta, const QDate& fecha) {
    return Paso([&]() -> std::optional<Conciliacion> {
        if (!fecha.isValid())
            throw vb::VbError(vb::ErrTypeMismatch, QStringLiteral("La línea de la cuenta ") + cuenta.trimmed() +
                                                       QStringLiteral(" no tiene fecha"),
                              QStringLiteral("ModConciliaciones"));
        const DB_Dll& db = *ModGlobal::gDB;
        const QString dia = db.SQLValue(vb::Variant(QDateTime(fecha, QTime(0, 0))), QStringLiteral("'"));
        QString sql = QStringLiteral("SELECT * FROM VT_CUENTAS_CONC with(nolock) WHERE CUENTA = ") +
                      db.SQLValue(vb::Variant(cuenta), QStringLiteral("'")) + QStringLiteral(" AND FECHAD <= ") + dia +
                      QStringLiteral(" AND FECHAH >= ") + dia;
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        std::optional<Conciliacion> c;
        if (!rs.EOF_()) {
            const UtilTexto util;
            c = Conciliacion{util.TextoCampo(rs.Fields(QStringLiteral("IDCONCILIACION")).Value),
                             util.TextoCampo(rs.Fields(QStringLiteral("FECHAD")).Value),
                             util.TextoCampo(rs.Fields(QStringLiteral("FECHAH")).Value)};
        }
        ModGlobal::gDB->CierraRecordset(rs);
        return c;
    });
}

[[noreturn]] void Rechaza(const QString& cuenta, const Conciliacion& c) {
    ui::Op().MsgBox(QStringLiteral("La cuenta ") + cuenta.trimmed() + QStringLiteral(" se encuentra en la Conciliación Nro ") +
                        c.numero.trimmed() + QStringLiteral(" (") + c.desde + QStringLiteral(" - ") + c.hasta +
                        QStringLiteral(") la misma se encuentra finalizada, por lo que su acción será cancelada.  "
                                       "Para completarla deberá solicitar la apertura momentanea de dicha "
                                       "conciliación"),
                    ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    throw Abandono{};
}

bool MismaCuenta(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void PasadaInserts(const QStringList& lista) {
    for (const QString& elemento : lista)
        for (const LineaInsert& l : Paso([&] { return LeeInserts(elemento); }))
            if (const auto c = Busca(l.cuenta, Paso([&] { return LeeFecha(l.fecha); }))) Rechaza(l.cuenta, *c);
}

void PasadaBorrados(const QStringList& lista, bool reemplazo) {
    for (const QString& elemento : lista) {
        for (const LineaBorrada& fila : LeeBorradas(elemento)) {
            const auto c = Busca(fila.cuenta, fila.fecha);
            if (!c) continue;
            if (!reemplazo) Rechaza(fila.cuenta, *c);
            // Replaced: passes only when every INSERT on its account carries it unchanged.
            bool reinsertada = false;
            for (const QString& otro : lista) {
                for (const LineaInsert& l : Paso([&] { return LeeInserts(otro); })) {
                    if (!MismaCuenta(l.cuenta, fila.cuenta)) continue;
                    const QDate dia = Paso([&] { return LeeFecha(l.fecha); });
                    const vb::Currency importe = Paso([&] { return vb::Currency::Parse(l.importe); });
                    if (dia != fila.fecha || importe != fila.importe || !MismaCuenta(l.lado, fila.lado))
                        Rechaza(fila.cuenta, *c);
                    reinsertada = true;
                }
            }
            if (!reinsertada) Rechaza(fila.cuenta, *c);
        }
    }
}

void PasadaReemplazos(const QStringList& lista) {
    for (const QString& elemento : lista) {
        for (const LineaInsert& l : Paso([&] { return LeeInserts(elemento); })) {
            // A line on the account of a deleted one replaces it and is not looked up.
            bool reemplaza = false;
            for (const QString& otro : lista) {
                for (const LineaBorrada& fila : LeeBorradas(otro))
                    if (MismaCuenta(fila.cuenta, l.cuenta)) reemplaza = true;
                if (reemplaza) break;
            }
            if (reemplaza) continue;
            if (const auto c = Busca(l.cuenta, Paso([&] { return LeeFecha(l.fecha); }))) Rechaza(l.cuenta, *c);
        }
    }
}

}  // namespace

bool ValidaConciliaciones(const QStringList& ListaDeSentencias, bool EsAlta, bool EsModificacion) {
    try {
        if (EsAlta) {
            PasadaInserts(ListaDeSentencias);
        } else if (!EsModificacion) {
            PasadaBorrados(ListaDeSentencias, false);
        } else {
            PasadaBorrados(ListaDeSentencias, true);
            PasadaReemplazos(ListaDeSentencias);
        }
    } catch (const Abandono&) {
        return false;
    }
    return true;
}

long PosicionEnLista(const QString& Texto, const QString& Nombre, const QString& Separador) {
    const QString texto = Texto.trimmed();
    if (texto.isEmpty()) return 0;
    QStringList piezas = texto.split(Separador, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (texto.endsWith(Separador, Qt::CaseInsensitive)) piezas.removeLast();
    for (qsizetype i = 0; i < piezas.size(); ++i)
        if (piezas[i].trimmed().compare(Nombre.trimmed(), Qt::CaseInsensitive) == 0) return static_cast<long>(i + 1);
    return static_cast<long>(piezas.size());
}

}  // namespace ModConciliaciones
