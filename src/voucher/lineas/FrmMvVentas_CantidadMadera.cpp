// Timber lines: the quantity of the current line carried from its own unit into the unit it is
// priced in (column 10), from the piece's measures and the three conversion factors; and a new
// line of an article taking over the length, units and prices of another line of it.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <cmath>

namespace {

namespace A = ColArticulos;

// A length of 0 counts as 1.
double LargoNoNulo(double x) { return x == 0 ? 1 : x; }

// A double rounded to money the way the language converts it: scaled by 10000 in extended
// precision and rounded half to even there, so 1.3333 x 1.5 (1.99994999... in binary) gives
// 1.9999 where rounding its shortest decimal form (1.99995) would give 2.
vb::Currency Dinero(double x) {
    const long double escalado = static_cast<long double>(x) * 10000.0L;
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18L) vb::Raise(vb::ErrOverflow);
    return vb::Currency::FromRaw(static_cast<int64_t>(std::nearbyintl(escalado)));
}

bool EsPieza(const QString& u) { return MismoTexto(u, ModGlobal::gMadTiras) || MismoTexto(u, ModGlobal::gMadHojas); }

}  // namespace

void FrmMvVentas::CalculaImportesLineaArticulo(bool LargoModificado) {
    using namespace ModGlobal;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(r, col); };
    const auto importe = [&](int col) { return util.TextoACurrency(celda(col)); };

    // Pieces are converted through linear metres.
    QString U = celda(A::IdUnidad).trimmed();
    QString V = celda(A::UdPr).trimmed();
    if (EsPieza(U)) U = gMadML;
    if (EsPieza(V)) V = gMadML;
    const auto esMadera = [](const QString& u) { return ModGlobal::ValorEnLista(u, gMadP2, gMadML, gMadM2, gMadTiras, gMadHojas); };
    if (!gMaderera || !esMadera(V) || !esMadera(U)) return;

    vb::Currency Q = importe(A::Cantidad);
    const vb::Currency t = importe(A::Espesor);
    const vb::Currency w = importe(A::Ancho);
    const vb::Currency MLP2 = util.TextoACurrency(gMadMLP2);
    const vb::Currency M2P2 = util.TextoACurrency(gMadM2P2);
    const vb::Currency MLM2 = util.TextoACurrency(gMadMLM2);
    const double L = LargoNoNulo(util.TextoADouble(celda(A::Largo)));
    const double L0 = LargoNoNulo(util.TextoADouble(celda(A::LargoAnt)));

    // The piece tests read the cells as they stand, blanks included.
    const QString unidadCelda = celda(A::IdUnidad);
    const QString precioCelda = celda(A::UdPr);
    if (EsPieza(unidadCelda) && EsPieza(precioCelda))
        Q = Dinero(Q.ToDouble() / (LargoModificado ? L0 : L));
    else if (EsPieza(precioCelda))
        Q = Dinero(Q.ToDouble() / L);

    const double q = Q.ToDouble();
    if (MismoTexto(V, gMadP2) && MismoTexto(U, gMadML))
        Q = Q * t * w * MLP2;
    else if (MismoTexto(V, gMadP2) && MismoTexto(U, gMadM2))
        Q = Q * t * M2P2;
    else if (MismoTexto(V, gMadML) && MismoTexto(U, gMadM2))
        Q = Dinero(vb::Divide(vb::Divide(q, w.ToDouble()), MLM2.ToDouble()));
    else if (MismoTexto(V, gMadML) && MismoTexto(U, gMadP2))
        Q = Dinero(vb::Divide(vb::Divide(vb::Divide(q, t.ToDouble()), w.ToDouble()), MLP2.ToDouble()));
    else if (MismoTexto(V, gMadM2) && MismoTexto(U, gMadML))
        Q = Q * w * MLM2;
    else if (MismoTexto(V, gMadM2) && MismoTexto(U, gMadP2))
        Q = Dinero(vb::Divide(vb::Divide(q, t.ToDouble()), M2P2.ToDouble()));

    if (EsPieza(unidadCelda)) Q = Dinero(Q.ToDouble() * L);
    g.SetTextMatrix(r, A::CantidadEquiv, vb::CStr(Q));
}

void FrmMvVentas::BuscaFilaArticulo(const QString& IdArticulo, int32_t Fila) {
    ui::GridModel& g = *MSFlexGrid2;
    const QString codigo = IdArticulo.trimmed();
    for (int r = 1; r < g.Rows(); ++r) {
        if (r == Fila || !MismoTexto(g.TextMatrix(r, A::IdArticulo).trimmed(), codigo)) continue;
        for (int col : {A::Largo, A::IdUnidad, A::Importe, A::UdPr, A::ImporteUd})
            g.SetTextMatrix(Fila, col, g.TextMatrix(r, col));
        return;
    }
}
