// "Procesando . . .": the progress of a supplier-debit batch. The left grid lists the vouchers
// of the batch (read from the work-mode text when the window loads), the right one the vouchers
// generated so far, row by row as the batch writes them. It generates nothing and runs no
// statement; "&Cancelar" does nothing, so nothing here stops a batch.
#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
namespace ui {
class GridModel;
class GridView;
}  // namespace ui

class FrmCpteXLote : public QDialog {
    Q_OBJECT
public:
    explicit FrmCpteXLote(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    ui::GridModel* MSFlexGrid1 = nullptr;   // the batch's vouchers
    ui::GridModel* MSFlexGrid2 = nullptr;   // the vouchers generated
    ui::GridView* VistaGrid1 = nullptr;
    ui::GridView* VistaGrid2 = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Fills the left grid from the work-mode text, one empty right row per record.
    void Form_Load();
    // Loaded the first time, then shown modeless.
    void Muestra();
    // Row Fila (1 for the first record) of the right grid gets the type and the point of sale,
    // number and letter of the voucher generated; the window repaints. A row of no record is
    // left alone.
    void EscribeGenerado(int Fila, const QString& TC, const QString& Comprobante);
    void cmdCancelar_Click();

private:
    void PreparaGrillas();
    bool mCargada = false;
};
