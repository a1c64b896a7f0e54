// The purchase's gross-income perceptions by province: a list of provinces with the amount
// each one charged, whose sum the totals window takes as its gross-income perception. One
// instance lives for the whole run (loaded at its first showing, hidden between uses), so the
// lines entered stay from one opening to the next.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace ui {
class ComboBox;
class Label;
class TextBox;
}  // namespace ui

class FrmCargaPercepciones : public QDialog {
    Q_OBJECT
public:
    // The run's instance, created and loaded on first use; released at shutdown.
    static FrmCargaPercepciones& Instancia();
    static void ReleaseInstance();

    bool pAcepto = false;
    vb::Currency pTotalPercepciones;

    ui::ComboBox* CmbProvincias = nullptr;   // Descripcion + 200 blanks + Codigo
    ui::TextBox* txtImporte = nullptr;
    ui::Label* imgAgregar = nullptr;
    ui::Label* imgEliminar = nullptr;
    QTreeWidget* LstPercepciones = nullptr;  // code, name, amount as typed
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void Form_Load();
    void Form_KeyDown(int& KeyCode, int Shift);
    void CmbProvincias_KeyPress(int& KeyAscii);
    void txtImporte_KeyPress(int& KeyAscii);
    void imgAgregar_Click();
    void imgEliminar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // Shows the dialog modally until it hides.
    void Mostrar();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit FrmCargaPercepciones(QWidget* parent = nullptr);
    void LlenarComboProvincias();
};
