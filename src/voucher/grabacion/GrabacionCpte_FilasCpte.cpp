// The article lines of a voucher being saved: one V_MV_CPTEINSUMOS row per grid line, written as
// an ordered column table through the save's row helper, and the statements that bring the
// pending quantities of the origin order or quotation up to date. Nothing runs here: the
// statements join the save's batch. The lines are the save's snapshot of the article grid.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "voucherdata/FilasSQL.h"
#include "voucherdata/clsTotales.h"
#include <cmath>

namespace A = ColArticulos;

namespace {

// What the column table reads for one grid line.
struct LineaCpte {
    const voucher::EstadoVentana& w;
    const voucher::CpteAGrabar& cpte;
    const grillas::FilaGrilla& f;
    int32_t fila;
    QString TC, SucNroLetra, CondIVA;
    QString lotes, cantidades;       // merged lot list and its quantities
    bool exento;                     // the line's exempt mark is a non-zero number
    QString alicuota;                // the rate written to AlicIVA
    std::optional<double> controladoPor;
    vb::Currency importe, totalFinal;

    const QString& Celda(int col) const { return f[col]; }
};

using filas::Clase;
using filas::Valor;
using Opcional = std::optional<Valor>;

QString Numero(double v) { return vb::CStr(vb::Variant(v)); }
double Doble(const QString& texto) { return UtilTexto().TextoADouble(texto); }
QString Codigo(const QString& texto, int ancho = 4) { return UtilTexto().Rellena(texto.trimmed(), ancho); }
// A code column written as text, or NULL when the cell is blank.
Opcional CodigoONulo(const QString& texto) {
    return texto.trimmed().isEmpty() ? Opcional(Valor::Null()) : Opcional(Codigo(texto));
}

filas::RowColumn<LineaCpte> Celda(int numero, const char* columna, Clase clase, int col) {
    return {numero, QString::fromLatin1(columna), clase, [col](const LineaCpte& l) { return Opcional(l.Celda(col)); }};
}
filas::RowColumn<LineaCpte> Fijo(int numero, const char* columna, const char* valor) {
    return {numero, QString::fromLatin1(columna), Clase::Numero, [valor](const LineaCpte&) { return Opcional(valor); }};
}
// A timber-mode column (left out in any other mode).
filas::RowColumn<LineaCpte> Madera(int numero, const char* columna, Clase clase, int col, bool codigo = false) {
    return {numero, QString::fromLatin1(columna), clase, [col, codigo](const LineaCpte& l) {
                if (!ModGlobal::gMaderera) return Opcional();
                return Opcional(codigo ? Codigo(l.Celda(col)) : l.Celda(col));
            }};
}

const filas::TablaFila<LineaCpte>& TablaInsumos() {
    using L = const LineaCpte&;
    static const filas::TablaFila<LineaCpte> tabla{
        {1, "TC", Clase::TextoSinApostrofos, [](L l) { return Opcional(Codigo(l.TC)); }},
        {2, "IdComprobante", Clase::TextoSinApostrofos, [](L l) { return Opcional(l.SucNroLetra); }},
        Fijo(3, "IdComplemento", "0"),
        {4, "IdArticulo", Clase::TextoSinApostrofos, [](L l) { return Opcional(Codigo(l.Celda(A::IdArticulo), 25)); }},
        {5, "Descripcion", Clase::TextoSinApostrofos,
         [](L l) {
             const int ancho = ModGlobal::gLenDescripcion == 0 ? 100 : ModGlobal::gLenDescripcion;
             return Opcional(l.Celda(A::Descripcion).trimmed().left(ancho).trimmed());
         }},
        {6, "Nro_Lote", Clase::TextoSinApostrofos, [](L l) { return Opcional(l.lotes.trimmed().left(250)); }},
        {7, "IdOrigen", Clase::TextoSinApostrofos,
         [](L l) {
             const QString origen = l.Celda(A::LoteOrigen).trimmed();
             return origen.isEmpty() ? Opcional() : Opcional(Codigo(origen));
         }},
        {8, "Nro_Serie", Clase::TextoSinApostrofos,
         [](L l) { return Opcional(l.lotes.trimmed().isEmpty() ? QString() : l.cantidades.trimmed().left(250)); }},
        {9, "IdUnidad", Clase::TextoSinApostrofos, [](L l) { return CodigoONulo(l.Celda(A::IdUnidad)); }},
        {10, "IdUnidadBase", Clase::TextoSinApostrofos, [](L l) { return CodigoONulo(l.Celda(A::IdUnidadBase)); }},
        {11, "Cantidad", Clase::Numero,
         [](L l) {
             return Opcional(l.w.mDevolucionComodato ? Numero(-Doble(l.Celda(A::Cantidad))) : l.Celda(A::Cantidad));
         }},
        Celda(12, "CantidadUD", Clase::Numero, A::Coeficiente),
        {13, "EQUIV_UDBASE", Clase::Numero,
         [](L l) {
             if (ModGlobal::gMaderera) return Opcional(l.Celda(A::Largo));
             const double equivalente = Doble(l.Celda(A::CantidadEquiv));
             return Opcional(Numero(equivalente > 0 ? Doble(l.Celda(A::Cantidad)) / equivalente : 1.0));
         }},
        Celda(14, "Costo", Clase::Numero, A::Costo),
        {15, "Importe", Clase::Numero, [](L l) { return Opcional(vb::CStr(l.importe)); }},
        Celda(16, "Importe_S_IVA", Clase::Numero, A::ImporteSinIva),
        Celda(17, "Impuestos", Clase::Numero, A::Impuestos),
        Celda(18, "ITC", Clase::Numero, A::ITC),
        Celda(19, "Total", Clase::Numero, A::Total),
        {20, "Exento", Clase::Numero,
         [](L l) { return Opcional(Numero(std::fabs(vb::Val(l.Celda(A::Exento).trimmed())))); }},
        {21, "IdLista", Clase::TextoSinApostrofos,
         [](L l) {
             const QString lista = l.Celda(A::IdLista).trimmed();
             if (!lista.isEmpty()) return Opcional(Codigo(lista));
             return CodigoONulo(l.cpte.Caja(QStringLiteral("IDLISTA")));
         }},
        Celda(22, "PorcDto", Clase::Numero, A::PorcDto),
        Celda(23, "ImporteDto", Clase::Numero, A::ImporteDto),
        {24, "AlicIVA", Clase::Numero, [](L l) { return Opcional(l.alicuota); }},
        {25, "AlicIVARec", Clase::Numero,
         [](L l) {
             const QString c = l.CondIVA.trimmed();
             return (c == QLatin1String("2") || c == QLatin1String("6")) && !l.exento ? Opcional(l.Celda(A::AlicIvaRec))
                                                                                      : Opcional();
         }},
        {26, "TotalFinal", Clase::Numero, [](L l) { return Opcional(vb::CStr(l.totalFinal)); }},
        {27, "IdCaja", Clase::TextoSinApostrofos, [](L) { return Opcional(Codigo(ModGlobal::gCaja)); }},
        Celda(28, "Presentacion", Clase::TextoSinApostrofos, A::Presentacion),
        Celda(29, "PrecioOld", Clase::Numero, A::PrecioOld),
        Madera(30, "Espesor", Clase::Numero, A::Espesor),
        Madera(31, "Ancho", Clase::Numero, A::Ancho),
        Madera(32, "UD_PR", Clase::TextoSinApostrofos, A::UdPr, true),
        Madera(33, "IMPORTE_UD", Clase::Numero, A::ImporteUd),
        {34, "ControladoPor", Clase::TextoSinApostrofos,
         [](L l) { return l.controladoPor && *l.controladoPor > 0 ? Opcional(Numero(*l.controladoPor)) : Opcional(); }},
        Celda(35, "CANTIDAD_ORIGEN", Clase::Numero, A::RestoPorAplicar),
        {36, "Secuencia", Clase::Numero, [](L l) { return Opcional(QString::number(l.fila)); }},
        {37, "IdDeposito", Clase::TextoSinApostrofos, [](L l) { return CodigoONulo(l.Celda(A::IdDeposito)); }},
        Fijo(38, "CANTIDADPREPARADA", "0"),
        Fijo(39, "CANTIDADAFACTURAR", "0"),
        Fijo(40, "CANTIDADPREPARADAUD", "0"),
        Celda(41, "StockAct", Clase::Numero, A::StockDisponible),
        {42, "CANT_BL", Clase::Numero, [](L l) { return Opcional(Numero(Doble(l.Celda(A::CantBL)))); }},
        {43, "CANT_KG", Clase::Numero, [](L l) { return Opcional(Numero(Doble(l.Celda(A::CantKG)))); }},
        {44, "CANT_M3", Clase::Numero, [](L l) { return Opcional(Numero(Doble(l.Celda(A::CantM3)))); }},
    };
    return tabla;
}

}  // namespace

std::optional<double> voucher::GrabacionCpte::CantidadControlada(const grillas::FilaGrilla& Fila) const {
    if (Fila[A::PideEquivalencia].trimmed() == QLatin1String("-1")) return Doble(Fila[A::CantBL]);
    if (ModGlobal::gUnidadBL.trimmed().isEmpty()) return std::nullopt;
    QString unidad = Fila[A::IdUnidad].trimmed();
    return Stock::ConvierteCantidadUnidad(Codigo(Fila[A::IdArticulo], 25), unidad, Doble(Fila[A::Cantidad]),
                                          ModGlobal::gUnidadBL.trimmed());
}

void voucher::GrabacionCpte::ActualizaInsumosComprobante(const voucher::CpteAGrabar& cpte,
                                                         QStringList& ListaDeSentencias,
                                                         vb::Currency& ProporcionalPercep, vb::Currency& PorIVA) const {
    const grillas::Grilla& g = cpte.Articulos;
    ProporcionalPercep = Estado().mTotales->ImporteProporcionalPercep(cpte.Tareas, cpte.Articulos, cpte.OtrosConceptos);
    const QString base = Ventana().FNTC().trimmed();
    const QString apTipo = AP_TC.trimmed();
    const bool esPedido = base.compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0;
    const bool desdePedido = apTipo.compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0;
    const bool desdePresupuesto = apTipo.compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0;
    const QString tipoAplicado = ModGlobal::gDB->SQLValue(AP_TC, QStringLiteral("'"));
    const QString idAplicado = ModGlobal::gDB->SQLValue(AP_SucNroLetra, QStringLiteral("'"));
    const auto numero = [](const QString& texto) { return ModGlobal::gDB->SQLValue(texto, QStringLiteral("@")); };

    const int32_t filas = g.Rows();
    for (int32_t i = 1; i < filas; ++i) {
        const grillas::FilaGrilla& fila = g[i];
        if (fila[A::IdArticulo].isEmpty()) continue;
        LineaCpte l{Estado(), cpte, fila, i, TC, SucNroLetra, CondIVA, {}, {}, false, {}, std::nullopt, {}, {}};
        AgruparLotes(fila, l.lotes, l.cantidades);
        // A non-zero mark of any sign is an exempt line, as the totals read it.
        l.exento = vb::Val(l.Celda(A::Exento).trimmed()) != 0;
        const bool tasaGeneral = Doble(l.Celda(A::AlicIva)) == 0 && !l.exento;
        l.alicuota = tasaGeneral ? Numero(Estado().mPIVA) : l.Celda(A::AlicIva);
        PorIVA = UtilTexto().TextoACurrency(l.alicuota);
        if (cpte.InsumosExentos != 0) PorIVA = vb::Currency();
        l.controladoPor = CantidadControlada(fila);
        l.importe = Ventana().ObtieneImporteLinea(fila, ProporcionalPercep);
        l.totalFinal = Ventana().ObtieneTotalFinalLinea(fila, ProporcionalPercep);
        filas::AppendRow(ListaDeSentencias, QStringLiteral("V_MV_CPTEINSUMOS"), TablaInsumos(), l);

        if (esPedido) continue;
        const QString donde = QStringLiteral(" TC=") + tipoAplicado + QStringLiteral(" AND IDCOMPROBANTE=") +
                              idAplicado + QStringLiteral(" AND IDarticulo=") +
                              ModGlobal::gDB->SQLValue(Codigo(l.Celda(A::IdArticulo), 25), QStringLiteral("'"));
        if (Estado().mFacturaNPPreparadas) {
            if (!desdePedido) continue;
            // The billed quantities go as the decimals they are (the columns keep four).
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=CANTIDADAFACTURAR - ") +
                    numero(l.Celda(A::Cantidad)) + QStringLiteral(",CANTIDADAFACTURARUD=CANTIDADAFACTURARUD - ") +
                    numero(l.Celda(A::Coeficiente)) + QStringLiteral(",RECEPCION = -999  WHERE ") + donde);
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=0 WHERE CANTIDADAFACTURAR < 0 AND ") +
                    donde);
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURARUD=0 WHERE CANTIDADAFACTURARUD < 0 AND ") +
                    donde);
        } else if ((desdePedido || desdePresupuesto) && !l.Celda(A::SecuenciaOrigen).trimmed().isEmpty()) {
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA= ISNULL(CANTIDADPREPARADA,0) + ") +
                    numero(l.Celda(A::Cantidad)) +
                    QStringLiteral(", CANTIDADPREPARADAUD=ISNULL(CANTIDADPREPARADAUD,0) + ") +
                    numero(l.Celda(A::Coeficiente)) +
                    QStringLiteral(", CANTIDADAFACTURAR=0, CANTIDADAFACTURARUD=0, RECEPCION = -999  WHERE ") + donde +
                    QStringLiteral(" and Secuencia = ") + numero(l.Celda(A::SecuenciaOrigen)));
        }
    }
}
