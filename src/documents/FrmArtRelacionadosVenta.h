// "Articulos Relacionados por Venta": beside the voucher (not modal), the articles customers
// bought together with one article, most frequent first, with price and stock. A new request for
// another article refills it; one for the same article only brings it to the front.
#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
namespace ui {
class GridModel;
class GridView;
}  // namespace ui

class FrmArtRelacionadosVenta : public QWidget {
    Q_OBJECT
public:
    explicit FrmArtRelacionadosVenta(QWidget* parent = nullptr);

    QString jArt;   // the article, set before Form_Load

    QLabel* LblArt = nullptr;
    ui::GridModel* MSFlexGrid1 = nullptr;
    ui::GridView* VistaGrid1 = nullptr;
    QPushButton* CmdSalir = nullptr;

    // The heading row and one empty row, seven columns.
    void InicializaGrid();
    // The heading and the list for the article Art; an empty code runs no query.
    void MostrarRelacionadosArt(const QString& Art);
    void Form_Load();
    // The window for jArt: shown and filled the first time or for another article, else only raised.
    void Muestra(const QString& articulo);
    void CmdSalir_Click();

    // The statement of the list for an article code (filled to its stored width, a literal).
    static QString SentenciaRelacionados(const QString& articulo);

private:
    // Beside its voucher window, level with its top: to the right when the screen has room, else
    // to the left, else against the screen's right edge (the voucher's menus stay in reach).
    void ColocaAlLado();

    QString mMostrado;   // the article the list holds
    bool mCargado = false;
};
