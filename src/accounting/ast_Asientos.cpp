// Accounting entries as the numbering sees them: whether a voucher key is already booked, the
// register type (sub-journal) of a voucher type and the next entry number. All of them only read.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include <QHash>
#include <array>
#include <optional>

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

// Looks the voucher up by its full key and, when a line is found, builds the display text of its
// entry in Asiento, for example "05 - 000123" for month 5 and entry 123. On a false result Asiento
// keeps whatever the caller had in it, so the return value must be tested first.
bool ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                   QString& Asiento, const QString& Cuenta, const vb::Variant& ConNolock) {
    // Purchase orders are never booked.
    if (vb::Trim(TC).compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0) return false;
    // An empty account leaves the filter out, so a line on whatever account counts as booked; with
    // an account, only a line on that account does.
    const QString filtro = Cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = '") + Apostrofos(Cuenta) + "'";
    // Null and Empty both mean no hint, and they are ruled out before CBool so that it converts
    // only a value that is present.
    const bool nolock = !vb::IsNull(ConNolock) && !vb::IsEmpty(ConNolock) && vb::CBool(ConNolock);
    QString sql = (nolock ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = '")
                          : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = '")) +
                  Codigo4(TC) + QStringLiteral("' AND SUCURSAL = '") + Apostrofos(Sucursal) +
                  QStringLiteral("' AND NUMERO = '") + Apostrofos(Numero) + QStringLiteral("' AND LETRA = '") + Apostrofos(Letra) +
                  "'" + filtro;
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    if (!HayFila(rs)) {
        ModGlobal::gDB->CierraRecordset(rs);
        return false;
    }
    // Both texts are copied out before the recordset is closed; they come from the first row the
    // query gives.
    const QString mes = Texto(rs, QStringLiteral("Mes_Operativo"));
    const QString asiento = Texto(rs, QStringLiteral("NUMERO ASIENTO"));
    // An empty text stays empty instead of turning into zeros, so a row with neither value gives
    // just " - ".
    const auto formato = [](const QString& texto, const QString& patron) {
        return texto.isEmpty() ? QString() : vb::Format(vb::Variant(Valor(texto).ToDouble()), patron);
    };
    Asiento = formato(mes, QStringLiteral("00")) + QStringLiteral(" - ") + formato(asiento, QStringLiteral("000000"));
    ModGlobal::gDB->CierraRecordset(rs);
    return true;
}

// Goes from the voucher type to its Subdiario, then checks that this code exists in MA_SUBDIARIOS.
// Four blanks are the answer when either lookup finds no row.
QString ObtieneTipoRegCont(const QString& TC) {
    const QString ninguno = QStringLiteral("    ");
    // Stays an empty string, distinct from the four blanks, if no step gets as far as assigning
    // it.
    QString resultado;
    // A return inside a step leaves only that step, so this flag tells the later ones that the
    // answer is already settled.
    bool listo = false;
    ado::Recordset comprobante, subdiario;
    vb::RunTrapped(
        {
            [&] {
                QString sql = QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = '") +
                              Codigo4(TC) + "'";
                ModGlobal::gDB->AbrirRecordset(sql, comprobante);
            },
            [&] {
                if (HayFila(comprobante)) return;
                resultado = ninguno;
                listo = true;
            },
            [&] {
                if (listo) return;
                QString sql = QStringLiteral("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = '") +
                              Apostrofos(Texto(comprobante, QStringLiteral("Subdiario"))) + "'";
                ModGlobal::gDB->AbrirRecordset(sql, subdiario);
            },
            [&] {
                if (listo) return;
                // The second lookup only proves that the code exists; the value returned is the
                // one held by the voucher type's row, which is why comprobante is still open here.
                resultado = HayFila(subdiario) ? Texto(comprobante, QStringLiteral("Subdiario")) : ninguno;
            },
        },
        Trampa(QStringLiteral("ObtieneTipoRegCont$")));
    // Closing stands outside the trapped steps so that it follows them on the early answer too,
    // when subdiario was never opened.
    ModGlobal::gDB->CierraRecordset(comprobante);
    ModGlobal::gDB->CierraRecordset(subdiario);
    return resultado;
}

namespace {

// What ObtieneNroAsiento read while a NumerosDeAsientoUnaVez lives, by its statement, with the
// connection's change counts of the tables it reads at the time.
using Cambios = std::array<long long, 3>;
// One remembered answer. It holds only while the three change counts still equal the ones stored
// with it.
struct NumeroLeido {
    int32_t numero;
    Cambios cambios;
};
struct NumerosLeidos {
    // Number of NumerosDeAsientoUnaVez objects alive; answers are looked up and stored only while
    // it is above zero.
    int scopes = 0;
    // The key is the whole statement text, so month, period and register type are all part of it
    // and two series can't share an answer.
    QHash<QString, NumeroLeido> porSentencia;
};
// A single instance, built on first use, joins the scope objects with ObtieneNroAsiento.
NumerosLeidos& Leidos() {
    static NumerosLeidos leidos;
    return leidos;
}
// The tables must be the ones the numbering statement reads: a table added there but not here
// could change without making a remembered number stale.
Cambios CambiosDe(DB_Dll& db) {
    return {db.gCnn.ChangeCount(QStringLiteral("MV_ASIENTOS")), db.gCnn.ChangeCount(QStringLiteral("MV_ASIENTOSCCOSTO")),
            db.gCnn.ChangeCount(QStringLiteral("MV_NUMEROS_TOMADOS"))};
}

}  // namespace

NumerosDeAsientoUnaVez::NumerosDeAsientoUnaVez() { ++Leidos().scopes; }
NumerosDeAsientoUnaVez::~NumerosDeAsientoUnaVez() {
    // Only the end of the outermost scope forgets the answers: with two nested, the count goes
    // from 2 to 1 and keeps them, then from 1 to 0 and clears them.
    if (--Leidos().scopes == 0) Leidos().porSentencia.clear();
}

// Builds one statement for the series, reuses a remembered answer if a scope allows it, and
// otherwise works out the number from the row read. The number is not reserved, so two calls with
// nothing saved between them can give the same one.
int32_t ObtieneNroAsiento(const vb::Variant& MesOperativo, const vb::Variant& Periodo, const vb::Variant& TipoReg) {
    int32_t resultado = 0;
    NumerosLeidos& leidos = Leidos();
    QString sql;
    std::optional<Cambios> cambios;   // set while a scope lives and the answer was not at hand
    bool recordado = false;
    QString mes, periodo, tipo, condicion;
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Captures by reference, so it may only be called once the first step has filled mes, periodo
    // and condicion.
    const auto filtro = [&] {
        return QStringLiteral(" WITH(NOLOCK) WHERE MES_OPERATIVO = ") + mes + condicion +
               QStringLiteral(" AND PERIODO = ") + periodo;
    };
    const auto maximo = [&](const char* tabla) {
        return QStringLiteral("(SELECT MAX([NUMERO ASIENTO]) FROM ") + QLatin1String(tabla) + filtro() + QStringLiteral(")");
    };
    vb::RunTrapped(
        {
            [&] {
                // Month and period are numbers: written from their integer value.
                const UtilTexto util;
                mes = Entero(util.TextoCampo(MesOperativo));
                periodo = Entero(util.TextoCampo(Periodo));
                tipo = vb::Trim(util.TextoCampo(TipoReg));
                condicion = tipo.isEmpty() ? QStringLiteral(" AND (TIPO_REG = '") + QChar(0xFF) +
                                                 QStringLiteral("RS' OR TIPO_REG = '')")
                                           : QStringLiteral(" AND TIPO_REG = '") + Apostrofos(tipo) + "'";
            },
            [&] {
                // In one statement: the last entry, the last cost-centre entry, whether the number
                // after the last entry is a cost-centre entry's already, and the last number the
                // saves took.
                sql = QStringLiteral("SELECT ") + maximo("@ADMIN_MV_ASIENTOS") + QStringLiteral(" AS [NRO_ASIENTO], ") +
                              maximo("@ADMIN_MV_ASIENTOSCCOSTO") + QStringLiteral(" AS [NRO_CCOSTO], CASE WHEN EXISTS (SELECT * FROM "
                                                                                   "@ADMIN_MV_ASIENTOSCCOSTO") +
                              filtro() + QStringLiteral(" AND [NUMERO ASIENTO] = ISNULL(") + maximo("@ADMIN_MV_ASIENTOS") +
                              QStringLiteral(", 0) + 1) THEN 1 ELSE 0 END AS [USADO], ") + SentenciaUltimoNumeroTomado(
                                  SerieAsiento(periodo, mes, tipo), true) + QStringLiteral(" AS [ULTIMO]");
                if (leidos.scopes > 0) {
                    // Counted before the query runs: a change counted after this point makes the
                    // next comparison fail and forces a new read.
                    const Cambios ahora = CambiosDe(db);
                    const auto it = leidos.porSentencia.constFind(sql);
                    if (it != leidos.porSentencia.cend() && it->cambios == ahora) {
                        resultado = it->numero;
                        recordado = true;
                        return;
                    }
                    cambios = ahora;
                }
                const QString texto = sql;   // AbrirRecordset may rewrite its text
                db.AbrirRecordset(sql, rs, &db.gCnn);
                // The answer is stored under this text in the next step, so it must be the same
                // text the lookup above uses.
                sql = texto;
            },
            [&] {
                if (recordado) return;
                // No row and a Null column both come back as no value; MAX gives Null for a series
                // without entries.
                const auto numero = [&](const char* columna) {
                    const QString c = QLatin1String(columna);
                    return HayFila(rs) && !EsNulo(rs, c) ? std::optional<int32_t>(vb::CLng(rs.Fields(c).Value)) : std::nullopt;
                };
                // An empty series starts at 1. With last entry 40 the result is 41; if 41 is a
                // cost-centre entry and the last of those is 45, it becomes 46; if the last number
                // taken is 50, it ends as 51.
                resultado = numero("NRO_ASIENTO").value_or(0) + 1;
                // Past the cost-centre entries when the next number is one of theirs.
                if (numero("USADO").value_or(0) != 0 && numero("NRO_CCOSTO")) resultado = *numero("NRO_CCOSTO") + 1;
                // Past the numbers the saves took: a committed one whose rows went away stays used.
                const int32_t tomado = numero("ULTIMO").value_or(0);
                // Equality counts as used too: a taken 46 against a result of 46 gives 47.
                if (tomado >= resultado) resultado = tomado + 1;
                // The open recordset is required so that a number worked out without a query
                // result is not remembered.
                if (cambios && rs.State() == ado::adStateOpen) leidos.porSentencia.insert(sql, {resultado, *cambios});
            },
        },
        Trampa(QStringLiteral("ValidaTCRegistraciones")));
    db.CierraRecordset(rs);
    return resultado;
}

}  // namespace ast
