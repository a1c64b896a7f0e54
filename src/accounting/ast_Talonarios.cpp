// The booklet a new voucher takes: the user's branch and letter for the counter types, the
// booklets of the type (of the business unit first), the first one with numbers left for the
// letter and branch, and the message when every booklet is used up.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <optional>

namespace ast {

// Chooses a booklet and publishes its number in this global, which ActualizaUltimoNroCpte later
// uses to find the row to move on. Branch and letter come in as wishes, and a leading asterisk
// turns either one into a filter on the booklets. The steps settle those wishes, drop a filter
// that finds nothing, read the booklets and walk them until one is taken. The walk goes through
// one pointer, whichever recordset the rows came from.
int16_t gTalonario = 0;

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

// Matches whole codes with letter case aside and does not trim, so the caller passes a trimmed
// type.
bool EsUno(const QString& tipo, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// Sucursal and Letra are read and written. When booklets exist but none is taken, Numero and
// NroHasta keep the values they came with, so a caller cannot tell from the number alone that one
// was found.
void Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& ModificaNumeracion, const QString& FechaComprobante,
                                      const QString& UNegocio, QString& NroHasta) {
    const QString tipo = vb::Trim(TC);
    const QString codigo = Codigo4(TC);
    const QString unidad = vb::Trim(UNegocio);
    QString filtro;
    bool agotados = false;
    bool vacia = false;
    ado::Recordset leido;
    // The booklets walked: those read by a statement of their own, or the business unit's taken
    // from the type's booklets read once (which the numbering steps after it read again in the
    // same words).
    std::optional<TalonariosCpte> talonarios;
    // Keeps the recordset alive while fila points into it; fila itself owns nothing.
    ado::RecordsetPtr deUnidad;
    ado::Recordset* fila = &leido;
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto lee = [&](const QString& consulta) {
        QString sql = consulta;
        db.AbrirRecordset(sql, leido, &db.gCnn);
        fila = &leido;
    };
    const auto trampa = Trampa(QStringLiteral("Obtener_Nro_Comprobante_Contable"));

    // One booklet of the walk; true when it was taken.
    const auto talonario = [&]() -> bool {
        ado::Recordset& rs = *fila;
        // A NULL list of letters puts no limit on the letter.
        if (!EsNulo(rs, QStringLiteral("Letras"))) {
            const QString letras = Texto(rs, QStringLiteral("Letras"));
            // A letter missing from the list gives way to the first one listed: with "AB", a wish
            // for X becomes A. The change stays for the booklets that follow. OT keeps its own
            // letter.
            if (!letras.contains(vb::Trim(Letra), Qt::CaseInsensitive) && !EsUno(tipo, {"OT"})) {
                Letra = letras.left(1);
                // A list that is empty or begins with a blank yields no letter, and the column
                // names below need a valid one.
                if (vb::Trim(Letra).isEmpty()) Letra = QStringLiteral("X");
            }
        }
        // A letter without columns raises an error here, which the walk hands to the error routine
        // for this booklet.
        const QString ultimo = Columna(Letra, QStringLiteral("_ULTIMO_NRO"));
        const QString hasta = Columna(Letra, QStringLiteral("_NRO_HASTA"));
        const QString sucursal = Columna(Letra, QStringLiteral("_SUC_DEFAULT"));
        // The counter must be strictly below the end: 99 of 100 can be taken, 100 of 100 is used
        // up. A NULL in either column counts as used up too.
        if (EsNulo(rs, ultimo) || EsNulo(rs, hasta) || !(Monto(rs, ultimo) < Monto(rs, hasta))) {
            agotados = true;
            return false;
        }
        const QString vence = vb::Trim(Texto(rs, ColumnaVence(Letra)));
        // Tested only when the caller gives a date and the booklet has an expiry. A voucher dated
        // on the expiry day itself passes, and an expired booklet does not count as used up.
        if (!FechaComprobante.isEmpty() && !vence.isEmpty() &&
            vb::CDate(vb::Variant(FechaComprobante)) > vb::CDate(vb::Variant(vence)))
            return false;
        // These types keep the branch asked for, compared as a number, so "0003" matches 3. Other
        // types take whatever branch the booklet has.
        if (EsUno(tipo, {"FC", "NC", "ND", "OT", "PR"}) && !vb::Trim(Sucursal).isEmpty() &&
            vb::Currency::FromDouble(vb::Val(Sucursal)) != Monto(rs, sucursal))
            return false;
        Sucursal = vb::Format(Monto(rs, sucursal), QStringLiteral("0000"));
        const vb::Currency contador = Monto(rs, ultimo);
        // The counter already holds the next number to give, because SentenciasSiguienteNro stores
        // the used number plus one. So 124 gives "00000124", and 0 gives the first number.
        Numero = contador == vb::Currency() ? QStringLiteral("00000001") : Ocho(contador);
        NroHasta = Ocho(Monto(rs, hasta));
        gTalonario = UtilTexto().ValorEnteroCorto(Texto(rs, QStringLiteral("Talonario")));
        ModificaNumeracion = Si(rs, QStringLiteral("Modificanumeracion"));
        // Clears the mark left by used-up booklets passed earlier, so no notice appears once one
        // is taken.
        agotados = false;
        return true;
    };

    const vb::TrapResult r = vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("usuario"),
             [&] {
                 // The user's defaults apply only when the caller gave no branch.
                 if (!EsUno(tipo, {"OT", "FC", "NC", "ND"}) || !vb::Trim(Sucursal).isEmpty()) return;
                 ado::Recordset usuario;
                 if (db.FilaUsuario(ModGlobal::gUsuarioLogeado, QStringLiteral("sucot, letot"), usuario)) {
                     const QString sucot = Texto(usuario, QStringLiteral("sucot"));
                     // The asterisk makes the branch step below turn this into a filter; "0000"
                     // counts as no default.
                     if (!sucot.isEmpty() && sucot != QLatin1String("0000")) Sucursal = QStringLiteral("*") + sucot;
                     const QString letot = vb::Trim(Texto(usuario, QStringLiteral("letot")));
                     // Replaces the caller's letter, and without an asterisk, so it does not
                     // become a filter.
                     if (!letot.isEmpty()) Letra = letot;
                 }
                 db.CierraRecordset(usuario);
             }},
            {QStringLiteral("letra"),
             [&] {
                 if (vb::Trim(Letra).isEmpty()) Letra = QStringLiteral("X");
             }},
            {QStringLiteral("filtro de letra"),
             [&] {
                 // "*A" becomes letter A plus a filter on booklets listing it; an asterisk alone
                 // is no filter.
                 if (vb::Trim(Letra).size() > 1 && Letra.startsWith(QLatin1Char('*'))) {
                     Letra = Letra.mid(1);
                     filtro = QStringLiteral(" AND (LETRAs LIKE('%") + Apostrofos(Letra) + QStringLiteral("%')) ");
                 }
             }},
            {QStringLiteral("filtro de sucursal"),
             [&] {
                 if (vb::Trim(Sucursal).size() > 1 && Sucursal.startsWith(QLatin1Char('*'))) {
                     Sucursal = Sucursal.mid(1);
                     filtro = QStringLiteral(" AND A_SUC_DEFAULT = '") + Apostrofos(Sucursal) + "'";
                 }
             }},
            {QStringLiteral("prueba del filtro"),
             [&] {
                 // A filter that finds no booklet of the type is dropped altogether.
                 if (filtro.isEmpty()) return;
                 lee(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = '") + codigo + "' " + filtro);
                 // Only the filter goes; the branch stays. For FC, NC, ND, OT and PR the walk
                 // still passes over booklets of another branch.
                 if (!HayFila(leido)) filtro.clear();
                 db.CierraRecordset(leido);
             }},
            {QStringLiteral("talonarios"),
             [&] {
                 if (unidad.isEmpty()) {
                     lee(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = '") + codigo + "'" + filtro +
                         QStringLiteral(" ORDER BY TALONARIO"));
                 } else if (filtro.isEmpty()) {
                     // Without a filter the type's rows are read once, so the fallback below can
                     // use them again.
                     talonarios.emplace(TC);
                     deUnidad = talonarios->DeUnidad(UNegocio);
                     fila = deUnidad.get();
                 } else {
                     lee(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = '") + codigo +
                         QStringLiteral("' AND (UNEGOCIO = '") + Codigo4(UNegocio) +
                         QStringLiteral("' OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ") + filtro +
                         QStringLiteral("  ORDER BY UNEGOCIO DESC, TALONARIO"));
                 }
             }},
            {QStringLiteral("talonarios sin unidad"),
             [&] {
                 // Neither the unit's booklets nor those of no unit exist, so all booklets of the
                 // type are considered, without any filter.
                 if (unidad.isEmpty() || HayFila(*fila)) return;
                 if (talonarios) {
                     deUnidad = talonarios->Todas();
                     fila = deUnidad.get();
                     return;
                 }
                 lee(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = '") + codigo +
                     QStringLiteral("' ORDER BY TALONARIO"));
             }},
            {QStringLiteral("sin talonarios"),
             [&] {
                 // A type without booklets gets fixed values, and vacia stops the run before the
                 // walk and the notice. gTalonario keeps its earlier value.
                 if (HayFila(*fila)) return;
                 Sucursal = QStringLiteral("1");
                 Numero = QStringLiteral("1");
                 Letra = QStringLiteral("X");
                 vacia = true;
             }},
            {QStringLiteral("recorrido"),
             [&] {
                 // Aborting on a booklet throws error number 0, which the outer handler turns into
                 // an abort without calling the error routine again.
                 while (HayFila(*fila)) {
                     // Starts false for each booklet, so one whose error was ignored counts as not
                     // taken.
                     bool tomado = false;
                     // A booklet that fails goes to the error routine: retry reads it again,
                     // ignore goes on with the next booklet.
                     if (!vb::RunTrapped({[&] { tomado = talonario(); }}, trampa))
                         throw vb::VbError(0, QString());   // abort: leave as things stand
                     if (tomado) break;
                     fila->MoveNext();
                 }
             }},
            {QStringLiteral("aviso"),
             [&] {
                 Letra = vb::Trim(Letra);
                 // Still set only when no booklet was taken and at least one was used up; booklets
                 // refused by date or branch alone give no notice.
                 if (agotados)
                     ui::MsgBox(QStringLiteral("Todos los talonarios del comprobante ") + TC +
                                    QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante ") +
                                    TC,
                                ui::vbOKOnly, QCoreApplication::applicationName());
             }},
        },
        [&] { return vacia; },
        [&](const vb::VbError& e, const vb::TrappedStep&) { return e.Number == 0 ? vb::TrapAbort : trampa(e); });
    (void)r;
    // Also covers an abort in a step that had left it open.
    db.CierraRecordset(leido);
}

}  // namespace ast
