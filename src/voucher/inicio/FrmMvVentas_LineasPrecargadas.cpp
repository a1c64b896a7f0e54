// Lines a voucher named on the command line gets before the operator sees it: the article "*"
// of a financial-discount credit note, typed through the cell editor; an order's quantities
// still to invoice with the lots and series of its finished preparations; or each order line's
// available stock.
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"

namespace A = ColArticulos;

void FrmMvVentas::CargaLineaDescuentoFinanciero() {
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    cuenta->SetText(Claves.Cliente);
    CampoValida(cuenta);
    if (mCampoConError) return;
    int tecla = ui::vbKeyReturn;
    txtEdit2->SetDataField(QStringLiteral("IdArticulo"));
    txtEdit2->SetText(QStringLiteral("*"));
    txtEdit2_KeyDown(tecla, 0);
    tecla = ui::vbKeyReturn;
    txtEdit2->SetDataField(QStringLiteral("ArtImporte"));
    txtEdit2->SetText(vb::CStr(Claves.ImporteAplicarNCDF));
    txtEdit2_KeyDown(tecla, 0);
}

int FrmMvVentas::BuscaLineaArticulo(const QString& IdArticulo) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r) {
        g.SetRow(r);
        if (util.Rellena(g.TextMatrix(r, A::IdArticulo), 25).compare(IdArticulo, Qt::CaseInsensitive) == 0) return r;
    }
    return -1;
}

// A grid keeps one line row: the only line left is emptied instead of removed.
void FrmMvVentas::QuitaLineaArticulo(int Fila) {
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Rows() - g.FixedRows() > 1) {
        g.RemoveItem(Fila);
        return;
    }
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(Fila, c, QString());
}

void FrmMvVentas::CargaPedidoPreparado(const QString& TC, const QString& IdComprobante) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    mCargadoDesdePedido = true;
    QString sql = QStringLiteral("SELECT idarticulo, cantidadafacturar FROM V_MV_CPTEINSUMOS WHERE TC = ") +
                  db.SQLValue(vb::Variant(TC), QStringLiteral("'")) + QStringLiteral(" AND idcomprobante = ") +
                  db.SQLValue(vb::Variant(IdComprobante), QStringLiteral("'"));
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    while (!rs.EOF_()) {
        const int fila = BuscaLineaArticulo(util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value));
        if (fila > 0) {
            const QString resto = util.TextoCampo(rs.Fields(QStringLiteral("CANTIDADAFACTURAR")).Value);
            if (util.TextoADouble(resto) != 0)
                MSFlexGrid2->SetTextMatrix(fila, A::Cantidad, resto);
            else
                QuitaLineaArticulo(fila);
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    // The lots and series picked read as the after-load merge of a prepared order reads them.
    SeriesLotesNPPreparada(TC, IdComprobante);
}

void FrmMvVentas::CargaStockPedido() {
    if (!mNoFacturaSinStock) return;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int lineas = g.Rows() - 1;
    for (int r = 1; r <= lineas; ++r) {
        const double stock = Stock::ControlStock(TextoEncabezado(QStringLiteral("IDDEPOSITO")),
                                                 util.Rellena(g.TextMatrix(r, A::IdArticulo), 25),
                                                 g.TextMatrix(r, A::IdUnidadBase).trimmed());
        g.SetTextMatrix(r, A::StockDisponible, vb::CStr(vb::Variant(stock)));
    }
}
