// The fiscal printer's utility window: the model and port, the printer's state, the X report, the
// Z closing of the fiscal day, the cancel of a voucher left open; for the simulator, its paper and
// communication faults. The report's lines are listed in the window.
#pragma once
#include "fiscal/ImpresoraFiscal.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class PRNFiscal : public QDialog {
    Q_OBJECT
public:
    explicit PRNFiscal(QWidget* parent = nullptr);

    // Shows the window modally through the operator interface and releases it on close.
    static void Muestra(QWidget* parent = nullptr);

    QLabel* lblModelo = nullptr;
    QListWidget* lstEstado = nullptr;
    QListWidget* lstInforme = nullptr;
    QPushButton* cmdInformeX = nullptr;
    QPushButton* cmdCierreZ = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QCheckBox* chkSinPapel = nullptr;        // only for the simulator
    QCheckBox* chkSinComunicacion = nullptr;

    void cmdInformeX_Click();
    void cmdCierreZ_Click();
    void cmdCancelar_Click();
    void chkFallas_Click();
    // The state list read again from the printer.
    void ActualizaEstado();

private:
    void MuestraInforme(bool hecho, const fiscal::InformeFiscal& informe, const QString& mensaje);
};
