// The voucher query dialog: its list of vouchers is not filled yet, so accepting chooses nothing.
#include "documents/FrmConsComprobantes.h"
#include "common/UtilObjetos.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    // TODO: the stored vouchers of TC with the filter, narrowed by name or number, and the choice.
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
