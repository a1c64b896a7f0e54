// The article lookup window in its loading-list mode: the voucher's price list, price class and
// sale condition, a code box (F5 looks the sales articles up) and a quantity box whose Enter adds
// the row to the loading list; F2 hands the list to the window that opened it and closes, Esc
// closes without handing anything back. Modeless.
#pragma once
#include "articles/StuffBorrador.h"
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class ClsCmnCptes;
class QLabel;
class QPushButton;

namespace ui {
class GridModel;
class GridView;
class TextBox;
}  // namespace ui

class FrmConsArticulos : public QWidget {
    Q_OBJECT
public:
    explicit FrmConsArticulos(QWidget* parent = nullptr);
    ~FrmConsArticulos() override;

    bool DesdeForm = false;   // opened from a voucher: F2 hands the loading list to Destino
    bool EsCompras = false;
    bool EsVentas = false;
    QString jDeposito;
    DestinoBorrador* Destino = nullptr;   // the opener, when DesdeForm
    // Set by the destination when it refused the list handed back: the window stays open.
    bool BorradorRechazado = false;

    std::vector<ui::TextBox*> txtFields;   // 3 "CLASE", 7 "LISTA", 8 "CVENTA"
    QLabel* LblDescLPrecios = nullptr;
    QLabel* LblDescClasePrecio = nullptr;
    QLabel* LblDescCondicionVenta = nullptr;
    ui::TextBox* TxtCodigo = nullptr;      // article code; F5 looks it up
    ui::TextBox* TxtCantidad = nullptr;    // quantity; Enter adds the row
    QLabel* LblDescArticulo = nullptr;
    ui::GridModel* MSFlexGrid2 = nullptr;  // the loading list
    ui::GridView* VistaBorrador = nullptr;
    ui::TextBox* txtEdit2 = nullptr;       // the loading list's cell editor (hidden)
    QPushButton* CmdAceptar = nullptr;     // "F2-Aceptar y Cerrar"

    // The three header boxes checked; a code that does not exist is told and emptied.
    void Validar();
    // The loading list laid out, its heading row and one empty row.
    void InicializaGrids();
    // F5 in the code box: the sales articles listed; the code chosen goes into the box.
    void ConsultaArticulo();
    // The code and quantity typed added as the list's last row (an unknown code is refused).
    bool AgregaFila();
    // The current row of the loading list removed.
    void QuitaFila();
    // F2: the loading list handed back when opened from a voucher; closes unless refused.
    void CmdAceptar_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidaCaja(ui::TextBox* Caja);
    std::unique_ptr<ClsCmnCptes> mCmnCptes;
};
