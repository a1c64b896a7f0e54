// The voucher query dialog: its list of vouchers stays empty, so accepting chooses nothing.
#include "documents/FrmConsComprobantes.h"
#include "common/UtilObjetos.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    // The list is left empty: no stored vouchers are read into it.
    Lista = new QListWidget(this);
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&cmdAceptar, QStringLiteral("Aceptar"), QString()},
                                             {&cmdCancelar, QStringLiteral("Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Lista, 1);
    v->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}
