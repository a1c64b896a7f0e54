// The queries menu of the voucher window: the electronic-voucher numbering check, and the last
// ten prices of the line's article.
#include "voucher/FrmMvVentas.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/vb/VbError.h"
#include <QMenu>

void FrmMvVentas::ConstruyeMenuConsultas(QMenu& Menu) {
    Mnu_VerificarNumeracioneFC = Menu.addAction(QStringLiteral("Verificar numeracion eFC"));
    connect(Mnu_VerificarNumeracioneFC, &QAction::triggered, this, [this] { Mnu_VerificarNumeracioneFC_Click(); });
    MnuUltimosPrecios = Menu.addAction(QStringLiteral("Ultimos 10 precios del Articulo"));
}

void FrmMvVentas::Mnu_VerificarNumeracioneFC_Click() {
    vb::RunIgnoringErrors({[] { ModFacturacionElectronica::ConsultaEstadoFE(); }});
}
