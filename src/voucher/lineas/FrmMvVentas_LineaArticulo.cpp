// Recalculation of the current article line after one of its cells changed: the switch to the
// equivalent unit, the other-unit and back-to-base conversions by the article's equivalences,
// the base-unit pricing, the closing step and the line and running totals. The letter of the
// line is always worked out from the company's and the customer's VAT conditions. No error trap:
// an error goes up to the caller, cells already written stay written.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "stock/Stock.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// Cells of the article grid's current row.
struct Fila {
    // Held by reference: the grid has to outlive this object.
    ui::GridModel& g;
    // Fixed when the object is built, so a later move of the cursor does not change which row is
    // read and written.
    int r;
    UtilTexto util;
    QString operator()(int col) const { return g.TextMatrix(r, col); }
    void Pon(int col, const QString& texto) { g.SetTextMatrix(r, col, texto); }
    vb::Currency Importe(int col) const { return util.TextoACurrency(g.TextMatrix(r, col)); }
    double Doble(int col) const { return util.TextoADouble(g.TextMatrix(r, col)); }
    // Strict reads: a text that is no number raises VbError 13.
    bool Verdad(int col) const { return vb::CBool(vb::Variant(g.TextMatrix(r, col))); }
    double DobleEstricto(int col) const { return vb::CDbl(vb::Variant(g.TextMatrix(r, col))); }
    // An amount cell converted by an equivalence and written back.
    void Convierte(int col, const QString& operador, double coeficiente) {
        // Converts in place, so a second call on the same cell converts an amount that is already
        // converted.
        Pon(col, vb::CStr(Stock::ConviertePrecioUnidad(Importe(col), operador, coeficiente)));
    }
};

}  // namespace

// A header field that does not exist reads as empty text, so callers need no null test.
QString FrmMvVentas::TextoEncabezado(const QString& DataField) const {
    ui::TextBox* caja = Campo(DataField);
    return caja ? caja->Text() : QString();
}

// Picks one route and leaves: the switch to the equivalent unit, nothing at all for a line without
// a unit, timber pricing, or pricing by unit. The parameter Campo hides the member function of
// that name, which is why header fields are read through TextoEncabezado here.
void FrmMvVentas::RecalculaLineaArticulo(bool& LargoModificado, ui::TextBox* TxtCampo, QString& Campo) {
    const QString C = TextoEncabezado(QStringLiteral("CONDICIONIVA"));
    Fila f{*MSFlexGrid2, MSFlexGrid2->Row(), {}};
    // A line of an "NP" voucher restricted to prepared orders stays in its present unit, even with
    // an equivalent quantity entered.
    const bool pedidoPreparado = vb::Trim(lblTC->Caption()).compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0 &&
                                 mSoloPedidosPreparados;
    // Both quantities must be non-zero: PasaAUnidadEquivalente divides one by the other and does
    // not test them again.
    if (f(A::PideEquivalencia) == QLatin1String("-1") && f.Importe(A::CantidadEquiv) != vb::Currency() &&
        f.Importe(A::Cantidad) != vb::Currency() && !pedidoPreparado) {
        PasaAUnidadEquivalente(TxtCampo, Campo, C);
        return;
    }
    const QString UB = vb::Trim(f(A::IdUnidadBase));
    const QString UL = vb::Trim(f(A::IdUnidad));
    if (UL.isEmpty()) return;
    // Strips and sheets are priced as linear metres.
    const auto comoMetros = [](const QString& u) {
        return MismoTexto(u, ModGlobal::gMadTiras) || MismoTexto(u, ModGlobal::gMadHojas) ? ModGlobal::gMadML : u;
    };
    // Strips and sheets become metres in these local copies alone; the line's unit cell keeps its
    // own unit.
    const QString ULm = comoMetros(UL);
    const QString UPm = comoMetros(vb::Trim(f(A::UdPr)));
    const auto esMadera = [](const QString& u) {
        using namespace ModGlobal;
        return MismoTexto(u, gMadP2) || MismoTexto(u, gMadML) || MismoTexto(u, gMadM2) || MismoTexto(u, gMadTiras) || MismoTexto(u, gMadHojas);
    };
    // Both the line's unit and the UdPr unit must be timber units. If either is not, the line is
    // priced by unit even with the timber setting on.
    if (ModGlobal::gMaderera && esMadera(UPm) && esMadera(ULm)) {
        PrecioLineaMadera(LargoModificado, C, ULm, UPm);
        return;
    }
    PrecioLineaUnidad(C, UB);
}

// Compares the line's unit with the base unit and with IdUnidadAnt, the last snapshot. A new unit
// converts the amounts, a return to the base unit converts them back, and otherwise the base price
// is worked out. The method does not write IdUnidadAnt itself: a second call with the snapshot
// still on the old unit would convert the amounts again.
void FrmMvVentas::PrecioLineaUnidad(const QString& C, const QString& UB) {
    Fila f{*MSFlexGrid2, MSFlexGrid2->Row(), {}};
    const QString unidad = vb::Trim(f(A::IdUnidad));
    const QString anterior = vb::Trim(f(A::IdUnidadAnt));
    // Leaves the amounts as they are and sets the coefficient to a neutral 1. mCampoConError is
    // the flag the grid editor's key handler tests before it commits the value and moves on.
    const auto sinEquivalencia = [&] {
        f.Pon(A::Coeficiente, QStringLiteral("1"));
        f.Pon(A::TipoCoeficiente, QStringLiteral("*"));
        mCampoConError = true;
        ui::MsgBox(QStringLiteral("La Unidad Informada no Tiene Equivalencias con la unidad Base"), ui::vbOKOnly);
    };
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!MismoTexto(UB, unidad)) {
        if (MismoTexto(anterior, unidad)) return;   // same unit as at the last snapshot: nothing changes
        // The line changed to another unit: its amounts follow.
        QString base = UB;
        if (!Stock::IdArticuloTieneEquivalencias(vb::Trim(f(A::IdArticulo)), f(A::IdUnidad), operador, base,
                                                 coeficiente, sinUnidad)) {
            sinEquivalencia();
            return;
        }
        f.Pon(A::Coeficiente, vb::CStr(vb::Variant(coeficiente)));
        f.Pon(A::TipoCoeficiente, operador);
        for (int col : {A::Importe, A::Costo, A::Impuestos, A::ITC, A::PrecioOld, A::ImporteSinIva, A::Total,
                        A::TotalMostrado, A::PrecioConIva})
            f.Convierte(col, operador, coeficiente);
        // The line's totals were converted along with its prices, so the line is not totalled
        // again here. The voucher total is shown at once, without the deferral of
        // ActualizaTotalesLinea.
        const vb::Currency total = mTotales->ObtieneImporte(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, QString(), QString(),
                                                           QString(), QString(), false, false, false);
        mTotales->MuestraImporte(vb::CStr(total), StatB, nullptr);
        return;
    }
    // An empty snapshot means there is no earlier unit to convert from, so the line goes on to
    // base-unit pricing.
    if (!anterior.isEmpty() && !MismoTexto(anterior, unidad)) {
        // Back to the base unit from the unit of the last snapshot.
        QString base = anterior;
        // Here the snapshot unit takes the place of the base unit in the lookup, because the
        // line's own unit is the base unit again.
        if (!Stock::IdArticuloTieneEquivalencias(vb::Trim(f(A::IdArticulo)), f(A::IdUnidad), operador, base,
                                                 coeficiente, sinUnidad)) {
            sinEquivalencia();
            return;
        }
        f.Pon(A::Coeficiente, vb::CStr(vb::Variant(coeficiente)));
        f.Pon(A::TipoCoeficiente, operador);
        // Price and cost are enough: CierraLineaArticulo works out the net price, the price with
        // VAT and the totals from the converted price.
        f.Convierte(A::Importe, operador, coeficiente);
        f.Convierte(A::Costo, operador, coeficiente);
        CierraLineaArticulo(C);
        return;
    }
    // Base-unit pricing.
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    const bool clienteExento = ChkInsumosExentos->Value() == 1;
    // A strict read: a price that is no number raises here, before this route has written a cell.
    vb::Currency P = vb::CCur(vb::Variant(f(A::Importe)));
    if (mPreciosFinales) {
        const QString tc = FNTC();
        const bool proforma = (MismoTexto(tc, QStringLiteral("FP")) || MismoTexto(tc, QStringLiteral("NCFP"))) && !mRobaIvaProforma;
        // Condition 7 keeps the entered price as its net price, and so do pro-forma vouchers while
        // mRobaIvaProforma is off.
        if (vb::Trim(C) != QLatin1String("7") && !proforma) {
            // These two amounts come off before the VAT does, since they are not part of the price
            // VAT is taken from: 131 with 8 and 2 hands 121 to the next step.
            P = P - (f.Importe(A::Impuestos) + f.Importe(A::ITC));
            P = mTotales->ImporteSinIvaSegunLetra(P, letra, f.Verdad(A::Exento), clienteExento, f.Doble(A::AlicIva));
        }
    } else {
        P = mTotales->ImporteSinIvaSegunLetra(f.Importe(A::Importe), letra, f.Verdad(A::Exento), clienteExento,
                                             f.Doble(A::AlicIva));
    }
    f.Pon(A::Importe, vb::CStr(f.Importe(A::Importe)));
    f.Pon(A::PrecioOld, vb::CStr(f.Importe(A::PrecioOld)));
    f.Pon(A::ImporteSinIva, vb::CStr(P));
    f.Pon(A::Coeficiente, QStringLiteral("1"));
    f.Pon(A::TipoCoeficiente, QStringLiteral("*"));
    // A rate that reads as zero takes mPIVA. This has to come before the strict read of the rate
    // on the next line.
    if (f.util.TextoADouble(vb::Trim(f(A::AlicIva))) == 0) f.Pon(A::AlicIva, vb::CStr(vb::Variant(mPIVA)));
    f.Pon(A::PrecioConIva, vb::CStr(mTotales->ImporteConIva(P, f.DobleEstricto(A::AlicIva))));
    Stock::RecalculaCantidadesUnidadesFila(*MSFlexGrid2);
    ActualizaTotalesLinea(C);
}

void FrmMvVentas::PasaAUnidadEquivalente(ui::TextBox* TxtCampo, const QString& Campo, const QString& C) {
    // Taken before the cells below are overwritten: 24 units entered as 2 equivalent units give
    // 12.
    Fila f{*MSFlexGrid2, MSFlexGrid2->Row(), {}};
    // How many of the line's present units make one equivalent unit.
    const double K = f.Importe(A::Cantidad).ToDouble() / f.Importe(A::CantidadEquiv).ToDouble();
    const QString por = QStringLiteral("*");
    f.Pon(A::Coeficiente, vb::CStr(vb::Variant(K)));
    f.Pon(A::TipoCoeficiente, por);
    // The order matters, as each cell is copied before it is replaced. In the example the base
    // quantity becomes 24 and the quantity 2, and the coefficient of 12 with "*" leads from 2 back
    // to 24.
    f.Pon(A::CantidadBase, f(A::Cantidad));
    f.Pon(A::Cantidad, f(A::CantidadEquiv));
    f.Pon(A::IdUnidad, f(A::IdUnidadEquiv));
    f.Pon(A::IdUnidadEquiv, f(A::IdUnidadBase));
    for (int col : {A::Importe, A::Costo, A::PrecioLista}) f.Convierte(col, por, K);
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    // Needs the price already converted, as the net price is derived from it.
    f.Pon(A::ImporteSinIva, vb::CStr(mTotales->ImporteSinIvaSegunLetra(f.Importe(A::Importe), letra, f.Verdad(A::Exento),
                                                                        ChkInsumosExentos->Value() == 1,
                                                                        f.Doble(A::AlicIva))));
    f.Convierte(A::Impuestos, por, K);
    // The open editor still holds the old 24, and committing it would write that over the new 2.
    // TxtCampo may be null when no editor is involved.
    if (TxtCampo && MismoTexto(Campo, QStringLiteral("cantidad"))) TxtCampo->SetText(f(A::Cantidad));
    ActualizaTotalesLinea(C);
}

void FrmMvVentas::CierraLineaArticulo(const QString& C) {
    Fila f{*MSFlexGrid2, MSFlexGrid2->Row(), {}};
    const vb::Variant configurados(ModGlobal::kDecimalesConfigurados);
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    const bool esB = MismoTexto(letra, QStringLiteral("B"));
    // Unlike in base-unit pricing, the missing rate is filled in before the net price is worked
    // out, so the net already uses it.
    if (f.util.TextoADouble(vb::Trim(f(A::AlicIva))) == 0) f.Pon(A::AlicIva, vb::CStr(vb::Variant(mPIVA)));
    // Rounded first, so that the net price derives from the price the line shows.
    f.Pon(A::Importe, ModGlobal::FmtMoneda(f(A::Importe), configurados, false));
    f.Pon(A::ImporteSinIva, vb::CStr(mTotales->ImporteSinIvaSegunLetra(f.Importe(A::Importe), letra, f.Verdad(A::Exento),
                                                                        ChkInsumosExentos->Value() == 1,
                                                                        f.Doble(A::AlicIva))));
    // Exempt lines hold -1, and their price with VAT is the net price. For the others, letter B
    // takes the price as it stands, and a line whose ListaConIva is -1 gets 0.
    if (vb::CLng(vb::Variant(f(A::Exento))) != -1) {
        if (esB)
            f.Pon(A::PrecioConIva, f(A::Importe));
        else if (f(A::ListaConIva) != QLatin1String("-1"))
            f.Pon(A::PrecioConIva,
                  ModGlobal::FmtMoneda(vb::CStr(mTotales->ImporteConIva(f.Importe(A::ImporteSinIva), f.Doble(A::AlicIva))),
                                       configurados, false));
        else
            f.Pon(A::PrecioConIva, QStringLiteral("0"));
    } else {
        f.Pon(A::PrecioConIva, ModGlobal::FmtMoneda(f(A::ImporteSinIva), configurados, false));
    }
    ActualizaTotalesLinea(C);
}

// The line itself is totalled at once, but the voucher's total can wait while mTotalDiferido is
// set.
void FrmMvVentas::ActualizaTotalesLinea(const QString& C) {
    const int fila = MSFlexGrid2->Row();
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    QString articulo = MSFlexGrid2->TextMatrix(fila, A::IdArticulo);
    mTotales->TotalizaLineaArticulos(*MSFlexGrid2, fila, letra, articulo, false, false, ChkInsumosExentos->Value() == 1,
                                    true);
    if (mTotalDiferido) {
        mTotalPendiente = true;
        // Keeps what a later ActualizaTotalComprobante needs. Several deferred lines leave a
        // single pending total, with the condition of the last one.
        mCondIvaTotalPendiente = C;
        return;
    }
    ActualizaTotalComprobante(C);
}

// The voucher's total over the three grids, shown in the status bar and the total label.
void FrmMvVentas::ActualizaTotalComprobante(const QString& C) {
    // Summed afresh over the grids instead of adding the line's difference, so repeating the call
    // does not add a line twice.
    const vb::Currency total = mTotales->ObtieneImporte(
        MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, C, TextoEncabezado(QStringLiteral("LETRA")),
        TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")), TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")),
        ChkServiciosExentos->Value() != 0, ChkInsumosExentos->Value() != 0, ChkOtrosExentos->Value() != 0);
    mTotales->MuestraImporte(vb::CStr(total), StatB, LblTotal);
}
