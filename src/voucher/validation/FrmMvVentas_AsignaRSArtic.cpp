// The article's master record into the current row of the article grid: tax columns, the flags
// that decide what the line asks for, codes, stock points, currency, cost and measures, the VAT
// exemption rules, and the last ten sales to the customer for the price editor. It prices
// nothing: the caller works the amounts out afterwards.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

}  // namespace

// Fills the grid's current row from the record lrcstemp stands on, as a list of steps given to
// vb::RunTrapped. The order matters: the VAT flag is written before the exemption rules that may
// change it, the rate is worked out before the cost, and the exchange rate before the cost is
// multiplied by it. Alicuota, CostoArticulo and exentoAntes carry values from one step to a later
// one.
void FrmMvVentas::AsignaRSArtic(ado::Recordset& lrcstemp, const QString& CondicionIvaEmpresa) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    // The row is taken once, so the cells written through pon and read back by the steps belong to
    // the same line even if a called method moves the grid.
    const int fila = g.Row();
    const auto texto = [&](const char* campo) { return util.TextoCampo(lrcstemp.Fields(QLatin1String(campo)).Value); };
    // "-1" when the field holds a true value, "0" when false, Null or empty.
    const auto bandera = [&](const char* campo) {
        const vb::Variant& v = lrcstemp.Fields(QLatin1String(campo)).Value;
        // The emptiness test comes first, so CBool is not asked to convert a Null or an empty
        // text.
        if (util.TextoCampo(v).isEmpty()) return QStringLiteral("0");
        return vb::CBool(v) ? QStringLiteral("-1") : QStringLiteral("0");
    };
    const auto pon = [&](int col, const QString& t) { g.SetTextMatrix(fila, col, t); };
    // Used only to take the VAT out of the cost further down; this method does not write it to the
    // grid.
    double Alicuota = 0;
    vb::Currency CostoArticulo;
    // Column 16 before the exemption rules: only they write "1".
    QString exentoAntes;
    vb::RunTrapped(
        {
            [&] {
                const double tasa = vb::CDbl(lrcstemp.Fields(QStringLiteral("TasaIVA")).Value);
                // The general rate mPIVA replaces the article's own when that is 0 or when the
                // company's VAT condition is "5". With TasaIVA 10.5 the result is 10.5 for
                // condition "1" and mPIVA for condition "5".
                Alicuota = tasa == 0 || CondicionIvaEmpresa.trimmed() == QLatin1String("5") ? mPIVA : tasa;
            },
            [&] {
                pon(A::Coeficiente, QStringLiteral("1"));
                pon(A::TipoCoeficiente, QStringLiteral("*"));
            },
            [&] {
                pon(A::Impuestos, texto("Impuestos"));
                pon(A::ITC, texto("iTc"));
            },
            [&] { pon(A::Exento, bandera("Exento")); },
            [&] { pon(A::CodArtProveedor, texto("codigoArtProveedor")); },
            [&] {
                // Has to be taken after the master's flag is written and before either rule runs;
                // the last step compares against it to learn whether a rule changed the cell.
                exentoAntes = g.TextMatrix(fila, A::Exento);
                AsignaIvaProformaEspecial(fila, texto("Descripabrev"));
            },
            [&] { ExentoPorLey(fila, texto("procedencia"), TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed()); },
            [&] {
                pon(A::PideSerie, bandera("UsaSerie"));
                pon(A::PideLote, bandera("UsaLote"));
            },
            [&] {
                // The return leaves this step alone; the following ones still run. With automatic
                // lot assignment the master's UsaLote, written just before, is overridden with
                // "-1" unless the article is marked as not controlling stock.
                if (!mAsignacionAutomaticaLoteING) return;
                pon(A::PideLote, QStringLiteral("-1"));
                const vb::Variant& noControla = lrcstemp.Fields(QStringLiteral("NO_CONTROLA_STOCK")).Value;
                if (!vb::IsNull(noControla) && !vb::IsEmpty(noControla) && vb::CBool(noControla))
                    pon(A::PideLote, QStringLiteral("-0"));
            },
            [&] {
                pon(A::Perecedero, bandera("Perecedero"));
                pon(A::PideTalle, bandera("UsaTalle"));
            },
            [&] {
                pon(A::RubroArticulo, texto("idRubro").trimmed());
                pon(A::TipoArticulo, texto("idTipo").trimmed());
                pon(A::CuentaContable, texto("CuentaContable").trimmed());
                pon(A::CodigoBarra, texto("codigobarra").trimmed());
            },
            [&] {
                pon(A::PideEquivalencia, bandera("PIDEEQUIVALENCIA"));
                // An article that does not ask for an equivalence leaves the unit cell as it was.
                if (g.TextMatrix(fila, A::PideEquivalencia) == QLatin1String("-1"))
                    pon(A::IdUnidad, texto("IdUnidad").trimmed());
            },
            [&] { pon(A::UMCB4, texto("UMCB4").trimmed()); },
            [&] {
                // For an "NP" voucher the unit comes from ud_tte and no equivalence is asked for.
                // It must follow the step that handles PIDEEQUIVALENCIA, which would otherwise
                // overwrite both cells.
                if (!MismoTexto(FNTC(), "NP")) return;
                pon(A::IdUnidad, texto("ud_tte").trimmed());
                pon(A::PideEquivalencia, QStringLiteral("0"));
            },
            [&] {
                // Going through a double gives the cell the plain text of a number in place of the
                // field's own text.
                pon(A::PuntoMaximo, vb::CStr(vb::Variant(util.TextoADouble(texto("PuntoMaximo")))));
                pon(A::PuntoPedido, vb::CStr(vb::Variant(util.TextoADouble(texto("PuntoPedido")))));
                // Copies the stock point the row already holds, so IdDeposito has to be set before
                // this method is called.
                pon(A::IdDepositoAsignado, g.TextMatrix(fila, A::IdDeposito));
            },
            [&] { pon(A::IdFamilia, texto("IdFamilia").trimmed()); },
            [&] { pon(A::EnComodato, mModoComodato ? QStringLiteral("1") : QStringLiteral("0")); },
            [&] {
                pon(A::Moneda, texto("Moneda"));
                // The starting factor of 1 leaves the cost unchanged when the exchange rate step
                // below returns early.
                pon(A::Cotizacion, QStringLiteral("1"));
            },
            // The cost without VAT when the master keeps it with VAT (an exempt article never).
            [&] {
                const vb::Variant& exento = lrcstemp.Fields(QStringLiteral("Exento")).Value;
                const bool esExento = !util.TextoCampo(exento).isEmpty() && vb::CBool(exento);
                // Only a cost kept with VAT, for an article that is not exempt, goes through
                // ImporteSinAlicIva, with the rate found in the first step. Otherwise the master's
                // cost is taken as it is.
                if (mMaestroArticuloCostoConIVA && !esExento)
                    CostoArticulo = mTotales->ImporteSinAlicIva(vb::CCur(lrcstemp.Fields(QStringLiteral("Costo")).Value),
                                                               Alicuota);
                else
                    CostoArticulo = util.TextoACurrency(texto("Costo").trimmed());
            },
            [&] {
                QString moneda = texto("Moneda");
                // A rate is looked up only when the voucher is in currency "1" and the article is
                // not. Article "2" on voucher "1" needs one; article "1", or a voucher in "2",
                // keeps the factor 1. An empty currency has the value 0 and is looked up too.
                if (vb::Val(moneda) == 1 || mMonedaCpte.trimmed() != QLatin1String("1")) return;
                QString fecha = TextoEncabezado(QStringLiteral("fecha"));
                // The rate is that of the voucher's date. At a rate of 40, a cost of 2.50 becomes
                // 100 in the next step.
                pon(A::Cotizacion, vb::CStr(ModGlobal::ObtieneCotizacion(moneda, fecha)));
            },
            [&] { pon(A::Costo, vb::CStr(CostoArticulo * util.TextoACurrency(g.TextMatrix(fila, A::Cotizacion)))); },
            [&] {
                pon(A::Espesor, texto("Espesor"));
                pon(A::Ancho, texto("Ancho"));
                pon(A::SexoDefault, texto("SexoDefault"));
                pon(A::ColorDefault, texto("ColorDefault"));
                pon(A::StockOferta, texto("stockoferta"));
            },
            [&] { ValidaFamilia(); },
            // The last ten sales of the article to the customer, for the price editor.
            [&] {
                const QString articulo = g.TextMatrix(fila, A::IdArticulo);
                // Skipped while the lines are being revalidated, when the option is not ticked,
                // and for the "*" line.
                if (mRevalidando || ChkUltimosDiez->Value() != 1 || articulo.trimmed() == QLatin1String("*")) return;
                // mRsUltimasVentas is a member that outlives the call, so the previous article's
                // result is closed before the new query.
                if (mRsUltimasVentas.State() != ado::adStateClosed) mRsUltimasVentas.Close();
                UltimasVentas(articulo);
            },
            // A pro-forma mark or the exemption by law set "1": the line carries no VAT rate, unless
            // the article is exempt by law.
            [&] {
                const QString exento = g.TextMatrix(fila, A::Exento);
                // If the master alone marks the article exempt, the cell is "-1" before and after
                // the rules, so the rate is left untouched. If a rule turned "0" into "1", the
                // rate becomes "0", except with procedencia "EXENTO LEY".
                if (exento != exentoAntes && !MismoTexto(texto("procedencia"), "EXENTO LEY"))
                    pon(A::AlicIva, QStringLiteral("0"));
            },
        },
        [&](const vb::VbError& e) {
            // Retry and Ignore are passed on to RunTrapped; any other answer, closing the dialog
            // included, counts as Abort.
            const int respuesta = util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("AsignaRSArtic"));
            return respuesta == vb::TrapRetry || respuesta == vb::TrapIgnore ? respuesta : int(vb::TrapAbort);
        });
}
