// The bond-book picker "Consulta de Chequeras de Bonos": the books of a customer of one bond type
// (only those not yet invoiced when asked), each row with a check box. Accepting hands back the
// ticked books' numbers joined by "," (the selected one when none is ticked); cancelling, or
// closing the window, leaves OUT_NroComprobante as the caller set it.
#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

class frmConsultaBONOS : public QDialog {
    Q_OBJECT
public:
    explicit frmConsultaBONOS(QWidget* parent = nullptr);

    QString IN_Cuenta;
    QString IN_idTipoBONO;
    bool IN_SoloChequerasPendientes = false;
    QString OUT_NroComprobante;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // Lists the books (run once, when the window is first shown).
    void Form_Load();
    // The statement of the list for the inputs.
    QString SentenciaConsulta() const;
    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool mCargada = false;
};
