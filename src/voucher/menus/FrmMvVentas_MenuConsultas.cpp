// The queries menu of the voucher window: the electronic-voucher numbering check.
#include "voucher/FrmMvVentas.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/vb/VbError.h"
#include <QMenuBar>

void FrmMvVentas::ConstruyeMenuConsultas() {
    MnuConsultas = menuBar()->addMenu(QStringLiteral("&Consultas"));
    Mnu_VerificarNumeracioneFC = MnuConsultas->addAction(QStringLiteral("Verificar numeracion eFC"));
    connect(Mnu_VerificarNumeracioneFC, &QAction::triggered, this, [this] { Mnu_VerificarNumeracioneFC_Click(); });
}

void FrmMvVentas::Mnu_VerificarNumeracioneFC_Click() {
    vb::RunIgnoringErrors({[] { ModFacturacionElectronica::ConsultaEstadoFE(); }});
}
