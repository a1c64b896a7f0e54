// The related articles window (see FrmArtRelacionadosVenta.h).
#include "documents/FrmArtRelacionadosVenta.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

// Qt::Window makes it a window of its own although it has a parent, which still owns it and which
// ColocaAlLado uses to place it. The grid has no columns or data until Form_Load runs.
FrmArtRelacionadosVenta::FrmArtRelacionadosVenta(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmArtRelacionadosVenta"));
    setWindowTitle(QStringLiteral("Articulos Relacionados por Venta"));
    LblArt = new QLabel(this);
    LblArt->setAlignment(Qt::AlignCenter);
    LblArt->setAutoFillBackground(true);
    LblArt->setStyleSheet(QStringLiteral("QLabel { background-color: #008000; color: white; }"));
    QFont letra(QStringLiteral("Calibri"));
    letra.setPointSizeF(8.25);
    LblArt->setFont(letra);
    MSFlexGrid1 = new ui::GridModel(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->SetFixedCols(0);
    VistaGrid1 = new ui::GridView(MSFlexGrid1, this);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LblArt);
    v->addWidget(VistaGrid1, 1);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(CmdSalir);
    v->addLayout(fila);
    connect(CmdSalir, &QPushButton::clicked, this, [this] { CmdSalir_Click(); });
    resize(900, 360);
}

// Leaves the heading row and one blank row, the state MostrarRelacionadosArt counts on when it
// writes its first record in row 1.
void FrmArtRelacionadosVenta::InicializaGrid() {
    ui::GridModel& g = *MSFlexGrid1;
    g.Clear();
    g.SetCols(7);
    g.SetRows(2);
    g.SetFixedRows(1);
    struct Columna {
        const char* titulo;
        int ancho;
    };
    static const Columna kColumnas[] = {{"", 500},          {"Idarticulo", 2000}, {"Descripcion", 4000},
                                        {"Descripcion Abrev.", 1500}, {"Precio2", 1500}, {"Stock", 1500},
                                        {"Referencias", 1500}};
    // The 7 must agree with SetCols and with kColumnas. Column 0 carries the row number and the
    // other six the fields listed in `campos`, so a new column has to be added in all these
    // places.
    for (int c = 0; c < 7; ++c) {
        g.SetTextMatrix(0, c, QLatin1String(kColumnas[c].titulo));
        g.SetColWidth(c, kColumnas[c].ancho);
    }
}

// Pairs each line of the article (b1) with the other articles' lines (b2) of the same voucher and
// counts the pairs per article. COUNT(*) counts line pairs, not vouchers: two lines of the article
// and one of another on a single voucher already give 2 and pass the HAVING. A voucher without
// other articles drops out, because its NULL b2 code fails the '*' comparison. The LIKEs have no
// wildcards, so they act as equalities.
QString FrmArtRelacionadosVenta::SentenciaRelacionados(const QString& articulo) {
    // The given article's lines are those of that very code (trimmed on both sides); manual lines
    // ("*", stored right-aligned) are never related articles.
    return QStringLiteral(
               "SELECT b2.idarticulo AS IdArticulo, a.descripcion AS Descripcion, a.descripabrev AS Descripabrev, "
               "ROUND(a.precio2, 2) AS Precio2, s.stock AS Stock, COUNT(*) AS referencias "
               "FROM v_mv_cpteinsumos b1 "
               "LEFT OUTER JOIN v_mv_cpteinsumos b2 ON b2.tc = b1.tc AND b2.idcomprobante = b1.idcomprobante AND "
               "b2.idarticulo <> b1.idarticulo "
               "LEFT OUTER JOIN v_mv_cpte c ON c.tc = b1.tc AND c.idcomprobante = b1.idcomprobante "
               "LEFT OUTER JOIN v_ma_Articulos a ON a.idarticulo = b2.idarticulo "
               "LEFT OUTER JOIN view_stock s ON s.idarticulo = a.idarticulo "
               "WHERE LTRIM(RTRIM(b1.idarticulo)) = LTRIM(RTRIM(") +
           ModGlobal::LiteralSQL(articulo) +
           QStringLiteral(
               ")) AND LTRIM(RTRIM(b2.idarticulo)) <> '*' "
               "AND (b1.tc LIKE 'tkfc' OR b1.tc LIKE 'tk' OR b1.tc LIKE 'fp' OR b1.tc LIKE 'fc') "
               "AND c.cuenta NOT IN (SELECT ca.codigo FROM ma_cuentasadic ca LEFT OUTER JOIN v_ta_categoria cat ON "
               "cat.idcategoria = ca.idcategoria WHERE cat.descripcion LIKE '%sucursal%') "
               "GROUP BY b2.idarticulo, a.descripcion, a.descripabrev, ROUND(a.precio2, 2), s.stock "
               "HAVING COUNT(*) >= 2 "
               "ORDER BY COUNT(*) DESC");
}

void FrmArtRelacionadosVenta::MostrarRelacionadosArt(const QString& Art) {
    const UtilTexto util;
    DB_Dll& db = *ModGlobal::gDB;
    const QString codigo = util.Rellena(Art, 25);
    // Kept trimmed because Muestra compares it with a trimmed code. It is set before the return
    // below, so a blank article counts as shown too.
    mMostrado = Art.trimmed();
    const QString descripcion = Art.trimmed().isEmpty()
                                    ? QString()
                                    : db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                                    QStringLiteral("Descripcion"), QStringLiteral("Idarticulo"));
    LblArt->setText(QStringLiteral("Zureri Relacionados al Articulo ") + Art + QStringLiteral("\r\n") + descripcion +
                    QStringLiteral("\r\n El stock informado corresponde a la suma de todos los depositos"));
    // A blank article gets the heading but no query, and the grid stays as InicializaGrid left it.
    if (Art.trimmed().isEmpty()) return;
    ado::Recordset rs;
    QString sql = SentenciaRelacionados(codigo);
    db.AbrirRecordset(sql, rs);
    ui::GridModel& g = *MSFlexGrid1;
    // These names must match the aliases in SentenciaRelacionados, and their order is that of grid
    // columns 1 to 6.
    const char* campos[] = {"IdArticulo", "Descripcion", "Descripabrev", "Precio2", "Stock", "referencias"};
    // A row is added before each record is written, on top of the two InicializaGrid left. Three
    // records fill rows 1 to 3 and end with Rows() at 5, the last row blank.
    for (int n = 1; rs.State() != ado::adStateClosed && !rs.EOF_(); ++n, rs.MoveNext()) {
        g.SetRows(g.Rows() + 1);
        g.SetTextMatrix(n, 0, QString::number(n));
        for (int c = 0; c < 6; ++c)
            g.SetTextMatrix(n, c + 1, util.TextoCampo(rs.Fields(QLatin1String(campos[c])).Value).trimmed());
    }
    db.CierraRecordset(rs);
}

// The grid must be reset first, since MostrarRelacionadosArt writes from row 1 without removing
// earlier rows.
void FrmArtRelacionadosVenta::Form_Load() {
    InicializaGrid();
    MostrarRelacionadosArt(jArt);
    mCargado = true;
}

void FrmArtRelacionadosVenta::Muestra(const QString& articulo) {
    jArt = articulo;
    // jArt is already set because Form_Load reads it. The same article, blanks at the ends aside,
    // is not queried again while mCargado holds; the window is just brought to the front.
    if (!mCargado || articulo.trimmed() != mMostrado) Form_Load();
    // Placed only when hidden, so a window the operator has moved stays where it is when another
    // article is shown.
    if (!isVisible()) ColocaAlLado();
    show();
    raise();
    activateWindow();
}

void FrmArtRelacionadosVenta::ColocaAlLado() {
    const QWidget* ventana = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* pantalla = ventana ? ventana->screen() : nullptr;
    // Without a parent window or its screen there is nothing to stand beside, and the position is
    // left as it is.
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QRect junto = ventana->frameGeometry();
    // The size it will show with (its layout may not let it be smaller), with its frame.
    ensurePolished();
    // Brings the layout up to date before the first show, so that minimumSize below already
    // reflects it.
    if (layout()) layout()->activate();
    const QSize marco = frameGeometry().size() - geometry().size();
    const QSize tam = size().expandedTo(minimumSize()) + marco;
    const int ancho = tam.width();
    const int alto = tam.height();
    int x = area.right() + 1 - ancho;   // no room on either side: against the screen's right edge
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 with a
    // width of 900, a parent ending at 999 gives x = 1000 (1900 fits in 1920). A parent from 950
    // to 1900 leaves no room on the right, so x = 950 - 900 = 50. With no room on either side x
    // stays at 1020.
    if (junto.right() + 1 + ancho <= area.right() + 1)
        x = junto.right() + 1;
    else if (junto.left() - ancho >= area.left())
        x = junto.left() - ancho;
    // A window wider than the screen would start off its left edge: a width of 2000 on 1920 gives
    // -80, raised to 0.
    x = std::max(x, area.left());
    // The inner max keeps the upper limit from falling below the lower one when the window is
    // taller than the screen, which std::clamp does not allow. With an area from 0 to 1039 and a
    // height of 400, a parent top of 800 becomes 640.
    const int y = std::clamp(junto.top(), area.top(), std::max(area.top(), area.bottom() + 1 - alto));
    move(x, y);
}

void FrmArtRelacionadosVenta::CmdSalir_Click() {
    // Makes the next Muestra query again even for the same article, so stock and counts are read
    // afresh after leaving by this button.
    mCargado = false;
    close();
}
