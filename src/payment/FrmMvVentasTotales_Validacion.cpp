// The totals boxes' validator: one run per box keyed by its data field, storing the accepted
// value and asking for the recomputation; the Enter chain of the boxes; the cascading discounts
// and the purchase-side subtotals.
#include "FrmMvVentasTotales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Str.h"
#include "platform/vb/VbError.h"
#include <QPushButton>
#include <array>

using vb::Currency;

namespace {

using Pasos = std::vector<vb::TrappedStep>;

// Stored rates and compared discount amounts go through this same format, so two ways of writing
// one amount do not read as a change.
QString Formato(const QString& texto) { return ModGlobal::FmtMoneda(texto, vb::Variant(-1), false); }

// An amount or percentage the operator typed: a number in the regional form only.
bool EsNumero(const QString& v) { return kTexto.NumeroIngresado(v).has_value(); }

// The amount of a text; a number beyond the money range raises error 6 rather than reading as 0.
Currency Monto(const QString& v) { return EsNumero(v) ? vb::CCur(vb::Variant(v)) : kTexto.TextoACurrency(v); }

}  // namespace

// Works in three stages: a frame reads the box and clears the flag, the field name then selects
// the steps queued in caso, and the queue runs at the end. The result is left in mCampoInvalido,
// which TxtFields_KeyDown reads before moving the focus. Nothing is checked or stored while the
// steps are being queued, so their order in the code is the order in which checks and stores
// happen.
void FrmMvVentasTotales::CampoValida(ui::TextBox* Texto) {
    if (!Texto) return;
    const auto monto = [this](const char* campo) {
        ui::TextBox* c = Campo(QString::fromLatin1(campo));
        return c ? kTexto.TextoACurrency(c->Text()) : Currency();
    };
    // While the window is accepting, values are still checked and stored but the totals are not
    // computed again through this helper.
    const auto recalcula = [this](bool iva, bool neto) {
        if (!mAceptando) CalcularTotales(iva, neto);
    };

    // Taken before any step changes a box and used later by the two nets. 800 + 150 + 50 against a
    // SubTOTAL of 1000 is in step; against 990 it is not.
    bool desfasado = false;
    QString campo;
    QString v;
    QString mensaje;
    // Sets the message and the flag together. The message box waits until the steps have ended, so
    // a refusal inside a step does not open a dialog in the middle of the run.
    const auto rechaza = [this, &mensaje](const QString& texto) {
        mensaje = texto;
        mCampoInvalido = true;
    };
    const auto alError = [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CampoValida"));
    };

    // Frame: out-of-step nets, the field and value, the flag cleared.
    const Pasos marco{
        {"desfase",
         [&] {
             desfasado = monto("NetoGravado") + monto("NetoNoGravado") + monto("ImpuestoInt") != monto("SubTOTAL");
         }},
        {"lee",
         [&] {
             campo = Texto->DataField().trimmed();
             v = Texto->Text().trimmed();
         }},
        {"limpia", [this] { mCampoInvalido = false; }},
    };
    // If the box could not even be read, the value counts as invalid, which keeps Enter from
    // moving on.
    if (vb::RunTrapped(marco, nullptr, alError) == vb::TrapResult::Aborted) {
        mCampoInvalido = true;
        return;
    }

    Pasos caso;
    const auto paso = [&caso](std::function<void()> f) { caso.push_back({QString(), std::move(f)}); };
    // Queues the number check instead of making it, so it has to be called before the steps that
    // store the value.
    const auto numerico = [&] {
        paso([&] {
            if (!EsNumero(v)) rechaza(UtilTexto::MensajeNumeroIngresado());
        });
    };
    // Both limits are allowed: 0 and 100 pass, 100.5 is refused. The message pointer is captured
    // by value because the parameter is gone by the time the step runs.
    const auto rango = [&](const char* texto) {
        paso([&, texto] {
            const double n = kTexto.TextoADouble(v);
            if (n < 0 || n > 100) rechaza(QString::fromUtf8(texto));
        });
    };

    // VAT rates.
    struct Tasa {
        // Ties a box to the members it feeds: the formatted rate, the last accepted text used to
        // detect a change, and the flag that marks its VAT for recalculation.
        const char* clave;
        QString* variable;
        QString* anterior;
        bool* recalc;
    };
    const std::array<Tasa, 4> tasas{{{"AlicIva", &pAlicIVA, &mAntAlicIva, &mRecalcIVA},
                                     {"AlicIvaRec", &pAlicIVARec, &mAntAlicIvaRec, &mRecalcIVARec},
                                     {"AlicIva2", &pAlicIVA2, &mAntAlicIva2, &mRecalcIVA2},
                                     {"AlicIva3", &pAlicIVA3, &mAntAlicIva3, &mRecalcIVA3}}};
    // Amount boxes, editable on the purchase side.
    struct Importe {
        const char* clave;
        Currency* variable;
        // Null for the plain taxes. The two perceptions also copy their amount into a retention
        // total.
        Currency* retencion;
        QString* anterior;
    };
    const std::array<Importe, 7> importes{{
        {"ImporteIVA", &pImporteIVA, nullptr, &mAntImporteIVA},
        {"ImpIVARec", &pImporteIVARec, nullptr, &mAntImpIVARec},
        {"ImpIVA2", &pImporteIVA2, nullptr, &mAntImpIVA2},
        {"ImpIVA3", &pImporteIVA3, nullptr, &mAntImpIVA3},
        {"ImpuestoInt", &pImpuestoInterno, nullptr, &mAntImpuestoInt},
        {"PercepIVA", &pPercepcionIVA, &mTotalRetIVA, &mAntPercepIVA},
        {"PercepIB", &pPercepcionIBrutos, &mTotalRetIB, &mAntPercepIB},
    }};
    // Discounts by line kind.
    struct PorKind {
        const char* clave;
        double* variable;
        QString* anterior;
        // Points at the amount the discount applies to and is read when the step runs; a discount
        // over a zero amount is refused.
        const Currency* base;
        const char* mensaje;
    };
    const std::array<PorKind, 3> porTipo{{
        {"PorcentDescuento1", &pDescuento1, &mAntPorcentDescuento1, &mBaseServicios,
         "No puede descontar Servicios porque el Importe es 0.00"},
        {"PorcentDescuento2", &pDescuento2, &mAntPorcentDescuento2, &mBaseArticulos,
         "No puede descontar Articulos porque el Importe es 0.00"},
        {"PorcentDescuento3", &pDescuento3, &mAntPorcentDescuento3, &mBaseOtrosConceptos,
         "No puede descontar Otros Conceptos porque el Importe es 0.00"},
    }};
    // The position follows the digit in the field name: PorcMDescuento3 is entry 2. Reordering the
    // list would store a discount in the wrong place.
    const std::array<double*, 5> cascada{&PorcMDescuento1, &PorcMDescuento2, &PorcMDescuento3, &PorcMDescuento4,
                                         &PorcMDescuento5};
    const std::array<Currency*, 3> subtotales{&pServiciosSinIVA, &pRepuestosSinIVA, &pOtrosSinIVA};

    // These carry results from one step to the next. They live at method level because the steps
    // hold references to them and run after the branch that queued them has closed.
    bool cambio = false;
    bool sigue = true;
    Currency cantidad;
    double porcentaje = 0;

    const Tasa* tasa = nullptr;
    for (const Tasa& t : tasas)
        if (MismoTexto(campo, t.clave)) tasa = &t;
    const Importe* importe = nullptr;
    for (const Importe& i : importes)
        if (MismoTexto(campo, i.clave)) importe = &i;
    const PorKind* kind = nullptr;
    for (const PorKind& k : porTipo)
        if (MismoTexto(campo, k.clave)) kind = &k;
    int nCascada = -1;
    for (int k = 0; k < 5; ++k)
        if (MismoTexto(campo, QStringLiteral("PorcMDescuento%1").arg(k + 1).toLatin1().constData())) nCascada = k;
    int nSubtotal = -1;
    for (int k = 0; k < 3; ++k)
        if (MismoTexto(campo, std::array<const char*, 3>{"SubServicios", "SubArticulos", "SubOtrosConceptos"}[static_cast<size_t>(k)]))
            nSubtotal = k;

    if (tasa) {
        // The copy is local to this block, which ends before the steps run, so they capture it by
        // value; a reference would dangle. The other branches do the same with their own locals.
        const Tasa t = *tasa;
        if (MismoTexto(campo, "AlicIvaRec")) numerico();
        rango("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
        // The change must be worked out before the previous text is overwritten two steps further
        // on, or it would always compare equal.
        paso([&, t] { cambio = Monto(v) != kTexto.TextoACurrency(*t.anterior); });
        paso([&, t] {
            // pAlicIVA2 is written just when the rate changed; the other rates are stored again in
            // the standard format each time.
            if (t.variable != &pAlicIVA2 || cambio) *t.variable = Formato(v);
        });
        paso([&, t] {
            if (!cambio) return;
            *t.recalc = true;
            *t.anterior = v;
            // A new main rate recomputes with the VAT argument on, and with the net argument on
            // when there is a general discount. The other rates pass both as false and rely on
            // their own flag.
            if (t.variable == &pAlicIVA)
                recalcula(true, monto("PorcentDescuento") > Currency());
            else
                recalcula(false, false);
        });
    } else if (importe) {
        const Importe i = *importe;
        numerico();
        paso([&, i] {
            cantidad = Monto(v);
            *i.variable = cantidad;
            if (i.retencion) *i.retencion = cantidad;
        });
        // The amount is stored in all cases, but a recomputation needs a purchase, a window that
        // is not accepting, and an amount different from the previous one.
        paso([&, i] {
            if (pEsProveedores && !mAceptando && cantidad != kTexto.TextoACurrency(*i.anterior))
                CalcularTotales(false, false);
        });
    } else if (MismoTexto(campo, "TOTAL")) {
        numerico();
        paso([&] {
            // A negative total is refused just when the operator can type in the box; a locked one
            // may hold a negative figure.
            if (!Texto->Locked() && Monto(v) < Currency()) rechaza(QStringLiteral("Debe ingresar un positivo."));
        });
        paso([&] { Texto->SetText(Formato(v)); });
    } else if (MismoTexto(campo, "ImpDescuento")) {
        paso([&] {
            // An emptied box is accepted and leaves the percentage as it was.
            if (v.isEmpty()) return;
            if (!EsNumero(v)) {
                rechaza(UtilTexto::MensajeNumeroIngresado());
                return;
            }
            cambio = !mAceptando && Formato(v) != Formato(vb::CStr(pImporteDescuento));
        });
        // The amount becomes the general percentage of the total with VAT.
        paso([&] {
            if (!cambio) return;
            const Currency total = monto("TOTAL");
            // Raised by hand because a division of doubles would give infinity instead of an
            // error; this way the trap reports it.
            if (total == Currency()) vb::Raise(vb::ErrDivisionByZero, QStringLiteral("CampoValida"));
            // A discount of 150 on a total of 1200 becomes 100 * 150 / 1200 = 12.5 percent.
            porcentaje = 100.0 * Monto(v).ToDouble() / total.ToDouble();
        });
        paso([&] {
            if (!cambio) return;
            ui::TextBox* caja = Campo(QStringLiteral("PorcentDescuento"));
            caja->SetText(vb::CStr(Currency::FromDouble(porcentaje)));
            // The percentage goes through its own validation, limits included. If it is refused
            // there, mCampoInvalido stays set on return, so the amount box reads as invalid too,
            // while the message is shown once by the inner call.
            CampoValida(caja);
        });
    } else if (MismoTexto(campo, "PorcentDescuento")) {
        numerico();
        rango("El Porcentaje debe ser >= 0 y <= 100");
        paso([&] { pDescuento = kTexto.TextoADouble(v); });
        paso([&] {
            cantidad = Monto(v);
            if (cantidad != kTexto.TextoACurrency(mAntPorcentDescuento)) {
                mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = true;
                cambio = true;
                mAntPorcentDescuento = v;
            }
        });
        paso([&] {
            // The operator's ceiling applies to sales, with 0 and exactly 100 left out of it. With
            // a ceiling of 20, 25 is refused and 100 passes.
            if (!pEsProveedores && cantidad > Currency() && cantidad != Currency::FromInt(100) &&
                cantidad > ModGlobal::gMaxDto)
                rechaza(QStringLiteral("* No se puede ingresar un descuento mayor al ") + vb::Str(ModGlobal::gMaxDto) +
                        QStringLiteral(" %"));
        });
        paso([&] {
            if (mAceptando || !(cantidad <= Currency() || mRecalcIVA)) return;
            CalcularTotales(true, true);
            // Comes after CalcularTotales because the perceptions are worked out from the net that
            // call leaves in the boxes. Passing cambio forces the work when the discount has just
            // dropped to zero.
            if (!pEsProveedores && (pPercepcionIVA > Currency() || pPercepcionIBrutos > Currency()))
                RecalculaPercepcion(cambio);
        });
    } else if (kind) {
        const PorKind k = *kind;
        numerico();
        rango("El Porcentaje debe ser >= 0 y <= 100");
        paso([&, k] {
            // A percentage over a zero amount would discount nothing, so the box goes back to zero
            // and the message names the kind of line. This comes before the step that stores the
            // discount.
            if (vb::Val(v) > 0 && *k.base == Currency()) {
                Texto->SetText(Formato(QStringLiteral("0")));
                rechaza(QString::fromUtf8(k.mensaje));
            }
        });
        paso([&, k] { *k.variable = kTexto.TextoADouble(v); });
        paso([&, k] {
            if (Monto(v) != kTexto.TextoACurrency(*k.anterior)) {
                mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = true;
                *k.anterior = v;
            }
        });
        paso([&] { recalcula(false, false); });
    } else if (MismoTexto(campo, "NetoGravado") || MismoTexto(campo, "NetoNoGravado") || MismoTexto(campo, "Parcial")) {
        const bool parcial = MismoTexto(campo, "Parcial");
        const bool gravado = MismoTexto(campo, "NetoGravado");
        paso([&, parcial] {
            // Parcial counts when its box is enabled. The nets count when the boxes were out of
            // step on entry and the box is unlocked; otherwise the later steps leave everything
            // alone.
            sigue = parcial ? Texto->Enabled() : (desfasado && !Texto->Locked());
            if (parcial && !sigue) return;
            if (!EsNumero(v)) {
                rechaza(UtilTexto::MensajeNumeroIngresado());
                return;
            }
        });
        paso([&, parcial, gravado] {
            if (!sigue) return;
            cantidad = Monto(v);
            // The taxed net is compared with the stored one after formatting, since the box shows
            // the formatted figure and hidden decimals would otherwise read as a change.
            if (gravado)
                cambio = cantidad != kTexto.TextoACurrency(Formato(vb::CStr(pNetoGravado)));
            else
                cambio = cantidad != (parcial ? pParcial : pNetoNoGravado);
            if (cambio) mRecalcIVA = mRecalcIVARec = mRecalcIVA2 = true;
        });
        paso([&, parcial, gravado] {
            if (!sigue) return;
            // The base copies move together with the amounts typed. A changed taxed net also takes
            // the second and third nets as their bases, so the three bases belong to the same
            // moment.
            if (parcial) {
                pParcial = cantidad;
                mBaseParcial = cantidad;
            } else if (!gravado) {
                pNetoNoGravado = cantidad;
                mBaseNetoNoGravado = cantidad;
            } else if (cambio) {
                pNetoGravado = cantidad;
                mBaseNetoGravado = cantidad;
                mBaseNetoGravado2 = pNetoGravado2;
                mBaseNetoGravado3 = pNetoGravado3;
            }
        });
        paso([&, gravado] {
            if (!sigue) return;
            // The taxed net recomputes even while the window is accepting; the other two go
            // through recalcula, which holds back then.
            if (gravado)
                CalcularTotales(false, false);
            else
                recalcula(false, false);
        });
    } else if (nCascada >= 0) {
        numerico();
        paso([&, nCascada] { *cascada[static_cast<size_t>(nCascada)] = kTexto.TextoADouble(v); });
        paso([&] { recalcula(true, false); });
    } else if (nSubtotal >= 0) {
        paso([&, nSubtotal] {
            if (pEsProveedores) *subtotales[static_cast<size_t>(nSubtotal)] = Monto(v);
        });
    }
    // Added after whatever case matched, so a payment cell gets its own check with the same value
    // and message.
    if (EsCeldaPago(campo)) paso([&] { ValidaCeldaPago(campo, v, mensaje); });
    // Boxes without a case: nothing to check here.

    const vb::TrapResult r = vb::RunTrapped(caso, [&mensaje] { return !mensaje.isEmpty(); }, alError);
    if (r == vb::TrapResult::Aborted) {
        // An abandoned check never reads as accepted.
        mCampoInvalido = true;
        return;
    }
    // A check that failed because the server was lost (told already) says nothing of its own: its
    // reason would be wrong (a setting or an account found missing).
    if (!mensaje.isEmpty() && !ModGlobal::gDB->PerdidaAvisada())
        ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al operador!!"));
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    // Keys other than the accepting ones leave here, so plain typing does not trigger a
    // validation.
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    const auto es = [caja](const char* campo) { return MismoTexto(caja->DataField().trimmed(), campo); };
    CampoValida(caja);
    if (!mCampoInvalido) {
        // These two jumps replace the normal order of the boxes. KeyCode is set to zero so the key
        // is not handled again after the focus has moved.
        if (es("PercepIb") && !caja->Locked()) {
            Campo(QStringLiteral("TOTAL"))->setFocus();
            KeyCode = 0;
        } else if (es("TOTAL")) {
            CmdAceptar->setFocus();
            KeyCode = 0;
        } else {
            UtilControles::SiguienteCampo(KeyCode, caja);
        }
    }
    // A total typed by hand gives the taxed net: the total less the taxes and the untaxed net.
    if (es("TOTAL") && !caja->Locked()) {
        // With a total of 1210, VAT of 210 and nothing else, the net becomes 1000. Taxes are taken
        // as the boxes show them and are not computed again here; the result goes to the box
        // alone, and a negative one becomes zero.
        const auto monto = [this](const char* c) { return kTexto.TextoACurrency(Campo(QString::fromLatin1(c))->Text()); };
        Currency neto = monto("TOTAL");
        for (const char* c : {"PercepIb", "PercepIVA", "ImpuestoInt", "ImpIVA3", "ImpIVA2", "ImpIVARec", "ImporteIVA",
                              "NetoNoGravado"})
            neto -= monto(c);
        if (neto < Currency()) neto = Currency();
        Campo(QStringLiteral("NetoGravado"))->SetText(Formato(vb::CStr(neto)));
    }
}
