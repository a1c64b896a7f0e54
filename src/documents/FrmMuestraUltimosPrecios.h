// The last prices dialog: the last ten sale lines of one article to one account in vouchers of one
// type, newest first, and the net amount of the line the operator takes back to the voucher. In
// purchase mode it shows the purchase captions and columns and lists nothing.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QLabel;
class QPushButton;
class QTableWidget;

class FrmMuestraUltimosPrecios : public QDialog {
    Q_OBJECT
public:
    explicit FrmMuestraUltimosPrecios(QWidget* parent = nullptr);

    bool pCompras = false;   // in: purchase mode
    QString pIdArticulo;
    QString pCuenta;
    QString pTC;
    vb::Currency pImporte;   // out: the net amount of the line taken
    bool pAceptar = false;   // out: a line was taken

    QLabel* lblDescArticulo = nullptr;
    QLabel* Label1 = nullptr;
    QTableWidget* ListView1 = nullptr;   // columns by key: FECHA, COMPROBANTE, CANTIDAD, IMPORTE (, PROVEEDOR)
    QPushButton* CmdAceptar = nullptr;

    // Loads the list and shows the dialog modally through the operator.
    void Mostrar();
    void Form_Load();
    // The columns of the mode; an error goes to the error dialog ("InicializaLst()"): retry the
    // step, ignore the next one, abort leaves the columns added so far.
    void InicializaLst();
    void CargarDatos();
    // The selected line's amount taken (pAceptar false without one); the dialog hides.
    void CmdAceptar_Click();
    // Escape and the close box: nothing taken.
    void Descarta();

    // The position of the column with that key; -1 when the list has none.
    int Columna(const QString& clave) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList mClaves;   // the key of each column, in order
    void AgregaColumna(const QString& clave, const QString& titulo, int ancho);
};
