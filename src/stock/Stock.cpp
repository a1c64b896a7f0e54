// Units, equivalences and unit balances. Codes enter each statement in their stored form (article
// 25 characters, deposit and unit 4) as text literals with apostrophes doubled.
#include "stock/Stock.h"
#include "accounting/ast_Numeracion.h"
#include <algorithm>
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace Stock {

using ast::numeracion::HayFila;
using ast::numeracion::Trampa;

namespace {

// Pads before quoting: the other way round, the quotes and doubled apostrophes would count towards
// the width and the code would not match its stored form.
QString Forma(const QString& codigo, int ancho) { return ModGlobal::LiteralSQL(UtilTexto().Rellena(codigo, ancho)); }

// Ignores case but not blanks: "UN" equals "un", while "UN" and "UN  " differ, so both sides need
// the same padding.
bool MismaUnidad(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first row's column as a double: NULL or an empty text give 0.
double Numero(ado::Recordset& rs, const QString& columna) {
    const UtilTexto util;
    return util.TextoADouble(util.TextoCampo(rs.Fields(columna).Value));
}

// The error routine of the data object for a trapped step of `rutina`.
}  // namespace

QString UnidadArticulo(const QString& IdArticulo) {
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + Forma(IdArticulo, 25);
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // Trimmed for comparisons and display; Forma pads the unit again when it enters a statement.
    const QString unidad = vb::Trim(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("IdUnidad")).Value));
    ModGlobal::gDB->CierraRecordset(rs);
    return unidad;
}

// Looks for the equivalence between two units in both directions and reports how to apply it. The
// steps run in order until `terminado` is set, either by a row found or by a missing unit; only
// the row found makes the result true. An empty IdUnidad is replaced by the article's own unit,
// which the caller gets back.
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidadEquiv, QString& Operador,
                                  QString& IdUnidad, double& Coeficiente, bool& SinUnidad) {
    bool resultado = false;
    bool terminado = false;
    QString u;
    ado::Recordset rs;
    const auto busca = [&](const QString& unidad, const QString& equivalente) {
        QString sql = QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") +
                      Forma(vb::Trim(IdArticulo), 25) + QStringLiteral(" AND IDUNIDAD = ") +
                      Forma(vb::Trim(unidad), 4) + QStringLiteral(" AND IDUNIDAD_EQUIV = ") +
                      Forma(vb::Trim(equivalente), 4);
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    };
    // A row found in either direction gives the coefficient and how it applies.
    const auto toma = [&](const QString& operador) {
        if (!HayFila(rs)) return;
        Coeficiente = vb::CDbl(rs.Fields(QStringLiteral("Coeficiente")).Value);
        Operador = operador;
        resultado = terminado = true;
    };
    // An error in a step goes to the data object's error routine; if that ends in an abort, the
    // function returns false.
    const vb::TrapResult r = vb::RunTrapped(
        {
            {QStringLiteral("inicio"), [&] { Coeficiente = 0; SinUnidad = false; }},
            {QStringLiteral("unidad"), [&] { u = IdUnidad.isEmpty() ? UnidadArticulo(IdArticulo) : IdUnidad; }},
            {QStringLiteral("sin unidad"),
             [&] {
                 SinUnidad = vb::Trim(u).isEmpty();
                 // Ends the search before "guarda unidad", so IdUnidad keeps the caller's text
                 // when no unit is known.
                 if (SinUnidad) terminado = true;
             }},
            {QStringLiteral("guarda unidad"), [&] { IdUnidad = u; }},
            {QStringLiteral("directa"), [&] { busca(IdUnidad, IdUnidadEquiv); }},
            {QStringLiteral("coeficiente directo"), [&] { toma(QStringLiteral("/")); }},
            {QStringLiteral("inversa"), [&] { busca(IdUnidadEquiv, IdUnidad); }},
            {QStringLiteral("coeficiente inverso"), [&] { toma(QStringLiteral("*")); }},
        },
        [&] { return terminado; },
        [](const vb::VbError& e, const vb::TrappedStep&) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("IdArticuloTieneEquivalencias"));
        });
    // Reached after success, no match and a trapped error alike, so the recordset is closed in
    // each case.
    ModGlobal::gDB->CierraRecordset(rs);
    return r != vb::TrapResult::Aborted && resultado;
}

// Converts from the origin to the destination unit; with no equivalence the result is 0. The
// origin unit is a reference because an empty one is filled with the article's unit.
double ConvierteCantidadUnidad(const QString& IdArticulo, QString& IdUnidadOrigen, double Cantidad,
                               const QString& IdUnidadDestino) {
    if (Cantidad == 0) return 0;
    if (MismaUnidad(IdUnidadDestino, IdUnidadOrigen)) return Cantidad;
    QString operador;
    double c = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(IdArticulo, IdUnidadDestino, operador, IdUnidadOrigen, c, sinUnidad)) return 0;
    double r = 0;
    // The operator is applied in reverse: "*" divides and "/" multiplies. With a direct row of
    // coefficient 12, a quantity of 2 gives 24; with an inverse row of 12, 24 gives 2.
    if (operador == QLatin1String("*")) {
        if (c == 0) vb::Raise(vb::ErrDivisionByZero);
        r = Cantidad / c;
    } else if (operador == QLatin1String("/")) {
        r = c * Cantidad;
    }
    // Rounds to the four decimals of Currency, so 10 / 3 gives 3.3333.
    return vb::Currency::FromDouble(r).ToDouble();
}

// Uses the same search as ConvierteCantidadUnidad but applies the operator as written: with a
// direct row of coefficient 12, 24 gives 2. It also differs in that a missing equivalence returns
// the quantity unchanged instead of 0, and the result is not rounded.
double ConvierteCantidadUnidadInversa(const QString& IdArticulo, QString& IdUnidadOrigen, double Cantidad,
                                      const QString& IdUnidadDestino) {
    if (Cantidad == 0) return 0;
    if (MismaUnidad(IdUnidadDestino, IdUnidadOrigen)) return Cantidad;
    QString operador;
    double c = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(IdArticulo, IdUnidadDestino, operador, IdUnidadOrigen, c, sinUnidad))
        return Cantidad;
    if (operador == QLatin1String("*")) return c * Cantidad;
    if (operador == QLatin1String("/")) {
        if (c == 0) vb::Raise(vb::ErrDivisionByZero);
        return Cantidad / c;
    }
    return 0;
}

// A zero coefficient means there is nothing to convert and returns the price as it is, which also
// keeps the division below from a zero divisor. A price of 10 with coefficient 4 gives 40 for "*"
// and 2.5 for "/"; any other operator gives zero.
vb::Currency ConviertePrecioUnidad(vb::Currency Precio, const QString& Operador, double Coeficiente) {
    if (Coeficiente == 0 || Precio == vb::Currency()) return Precio;
    if (Operador == QLatin1String("*")) return vb::Currency::FromDouble(Precio.ToDouble() * Coeficiente);
    if (Operador == QLatin1String("/")) return vb::Currency::FromDouble(Precio.ToDouble() / Coeficiente);
    return vb::Currency();
}

// Refreshes the three reference quantities of the grid's current row, so the caller must place the
// grid on the right row first. Where a quantity in the wanted unit is already in the row it is
// copied, and only otherwise converted.
void RecalculaCantidadesUnidadesFila(ui::GridModel& Grilla) {
    namespace A = ColArticulos;
    const UtilTexto util;
    const int r = Grilla.Row();
    const auto celda = [&](int col) { return Grilla.TextMatrix(r, col); };
    const QString articulo = celda(A::IdArticulo);
    const double cantidad = util.TextoACurrency(celda(A::Cantidad)).ToDouble();
    const auto convertida = [&](const QString& unidad) {
        // A copy, since the conversion may fill in an empty origin unit and the grid's cell must
        // not change with it.
        QString origen = vb::Trim(celda(A::IdUnidad));
        return vb::CStr(vb::Variant(ConvierteCantidadUnidad(articulo, origen, cantidad, unidad)));
    };
    // A row with "-1" here keeps the CantBL it has; the M3 and KG quantities below are refreshed
    // regardless.
    if (celda(A::PideEquivalencia) != QLatin1String("-1")) {
        if (MismaUnidad(celda(A::IdUnidadEquiv), ModGlobal::gUnidadBL))
            Grilla.SetTextMatrix(r, A::CantBL, celda(A::CantidadEquiv));
        else
            Grilla.SetTextMatrix(r, A::CantBL, convertida(ModGlobal::gUnidadBL));
    }
    const auto referencia = [&](int columna, const QString& unidad) {
        if (MismaUnidad(celda(A::IdUnidadEquiv), unidad)) {
            // When the equivalent unit is also the line's own unit, the line quantity is already
            // in the wanted unit and is used instead of CantidadEquiv.
            const bool igual = MismaUnidad(celda(A::IdUnidadEquiv), celda(A::IdUnidad));
            Grilla.SetTextMatrix(r, columna, celda(igual ? A::Cantidad : A::CantidadEquiv));
        } else {
            Grilla.SetTextMatrix(r, columna, convertida(unidad));
        }
    };
    referencia(A::CantM3, ModGlobal::gUnidadM3);
    referencia(A::CantKG, ModGlobal::gUnidadKG);
}

// All three forms name their result STOCK, so ControlStock can read any of them alike. The first,
// chosen by configuration, does not use the unit.
QString SentenciaControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad) {
    if (ModGlobal::gUsaStkStockUDKG)
        return QStringLiteral("SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
               Forma(IdArticulo, 25) + QStringLiteral(" AND IDDEPOSITO = ") + Forma(IdDeposito, 4);
    if (!vb::Trim(IdDeposito).isEmpty())
        return QStringLiteral("SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
               Forma(IdArticulo, 25) + QStringLiteral(" AND EQUIVALENCIA = ") + Forma(IdUnidad, 4) +
               QStringLiteral(" AND IDDEPOSITO = ") + Forma(IdDeposito, 4);
    // With a blank deposit the balances of all deposits are added. SUM over no rows still returns
    // one row, holding NULL, which Numero turns into 0.
    return QStringLiteral("SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") +
           Forma(IdArticulo, 25) + QStringLiteral(" AND EQUIVALENCIA = ") + Forma(IdUnidad, 4) + QStringLiteral(" ");
}

// Returns 0 for a blank article without asking the database, and also when no row is found or a
// step fails, so 0 alone does not tell these cases apart.
double ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad) {
    if (vb::Trim(IdArticulo).isEmpty()) return 0;
    double saldo = 0;
    QString sql;
    ado::Recordset rs;
    vb::RunTrapped(
        {
            [&] { sql = SentenciaControlStock(IdDeposito, IdArticulo, IdUnidad); },
            [&] { ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                if (HayFila(rs)) saldo = Numero(rs, QStringLiteral("Stock"));
            },
        },
        Trampa(QStringLiteral("ControlStock")));
    ModGlobal::gDB->CierraRecordset(rs);
    return saldo;
}

// Only codes made entirely of the digits 0 to 9 are brought to 25 characters; "A-12" is just
// trimmed. The test for an empty text is needed because all_of is true for an empty range, and a
// missing lot would be padded as if it were a number.
QString FormaLoteSerie(const QString& Valor) {
    const QString t = Valor.trimmed();
    const bool digitos = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return digitos ? UtilTexto().Rellena(t, 25) : t;
}

// Blanks are added on the right up to 15 characters: "A-01" gets 11 of them. A longer position is
// not cut.
QString FormaPosicion(const QString& Valor) { return Valor.trimmed().leftJustified(15); }

}  // namespace Stock
