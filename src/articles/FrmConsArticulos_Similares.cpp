// The article query window's similar articles: the articles declared equivalent to the one
// clicked, with the price of the search's column (or of the header's price list) and one row per
// stock row, in the grid under "Articulos Similares"; a double click or Enter there opens the
// quantity entry for the row's article. The query is the lookups' (ArticulosSimilares).
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "lookup/ArticulosSimilares.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

void FrmConsArticulos::InicializaGridSimilares() {
    ui::GridModel& g = *MSFlexGrid1;
    g.Clear();
    g.SetRows(2);
    g.SetCols(5);
    // The price column is wide enough for its whole text ("   1150,00 c/iva": ten characters and the
    // list's VAT mark) in this toolkit's font, taken from the description's share so that the grid
    // keeps its width; 1000 twips showed only the first digits of a price.
    static const struct {
        const char* texto;
        int ancho;
    } kCabeceras[] = {{"", 100}, {"IdArticulo", 1500}, {"Descripción", 4600}, {"Precio", 1900}, {"Stock", 1000}};
    for (int c = 0; c < 5; ++c) {
        g.SetTextMatrix(0, c, QString::fromUtf8(kCabeceras[c].texto));
        g.SetColWidth(c, kCabeceras[c].ancho);
    }
}

void FrmConsArticulos::CargaArticulosSimilares(const QString& IdArticulo) {
    if (IdArticulo == QString()) {
        TieneSimilares = false;
        return;
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ado::Recordset rs;
    QString lista;
    vb::RunIgnoringErrors({
        [&] { InicializaGridSimilares(); },
        [&] {
            if (jPrecio.isEmpty()) jPrecio = QStringLiteral("Precio1");
        },
        [&] { lista = Caja(QStringLiteral("LISTA"))->Text(); },
        [&] {
            QString sql = ArticulosSimilares::ConsultaSimilares(IdArticulo, jPrecio, lista);
            db.AbrirRecordset(sql, rs, nullptr,
                              ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        },
    });
    if (rs.State() != ado::adStateOpen || rs.EOF_()) {
        TieneSimilares = false;
        db.CierraRecordset(rs);
        return;
    }
    TieneSimilares = true;
    AjustaAnchoColumnas();
    ui::GridModel& g = *MSFlexGrid1;
    const bool conLista = !lista.trimmed().isEmpty();
    while (!rs.EOF_()) {
        vb::RunIgnoringErrors({
            [&] { g.SetRow(g.Rows() - 1); },
            [&] { g.SetTextMatrix(g.Row(), 1, util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value).trimmed()); },
            [&] { g.SetTextMatrix(g.Row(), 2, util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value)); },
            [&] {
                const vb::Variant v = rs.Fields(QStringLiteral("PRECIO")).Value;
                double precio = vb::IsNull(v) ? 0.0 : vb::CDbl(v);
                if (mPorcRecargo != vb::Currency()) precio += mPorcRecargo.ToDouble() * precio / 100.0;
                QString texto = util.AjustaAnchoNumero(ModGlobal::FmtMoneda(vb::CStr(vb::Variant(precio)), vb::Variant(-1), false), 10);
                // With a list, the price is that list's row: none there, no price text.
                if (conLista) {
                    const vb::Variant iva = rs.Fields(QStringLiteral("CONIVA")).Value;
                    if (vb::IsNull(iva))
                        texto.clear();
                    else if (vb::CBool(iva))
                        texto += QStringLiteral(" c/iva");
                }
                g.SetTextMatrix(g.Row(), 3, texto);
            },
            [&] {
                const vb::Variant s = rs.Fields(QStringLiteral("CantidadUd")).Value;
                g.SetTextMatrix(g.Row(), 4, vb::IsNull(s) ? QString() : vb::CStr(s));
            },
            [&] { g.SetRows(g.Rows() + 1); },
        });
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
}

void FrmConsArticulos::ConectaSimilares() {
    connect(VistaSimilares, &ui::GridView::DblClick, this, [this] {
        vb::RunIgnoringErrors({[&] {
            if (!MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1).trimmed().isEmpty()) MuestraCantidad(true);
        }});
    });
    connect(VistaSimilares, &ui::GridView::KeyPress, this, [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) MuestraCantidad(true);
    });
}
