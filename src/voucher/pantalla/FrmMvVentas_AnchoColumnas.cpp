// The user's article-grid column widths: saved in one settings row per user ("CFG_GridArt_" and
// the user's name, the widths in its auxiliary value as "w0|w1|...|"), put back after every
// layout of the grids, each column capped by its share of the grid's width; the task and
// other-concept grids are capped the same way. Every error is ignored.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

namespace {

// Share in percent of a column; the other columns get 100.
struct Cuota {
    int columna;
    int porcentaje;
};

struct Topes {
    int margen;
    std::initializer_list<Cuota> cuotas;
};

const Topes kArticulos{200, {{0, 12}, {1, 44}, {5, 4}, {7, 10}, {14, 10}, {15, 10}, {18, 10}}};
const Topes kTareas{400, {{0, 12}, {1, 50}, {2, 12}, {3, 12}, {4, 12}}};
const Topes kOtrosConceptos{400, {{0, 60}, {1, 15}, {2, 15}}};

// The widest a column may be: (W - m) * p / 100 with four decimals.
vb::Currency Limite(const ui::GridModel& g, const Topes& t, int columna) {
    int porcentaje = 100;
    for (const Cuota& c : t.cuotas)
        if (c.columna == columna) porcentaje = c.porcentaje;
    return vb::Currency::FromDouble(static_cast<double>(g.Width() - t.margen) * porcentaje / 100.0);
}

// Twips from an amount, halves to the even neighbour.
int Twips(vb::Currency w) { return static_cast<int>(vb::Round(w.ToDouble())); }

// Narrows the columns wider than their limit. A grid whose width is unknown or narrower than the
// margin has no limit: capping would hide every column.
void Acota(ui::GridModel& g, const Topes& t) {
    for (int c = 0; c < g.Cols(); ++c) {
        vb::RunIgnoringErrors({[&] {
            const vb::Currency limite = Limite(g, t, c);
            if (limite > vb::Currency() && vb::Currency::FromDouble(g.ColWidth(c)) > limite)
                g.SetColWidth(c, Twips(limite));
        }});
    }
}

QString Clave() { return QStringLiteral("CFG_GridArt_") + ModGlobal::gUsuarioLogeado; }

}  // namespace

void FrmMvVentas::GuardaAnchoColumnasGrilla() {
    QString anchos;
    vb::RunIgnoringErrors({
        [&] {
            for (int c = 0; c < MSFlexGrid2->Cols(); ++c) {
                QString item = QStringLiteral("0");
                vb::RunIgnoringErrors({[&] { item = QString::number(MSFlexGrid2->ColWidth(c)); }});
                anchos += item + QLatin1Char('|');
            }
        },
        [&] { ModGlobal::GrabaCfg(Clave(), vb::Variant(QString()), anchos, false, QStringLiteral("DATOS"), true); },
    });
}

void FrmMvVentas::CargaAnchoColumnasGrilla() {
    ui::GridModel& g = *MSFlexGrid2;
    QString anchos;
    vb::RunIgnoringErrors({
        [&] {
            QString aux;
            ModGlobal::Cfg(Clave(), aux);
            anchos = aux.trimmed();
        },
        [&] {
            const UtilTexto util;
            for (int i = 0; !anchos.isEmpty(); ++i) {
                // A hand-edited text whose last item lacks its "|" still applies that item.
                const int corte = anchos.indexOf(QLatin1Char('|'));
                const QString item = corte < 0 ? anchos : anchos.left(corte);
                anchos = corte < 0 ? QString() : anchos.mid(corte + 1);
                vb::RunIgnoringErrors({[&] {
                    vb::Currency w = util.TextoACurrency(item);
                    const vb::Currency limite = Limite(g, kArticulos, i);
                    if (limite > vb::Currency() && w > limite) w = limite;
                    if (i < g.Cols() && g.ColWidth(i) > 0 && w > vb::Currency()) g.SetColWidth(i, Twips(w));
                }});
            }
        },
        [&] {
            if (EsModoTrabajoTPV() || !mHabilitaGridTPV) {
                g.SetGridColor(ui::vbWhite);
                g.SetGridColorFixed(ui::vbWhite);
            }
        },
        [&] { Acota(*MSFlexGrid1, kTareas); },
        [&] { Acota(*MSFlexGrid3, kOtrosConceptos); },
    });
}
