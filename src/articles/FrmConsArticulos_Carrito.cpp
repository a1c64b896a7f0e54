// The article query window's cart: the quantity frame, the insertion of an article as a cart row,
// the catalog frame's buttons, and the cart kept on disk after each insertion.
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QFrame>
#include <QLabel>

namespace A = ColArticulos;

namespace {

// "-1" for a true flag, "0" for a false, empty or null one.
QString Bandera(ado::Recordset& rs, const char* campo) {
    // Empty and null are settled on the text first, so CBool is not asked to convert them.
    const QString t = UtilTexto().TextoCampo(rs[QLatin1String(campo)]).trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    return vb::CBool(rs[QLatin1String(campo)]) ? QStringLiteral("-1") : QStringLiteral("0");
}

// The number at the start of a text, read with the point as decimal separator.
double NumeroInicial(const QString& texto) {
    // Text that does not start with a number gives 0, and reading stops at the first character
    // that does not fit: "2,5" gives 2.
    return vb::Val(texto);
}

}  // namespace

// Opens the quantity frame for the selected list item or for a row of MSFlexGrid1. TxtSimilarTmp
// carries that choice to CmdAceptarCantidad_Click: empty means the list, "1" the grid.
void FrmConsArticulos::MuestraCantidad(bool Similares) {
    // A second request while the frame is open must not reset the quantity being typed or the
    // source already chosen.
    if (FrmCantidad->isVisible()) return;
    TxtCantidad->SetText(QStringLiteral("1"));
    TxtSimilarTmp->SetText(QString());
    if (Similares) {
        TxtSimilarTmp->SetText(QStringLiteral("1"));
        if (MSFlexGrid1->Rows() > MSFlexGrid1->Row() && MSFlexGrid1->Cols() > 2)
            LblDescripcion->setText(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 2));
    }
    FrmCantidad->show();
    TxtCantidad->show();
    TxtCantidad->setFocus();
    TxtCantidad->selectAll();
}

// Inserts the article the frame was opened for, then hides the frame. An empty quantity closes it
// without inserting.
void FrmConsArticulos::CmdAceptarCantidad_Click() {
    const QString cantidad = TxtCantidad->Text().trimmed();
    if (!cantidad.isEmpty()) {
        if (TxtSimilarTmp->Text().isEmpty()) {
            const int item = ListView1->Selected();
            const QString codigo = CodigoSeleccionado();
            // Insertar returns nothing and its errors are swallowed here, so growth in the row
            // count is the sign that it wrote the article.
            const int filas = MSFlexGrid2->Rows();
            vb::RunIgnoringErrors({[&] { Insertar(codigo, false); }});
            // Marked only when the row was written: the item then says the article is in the cart.
            if (MSFlexGrid2->Rows() > filas) MarcaEnBorrador(item, cantidad);
        } else {
            TxtSimilarTmp->SetText(QString());
            QString codigo;
            // The code is read before the cell is coloured, so an error in the colouring does not
            // lose it. If the reading itself fails, codigo stays empty and Insertar returns at
            // once.
            vb::RunIgnoringErrors({[&] {
                                       codigo = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1);
                                       MSFlexGrid1->SetCol(1);
                                       MSFlexGrid1->SetCellBackColor(0xFFFF00);
                                       MSFlexGrid1->SetCellFontBold(true);
                                   },
                                   [&] { Insertar(codigo, false); }});
        }
    }
    FrmCantidad->hide();
    ListView1View->setFocus();
}

void FrmConsArticulos::CmdCerrarCantidad_Click() {
    vb::RunIgnoringErrors({[&] { FrmCantidad->hide(); }, [&] { ListView1View->setFocus(); }});
}

// Looks the article up and writes it as a cart row. A blank or unknown code leaves the grid
// untouched, which is what the callers detect by counting rows. esCatalogo selects which quantity
// box is read.
void FrmConsArticulos::Insertar(const QString& Codigo, bool esCatalogo) {
    if (Codigo.trimmed().isEmpty()) return;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WITH (NOLOCK) WHERE IdArticulo = ") +
                  ModGlobal::LiteralSQL(util.Rellena(Codigo, 25));
    db.AbrirRecordset(sql, rs);
    if (rs.State() == 0 || rs.EOF_()) {
        db.CierraRecordset(rs);
        return;
    }
    const QString idArticulo = util.TextoCampo(rs[QStringLiteral("IdArticulo")]).trimmed();
    const QString descripcion = util.TextoCampo(rs[QStringLiteral("Descripcion")]).trimmed();
    const QString cantidad = vb::CStr(util.TextoACurrency((esCatalogo ? txtCatcantidad : TxtCantidad)->Text()));
    ui::GridModel& g = *MSFlexGrid2;
    // The last row is filled if it has no code; otherwise one is added, as after loading a draft,
    // whose last row is in use. With a heading and one blank row, the article goes into row 1 and
    // the grid ends with three rows.
    int r = g.Rows() - 1;
    if (!g.TextMatrix(r, A::IdArticulo).trimmed().isEmpty()) {
        g.SetRows(g.Rows() + 1);
        r = g.Rows() - 1;
    }
    g.SetRow(r);
    g.SetTextMatrix(r, A::IdArticulo, idArticulo);
    g.SetTextMatrix(r, A::Descripcion, descripcion);
    g.SetTextMatrix(r, A::Cantidad, cantidad);
    g.SetTextMatrix(r, A::IdUnidad, TxtUnidad->Text());
    g.SetTextMatrix(r, 40, util.TextoCampo(rs[QStringLiteral("Impuestos")]));
    const std::pair<int, const char*> banderas[] = {{16, "Exento"},    {19, "UsaSerie"}, {20, "UsaLote"},
                                                    {46, "Perecedero"}, {61, "UsaTalle"}, {68, "InsumosPorPorcentaje"}};
    // A column beyond the grid is skipped, and a field the view does not return is written as "0".
    for (const auto& [col, campo] : banderas)
        if (col < g.Cols()) g.SetTextMatrix(r, col, rs.HasField(QLatin1String(campo)) ? Bandera(rs, campo) : QStringLiteral("0"));
    // Leaves a blank row for the next article. It also makes each successful insertion raise the
    // row count, on which the marking in the list depends.
    g.SetRows(g.Rows() + 1);
    db.CierraRecordset(rs);
    // Every article reported inserted is on disk before the handler returns.
    GuardaBorradorEnCurso();
}

void FrmConsArticulos::cmdCatAgregar_Click() {
    // An empty box counts as 0, so the first press gives 1.
    txtCatcantidad->SetText(vb::CStr(vb::Variant(NumeroInicial(txtCatcantidad->Text()) + 1)));
}

void FrmConsArticulos::cmdCatQuitar_Click() {
    const double n = NumeroInicial(txtCatcantidad->Text());
    // The quantity does not go below zero: 1 becomes 0, while 0.5 stays because one less would be
    // negative.
    if (n > 0 && n - 1 >= 0) txtCatcantidad->SetText(vb::CStr(vb::Variant(n - 1)));
}

// Adds the selected item directly from the catalog frame, without the quantity frame, and marks it
// in the list under the same row-count test.
void FrmConsArticulos::cmdCatAdd_Click() {
    const int item = ListView1->Selected();
    // Zero or less means that no item is selected.
    if (item <= 0) return;
    const int filas = MSFlexGrid2->Rows();
    vb::RunIgnoringErrors({[&] { Insertar(CodigoSeleccionado(), true); }});
    if (MSFlexGrid2->Rows() > filas) MarcaEnBorrador(item, txtCatcantidad->Text().trimmed());
}
