// The occasional-customer form: the data of a customer not yet in the chart of accounts, filled
// by the operator or from the tax agency's registry by the CUIT, taken for an occasional customer
// ([F3]) or cancelled. Creating a habitual customer's account ([F2]) is not available yet.
#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

class FrmCliEventual : public QDialog {
    Q_OBJECT
public:
    explicit FrmCliEventual(QWidget* parent = nullptr);

    bool esCliente = false;   // in, before the load: the form works on a customer
    bool Aceptar = false;     // out: [F2] or [F3] ended the form
    QString gCodigo;          // out: the account [F2] created; empty after [F3]

    std::vector<ui::TextBox*> TxtFields;     // found by data field through Campo
    std::array<QLabel*, 4> lblDetalle{};     // 0 document type, 1 province, 3 VAT condition
    QLabel* LblProceso = nullptr;            // the progress label
    QPushButton* CmdAceptar = nullptr;       // "[F2] Cliente Habitual"
    QPushButton* CmdEventual = nullptr;      // "[F3] Cliente Eventual"
    QPushButton* CmdCancelar = nullptr;      // "[ESC] &Cancelar"
    QPushButton* CmdValidaCuit = nullptr;    // "[F7] &Obtener Datos AFIP"

    ui::TextBox* Campo(const QString& DataField) const;

    // The load: captions of the mode, "1" in the VAT condition box validated, and the habitual
    // button disabled when the settings allow occasional customers only.
    void Form_Load();
    // Shows the form modally through the operator.
    void Mostrar();
    // The box's code checked against its table (VAT condition, document type); false when refused,
    // with the reason in the progress label.
    bool CampoValida(ui::TextBox* Texto);
    // F5: the lookup of the box in use, when it has a table.
    void Consultar();
    // [F7]: the CUIT of the document box looked up in the tax agency's registry.
    void CmdValidaCuit_Click();
    void CmdAceptar_Click();
    void CmdEventual_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::TextBox* mCajaActual = nullptr;
};
