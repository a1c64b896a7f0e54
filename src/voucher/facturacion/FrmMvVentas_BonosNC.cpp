// The credit note of received bonus vouchers: the window fixed on a credit note to the final
// consumer, the reception days chosen in the lookup and one other-concept line per day and
// credited account. The save marks the days' vouchers with the note (MarcaBonosFacturados).
#include "voucher/FrmMvVentas.h"
#include "accounting/ast_Numeracion.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/grabacion/MarcasFacturados.h"
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Terminar.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QTabWidget>

namespace O = ColOtrosConceptos;
using ModGlobal::LiteralSQL;
using S = vb::TrappedStep;

namespace {

// The books joined to their vouchers.
const QString kDetallesYBonos = QStringLiteral(
    " FROM V_MV_BONOS_DETALLE INNER JOIN V_MV_BONOS ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND "
    "V_MV_BONOS.IDTIPOBONO = V_MV_BONOS_DETALLE.IDTIPOBONO");
// Starts with a space and keeps its OR in parentheses, so it can follow a WHERE or an AND as it
// stands. A null and an empty IDNC both count as not yet credited. The day list, the sums per
// account and the search for a book all use it; a change here moves the three together, so the
// lines keep matching the days offered.
const QString kSinAcreditar = QStringLiteral(" (V_MV_BONOS_DETALLE.IDNC IS NULL OR V_MV_BONOS_DETALLE.IDNC = '')");

}  // namespace

// The steps run in the order of the list and hand results on through the locals captured by
// reference: `dias` goes from the lookup to the lines, and `fin` ends the run early. The account
// is validated before the lines because they read the customer's VAT condition from the heading.
void FrmMvVentas::CargaBonosRecepcionados() {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid3;
    vb::CollectionPtr dias;
    bool fin = false;
    std::vector<S> pasos = {
        {"Tipo",
         [&] {
             CmbTC->Clear();
             CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("Nota de Crédito"), QStringLiteral("NC")));
             CmbTC->SetListIndex(0, true);
             CmbTC->SetEnabled(false);
             mNCDeBonos = true;
         }},
        {"Cuenta",
         [&] {
             ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
             cuenta->SetText(ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")));
             QString codigo = cuenta->Text();
             int32_t sucursal = static_cast<int32_t>(vb::Val(TextoEncabezado(QStringLiteral("SucursalCuenta"))));
             ado::RecordsetPtr rs;
             if (!ModGlobal::BuscaCuentaSuc(mVistaCuentas, codigo, rs, true, sucursal)) {
                 ui::MsgBox(QStringLiteral("Debe configurar la cuenta a utilizar como Consumidor Final, Verifique la "
                                           "configuracion del sistema, solapa Zureri, y vuelva a intentarlo..."),
                            ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso al Operador!"));
                 // The shutdown path writes the exit stamp of the access record.
                 ModGlobal::TerminaAplicacion();
                 ModGlobal::TerminaPrograma();
                 // Returning leaves only this step. `fin` is what keeps the following ones from
                 // going on without an account.
                 fin = true;
                 return;
             }
             // The validation is called by hand, so the box is named as the current field just for
             // the call, and it is closed to the operator only after its value has been validated.
             mCampoActual = cuenta;
             CampoValida(cuenta);
             mCampoActual = nullptr;
             cuenta->SetEnabled(false);
         }},
        {"PuntoVenta",
         [&] {
             // The mode's credit note is never electronic and its point-of-sale box is closed: at a
             // station whose point of sale issues electronic vouchers it takes the point of sale of
             // the first booklet of its type that serves the letter and is not electronic.
             namespace num = ast::numeracion;
             ui::TextBox* sucursal = Campo(QStringLiteral("SUCURSAL"));
             // A point of sale that is not electronic stays as it is. Text that is not a number
             // converts to 0.
             if (!ModFacturacionElectronica::EsPuntoElectronico(sucursal->Text().trimmed().toInt())) return;
             const QString letra = TextoEncabezado(QStringLiteral("LETRA")).trimmed();
             // The letter must be exactly one character: it forms part of a column name below, and
             // an empty one would be found in the LETRAS of every booklet.
             if (letra.size() != 1) return;
             ado::RecordsetPtr rs = num::TalonariosCpte(FNTC().trimmed()).Todas();
             // The first booklet that passes the tests ends the step. When none does, the loop
             // runs out and the box keeps the point of sale it had.
             for (; num::HayFila(*rs); rs->MoveNext()) {
                 if (!num::Texto(*rs, QStringLiteral("LETRAS")).contains(letra, Qt::CaseInsensitive)) continue;
                 // The booklet has a default point of sale per letter, so the column read is made
                 // from the letter and the suffix.
                 const int punto = static_cast<int>(
                     num::Monto(*rs, num::Columna(letra, QStringLiteral("_SUC_DEFAULT"))).ToDouble());
                 if (punto <= 0 || ModFacturacionElectronica::EsPuntoElectronico(punto)) continue;
                 // Padded with zeros to four digits: 7 becomes "0007". The member, the box and the
                 // description loaded next all take this same text.
                 mPuntoVenta = QStringLiteral("%1").arg(punto, 4, 10, QLatin1Char('0'));
                 sucursal->SetText(mPuntoVenta);
                 CargarDescUnegocio(mPuntoVenta);
                 return;
             }
         }},
        {"Solapas",
         [&] {
             // The account's validation may have enabled the type list again.
             CmbTC->SetEnabled(false);
             // Two tabs are hidden because the load writes its lines to MSFlexGrid3 alone.
             SSTab1->setTabVisible(0, false);
             SSTab1->setTabVisible(1, false);
             UtilVq1->SetBotonVisible(QStringLiteral("CANCELAR"), false);
             UtilVq1->SetBotonVisible(QStringLiteral("CERRAR"), true);
         }},
        {"Dias",
         [&] {
             Lib_ClsCons3& consulta = gConsulta();
             // The lookup object comes from a global accessor, so Checks is put back to false
             // after the search; left on, it would still be set for the next caller. The chosen
             // days are read from its Valores, not from the `devueltos` argument.
             consulta.Checks = true;
             consulta.CampoDevuelto = QStringLiteral("FECHARECEPCION");
             vb::CollectionPtr devueltos;
             QString busqueda, condicion;
             // One row per reception day that still has vouchers to credit. The amount shown
             // beside the day includes VAT, which is taken out only when the lines are written.
             consulta.ConsultaSearch(QStringLiteral("SELECT FECHARECEPCION, SUM(UNITARIO)AS IMPORTE, ' Resumen del "
                                                    "dia...' AS X") +
                                         kDetallesYBonos + QStringLiteral(" WHERE FECHARECEPCION IS NOT NULL AND") +
                                         kSinAcreditar + QStringLiteral(" GROUP BY FECHARECEPCION ORDER BY FECHARECEPCION"),
                                     devueltos, QString(), busqueda, condicion, QString(), false);
             consulta.Checks = false;
             dias = consulta.Valores;
             // Without a collection there are no days to load: the window is unloaded and `fin`
             // stops the run before the next step, which uses `dias` without testing it.
             if (!dias) {
                 int cancel = 0;
                 Form_Unload(cancel);
                 fin = true;
             }
         }},
        {"Lineas",
         [&] {
             const QString condicion = TextoEncabezado(QStringLiteral("condicioniva")).trimmed();
             const bool recargo = condicion.compare(QLatin1String("2"), Qt::CaseInsensitive) == 0 ||
                                  condicion.compare(QLatin1String("6"), Qt::CaseInsensitive) == 0;
             // Divisor that takes the VAT out of a gross amount. With mPIVA 21 it is 1.21, so 1210
             // gives a net of 1000; with an mPIVAREC of 10.5 as well, for conditions "2" and "6",
             // it is 1.315.
             const double divisor = recargo ? (mPIVA + mPIVAREC) / 100 + 1 : mPIVA / 100 + 1;
             // The collection counts from 1, so the last day is Count itself.
             for (int d = 1; d <= dias->Count(); ++d) {
                 const QString dia = util.TextoCampo(dias->Item(d)).trimmed();
                 ado::Recordset grupos;
                 // Groups the day's vouchers by credited account, so a day with three accounts
                 // gives three lines.
                 QString sqlGrupos = QStringLiteral("SELECT SUM(V_MV_BONOS.UNITARIO) AS IMPORTE, CuentaCredito") +
                                       kDetallesYBonos + QStringLiteral(" WHERE") + kSinAcreditar +
                                       QStringLiteral(" AND FECHARECEPCION = ") + LiteralSQL(dia) +
                                       QStringLiteral(" GROUP BY FECHARECEPCION, CUENTACREDITO");
                 db.AbrirRecordset(sqlGrupos, grupos);
                 for (; !grupos.EOF_(); grupos.MoveNext()) {
                     const vb::Currency neto = vb::Currency::FromDouble(
                         util.TextoACurrency(voucher::TextoDe(grupos, "IMPORTE")).ToDouble() / divisor);
                     const QString cuenta = voucher::TextoDe(grupos, "CuentaCredito");
                     // The last row of the grid is the free one: each turn fills it and then adds
                     // another below. Keep both ends together, or a line would overwrite the one
                     // before it.
                     const int fila = g.Rows() - 1;
                     g.SetTextMatrix(fila, O::Cuenta, cuenta);
                     g.SetTextMatrix(fila, O::Detalle, QStringLiteral("Bonos Recepcionados para la Cuenta ") + cuenta +
                                                           QStringLiteral(" en la Fecha: ") + dia);
                     g.SetTextMatrix(fila, O::ImporteSinIva,
                                     ModGlobal::FmtMoneda(vb::CStr(neto), vb::Variant(ModGlobal::kDecimalesConfigurados),
                                                          false));
                     // The query can return many rows for the account and day, and the first is
                     // enough: the line stands for them all. Its cell keeps that book's id, a bar
                     // and the day, and the type goes in a column of its own.
                     ado::Recordset libro;
                     QString sqlLibro = QStringLiteral("SELECT V_MV_BONOS.IDBONO, V_MV_BONOS.IDTIPOBONO") +
                                           kDetallesYBonos + QStringLiteral(" WHERE V_MV_BONOS.CUENTACREDITO = ") +
                                           LiteralSQL(cuenta) + QStringLiteral(" AND FECHARECEPCION = ") +
                                           LiteralSQL(dia) + QStringLiteral(" AND") + kSinAcreditar;
                     db.AbrirRecordset(sqlLibro, libro);
                     if (!libro.EOF_()) {
                         g.SetTextMatrix(fila, O::IdBono, voucher::TextoDe(libro, "IDBONO") + QStringLiteral("|") + dia);
                         g.SetTextMatrix(fila, O::TipoBono, voucher::TextoDe(libro, "IDTIPOBONO"));
                     }
                     db.CierraRecordset(libro);
                     // The amount goes through the window's own validation as if it had been
                     // typed, so the row, the data field and the text must be set before the call.
                     // The box receives the net unformatted, while the cell was written with the
                     // configured decimals.
                     g.SetRow(fila);
                     txtEdit3->SetDataField(QStringLiteral("OCImportesiniva"));
                     txtEdit3->SetText(vb::CStr(neto));
                     mCampoActual = txtEdit3;
                     CampoValida(txtEdit3);
                     mCampoActual = nullptr;
                     g.SetRows(g.Rows() + 1);
                 }
                 db.CierraRecordset(grupos);
             }
             g.SetRow(1);
         }},
    };
    // `fin` is the condition that cuts the run after a step. An error in a step goes to the
    // database object's handler, whose answer decides how the run goes on.
    vb::RunTrapped(
        pasos, [&] { return fin; },
        [](const vb::VbError& e, const vb::TrappedStep&) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CargaBonosRecepcionados"));
        });
}

// Runs nothing itself: it returns the text built from the other-concept grid as it stands at the
// call and the note's id. Call it while the grid still holds the loaded lines.
QString FrmMvVentas::MarcaBonosFacturados(const QString& IdNC) {
    return voucher::TextoMarcaBonos(grillas::LeeGrilla(MSFlexGrid3), IdNC);
}
