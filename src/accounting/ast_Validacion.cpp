// Checks of a typed branch, letter and number against the booklets of the voucher type: whether
// the branch may issue it (with the number its booklet proposes) and whether the letter and
// number lie in the range of a booklet that has not expired. Neither writes to the database.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/DB_Dll_Comun.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

// The type's EXTERNO as the type-level read sees it: an empty value counts as no.
bool EsExterno(const QString& Codigo) {
    // An empty EXTERNO must be caught here: ValorBooleano is asked only about a text that holds
    // something.
    const QString externo = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), Codigo, QStringLiteral("EXTERNO"),
                                                       QStringLiteral("CODIGO"), ado::adBSTR, QString(), true);
    return !externo.isEmpty() && ModGlobal::ValorBooleano(externo, vb::Variant(true));
}

// The same from the type's booklets read once: the first booklet's, as the type-level read finds it.
bool EsExterno(const TalonariosCpte& Talonarios) {
    // A null pointer means there is no first booklet to ask, so the type counts as not external;
    // the test must come before the dereference.
    const vb::Variant* valor = Talonarios.DeLaPrimera(QStringLiteral("EXTERNO"));
    if (!valor) return false;
    const QString externo = dbdll::TextoNulo(*valor);
    return !externo.isEmpty() && ModGlobal::ValorBooleano(externo, vb::Variant(true));
}

// The number in messages: its value without leading zeros.
QString Plano(vb::Currency valor) {
    // The remainder tells whole values from fractional ones. With a Scale of 10000, as in VB's
    // Currency, 12 is raw 120000 and goes through Entero, while 12.5 is raw 125000, leaves 5000
    // and keeps its decimals through ToString.
    return valor.Raw() % vb::Currency::Scale == 0 ? Entero(valor) : valor.ToString();
}

}  // namespace

// Runs a list of steps that share the result, the branch's booklets and the query text, so their
// order matters: each relies on what the earlier ones left. Numero is both input and output, and
// may already carry a new proposal when the business-unit step turns the result to false; callers
// must go by the return value.
bool ValidaSucursalCpte(const QString& Codigo, const QString& Sucursal, const QString& Letra, QString& Numero,
                        bool Verifica, const QString& UNegocio) {
    bool resultado = false;
    // Set when the answer is settled: by an external type, which is accepted, or by a branch
    // without booklets, which keeps the answer of the first step.
    bool listo = false;
    QString consulta;
    ado::Recordset talonario, rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto lee = [&](ado::Recordset& destino, const QString& texto) {
        // The statement is run from a local copy, so consulta stays as built for the business-unit
        // step to extend.
        QString sql = texto;
        db.AbrirRecordset(sql, destino);
    };
    // A statement that fails is skipped; nothing is reported.
    vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("9900"), [&] { resultado = Sucursal == QLatin1String("9900"); }},
            {QStringLiteral("externo"),
             [&] {
                 // An external type needs no booklet of ours: any branch is accepted and Numero
                 // stays as the caller passed it.
                 if (!EsExterno(Codigo)) return;
                 resultado = true;
                 listo = true;
             }},
            {QStringLiteral("talonarios de la sucursal"),
             [&] {
                 if (!db.ExisteEnTabla(QStringLiteral("V_TA_CPTE"), Codigo, QStringLiteral("CODIGO"))) return;
                 // The branch is compared with the letter-A column whatever the letter.
                 consulta = QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = '") + Apostrofos(Codigo) +
                            QStringLiteral("' and a_suc_default =") + Entero(Sucursal);
                 lee(talonario, consulta);
             }},
            {QStringLiteral("acepta"),
             [&] {
                 // Without a booklet the result is still that of the first step: branch 9900 is
                 // accepted, another one is refused, and no number is proposed.
                 if (!HayFila(talonario)) {
                     listo = true;
                     return;
                 }
                 resultado = true;
             }},
            {QStringLiteral("numero propuesto"),
             [&] {
                 if (vb::Trim(Letra).isEmpty()) return;
                 const QString columna = Columna(Letra, QStringLiteral("_ULTIMO_NRO"));
                 // The stored value is proposed as it stands, with nothing added, from the first
                 // booklet found. A null column leaves Numero unchanged.
                 if (!EsNulo(talonario, columna)) Numero = Ocho(Monto(talonario, columna));
             }},
            {QStringLiteral("pasa los asientos"),
             [&] {
                 QString asiento;
                 // Only a caller that asks for Verifica gets the number compared with the posted
                 // entries. If 120 is proposed but already posted, and the highest posted number
                 // of that type, branch and letter is 134, the proposal becomes 135.
                 if (vb::Trim(Letra).isEmpty() || !Verifica ||
                     !ExisteAsiento(Codigo, Sucursal, Numero, Letra, asiento, QString(), vb::Variant(true)))
                     return;
                 lee(rs, QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = '") +
                             Apostrofos(Codigo) + QStringLiteral("' AND SUCURSAL= '") + Apostrofos(Sucursal) +
                             QStringLiteral("' AND LETRA = '") + Apostrofos(Letra) + "'");
                 // MAX without grouping returns a row even when nothing matches, with a null in
                 // it, so the null test is needed besides HayFila; numbering then starts at 1.
                 Numero = HayFila(rs) && !EsNulo(rs, QStringLiteral("ULTIMO"))
                              ? Ocho(Monto(rs, QStringLiteral("ULTIMO")) + vb::Currency::FromInt(1))
                              : QStringLiteral("00000001");
                 db.CierraRecordset(rs);
             }},
            {QStringLiteral("unidad de negocio"),
             [&] {
                 if (vb::Trim(UNegocio).isEmpty()) return;
                 // The condition can be appended because consulta ends inside its WHERE clause. A
                 // booklet with a null unegocio serves every business unit.
                 lee(rs, consulta + QStringLiteral(" and (unegocio = '") + Codigo4(UNegocio) +
                             QStringLiteral("' or unegocio is null)"));
                 if (!HayFila(rs)) {
                     ui::MsgBox(QStringLiteral("La unidad de negocio actual es distinta al punto de venta utilizado"),
                                ui::vbInformation, QStringLiteral("Aviso al operador"));
                     resultado = false;
                 }
                 db.CierraRecordset(rs);
             }},
        },
        [&] { return listo; }, [](const vb::VbError&, const vb::TrappedStep&) { return vb::TrapIgnore; });
    // Closed again here because a step that fails between opening and closing its recordset is
    // skipped and leaves it open.
    db.CierraRecordset(rs);
    db.CierraRecordset(talonario);
    return resultado;
}

bool ValidaNumeracionCpte(const QString& Codigo, const QString& Sucursal, const QString& Numero, QString& Letra,
                          QString& Mensaje, const QString& Fecha) {
    // Reads the type's booklets for this one check; a caller with several numbers to check can
    // build the TalonariosCpte once and use the other overload.
    return ValidaNumeracionCpte(TalonariosCpte(Codigo), Codigo, Sucursal, Numero, Letra, Mensaje, Fecha);
}

// Picks the booklet that covers the number, then checks its expiry and its bounds. It leaves the
// choice in the shared gTalonario and writes back to the caller's Letra and Mensaje; Mensaje is
// empty whenever the result is true.
bool ValidaNumeracionCpte(const TalonariosCpte& Talonarios, const QString& Codigo, const QString& Sucursal,
                          const QString& Numero, QString& Letra, QString& Mensaje, const QString& Fecha) {
    const vb::Currency numero = Valor(Numero);
    // Zero or a negative number fails from the start, yet the early returns for external types and
    // free booklets still accept it.
    bool veredicto = numero > vb::Currency();
    // Only the seven letters themselves: a text that merely occurs in the list ("," or "A,B") is
    // no letter, and would name no column.
    if (!vb::Trim(Letra).isEmpty() && !EsLetraValida(Letra)) {
        Mensaje = QStringLiteral(" La letra Informada no es Valida, la misma debe ser ") + kLetras;
        return false;
    }
    // The caller's blank letter becomes X, and must do so before the column names are built from
    // it.
    if (vb::Trim(Letra).isEmpty()) Letra = QStringLiteral("X");
    if (EsExterno(Talonarios)) {
        Mensaje.clear();
        return true;
    }
    const QString desde = Columna(Letra, QStringLiteral("_NRO_DESDE"));
    const QString hasta = Columna(Letra, QStringLiteral("_NRO_HASTA"));
    // Both bounds 0 on a booklet whose numbers may be changed: any number goes.
    const auto libre = [&](ado::Recordset& rs) {
        return Si(rs, QStringLiteral("Modificanumeracion")) && !EsNulo(rs, desde) && !EsNulo(rs, hasta) &&
               Monto(rs, desde) == vb::Currency() && Monto(rs, hasta) == vb::Currency();
    };
    const auto cubre = [&](ado::Recordset& rs) {
        // Both ends count: with bounds 1 and 500, numbers 1 and 500 are covered and 501 is not. A
        // null bound covers nothing.
        return !EsNulo(rs, desde) && !EsNulo(rs, hasta) && numero >= Monto(rs, desde) && numero <= Monto(rs, hasta);
    };
    bool externo = false;
    // The branch's booklets, then the one that covers the number, from the rows read once.
    ado::RecordsetPtr deSucursal = Talonarios.Donde(Columna(Letra, QStringLiteral("_SUC_DEFAULT")), Valor(Entero(Sucursal)));
    // The walk stops at an external or free booklet but not at a covering one, so if two ranges
    // overlap the last one read is chosen. Since it stops as soon as externo is true, the flag
    // still describes that booklet afterwards.
    for (ado::Recordset& r = *deSucursal; HayFila(r); r.MoveNext()) {
        externo = !EsNulo(r, QStringLiteral("EXTERNO")) && Si(r, QStringLiteral("EXTERNO"));
        if (externo || libre(r)) break;
        if (cubre(r)) gTalonario = UtilTexto().ValorEnteroCorto(Texto(r, QStringLiteral("TALONARIO")));
    }
    ado::RecordsetPtr talonario = Talonarios.Donde(QStringLiteral("TALONARIO"), vb::Currency::FromInt(gTalonario));
    ado::Recordset& rs = *talonario;
    if (!HayFila(rs)) {
        Mensaje = QStringLiteral("Debe configurar la numeracióN de Comprobantes");
        return false;
    }
    if (externo || libre(rs)) {
        Mensaje.clear();
        return true;
    }
    const QString control = QString::number(gTalonario);
    const QString vence = Texto(rs, ColumnaVence(Letra));
    // A voucher dated on the expiry day itself passes. Without a voucher date, or on a booklet
    // without expiry, nothing is compared.
    if (!Fecha.isEmpty() && !vence.isEmpty() && vb::CDate(vb::Variant(vence)) < vb::CDate(vb::Variant(Fecha))) {
        Mensaje = QStringLiteral("El rango de numeracion del comprobante ") + Codigo + QStringLiteral(" Control nro: ") +
                  control + QStringLiteral(" se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante ") +
                  Codigo;
        veredicto = false;
    }
    const auto limite = [&](const QString& columna, const char* parametro) {
        Mensaje += QStringLiteral("\rEl Número de comprobante (") + Plano(numero) +
                   QStringLiteral(") no respeta el parametro ") + QLatin1String(parametro) +
                   QStringLiteral(" del comprobante (") + Texto(rs, columna) + QStringLiteral(") , Nro de Control: ") +
                   control;
        veredicto = false;
    };
    // With bounds 100 and 200, number 50 fails here and 250 at the next line; a null bound fails
    // too. Each check needs veredicto still true, so only the first cause found is reported.
    if (veredicto && !(!EsNulo(rs, desde) && numero >= Monto(rs, desde))) limite(desde, "NRO DESDE");
    if (veredicto && !(!EsNulo(rs, hasta) && numero <= Monto(rs, hasta))) limite(hasta, "NRO HASTA");
    // Appended so that it follows the cause; a number of zero or less in a current booklet adds
    // only this advice. On success the whole text is cleared.
    Mensaje += QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
    if (veredicto) Mensaje.clear();
    return veredicto;
}

}  // namespace ast
