// The last stage of the voucher totalling: the totals alone, or the amounts handed to the totals
// window (rounded to the voucher decimals: four for letter "B"), shown to the operator or
// computed unseen, and what was accepted read back into the object. A window that took payments
// stays hidden in the object for the save; any other is released.
#include "clsTotales_Totalizacion.h"
#include "payment/FrmMvVentasTotales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

using vb::Currency;

namespace {

constexpr int kConfigurados = ModGlobal::kDecimalesConfigurados;

// The rate is gathered as a float and widened before it becomes text; its decimals go by the
// settings, whatever the letter.
QString TextoAlicuota(float alicuota) {
    return ModGlobal::FmtMoneda(vb::CStr(vb::Variant(static_cast<double>(alicuota))), vb::Variant(kConfigurados),
                                false);
}

vb::Variant CampoResultado(ado::Recordset& rs, const char* nombre) { return rs.Fields(QString::fromLatin1(nombre)).Value; }
// A null column counts as zero instead of reaching CCur.
Currency Monto(ado::Recordset& rs, const char* nombre) {
    const vb::Variant v = CampoResultado(rs, nombre);
    return vb::IsNull(v) ? Currency() : vb::CCur(v);
}

}  // namespace

Currency Redondea(Currency importe, int decimales) { return Redondea(vb::CStr(importe), decimales); }

// Going through the text makes the amount equal to what is written with those decimals: at two,
// 10.127 comes back as 10.13.
Currency Redondea(const QString& importe, int decimales) {
    return kTexto.TextoACurrency(ModGlobal::FmtMoneda(importe, vb::Variant(decimales), false));
}

// Each step runs under Paso, and one the operator abandons ends the call at once, before the
// release at the bottom. Where a condition stands before the negated Paso, a false condition skips
// the step and the call goes on. The steps pass their results through the gathered amounts, the
// object and the window, so their order matters: fill the window, run it, read it back, release
// it.
void Totalizacion::Resultados(const ArgumentosTotalizar& arg) {
    clsTotales& t = t_;
    // The voucher's total as the voucher window shows it.
    const auto totalCpte = [&] {
        return Redondea(a.iva + a.recargo + a.netoGravado + a.exento + a.percIB + a.percIVA + a.impInterno + a.itc,
                        kConfigurados);
    };
    // Shared by the totals-only and card paths; other calls get these figures from the window once
    // it is accepted.
    const auto totales = [&] {
        t.mTotal = totalCpte();
        t.mServiciosSinIVA = Redondea(a.subTareas, kConfigurados);
        t.mRepuestosSinIVA = Redondea(a.subArticulos, kConfigurados);
        t.mOtrosSinIVA = Redondea(a.subOtros, kConfigurados);
        t.mAlicIVA = TextoAlicuota(a.alicuota[0]);
        t.mTotalDebitos = t.mTotal;
    };
    // This path touches neither the window nor Aceptar.
    if (arg.SoloTotalizar) {
        Paso(totales);
        return;
    }
    if (arg.TotalizaTarjeta && !Paso([&] {
            totales();
            // The whole voucher becomes the amount to collect, which is handed to the window
            // further down.
            t.mTotalCobrarComanda = t.mTotal;
        }))
        return;
    // With "B" a net of 82.6446 (100 / 1.21) keeps its four decimals; other letters take those of
    // the settings. Amounts that go by the settings whatever the letter are passed kConfigurados
    // instead.
    const int dec = arg.Letra.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ? 4 : kConfigurados;

    // A stored supplier voucher whose lines total nothing takes its figures from its VAT-book row.
    bool delLibro = false;
    if (t.mTotal == Currency() && t.mEsProveedores && t.mEsModificacion && !Paso([&] {
            using ModGlobal::Apostrofos;
            // The row is looked up by supplier account, tc, branch, number and letter together;
            // without one the gathered amounts stay as they are.
            QString sql = QStringLiteral("select top 1 * from libroivacompras where cuenta = '") +
                          Apostrofos(t.mProveedor) + QStringLiteral("' and tc = '") + Apostrofos(t.mTc) +
                          QStringLiteral("' and sucursal = '") + Apostrofos(t.mSucursal) +
                          QStringLiteral("' and numero = '") + Apostrofos(t.mNumero) +
                          QStringLiteral("' and letra = '") + Apostrofos(t.mLetra) + QStringLiteral("'");
            ado::Recordset rs;
            ModGlobal::gDB->AbrirRecordset(sql, rs);
            if (!rs.EOF_()) {
                // From here the window takes the three rates as the row's texts, not from the
                // gathered floats.
                delLibro = true;
                // This writes through to the caller's flag: a stored total other than zero marks
                // the total as manual.
                totalManual_ = Monto(rs, "LIVA_TOTAL") != Currency();
                a.netoGravado = Monto(rs, "liva_impnetograv");
                a.exento = Monto(rs, "LIVA_ImpNetoNGrav");
                t.mAlicIVA = kTexto.TextoCampo(CampoResultado(rs, "Liva_AlicIva"));
                // The first rate is kept as a number too, because the supplier step below fills
                // the rate box from it.
                a.alicuota[0] = static_cast<float>(Monto(rs, "Liva_AlicIva").ToDouble());
                t.mAlicIVA2 = kTexto.TextoCampo(CampoResultado(rs, "Liva_AlicIva2"));
                t.mAlicIVA3 = kTexto.TextoCampo(CampoResultado(rs, "Liva_AlicIva3"));
                a.ivaAlicuota[0] = Monto(rs, "Liva_ImpIva");
                a.ivaAlicuota[1] = Monto(rs, "Liva_ImpIva2");
                a.ivaAlicuota[2] = Monto(rs, "Liva_ImpIva3");
                t.mAlicIVARec = kTexto.TextoCampo(CampoResultado(rs, "Liva_AlicIvaRec"));
                a.recargo = Monto(rs, "Liva_ImpIvaRec");
                a.impInterno = Monto(rs, "Liva_Exento");
                a.percIB = Monto(rs, "Liva_Ret_IBtos");
                a.percIVA = Monto(rs, "Liva_Ret_Perc");
            }
            ModGlobal::gDB->CierraRecordset(rs);
        }))
        return;

    FrmMvVentasTotales* w = nullptr;
    if (!Paso([&] {
            // w is borrowed from the object, which releases the window in the last step; the steps
            // below rely on this assignment.
            w = &t.VentanaTotales();
            w->pIdPercepIVA = arg.IdPercIVA;
            w->pIdPercepIB = arg.IDPercIB;
            w->pesModificacion = t.mEsModificacion;
            w->pTotalManual = totalManual_;
            w->pParcial = Redondea(a.bruto, dec);
            w->pImpuestoInterno = Redondea(a.impInterno, dec);
            w->pimpuestoITC = Redondea(a.itc, dec);
            w->pNetoGravado = Redondea(a.netoGravado, dec);
            w->pNetoGravado1 = Redondea(a.netoAlicuota[0], dec);
            w->pNetoGravado2 = Redondea(a.netoAlicuota[1], dec);
            w->pNetoGravado3 = Redondea(a.netoAlicuota[2], dec);
            w->pNetoNoGravado = Redondea(a.exento, dec);
            w->pCondicionIVA = arg.CondivaCliente;
            w->pAlicIVA = delLibro ? t.mAlicIVA : TextoAlicuota(a.alicuota[0]);
            w->pAlicIVA2 = delLibro ? t.mAlicIVA2 : TextoAlicuota(a.alicuota[1]);
            w->pAlicIVA3 = delLibro ? t.mAlicIVA3 : TextoAlicuota(a.alicuota[2]);
            w->pImporteIVA = Redondea(a.ivaAlicuota[0], dec);
            w->pImporteIVARec = Redondea(a.recargo, dec);
            w->pImporteIVA2 = Redondea(a.ivaAlicuota[1], dec);
            w->pImporteIVA3 = Redondea(a.ivaAlicuota[2], dec);
            w->pImporteFCAnticipo = Redondea(t.mImporteFCAnticipo, kConfigurados);
            const auto descuento = [dec](double d) {
                return kTexto.TextoADouble(ModGlobal::FmtMoneda(vb::CStr(vb::Variant(d)), vb::Variant(dec), false));
            };
            w->pDescuento = descuento(t.mDescuento);
            w->pDescuento1 = descuento(t.mDescuento1);
            w->pDescuento2 = descuento(t.mDescuento2);
            w->pDescuento3 = descuento(t.mDescuento3);
            w->pServiciosSinIVA = Redondea(a.subTareas, kConfigurados);
            w->pRepuestosSinIVA = Redondea(a.subArticulos, kConfigurados);
            w->pOtrosSinIVA = Redondea(a.subOtros, kConfigurados);
            w->pNoHabilitarMediosDePago = t.mNoMostrarMediosDePago;
            w->pEsProveedores = t.mEsProveedores;
            w->pEsFacturaContado = t.mEsFacturaContado;
            w->pTieneTasaIVADiferencial = false;
            // The split by services, supplies and other concepts goes over as gathered, without
            // the rounding given to the general amounts; so do the two perceptions below.
            w->pImporteIvaServicios = a.ivaServicios;
            w->pNetoGravadoServicios = a.netoServicios;
            w->pNetoNOGravadoServicios = a.exentoServicios;
            w->pImporteIvaInsumos = a.ivaInsumos;
            w->pNetoGravadoInsumos = a.netoInsumos;
            w->pNetoNOGravadoInsumos = a.exentoInsumos;
            // Stored now, so the object has it even when the operator does not accept.
            t.mNetoNOGravadoInsumos = a.exentoInsumos;
            w->pImporteIvaOtrosC = a.ivaOtros;
            w->pNetoGravadoOtrosC = a.netoOtros;
            w->pNetoNOGravadoOtrosC = a.exentoOtros;
            // A negative amount to collect goes over as zero; on the path with the totals form, a
            // later step replaces it with the object's figure as it is.
            w->pTotalCobrarComanda = t.mTotalCobrarComanda > Currency() ? t.mTotalCobrarComanda : Currency();
            w->pCotizacion = t.mCotizacion;
            w->pPercepcionIVA = a.percIVA;
            w->pPercepcionIBrutos = a.percIB;
            // The amount owed starts as the total the operator saw: the window's own sum of its
            // rounded boxes keeps it within its tolerance, and the payment it proposes is that.
            if (!w->Cargado())
                w->TxtTot_Debitos->SetText(ModGlobal::FmtMoneda(vb::CStr(totalCpte()), vb::Variant(kConfigurados), false));
        }))
        return;

    // The supplier's cascading purchase discounts.
    if (!Paso([&] {
            // The text "NOENVIADO" stands for a supplier that was not given. That text, a blank
            // condition or a missing row leaves the object's percentages as they were, and those
            // still go to the window.
            if (t.mEsProveedores && t.mUsaMultiplesDescuentosCompras && arg.Proveedor != QLatin1String("NOENVIADO") &&
                !arg.CondicionCpra.trimmed().isEmpty()) {
                QString sql = QStringLiteral("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  WHERE IDPROVEEDOR = ") +
                              ModGlobal::LiteralSQL(arg.Proveedor) + QStringLiteral(" AND IDCOND_CPRA_VTA = ") +
                              ModGlobal::LiteralSQL(kTexto.Rellena(arg.CondicionCpra, 4));
                ado::Recordset rs;
                ModGlobal::gDB->AbrirRecordset(sql, rs);
                if (!rs.EOF_()) {
                    const auto dto = [&](const char* campo) {
                        return kTexto.TextoACurrency(kTexto.TextoCampo(CampoResultado(rs, campo))).ToDouble();
                    };
                    t.MPorcMDescuento1 = dto("PorDto1");
                    t.MPorcMDescuento2 = dto("PorDto2");
                    t.MPorcMDescuento3 = dto("PorDto3");
                    t.MPorcMDescuento4 = dto("PorDto4");
                    t.MPorcMDescuento5 = dto("PorDto5");
                }
                ModGlobal::gDB->CierraRecordset(rs);
            }
            w->PorcMDescuento1 = t.MPorcMDescuento1;
            w->PorcMDescuento2 = t.MPorcMDescuento2;
            w->PorcMDescuento3 = t.MPorcMDescuento3;
            w->PorcMDescuento4 = t.MPorcMDescuento4;
            w->PorcMDescuento5 = t.MPorcMDescuento5;
        }))
        return;

    if (arg.MuestraFormTotales) {
        if (!Paso([&] {
                // This return leaves just the step, and the totalling goes on with the boxes as
                // they are; a missing user row or a null right has the same effect.
                if (ModGlobal::gUsuarioLogeado.isEmpty() || t.mEsProveedores) return;
                ado::Recordset rs;
                if (ModGlobal::gDB->FilaUsuario(ModGlobal::gUsuarioLogeado, QStringLiteral("V_Descuentos"), rs)) {
                    const vb::Variant derecho = rs.Fields(QStringLiteral("V_Descuentos")).Value;
                    if (!vb::IsNull(derecho)) {
                        const bool habilita = vb::CBool(derecho);
                        // The one right governs both the discount and the rate boxes; a box the
                        // window does not find is passed over.
                        for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
                            if (ui::TextBox* caja = w->Campo(QString::fromLatin1(campo))) caja->SetEnabled(habilita);
                    }
                }
                ModGlobal::gDB->CierraRecordset(rs);
            }))
            return;
        if (t.mEsProveedores && !Paso([&] {
                // For suppliers the rate goes in as plain number text, over the formatted or
                // stored text set earlier, and into the box as well.
                w->pAlicIVA = vb::CStr(vb::Variant(static_cast<double>(a.alicuota[0])));
                if (ui::TextBox* caja = w->Campo(QStringLiteral("AlicIVA"))) caja->SetText(w->pAlicIVA);
            }))
            return;
        if (t.mOcultarTotales && !Paso([&] {
                // With the totals tab hidden, its figures are worked out from here: totals first,
                // then the grids and the default payment means. Hiding the tab again at the end
                // leaves it hidden whatever those calls do to it.
                w->SSTab1->setTabVisible(0, false);
                w->CalcularTotales(true, true);
                w->InicializaGrids();
                w->MediosPagoDefault();
                w->SSTab1->setTabVisible(0, false);
            }))
            return;
        if (!Paso([&] {
                w->pTotalCobrarComanda = t.mTotalCobrarComanda;
                // The amount to collect also starts as the window's total.
                w->pTotal = t.mTotalCobrarComanda;
                w->YaPaso = true;
                w->TcCtrol = arg.TcCtrol;
                w->PEnControladorFiscal = t.PEnControladorFiscal;
            }))
            return;
        if (!Paso([&] {
                // Card totalling prepares the window but does not show it; the step ends as
                // accepted, so the read-back below still runs.
                if (arg.TotalizaTarjeta) {
                    t.Aceptar = true;
                    return;
                }
                // The call blocks until the operator closes the dialog; pAcepto then decides
                // whether anything is read back.
                ui::Op().ShowModal(QStringLiteral("FrmMvVentasTotales"), w, [w] { return w->exec(); });
                t.Aceptar = w->pAcepto;
            }))
            return;
    } else if (!Paso([&] {
                   bool lerror = false;
                   // The window works out the totals unseen, and with nobody to refuse them they
                   // count as accepted.
                   w->ObtieneTotales(lerror);
                   t.Aceptar = true;
               })) {
        return;
    }

    // Without acceptance the object keeps its earlier figures and just the release below runs. The
    // window's figures may have changed since they were handed over, so the amounts are rounded
    // anew on the way back.
    if (t.Aceptar && !Paso([&] {
            t.mDescuento = w->pDescuento;
            t.mDescuento1 = w->pDescuento1;
            t.mDescuento2 = w->pDescuento2;
            t.mDescuento3 = w->pDescuento3;
            t.mNoTrasladarDtoACosto =
                ModGlobal::ValorBooleano(QString::number(w->ChkNoPasarACosto->Value()), vb::Variant(true));
            t.scCuotas = w->scCuotas;
            t.esSolicitudCredito = w->esSolicitudCredito;
            t.scImporte = w->scImporte;
            t.mImporteFCAnticipo = Redondea(w->pImporteFCAnticipo, dec);
            t.mImporteDescuento = Redondea(w->pImporteDescuento, dec);
            t.mImporteDescuento1 = Redondea(w->pImporteDescuento1, dec);
            t.mImporteDescuento2 = Redondea(w->pImporteDescuento2, dec);
            t.mImporteDescuento3 = Redondea(w->pImporteDescuento3, dec);
            t.mSubtotal = Redondea(w->pSubtotal, dec);
            t.mAlicIVA = w->pAlicIVA;
            t.mAlicIVARec = w->pAlicIVARec;
            t.mAlicIVA2 = w->pAlicIVA2;
            t.mAlicIVA3 = w->pAlicIVA3;
            t.mImporteIVA = Redondea(w->pImporteIVA, dec);
            t.mImporteIVARec = Redondea(w->pImporteIVARec, dec);
            t.mImporteIVA2 = Redondea(w->pImporteIVA2, dec);
            t.mImporteIVA3 = Redondea(w->pImporteIVA3, dec);
            // The same window field feeds mNetoGravado below, so the two are equal after the
            // read-back.
            t.mImporteNetoDelIVA = Redondea(w->pNetoGravado, dec);
            t.mImporteNetoDelIVA1 = Redondea(w->pNetoGravado1, dec);
            t.mImporteNetoDelIVA2 = Redondea(w->pNetoGravado2, dec);
            t.mImporteNetoDelIVA3 = Redondea(w->pNetoGravado3, dec);
            t.mNetoGravado1CDto = Redondea(w->pNetoGravado1CDto, dec);
            t.mNetoGravado2CDto = Redondea(w->pNetoGravado2CDto, dec);
            t.mNetoGravado3CDto = Redondea(w->pNetoGravado3CDto, dec);
            t.mCtaPercepcionesOTRAS = w->pCtaPercepcionesOtras;
            t.mPercepcionIVA = Redondea(w->pPercepcionIVA, dec);
            t.mPercepcionOTRAS = Redondea(w->pPercepcionOTRAS, dec);
            // Settings first, then dec: with two decimals configured, 3.4567 becomes 3.46 and
            // stays so under "B", where a single rounding would keep 3.4567.
            t.mPercepcionIBrutos = Redondea(Redondea(w->pPercepcionIBrutos, kConfigurados), dec);
            t.mPercepcionGanancias = Redondea(Redondea(w->pPercepcionGan, kConfigurados), dec);
            t.mImpuestoInterno = Redondea(w->pImpuestoInterno, dec);
            t.mImpuestoITC = Redondea(w->pimpuestoITC, dec);
            t.mNetoGravado = Redondea(w->pNetoGravado, dec);
            t.mNetoNoGravado = Redondea(w->pNetoNoGravado, dec);
            // The total goes by the settings even for "B", while the amounts that make it up keep
            // four decimals.
            t.mTotal = Redondea(w->pTotal, kConfigurados);
            t.mServiciosSinIVA = Redondea(w->pServiciosSinIVA, kConfigurados);
            t.mRepuestosSinIVA = Redondea(w->pRepuestosSinIVA, kConfigurados);
            t.mOtrosSinIVA = Redondea(w->pOtrosSinIVA, kConfigurados);
            // These come from the box texts, so they carry what was last written there.
            t.mTotalDebitos = Redondea(w->TxtTot_Debitos->Text(), kConfigurados);
            t.mTotalCobrado = Redondea(w->TxtTot_Cobrado->Text(), kConfigurados);
            t.mTotalCreditos = Redondea(w->TxtTot_Creditos->Text(), kConfigurados);
            // A blank box is filled with "0" in the window itself, so the conversion below does
            // not get an empty text.
            if (w->TxtTot_Descuentos->Text().isEmpty()) w->TxtTot_Descuentos->SetText(QStringLiteral("0"));
            t.mTotalDescuentos = Redondea(w->TxtTot_Descuentos->Text(), kConfigurados);
            t.mTotalRetGan = Redondea(w->mTotalRetGan, kConfigurados);
            t.mTotalRetIB = Redondea(w->mTotalRetIB, kConfigurados);
            t.mTotalRetIVA = Redondea(w->mTotalRetIVA, kConfigurados);
            t.mTotalRetOTRAS = Redondea(w->mTotalRetOTRAS, kConfigurados);
            t.mTotalAnticipo = Redondea(w->TxtAnticipo->Text(), kConfigurados);
            // This decides in the last step whether the window survives, so it must be read before
            // then.
            t.mTienePagos = w->pCargoMediosDePago;
            t.mImprimirRecibo = w->pImprimirRecibo;
            // The percentages come back too and replace those loaded from the supplier's
            // condition.
            t.MPorcMDescuento1 = w->PorcMDescuento1;
            t.MPorcMDescuento2 = w->PorcMDescuento2;
            t.MPorcMDescuento3 = w->PorcMDescuento3;
            t.MPorcMDescuento4 = w->PorcMDescuento4;
            t.MPorcMDescuento5 = w->PorcMDescuento5;
            t.MImpMDescuento1 = w->ImpMDescuento1;
            t.MImpMDescuento2 = w->ImpMDescuento2;
            t.MImpMDescuento3 = w->ImpMDescuento3;
            t.MImpMDescuento4 = w->ImpMDescuento4;
            t.MImpMDescuento5 = w->ImpMDescuento5;
            t.MpNombreEfectivo = w->MpNombreEfectivo;
            t.MpNombreTarjeta = w->MpNombreTarjeta;
        }))
        return;

    Paso([&] {
        if (arg.MuestraFormTotales) {
            w->hide();
            // After a refusal mTienePagos still has its value from before the read-back. Once
            // reset has run, w points to a released window, so nothing may use it beyond this
            // step.
            if (!t.mTienePagos) t.FrmMvVTotales.reset();
        } else {
            t.FrmMvVTotales.reset();
        }
    });
}
