// The article data sheet "Datos Articulos": a small tool window owned by the voucher window that
// shows, for the article of the line the cashier is on, its data rows, the stock of each
// warehouse with what pending customer orders take and pending purchase orders bring, the valid
// quantity offers of the voucher's price list, its thumbnail and its texts. It lives while the
// voucher window lives; closing it by its close box unloads it (the owner makes it again).
#pragma once
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class VentanaCpte;
namespace ui {
class GridModel;
class GridView;
class PictureBox;
}  // namespace ui

class frmDatosImagen : public QWidget {
    Q_OBJECT
public:
    // Owned by `Duenio` (the voucher window), never shown on the taskbar; Form_Load runs here.
    explicit frmDatosImagen(QWidget* Duenio);
    ~frmDatosImagen() override;

    // Places the sheet at the right of its owner's frame and clears it; the next load of any
    // code, the last one too, reads it again.
    void inicializa();
    // Loads the article into the sheet, unless `lValidacionfinal` (the owner walks its rows) or
    // the code is the one shown (trimmed, without regard to case). The price list of the offers
    // is the owner's "IDLISTA" box. A blank code forgets the code and keeps what is shown.
    void cargarArticulo(const QString& IdArticulo, VentanaCpte& formulario, bool lValidacionfinal);
    // The article's thumbnail ("thumbs3" of the pictures folder) drawn fitted and centred; no
    // file or an unreadable one clears the picture, silently.
    void MostrarImagen(const QString& IdArticulo);
    // The stock rows of the article (frmDatosImagen_Stock.cpp).
    void cargaStock(const QString& Codigo);
    // What pending purchase orders bring of the article to the warehouse in `unidad` (the
    // article's unit): 0 or more.
    double PedidoEnOtrasOCsxDeposito(const QString& unidad, const QString& Articulo, const QString& Deposito);
    // The picture fitted and centred into the box (the shared fitting rule).
    void Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino);

    void cmdFichaStock_Click();
    void CmdVer_Click();
    void Picture1_DblClick();

    // Its real width in pixels, its place and showing beside the owner.
    int Width() const { return width(); }
    void Mostrar(const QRect& Lugar);
    void Ocultar();
    bool Visible() const { return isVisible(); }
    QRect Lugar() const { return geometry(); }

    // What the sheet holds, for the owner and the tests.
    ui::GridModel& Grilla() { return *MSFlexGrid1; }
    QString Notas() const;
    const QPixmap& Imagen() const { return Picture1; }
    QString ArticuloFicha() const { return mArticuloFicha; }
    QString RutaImagen() const { return mRutaImagen; }

    std::unique_ptr<ui::GridModel> MSFlexGrid1;
    ui::GridView* VistaGrilla = nullptr;
    ui::PictureBox* PicImagen = nullptr;
    QPixmap Picture1;   // the thumbnail as read from its file
    QPushButton* cmdFichaStock = nullptr;
    QPushButton* CmdVer = nullptr;
    QPlainTextEdit* TxtNotas = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void ReiniciaGrilla();
    // One row appended: label in column 1 and value in column 2 of the last row, then one row more.
    void AgregaFila(const QString& Etiqueta, const QString& Valor);
    void Ofertas(const QString& IdArticulo, VentanaCpte& formulario, const QString& StockOferta);

    QString mArticuloMostrado;
    QString mArticuloFicha;
    QString mRutaImagen;
    QString mRutaImagenes;
};
