// The voucher's currency: the choice of the currency list becomes the voucher's code, the
// article lines are priced again when it changes under them (the operator confirms; any other
// answer puts the list back on the currency the lines are priced in), the fiscal printer's
// refusal of foreign currencies is announced, and the list's tooltip shows the day's rate.
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_Teclas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <cmath>

namespace {

bool MismoCodigo(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The whole-number value of a text (half to even); 0 beyond the 16-bit range of a class or code.
int Entero(const QString& texto) {
    const double v = vb::Round(vb::Val(texto));
    return std::abs(v) <= 32767 ? static_cast<int>(v) : 0;
}

}  // namespace

void FrmMvVentas::SeleccionaMoneda(int index) {
    const bool cambia = CmbMoneda->ListIndex() != index;
    CmbMoneda->SetListIndex(index, false);
    if (cambia) CmbMoneda_Click();
}

void FrmMvVentas::CargaMonedaCotizacion() {
    // The code of the chosen entry: its position plus one ("0" with nothing chosen).
    const QString elegida = QString::number(CmbMoneda->ListIndex() + 1);
    mMonedaCpte = elegida;
    if (ModGlobal::HayDatosEnGrillas(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3)) {
        if (!mMonedaAnterior.trimmed().isEmpty() && !MismoCodigo(mMonedaAnterior, mMonedaCpte)) {
            const int r = ui::MsgBox(QStringLiteral("Al cambiar la moneda el sistema debe recalcular todos los precios, "
                                                    "esta seguro de continuar?"),
                                     ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atencion!"));
            if (r != ui::vbYes) {
                mMonedaCpte = mMonedaAnterior;
                // The list goes back too, so that list, voucher currency and prices agree.
                const int anterior = Entero(mMonedaAnterior) - 1;
                if (anterior >= -1 && anterior < CmbMoneda->ListCount()) CmbMoneda->SetListIndex(anterior, false);
                return;
            }
            const UtilTexto util;
            int32_t clase = ClasePrecioEntera(vb::Val(Campo(QStringLiteral("ClasePr"))->Text()));
            TotalizarDetalleArticulos(!mRevalidando, clase, util.Rellena(Campo(QStringLiteral("IdLista"))->Text(), 4));
            mMonedaAnterior = mMonedaCpte;
        }
    } else {
        mMonedaAnterior = mMonedaCpte;
    }
    if (LblDestinoDefault->Caption().left(28).compare(QLatin1String("Destino: Controlador Fiscal:"),
                                                      Qt::CaseInsensitive) == 0 &&
        vb::Val(mMonedaCpte) > 1)
        ui::MsgBox(QStringLiteral("Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir "
                                  "la moneda Pesos"),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso al operador"));
    QString moneda = elegida;
    QString fecha = Campo(QStringLiteral("fecha"))->Text();
    CmbMoneda->setToolTip(QStringLiteral("Imprime equivalencia en la moneda seleccionada, Cotización: ") +
                          vb::CStr(ModGlobal::ObtieneCotizacion(moneda, fecha)));
    mMonedaCpte = elegida.trimmed();
}

void FrmMvVentas::CmbMoneda_Click() { CargaMonedaCotizacion(); }

void FrmMvVentas::CmbMoneda_Validate(bool& /*Cancel*/) { CargaMonedaCotizacion(); }

void FrmMvVentas::CmbMoneda_KeyPress(int& /*KeyAscii*/) {
    // Any key sends the operator to the article grid; the key itself is left alone.
    voucher::EnfocaGrilla(*SSTab1, 1, *VistaGrid2);
}

void FrmMvVentas::CmbMoneda_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}
