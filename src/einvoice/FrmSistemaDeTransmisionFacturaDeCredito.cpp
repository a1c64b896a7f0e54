// The MiPyME transmission-system dialog: Enter accepts the selected item, Escape cancels.
#include "einvoice/FrmSistemaDeTransmisionFacturaDeCredito.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QPushButton>
#include <QVBoxLayout>

FrmSistemaDeTransmisionFacturaDeCredito::FrmSistemaDeTransmisionFacturaDeCredito(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSistemaDeTransmisionFacturaDeCredito"));
    setWindowTitle(QStringLiteral("Tipo de transmision Factura de Credito MiPyme"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    lstSistemas = new ui::ListBox(this);
    lstSistemas->setObjectName(QStringLiteral("lstSistemas"));
    lstSistemas->AddItem(QStringLiteral("TRANSFERENCIA AL SISTEMA DE CIRCULACION ABIERTA SCA"));
    lstSistemas->AddItem(QStringLiteral("AGENTE DE DEPOSITO COLECTIVO ADC"));
    lstSistemas->setMinimumWidth(lstSistemas->sizeHintForColumn(0) + 24);
    // Tall enough for exactly the two items plus the frame, so the list needs no scrolling.
    lstSistemas->setFixedHeight(lstSistemas->sizeHintForRow(0) * 2 + 2 * lstSistemas->frameWidth() + 4);
    v->addWidget(lstSistemas);
    // FilaBotones fills cmdAceptar and cmdCancelar through the addresses given, so the connections
    // below must come after it.
    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("Aceptar"), QStringLiteral("cmdAceptar"), true},
                              {&cmdCancelar, QStringLiteral("Cancelar"), QStringLiteral("cmdCancelar")}},
                             true));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(lstSistemas, &ui::ListBox::DblClick, this, [this] { cmdAceptar_Click(); });
}

void FrmSistemaDeTransmisionFacturaDeCredito::cmdAceptar_Click() {
    const int elegido = lstSistemas->ListIndex();
    // With nothing selected the dialog stays open and both results keep their values.
    if (elegido < 0) return;
    pAcepto = true;
    // The four characters include the blank before the code: "AGENTE DE DEPOSITO COLECTIVO ADC"
    // gives " ADC". Rewording an item must keep its code at the end.
    pSistemaDeTransmisionMiPymeFCE = lstSistemas->List(elegido).right(4);
    // Hiding a dialog ends its exec(), which lets Mostrar return with the results still readable
    // in the object.
    hide();
}

void FrmSistemaDeTransmisionFacturaDeCredito::cmdCancelar_Click() {
    pAcepto = false;
    hide();
}

// Qt sends Escape and the window's close here, so pAcepto is set to false on those ways out as
// well.
void FrmSistemaDeTransmisionFacturaDeCredito::reject() { cmdCancelar_Click(); }

void FrmSistemaDeTransmisionFacturaDeCredito::Mostrar() {
    int elegido = 0;
    for (int i = 0; i < lstSistemas->ListCount(); ++i)
        if (!pSistemaDeTransmisionMiPymeFCE.isEmpty() && lstSistemas->List(i).endsWith(pSistemaDeTransmisionMiPymeFCE))
            elegido = i;
    lstSistemas->SetListIndex(elegido);
    lstSistemas->setFocus();
    ui::Op().ShowModal(QStringLiteral("FrmSistemaDeTransmisionFacturaDeCredito"), this, [this] { return exec(); });
}
