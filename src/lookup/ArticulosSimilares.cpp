// The similar-articles grid: the equivalence check, the list query over articles, stock and
// brand, the grid's layout and its instruction row, its place next to the chosen list row, and
// the choice by double click or Enter.
#include "lookup/ArticulosSimilares.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QLayout>
#include <QWidget>

namespace ArticulosSimilares {

namespace {


// Marks a view that Conecta has already hooked. The mark is kept on the view itself, so a new view
// starts without it.
const char* const kPropiedadConectada = "krSimilaresConectado";

// The stock as a number written with the regional separator.
QString TextoStock(const vb::Variant& valor) {
    // An article without a stock row reaches here as Null through the outer join and shows "0".
    if (valor.isNull()) return QStringLiteral("0");
    double cantidad = 0;
    // Real numbers are converted directly. Text goes through Val, which takes the point as decimal
    // sign whatever the region and stops at the first character that is not part of a number:
    // "12.5 kg" gives 12.5.
    if (vb::IsNumeric(valor) && valor.typeId() != QMetaType::QString)
        cantidad = vb::CDbl(valor);
    else
        cantidad = vb::Val(valor.toString());
    return vb::Trim(vb::CStr(vb::Variant(cantidad)));
}

}  // namespace

// Only the presence of a row matters to TieneSimilares. The code is compared as given, so the
// caller pads it to its stored form first.
QString ConsultaEquivalencias(const QString& codigo) {
    const QString c = ModGlobal::Apostrofos(codigo);
    return QStringLiteral("select idarticulo1 from b_articulos_equivalencias where idarticulo1 = '") + c +
           QStringLiteral("' OR  idArticulo2 = '") + c + QStringLiteral("'");
}

// For a pair (A, B) and the code A, the join yields the articles of both A and B, and the outer
// WHERE drops A. The limit of 50 acts in the inner select, before that filter, so the rows of A
// count towards it. Nothing merges repeated articles: B listed in two pairs with A appears twice.
QString ConsultaSimilares(const QString& IdArticulo, const QString& Precio, const QString& Lista) {
    // The column is named in the text: only the names the search can choose.
    static const QStringList kPrecios = {"Precio1", "Precio2", "Precio3", "Precio4", "Precio5",
                                         "Precio6", "Precio7", "Precio8", "Costo"};
    int n = -1;
    // The text put into the query is the list's own spelling, not the caller's: " precio3 "
    // matches and becomes "Precio3".
    for (int k = 0; k < kPrecios.size(); ++k)
        if (kPrecios[k].compare(Precio.trimmed(), Qt::CaseInsensitive) == 0) n = k;
    if (n < 0) throw vb::VbError(5, QStringLiteral("La columna de precio ") + Precio + QStringLiteral(" no es válida."));
    const QString precio = kPrecios[n];
    // Padded to 25 characters as the key is stored. The literal brings its own quotes, so it is
    // joined into the text bare.
    const QString c25 = ModGlobal::LiteralSQL(UtilTexto().Rellena(IdArticulo, 25));
    // Decides the price columns and the join to the price table together: the alias `p` exists
    // only with a list, so the three choices below must stay in step.
    const bool conLista = !Lista.trimmed().isEmpty();
    // Each column of the pairs read by its own index; a pair yields both its members. The price
    // and brand are the article's own columns (VT_RubroTipoArtDesc shows them as they are), read
    // by the article's key: joined as the view, the engine would build the view whole.
    return QStringLiteral("SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,CANTIDADUD,CodigoArtProveedor,"
                          "PRECIO,CONIVA FROM(") +
           QStringLiteral(" SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, t.DESCRIPCION AS DescrTipo, "
                          "m.CodigoArtProveedor, ") +
           (conLista ? QStringLiteral("p.") : QStringLiteral("m.")) + precio + QStringLiteral(" AS PRECIO, ") +
           (conLista ? QStringLiteral("p.CONIVA") : QStringLiteral("NULL AS CONIVA")) +
           QStringLiteral(" FROM (SELECT IdArticulo1, IdArticulo2 FROM dbo.b_articulos_equivalencias WHERE IdArticulo1 = ") +
           c25 + QStringLiteral(" UNION ALL SELECT IdArticulo1, IdArticulo2 FROM dbo.b_articulos_equivalencias WHERE IdArticulo2 = ") +
           c25 + QStringLiteral(") AS e INNER JOIN dbo.V_MA_ARTICULOS AS m ON m.IDARTICULO = e.IdArticulo1 OR m.IDARTICULO = "
                                "e.IdArticulo2 LEFT OUTER JOIN dbo.V_TA_TIPOARTICULO AS t ON t.IDTIPO = m.IDTIPO") +
           (conLista ? QStringLiteral(" LEFT OUTER JOIN dbo.V_MA_PRECIOS AS p ON p.IDARTICULO = m.IDARTICULO AND p.IDLISTA = ") +
                           ModGlobal::LiteralSQL(UtilTexto().Rellena(Lista, 4))
                     : QString()) +
           QStringLiteral(" LEFT OUTER JOIN dbo.Stk_Stock_UDKG AS s ON s.IDArticulo = m.IDARTICULO ) AS A WHERE IDARTICULO <> ") +
           c25;
}

void InicializaGridSimilares(ui::GridModel& g) {
    g.Clear();
    // The header and one empty row. CargaArticulosSimilares counts on that empty last row to write
    // its first article.
    g.SetRows(2);
    g.SetCols(kColumnas);
    struct Cabecera {
        const char* texto;
        int ancho;
    };
    static const Cabecera kCabeceras[kColumnas] = {
        {"", 100},           {"IdArticulo", 1500}, {"Descripción ARTICULOS SIMILARES", 5000}, {"Stock", 1500},
        {"Abreviada", 2000}, {"Marca", 3500},      {"Cod.Prov", 3000},
    };
    for (int c = 0; c < kColumnas; ++c) {
        g.SetTextMatrix(0, c, QString::fromUtf8(kCabeceras[c].texto));
        g.SetColWidth(c, kCabeceras[c].ancho);
    }
}

// Keeps the last row as the free one: each article fills it and then adds another. Three articles
// end with five rows, the header, the three and the instruction in row 4. The query runs with its
// default price column, as the grid shows no price.
void CargaArticulosSimilares(ui::GridModel& g, const QString& IdArticulo) {
    if (IdArticulo.isEmpty()) return;
    InicializaGridSimilares(g);
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sentencia = ConsultaSimilares(IdArticulo);
    try {
        db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    } catch (const vb::VbError&) {
        return;   // the header and the empty row stay
    }
    if (rs.State() != ado::adStateOpen) return;
    if (rs.EOF_()) {
        // Without any article the method leaves before the instruction row is written, so there is
        // no offer to choose from an empty list.
        db.CierraRecordset(rs);
        return;
    }
    const UtilTexto util;
    try {
        while (!rs.EOF_()) {
            const int fila = g.Rows() - 1;
            g.SetTextMatrix(fila, ColCodigo, vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value)));
            g.SetTextMatrix(fila, ColDescripcion, util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value));
            g.SetTextMatrix(fila, ColStock, TextoStock(rs.Fields(QStringLiteral("CantidadUd")).Value));
            g.SetTextMatrix(fila, ColAbreviada, util.TextoCampo(rs.Fields(QStringLiteral("Descripabrev")).Value));
            g.SetTextMatrix(fila, ColMarca, util.TextoCampo(rs.Fields(QStringLiteral("Marca")).Value));
            g.SetTextMatrix(fila, ColProveedor, util.TextoCampo(rs.Fields(QStringLiteral("codigoArtProveedor")).Value));
            g.SetCellAlignmentAt(fila, ColStock, ui::flexAlignLeftCenter);
            // Added only after every cell of the current row is written, so a row that fails half
            // way is still the last one and is overwritten below.
            g.SetRows(g.Rows() + 1);
            rs.MoveNext();
        }
    } catch (const vb::VbError&) {
        // a failing row ends the list where it got to
    }
    db.CierraRecordset(rs);
    const int ultima = g.Rows() - 1;
    // The grid starts on the instruction row, whose code is empty, so pressing Enter before moving
    // to an article yields an empty code.
    g.SetRow(ultima);
    g.SetTextMatrix(ultima, ColCodigo, QString());
    g.SetCellForeColorAt(ultima, ColDescripcion, kColorRojo);
    g.SetTextMatrix(ultima, ColDescripcion, QStringLiteral("* DOBLE CLIC PARA ELEGIR *"));
    // Blanks what a row that failed half way may have left in these cells.
    for (int c = ColStock; c <= ColProveedor; ++c) g.SetTextMatrix(ultima, c, QString());
}

// Starts three row heights below the chosen row's top and moves up when that passes the middle of
// the list. With a list at 0 of height 300, a row at 200 of height 20 gives 260, past 150; a grid
// of 113 and a gap of 27 then bring it to 120. The width cannot fall below 0 in a narrow list.
QRect Ubicacion(const QRect& lista, int filaArriba, int filaAlto, int altoGrilla, const QWidget* ref) {
    const int izquierda = lista.left() + ui::TwipsToPixelsX(600, ref);
    const int ancho = lista.width() - ui::TwipsToPixelsX(1800, ref);
    int arriba = filaArriba + 3 * filaAlto;
    if ((lista.top() + lista.height()) / 2 < arriba) arriba -= altoGrilla + ui::TwipsToPixelsY(400, ref);
    return QRect(izquierda, arriba, std::max(ancho, 0), altoGrilla);
}

// Checks for a pair first and fills the grid only when there is one. A check that fails leaves the
// grid as it was, neither hidden nor refilled.
void TieneSimilares(ui::GridModel& grilla, ui::GridView& vista, const QWidget& lista, int filaArriba, int filaAlto,
                    const QString& codigo) {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    // The list shows codes trimmed; the pairs hold them in their stored form.
    QString sentencia = ConsultaEquivalencias(UtilTexto().Rellena(codigo, 25));
    try {
        db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    } catch (const vb::VbError&) {
    }
    if (rs.State() == ado::adStateOpen) {
        if (rs.EOF_()) {
            vista.hide();
        } else {
            // The list's geometry is relative to its parent, so the view must be a child of the
            // same panel for the two to line up.
            vista.setGeometry(Ubicacion(lista.geometry(), filaArriba, filaAlto,
                                        ui::TwipsToPixelsY(kAltoGrilla, &vista), &vista));
            vista.show();
            // The view overlaps the list, so it has to be brought in front of its siblings to be
            // seen.
            vista.raise();
            CargaArticulosSimilares(grilla, codigo);
        }
    }
    db.CierraRecordset(rs);
}

QString Eleccion(const ui::GridModel& g) {
    // With no current row or an unprepared grid the answer is empty, and Conecta's handlers pass
    // it on, so `elige` must accept an empty code.
    if (g.Row() < 0 || g.Row() >= g.Rows() || g.Cols() <= ColCodigo) return QString();
    return vb::Trim(g.TextMatrix(g.Row(), ColCodigo));
}

void Conecta(ui::GridView& vista, const std::function<void(const QString& codigo)>& elige) {
    // A second hook would call `elige` twice for one double click.
    if (vista.property(kPropiedadConectada).toBool()) return;
    vista.setProperty(kPropiedadConectada, true);
    // While it belonged to a layout, the next layout pass would undo the position set by
    // TieneSimilares. Its parent stays the same.
    if (QWidget* panel = vista.parentWidget())
        if (QLayout* disposicion = panel->layout()) disposicion->removeWidget(&vista);
    ui::GridModel* grilla = vista.Grid();
    // The handlers hold a copy of `elige` and end with the view, so whatever `elige` refers to
    // must live as long as the view does.
    QObject::connect(&vista, &ui::GridView::DblClick, &vista, [grilla, elige] { elige(Eleccion(*grilla)); });
    QObject::connect(&vista, &ui::GridView::KeyPress, &vista, [grilla, elige](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) elige(Eleccion(*grilla));
    });
}

}  // namespace ArticulosSimilares
