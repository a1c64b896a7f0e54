// Validator sections of an article line's price cells: the discount against the maximum, the
// typed unit price, the unit amount, the internal and fuel taxes, and the timber measures.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Str.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

const vb::Variant kConfigurados(ModGlobal::kDecimalesConfigurados);

// One format for writing and for comparing, so with two decimals configured a typed 10 equals a
// cell that shows the same amount with its decimals.
QString TextoMoneda(const QString& texto) { return ModGlobal::FmtMoneda(texto, kConfigurados, false); }

}  // namespace

// Totals the current row from its cells, so callers write the edited cell before calling it.
void FrmMvVentas::TotalizaLineaArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente);
    mTotales->TotalizaLineaArticulos(g, g.Row(), letra, g.TextMatrix(g.Row(), A::IdArticulo), false, false,
                                     ChkInsumosExentos->Value() == 1, true);
}

void FrmMvVentas::ValidaDescuentoArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    ExigeNumero(c);
    PasosValidacion(c, {
        // The line is totalled with the percentage before the check; a refusal puts it back.
        [&] { g.SetTextMatrix(g.Row(), A::PorcDto, c.Valor); },
        [&] { TotalizaLineaArticulo(c); },
        [&] {
            const vb::Currency dto = UtilTexto().TextoACurrency(c.Valor);
            // With a maximum of 20, a discount of 15 passes and 25 is refused, while 100 passes
            // whatever the maximum. Zero and negative values are not compared.
            if (dto > vb::Currency() && dto != vb::Currency::FromInt(100) && dto > ModGlobal::gMaxDto) {
                // Set before FallaCampo, which throws. When it is true, CampoValida does not
                // restore the line, and the percentage stays there.
                c.DescuentoAAutorizar = DescuentosConAutorizacion();
                FallaCampo(c, QStringLiteral("No se puede ingresar un descuento mayor al ") +
                                  vb::Str(ModGlobal::gMaxDto) + QStringLiteral(" %"));
            }
        },
    });
}

void FrmMvVentas::ValidaImporteArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    PasosValidacion(c, {
        [&] {
            // Length is tested before the number is read: 13 characters are refused whatever they
            // say. The handler is called by hand only if the box is on screen.
            if (c.Valor.size() <= 12) return;
            TxtAux3->SetText(QString());
            if (TxtAux3->Visible()) TxtAux3_GotFocus();
            FallaCampo(c, QStringLiteral("Precio Incorrecto!"));
        },
        [&] { ExigeNumero(c); },
        // A changed price on a line that carries VAT apart drops the price with VAT the list gave.
        [&] {
            // Must run before the next step overwrites Importe, since it compares the old amount
            // with the new one. Lines marked exempt with -1 and vouchers of letter B keep their
            // price with VAT.
            if (mRevalidando || TextoMoneda(g.TextMatrix(fila, A::Importe)) == TextoMoneda(c.Valor)) return;
            if (UtilTexto().ValorEntero(g.TextMatrix(fila, A::Exento)) == -1) return;
            if (ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente) == QLatin1String("B")) return;
            g.SetTextMatrix(fila, A::PrecioConIva, QStringLiteral("0"));
        },
        [&] { g.SetTextMatrix(fila, A::Importe, TextoMoneda(c.Valor)); },
    });
    // Reached only when all the steps passed, because PasosValidacion throws on a refusal or an
    // abandoned error.
    RecomputeLine(c);
}

void FrmMvVentas::ValidaImporteUnidad(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    ExigeNumero(c);
    PasosValidacion(c, {
        [&] {
            // Both cells take the same amount, so the recalculation in the next steps starts from
            // equal figures.
            g.SetTextMatrix(g.Row(), A::ImporteUd, TextoMoneda(c.Valor));
            g.SetTextMatrix(g.Row(), A::Importe, TextoMoneda(c.Valor));
        },
        [&] {
            bool largoModificado = false;
            QString sinCampo;
            RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
        },
        [&] { CalculaImportesLineaArticulo(false); },
        [&] { MostrarTotalML(); },
    });
}

void FrmMvVentas::ValidaImpuestos(ValidacionContexto& c) {
    // Leaves before the number check, so a whole-voucher pass neither validates nor recomputes
    // this cell.
    if (mRevalidando) return;
    ExigeNumero(c);
    PasosValidacion(c, {[&] { MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), A::Impuestos, c.Valor); }});
    RecomputeLine(c);
}

// Same course as ValidaImpuestos, on its own cell.
void FrmMvVentas::ValidaITC(ValidacionContexto& c) {
    if (mRevalidando) return;
    ExigeNumero(c);
    PasosValidacion(c, {[&] { MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), A::ITC, c.Valor); }});
    RecomputeLine(c);
}

// Common body of the three measures. Unless gMaderera is set it does nothing, so the typed measure
// is not written here.
void FrmMvVentas::MedidaMadera(ValidacionContexto& c, int Columna, bool Recalcula) {
    if (!ModGlobal::gMaderera) return;
    ui::GridModel& g = *MSFlexGrid2;
    PasosValidacion(c, {
        [&] {
            // The old length is saved before it is overwritten: going from 3 to 4 leaves 3 in
            // LargoAnt and 4 in Largo.
            if (Columna == A::Largo) g.SetTextMatrix(g.Row(), A::LargoAnt, g.TextMatrix(g.Row(), A::Largo));
            g.SetTextMatrix(g.Row(), Columna, c.Valor);
        },
        [&] {
            // A local copy, because RecalculaLineaArticulo takes a variable; the amounts step
            // below is given the original Recalcula.
            bool largoModificado = Recalcula;
            QString sinCampo;
            RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
        },
        [&] { CalculaImportesLineaArticulo(Recalcula); },
        [&] {
            // Only a change of length totals the line again at this point.
            if (Columna == A::Largo) TotalizaLineaArticulo(c);
        },
    });
}

// Length is the one measure that passes true, so both recalculations are told that it changed.
void FrmMvVentas::ValidaLargo(ValidacionContexto& c) { MedidaMadera(c, A::Largo, true); }

void FrmMvVentas::ValidaEspesor(ValidacionContexto& c) { MedidaMadera(c, A::Espesor, false); }

void FrmMvVentas::ValidaAncho(ValidacionContexto& c) { MedidaMadera(c, A::Ancho, false); }
