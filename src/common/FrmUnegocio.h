// The dialog "Cambiar Unidad de Negocio": the business unit and cash box the program works with,
// and the point of sale offered for the voucher type in use.
#pragma once
#include "platform/ui/Controls.h"
#include <QDialog>

class QPushButton;

class FrmUnegocio : public QDialog {
    Q_OBJECT
public:
    explicit FrmUnegocio(QWidget* parent = nullptr);

    QString TCpte;
    bool eFAC = false;

    // The caller sets TCpte and eFAC, runs the load, may put its point of sale into CboPDV,
    // then shows the dialog.
    void Form_Load();
    int Muestra();

    void CargaUnidades(bool Todas);
    void CargaCajas(bool Todas);
    void CargaPuntosVenta();
    void cboUnegocio_Click();
    void cmdSiguiente_Click();

    ui::Label* LBLUNEG;
    ui::Label* Label8;
    ui::ComboBox* cboUnegocio;
    ui::Label* Label9;
    ui::ComboBox* cboCaja;
    ui::Label* Label1;
    ui::ComboBox* CboPDV;
    QPushButton* cmdSiguiente;

private:
    QString CodigoUnidad() const;   // the first 4 characters of the unit chosen, trimmed
};
