// The lines of a delivery note made for a trip: each article takes the amount, internal taxes
// and iTc value it has on the purchase voucher applied to the trip (the first one the server
// returns), and the amount is validated as if the operator had typed it.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "cpte/ColumnasGrillas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"

namespace A = ColArticulos;

// Finds the purchase voucher applied to the trip, then reprices each grid row from that voucher's
// line for the same article. It needs txtReparto, the article grid and the header's IVA condition
// filled beforehand, as ProcesaModoInvocacion does.
void FrmMvVentas::CargaArticulosDeViaje() {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString marca = QStringLiteral("'");
    const QString viaje = txtReparto->Text();
    // The trip key is cut by position: "000100000123X" gives point of sale "0001", number
    // "00000123" and letter "X".
    QString sql = QStringLiteral("SELECT Tco_Origen, IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ' AND SUCURSAL = ") +
                  db.SQLValue(vb::Variant(viaje.mid(0, 4)), marca) + QStringLiteral(" AND NUMERO = ") +
                  db.SQLValue(vb::Variant(viaje.mid(4, 8)), marca) + QStringLiteral(" AND LETRA = ") +
                  db.SQLValue(vb::Variant(viaje.mid(12, 1)), marca) +
                  QStringLiteral(" AND (TCO_ORIGEN = 'RMC' OR TCO_ORIGEN = 'FCC')");
    ado::Recordset aplicaciones;
    db.AbrirRecordset(sql, aplicaciones);
    // A trip with no RMC or FCC applied leaves the lines with the amounts they already had.
    if (aplicaciones.EOF_()) {
        db.CierraRecordset(aplicaciones);
        return;
    }
    const QString tcCompra = util.TextoCampo(aplicaciones.Fields(QStringLiteral("Tco_Origen")).Value);
    const QString idCompra = util.TextoCampo(aplicaciones.Fields(QStringLiteral("IDCOMPROBANTE_ORIGEN")).Value);
    ui::GridModel& g = *MSFlexGrid2;
    // Row 0 holds the headings, so the lines run from 1 to Rows() - 1.
    const int lineas = g.Rows() - 1;
    for (int i = 1; i <= lineas; ++i) {
        const QString articulo = util.Rellena(g.TextMatrix(i, A::IdArticulo), 25);
        QString sqlLinea = QStringLiteral("SELECT Importe, Impuestos, iTc FROM C_MV_CPTEINSUMOS WHERE TC = ") +
                           db.SQLValue(vb::Variant(tcCompra), marca) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                           db.SQLValue(vb::Variant(idCompra), marca) + QStringLiteral(" AND IDARTICULO = ") +
                           db.SQLValue(vb::Variant(articulo), marca);
        ado::Recordset compra;
        db.AbrirRecordset(sqlLinea, compra);
        // An article that is not on the purchase voucher keeps its own amounts. The recordset is
        // closed here because continue skips the close at the end of the loop.
        if (compra.EOF_()) {
            db.CierraRecordset(compra);
            continue;
        }
        // The validation at the end of the loop is given no row number, so the grid's current row
        // has to be this line.
        g.SetRow(i);
        // The value goes through Currency and back to text, so the grid gets it in the program's
        // own number format, with at most four decimals.
        const auto importe = [&](const char* campo) {
            return vb::CStr(util.TextoACurrency(util.TextoCampo(compra.Fields(QLatin1String(campo)).Value)));
        };
        g.SetTextMatrix(i, A::Importe, importe("Importe"));
        const QString condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
        QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva);
        const bool exento = vb::CBool(vb::Variant(g.TextMatrix(i, A::Exento)));
        // The amount without IVA depends on the letter, the exempt mark and the line's rate. It
        // starts from the amount just written to the grid.
        const vb::Currency sinIva =
            mTotales->ImporteSinIvaSegunLetra(util.TextoACurrency(g.TextMatrix(i, A::Importe)), letra, exento,
                                              ChkInsumosExentos->Value() == 1, util.TextoADouble(g.TextMatrix(i, A::AlicIva)));
        g.SetTextMatrix(i, A::ImporteSinIva, vb::CStr(sinIva));
        g.SetTextMatrix(i, A::Impuestos, importe("Impuestos"));
        g.SetTextMatrix(i, A::ITC, importe("iTc"));
        letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva);
        // Runs once amount, internal taxes and iTc are in the row, since the line is totalled from
        // the grid.
        mTotales->TotalizaLineaArticulos(g, i, letra, articulo, false, false, ChkInsumosExentos->Value() == 1, true);
        txtEdit2->SetText(g.TextMatrix(i, A::Importe));
        // The editor needs both its text and its field name before it is validated; ArtImporte
        // makes the validation treat the text as an article amount.
        txtEdit2->SetDataField(QStringLiteral("ArtImporte"));
        CampoValida(txtEdit2);
        db.CierraRecordset(compra);
    }
    db.CierraRecordset(aplicaciones);
}
