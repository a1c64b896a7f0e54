// The reversal of a voucher's stored accounting entry, as statement text for the caller's save
// batch: every stored line again with the sides swapped under the reversal's key, the state reset
// of a pending supplier credit note's origin, and the move of the voucher's application onto the
// reversal. Only reads; nothing is reserved until the caller's batch runs.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/FilasSQL.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <utility>
#include <vector>

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;
using ModGlobal::LiteralSQL;

namespace {

// Holds the place of the entry number while the lines are written, because the number depends on
// the date, period and register type that Linea collects along the way.
const QString kMarca = QStringLiteral("*@@@@*");

using Fila = std::vector<ado::Field>;

// Case is ignored because the code and the statements spell the same column differently, such as
// "Cuenta" and "CUENTA".
bool Es(const QString& nombre, const char* columna) {
    return nombre.compare(QLatin1String(columna), Qt::CaseInsensitive) == 0;
}

// A number column's stored value as SQL text: a bit as 1 or 0, a decimal with every decimal it
// holds, any other number through the money type as the literal rule does (Null: 0).
QString Numero(const ado::Field& f) {
    if (vb::IsNull(f.Value) || vb::IsEmpty(f.Value)) return QStringLiteral("0");
    // A true bit must be written as 1, since the numeric value of True in VB is -1.
    if (f.Type == ado::adBoolean) return vb::CBool(f.Value) ? QStringLiteral("1") : QStringLiteral("0");
    if (f.Type == ado::adNumeric || f.Type == ado::adDecimal || f.Type == ado::adDouble || f.Type == ado::adSingle)
        return QString::number(vb::CDbl(f.Value), 'g', 15);
    return ModGlobal::gDB->SQLValue(f.Value, QStringLiteral("@"));
}

// Linea overwrites these on every line, so after the loop they hold the values of the last line,
// and the entry number is worked out from those.
struct Recordado {
    vb::Variant fecha, periodo, tipoReg;
};

// The INSERT of one reversal line; remembers the line's date, period and register type.
void Linea(const Fila& fila, const QString& TC, const QString& Sucursal, const QString& Numero_,
           const QString& Letra, const QString& TCContraAsiento, const QString& tcGenerador,
           const QString& cpteGenerador, QStringList& sentencias, Recordado& recordado) {
    const UtilTexto util;
    filas::Pares pares;
    // Walks whatever columns the stored row has, so a column not named below is copied as it is,
    // including one added to the table later.
    for (const ado::Field& f : fila) {
        const QString& nombre = f.Name;
        // The identity column numbers the new line itself; rowguid is the server's.
        if (Es(nombre, "Id") || Es(nombre, "rowguid")) continue;
        // The column's type decides between a quoted text and a bare number; some branches below
        // replace that choice.
        const bool comillas = ModGlobal::gDB->ADOComilla(f.Type) == QLatin1String("'");
        QString tipo = comillas ? QStringLiteral("'") : QStringLiteral("@");
        const QString guardado = util.TextoCampo(f.Value);
        QString valor;
        if (Es(nombre, "DEBE-HABER")) {
            // Swaps the side: "D" in either case becomes "H", and whatever else is stored becomes
            // "D".
            valor = vb::Trim(guardado).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? QStringLiteral("H")
                                                                                            : QStringLiteral("D");
        } else if (Es(nombre, "TC")) {
            valor = TCContraAsiento;
        } else if (Es(nombre, "SUCURSAL")) {
            valor = Sucursal;
        } else if (Es(nombre, "NUMERO")) {
            valor = Numero_;
        } else if (Es(nombre, "LETRA")) {
            // The reversal keeps the voucher's branch and number and differs by its type and this
            // fixed letter. The MV_APLICACION insert further down writes the same "C", so the two
            // must change together.
            valor = QStringLiteral("C");
        } else if (Es(nombre, "DETALLE")) {
            // For voucher FC 0001 00000123 A generated by NC 000100000045C this reads "Contra
            // Asiento: FC 000100000123A (Generado por NC 000100000045C)".
            valor = QStringLiteral("Contra Asiento: ") + TC + QStringLiteral(" ") + Sucursal + Numero_ + Letra +
                    QStringLiteral(" (Generado por ") + tcGenerador + QStringLiteral(" ") + cpteGenerador +
                    QStringLiteral(")");
        } else if (Es(nombre, "NUMERO ASIENTO")) {
            valor = kMarca;
            // Quoted even if the column is numeric: the numbering step searches for the marker
            // together with its quotes.
            tipo = QStringLiteral("'");
        } else if (Es(nombre, "CONCILIADO")) {
            valor = QStringLiteral("1");
            tipo = QStringLiteral("'");
        } else if (Es(nombre, "TC_ORIGEN")) {
            // Without a generator the line keeps the origin it was stored with; the same goes for
            // CPTE_ORIGEN.
            valor = tcGenerador.isEmpty() ? guardado : tcGenerador;
        } else if (Es(nombre, "CPTE_ORIGEN")) {
            valor = cpteGenerador.isEmpty() ? guardado : cpteGenerador;
        } else {
            // Remembering doesn't replace copying: the three values still go through the general
            // rule below into the new line.
            if (Es(nombre, "FECHA")) recordado.fecha = f.Value;
            else if (Es(nombre, "PERIODO")) recordado.periodo = f.Value;
            else if (Es(nombre, "TIPO_REG")) recordado.tipoReg = f.Value;
            if (!comillas) {
                valor = Numero(f);
                tipo = QString();   // already the number's literal
            } else {
                // Null is tested on the field itself, so it stays apart from a stored empty text.
                valor = vb::IsNull(f.Value) ? QStringLiteral("NULL") : guardado;
            }
        }
        // The stored text goes in by AgregaCampoSQL's rule, under the type its column has.
        const QString columna = pares.empty() ? nombre : QStringLiteral("[") + nombre + QStringLiteral("]");
        // The brackets let names such as DEBE-HABER and NUMERO ASIENTO stand as columns in the
        // statement.
        pares.push_back(ModGlobal::CampoSinApostrofos(columna, valor, tipo));
    }
    filas::AppendInsert(sentencias, QStringLiteral("MV_ASIENTOS"), std::move(pares));
}

}  // namespace

// Works in steps that depend on their order: read the lines, take the header values, write the
// swapped lines with a marker for the number, put the number in, then add the updates for the
// origin and the application. The caller runs the returned text.
QString GeneraContraAsiento(const QString& TC, const QString& Sucursal, const QString& Numero_,
                            const QString& Letra, const QString& TCContraAsiento, bool ConAplicaciones,
                            const vb::Variant& TCGenerador, const vb::Variant& CpteGenerador,
                            std::pair<QString, int32_t>* Tomado) {
    const UtilTexto util;
    // Cleared before anything can fail, so an empty series with number 0 tells the caller that no
    // number was worked out.
    if (Tomado) *Tomado = {QString(), 0};
    const QString tcGenerador = util.TextoCampo(TCGenerador);
    const QString cpteGenerador = util.TextoCampo(CpteGenerador);
    QString texto, cuenta, cpteOrigen, tcOrigen;
    vb::Currency importe;
    std::vector<Fila> filas;
    Recordado recordado;
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    const bool completo = vb::RunTrapped(
        {
            [&] {
                // Starts from nothing, so running this step again would not double the lines.
                filas.clear();
                // The order by SECUENCIA matters beyond the output: the first line supplies the
                // header values and the last one the values for the numbering.
                QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS  with(nolock)  WHERE TC = '") + Apostrofos(TC) +
                              QStringLiteral("' AND SUCURSAL = '") + Apostrofos(Sucursal) +
                              QStringLiteral("' AND NUMERO = '") + Apostrofos(Numero_) + QStringLiteral("' AND LETRA = '") +
                              Apostrofos(Letra) + QStringLiteral("' ORDER BY SECUENCIA");
                db.AbrirRecordset(sql, rs);
                for (; HayFila(rs); rs.MoveNext()) {
                    Fila fila;
                    // Whole fields are kept, not just values, because Linea needs each column's
                    // name and type after the recordset is closed.
                    for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Fields(i));
                    filas.push_back(std::move(fila));
                }
                db.CierraRecordset(rs);
            },
            [&] {
                // The return ends only this step, so the following steps that need lines repeat
                // the test.
                if (filas.empty()) return;
                // Reads a column of the first line; a missing one raises an error for the trap
                // instead of passing as an empty value.
                const auto valor = [&](const char* columna) {
                    for (const ado::Field& f : filas.front())
                        if (Es(f.Name, columna)) return f.Value;
                    throw vb::VbError(3265, QStringLiteral("No se encontró el campo %1").arg(QLatin1String(columna)),
                                      QStringLiteral("ast"));
                };
                cuenta = vb::Trim(util.TextoCampo(valor("CabCuenta")));
                // The header account comes first; the line's own account stands in when that is
                // blank.
                if (cuenta.isEmpty()) cuenta = util.TextoCampo(valor("Cuenta"));
                importe = util.TextoACurrency(util.TextoCampo(valor("Importe")));
                // The origin's key in one piece, cut up again in the credit note step.
                cpteOrigen = util.TextoCampo(valor("Cpte_Origen"));
                tcOrigen = util.TextoCampo(valor("Tc_Origen"));
            },
            [&] {
                if (filas.empty()) return;
                QStringList sentencias{QString()};
                for (const Fila& fila : filas)
                    Linea(fila, TC, Sucursal, Numero_, Letra, TCContraAsiento, tcGenerador, cpteGenerador, sentencias,
                          recordado);
                // The text is built afresh from the list, so repeating the step would not append
                // the lines a second time.
                texto.clear();
                // The carriage return in front of each entry keeps it apart from the one before.
                for (const QString& s : sentencias) texto += QLatin1Char('\r') + s;
            },
            [&] {
                if (filas.empty()) return;
                // The month comes from the stored line's date, not from today's, so the reversal
                // is numbered in the month of the entry it reverses.
                const int mes = vb::CDate(recordado.fecha).date().month();
                // ObtieneNroAsiento already gives the number after the last one, and 2 more are
                // added: with 40 as the last entry it gives 41 and the reversal gets 43.
                const int32_t nro = ObtieneNroAsiento(mes, recordado.periodo, recordado.tipoReg) + 2;
                // The quotes go away with the marker, so '*@@@@*' becomes a plain 43. The lines of
                // the reversal share this one number.
                texto = util.Reemplaza(texto, QLatin1Char('\'') + kMarca + QLatin1Char('\''), QString::number(nro));
                // Hands the series and number to a caller that asked for them. The series is built
                // by SerieAsiento from period, month and register type, in the same order
                // ObtieneNroAsiento uses.
                if (Tomado)
                    *Tomado = {SerieAsiento(util.TextoCampo(recordado.periodo), QString::number(mes),
                                            util.TextoCampo(recordado.tipoReg)),
                               nro};
            },
            [&] {
                // If no lines were found, tcOrigen is still empty and the step ends here as well.
                if (TC.compare(QLatin1String("NCPE"), Qt::CaseInsensitive) != 0 || tcOrigen.isEmpty()) return;
                // Cuts the origin's key at fixed places: "000100000123A" gives branch "0001",
                // number "00000123" and letter "A". The account is part of the condition, so only
                // the origin's lines on that account are reset.
                texto += QStringLiteral("\r\nUPDATE MV_ASIENTOS SET ESTADO = 0 WHERE CUENTA = '") + Apostrofos(cuenta) +
                         QStringLiteral("' AND TC = '") + Apostrofos(tcOrigen) + QStringLiteral("' AND SUCURSAL = '") +
                         Apostrofos(cpteOrigen.mid(0, 4)) + QStringLiteral("' AND NUMERO = '") + Apostrofos(cpteOrigen.mid(4, 8)) +
                         QStringLiteral("' AND LETRA = '") + Apostrofos(cpteOrigen.mid(12, 1)) + QStringLiteral("' \r\n");
            },
            [&] {
                if (!ConAplicaciones) return;
                // A fragment that starts by closing the quote of the type and ends with the
                // letter's quote still open; the text around it must supply both.
                const QString clave = QStringLiteral("' AND SUCURSAL ='") + Apostrofos(Sucursal) +
                                      QStringLiteral("' AND Numero = '") + Apostrofos(Numero_) +
                                      QStringLiteral("' AND LETRA = '") + Apostrofos(Letra);
                ado::Recordset aplicacion;
                const QString condicion = QStringLiteral(" TC ='") + Apostrofos(TC) + QStringLiteral("' AND (sucursal='") +
                                          Apostrofos(Sucursal) + QStringLiteral("' and numero = '") + Apostrofos(Numero_) +
                                          QStringLiteral("' and letra = '") + Apostrofos(Letra) + QStringLiteral("')");
                // On a match the row is left in aplicacion, and the delete below takes the
                // origin's key from it.
                if (db.ExisteEnTabla(QStringLiteral("MV_APLICACION"), TC, QStringLiteral("TC"), &aplicacion,
                                     ado::adBSTR, condicion, true)) {
                    // Joined in the order branch, number, letter, the same order used for
                    // IDCOMPROBANTE_ORIGEN in the insert below.
                    const QString origen = Texto(aplicacion, QStringLiteral("SUCURSAL_ORIGEN")) +
                                           Texto(aplicacion, QStringLiteral("numero_Origen")) +
                                           Texto(aplicacion, QStringLiteral("LETRA_ORIGEN"));
                    // The condition on the origin limits the delete to the application just read;
                    // other applications of the voucher are not touched by this statement.
                    texto += QStringLiteral("\r\nDELETE MV_APLICACION WHERE (TC ='") + Apostrofos(TC) + clave +
                             QStringLiteral("') AND TCO_ORIGEN = '") + Apostrofos(Texto(aplicacion, QStringLiteral("Tco_Origen"))) +
                             QStringLiteral("' AND IDCOMPROBANTE_ORIGEN = '") + Apostrofos(origen) + QStringLiteral("'");
                }
                db.CierraRecordset(aplicacion);
                // Written whether or not an earlier application was found. It applies the voucher
                // to its reversal, which has the same branch and number with type TCContraAsiento
                // and letter "C", for the amount of the first stored line.
                texto += QStringLiteral("\r\nINSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,"
                                        "SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,"
                                        "IDCOMPROBANTE_ORIGEN) VALUES(") +
                         QStringList{LiteralSQL(cuenta), LiteralSQL(TC), LiteralSQL(Sucursal), LiteralSQL(Numero_),
                                     LiteralSQL(Letra), LiteralSQL(TCContraAsiento), LiteralSQL(Sucursal),
                                     LiteralSQL(Numero_), LiteralSQL(QStringLiteral("C")),
                                     db.SQLValue(vb::CStr(importe), QStringLiteral("@")),
                                     LiteralSQL(Sucursal + Numero_ + Letra),
                                     LiteralSQL(Sucursal + Numero_ + QStringLiteral("C"))}
                             .join(QLatin1Char(',')) +
                         QStringLiteral(")");
            },
        },
        [&](const vb::VbError& e) { return db.TratamientoErrores(e); });
    // The first step closes rs itself after reading; this call covers an end before that point.
    db.CierraRecordset(rs);
    // Text left half built by a failed step is dropped, so the caller never gets part of a
    // reversal. Tomado keeps whatever the numbering step had put there.
    return completo ? texto : QString();
}

}  // namespace ast
