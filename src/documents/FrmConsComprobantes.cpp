// The voucher query dialog: its list of vouchers stays empty, so accepting chooses nothing.
#include "documents/FrmConsComprobantes.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    // The list is left empty: no stored vouchers are read into it.
    Lista = new QListWidget(this);
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Lista, 1);
    v->addLayout(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}
