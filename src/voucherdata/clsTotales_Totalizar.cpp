// Voucher totalling: one pass over each of the task, article and other-concept grids gathers net,
// exempt, VAT by up to three rates, surcharge and taxes; then the VAT and gross-income perceptions
// (with the final-price recalculation); then the results, alone or settled with the operator in the
// totals window. Every step runs under the "Totalizar" error routine: retry runs the step again
// from the amounts it started with, ignore skips it, any other answer leaves with what was set.
#include "clsTotales_Totalizacion.h"
#include "payment/FrmMvVentasTotales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "cpte/ColumnasGrillas.h"
#include <QCoreApplication>
#include <array>
#include <cmath>
#include <functional>

using vb::Currency;

namespace {

Currency MontoCelda(const ui::GridModel& g, int fila, int col) { return kTexto.TextoACurrency(g.TextMatrix(fila, col)); }
double Numero(const ui::GridModel& g, int fila, int col) { return kTexto.TextoADouble(g.TextMatrix(fila, col)); }
Currency DineroTotal(double valor) { return Currency::FromDouble(valor); }
vb::Variant NuloCero(const vb::Variant& v) { return vb::IsNull(v) ? vb::Variant(0) : v; }

bool EsLetraB(const QString& letra) { return letra.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0; }

}  // namespace

// Reads the card surcharge account from the settings on each call and falls back to 43101 when the
// setting is blank. FilaOtroConcepto compares each row's account with this value.
QString CuentaRecargoTarjeta() {
    const QString cuenta = ModGlobal::Cfg(QStringLiteral("CtaRecargo")).trimmed();
    return cuenta.isEmpty() ? QStringLiteral("43101") : cuenta;
}

// Runs one step as a unit: the totals change completely or not at all. It returns true when the
// step succeeded or was ignored, and false when the caller must leave. Just the accumulators and
// the manual flag are rolled back, so a step that writes straight to the clsTotales object must
// give the same result when run again. Exceptions other than vb::VbError pass through.
bool Totalizacion::Paso(const std::function<void()>& paso) {
    for (;;) {
        const Acumulados antes = a;
        const bool manualAntes = totalManual_;
        try {
            paso();
            Publica();
            return true;
        } catch (const vb::VbError& e) {
            // The rollback comes before the question, so a retry cannot add the same row twice and
            // an ignored row leaves nothing half added.
            a = antes;
            totalManual_ = manualAntes;
            const int r = kTexto.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Totalizar"));
            if (r == ui::vbRetry) continue;
            Publica();
            return r == ui::vbIgnore;
        }
    }
}

// Adds a line's VAT and net to the slot of its rate, giving a new rate the first free slot. Rates
// 21, 10.5, 21, 27 fill the slots as 21, 10.5 and 27, with the second 21 joining the first. A
// fourth distinct rate finds no slot and stays out of the breakdown, though the caller has already
// counted it in the overall VAT and net.
void Totalizacion::Alicuota(double tasa, Currency ivaLinea, Currency netoLinea) {
    // The rate is narrowed to float before it is both stored and compared; comparing the double
    // with a stored float could miss an equal rate such as 10.1.
    const float r = static_cast<float>(tasa);
    auto& s = a.alicuota;
    if (s[0] == 0 && r != 0) s[0] = r;
    else if (s[1] == 0 && r != 0) { if (r != s[0]) s[1] = r; }
    else if (s[2] == 0 && r != 0) { if (r != s[0] && r != s[1]) s[2] = r; }
    for (size_t i = 0; i < 3; ++i)
        if (r == s[i]) {
            a.ivaAlicuota[i] += ivaLinea;
            a.netoAlicuota[i] += netoLinea;
            return;
        }
}

// Adds one task row, whose price is per hour and whose quantity is a time. A price of 1200 with 90
// minutes gives 1200 * 90 / 60 = 1800. Rows without a task id add nothing.
void Totalizacion::FilaTarea(const ui::GridModel& g, int fila, bool exIvaServicios) {
    using namespace ColTareas;
    if (g.TextMatrix(fila, IdTarea).trimmed().isEmpty()) return;
    Currency ivaLinea, netoLinea;
    const double tasaCelda = Numero(g, fila, TasaIva);
    // A blank or zero rate cell means the general rate. The cell's own value is kept apart because
    // the breakdown at the end treats the two cases differently.
    const double tasa = tasaCelda != 0 ? tasaCelda : t_.gAlicIVA;
    const Currency precio = MontoCelda(g, fila, ImporteSinIva);
    const double minutos = ModGlobal::ConvierteAMinutos(g.TextMatrix(fila, Cantidad), QStringLiteral("HHHH"),
                                                        QStringLiteral("MM"), true);
    const Currency importe = DineroTotal(precio.ToDouble() * minutos / 60);
    a.bruto += importe;
    a.subTareas += importe;
    // Either the row's own mark or the flag for the whole voucher makes the task exempt; its
    // amount then goes to the exempt totals and no VAT or surcharge is worked out.
    const bool exenta = g.TextMatrix(fila, Exento).trimmed() == QLatin1String("1") || exIvaServicios;
    if (exenta) {
        a.exento += importe;
        a.exentoServicios += importe;
    } else {
        netoLinea = importe;
        a.netoGravado += importe;
        a.netoServicios += importe;
        // The surcharge is worked out at half the VAT rate, here and for articles: a 21 rate
        // passes 10.5.
        const Currency medioTasa = DineroTotal(tasa / 2);
        if (minutos > 0 && precio > Currency()) {
            // ImporteIVA gives the VAT of one hour, which is then brought to the minutes worked,
            // matching how the net was obtained.
            ivaLinea = DineroTotal(t_.ImporteIVA(precio, tasa) / 60 * minutos);
            a.recargo += DineroTotal(t_.ImporteIVAREC(precio, medioTasa).ToDouble() / 60 * minutos);
        } else if (minutos <= 0) {
            // No time: VAT on the whole hourly price, with no net.
            ivaLinea = DineroTotal(t_.ImporteIVA(precio, 0));
            a.recargo += t_.ImporteIVAREC(precio, medioTasa);
        }
        a.iva += ivaLinea;
        a.ivaServicios += ivaLinea;
    }
    // A row with its own rate enters the breakdown even when its VAT is zero, so its net is still
    // listed; a row on the general rate enters only with positive VAT.
    if (tasaCelda != 0 && !exenta) Alicuota(tasaCelda, ivaLinea, netoLinea);
    else if (ivaLinea > Currency() && !exenta) Alicuota(t_.gAlicIVA, ivaLinea, netoLinea);
}

void Acumulados::Suma(const Acumulados& parte) {
    // A currency field added to Acumulados must be listed here too, or the amounts of article rows
    // would be lost when their parts are added. The per-rate arrays are left out on purpose: a
    // rate's slot depends on the rows before it, so FilaArticulo places them through Alicuota.
    static constexpr Currency Acumulados::*kImportes[] = {
        &Acumulados::bruto,           &Acumulados::subTareas,       &Acumulados::subArticulos,
        &Acumulados::subOtros,        &Acumulados::netoGravado,     &Acumulados::exento,
        &Acumulados::iva,             &Acumulados::recargo,         &Acumulados::impInterno,
        &Acumulados::itc,             &Acumulados::redondeo,        &Acumulados::percIB,
        &Acumulados::percIVA,         &Acumulados::recargoTarjeta,  &Acumulados::ivaServicios,
        &Acumulados::netoServicios,   &Acumulados::exentoServicios, &Acumulados::ivaInsumos,
        &Acumulados::netoInsumos,     &Acumulados::exentoInsumos,   &Acumulados::ivaOtros,
        &Acumulados::netoOtros,       &Acumulados::exentoOtros,     &Acumulados::totalM3,
        &Acumulados::totalBL,         &Acumulados::totalKG,         &Acumulados::ivaInsumosObjeto,
        &Acumulados::ivaOtrosObjeto,  &Acumulados::mutualesOtros,
    };
    for (Currency Acumulados::*m : kImportes) this->*m += parte.*m;
}

// Returns the store of article row parts, which lives in the clsTotales object and so survives
// from one totalling to the next. It must run after the preparation step, which sets the VAT
// condition read here.
AportesArticulos& Totalizacion::Aportes(const QString& letra, bool exIvaArticulos) {
    ContextoArticulos c;
    c.letra = letra;
    c.tc = t_.mTc;
    c.condicionIva = t_.VentanaTotales().pCondicionIVA;   // what ImporteIVAREC reads
    c.exIvaArticulos = exIvaArticulos;
    c.m3 = !ModGlobal::gUnidadM3.trimmed().isEmpty();
    c.bl = !ModGlobal::gUnidadBL.trimmed().isEmpty();
    c.kg = !ModGlobal::gUnidadKG.trimmed().isEmpty();
    c.preciosFinales = t_.mPreciosFinales;
    c.preciosFinalesNeto = t_.mPreciosFinalesNeto;
    c.alicIva = t_.gAlicIVA;
    c.alicIvaRec = t_.gAlicIvaRec;
    std::unique_ptr<AportesArticulos>& kept = t_.mAportesArticulos;
    // A change in any of the values gathered above discards all kept parts, since each was worked
    // out under the old ones. Any new setting that AporteDeArticulo comes to depend on has to join
    // the context, or stale amounts would be reused.
    if (!kept || !(kept->contexto == c)) {
        kept = std::make_unique<AportesArticulos>();
        kept->contexto = std::move(c);
    }
    return *kept;
}

void Totalizacion::FilaArticulo(const ui::GridModel& g, int fila, AportesArticulos& aportes) {
    const AporteArticulo& p = aportes.filas.Of(g, fila, [&](const ui::GridModel& grilla, int f) {
        return AporteDeArticulo(grilla, f, aportes.contexto);
    });
    a.Suma(p.suma);
    // The rate is placed on every pass and not kept with the part, because its slot depends on
    // which rates came earlier in this voucher.
    if (p.conAlicuota) Alicuota(p.tasa, p.iva, p.neto);
}

// Reads the row's texts and what `c` holds, nothing else: its part is kept while both stay.
AporteArticulo Totalizacion::AporteDeArticulo(const ui::GridModel& g, int fila, const ContextoArticulos& c) const {
    using namespace ColArticulos;
    AporteArticulo parte;
    // This local name hides the member of the same name, so the additions below go to the row's
    // own part and leave the running totals alone.
    Acumulados& a = parte.suma;
    const bool exenta = vb::Val(g.TextMatrix(fila, Exento).trimmed()) != 0 || c.exIvaArticulos;
    if (g.TextMatrix(fila, IdArticulo).trimmed().isEmpty()) return parte;
    if (c.m3) a.totalM3 += kTexto.TextoACurrency(g.TextMatrix(fila, CantM3).trimmed());
    // Volume and weight count only when their unit is configured, but this total falls back to the
    // plain quantity when its unit is not.
    if (c.bl) a.totalBL += kTexto.TextoACurrency(g.TextMatrix(fila, CantBL).trimmed());
    else a.totalBL += MontoCelda(g, fila, Cantidad);
    if (c.kg) a.totalKG += kTexto.TextoACurrency(g.TextMatrix(fila, CantKG).trimmed());

    Currency precioFinal = MontoCelda(g, fila, Importe);
    const double cantidad = MontoCelda(g, fila, Cantidad).ToDouble();
    const double descuento = Numero(g, fila, PorcDto);
    // The net unit price already has the discount taken off, while precioFinal is still
    // undiscounted; the final-price check below takes the discount off that side.
    const Currency precio = t_.ImporteMenosPorcDto(MontoCelda(g, fila, ImporteSinIva), descuento);
    const Currency impuestoUnitario = MontoCelda(g, fila, Impuestos);
    // With final prices the price cell includes the unit's internal taxes. They are removed so
    // that the price can be compared with net plus VAT, and are totalled separately below.
    if (c.preciosFinales) precioFinal -= impuestoUnitario;

    const double tasa = Numero(g, fila, AlicIva);
    Currency ivaLinea, netoLinea;
    if (!exenta) {
        ivaLinea = DineroTotal(t_.ImporteIVA(precio, tasa) * cantidad);
        a.iva += ivaLinea;
        a.ivaInsumos += ivaLinea;
        a.recargo += DineroTotal(t_.ImporteIVAREC(precio, DineroTotal(tasa / 2)).ToDouble() * cantidad);
    }
    // The line's rounding goes into the gross and the article subtotal here, but not yet into the
    // net or exempt amount; Totalizar moves the sum there after the last article.
    const Currency ajuste = MontoCelda(g, fila, RedondeoLinea);
    const Currency neto = DineroTotal(precio.ToDouble() * cantidad);
    a.redondeo += ajuste;
    a.bruto += neto + ajuste;
    a.impInterno += DineroTotal(impuestoUnitario.ToDouble() * cantidad);
    a.itc += DineroTotal(MontoCelda(g, fila, ITC).ToDouble() * cantidad);
    a.subArticulos += neto + ajuste;
    a.ivaInsumosObjeto += ivaLinea;
    if (exenta) {
        a.exento += neto;
        a.exentoInsumos += neto;
    } else {
        netoLinea = neto;
        // A pro-forma's prices stay as they are; an order's final prices are worked back as an
        // invoice's, or its net lost a cent whenever a line's VAT did not add up to its price.
        const QString tc = c.tc.trimmed().toUpper();
        const bool tipoSinCorreccion = tc == QLatin1String("FP") || tc == QLatin1String("NCFP");
        if (!c.preciosFinalesNeto && (EsLetraB(c.letra) || c.preciosFinales) && !tipoSinCorreccion) {
            // The shown price rules: the net is worked back from the line's total, the final price
            // less the discount with its VAT as the line computes it, when VAT does not add up.
            double finalExacto = precioFinal.ToDouble() * cantidad;
            if (descuento > 0) {
                const Currency dtoUnitario = t_.ImportePorcentajeDto(MontoCelda(g, fila, ImporteSinIva), descuento);
                finalExacto -= t_.ImporteConIva(DineroTotal(dtoUnitario.ToDouble() * cantidad), tasa).ToDouble();
            }
            const Currency finalLinea = DineroTotal(finalExacto);
            const Currency diferencia = netoLinea + ivaLinea - finalLinea;
            // The tolerance ignores tiny conversion differences. Take a final price of 100 at 21
            // whose net cell says 82.64 and whose VAT comes to 17.35: the sum is 99.99, so the net
            // becomes 100 / 1.21, about 82.645, and the VAT the remaining 17.355. Without a rate
            // there is nothing to work back.
            if (std::fabs(diferencia.ToDouble()) > 0.001 && tasa > 0) {
                a.iva -= ivaLinea;
                netoLinea = DineroTotal(finalExacto / (tasa / 100 + 1));
                // Taking the VAT by subtraction makes net plus VAT match the line's total exactly,
                // whatever rounding the division left.
                ivaLinea = finalLinea - netoLinea;
                a.iva += ivaLinea;
                // The subtotals the sales are booked with follow the net, or the entry would
                // miss what the correction moved into the VAT.
                a.bruto += netoLinea - neto;
                a.subArticulos += netoLinea - neto;
            }
        }
        a.netoGravado += netoLinea;
        a.netoInsumos += neto;
    }
    // A row enters the breakdown when it has VAT under its own rate, negative VAT included, or
    // positive VAT without a rate of its own, which is then listed under the general rate.
    if (!exenta && ((tasa != 0 && ivaLinea != Currency()) || ivaLinea > Currency())) {
        parte.conAlicuota = true;
        parte.tasa = tasa != 0 && ivaLinea != Currency() ? tasa : c.alicIva;
        parte.iva = ivaLinea;
        parte.neto = netoLinea;
    }
    return parte;
}

void Totalizacion::FilaOtroConcepto(const ui::GridModel& g, int fila, const QString& cuentaRecargo, bool exIvaOtros) {
    using namespace ColOtrosConceptos;
    // This comes before the check for a blank detail, so a surcharge row without one still counts
    // here. It is a side total: the same amount also enters the net or exempt figures below, and
    // the perceptions subtract it from their base.
    if (g.TextMatrix(fila, Cuenta).trimmed().compare(cuentaRecargo, Qt::CaseInsensitive) == 0)
        a.recargoTarjeta += MontoCelda(g, fila, ImporteSinIva);
    if (g.TextMatrix(fila, Detalle).trimmed().isEmpty()) return;
    const QString tipo = g.TextMatrix(fila, TipoBono).trimmed();
    // Perceptions typed as rows of this grid go to their own totals and leave at once, so they
    // enter neither the gross nor the net and carry no VAT.
    if (tipo == QLatin1String("RB")) {
        a.percIB += MontoCelda(g, fila, ImporteSinIva);
        return;
    }
    if (tipo == QLatin1String("RI")) {
        a.percIVA += MontoCelda(g, fila, ImporteSinIva);
        return;
    }
    const Currency importe = MontoCelda(g, fila, ImporteSinIva);
    a.subOtros += importe;
    a.bruto += importe;
    Currency ivaLinea, netoLinea;
    // The VAT cell does two jobs: -1 marks the row as exempt, and other values are read as a rate
    // further down.
    if (exIvaOtros || g.TextMatrix(fila, Iva).trimmed() == QLatin1String("-1")) {
        a.exento += importe;
        a.exentoOtros += importe;
    } else {
        netoLinea = importe;
        a.netoGravado += importe;
        a.netoOtros += importe;
        if (tipo.compare(QLatin1String("Mutual"), Qt::CaseInsensitive) == 0) a.mutualesOtros += importe;
        ivaLinea = DineroTotal(t_.ImporteIVA(importe, 0));
        a.iva += ivaLinea;
        a.ivaOtros += ivaLinea;
        a.ivaOtrosObjeto += ivaLinea;
        a.recargo += t_.ImporteIVAREC(importe, Currency());
    }
    // For an exempt row this reads -1, but its VAT is still zero, so the conditions below keep
    // that mark from being taken for a rate.
    const double tasaCelda = Numero(g, fila, Iva);
    if (tasaCelda != 0 && ivaLinea != Currency() && !exIvaOtros) Alicuota(tasaCelda, ivaLinea, netoLinea);
    else if (ivaLinea != Currency() && !exIvaOtros) Alicuota(t_.gAlicIVA, ivaLinea, netoLinea);
}

// Looks up a perception code, padded to four characters, and returns whether it has a row. Without
// one both output values stay as the caller left them; a null column reads as zero.
bool Totalizacion::LeePercepcion(const QString& id, Currency& percepcion, Currency& minimo) {
    QString sql = QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = ") +
                  ModGlobal::LiteralSQL(kTexto.Rellena(id.trimmed(), 4));
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool hay = !rs.EOF_();
    if (hay) {
        percepcion = vb::CCur(NuloCero(rs.Fields(QStringLiteral("Percepcion")).Value));
        minimo = vb::CCur(NuloCero(rs.Fields(QStringLiteral("MinimoNoImponible")).Value));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

// Replaces the net, VAT, gross and subtotals with those implied by a total that already includes
// VAT and the perception. Callers use it only when the voucher has a single VAT rate, since the
// result goes into the first slot, and must then work out the perception again from the new net.
void Totalizacion::NetoDesdeFinal(double base, double tasaPerc) {
    // Exempt amounts (a stamp duty, an exempt line) carry neither VAT nor perception, and the
    // mutual-aid vouchers' lines carry the net and VAT the mutual set: both stay as they are,
    // outside the net taken out of the final total (the perception goes on top of them), or the
    // total would count the exempt amounts twice and the vouchers would lose net to the perception.
    // The VAT surcharge of customers in conditions 2 and 6 is charged on top of the final prices,
    // not inside them: it stays out of the base and follows the net worked back.
    const double fijos = a.exento.ToDouble() + a.recargo.ToDouble() +
                         DineroTotal(a.mutualesOtros.ToDouble() * (1 + t_.gAlicIVA / 100)).ToDouble();
    // The base is net * (1 + VAT + perception), so it is divided by that factor: 1240 with VAT at
    // 21 and a perception of 3 gives 1240 / 1.24 = 1000.
    const Currency netoFinal = DineroTotal((base - fijos) / (tasaPerc / 100 + 1 + t_.gAlicIVA / 100));
    const Currency neto = netoFinal + a.mutualesOtros;
    // The surcharge is scaled by the new net over the old one, so this must run before netoGravado
    // is overwritten below. The zero check also avoids a division by zero.
    if (a.recargo != Currency() && a.netoGravado != Currency())
        a.recargo = DineroTotal(a.recargo.ToDouble() * neto.ToDouble() / a.netoGravado.ToDouble());
    t_.mNetoDesdeFinal = true;
    // The net taken out of the final total keeps the split by line kind: tasks and other concepts
    // take their share of it, the articles the rest. Giving it all to the articles would leave
    // the entry booking the other concepts' lines twice (once on their accounts, once as sales).
    const Currency tareas = a.subTareas - a.exentoServicios,
                   otros = a.subOtros - a.exentoOtros - a.mutualesOtros,
                   articulos = a.subArticulos - a.exentoInsumos;
    const Currency partes = tareas + articulos + otros;
    // The split is needed only when tasks or other concepts hold part of the net; a zero sum would
    // leave nothing to divide by.
    if (partes != Currency() && partes != articulos) {
        const double f = netoFinal.ToDouble() / partes.ToDouble();
        const Currency tareasNeto = Redondea(DineroTotal(tareas.ToDouble() * f), ModGlobal::kDecimalesConfigurados);
        const Currency otrosNeto = Redondea(DineroTotal(otros.ToDouble() * f), ModGlobal::kDecimalesConfigurados);
        a.subTareas = tareasNeto + a.exentoServicios;
        a.subOtros = otrosNeto + a.exentoOtros + a.mutualesOtros;
        // The articles take what is left and not a rounded share, so the parts add up to the net.
        // Tasks 10, others 20 and articles 90 with a new net of 100 give, at two decimals, 8.33,
        // 16.67 and 75.00.
        a.subArticulos = netoFinal - tareasNeto - otrosNeto + a.exentoInsumos;
    } else if (partes != Currency() || a.mutualesOtros == Currency()) {
        a.subArticulos = netoFinal + a.exentoInsumos;
    }
    a.netoGravado = neto;
    a.bruto = neto + a.exento;
    a.iva = DineroTotal(neto.ToDouble() * (t_.gAlicIVA / 100 + 1)) - neto;
    a.ivaAlicuota[0] = a.iva;
    a.netoAlicuota[0] = a.netoGravado;
}

// Copies the totals that other code reads from the clsTotales object. Paso calls it on success and
// after a rollback, so the object holds the amounts gathered so far even when the operator leaves
// midway.
void Totalizacion::Publica() {
    t_.mTotalM3 = a.totalM3;
    t_.mTotalBL = a.totalBL;
    t_.mTotalKG = a.totalKG;
    t_.mImporteIVAInsumos = a.ivaInsumosObjeto;
    t_.mImporteIVAOtros = a.ivaOtrosObjeto;
}

void clsTotales::Totalizar(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                           const QString& CondivaCliente, const QString& Letra, bool ExIvaServicios,
                           bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const QString& Proveedor,
                           const QString& CondicionCpra, bool SoloTotalizar, const QString& IDPercIB,
                           const QString& IdPercIVA, bool& Totalmanual, const QString& TcCtrol,
                           const QString& Sucursal, bool TotalizaTarjeta) {
    Totalizacion z(*this, Totalmanual);
    Acumulados& a = z.a;
    const auto paso = [&z](const std::function<void()>& f) { return z.Paso(f); };

    // Preparation.
    if (!paso([&] {
            // These are plain assignments, so a retry can repeat them. The percentages start at
            // zero because the perception steps set them only in some cases.
            mPorcentajeRetGan = mPorcentajeRetIB = mPorcentajeRetIVA = Currency();
            mImprimirRecibo = false;
            mNetoDesdeFinal = false;
            if (MuestraFormTotales) mTienePagos = false;
            FrmMvVentasTotales& w = VentanaTotales();
            w.apTC = apTC;
            w.apCpte = apCpte;
            w.pCondicionIVA = CondivaCliente;
            w.MSFlexGrid3 = MSFlexGrid3;
            w.Ventana = Ventana;
        }))
        return;

    // Line passes.
    if (MSFlexGrid1) {
        for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) {
            // Lets pending interface events run between task rows, so the window keeps responding;
            // their handlers can therefore execute in the middle of the totalling.
            QCoreApplication::processEvents();
            if (!paso([&] { z.FilaTarea(*MSFlexGrid1, fila, ExIvaServicios); })) return;
        }
    }
    if (MSFlexGrid2) {
        AportesArticulos* aportes = nullptr;
        for (int fila = 1; fila < MSFlexGrid2->Rows(); ++fila)
            if (!paso([&] {
                    // Fetched inside the step so that a failure reaches the error routine. If that
                    // row is ignored the pointer is still null and the next row tries again.
                    if (!aportes) aportes = &z.Aportes(Letra, ExIvaArticulos);
                    z.FilaArticulo(*MSFlexGrid2, fila, *aportes);
                }))
                return;
        if (!paso([&] {
                // The rounding joins the taxed net when there is one and the exempt amount
                // otherwise. Doing it once after the rows keeps it out of each line's VAT, and the
                // gross already has it from the lines.
                if (a.redondeo > Currency()) {
                    if (a.netoGravado > Currency()) a.netoGravado += a.redondeo;
                    else a.exento += a.redondeo;
                }
            }))
            return;
    }
    if (MSFlexGrid3) {
        QString cuentaRecargo;
        if (!paso([&] { cuentaRecargo = CuentaRecargoTarjeta(); })) return;
        for (int fila = 1; fila < MSFlexGrid3->Rows(); ++fila)
            if (!paso([&] { z.FilaOtroConcepto(*MSFlexGrid3, fila, cuentaRecargo, ExIvaOtros); })) return;
    }

    // Perceptions.
    if (!paso([&] {
            const auto& s = a.alicuota;
            // True when at least two slots are in use, in which case final prices are not worked
            // back. The second rate is rounded to a whole number first, so one below 0.5 counts as
            // none.
            z.variasAlicuotas = (s[0] > 0 && vb::Round(s[1]) != 0) || (s[2] > 0 && s[0] > 0) || (s[1] > 0 && s[2] > 0);
            mTotal = a.iva + a.recargo + a.netoGravado + a.exento + a.impInterno + a.itc;
        }))
        return;
    // Both values are fixed before any perception. If the VAT perception rewrites the net, the
    // gross-income one still works back from the lines' original total.
    const Currency totalLineas = mTotal;
    const Currency impuestos = a.impInterno + a.itc;
    if (!mEsProveedores) {
        if (!IdPercIVA.trimmed().isEmpty() && !paso([&] {
                Currency percepcion;
                Currency minimoFila;
                const bool hay = z.LeePercepcion(IdPercIVA, percepcion, minimoFila);
                if (hay && percepcion > Currency()) {
                    z.minimo = minimoFila;
                    // Internal taxes are part of the base and the card surcharge is not: net 1000,
                    // taxes 50 and surcharge 100 at 3 give 950 * 3 / 100 = 28.50. It is added to
                    // whatever the other-concept rows brought.
                    a.percIVA += DineroTotal((a.netoGravado + impuestos - a.recargoTarjeta).ToDouble() *
                                        percepcion.ToDouble() / 100);
                }
                // Absolute values let vouchers with negative amounts pass the minimum. A net that
                // does not exceed it clears the perception, including any amount typed as a row.
                if (std::fabs(a.netoGravado.ToDouble()) > std::fabs(z.minimo.ToDouble())) {
                    // A code without a row charges nothing and recalculates nothing.
                    mPorcentajeRetIVA = hay ? percepcion : Currency();
                    if (hay && mPreciosFinales && !z.variasAlicuotas) {
                        const double p = percepcion.ToDouble() / 100;
                        // The taxes carry the perception but no VAT, so they leave the base with
                        // their perception. With VAT at 21, a perception of 3 and taxes of 50, a
                        // total of 1291.50 less 51.50 is 1240, which gives a net of 1000; 210 of
                        // VAT, 50 of taxes and 31.50 of perception add up to 1291.50 again.
                        z.NetoDesdeFinal(totalLineas.ToDouble() - impuestos.ToDouble() * (1 + p), percepcion.ToDouble());
                        a.percIVA = DineroTotal((a.netoGravado + impuestos).ToDouble() * p);
                    }
                } else {
                    a.percIVA = Currency();
                }
            }))
            return;
        if (!IDPercIB.trimmed().isEmpty() && !paso([&] {
                Currency percepcion;
                Currency minimoFila;
                const bool hay = z.LeePercepcion(IDPercIB, percepcion, minimoFila);
                Currency tasa;
                if (hay) {
                    const QString enLinea = ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine;
                    // A rate obtained online replaces the one in the table, but the code must
                    // still have a row, which supplies the minimum.
                    tasa = enLinea.isEmpty() ? percepcion : kTexto.TextoACurrency(enLinea);
                    if (tasa > Currency()) {
                        z.minimo = minimoFila;
                        a.percIB += DineroTotal((a.netoGravado + impuestos - a.recargoTarjeta).ToDouble() *
                                           tasa.ToDouble() / 100);
                    }
                }
                if (std::fabs(a.netoGravado.ToDouble()) > z.minimo.ToDouble()) {
                    // Returning here ends only this step, which counts as done; the totalling goes
                    // on with the rounding and the results.
                    if (!hay) return;
                    mPorcentajeRetIB = tasa;
                    if (!(mPreciosFinales || mPreciosFinalesPerc) || z.variasAlicuotas) return;
                    const double p = tasa.ToDouble() / 100;
                    const QString patron = QStringLiteral("0000");
                    // Both numbers take the same four-digit pattern, so a setting of 1 matches a
                    // branch of 0001.
                    const bool mismoPunto = vb::Format(vb::Variant(ModGlobal::Cfg(QStringLiteral("PuntoVentaRentas"))), patron) ==
                                            vb::Format(vb::Variant(Sucursal), patron);
                    if (!mismoPunto) {
                        // At another point of sale the perception falls on the net alone, so the
                        // taxes leave the base without any perception on them.
                        z.NetoDesdeFinal((totalLineas - impuestos).ToDouble(), tasa.ToDouble());
                        // Assigned and not added: the amount worked out above came from the old
                        // net.
                        a.percIB = DineroTotal(a.netoGravado.ToDouble() * p);
                    } else if (!mPreciosFinalesPerc) {
                        z.NetoDesdeFinal((totalLineas - DineroTotal((p + 1) * impuestos.ToDouble())).ToDouble(), tasa.ToDouble());
                        a.percIB = DineroTotal((a.netoGravado + impuestos).ToDouble() * p);
                    }
                } else {
                    a.percIB = Currency();
                }
            }))
            return;
        if (!paso([&] {
                // Rounding waits until both perceptions are final, so it applies equally to typed,
                // calculated and recalculated amounts.
                a.percIB = Redondea(a.percIB, ModGlobal::kDecimalesConfigurados);
                a.percIVA = Redondea(a.percIVA, ModGlobal::kDecimalesConfigurados);
            }))
            return;
    }

    // Reached only when every earlier step succeeded or was ignored; any other answer has already
    // returned.
    z.Resultados({CondivaCliente, Letra, MuestraFormTotales, Proveedor, CondicionCpra, SoloTotalizar, IDPercIB,
                  IdPercIVA, TcCtrol, TotalizaTarjeta});
}
