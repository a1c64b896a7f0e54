// The next number of a voucher type: the booklet's candidate, checked against the table the
// type's vouchers leave rows in (trips, stock, entries, purchase orders) and moved past the
// highest number used there and, for the types the entries number, past the numbers saves took.
// Nothing is reserved.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Strings.h"

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

// Proposes a number by running named steps in order over shared state: the by-reference arguments,
// the chosen control, the table name and one recordset. The booklet step fills branch, number and
// letter, the control step picks which table can contradict that candidate, and the later steps
// test it and raise it. Setting fin ends the run with the number as it stands. Since no number is
// held for the caller, two stations can be given the same one until one of them saves.
void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& ModificaNumeracion, bool Verificar, const QString& /*Fecha*/,
                             const QString& UNegocio, bool SinAlias) {
    // A blank type leaves the caller's values untouched.
    if (vb::Trim(TC).isEmpty()) return;
    // Kept because the alias replaces TC while the booklet is chosen, whereas vouchers are looked
    // up under their own type.
    const QString original = TC;
    const UtilTexto util;
    const QString tipo = vb::Trim(TC).toUpper();
    enum class Control { Ninguno, Viajes, Stock, Asientos, OrdenCompra, BorraControl };
    Control control = Control::Ninguno;
    bool fin = false;
    QString tabla;
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto lee = [&](const QString& consulta) {
        QString sql = consulta;
        db.AbrirRecordset(sql, rs, &db.gCnn);
    };
    const auto tc = [&] { return Apostrofos(TC); };
    // Builds the voucher key from four digits of branch, eight of number and one letter: "0001",
    // "00000123" and "A" give "000100000123A". The cuts at positions 1, 5 and 13 in the helpers
    // below rely on these widths.
    const auto clave = [&] { return Apostrofos(Sucursal + Numero + Letra); };
    // The highest IDCOMPROBANTE of the type, branch and letter in `de`.
    const auto maximoId = [&](const QString& de) {
        lee(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + de + QStringLiteral(" WHERE TC = '") + tc() +
            QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE,1,4)= '") + Apostrofos(Sucursal) +
            QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE,13,1) = '") + Apostrofos(Letra) + "'");
    };
    // Characters 5 to 12 of the key: "000100000123A" gives 123.
    const auto numeroDeId = [&] { return Valor(vb::Mid(Texto(rs, QStringLiteral("ULTIMO")), 5, 8)); };
    // MAX over no rows still returns one row holding NULL, so finding a row is not enough.
    const auto hayUltimo = [&] { return HayFila(rs) && !EsNulo(rs, QStringLiteral("ULTIMO")); };
    const auto uno = vb::Currency::FromInt(1);
    const auto en = [&](std::initializer_list<const char*> tipos) {
        for (const char* t : tipos)
            if (tipo == QLatin1String(t)) return true;
        return false;
    };

    vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("alias"),
             [&] {
                 // The alias lets several types draw on the booklets of one; ObtieneTCNumeracion
                 // gives the type back when no alias is set.
                 if (!SinAlias) TC = ObtieneTCNumeracion(TC);
             }},
            {QStringLiteral("talonario"),
             [&] {
                 // Needed only because the call returns the end of the range by reference; it is
                 // not used afterwards. The empty date passed below switches off the booklet's
                 // expiry test.
                 QString hasta = QStringLiteral("99999999");
                 Obtener_Nro_Comprobante_Contable(TC, Sucursal, Numero, Letra, ModificaNumeracion, QString(), UNegocio,
                                                  hasta);
             }},
            {QStringLiteral("tipo propio"),
             [&] {
                 TC = original;
                 // Without checking, the booklet's candidate is the answer.
                 fin = !Verificar;
             }},
            {QStringLiteral("control"),
             [&] {
                 QString asiento;
                 if (tipo == QLatin1String("VJ")) {
                     control = Control::Viajes;
                     tabla = QStringLiteral("MV_VIAJES");
                 } else if (en({"AJP", "AJN", "VS", "IR"})) {
                     control = Control::Stock;
                     // Tested before the type list below, so a type on that list keeps its
                     // candidate only when no entry has it and it lies above the last number
                     // taken. With 130 as the last number taken, candidate 130 is moved on and 131
                     // stands.
                     tabla = QStringLiteral("V_MV_STOCK");
                 } else if (ExisteAsiento(TC, Sucursal, Numero, Letra, asiento, QString(), vb::Variant(true)) ||
                            Valor(Numero) <=
                                vb::Currency::FromInt(UltimoNumeroTomado(SerieComprobante(TC, Sucursal, Letra)))) {
                     // Numbered past the entries, also when a save took the number without one.
                     control = Control::Asientos;
                 } else if (en({"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP", "SI",
                                "TRP"})) {
                     // For these types a candidate that passed the entries test is final.
                     fin = true;
                 } else if (tipo == QLatin1String("OC")) {
                     lee(QStringLiteral("SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = '") + tc() +
                         QStringLiteral("' AND IDCOMPROBANTE = '") + clave() + "'");
                     control = Control::OrdenCompra;
                     // A purchase order key with no row is free, so the maximum is not asked for.
                     fin = !HayFila(rs);
                     db.CierraRecordset(rs);
                 } else {
                     // Any other type whose candidate is free of entries only has its control row
                     // cleared.
                     control = Control::BorraControl;
                 }
             }},
            {QStringLiteral("borra control"),
             [&] {
                 if (control != Control::BorraControl) return;
                 // Runs at once, outside any statement list of the caller.
                 QString sql = QStringLiteral("DELETE V_MV_CTROL_CPTE WHERE TC = '") + tc() +
                               QStringLiteral("' AND SUCURSAL = '") + Apostrofos(Sucursal) + QStringLiteral("' AND NUMERO = '") +
                               Apostrofos(Numero) + QStringLiteral("' AND LETRA = '") + Apostrofos(Letra) + "'";
                 // Removes the control row of exactly this candidate, which is then returned
                 // unchanged.
                 db.EjecutaConsultaSQL(sql);
                 fin = true;
             }},
            {QStringLiteral("existe"),
             [&] {
                 if (control != Control::Viajes && control != Control::Stock) return;
                 lee(QStringLiteral("SELECT * From ") + tabla + QStringLiteral("  with(nolock)  WHERE TC = '") + tc() +
                     QStringLiteral("' AND IDCOMPROBANTE = '") + clave() + "'");
                 // A free candidate ends the run; only a used one goes on to the maximum.
                 fin = !HayFila(rs);
                 db.CierraRecordset(rs);
             }},
            {QStringLiteral("maximo"),
             [&] {
                 switch (control) {
                 case Control::Viajes:
                 case Control::Stock:
                     maximoId(tabla);
                     // Moves forward only: with 123 as the highest, candidate 120 becomes
                     // "00000124", while 200 would stay.
                     if (hayUltimo() && util.TextoACurrency(Numero) <= numeroDeId()) Numero = Ocho(numeroDeId() + uno);
                     break;
                 case Control::Asientos:
                     lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = '") + tc() +
                         QStringLiteral("' AND SUCURSAL= '") + Apostrofos(Sucursal) + QStringLiteral("' AND LETRA = '") +
                         Apostrofos(Letra) + "'");
                     // Without entries the series starts at 1, but the block below still runs and
                     // can raise that past the numbers taken by saves. Setting fin here skips the
                     // receipts step.
                     if (!hayUltimo()) {
                         Numero = QStringLiteral("00000001");
                         fin = true;
                     } else {
                         // The candidate is replaced rather than compared: with 80 as the highest
                         // entry, candidate 50 becomes "00000081".
                         Numero = Ocho(Monto(rs, QStringLiteral("ULTIMO")) + uno);
                     }
                     {
                         // Past the numbers the saves took that no entry holds yet (or any more).
                         const int32_t tomado = UltimoNumeroTomado(SerieComprobante(TC, Sucursal, Letra));
                         // If the last number taken is 130 and the entries gave 124, the result is
                         // "00000131"; with 123 taken, 124 stays.
                         if (vb::Currency::FromInt(tomado) >= Valor(Numero)) Numero = Ocho(vb::Currency::FromInt(tomado) + uno);
                     }
                     break;
                 case Control::OrdenCompra:
                     // Numbers of 99999999 and above take no part.
                     lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = '") + tc() +
                         QStringLiteral("' AND SUCURSAL = '") + Apostrofos(Sucursal) + QStringLiteral("' AND NUMERO < '") +
                         QStringLiteral("99999999") + QStringLiteral("' AND LETRA = '") + Apostrofos(Letra) +
                         QStringLiteral("' "));
                     Numero = hayUltimo() ? Ocho(Monto(rs, QStringLiteral("ULTIMO")) + uno) : QStringLiteral("00000001");
                     // Both outcomes are final for purchase orders, whose receipts step would do
                     // nothing anyway.
                     fin = true;
                     break;
                 default:
                     break;
                 }
                 db.CierraRecordset(rs);
             }},
            {QStringLiteral("recibos"),
             [&] {
                 // CBFP numbers are also compared with the keys in V_MV_CPTE, after the entries
                 // have set the number.
                 if (control != Control::Asientos || tipo != QLatin1String("CBFP")) return;
                 maximoId(QStringLiteral("V_MV_CPTE"));
                 if (hayUltimo() && Valor(Numero) < numeroDeId()) Numero = Ocho(numeroDeId() + uno);
                 db.CierraRecordset(rs);
             }},
        },
        [&] { return fin; },
        [](const vb::VbError& e, const vb::TrappedStep&) {
            // The value returned by the error routine tells RunTrapped how to go on after the
            // failed step.
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Obtener_Nro_Comprobante"));
        });
    // A step that failed between its read and its own close leaves the recordset open, so it is
    // closed here as well.
    db.CierraRecordset(rs);
    // Given back on every exit, an abort included.
    TC = original;
}

}  // namespace ast
