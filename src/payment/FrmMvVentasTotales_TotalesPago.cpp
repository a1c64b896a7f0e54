// The payment tab's arithmetic: the payment lines added up into the summary boxes (payments,
// card surcharge, advance), the retention totals, the refusal of a negative line equal to the
// voucher total, a line taken out, and the small lookups the window keeps public.
#include "FrmMvVentasTotales.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using vb::Currency;

// The work is cut into small steps under RunIgnoringErrors, so an unreadable line does not cost
// the other totals. lerror is set to true on a refusal and is not cleared here: the caller must
// pass it in as false.
void FrmMvVentasTotales::ObtieneTotales(bool& lerror) {
    AseguraCarga();
    ui::GridModel& g = *MSFlexGrid2;
    Currency pagos, creditos, recargo;
    vb::RunIgnoringErrors({
        [&] {
            // Row 0 holds the column titles, so the lines start at 1.
            for (int r = 1; r < g.Rows(); ++r) {
                vb::RunIgnoringErrors({
                    [&] { pagos = pagos + kTexto.TextoACurrency(g.TextMatrix(r, ColMediosPago::Importe)); },
                    [&] {
                        const QString obs = g.TextMatrix(r, ColMediosPago::Observaciones);
                        // A card surcharge travels in the observations behind an at sign: "@150"
                        // adds 150 to the surcharge.
                        if (obs.startsWith(QLatin1Char('@'))) recargo = recargo + kTexto.TextoACurrency(obs.mid(1));
                    },
                    [&] {
                        // A line without an amount (the empty one at the end) stays empty.
                        const QString importe = g.TextMatrix(r, ColMediosPago::Importe);
                        if (!importe.trimmed().isEmpty())
                            g.SetTextMatrix(r, ColMediosPago::Importe, ModGlobal::FmtImporte(kTexto.TextoACurrency(importe)));
                    },
                });
            }
        },
        [&] { pagos = pagos + kTexto.TextoACurrency(TxtTot_Descuentos->Text()); },
        [&] { TxtTot_Cobrado->SetText(ModGlobal::FmtImporte(pagos)); },
        [&] { TxtTot_Creditos->SetText(ModGlobal::FmtImporte(creditos)); },
        [&] { TxtImporteRecargo->SetText(ModGlobal::FmtImporte(recargo)); },
        [&] {
            // The advance is what was paid beyond the debits and the surcharge. Paying 1200
            // against debits of 1000 with a surcharge of 50 leaves 150; paying 900 gives -150,
            // which is shown as zero.
            Currency anticipo = (pagos + creditos) - (kTexto.TextoACurrency(TxtTot_Debitos->Text()) + recargo);
            if (anticipo < Currency()) anticipo = Currency();
            TxtAnticipo->SetText(ModGlobal::FmtImporte(anticipo));
        },
        [&] { Tot_Retenciones(); },
        [&] {
            LBLTOTAL->SetCaption(QStringLiteral("Total :   ") +
                                 ModGlobal::FmtImporte(kTexto.TextoACurrency(Campo(QStringLiteral("total"))->Text()) + recargo));
        },
        [&] {
            // A line of -1000 against debits of 1000 is refused. The proposed change is exempt
            // while both its row and its amount still match; once the amount is edited, the line
            // is checked like the others.
            const Currency debitos = kTexto.TextoACurrency(TxtTot_Debitos->Text());
            for (int r = 1; r < g.Rows(); ++r) {
                const Currency importe = kTexto.TextoACurrency(g.TextMatrix(r, ColMediosPago::Importe));
                // The change the window proposed for an overpayment (a 2000 note for a 1000
                // sale) is no duplicate.
                if (r == mFilaVuelto && importe == mImporteVuelto) continue;
                if (importe < Currency() && -importe == debitos) {
                    ui::MsgBox(QStringLiteral("Medios de pago incorrectos, verifique duplicados."),
                               ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso"));
                    lerror = true;
                    return;
                }
            }
        },
    });
}

// Sorts the lines by the code in a column that InicializaGridsMP gives zero width. The sums are
// built in locals and assigned at the end, so each run replaces the earlier totals, including the
// amounts CampoValida puts in two of them.
void FrmMvVentasTotales::Tot_Retenciones() {
    const ui::GridModel& g = *MSFlexGrid2;
    Currency ri, rb, rg;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString tipo = g.TextMatrix(r, ColMediosPago::AuxMedioDePago).trimmed();
        const Currency importe = kTexto.TextoACurrency(g.TextMatrix(r, ColMediosPago::Importe));
        if (tipo.compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0) ri = ri + importe;
        if (tipo.compare(QLatin1String("RB"), Qt::CaseInsensitive) == 0) rb = rb + importe;
        if (tipo.compare(QLatin1String("RG"), Qt::CaseInsensitive) == 0) rg = rg + importe;
    }
    mTotalRetIVA = ri;
    mTotalRetIB = rb;
    mTotalRetGan = rg;
}

// mFilaVuelto has to follow the rows before ObtieneTotales runs, since the duplicate check
// compares row numbers with it. With the change on row 4, removing row 2 moves it to 3; removing
// the change row itself sets it to -1.
void FrmMvVentasTotales::PagoCpteMPVaciaLinea(int Enfila) {
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Rows() > 2) {
        g.RemoveItem(Enfila);
        if (Enfila == mFilaVuelto) mFilaVuelto = -1;
        else if (Enfila < mFilaVuelto) --mFilaVuelto;
    } else {
        // The last remaining line is blanked instead of removed, so the grid keeps its title row
        // and one line to type in.
        BlanqueaFila(g, Enfila, 0);
        if (Enfila == mFilaVuelto) mFilaVuelto = -1;
    }
    // The refusal flag is dropped here: the line is already gone, and the call serves to refresh
    // the boxes.
    bool error = false;
    ObtieneTotales(error);
}

QString FrmMvVentasTotales::FNTC() const { return QStringLiteral("CB"); }

// Clears from column Desde to the last one; zero empties the whole row, and a higher value keeps
// the leading cells.
void FrmMvVentasTotales::BlanqueaFila(ui::GridModel& MsFlexGrid, int Fila, int Desde) const {
    for (int c = Desde; c < MsFlexGrid.Cols(); ++c) MsFlexGrid.SetTextMatrix(Fila, c, QString());
}

// Reads the setting named after the voucher type, such as EQU_FC for " fc ". A type outside the
// four gives an empty text without looking up a setting.
QString FrmMvVentasTotales::ObtieneEQCpteCont(const QString& TC) const {
    const QString tc = TC.trimmed().toUpper();
    for (const char* t : {"FC", "NC", "ND", "CB"})
        if (tc == QLatin1String(t)) return ModGlobal::Cfg(QStringLiteral("EQU_") + tc).trimmed();
    return QString();
}

QString FrmMvVentasTotales::ObtieneTipoRegCont() const { return ModGlobal::Cfg(QStringLiteral("TIPOREGFACTURACION")); }

// Lets one voucher type share another's numbering through its NUM_ setting. Without a setting the
// type numbers itself, returned just as it came, spaces included.
QString FrmMvVentasTotales::NumerarEnBaseA(const QString& TC) const {
    const QString base = ModGlobal::Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return base.isEmpty() ? TC : base;
}
