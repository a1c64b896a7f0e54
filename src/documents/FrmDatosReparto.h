// The delivery data dialog "Datos de Entrega": estimated date, two lines of the delivery place,
// driver and zone. The caller fills the boxes, shows it and reads them back with Aceptar.
#pragma once
#include <QDialog>
#include <vector>

class QPushButton;
namespace ui {
class TextBox;
}

class FrmDatosReparto : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosReparto(QWidget* parent = nullptr);

    // 0 "FechaEntrega" (10), 1 "Lugar1" (100), 2 "Lugar2" (100), 3 "Chofer" (4), 4 "ZONA".
    std::vector<ui::TextBox*> TxtFields;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    // True when the operator accepted the dialog.
    bool Aceptar = false;

    // Shows the dialog modally through the operator interface (its load runs first).
    void Mostrar();
    // The load: blanks removed from the first four boxes.
    void Form_Load();
    // Accept (also F2): a date that is no date and, with "CHOFER_OBLIGATORIO_REPARTO", a blank
    // driver keep the dialog open with a message.
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
