// The running total of the voucher window and its display: the voucher totalled without the
// totals window, the amount and the volume, package and weight totals in the status bar and the
// total label, the perceptions spread over the lines, and the card-surcharge line blanked.
#include "clsTotales_Totalizacion.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"

using vb::Currency;

// The amount comes back through mTotal, which Totalizar fills, so asking for it re-totals the
// whole voucher and replaces the totals held in this object. It is not a plain query.
Currency clsTotales::ObtieneImporte(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                    const QString& CondivaCliente, const QString& Letra, const QString& IDPercIB,
                                    const QString& IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos,
                                    bool ExIvaOtros) {
    bool totalManual = false;
    Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, Letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros,
              false, QStringLiteral("NOENVIADO"), QString(), true, IDPercIB, IdPercIVA, totalManual, QString(),
              QString(), false);
    return mTotal;
}

// Importe comes from the caller, but volume, packages and weight are read from mTotalM3, mTotalBL
// and mTotalKG, so the voucher must be totalled before. Either control may be null; the other is
// still updated.
void clsTotales::MuestraImporte(const QString& Importe, BarraEstado* StatB, ui::Label* LblBlack) const {
    if (StatB) {
        const auto formatea = [](const QString& texto) {
            return ModGlobal::FmtMoneda(texto, vb::Variant(ModGlobal::kDecimalesConfigurados), false);
        };
        const QString importe = formatea(Importe);
        StatB->Panel(StatB->Count())->SetText(importe);
        for (int i = 1; i <= StatB->Count(); ++i) {
            PanelBarra* panel = StatB->Panel(i);
            const QString clave = panel->Key();
            if (clave.compare(QLatin1String("M3"), Qt::CaseInsensitive) == 0)
                panel->SetText(QStringLiteral("M3: ") + formatea(vb::CStr(mTotalM3)));
            else if (clave.compare(QLatin1String("BL"), Qt::CaseInsensitive) == 0)
                panel->SetText(QStringLiteral("BL: ") + formatea(vb::CStr(mTotalBL)));
            else if (clave.compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0)
                panel->SetText(QStringLiteral("KG: ") + formatea(vb::CStr(mTotalKG)));
        }
        // Written again after the loop: if the last panel's key is M3, BL or KG the loop has
        // overwritten it, and the amount must win there.
        StatB->Panel(StatB->Count())->SetText(importe);
    }
    // The label has two fixed decimals, while the panels follow the configured number.
    if (LblBlack) LblBlack->SetCaption(ModGlobal::FmtMoneda(Importe, vb::Variant(2), true));
}

Currency clsTotales::ImporteProporcionalPercep(const ui::GridModel* MSFlexGrid1, const ui::GridModel* MSFlexGrid2,
                                               const ui::GridModel* MSFlexGrid3) const {
    return ImporteProporcionalPercep(grillas::LeeGrilla(MSFlexGrid1), grillas::LeeGrilla(MSFlexGrid2),
                                     grillas::LeeGrilla(MSFlexGrid3));
}

// Equal shares, not weighted by line amount: the five perceptions and retentions are added and
// divided by the number of lines with a positive total. With 30 in all and three such lines, each
// gets 10.
Currency clsTotales::ImporteProporcionalPercep(const grillas::Grilla& Tareas, const grillas::Grilla& Articulos,
                                               const grillas::Grilla& OtrosConceptos) const {
    const Currency S = mPercepcionOTRAS + mPercepcionIVA + mPercepcionIBrutos + mRetencionGanancias + mPercepcionGanancias;
    if (S == Currency()) return Currency();
    const UtilTexto texto;
    int N = 0;
    // Counting starts at row 1, past the heading row; lines at zero or below take no share.
    const auto cuenta = [&](const grillas::Grilla& g, int col) {
        for (int fila = 1; fila < g.Rows(); ++fila)
            if (texto.TextoACurrency(g[fila][col]) > Currency()) ++N;
    };
    cuenta(Tareas, ColTareas::Total);
    cuenta(Articulos, ColArticulos::Total);
    cuenta(OtrosConceptos, ColOtrosConceptos::Importe);
    // N is 0 when no line has a positive total, and the test avoids that division. The quotient is
    // rounded to Currency, so the shares may not add up exactly to S.
    return N > 0 ? Currency::FromDouble(S.ToDouble() / N) : Currency();
}

// Matching rows are emptied cell by cell but not removed, so the row count and the index of the
// other rows stay the same.
void clsTotales::EliminaRecargoTjt(ui::GridModel* MSFlexGrid3) const {
    if (!MSFlexGrid3) return;
    const QString cuenta = CuentaRecargoTarjeta();
    ui::GridModel& g = *MSFlexGrid3;
    for (int fila = 1; fila < g.Rows(); ++fila)
        if (g.TextMatrix(fila, ColOtrosConceptos::Cuenta).trimmed().compare(cuenta, Qt::CaseInsensitive) == 0)
            for (int col = 0; col < g.Cols(); ++col) g.SetTextMatrix(fila, col, QString());
}
