// The article query window's detail panel: the selected article's notes, master data, thumbnail
// and its stock in every deposit; the description and unit offered to the quantity entry.
#include "articles/FrmConsArticulos.h"
#include "platform/vb/Strings.h"
#include "imagenes/ImagenEscalada.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/PictureBox.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

// Fills the detail panel for one article code. MuestraDatosArticulo reads the article once and
// spreads the row over the boxes in separate steps, each under its own error trap, so a bad column
// costs one label and not the whole panel. The flag hallado, set by the step that opens the
// recordset, gates the steps that read the row. The recordset is closed before CargarDepositosGrid
// opens its own, which lists the stock deposit by deposit and runs even when the article was not
// found.
const QString kRaya = QString(52, QLatin1Char('-'));

}  // namespace

// The code is used in three forms: 25 wide for the article query and the stock, as received in
// TxtOculto, and trimmed for the picture's file name.
void FrmConsArticulos::MuestraDatosArticulo(const QString& Codigo) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    bool hallado = false;
    // Reads from the current row of rs, so it may be called only between a successful opening and
    // CierraRecordset.
    const auto campo = [&](const char* nombre) { return util.TextoCampo(rs[QLatin1String(nombre)]); };
    vb::RunIgnoringErrors(
        {[&] {
             // Emptied before the query, so an unknown code doesn't leave the previous article on
             // show. TxtOculto matters most: LanzaHermano takes its code from there and falls back
             // to the list's selection when it is empty.
             TxtNotas->clear();
             lblDatos->clear();
             lblMasDatos->clear();
             lblMasdatos2->clear();
             TxtOculto->SetText(QString());
         },
         [&] {
             QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE idarticulo = ") +
                           ModGlobal::LiteralSQL(util.Rellena(Codigo, 25));
             db.AbrirRecordset(sql, rs);
             // State is tested first because a recordset that didn't open has no end-of-file to
             // ask about.
             hallado = rs.State() != 0 && !rs.EOF_();
             if (!hallado) {
                 PctImagen->SetPicture(QPixmap());
                 PctImagenCat->SetPicture(QPixmap());
                 TxtNotas->clear();
             }
         },
         [&] {
             if (!hallado) return;
             TxtOculto->SetText(Codigo);
             // RutaImagen only tells whether a picture is expected; its content isn't used as the
             // path. For code A100 in catalog mode the file is thumbs4/A100.bmp under the pictures
             // folder, otherwise thumbs3/A100.bmp.
             if (!campo("RutaImagen").isEmpty()) {
                 const bool catalogo = chkImagenes->isChecked();
                 ui::PictureBox* caja = catalogo ? PctImagenCat : PctImagen;
                 caja->setVisible(true);
                 const QString archivo = QDir(Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes))
                                             .filePath((catalogo ? QStringLiteral("thumbs4/") : QStringLiteral("thumbs3/")) +
                                                       Codigo.trimmed() + QStringLiteral(".bmp"));
                 // A code that CodigoSeguro turns down never becomes a file to load, and the box
                 // is left empty. A missing file gives a null pixmap, which also shows as empty.
                 caja->SetPicture(Rt_ImgThumbs::CodigoSeguro(Codigo.trimmed()) ? QPixmap(archivo) : QPixmap());
             } else {
                 PctImagen->SetPicture(QPixmap());
                 PctImagenCat->SetPicture(QPixmap());
             }
         },
         [&] {
             if (!hallado) return;
             LblDescripcion->setText(campo("Descripcion"));
             QString unidad = campo("IdUnidad").trimmed();
             // The base unit gives way to the purchase or stock unit when that column isn't null.
             // With IdUnidad UN and UD_CPRA CJ, a purchase offers CJ and a sale keeps UN.
             // Purchases take precedence, so UD_STOCK counts only when EsCompras is off.
             if (EsCompras && !vb::IsNull(rs[QStringLiteral("UD_CPRA")])) unidad = campo("UD_CPRA").trimmed();
             else if (!EsCompras && EsStock && !vb::IsNull(rs[QStringLiteral("UD_STOCK")])) unidad = campo("UD_STOCK").trimmed();
             TxtUnidad->SetText(unidad);
         },
         [&] {
             if (!hallado) return;
             TxtNotas->setPlainText(campo("Descripcion") + vb::vbCrLf + campo("Descripabrev") + vb::vbCrLf + kRaya + vb::vbCrLf +
                                    campo("notas") + vb::vbCrLf + kRaya + vb::vbCrLf + campo("Observaciones") + vb::vbCrLf + kRaya +
                                    vb::vbCrLf);
         },
         [&] {
             if (!hallado) return;
             // The text labelled "Marca" is the description of the article's type, looked up by
             // idTipo.
             const QString marca = db.DatosTabla(QStringLiteral("v_ta_tipoarticulo"), campo("idTipo"),
                                                 QStringLiteral("Descripcion"), QStringLiteral("idTipo"));
             lblDatos->setText(QStringLiteral("Presentación: ") + campo("Presentacion") + vb::vbCrLf +
                               QStringLiteral("Marca...........: ") + marca + vb::vbCrLf + QStringLiteral("Cod. Barra....: ") +
                               campo("codigobarra").trimmed());
         },
         [&] {
             if (!hallado) return;
             const QString proveedor = db.DatosTabla(QStringLiteral("ma_cuentas"), campo("CuentaProveedor"),
                                                     QStringLiteral("Descripcion"), QStringLiteral("codigo"));
             // The supplier's name is cut to 18 characters; the other values are shown at full
             // length.
             lblMasDatos->setText(QStringLiteral("Cod. Prov......: ") + campo("CuentaProveedor") + vb::vbCrLf +
                                  QStringLiteral("Nombre Prov.: ") + proveedor.left(18) + vb::vbCrLf +
                                  QStringLiteral("Art. Prov........: ") + campo("codigoArtProveedor").trimmed());
         },
         [&] {
             if (!hallado) return;
             bool compartido = false;
             // Has a trap of its own inside the step: an error here leaves compartido false, and
             // the label below is still written. Without it the error would end the step and the
             // unit and location would be lost too.
             vb::RunIgnoringErrors({[&] {
                 // The schema has no shared-supplier flag yet: a missing column reads as "NO".
                const QString t = db.DatosTabla(QStringLiteral("ma_cuentasAdic"), campo("CuentaProveedor"),
                                                 QStringLiteral("ProveedorCompartido"), QStringLiteral("codigo"),
                                                 ado::adBSTR, QString(), true, true);
                 // Empty text is ruled out before the conversion, and text that CBool can't
                 // convert raises an error that ends as "NO".
                 compartido = !t.isEmpty() && vb::CBool(vb::Variant(t));
             }});
             lblMasdatos2->setText(QStringLiteral("Ud. Medida...: ") + campo("IdUnidad").trimmed() + vb::vbCrLf +
                                   QStringLiteral("Compartido....: ") +
                                   (compartido ? QStringLiteral("SI") : QStringLiteral("NO")) + vb::vbCrLf +
                                   QStringLiteral("Ubicacion...: ") + campo("ubicacion_habitual").trimmed());
         },
         [&] { db.CierraRecordset(rs); },
         [&] { CargarDepositosGrid(util.Rellena(Codigo, 25)); }});
}

// Makes one ObtieneStock call per deposit, so its cost grows with the number of deposits each time
// an article is shown.
void FrmConsArticulos::CargarDepositosGrid(const QString& IdArticulo) {
    ui::GridModel& g = *MSFlexGrid3;
    g.Clear();
    g.SetCols(3);
    // One heading row and one blank row, the blank being where the first deposit goes.
    g.SetRows(2);
    g.SetFixedCols(1);
    // Title, width and alignment of each column. Column 0 is the fixed one and has no width, so it
    // doesn't show.
    const std::tuple<const char*, int, int> columnas[] = {{"", 0, 1}, {"Deposito", 3000, 1}, {"Stock", 1000, 6}};
    for (int c = 0; c < 3; ++c) {
        const auto& [titulo, ancho, alineacion] = columnas[c];
        g.SetTextMatrix(0, c, QString::fromUtf8(titulo));
        g.SetColWidth(c, ancho);
        g.SetColAlignment(c, alineacion);
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT IdDeposito, Descripcion FROM V_TA_DEPOSITO ORDER BY iddeposito");
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    // Created on demand, since the panel may be filled before InicializaGrids has made the shared
    // object.
    if (!mCmnCptes) mCmnCptes = std::make_unique<ClsCmnCptes>();
    while (rs.State() != 0 && !rs.EOF_()) {
        QString deposito = util.TextoCampo(rs[QStringLiteral("IdDeposito")]).trimmed();
        QString unidad = QStringLiteral("Ignorar");
        const double stock = mCmnCptes->ObtieneStock(IdArticulo, deposito, QStringLiteral("Ignorar"),
                                                     QStringLiteral("Ignorar"), QStringLiteral("Ignorar"), unidad);
        // Writes into the last row and then adds a new blank one. With two deposits the grid grows
        // from 2 rows to 4: the heading, the deposits in rows 1 and 2, and a blank row 3.
        const int r = g.Rows() - 1;
        g.SetTextMatrix(r, 1, util.TextoCampo(rs[QStringLiteral("IdDeposito")]).trimmed() + QStringLiteral("-") +
                                  util.TextoCampo(rs[QStringLiteral("Descripcion")]).trimmed());
        g.SetTextMatrix(r, 2, vb::CStr(vb::Variant(stock)));
        g.SetRows(g.Rows() + 1);
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
}

// Kept as a member so that the picture runs can draw each image they fetch on PctImagen through
// the window.
void FrmConsArticulos::Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino) {
    ImagenEscalada::Escalar_Imagen(Img1, Destino);
}

void FrmConsArticulos::CalculaTamanioEscalado(float W, float H, float BW, float BH, float& w, float& h) {
    ImagenEscalada::AjustaTamanioImagen(W, H, BW, BH, w, h);
}
