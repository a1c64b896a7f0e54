// The way out of the totals window by F2: the last validations (a global discount still being
// typed, VAT rates for a taxed net, repeated payments, a quick-entry payment not yet confirmed),
// the final check of every box and payment line, the figures copied into the outputs, the card
// surcharge billed into the voucher once, and the rule that sends an acceptance without payments
// to the payments tab.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/VentanaCpte.h"

using vb::Currency;
namespace C = ColMediosPago;

Currency FrmMvVentasTotales::MontoCampo(const char* DataField) const {
    ui::TextBox* c = Campo(QString::fromLatin1(DataField));
    return c ? kTexto.TextoACurrency(c->Text()) : Currency();
}

void FrmMvVentasTotales::CmdAceptar_Click() {
    if (!pEsProveedores) {
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        if (mUltimoCampo == UtilControles::IndiceCampo(QStringLiteral("ImpDescuento"), TxtFields))
            CampoValida(Campo(QStringLiteral("ImpDescuento")));
    }
    mAceptando = true;
    if (!ValidaAlicuotasIVA()) {
        ui::MsgBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"),
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    bool error = false;
    ObtieneTotales(error);
    if (error) return;
    if (kTexto.TextoACurrency(TxtTot_Cobrado->Text()) == Currency()) {
        ObtieneTotales(error);
        if (error) return;
        // A payment typed in the quick-entry bar and not yet confirmed becomes a line.
        if (!TxtAux1->Text().isEmpty()) {
            mCampoInvalido = false;
            int k = ui::vbKeyReturn;
            TxtAux1_KeyPress(k);
            // A refused code or amount was told to the operator: the window stays open on the
            // half-entered payment instead of accepting without it.
            if (mCampoInvalido) return;
            if (!TxtAux2->Text().isEmpty()) {
                k = ui::vbKeyReturn;
                TxtAux2_KeyPress(k);
                if (mCampoInvalido) return;
            }
        }
    }
    Aceptar();
}

bool FrmMvVentasTotales::ValidaAlicuotasIVA() {
    const Currency alicuotas =
        MontoCampo("AlicIva") + MontoCampo("AlicIVARec") + MontoCampo("AlicIVA2") + MontoCampo("AlicIVA3");
    const Currency neto = MontoCampo("NetoGravado");
    return !(alicuotas == Currency() && neto != Currency() && ModGlobal::gCondIvaEmpresa != 5 &&
             ModGlobal::gCondIvaEmpresa != 7);
}

void FrmMvVentasTotales::Aceptar() {
    bool error = false;
    ObtieneTotales(error);
    ModGlobal::GrabaCfg(QStringLiteral("ImprimeRecibo_") + ModGlobal::NombreEjecutable(),
                        vb::Variant(QString::number(ChkImprimeCobranza->Value())));
    if (!DatosValidos()) return;
    CargarValores();
    pImprimirRecibo = ChkImprimeCobranza->Value() == 1;
    pAcepto = true;
    mAceptando = false;
    pCargoMediosDePago = CargoMediosDePago();
    const Currency recargo = kTexto.TextoACurrency(TxtImporteRecargo->Text());
    if (pCargoMediosDePago && recargo > Currency()) {
        Currency importe = recargo;
        if (Ventana) Ventana->AgregoRegargo(importe);
        // An acceptance stopped at the payments tab and repeated finds the same surcharge in the
        // payment lines: only what was not yet added to the vouchers' amount is added, unless that
        // box was written since by something else than this step.
        const bool yaSumado = mRecargoSumado > Currency() && TxtTot_Debitos->Text() == mDebitosConRecargo;
        const Currency suma = yaSumado ? recargo - mRecargoSumado : recargo;
        TxtTot_Debitos->SetText(vb::CStr(kTexto.TextoACurrency(TxtTot_Debitos->Text()) + suma));
        mRecargoSumado = recargo;
        TxtImporteRecargo->SetText(QString());
        mAntPorcentDescuento = QStringLiteral("0");
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        // The box as this step leaves it, the re-total of the discount included.
        mDebitosConRecargo = TxtTot_Debitos->Text();
        // Every figure handed back is the one the boxes show with the surcharge, as on any
        // acceptance: the surcharge's re-total leaves the VAT in ten-thousandths on letter B,
        // which the voucher would store while its boxes and the agency say cents.
        CargarValores();
    }
    const bool hayPagos = CargoMediosDePago();
    if (SSTab1->currentIndex() == 0 || !hayPagos) {
        pImprimirRecibo = false;
        mTotalDescuentos = mTotalRetGan = mTotalRetIB = mTotalRetIVA = Currency();
        if (SSTab1->isTabVisible(1)) {
            SSTab1->setCurrentIndex(1);
            ++mIntentosAceptar;
            if (mIntentosAceptar < 3) return;
        }
    }
    hide();
}

bool FrmMvVentasTotales::DatosValidos() {
    mCampoInvalido = false;
    for (ui::TextBox* caja : TxtFields) {
        CampoValida(caja);
        if (mCampoInvalido) return false;
    }
    ui::GridModel& g = *MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r) {
        g.SetCurrentCell(r, C::Cpte);
        if (g.TextMatrix(r, C::Cpte).trimmed().isEmpty()) continue;
        const auto valida = [&](int columna, const QString& texto) {
            txtEdit2->SetText(texto);
            TextPropiedades(txtEdit2, columna);
            CampoValida(txtEdit2);
            return !mCampoInvalido;
        };
        if (!valida(C::Cpte, g.TextMatrix(r, C::Cpte))) return false;
        if (!valida(C::Numero, g.TextMatrix(r, C::Numero))) return false;
        if (!valida(C::Importe, vb::CStr(kTexto.TextoACurrency(g.TextMatrix(r, C::Importe))))) return false;
        if (!valida(C::Vencimiento, g.TextMatrix(r, C::Vencimiento))) return false;
    }
    return !mCampoInvalido;
}

void FrmMvVentasTotales::CargarValores() {
    const auto texto = [this](const char* campo) { return Campo(QString::fromLatin1(campo))->Text(); };
    const auto doble = [&texto](const char* campo) { return vb::CDbl(vb::Variant(texto(campo))); };
    pParcial = MontoCampo("Parcial");
    pDescuento = doble("PorcentDescuento");
    pDescuento1 = doble("PorcentDescuento1");
    pDescuento2 = doble("PorcentDescuento2");
    pDescuento3 = doble("PorcentDescuento3");
    pImporteDescuento = MontoCampo("ImpDescuento");
    pImporteDescuento1 = MontoCampo("ImpDescuento1");
    pImporteDescuento2 = MontoCampo("ImpDescuento2");
    pImporteDescuento3 = MontoCampo("ImpDescuento3");
    pSubtotal = MontoCampo("SubTOTAL");
    pAlicIVA = texto("AlicIva");
    pAlicIVARec = texto("AlicIVARec");
    pImporteIVA = MontoCampo("ImporteIVA");
    pImporteIVARec = MontoCampo("ImpIVARec");
    pPercepcionIVA = MontoCampo("PercepIVA");
    pPercepcionIBrutos = MontoCampo("PercepIB");
    pImpuestoInterno = MontoCampo("ImpuestoInt");
    pNetoGravado = MontoCampo("NetoGravado");
    pNetoNoGravado = MontoCampo("NetoNoGravado");
    pTotal = MontoCampo("TOTAL");
}

void FrmMvVentasTotales::TxtFields_KeyPress(int Index, int& KeyAscii) {
    UtilControles::FiltraTecla(TxtFields[static_cast<size_t>(Index)], KeyAscii);
}
