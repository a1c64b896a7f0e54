// The last prices dialog: the last ten sale lines of one article to one account in vouchers of one
// type, newest first, and the net amount of the line the operator takes back to the voucher.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

class FrmMuestraUltimosPrecios : public QDialog {
    Q_OBJECT
public:
    explicit FrmMuestraUltimosPrecios(QWidget* parent = nullptr);

    QString pIdArticulo;
    QString pCuenta;
    QString pTC;
    vb::Currency pImporte;   // out: the net amount of the line taken
    bool pAceptar = false;   // out: a line was taken

    QLabel* lblDescArticulo = nullptr;
    QTableWidget* ListView1 = nullptr;   // FECHA, COMPROBANTE, CANTIDAD, IMPORTE
    QPushButton* CmdAceptar = nullptr;

    // Loads the list and shows the dialog modally through the operator.
    void Mostrar();
    void Form_Load();
    void CargarDatos();
    // The selected line's amount taken (pAceptar false without one); the dialog closes.
    void CmdAceptar_Click();

    // Columns of the list.
    enum Columna { FECHA = 0, COMPROBANTE = 1, CANTIDAD = 2, IMPORTE = 3 };

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
