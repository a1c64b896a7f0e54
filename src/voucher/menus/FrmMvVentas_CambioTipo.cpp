// The one-key switches of the voucher type (invoice, pro-forma, credit note): the entry of the
// type list selected, the header laid out for it, the customer box prepared for the new type,
// and the station's usual type stored for the invoice and the pro-forma. Every step that fails
// is skipped without a word.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/VbError.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"

namespace {

// The station's usual voucher type, read again when the window starts.
void GrabaCpteEstacion(const QString& Codigo) {
    ModGlobal::GrabaCfg(voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()), vb::Variant(Codigo), QString(),
                        false, QStringLiteral("DATOS"), true);
}

}  // namespace

void FrmMvVentas::MnuComprobante1_Click(int Index) {
    const bool electronica = ModGlobal::CfgEsSI(QStringLiteral("USAFCELECTRONICA"));
    vb::RunIgnoringErrors({
        [this] {
            mSoloNotasPedidoCD = false;
            mRemitoTransferencia = false;
        },
        [&] {
            switch (Index) {
            case 0: {
                const QString codigo = electronica ? QStringLiteral("EFC") : QStringLiteral("FC");
                CambiaTipoCpte(codigo);
                GrabaCpteEstacion(codigo);
                break;
            }
            case 1:
                if (!ModGlobal::gUsaFacturaProforma) {
                    ui::MsgBox(QStringLiteral("Opcion no Disponible!!"), ui::vbInformation,
                               QStringLiteral("Aviso al operador"));
                    break;
                }
                CambiaTipoCpte(QStringLiteral("FP"));
                GrabaCpteEstacion(QStringLiteral("FP"));
                break;
            case 2:
                CambiaTipoCpte(electronica ? QStringLiteral("eNC") : QStringLiteral("NC"));
                break;
            default:
                break;
            }
        },
        [this] {
            if (TxtAux1->isVisible() && TxtAux1->isEnabled()) TxtAux1->setFocus(Qt::OtherFocusReason);
        },
    });
}

void FrmMvVentas::CambiaTipoCpte(const QString& Codigo) {
    ui::TextBox* cuenta = TxtFields.at(0);
    vb::RunIgnoringErrors({
        [&] {
            for (int i = 0; i < CmbTC->ListCount(); ++i) {
                if (voucher::CodigoEntrada(CmbTC->List(i)).compare(Codigo, Qt::CaseInsensitive) != 0) continue;
                // A new entry raises the list's click, which lays the header out.
                if (CmbTC->ListIndex() != i) {
                    SeleccionaTC(i);
                    return;
                }
                break;
            }
            DetalleAplicacion();
        },
        [&] {
            if (CodigoIgual(FNTC(), "TK")) cuenta->SetEnabled(false);
        },
        [&] {
            if (cuenta->isEnabled() && cuenta->isVisible()) cuenta->setFocus(Qt::OtherFocusReason);
        },
        [&] {
            const QString tipo = FNTC();
            if (CodigoIgual(tipo, "TKFC") || CodigoIgual(tipo, "RM")) {
                // The customer is chosen at once: the lookup on the emptied box, not validated on leaving.
                vb::RunIgnoringErrors({
                    [&] { cuenta->setFocus(Qt::OtherFocusReason); },
                    [&] { cuenta->SetCausesValidation(false); },
                    [&] { UtilVq1->SetConsultaHabilitada(true); },
                    [&] {
                        mCampoActual = cuenta;
                        cuenta->SetText(QString());
                    },
                    [&] { CmdConsultar_Click(); },
                });
            } else {
                CampoValida(cuenta);
            }
        },
    });
}
