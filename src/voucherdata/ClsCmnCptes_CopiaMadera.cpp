// The last parts of a copied article line: its lots, series and customs data (a perishable purchase
// line without a lot takes the lot its voucher moved into stock), and its end: in timber mode the
// measures, the price unit and the merge into an earlier equal line; then its packages, kilograms
// and cubic metres, the pro-forma and by-law exemption marks, and the recomputation of its unit
// quantities on the grid's current row.
#include "ClsCmnCptes_Copia.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "stock/Stock.h"

namespace A = ColArticulos;

namespace copiacpte {

namespace {

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The timber cells of the line L: measures, price unit and price per price unit.
void Madera(Estado& s, ui::GridModel& g, int L) {
    ado::Recordset& rs = s.RsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    const auto recortado = [&](int col, const char* campo) { celda(col, vb::Trim(Campo(rs, campo))); };
    // Painted through the current cell, so the grid's cell-entry events run as for the operator.
    const auto blanca = [&](int col) {
        g.SetCol(col);
        g.SetRow(L);
        g.SetCellForeColor(ui::vbWhite);
    };
    bool pideMedidas = false;
    s.Pasos({
        [&] {
            QString marca = vb::Trim(ModGlobal::gDB->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Campo(rs, "IdArticulo"),
                                                                QStringLiteral("PIDEMEDIDAS"), QStringLiteral("IDARTICULO"),
                                                                ado::adBSTR, QString(), true, false));
            if (marca.isEmpty()) marca = QStringLiteral("FALSO");
            pideMedidas = ModGlobal::ValorBooleano(marca, vb::Variant(true));
        },
        [&] { celda(A::PideMedidas, pideMedidas ? QStringLiteral("1") : QStringLiteral("0")); },
    });
    if (pideMedidas) {
        s.Pasos({
            [&] { recortado(A::Espesor, "Espesor"); },
            [&] { recortado(A::Ancho, "Ancho"); },
            [&] { recortado(A::IdUnidadAnt, "IdUnidad"); },
            [&] {
                // A strip's length is its stored equivalence to the base unit.
                if (Igual(g.TextMatrix(L, A::IdUnidad), ModGlobal::gMadTiras))
                    recortado(A::Largo, "Equiv_UDBase");
                else
                    blanca(A::Largo);
            },
        });
    } else {
        s.Pasos({[&] {
            for (int col : {A::Espesor, A::Ancho, A::Largo}) blanca(col);
        }});
    }
    s.Pasos({
        [&] { recortado(A::UdPr, "Ud_Pr"); },
        [&] {
            // A price or rate that is no number stops here with the copy's error dialog.
            if (s.ConvertirMoneda)
                celda(A::ImporteUd, vb::Trim(TextoNumero(vb::CDbl(vb::Variant(Campo(rs, "Importe_Ud"))) *
                                                         vb::CDbl(vb::Variant(Campo(*s.RsCpte, "Cotizacion"))))));
            else
                recortado(A::ImporteUd, "Importe_Ud");
        },
    });
}

// Packages, kilograms and cubic metres, and the pro-forma and by-law exemption marks of L.
void UnidadesYExencion(Estado& s, ui::GridModel& g, int L) {
    ado::Recordset& rs = s.RsInsumos;
    const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(L, col, texto); };
    s.Pasos({
        [&] {
            // An order line kept in kilograms counts its packages by its equivalence.
            const bool kilos = Es(Campo(rs, "TC"), "NP") &&
                               Igual(vb::Trim(Campo(rs, "IdUnidadBase")), vb::Trim(ModGlobal::gUnidadKG));
            celda(A::CantBL, Campo(rs, kilos ? "Equiv_UDBase" : "Cant_BL"));
        },
        [&] {
            celda(A::CantKG, Campo(rs, "CANT_KG"));
            celda(A::CantM3, Campo(rs, "CANT_M3"));
        },
        [&] {
            if (!Es(s.CpteDestino, "FP") && !Es(s.CpteDestino, "NCFP")) return;
            const QString d = vb::Trim(s.DescripAbrev);
            if (Igual(d, QStringLiteral("PROFORMA")))
                celda(A::Exento, QStringLiteral("1"));
            else if (d.size() > 8 && Igual(vb::Left(d, 8), QStringLiteral("PROFORMA")))
                celda(A::AlicIva, d.mid(8));
        },
        [&] {
            if (Es(Campo(*s.RsCpte, "CondicionIva"), "3") && Igual(vb::Trim(s.Procedencia), QStringLiteral("EXENTO LEY")))
                celda(A::Exento, QStringLiteral("1"));
        },
    });
}

}  // namespace

void LotesFila(Estado& s) {
    if (Es(s.TC, "NP")) return;
    ui::GridModel& g = *s.MSFlexGrid2;
    ado::Recordset& rs = s.RsInsumos;
    const int L = g.Rows() - 1;
    const auto recortado = [&](int col, const char* campo) { g.SetTextMatrix(L, col, vb::Trim(Campo(rs, campo))); };
    s.Pasos({
        [&] { recortado(A::NroLote, "Nro_Lote"); },
        [&] {
            // A perishable purchase line without its lot: the lot its voucher moved into stock.
            if (!s.EsSistemaCompras || g.TextMatrix(L, A::Perecedero) != QLatin1String("-1") ||
                !vb::Trim(g.TextMatrix(L, A::NroLote)).isEmpty())
                return;
            const QString condicion = QStringLiteral(" TC = ") + ModGlobal::LiteralSQL(s.TC) +
                                      QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(s.SucNroLetra);
            g.SetTextMatrix(L, A::NroLote,
                            ModGlobal::gDB->DatosTabla(QStringLiteral("V_MV_STOCK"),
                                                       UtilTexto().Rellena(vb::Trim(g.TextMatrix(L, A::IdArticulo)), 25),
                                                       QStringLiteral("NROLOTE"), QStringLiteral("idarticulo"),
                                                       ado::adBSTR, condicion, false, false));
        },
        [&] { recortado(A::NroSerie, "Nro_Serie"); },
        [&] { recortado(A::LoteAduana, "ControladoPor"); },
        [&] { recortado(A::LoteOrigen, "IdOrigen"); },
    });
}

void FinLinea(Estado& s) {
    ui::GridModel& g = *s.MSFlexGrid2;
    const int L = g.Rows() - 1;
    int32_t absorbe = 0;
    if (!s.EsSistemaCompras && ModGlobal::gMaderera) {
        Madera(s, g, L);
        s.Pasos({[&] { absorbe = s.Cmn.AgrupaLineaRepetida(g); }});
    }
    // A line merged into an earlier row has left the grid: its packages, kilograms and cubic
    // metres were added to that row, which is the one recomputed.
    if (absorbe == 0) UnidadesYExencion(s, g, L);
    s.Pasos({[&] {
        g.SetRow(absorbe != 0 ? absorbe : L);
        Stock::RecalculaCantidadesUnidadesFila(g);
    }});
}

}  // namespace copiacpte

int32_t ClsCmnCptes::AgrupaLineaRepetida(ui::GridModel& MSFlexGrid2) {
    ui::GridModel& g = MSFlexGrid2;
    const int L = g.Rows() - 1;
    const int n = g.Rows() - 2;
    const auto texto = [&](int col, int fila) { return vb::Trim(g.TextMatrix(fila, col)); };
    const auto igual = [&](int col, int fila) { return copiacpte::Igual(texto(col, fila), texto(col, L)); };
    if (texto(A::IdArticulo, L) == QLatin1String("*")) return 0;
    for (int i = 1; i <= n; ++i) {
        if (!igual(A::IdArticulo, i) || !igual(A::IdUnidad, i)) continue;
        if (!igual(A::Espesor, i) || !igual(A::Ancho, i)) continue;
        if (!igual(A::ImporteUd, i)) continue;
        const UtilTexto util;
        const auto d = [&](int col, int fila) { return util.TextoADouble(g.TextMatrix(fila, col)); };
        const auto c = [&](int col, int fila) { return util.TextoACurrency(g.TextMatrix(fila, col)); };
        const double piezas = d(A::Cantidad, i) + d(A::Cantidad, L);
        const vb::Currency Q = c(A::Cantidad, L) + c(A::Cantidad, i);
        // A returned piece and a sold one of the same size stay two lines.
        if (piezas == 0 || Q == vb::Currency()) return 0;
        const double numerador =
            QString::number(d(A::Largo, i) * d(A::Cantidad, i) + d(A::Largo, L) * d(A::Cantidad, L), 'g', 15).toDouble();
        g.SetTextMatrix(i, A::Largo, copiacpte::TextoNumero(numerador / piezas));
        g.SetTextMatrix(i, A::LargoAnt, vb::CStr(c(A::Largo, i)));
        g.SetTextMatrix(i, A::CantidadEquiv, vb::CStr(c(A::CantidadEquiv, L) + c(A::CantidadEquiv, i)));
        // A per-unit amount of the merged row: the quantity-weighted average, to four decimals, halves to even.
        const auto promedio = [&](int col) {
            return vb::Currency::FromDouble((c(col, i) * c(A::Cantidad, i) + c(col, L) * c(A::Cantidad, L)).ToDouble() /
                                            Q.ToDouble());
        };
        const vb::Currency P = promedio(A::Importe);
        const vb::Currency T = c(A::Total, L) + c(A::Total, i);
        const vb::Currency totalFinal = c(A::TotalMostrado, L) + c(A::TotalMostrado, i);
        const vb::Currency costo = promedio(A::Costo), impuestos = promedio(A::Impuestos), itc = promedio(A::ITC);
        g.SetTextMatrix(i, A::Cantidad, vb::CStr(Q));
        g.SetTextMatrix(i, A::Importe, vb::CStr(P));
        g.SetTextMatrix(i, A::Total, vb::CStr(T));
        g.SetTextMatrix(i, A::ImporteSinIva, vb::CStr(P));
        g.SetTextMatrix(i, A::TotalMostrado, vb::CStr(totalFinal));
        g.SetTextMatrix(i, A::Costo, vb::CStr(costo));
        g.SetTextMatrix(i, A::Impuestos, vb::CStr(impuestos));
        g.SetTextMatrix(i, A::ITC, vb::CStr(itc));
        g.SetRows(g.Rows() - 1);
        return i;
    }
    return 0;
}
