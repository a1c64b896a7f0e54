// Every figure of the totals window from the amounts handed in and the percentages held in it:
// line-kind, general and cascading discounts, nets, VAT by rate, advance and total; and the
// payment grid's set-up.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/GridView.h"

#include "platform/ui/GridView.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <array>

using vb::Currency;

namespace {

// An amount as the boxes show it: configured decimals, no grouping.

// Amount × percentage ÷ 100 in double precision, back to money.
Currency Porcentaje(Currency importe, double porc) { return Currency::FromDouble(importe.ToDouble() * porc / 100.0); }

// (base × rate) ÷ 100, the product taken in fixed point.
Currency IvaDe(Currency base, Currency tasa) { return Currency::FromDouble((base * tasa).ToDouble() / 100.0); }

}  // namespace

// The percentage of an amount, as money; a zero amount or a zero percentage gives zero without any
// arithmetic. The result isn't rounded to the decimals shown, so a caller that needs the displayed
// figure must format it, as the cascade in CalcularTotales does.
Currency FrmMvVentasTotales::ImportePorcentajeDto(Currency Importe, double PorcDto) const {
    if (PorcDto == 0 || Importe == Currency()) return Currency();
    return Porcentaje(Importe, PorcDto);
}

// What is left of an amount after a percentage is taken off: 200 at 10 gives 180. Nothing is
// floored at zero, so a percentage above 100 turns the sign.
Currency FrmMvVentasTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto) const {
    if (PorcDto == 0 || Importe == Currency()) return Importe;
    return Importe - Porcentaje(Importe, PorcDto);
}

// Works from the public amounts and percentages to the boxes, then adds the total up from the
// boxes, so the order of the blocks matters: discounts, taxed net, untaxed net, VAT, total.
// CalcularIVA asks for VAT to be computed where it is otherwise taken as handed in; ReCalcularNeto
// lets the discounts and the advance lower the taxed nets. Both still depend on flags and switches
// tested further down.
void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
    AseguraCarga();
    // A data field without a box is skipped silently here and reads as zero in the lambda below,
    // so a misspelt field name shows no error: its amount just drops out of the total.
    const auto escribe = [this](const char* campo, const QString& texto) {
        if (ui::TextBox* c = Campo(QString::fromLatin1(campo))) c->SetText(texto);
    };
    const auto monto = [this](const char* campo) {
        ui::TextBox* c = Campo(QString::fromLatin1(campo));
        return c ? kTexto.TextoACurrency(c->Text()) : Currency();
    };
    const auto todas = [this] { mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = mRecalcIVA3 = true; };

    // The general rate, the card surcharge on the voucher, the switches.
    const Currency P = kTexto.TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA")));
    // Both surcharge sums start again from zero, as the loop below adds up the whole grid on each
    // call.
    mRecargoTarjeta = Currency();
    mRecargoTarjetaSinIVA = Currency();
    if (MSFlexGrid3) {
        for (int r = 0; r < MSFlexGrid3->Rows(); ++r) {
            // This moves the grid's current row, which stays on the last one after the loop.
            MSFlexGrid3->SetRow(r);
            // The whole text must match, whatever its letter case: a description with further
            // words or a trailing space is not counted as surcharge. Several matching lines add
            // up.
            if (MSFlexGrid3->TextMatrix(r, ColOtrosConceptos::Detalle)
                    .compare(QLatin1String("Recargo"), Qt::CaseInsensitive) == 0) {
                mRecargoTarjeta += kTexto.TextoACurrency(MSFlexGrid3->TextMatrix(r, ColOtrosConceptos::Importe));
                mRecargoTarjetaSinIVA +=
                    kTexto.TextoACurrency(MSFlexGrid3->TextMatrix(r, ColOtrosConceptos::ImporteSinIva));
            }
        }
    }
    // Decides which net holds the card surcharge: when true it is set apart from the untaxed net
    // by its full amount, otherwise from the taxed nets by its amount without VAT.
    const bool S = ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("cfgRecargoTJTSinIVA")).trimmed());
    // A is the part of the advance not yet deducted. The taxed net uses it first and the untaxed
    // net takes the rest, while pImporteFCAnticipo keeps the full figure for the subtotal and the
    // caption.
    Currency A = pImporteFCAnticipo;
    mUsaMultiplesDescuentos = ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")).trimmed());

    // The purchase side's cascading discounts, each on what the previous ones left.
    if (pEsProveedores && mUsaMultiplesDescuentos) {
        mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = true;
        const std::array<double*, 5> porc{&PorcMDescuento1, &PorcMDescuento2, &PorcMDescuento3, &PorcMDescuento4,
                                          &PorcMDescuento5};
        const std::array<Currency*, 5> imp{&ImpMDescuento1, &ImpMDescuento2, &ImpMDescuento3, &ImpMDescuento4,
                                           &ImpMDescuento5};
        for (size_t k = 0; k < 5; ++k)
            TxtFields[22 + k]->SetText(vb::CStr(vb::Variant(*porc[k])));
        // The loop below lowers these fields in place, so they restart from the stored base
        // amounts; otherwise a second call would discount figures already discounted.
        pParcial = mBaseParcial;
        pNetoGravado = mBaseNetoGravado;
        pNetoGravado2 = mBaseNetoGravado2;
        pNetoGravado3 = mBaseNetoGravado3;
        pNetoNoGravado = mBaseNetoNoGravado;
        Currency descontado;
        double suma = 0;
        // Each discount is rounded to the displayed decimals before it is accumulated, so the
        // boxes add up. With a base of 1000 and percentages 10 and 5, the first takes 100 and
        // leaves 900, the second takes 45 and leaves 855, and 145 has been discounted.
        for (size_t k = 0; k < 5; ++k) {
            *imp[k] = kTexto.TextoACurrency(ModGlobal::FmtImporte(ImportePorcentajeDto(pParcial, *porc[k])));
            descontado += *imp[k];
            pParcial = mBaseParcial - descontado;
            TxtFields[17 + k]->SetText(ModGlobal::FmtImporte(pParcial));
            pNetoGravado = ImporteMenosPorcDto(pNetoGravado, *porc[k]);
            pNetoNoGravado = ImporteMenosPorcDto(pNetoNoGravado, *porc[k]);
            suma += *porc[k];
        }
        lblTotalDescontado->SetCaption(vb::CStr(descontado));
        if (suma > 0) todas();
    }

    // Line-kind discounts on the partial amount.
    pParcial = mBaseParcial;
    // Unlike the cascade, each line-kind discount is taken on its own base and not on what the
    // previous one left. Services of 600 at 10 and articles of 400 at 5 take 60 and 20, so a
    // partial of 1000 becomes 920.
    pImporteDescuento1 = Porcentaje(mBaseServicios, pDescuento1);
    pParcial -= pImporteDescuento1;
    pImporteDescuento2 = Porcentaje(mBaseArticulos, pDescuento2);
    pParcial -= pImporteDescuento2;
    pImporteDescuento3 = Porcentaje(mBaseOtrosConceptos, pDescuento3);
    pParcial -= pImporteDescuento3;
    if (pTieneTasaIVADiferencial) {
        // The VAT is rebuilt from the three handed-in parts on every call, because the general
        // discount is later subtracted from this same field and would otherwise pile up.
        pImporteIVA = (pImporteIvaServicios - Porcentaje(pImporteIvaServicios, pDescuento1)) +
                      (pImporteIvaInsumos - Porcentaje(pImporteIvaInsumos, pDescuento2)) +
                      (pImporteIvaOtrosC - Porcentaje(pImporteIvaOtrosC, pDescuento3));
    }
    if (pDescuento1 != 0 || pDescuento2 != 0 || pDescuento3 != 0 || pTotalManual) todas();

    // The general discount and the subtotal.
    escribe("Parcial", ModGlobal::FmtImporte(pParcial));
    escribe("PorcentDescuento", ModGlobal::FmtImporte(Currency::FromDouble(pDescuento)));
    // The general discount applies to the partial already lowered by the line-kind ones: 920 at 10
    // gives 92.
    pImporteDescuento = Porcentaje(pParcial, pDescuento);
    if (pDescuento != 0) todas();
    // An advance lowers the nets, so VAT amounts computed on the earlier nets no longer hold.
    if (pImporteFCAnticipo > Currency()) todas();
    escribe("ImpDescuento", ModGlobal::FmtImporte(pImporteDescuento));
    escribe("PorcentDescuento1", ModGlobal::FmtImporte(Currency::FromDouble(pDescuento1)));
    escribe("PorcentDescuento2", ModGlobal::FmtImporte(Currency::FromDouble(pDescuento2)));
    escribe("PorcentDescuento3", ModGlobal::FmtImporte(Currency::FromDouble(pDescuento3)));
    escribe("ImpDescuento1", ModGlobal::FmtImporte(pImporteDescuento1));
    escribe("ImpDescuento2", ModGlobal::FmtImporte(pImporteDescuento2));
    escribe("ImpDescuento3", ModGlobal::FmtImporte(pImporteDescuento3));
    // The whole advance comes off here: 920 less 92 less an advance of 100 shows 728. The nets
    // below are worked out separately and not from this box.
    escribe("SubTOTAL", ModGlobal::FmtImporte(pParcial - pImporteDescuento - pImporteFCAnticipo));

    // Taxed nets; the card surcharge is taken out before the discounts and put back after.
    Currency N = pNetoGravado;
    std::array<Currency, 3> Ni{pNetoGravado1, pNetoGravado2, pNetoGravado3};
    // The nets by rate as handed in, kept so that every line-kind percentage is taken on the same
    // figure: 1000 with 10 and 5 loses 100 and 50 and leaves 850, not 855.
    const std::array<Currency, 3> NiEntrada = Ni;
    const std::array<const QString*, 3> tasas{&pAlicIVA, &pAlicIVA2, &pAlicIVA3};
    const std::array<double, 3> dto{pDescuento1, pDescuento2, pDescuento3};
    // With manual totals, or when the caller doesn't ask for it, the taxed nets go on exactly as
    // handed in and A reaches the untaxed net whole.
    if (!pTotalManual && ReCalcularNeto) {
        const bool recargoFuera = mRecargoTarjetaSinIVA > Currency() && !S;
        if (recargoFuera) {
            if (N >= mRecargoTarjetaSinIVA) N -= mRecargoTarjetaSinIVA;
            // Only nets whose rate equals the general rate can hold the surcharge, and only when
            // they are large enough to cover it.
            for (size_t i = 0; i < 3; ++i)
                if (kTexto.TextoACurrency(*tasas[i]) == P && Ni[i] >= mRecargoTarjetaSinIVA) Ni[i] -= mRecargoTarjetaSinIVA;
        }
        const std::array<Currency, 3> basesN{pNetoGravadoServicios, pNetoGravadoInsumos, pNetoGravadoOtrosC};
        for (size_t k = 0; k < 3; ++k)
            if (dto[k] != 0 && N != Currency()) N -= Porcentaje(basesN[k], dto[k]);
        for (size_t i = 0; i < 3; ++i)
            for (size_t k = 0; k < 3; ++k)
                if (dto[k] != 0 && Ni[i] != Currency()) Ni[i] -= Porcentaje(NiEntrada[i], dto[k]);
        N -= Porcentaje(N, pDescuento);
        for (Currency& n : Ni)
            if (n != Currency()) n -= Porcentaje(n, pDescuento);
        // The advance never pushes the net below zero. A net of 500 against an advance of 800
        // becomes 0 and leaves 300 for the untaxed net. In that branch A must be lowered before N
        // is cleared, or the 500 absorbed would be lost.
        if (N != Currency() && A != Currency()) {
            if (N >= A) {
                N -= A;
                A = Currency();
            } else {
                A -= N;
                N = Currency();
            }
        }
        if (recargoFuera) {
            if (N >= mRecargoTarjetaSinIVA) N += mRecargoTarjetaSinIVA;
            for (size_t i = 0; i < 3; ++i)
                if (kTexto.TextoACurrency(*tasas[i]) == P) Ni[i] += mRecargoTarjetaSinIVA;
        }
    }
    // The result goes only to the box; pNetoGravado receives it on acceptance, when CargarValores
    // reads the boxes back.
    escribe("NetoGravado", ModGlobal::FmtImporte(N));
    pNetoGravado1CDto = Ni[0];
    pNetoGravado2CDto = Ni[1];
    pNetoGravado3CDto = Ni[2];

    // Untaxed net, always.
    Currency NN = pNetoNoGravado;
    const bool recargoExento = mRecargoTarjeta > Currency() && S;
    if (recargoExento && NN >= mRecargoTarjeta) NN -= mRecargoTarjeta;
    const std::array<Currency, 3> basesNN{pNetoNOGravadoServicios, pNetoNOGravadoInsumos, pNetoNOGravadoOtrosC};
    for (size_t k = 0; k < 3; ++k)
        if (dto[k] != 0 && NN != Currency()) NN -= Porcentaje(basesNN[k], dto[k]);
    NN -= Porcentaje(NN, pDescuento);
    // Only what the taxed net could not absorb is deducted here, under the same rule.
    if (NN != Currency() && A != Currency()) {
        if (NN >= A) {
            NN -= A;
            A = Currency();
        } else {
            A -= NN;
            NN = Currency();
        }
    }
    // Tests the untaxed net as it was before the discounts, the same condition under which the
    // surcharge was taken out, so it is put back exactly when it was removed.
    if (recargoExento && pNetoNoGravado >= mRecargoTarjeta) NN += mRecargoTarjeta;
    escribe("NetoNoGravado", ModGlobal::FmtImporte(NN));

    // VAT by rate.
    if (pTieneTasaIVADiferencial && !pEsProveedores) pImporteIVA -= Porcentaje(pImporteIVA, pDescuento);
    // The rate read as money, so a rate of 10,5 shows as 10,50.
    escribe("AlicIVA", ModGlobal::FmtImporte(kTexto.TextoACurrency(pAlicIVA)));
    // Sales with a single rate always qualify; purchases and vouchers with differential rates keep
    // the VAT handed in unless the caller asks for it. Even then each amount is recomputed only
    // while its own flag is up.
    const bool calcula = (!pTieneTasaIVADiferencial && !pEsProveedores) || CalcularIVA;
    if (calcula && mRecalcIVA) {
        // The net of this rate is the base when there is one, otherwise the whole taxed net: 1000
        // at 21 gives 210.
        const Currency base = Ni[0] > Currency() ? Ni[0] : N;
        pImporteIVA = IvaDe(base, kTexto.TextoACurrency(pAlicIVA));
        // Holds the amount as computed, before it is formatted to the decimals of the box.
        mAntImporteIVA = vb::CStr(pImporteIVA);
    }
    escribe("ImporteIVA", ModGlobal::FmtImporte(pImporteIVA));
    escribe("AlicIVARec", pAlicIVARec);
    if (calcula && mRecalcIVARec) {
        pImporteIVARec = IvaDe(N, kTexto.TextoACurrency(pAlicIVARec));
        mAntImpIVARec = vb::CStr(pImporteIVARec);
    }
    escribe("ImpIVARec", ModGlobal::FmtImporte(pImporteIVARec));
    escribe("AlicIVA2", pAlicIVA2);
    if (calcula && mRecalcIVA2) {
        // Falling back to the whole net does no harm for a rate of zero, since the product is zero
        // too.
        const Currency base = Ni[1] != Currency() ? Ni[1] : N;
        pImporteIVA2 = IvaDe(base, kTexto.TextoACurrency(pAlicIVA2));
        mAntImpIVA2 = vb::CStr(pImporteIVA2);
    }
    escribe("ImpIVA2", ModGlobal::FmtImporte(pImporteIVA2));
    escribe("AlicIVA3", pAlicIVA3);
    if (calcula && mRecalcIVA3) {
        const Currency base = Ni[2] != Currency() ? Ni[2] : N;
        pImporteIVA3 = IvaDe(base, kTexto.TextoACurrency(pAlicIVA3));
        mAntImpIVA3 = vb::CStr(pImporteIVA3);
    }
    escribe("ImpIVA3", ModGlobal::FmtImporte(pImporteIVA3));

    // The other amounts and the total, summed as shown.
    escribe("PercepIVA", ModGlobal::FmtImporte(pPercepcionIVA));
    escribe("PercepIB", ModGlobal::FmtImporte(pPercepcionIBrutos));
    escribe("ImpuestoInt", ModGlobal::FmtImporte(pImpuestoInterno));
    escribe("ITC", ModGlobal::FmtImporte(pimpuestoITC));
    escribe("SubServicios", ModGlobal::FmtImporte(pServiciosSinIVA));
    escribe("SubArticulos", ModGlobal::FmtImporte(pRepuestosSinIVA));
    escribe("SubOtrosConceptos", ModGlobal::FmtImporte(pOtrosSinIVA));
    pTotal = Currency();
    // Adding the box texts makes the total match what the operator sees: with two decimals, nets
    // of 10.004 and 10.004 show as 10.00 each and total 20.00, while the raw sum would show 20.01.
    // The three Sub boxes written above are informative and stay out of the sum.
    for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                          "ImpuestoInt", "ITC", "PercepIVA", "PercepIB"})
        pTotal += monto(c);
    const Currency debitos = kTexto.TextoACurrency(TxtTot_Debitos->Text());
    const Currency diferencia = debitos - pTotal;
    // Currency counts in ten-thousandths, so 200 raw units are 0.02; a gap of exactly that size,
    // in either direction, is still absorbed.
    const Currency tolerancia = Currency::FromRaw(200);
    if (diferencia <= tolerancia && -diferencia <= tolerancia) {
        pTotal = debitos;
        // The rounding the total absorbs goes into the first VAT amount (else a net), so that the
        // boxes still add up to the total the voucher is booked with.
        struct Caja {
            const char* campo;
            Currency* importe;
        };
        // The first box that isn't zero takes the whole difference, so no amount appears on an
        // empty line. With a net of 100.00, VAT of 20.99 and vouchers of 121.00, the VAT becomes
        // 21.00. The nets carry no pointer because only their boxes are corrected.
        for (const Caja& c : {Caja{"ImporteIVA", &pImporteIVA}, Caja{"ImpIVA2", &pImporteIVA2},
                              Caja{"ImpIVA3", &pImporteIVA3}, Caja{"NetoGravado", nullptr},
                              Caja{"NetoNoGravado", nullptr}}) {
            if (diferencia == Currency()) break;
            const Currency actual = monto(c.campo);
            if (actual == Currency()) continue;
            if (c.importe) *c.importe = actual + diferencia;
            escribe(c.campo, ModGlobal::FmtImporte(actual + diferencia));
            break;
        }
    }
    escribe("Total", ModGlobal::FmtImporte(pTotal));
    // With a gap beyond the tolerance this replaces the previous vouchers' amount by the computed
    // total, and the next call compares against the figure left here.
    TxtTot_Debitos->SetText(ModGlobal::FmtImporte(pTotal));

    // The totals stand: the VAT recalculation flags go down, and an advance the total
    // includes is shown beside the subtotal.
    mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = mRecalcIVA3 = false;
    if (pImporteFCAnticipo > Currency()) {
        ui::Label* l = lblTotales[2];
        l->SetForeColor(ui::RGB(255, 255, 0));
        QFont f = l->font();
        f.setPointSize(9);
        f.setItalic(false);
        l->setFont(f);
        l->SetCaption(QStringLiteral("(Incluye Anticipo: ") + ModGlobal::FmtImporte(pImporteFCAnticipo) + QStringLiteral(")  SUBTOTAL: "));
    }
}

void FrmMvVentasTotales::AjustaColumnasPagos() {
    // The runs of "X" of the columns were measured for a narrower font than today's: the columns up
    // to the amount are brought within the grid as it is shown, so each payment's amount is in sight.
    ui::GridModel& g = *MSFlexGrid2;
    const int vista = VistaMSFlexGrid2->viewport()->width();
    // A hidden grid has no reliable width yet, so the columns are left alone until a call made
    // while it is showing.
    if (vista <= 0 || !VistaMSFlexGrid2->isVisible()) return;
    const int ancho = ui::PixelsToTwipsX(vista, this);
    int hastaImporte = 0;
    for (int c = 0; c <= ColMediosPago::Importe && c < g.Cols(); ++c) hastaImporte += g.ColWidth(c);
    // Columns are only ever narrowed; when the amount is already in sight the widths stay.
    if (hastaImporte <= ancho || ancho <= 0) return;
    // All columns shrink in the same proportion, those after the amount included, and hidden ones
    // keep their zero width. If the columns up to the amount take 12000 twips and the view has
    // 9000, a column of 2000 becomes 1500. The product is taken in 64 bits so it can't overflow,
    // and the division truncates, so the sum never exceeds the view.
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            g.SetColWidth(c, static_cast<int>(static_cast<long long>(g.ColWidth(c)) * ancho / hastaImporte));
}

void FrmMvVentasTotales::InicializaGrids() {
    AseguraCarga();
    vb::RunIgnoringErrors({
        [this] { ModMediosDePago::InicializaGridsMP(*MSFlexGrid2, this); },
        [this] { AjustaColumnasPagos(); },
        [this] { VistaMSFlexGrid2->viewport()->update(); },
        [this] { txtEdit2->SetVisible(false); },
        [this] {
            // Aceptar saves the check box under this same key, so each executable gets back the
            // choice of its last acceptance.
            const QString v = ModGlobal::Cfg(QStringLiteral("ImprimeRecibo_") + ModGlobal::NombreEjecutable());
            // Text that doesn't start with a number reads as 0 and leaves the box unchecked; any
            // other value is brought to 1, the value Aceptar tests for.
            ChkImprimeCobranza->SetValue(vb::Val(v) != 0 ? 1 : 0);
        },
    });
}
