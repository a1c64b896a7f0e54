// Orders and transfers to another business unit: the distribution centre's account and the
// user's unit's branch in the header, the receiving unit chosen once per voucher and shown in
// the window's caption, and an order refused at save while it has none.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"

void FrmMvVentas::ValidaPedidoCD() {
    if (!mSoloNotasPedidoCD) return;
    ui::TextBox* cuenta = Campo(QStringLiteral("Cuenta"));
    if (cuenta) cuenta->SetText(mCuentaCtroDist.trimmed());
    if (ui::TextBox* sucursal = Campo(QStringLiteral("SucursalCuenta")))
        sucursal->SetText(ModGlobal::gDB->DatosTabla(QStringLiteral("v_ta_unidadnegocio"), ModGlobal::gUNegocio,
                                                     QStringLiteral("sucursalcuenta"), QStringLiteral("Codigo")));
    const auto titulo = [this] {
        const QString tc = FNTC().trimmed();
        const QString destino =
            gUnegocioDestino + QStringLiteral(" ") +
            ModGlobal::gDB->DatosTabla(QStringLiteral("v_ta_unidadnegocio"), gUnegocioDestino, QStringLiteral("Descripcion"),
                                       QStringLiteral("Codigo"));
        if (tc.compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0)
            setWindowTitle(QStringLiteral("Nota de Pedido a: ") + destino);
        else if (tc.compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0)
            setWindowTitle(QStringLiteral("Transferencia a: ") + destino);
    };
    titulo();
    const bool sinDestino = gUnegocioDestino.trimmed().isEmpty();
    if (!mRevalidando) {
        if (!sinDestino) return;
        gUnegocioDestino = Busca(QStringLiteral("v_ta_unidadnegocio"), QStringLiteral("CODIGO"));
        titulo();
        return;
    }
    if (sinDestino && cuenta && cuenta->Text().trimmed() == mCuentaCtroDist.trimmed()) {
        mCampoConError = true;
        ui::MsgBox(QStringLiteral("Debe seleccionar a que unidad le realiza el pedido!!!"), ui::vbInformation,
                   QStringLiteral("Atención!"));
    }
}
