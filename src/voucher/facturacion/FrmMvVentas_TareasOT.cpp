// Work-order billing for an opener that sets its flags: once the account is entered, the
// customer's tasks still to invoice and its pending work orders in the opener's days become
// other-concept lines keyed by task or work order; the save stamps, applies and finishes them.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/MarcasFacturados.h"
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include <QRegularExpression>
#include <QTabWidget>

namespace O = ColOtrosConceptos;
using ModGlobal::LiteralSQL;

// Compares keys trimmed and without regard to case, so the padding of a fitted key does not
// matter. An empty key counts as loaded as soon as one row has a blank key cell.
bool FrmMvVentas::IdBonoCargado(const QString& Cual) {
    const ui::GridModel& g = *MSFlexGrid3;
    const QString buscado = Cual.trimmed();
    for (int i = 0; i < g.Rows(); ++i)
        if (g.TextMatrix(i, O::IdBono).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Two independent loads, each under its own flag, share the account and the agrega helper. Calling
// it again adds no second line for a key already on the grid, because each row is checked with
// IdBonoCargado before it is written.
void FrmMvVentas::VerAutoFacturaAdicionales() {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::GridModel& g = *MSFlexGrid3;
    const QString cuenta = TextoEncabezado(QStringLiteral("cuenta"));
    bool agregadas = false;
    // A line written into a new last row: detail, amount without VAT and key.
    const auto agrega = [&](const QString& detalle, const QString& importe, const QString& clave) {
        // A row is added each time, even when the last one is blank. The total with VAT is left
        // empty here and filled by the totalling at the end.
        g.SetRows(g.Rows() + 1);
        const int fila = g.Rows() - 1;
        g.SetTextMatrix(fila, O::Detalle, detalle);
        g.SetTextMatrix(fila, O::ImporteSinIva, importe);
        g.SetTextMatrix(fila, O::IdBono, clave);
        agregadas = true;
    };
    if (AutoFacturaAdicionales) {
        QString sql = QStringLiteral("SELECT * FROM VT_TAREASAFACTURAR WHERE CUENTA = ") + LiteralSQL(cuenta);
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        // Kept before the loop moves the recordset to its end. The tab is then shown when the
        // customer has tasks at all, even if each was already on the grid.
        const bool hubo = !rs.EOF_();
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The task code trimmed before it is fitted, so the key reads back by position.
            const QString clave = util.AjustaTexto(voucher::TextoDe(rs, "IDTAREA").trimmed(), 4) +
                                  util.AjustaTexto(voucher::TextoDe(rs, "IdComprobante"), 13);
            if (IdBonoCargado(clave)) continue;
            const vb::Currency valor = util.TextoACurrency(voucher::TextoDe(rs, "ValorHora_s_iva"));
            const double horas = util.TextoACurrency(voucher::TextoDe(rs, "Horas")).ToDouble();
            // Horas is divided by 60 before it multiplies the rate: 90 at a rate of 1000 gives 1.5
            // times 1000, or 1500. At zero or below, the rate itself is billed as a single amount.
            const vb::Currency importe = horas <= 0 ? valor : vb::Currency::FromDouble(horas / 60 * valor.ToDouble());
            agrega(voucher::TextoDe(rs, "Descripcion"), vb::CStr(importe), clave);
        }
        db.CierraRecordset(rs);
        if (hubo) SSTab1->setCurrentIndex(2);
    }
    if (AutoFacturaAgregaOT) {
        const QString desde = OtFhIDesde.trimmed(), hasta = OtFhIHasta.trimmed();
        static const QRegularExpression dia(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        // Days that are not dates add no work order.
        if (dia.match(desde).hasMatch() && dia.match(hasta).hasMatch() && vb::IsDate(vb::Variant(desde)) &&
            vb::IsDate(vb::Variant(hasta))) {
            QString sql = QStringLiteral("SELECT * FROM V_OT_Pendientes WHERE CUENTA = ") + LiteralSQL(cuenta) +
                          QStringLiteral(" AND FechaEstInicio >= ") + LiteralSQL(desde) +
                          QStringLiteral(" AND FechaEstInicio <= ") + LiteralSQL(hasta);
            const QString sucursal = TextoEncabezado(QStringLiteral("SucursalCuenta")).trimmed();
            // A blank branch brings the work orders of all the customer's branches. A filled one
            // goes through Val, so the statement receives a number whatever the box holds.
            if (!sucursal.isEmpty())
                sql += QStringLiteral(" AND SucursalCuenta = ") + QString::number(static_cast<qlonglong>(vb::Val(sucursal)));
            ado::Recordset rs;
            db.AbrirRecordset(sql, rs);
            if (!rs.EOF_()) {
                for (; !rs.EOF_(); rs.MoveNext()) {
                    // Type in the first 4 positions and number in the next 13, the same
                    // 17-position layout as the task keys above.
                    const QString clave = util.AjustaTexto(voucher::TextoDe(rs, "TC"), 4) +
                                          util.AjustaTexto(voucher::TextoDe(rs, "IdComprobante"), 13);
                    const vb::Currency importe = util.TextoACurrency(voucher::TextoDe(rs, "Importe_S_IVA"));
                    // Work orders without an amount are left out, as are those already loaded.
                    if (IdBonoCargado(clave) || importe == vb::Currency()) continue;
                    // The detail is the first non-blank text among the opener's fixed concept, the
                    // order's comments, its observations and finally " OT " with its number. The
                    // null tests come before the fields are read as text.
                    QString detalle = ConceptoFijo.trimmed();
                    if (detalle.isEmpty() && !vb::IsNull(rs.Fields(QStringLiteral("comentarios")).Value))
                        detalle = voucher::TextoDe(rs, "comentarios").trimmed();
                    if (detalle.isEmpty() && !vb::IsNull(rs.Fields(QStringLiteral("Observaciones")).Value))
                        detalle = voucher::TextoDe(rs, "Observaciones").trimmed();
                    if (detalle.isEmpty()) detalle = QStringLiteral(" OT ") + voucher::TextoDe(rs, "IdComprobante");
                    agrega(detalle, vb::CStr(importe), clave);
                }
                SSTab1->setCurrentIndex(2);
            }
            db.CierraRecordset(rs);
        }
    }
    // Each line's total with VAT, which the save stores and applies.
    if (agregadas) TotalizarDetalleOtrosConceptos(mCondIvaEmpresa, TextoEncabezado(QStringLiteral("condicioniva")).trimmed());
}

// Returns statement text built from the grid as it stands at the call and runs nothing itself, so
// the lines must still be on screen when the save asks for it.
QString FrmMvVentas::MarcaTareasFacturadas(const QString& NroFactura) {
    return voucher::TextoMarcaTareas(grillas::LeeGrilla(MSFlexGrid3), NroFactura);
}

// Besides the grid, the customer's account and the current voucher type go into the text, both
// read from the window at the moment of the call.
QString FrmMvVentas::AplicaOrdenesTrabajoFacturadas(const QString& NroFactura) {
    return voucher::TextoAplicaOrdenes(grillas::LeeGrilla(MSFlexGrid3), TextoEncabezado(QStringLiteral("CUENTA")).trimmed(),
                                       FNTC(), NroFactura);
}
