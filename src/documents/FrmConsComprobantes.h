// The voucher query dialog "Consulta de Comprobantes": the modal picker of a stored or pending
// voucher of one type or query key ("RM/PENDIENTES", "NP", ...), narrowed by the caller's
// condition. When it is shown it lists the matching vouchers; accepting (the button, a double
// click, Enter) leaves the chosen one in NroComprobante and, by type, IdComplemento or Proveedor;
// cancelling touches none of them. No search boxes, icons or sorting in this form.
#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

class FrmConsComprobantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(QWidget* parent = nullptr);

    QString TC;
    QString filtro;
    QString NroComprobante;
    QString IdComplemento;
    QString Proveedor;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // The query run: the key turned into its type, the columns laid out, the list filled.
    void ConsultaCptes();
    // The statement of the run for the current type and marks (the key already converted).
    QString SentenciaConsulta() const;
    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool mPendientes = false;   // the key asked for pending vouchers
    bool mTransporte = false;   // the key asked for the transport trip's delivery notes
    bool mCargada = false;      // the first run happened when the window was shown
    void Encolumnar();
};
