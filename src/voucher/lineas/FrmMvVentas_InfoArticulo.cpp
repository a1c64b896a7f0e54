// The strip of information under the article grid: the current line's picture, quantity and
// description, barcode, brand, presentation or lots, base unit or equivalence, unit price; and
// the line's quantity in the base unit (column 74) and, for timber strips, its metres (column 87).
// Nothing here may stop the entry: a statement that fails is skipped and the next one runs.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// A condition that fails to evaluate lets its first branch run, as with errors resumed.
bool Condicion(const std::function<bool()>& c) {
    // Only a VbError counts as a failed test; any other exception passes on to the caller.
    try {
        return c();
    } catch (const vb::VbError&) {
        return true;
    }
}

// A text that is no number raises a VbError, so the step that asked for it is dropped and the cell
// it was about to write keeps its old value.
double ValorNumero(const QString& texto) { return vb::CDbl(vb::Variant(texto)); }
QString TextoNumero(double d) { return vb::CStr(vb::Variant(d)); }

}  // namespace

// Works on the grid's current row: labels first, then the base quantity by one of three routes
// (same unit, usable coefficient, no usable coefficient), then the timber metres. It writes grid
// cells as well as labels, so a call changes the line's data.
void FrmMvVentas::MuestraMarca() {
    if (mActualizandoGrilla) return;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    // Reads the grid anew on each call, so a later step sees the base quantity an earlier one has
    // just written.
    const auto celda = [&](int col) { return g.TextMatrix(r, col); };
    const auto importe = [&](int col) { return util.TextoACurrency(celda(col)); };
    const auto precio = [](double d) {
        return ModGlobal::FmtMoneda(TextoNumero(d), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
    };
    // Whether the equivalence step stopped before the timber metres.
    bool equivalencia = false;
    // A return inside a step ends that step alone; this flag carries the decision to stop over to
    // the steps after it.
    bool sigue = true;

    vb::RunIgnoringErrors({
        [&] { MostrarImagen(celda(A::IdArticulo).trimmed()); },
        [&] {
            int f = r;
            // A row with no description borrows quantity and description from the row above: row 4
            // shows those of row 3. Row 1 is left out of this.
            if (Condicion([&] { return celda(A::Descripcion).trimmed().isEmpty() && r > 1; })) f = r - 1;
            LBLDetalle->SetCaption(util.Rellena(g.TextMatrix(f, A::Cantidad), 8) + QLatin1Char(' ') +
                                   g.TextMatrix(f, A::Descripcion).trimmed());
        },
        [&] { LBLDetalle->repaint(); },
        [&] { lblStockInfo[0]->SetCaption(celda(A::CodigoBarra).trimmed()); },
        [&] { lblStockInfo[1]->SetCaption(celda(A::DescTipoArticulo).trimmed()); },
        [&] {
            // The lot is shown when the line has no serial number, with any character 255 in it
            // shown as a bar. The other branch has to set the colours back, or the label would
            // stay red on the next line.
            if (!celda(A::NroLote).trimmed().isEmpty() && celda(A::NroSerie).trimmed().isEmpty()) {
                lblStockInfo[2]->SetCaption(util.Reemplaza(celda(A::NroLote).trimmed(), QString(QChar(255)), QStringLiteral("|")));
                lblStockInfo[2]->SetBackColor(ui::vbRed);
                lblStockInfo[2]->SetForeColor(ui::vbWhite);
            } else {
                lblStockInfo[2]->SetCaption(celda(A::Presentacion).trimmed());
                lblStockInfo[2]->SetBackColor(ui::vbScrollBars);
                lblStockInfo[2]->SetForeColor(ui::vbBlack);
            }
        },
        [&] { lblStockInfo[4]->SetCaption(celda(A::Importe).trimmed()); },
        [&] {
            // Case is ignored, so base "KG" against unit "kg" is no equivalence, and neither is an
            // empty base unit. If the comparison itself fails, the line is treated as having one.
            equivalencia = Condicion([&] {
                const QString base = celda(A::IdUnidadBase).trimmed();
                return !base.isEmpty() && base.compare(celda(A::IdUnidad).trimmed(), Qt::CaseInsensitive) != 0;
            });
        },
    });

    // The quantity already is the base quantity here; the return also skips the timber metres.
    if (!equivalencia) {
        vb::RunIgnoringErrors({
            [&] { g.SetTextMatrix(r, A::CantidadBase, celda(A::Cantidad)); },
            [&] { lblStockInfo[3]->SetCaption(celda(A::IdUnidad).trimmed()); },
        });
        return;
    }

    if (Condicion([&] { return importe(A::Coeficiente) > vb::Currency(); })) {
        vb::RunIgnoringErrors({
            [&] {
                if (Condicion([&] { return celda(A::TipoCoeficiente) == QLatin1String("*"); })) {
                    vb::RunIgnoringErrors({
                        [&] {
                            // With "*", a coefficient of 12 and a quantity of 3 give 36. This goes
                            // before the price step, which reads the result back from the cell.
                            g.SetTextMatrix(r, A::CantidadBase,
                                            TextoNumero(ValorNumero(celda(A::Coeficiente)) * ValorNumero(celda(A::Cantidad))));
                        },
                        [&] {
                            const double base = importe(A::CantidadBase).ToDouble();
                            // Dividing doubles by zero would give infinity, not an error. Raising
                            // drops the step, and label 4 keeps the plain price put there earlier.
                            if (base == 0) vb::Raise(vb::ErrDivisionByZero);
                            lblStockInfo[4]->SetCaption(precio(importe(A::Importe).ToDouble() / base));
                        },
                    });
                } else {
                    vb::RunIgnoringErrors({
                        [&] {
                            // Any other type divides: a quantity of 24 with a coefficient of 12
                            // gives 2.
                            g.SetTextMatrix(r, A::CantidadBase,
                                            TextoNumero(ValorNumero(celda(A::Cantidad)) / ValorNumero(celda(A::Coeficiente))));
                        },
                        [&] { lblStockInfo[4]->SetCaption(precio((importe(A::Importe) * importe(A::CantidadBase)).ToDouble())); },
                    });
                }
            },
            [&] {
                lblStockInfo[3]->SetCaption(QStringLiteral("Equiv. ") + vb::CStr(importe(A::CantidadBase)) +
                                            QLatin1Char(' ') + celda(A::IdUnidadBase).trimmed());
            },
        });
    } else {
        vb::RunIgnoringErrors({[&] { g.SetTextMatrix(r, A::CantidadBase, celda(A::Cantidad)); }});
    }

    vb::RunIgnoringErrors({
        [&] {
            if (!ModGlobal::gMaderera) sigue = false;
        },
        [&] {
            if (sigue && !Condicion([&] {
                    return celda(A::IdUnidad).trimmed().compare(ModGlobal::gMadTiras.trimmed(), Qt::CaseInsensitive) == 0;
                }))
                sigue = false;
        },
        [&] {
            if (!sigue) return;
            // Coefficient by quantity whatever the coefficient's type: 2.5 and 4 give 10 linear
            // metres.
            const double ml = (importe(A::Coeficiente) * importe(A::Cantidad)).ToDouble();
            const double m2 = (importe(A::Ancho) * util.TextoACurrency(ModGlobal::gMadMLM2)).ToDouble() * ml;
            const QString metros = QStringLiteral("ML= ") + TextoNumero(ml) + QStringLiteral(" M2=") + TextoNumero(m2);
            // Takes the place of the "Equiv." caption set above.
            lblStockInfo[3]->SetCaption(metros);
            g.SetTextMatrix(r, A::MetrosMlM2, metros);
        },
    });
}
