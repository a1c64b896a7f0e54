// The article data sheet (see frmDatosImagen.h): its controls and their layout, the article's
// data rows, notes, offers and thumbnail. The stock rows are in frmDatosImagen_Stock.cpp.
#include "articles/frmDatosImagen.h"
#include "imagenes/FrmImgNew.h"
#include "imagenes/ImagenEscalada.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_ParametrosFormulario.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "cpte/VentanaCpte.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <functional>

namespace {

// The design sizes, in twips.
constexpr int kAnchoVentana = 4485;
constexpr int kAltoVentana = 7350;
constexpr int kAnchoImagen = 4455;
constexpr int kAltoBoton = 375;
constexpr int kAnchoBoton = 2055;
constexpr long kColorRayado = 12632256;   // light grey
const QString kRayaImagen = QStringLiteral("----------------------------------------------------");

// One step that may fail: a failure is skipped, the caller goes on. True when it ran.
bool Intenta(const std::function<void()>& paso) {
    // Only a VbError is skipped; any other exception goes on to the caller. What the step did
    // before failing stays done.
    try {
        paso();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

QString Texto(ado::Recordset& rs, const QString& campo) { return kTexto.TextoCampo(rs[campo]); }

int PxX(const QWidget* w, double twips) { return ui::TwipsToPixelsX(twips, w); }
int PxY(const QWidget* w, double twips) { return ui::TwipsToPixelsY(twips, w); }

}  // namespace

// The controls are created and placed first because ReiniciaGrilla takes the column widths from
// the grid view's width. Form_Load comes last, so the form's stored settings are read over the
// design sizes and not replaced by them.
frmDatosImagen::frmDatosImagen(QWidget* Duenio) : QWidget(Duenio, Qt::Tool) {
    setObjectName(QStringLiteral("frmDatosImagen"));
    setWindowTitle(QStringLiteral("Datos Articulos"));
    // Showing the sheet leaves the keyboard with the window the operator is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    PicImagen = new ui::PictureBox(this);
    PicImagen->setObjectName(QStringLiteral("PicImagen"));
    // Double clicks on the picture are caught in eventFilter, which this line connects.
    PicImagen->installEventFilter(this);
    cmdFichaStock = new QPushButton(QStringLiteral("Ficha de Stock"), this);
    cmdFichaStock->setObjectName(QStringLiteral("cmdFichaStock"));
    CmdVer = new QPushButton(QStringLiteral("Ver imagen"), this);
    CmdVer->setObjectName(QStringLiteral("CmdVer"));
    MSFlexGrid1 = std::make_unique<ui::GridModel>();
    VistaGrilla = new ui::GridView(MSFlexGrid1.get(), this);
    VistaGrilla->setObjectName(QStringLiteral("MSFlexGrid1"));
    TxtNotas = new QPlainTextEdit(this);
    TxtNotas->setObjectName(QStringLiteral("TxtNotas"));
    TxtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(cmdFichaStock, &QPushButton::clicked, this, [this] { cmdFichaStock_Click(); });
    connect(CmdVer, &QPushButton::clicked, this, [this] { CmdVer_Click(); });
    resize(PxX(this, kAnchoVentana), PxY(this, kAltoVentana));
    PicImagen->setGeometry(0, 0, PxX(this, kAnchoImagen), PxY(this, 2895));
    cmdFichaStock->setGeometry(PxX(this, 120), PxY(this, 2640), PxX(this, kAnchoBoton), PxY(this, kAltoBoton));
    CmdVer->setGeometry(PxX(this, 2280), PxY(this, 2640), PxX(this, kAnchoBoton), PxY(this, kAltoBoton));
    VistaGrilla->setGeometry(0, PxY(this, 3000), PxX(this, kAnchoImagen), PxY(this, 2655));
    TxtNotas->setGeometry(0, PxY(this, 5760), PxX(this, kAnchoImagen), PxY(this, 1575));
    ReiniciaGrilla();
    Form_Load();
}

// Unloaded with its owner too: the sheet's width is kept for the next run.
frmDatosImagen::~frmDatosImagen() {
    // A sheet that was closed has already run Form_Unload and carries the mark, so its deletion
    // does not save again. One destroyed with its owner has no such property, which reads as
    // false, and saves here.
    if (!property("descargada").toBool()) Form_Unload();
}

void frmDatosImagen::Form_Load() {
    // When the setting cannot be read the folder stays empty, and MostrarImagen then looks under
    // the program folder.
    Intenta([this] { mRutaImagenes = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed(); });
    Intenta([this] { ModGlobal::LeeParametrosFormulario(this, QString()); });
}

void frmDatosImagen::Form_Unload() {
    // Marked before the save, so that a save that fails is not tried again by the destructor.
    setProperty("descargada", true);
    Intenta([this] { ModGlobal::GrabaParametrosFormulario(this, QString()); });
}

void frmDatosImagen::closeEvent(QCloseEvent* e) {
    // The settings are saved while the window still exists as it was shown. The deletion further
    // down waits for the event loop, because this object is still handling its own close event.
    Form_Unload();
    QWidget::closeEvent(e);
    // Unloaded: the owner makes a new one on its next use.
    if (e->isAccepted()) deleteLater();
}

void frmDatosImagen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

// The layout follows the window's size: the picture takes 30 % of the height, the grid 45 % and
// the notes 25 %, each as wide as the window less 300 twips; the buttons under the picture.
void frmDatosImagen::Form_Resize() {
    // The shares are worked out in twips with whole-number division and turned into pixels only
    // when a control is placed. With a height of 7350 the picture gets 2205, the buttons start at
    // 2225, and the grid starts at 2600 with a height of 3307.
    const int ancho = ui::PixelsToTwipsX(width(), this);
    const int alto = ui::PixelsToTwipsY(height(), this);
    const int anchoImagen = ancho - 300;
    const int altoImagen = alto * 30 / 100;
    const int topBotones = altoImagen + 20;
    const int topGrilla = altoImagen + 20 + kAltoBoton;
    const int altoGrilla = alto * 45 / 100;
    Intenta([&] { PicImagen->setGeometry(0, 0, PxX(this, kAnchoImagen), PxY(this, altoImagen)); });
    Intenta([&] { cmdFichaStock->move(cmdFichaStock->x(), PxY(this, topBotones)); });
    Intenta([&] { CmdVer->move(CmdVer->x(), PxY(this, topBotones)); });
    Intenta([&] {
        VistaGrilla->setGeometry(0, PxY(this, topGrilla), PxX(this, anchoImagen), PxY(this, altoGrilla));
    });
    Intenta([&] {
        TxtNotas->setGeometry(0, PxY(this, topGrilla + altoGrilla + 20), PxX(this, anchoImagen),
                              PxY(this, alto * 25 / 100));
    });
    Intenta([&] {
        // For a width of 4185 the columns get 1892 and 1992, which leaves about 300 twips of the
        // grid free.
        MSFlexGrid1->SetColWidth(1, anchoImagen / 2 - 200);
        MSFlexGrid1->SetColWidth(2, anchoImagen / 2 - 100);
    });
    // The picture's box changed: drawn again at its new size.
    Intenta([this] { Escalar_Imagen(Picture1, PicImagen); });
}

// Emptied, three columns (the fixed one too narrow to show), the header row blank, two rows.
void frmDatosImagen::ReiniciaGrilla() {
    ui::GridModel& g = *MSFlexGrid1;
    g.Clear();
    // Row 0 is the header and row 1 the blank row that AgregaFila fills next; with the header
    // alone the first pair would land in it.
    g.SetRows(2);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(0, c, QString());
    const int ancho = ui::PixelsToTwipsX(VistaGrilla->width(), this);
    g.SetColWidth(0, 10);
    g.SetColWidth(1, ancho / 2 - 200);
    g.SetColWidth(2, ancho / 2 - 100);
    g.SetColAlignment(1, ui::flexAlignLeftCenter);
    g.SetColAlignment(2, ui::flexAlignLeftCenter);
}

void frmDatosImagen::AgregaFila(const QString& Etiqueta, const QString& Valor) {
    ui::GridModel& g = *MSFlexGrid1;
    // The last row is kept blank and waiting: the pair goes into it and a new blank one is added
    // behind. After ReiniciaGrilla there are 2 rows, so the first pair lands in row 1 and the
    // count becomes 3. Code that adds rows by itself must leave such a row at the end.
    const int fila = g.Rows() - 1;
    g.SetTextMatrix(fila, 1, Etiqueta);
    g.SetTextMatrix(fila, 2, Valor);
    g.SetRows(g.Rows() + 1);
}

QString frmDatosImagen::Notas() const { return TxtNotas->toPlainText(); }

void frmDatosImagen::inicializa() {
    Intenta([this] {
        // The sheet goes 20 twips to the right of its owner, at the top and with the owner's
        // height, keeping its own width. Without an owner it stays where it is.
        QWidget* duenio = parentWidget();
        if (duenio == nullptr) return;
        const QRect marco = duenio->geometry();
        setGeometry(marco.left() + marco.width() + PxX(this, 20), 0, width(), marco.height());
        update();
    });
    Intenta([this] { ReiniciaGrilla(); });
    // Forgetting the code lets cargarArticulo load the same article again; otherwise it would take
    // it as already shown and leave the sheet empty. mArticuloFicha is kept, so the stock button
    // still has its article.
    mArticuloMostrado.clear();
    TxtNotas->clear();
    Picture1 = QPixmap();
}

void frmDatosImagen::Mostrar(const QRect& Lugar) {
    setGeometry(Lugar);
    show();
}

void frmDatosImagen::Ocultar() { hide(); }

// Loads one article in a fixed order: data rows, stock rows, stripes, picture, notes and offers.
// The recordset stays on the article's row throughout and the later steps read from it. Each step
// runs in its own Intenta, so a field or a lookup that fails with a VbError costs only its own
// part of the sheet.
void frmDatosImagen::cargarArticulo(const QString& IdArticulo, VentanaCpte& formulario, bool lValidacionfinal) {
    if (lValidacionfinal) return;
    // The same code, whatever its case or surrounding blanks, is not queried again.
    if (IdArticulo.trimmed().compare(mArticuloMostrado.trimmed(), Qt::CaseInsensitive) == 0) return;
    // Noted before the query, so a code that is not found is not searched again until another code
    // comes or inicializa runs.
    mArticuloMostrado = IdArticulo;
    mArticuloFicha = IdArticulo;
    // A blank code stops before the clearing, so the rows and notes on the sheet remain, while
    // mArticuloFicha is already blank and the stock button asks for an article.
    if (IdArticulo.trimmed().isEmpty()) return;
    TxtNotas->clear();
    Intenta([this] { ReiniciaGrilla(); });
    // Cleared before the search, so that a double click cannot open the former article's picture
    // when this one is not found.
    mRutaImagen.clear();

    ado::Recordset rs;
    bool hay = false;
    // A query that fails leaves `hay` false and is treated like an article that does not exist.
    Intenta([&] {
        QString sql = QStringLiteral("SELECT * FROM VT_MA_ARTICULOS WHERE IDARTICULO='") +
                      kTexto.Rellena(IdArticulo, 25) + QStringLiteral("'");
        ModGlobal::gDB.Get().AbrirRecordset(sql, rs);
        hay = rs.State() == ado::adStateOpen && !rs.EOF_();
    });
    if (!hay) return;
    QString unidad;
    // A unit that cannot be read stays empty, and the minimum and maximum row below is still
    // written without it.
    Intenta([&] {
        unidad = ModGlobal::gDB.Get().DatosTabla(QStringLiteral("v_ta_unidad"), Texto(rs, QStringLiteral("IdUnidad")).trimmed(),
                                                 QStringLiteral("Descripcion"), QStringLiteral("idunidad"));
    });
    Intenta([&] { mRutaImagen = Texto(rs, QStringLiteral("RutaImagen")).trimmed(); });

    // The data rows: most only when they hold something.
    const auto siHay = [&](const QString& etiqueta, const char* campo) {
        Intenta([&] {
            const QString valor = Texto(rs, QLatin1String(campo)).trimmed();
            if (!valor.isEmpty()) AgregaFila(etiqueta, valor);
        });
    };
    siHay(QString::fromUtf8("Presentación"), "Presentacion");
    // The article view here is the article table itself (so the searches through it keep the
    // table's indexes): the type's and the supplier's names are read by their codes.
    Intenta([&] {
        const QString marca = ModGlobal::gDB.Get()
                                  .DatosTabla(QStringLiteral("V_TA_TIPOARTICULO"), Texto(rs, QStringLiteral("IdTipo")).trimmed(),
                                              QStringLiteral("Descripcion"), QStringLiteral("IdTipo"))
                                  .trimmed();
        if (!marca.isEmpty()) AgregaFila(QStringLiteral("Marca"), marca);
    });
    siHay(QStringLiteral("Cod. Barra"), "codigobarra");
    // This row is written even without a supplier; an empty account only saves the lookup of its
    // name.
    Intenta([&] {
        const QString cuenta = Texto(rs, QStringLiteral("CuentaProveedor")).trimmed();
        const QString proveedor = cuenta.isEmpty() ? QString()
                                                   : ModGlobal::gDB.Get().DatosTabla(QStringLiteral("MA_CUENTAS"), cuenta,
                                                                                     QStringLiteral("Descripcion"),
                                                                                     QStringLiteral("Codigo"));
        AgregaFila(QStringLiteral("Cod. Prov."), cuenta + QLatin1Char(' ') + proveedor.trimmed());
    });
    siHay(QStringLiteral("Ubicacion"), "ubicacion_habitual");
    siHay(QStringLiteral("Ult.Cambio Costo"), "fhultimocosto");
    // Also written when the values are empty. A reorder point of 5, a maximum of 20 and the unit
    // "Kilo" give "5 / 20 Kilo".
    Intenta([&] {
        AgregaFila(QStringLiteral("Minimo / Maximo "), Texto(rs, QStringLiteral("PuntoPedido")) + QStringLiteral(" / ") +
                                                           Texto(rs, QStringLiteral("PuntoMaximo")) + QLatin1Char(' ') + unidad);
    });
    Intenta([&] {
        const QString procedencia = Texto(rs, QStringLiteral("procedencia"));
        if (!procedencia.trimmed().isEmpty()) AgregaFila(QStringLiteral("Mas datos "), procedencia);
    });
    // Declared outside the step because Ofertas tests the same text at the end.
    QString stockOferta;
    Intenta([&] {
        stockOferta = Texto(rs, QStringLiteral("stockoferta"));
        if (kTexto.TextoACurrency(stockOferta) > vb::Currency())
            AgregaFila(QStringLiteral("OFERTA HASTA AGOTAR"), stockOferta.trimmed());
    });

    // The stock rows must be in the grid before the stripes are painted, since the loop colours
    // only the rows that exist by then. The offers are added later and get no stripe.
    cargaStock(IdArticulo);
    Intenta([this] {
        ui::GridModel& g = *MSFlexGrid1;
        // Odd rows are coloured: with 8 rows these are 1, 3, 5 and 7, the last being the blank row
        // that waits for the next pair.
        for (int r = 1; r <= g.Rows() - 1; r += 2) {
            g.SetCellBackColorAt(r, 1, kColorRayado);
            g.SetCellBackColorAt(r, 2, kColorRayado);
        }
    });
    MostrarImagen(IdArticulo);

    Intenta([&] {
        // Each text on its own lines (the box's line end).
        const QString fin = QStringLiteral("\n");
        // The whole text is put together before the box is touched, so one field that cannot be
        // read leaves the notes empty, as they were cleared above, and not half filled.
        TxtNotas->setPlainText(Texto(rs, QStringLiteral("Descripcion")) + fin + Texto(rs, QStringLiteral("Descripabrev")) +
                               fin + kRayaImagen + fin + Texto(rs, QStringLiteral("notas")) + fin + kRayaImagen + fin +
                               Texto(rs, QStringLiteral("Observaciones")) + fin + kRayaImagen + fin);
    });
    // Comes last because its rows are appended under those already in the grid.
    Intenta([&] { Ofertas(IdArticulo, formulario, stockOferta); });
}

// The first offer of the voucher's price list valid at the server's time, for articles with
// stock kept for an offer.
void frmDatosImagen::Ofertas(const QString& IdArticulo, VentanaCpte& formulario, const QString& StockOferta) {
    if (!(kTexto.TextoACurrency(StockOferta) > vb::Currency())) return;
    // A voucher without this box, or with a blank price list, has no offers to show.
    ui::TextBox* caja = formulario.Campo(QStringLiteral("IDLISTA"));
    const QString lista = caja ? caja->Text() : QString();
    if (lista.trimmed().isEmpty()) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Both ends of the period are compared with the server's time, so the clock of this computer
    // plays no part. The limits are inclusive.
    const QString desde = db.SQLValue(vb::Variant(ModGlobal::FechaHoraServidor()), QStringLiteral("'"));
    const QString hasta = db.SQLValue(vb::Variant(ModGlobal::FechaHoraServidor()), QStringLiteral("'"));
    QString sql = QStringLiteral("SELECT precio9,cantidadof2,PRECIO10,CantidadOf3,FhOfertaDesde,FhOfertaHasta,Precio5 "
                                 "FROM V_MA_PRECIOS WHERE (FhOfertaDesde<=") +
                  desde + QStringLiteral(" and FhOfertaHasta>=") + hasta + QStringLiteral(") AND IDLISTA='") +
                  kTexto.Rellena(lista, 4) + QStringLiteral("' AND IDARTICULO='") + kTexto.Rellena(IdArticulo, 25) +
                  QStringLiteral("' AND TIPOLISTA='V'");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen || rs.EOF_()) return;
    ui::GridModel& g = *MSFlexGrid1;
    // The extra row leaves the waiting one blank as a separator. With 10 rows, row 9 stays blank,
    // the count becomes 11, and row 10 turns bold and receives the heading through AgregaFila.
    g.SetRows(g.Rows() + 1);
    g.SetCellFontBoldAt(g.Rows() - 1, 1, true);
    AgregaFila(QStringLiteral("Ofertas disponibles"), QString());
    AgregaFila(QStringLiteral("Vigencia"), Texto(rs, QStringLiteral("FhOfertaDesde")) + QStringLiteral(" a ") +
                                               Texto(rs, QStringLiteral("FhOfertaHasta")));
    // Again one blank row, between the period and the prices.
    g.SetRows(g.Rows() + 1);
    AgregaFila(QStringLiteral("Precio Oferta"), Texto(rs, QStringLiteral("Precio5")));
    // The numbers in the field names do not match: cantidadof2 goes with precio9 and CantidadOf3
    // with PRECIO10. A quantity of 6 at a price of 90 shows as "Más de 6" beside 90.
    AgregaFila(QString::fromUtf8("Más de ") + Texto(rs, QStringLiteral("cantidadof2")), Texto(rs, QStringLiteral("precio9")));
    AgregaFila(QString::fromUtf8("Más de ") + Texto(rs, QStringLiteral("CantidadOf3")), Texto(rs, QStringLiteral("PRECIO10")));
}

void frmDatosImagen::MostrarImagen(const QString& IdArticulo) {
    const QString codigo = IdArticulo.trimmed();
    if (codigo.isEmpty()) return;
    QPixmap imagen;
    QString ruta;
    // A code that could lead outside the folder never becomes a path; it ends in the branch for an
    // article without a thumbnail.
    if (Rt_ImgThumbs::CodigoSeguro(codigo)) {
        // Without a pictures folder the thumbnails are looked for under the program folder.
        const QString carpeta = Rt_ImgThumbs::RutaAbsoluta(mRutaImagenes);
        // The thumbs3 folder holds the thumbnails fitted into 200x240. The name is the bare code
        // with no number behind it, so only the article's picture number 0 is found.
        ruta = (carpeta.isEmpty() ? Rt_ImgThumbs::RutaAbsoluta(QStringLiteral("thumbs3/"))
                                  : carpeta + QStringLiteral("thumbs3/")) +
               codigo + QStringLiteral(".bmp");
        // A file that is there but holds no readable picture gives a null image and is treated as
        // missing.
        if (QFileInfo(ruta).isFile()) imagen = QPixmap::fromImage(Rt_ImgThumbs::LeeImagen(ruta));
    }
    // The picture is kept unscaled, so that Form_Resize can fit it again from the original each
    // time the window changes.
    Picture1 = imagen;
    if (imagen.isNull()) {
        // No thumbnail: nothing of the article shown before stays beside this one.
        PicImagen->setToolTip(QString());
        PicImagen->Cls();
        PicImagen->SetPicture(QPixmap());
        return;
    }
    PicImagen->setToolTip(ruta);
    Escalar_Imagen(Picture1, PicImagen);
}

void frmDatosImagen::Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino) {
    // Form_Resize also comes here when no article has a picture loaded, and then there is nothing
    // to draw.
    if (Img1.isNull()) return;
    ImagenEscalada::Escalar_Imagen(Img1, Destino);
}

void frmDatosImagen::cmdFichaStock_Click() {
    // Tests the code that inicializa does not clear, so the button still works after the sheet was
    // emptied.
    if (mArticuloFicha.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un articulo"), ui::vbOKOnly);
        return;
    }
    QString parametro = QStringLiteral("@IDARTICULO=") + mArticuloFicha;
    qint64 pid = 0;
    ModGlobal::MenuExes(QStringLiteral("SHELL:V_CONS_FICHA_STOCK.EXE"), parametro, pid);
}

void frmDatosImagen::Picture1_DblClick() {
    // Opens the picture path stored with the article, not the thumbnail on the sheet; an article
    // can therefore show a thumbnail and still have nothing to open here, or the reverse.
    if (mRutaImagen.isEmpty()) return;
    FrmImgNew::Muestra(mRutaImagen, this);
}

void frmDatosImagen::CmdVer_Click() { Picture1_DblClick(); }

bool frmDatosImagen::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true ends the event here, so the picture box does not handle the double click as
    // well; other events go on as usual.
    if (objeto == PicImagen && evento->type() == QEvent::MouseButtonDblClick) {
        Picture1_DblClick();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
