// Line totals: one task, article or other-concept line recomputed in place from its cells (net
// price, rate, quantity, flags), the voucher letter and the exemptions: the shown unit price, the
// discount amount and the line totals. Cells hold regional texts. Errors go to the dialog under
// "TotalizarLineaArticulos": retry runs the step again, ignore skips it, abort leaves the cells
// written so far.
#include "clsTotales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

using vb::Currency;

namespace {

bool EsLetraLinea(const QString& letra, const char* cual) {
    return letra.compare(QLatin1String(cual), Qt::CaseInsensitive) == 0;
}
QString Formatea(const QString& texto, int decimales) {
    return ModGlobal::FmtMoneda(texto, vb::Variant(decimales), false);
}
QString TextoDoble(double valor) { return vb::CStr(vb::Variant(valor)); }

// The steps share the caller's locals by reference. One that is skipped leaves its locals as they
// stood and the later steps work with them; one that is retried starts again from its first line,
// so a step must be able to overwrite its own cells.
void Pasos(std::initializer_list<std::function<void()>> pasos) {
    vb::RunTrapped(pasos, [](const vb::VbError& e) {
        return kTexto.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("TotalizarLineaArticulos"));
    });
}

}  // namespace

// With TotalFinal the shown price and the unit discount are taken from the cells as they stand.
// Otherwise both are worked from the net price: 100 net, 10 % off, rate 21 and quantity 2 give,
// for letter "B", a price of 121, a discount of 24.20 and a total of 217.80; for letter "A",
// without final prices, they give 100, 20 and 180.
void clsTotales::TotalizaLineaArticulos(ui::GridModel& MSFlexGrid2, int32_t Linea, QString& Letra,
                                        const QString& /*IdArticulo*/, bool TotalFinal, bool /*Compras*/,
                                        bool EsExentoDeIvaArticulos, bool Redondear) {
    using namespace ColArticulos;
    ui::GridModel& g = MSFlexGrid2;
    const auto celda = [&](int col) { return g.TextMatrix(Linea, col); };
    const auto monto = [&](int col) { return kTexto.TextoACurrency(celda(col)); };
    const auto escribe = [&](int col, const QString& texto) { g.SetTextMatrix(Linea, col, texto); };
    const int D = Redondear ? ModGlobal::kDecimalesConfigurados : ModGlobal::kSinFormato;
    double tasa = 0;
    bool conIva = false;
    Currency P, U;
    double Q = 0;
    bool exenta = false;
    // Three decimals for a price per equivalent unit when the text is not formatted by the settings.
    const auto decimalesPrecio = [&](bool miraD) {
        // A price whose CantidadEquiv is above 1 gets three decimals. With miraD this gives way to
        // the configured format, so under Redondear just the last step, which passes false, still
        // uses three.
        return ((!miraD || D != ModGlobal::kDecimalesConfigurados) && kTexto.TextoADouble(celda(CantidadEquiv)) > 1)
                   ? 3 : D;
    };
    Pasos({
        [&] {
            tasa = kTexto.TextoADouble(celda(AlicIva));
            // A rate that reads as 0 means the general rate, not untaxed: exemption travels in the
            // Exento cell and in the flag of the call.
            if (tasa == 0) tasa = gAlicIVA;
        },
        [&] {
            // The caller's letter itself is changed: "C" becomes "B", and so does any other letter
            // when prices are final.
            if (EsLetraLinea(Letra, "C") || (!EsLetraLinea(Letra, "B") && mPreciosFinales)) Letra = QStringLiteral("B");
            const QString l = Letra.trimmed();
            conIva = EsLetraLinea(l, "B") || EsLetraLinea(l, "C");
        },
        [&] {
            P = monto(ImporteSinIva);
            U = TotalFinal ? monto(ImporteDto) : ImportePorcentajeDto(P, kTexto.TextoADouble(celda(PorcDto)));
            Q = kTexto.TextoADouble(celda(Cantidad));
            // Val takes the leading number, so "1" and "-1" both mark the line exempt and a blank
            // cell does not.
            exenta = vb::Val(celda(Exento)) != 0;
        },
        [&] {
            if (TotalFinal) return;
            escribe(ImporteDto, vb::CStr(U));
            // The order decides: a letter without VAT and both exemptions win over ListaConIva, so
            // an exempt line shows its net price even if the list carries VAT. A list price with
            // VAT is copied from its cell, not rebuilt from the net.
            if (!conIva || mPreciosFinalesNeto) escribe(Importe, vb::CStr(P));
            else if (exenta) escribe(Importe, vb::CStr(P));
            else if (EsExentoDeIvaArticulos) escribe(Importe, Formatea(vb::CStr(P), D));
            else if (celda(ListaConIva).trimmed() == QLatin1String("-1")) escribe(Importe, celda(PrecioConIva));
            else escribe(Importe, vb::CStr(ImporteConIva(P, tasa)));
        },
        [&] {
            if (TotalFinal || ModGlobal::gMaderera) return;
            const int d = decimalesPrecio(true);
            escribe(Importe, Formatea(celda(Importe), d));
            if (!conIva || mPreciosFinalesNeto) escribe(ImporteSinIva, Formatea(celda(ImporteSinIva), d));
        },
        [&] {
            // Read back from the cell after formatting, so the line total is worked from the price
            // the operator sees.
            const Currency T14 = monto(Importe);
            const Currency dtoLinea = Currency::FromDouble(U.ToDouble() * Q);
            if (conIva && !EsExentoDeIvaArticulos && !mPreciosFinalesNeto) {
                const double R = exenta ? 0 : tasa;
                // The discount worked from the net (itself already rounded) and its VAT drifts by
                // ten-thousandths from the percentage of the price shown: it is an amount of the
                // voucher, so it is kept to the decimals of the other amounts, and the line total
                // takes off that same discount.
                const Currency dtoConIva = kTexto.TextoACurrency(Formatea(vb::CStr(ImporteConIva(dtoLinea, R)), D));
                escribe(ImporteDto, vb::CStr(dtoConIva));
                if (U != Currency())
                    escribe(Total, vb::CStr(Currency::FromDouble(T14.ToDouble() * Q) - dtoConIva));
                else
                    escribe(Total, TextoDoble(T14.ToDouble() * Q));
            } else {
                escribe(ImporteDto, TextoDoble(U.ToDouble() * Q));
                escribe(Total, TextoDoble(T14.ToDouble() * Q - U.ToDouble() * Q));
                const bool listaConIva = celda(ListaConIva).trimmed() == QLatin1String("-1");
                // A list price with VAT is kept while there is no discount; otherwise the price is
                // rebuilt from the discounted net, at the cell's own rate without the general one
                // as fallback: 90 at 21 gives 108.90.
                if (!listaConIva || U > Currency())
                    escribe(PrecioConIva, vb::CStr(ImporteConIva(P - U, kTexto.TextoADouble(celda(AlicIva)))));
                escribe(PrecioConIva, vb::CStr(monto(PrecioConIva)));
            }
        },
        [&] {
            const Currency total = monto(Total) + Currency::FromDouble(monto(Impuestos).ToDouble() * Q) +
                                   Currency::FromDouble(monto(ITC).ToDouble() * Q);
            escribe(TotalMostrado, Formatea(vb::CStr(total), D));
            // The line rounding is added after formatting, so the decimals it brings are not
            // rounded away.
            escribe(TotalMostrado, vb::CStr(monto(TotalMostrado) + monto(RedondeoLinea)));
        },
        [&] {
            if (!mPreciosFinales) return;
            // This must stay after the totals: they read Importe without Impuestos and ITC and add
            // those taxes by quantity, so an earlier sum here would count them twice.
            escribe(Importe, Formatea(vb::CStr(monto(Importe) + monto(Impuestos) + monto(ITC)), decimalesPrecio(false)));
        },
    });
}

// Only letter "B" adds VAT here, and the letter is left unchanged. With TotalFinal the price cells
// are kept and just the Total cell is written again.
void clsTotales::TotalizaLineaTareas(ui::GridModel& MSFlexGrid1, int32_t Linea, const QString& Letra,
                                     const QString& IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios) {
    using namespace ColTareas;
    ui::GridModel& g = MSFlexGrid1;
    const auto escribe = [&](int col, const QString& texto) { g.SetTextMatrix(Linea, col, texto); };
    const int D = ModGlobal::kDecimalesConfigurados;
    double tasa = 0;
    Currency P;
    bool exenta = false;
    double minutos = 0;
    Pasos({
        [&] {
            tasa = kTexto.TextoADouble(g.TextMatrix(Linea, TasaIva));
            if (tasa == 0) tasa = gAlicIVA;
        },
        [&] {
            if (TotalFinal) return;
            P = kTexto.TextoACurrency(g.TextMatrix(Linea, ImporteSinIva));
            QString sql = QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = ") +
                          ModGlobal::LiteralSQL(kTexto.Rellena(IDTAREA.trimmed(), 4));
            ado::Recordset rs;
            ModGlobal::gDB->AbrirRecordset(sql, rs);
            // A task without a row counts as not exempt.
            if (!rs.EOF_()) {
                const vb::Variant v = rs.Fields(QStringLiteral("Exento")).Value;
                exenta = !vb::IsNull(v) && vb::CBool(v);
            }
            ModGlobal::gDB->CierraRecordset(rs);
        },
        [&] {
            if (TotalFinal) return;
            escribe(ImporteSinIva, vb::CStr(P));
            escribe(Exento, exenta ? QStringLiteral("1") : QStringLiteral("0"));
            const bool conIva = EsLetraLinea(Letra.trimmed(), "B") && !exenta && !EsExentoDeIvaServicios;
            escribe(Importe, Formatea(vb::CStr(conIva ? ImporteConIva(P, tasa) : P), D));
        },
        [&] {
            minutos = vb::Round(ModGlobal::ConvierteAMinutos(g.TextMatrix(Linea, Cantidad).trimmed(),
                                                             QStringLiteral("HHHH"), QStringLiteral("MM"), true));
        },
        [&] {
            const Currency importe = kTexto.TextoACurrency(g.TextMatrix(Linea, Importe)) *
                                     Currency::FromDouble(minutos);
            // The price is per hour and the quantity is in whole minutes; multiplying before
            // dividing keeps the fraction: 100 for 90 minutes is 9000 / 60 = 150.
            escribe(Total, Formatea(vb::CStr(vb::Variant(importe.ToDouble() / 60)), D));
        },
    });
}

// The letter plays no part: VAT is added at the general rate unless the call or the line is
// exempt, so 100 at 21 shows 121.
void clsTotales::TotalizaLineaOtrosConceptos(ui::GridModel& MSFlexGrid3, int32_t Linea, const QString& /*Letra*/,
                                             bool TotalFinal, bool /*Compras*/, bool ExentoIva) {
    using namespace ColOtrosConceptos;
    if (TotalFinal) return;
    ui::GridModel& g = MSFlexGrid3;
    const int D = ModGlobal::kDecimalesConfigurados;
    Currency A;
    Pasos({
        [&] {
            A = kTexto.TextoACurrency(g.TextMatrix(Linea, ImporteSinIva));
            g.SetTextMatrix(Linea, ImporteSinIva, Formatea(vb::CStr(A), D));
        },
        [&] {
            const bool exento = ExentoIva || g.TextMatrix(Linea, Iva).trimmed() == QLatin1String("-1");
            g.SetTextMatrix(Linea, Importe, Formatea(vb::CStr(exento ? A : ImporteConIva(A, gAlicIVA)), D));
        },
    });
}
