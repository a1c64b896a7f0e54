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
    // The three references borrow the caller's state, voucher and grid row, so a LineaCpte must
    // not outlive the loop pass in ActualizaInsumosComprobante that builds it.
    const voucher::EstadoVentana& w;
    const voucher::CpteAGrabar& cpte;
    const grillas::FilaGrilla& f;
    // Index of the row in the article grid, which is also what goes to the Secuencia column.
    int32_t fila;
    QString TC, SucNroLetra, CondIVA;
    QString lotes, cantidades;       // merged lot list and its quantities
    bool exento;                     // the line's exempt mark is a non-zero number
    QString alicuota;                // the rate written to AlicIVA
    // Result of CantidadControlada. With no value, or with zero or less, the ControladoPor column
    // is left out of the row.
    std::optional<double> controladoPor;
    vb::Currency importe, totalFinal;

    const QString& Celda(int col) const { return f[col]; }
};

using filas::Clase;

// Number to text for the computed columns, which reach the row writer as text just as the copied
// cells do.
QString TextoDecimal(double v) { return vb::CStr(vb::Variant(v)); }
double DobleCelda(const QString& texto) { return UtilTexto().TextoADouble(texto); }
// Trims first, so stray blanks in a cell do not count towards the width. Articles pass 25, both in
// the inserted row and in the WHERE of the origin updates, and the two must stay equal for the
// article to match.
QString Codigo(const QString& texto, int ancho = 4) { return UtilTexto().Rellena(texto.trimmed(), ancho); }

// What a value function gives for one line: the text it wrote, the SQL NULL, or nothing (the
// column is left out).
enum class Hay { Texto, Nulo, Nada };

// A code column written as text, or NULL when the cell is blank.
Hay CodigoONuloFila(const QString& texto, QString& v) {
    // A blank cell leaves v untouched; the Nulo result alone makes InsertLinea write NULL.
    if (texto.trimmed().isEmpty()) return Hay::Nulo;
    v = Codigo(texto);
    return Hay::Texto;
}

// One column of the line's row: its value is the text of a grid cell as it is (`celda`), a fixed
// text (`fijo`) or what `valor` writes; a timber-mode column (`madera`) is left out in any other
// mode, and `codigo` writes its cell as a code.
struct ColumnaLinea {
    int numero;
    QString columna;
    Clase clase;
    // -1 means the value does not come from a cell. InsertLinea tests for >= 0, so grid column 0
    // is a valid source.
    int celda = -1;
    QString fijo;
    // A plain function pointer, so the lambdas in the table cannot capture: whatever a value
    // depends on must come through LineaCpte or a global.
    Hay (*valor)(const LineaCpte&, QString&) = nullptr;
    bool madera = false, codigo = false;
};

// The braces fill ColumnaLinea by position, here and in the helpers below; reordering its fields
// means changing all four.
ColumnaLinea Celda(int numero, const char* columna, Clase clase, int col) {
    return {numero, QString::fromLatin1(columna), clase, col, QString(), nullptr, false, false};
}
// Leaves celda at -1 and valor null, the combination InsertLinea reads as a fixed text.
ColumnaLinea Fijo(int numero, const char* columna, const char* valor) {
    return {numero, QString::fromLatin1(columna), Clase::Numero, -1, QString::fromLatin1(valor)};
}
// With codigo set, the cell passes through Codigo at its default width of 4, as UD_PR does;
// otherwise it is copied as it is.
ColumnaLinea Madera(int numero, const char* columna, Clase clase, int col, bool codigo = false) {
    return {numero, QString::fromLatin1(columna), clase, col, QString(), nullptr, true, codigo};
}
// Leaves celda at -1, since a cell index would take precedence over valor in InsertLinea.
ColumnaLinea Calculada(int numero, const char* columna, Clase clase, Hay (*valor)(const LineaCpte&, QString&)) {
    return {numero, QString::fromLatin1(columna), clase, -1, QString(), valor};
}

// The position in this list, not numero, decides the order of the columns in the INSERT. The table
// is built once and kept, so it holds only how to obtain each value; settings such as gMaderera
// are read inside the functions or in InsertLinea, and a change in them takes effect on the next
// line written.
const std::vector<ColumnaLinea>& TablaInsumos() {
    using L = const LineaCpte&;
    static const std::vector<ColumnaLinea> tabla{
        Calculada(1, "TC", Clase::TextoSinApostrofos, [](L l, QString& v) { return v = Codigo(l.TC), Hay::Texto; }),
        Calculada(2, "IdComprobante", Clase::TextoSinApostrofos, [](L l, QString& v) { return v = l.SucNroLetra, Hay::Texto; }),
        Fijo(3, "IdComplemento", "0"),
        Calculada(4, "IdArticulo", Clase::TextoSinApostrofos,
              [](L l, QString& v) { return v = Codigo(l.Celda(A::IdArticulo), 25), Hay::Texto; }),
        Calculada(5, "Descripcion", Clase::TextoConservado,
              [](L l, QString& v) {
                  // A configured length of 0 means 100. The second trim is needed because the cut
                  // may fall just after a space: with a length of 5, "ABCD EF" is cut to "ABCD "
                  // and ends as "ABCD".
                  const int ancho = ModGlobal::gLenDescripcion == 0 ? 100 : ModGlobal::gLenDescripcion;
                  return v = l.Celda(A::Descripcion).trimmed().left(ancho).trimmed(), Hay::Texto;
              }),
        Calculada(6, "Nro_Lote", Clase::TextoConservado, [](L l, QString& v) { return v = l.lotes.trimmed().left(250), Hay::Texto; }),
        Calculada(7, "IdOrigen", Clase::TextoSinApostrofos,
              [](L l, QString& v) {
                  // A blank origin omits the column altogether, unlike the unit codes, which are
                  // written as NULL.
                  const QString origen = l.Celda(A::LoteOrigen).trimmed();
                  if (origen.isEmpty()) return Hay::Nada;
                  return v = Codigo(origen), Hay::Texto;
              }),
        Calculada(8, "Nro_Serie", Clase::TextoConservado,
              [](L l, QString& v) {
                  // The quantities are written only when there are lots to go with them. Otherwise
                  // v stays empty, as InsertLinea hands it over, and the column is still written
                  // with that empty text.
                  if (!l.lotes.trimmed().isEmpty()) v = l.cantidades.trimmed().left(250);
                  return Hay::Texto;
              }),
        Calculada(9, "IdUnidad", Clase::TextoSinApostrofos, [](L l, QString& v) { return CodigoONuloFila(l.Celda(A::IdUnidad), v); }),
        Calculada(10, "IdUnidadBase", Clase::TextoSinApostrofos,
              [](L l, QString& v) { return CodigoONuloFila(l.Celda(A::IdUnidadBase), v); }),
        Calculada(11, "Cantidad", Clase::Numero,
              [](L l, QString& v) {
                  // When mDevolucionComodato is set the sign is turned, so 3 in the grid is stored
                  // as -3; otherwise the cell text goes through without a conversion.
                  v = l.w.mDevolucionComodato ? TextoDecimal(-DobleCelda(l.Celda(A::Cantidad))) : l.Celda(A::Cantidad);
                  return Hay::Texto;
              }),
        Celda(12, "CantidadUD", Clase::Numero, A::Coeficiente),
        Calculada(13, "EQUIV_UDBASE", Clase::Numero,
              [](L l, QString& v) {
                  // In timber mode this column carries the length cell instead of a ratio.
                  if (ModGlobal::gMaderera) return v = l.Celda(A::Largo), Hay::Texto;
                  const double equivalente = DobleCelda(l.Celda(A::CantidadEquiv));
                  // Quantity divided by its equivalent: 12 with an equivalent of 4 gives 3. A zero
                  // or negative equivalent gives 1, which also avoids dividing by zero.
                  return v = TextoDecimal(equivalente > 0 ? DobleCelda(l.Celda(A::Cantidad)) / equivalente : 1.0), Hay::Texto;
              }),
        Celda(14, "Costo", Clase::Numero, A::Costo),
        Calculada(15, "Importe", Clase::Numero, [](L l, QString& v) { return v = vb::CStr(l.importe), Hay::Texto; }),
        Celda(16, "Importe_S_IVA", Clase::Numero, A::ImporteSinIva),
        Celda(17, "Impuestos", Clase::Numero, A::Impuestos),
        Celda(18, "ITC", Clase::Numero, A::ITC),
        Celda(19, "Total", Clase::Numero, A::Total),
        Calculada(20, "Exento", Clase::Numero,
              [](L l, QString& v) { return v = TextoDecimal(std::fabs(vb::Val(l.Celda(A::Exento).trimmed()))), Hay::Texto; }),
        Calculada(21, "IdLista", Clase::TextoSinApostrofos,
              [](L l, QString& v) {
                  // The line's own list wins; if blank, the voucher's IDLISTA box is used, and if
                  // that is blank too the column is NULL.
                  const QString lista = l.Celda(A::IdLista).trimmed();
                  if (!lista.isEmpty()) return v = Codigo(lista), Hay::Texto;
                  return CodigoONuloFila(l.cpte.Caja(QStringLiteral("IDLISTA")), v);
              }),
        Celda(22, "PorcDto", Clase::Numero, A::PorcDto),
        Celda(23, "ImporteDto", Clase::Numero, A::ImporteDto),
        Calculada(24, "AlicIVA", Clase::Numero, [](L l, QString& v) { return v = l.alicuota, Hay::Texto; }),
        Calculada(25, "AlicIVARec", Clase::Numero,
              [](L l, QString& v) {
                  // The column is written only for conditions 2 and 6 on a line that is not
                  // exempt; in the other cases it does not appear in the INSERT.
                  const QString c = l.CondIVA.trimmed();
                  if ((c != QLatin1String("2") && c != QLatin1String("6")) || l.exento) return Hay::Nada;
                  return v = l.Celda(A::AlicIvaRec), Hay::Texto;
              }),
        Calculada(26, "TotalFinal", Clase::Numero, [](L l, QString& v) { return v = vb::CStr(l.totalFinal), Hay::Texto; }),
        Calculada(27, "IdCaja", Clase::TextoSinApostrofos, [](L, QString& v) { return v = Codigo(ModGlobal::gCaja), Hay::Texto; }),
        Celda(28, "Presentacion", Clase::TextoSinApostrofos, A::Presentacion),
        Celda(29, "PrecioOld", Clase::Numero, A::PrecioOld),
        Madera(30, "Espesor", Clase::Numero, A::Espesor),
        Madera(31, "Ancho", Clase::Numero, A::Ancho),
        Madera(32, "UD_PR", Clase::TextoSinApostrofos, A::UdPr, true),
        Madera(33, "IMPORTE_UD", Clase::Numero, A::ImporteUd),
        Calculada(34, "ControladoPor", Clase::TextoSinApostrofos,
              [](L l, QString& v) {
                  if (!l.controladoPor || *l.controladoPor <= 0) return Hay::Nada;
                  return v = TextoDecimal(*l.controladoPor), Hay::Texto;
              }),
        Celda(35, "CANTIDAD_ORIGEN", Clase::Numero, A::RestoPorAplicar),
        Calculada(36, "Secuencia", Clase::Numero, [](L l, QString& v) { return v = QString::number(l.fila), Hay::Texto; }),
        Calculada(37, "IdDeposito", Clase::TextoSinApostrofos, [](L l, QString& v) { return CodigoONuloFila(l.Celda(A::IdDeposito), v); }),
        Fijo(38, "CANTIDADPREPARADA", "0"),
        Fijo(39, "CANTIDADAFACTURAR", "0"),
        Fijo(40, "CANTIDADPREPARADAUD", "0"),
        Celda(41, "StockAct", Clase::Numero, A::StockDisponible),
        Calculada(42, "CANT_BL", Clase::Numero, [](L l, QString& v) { return v = TextoDecimal(DobleCelda(l.Celda(A::CantBL))), Hay::Texto; }),
        Calculada(43, "CANT_KG", Clase::Numero, [](L l, QString& v) { return v = TextoDecimal(DobleCelda(l.Celda(A::CantKG))), Hay::Texto; }),
        Calculada(44, "CANT_M3", Clase::Numero, [](L l, QString& v) { return v = TextoDecimal(DobleCelda(l.Celda(A::CantM3))), Hay::Texto; }),
    };
    return tabla;
}

// The line's INSERT on V_MV_CPTEINSUMOS, its columns in the table's order.
QString InsertLinea(const LineaCpte& l) {
    static const QString kEncabezado = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS ");
    filas::EscritorFila fila(kEncabezado);
    QString texto;
    for (const ColumnaLinea& c : TablaInsumos()) {
        // Skipping the column drops its name and its value together, so the INSERT stays balanced
        // in either mode.
        if (c.madera && !ModGlobal::gMaderera) continue;
        if (c.celda >= 0 && !c.codigo) {
            fila.Columna(c.columna, c.clase, l.Celda(c.celda));
        } else if (c.celda >= 0) {
            fila.Columna(c.columna, c.clase, Codigo(l.Celda(c.celda)));
        } else if (!c.valor) {
            fila.Columna(c.columna, c.clase, c.fijo);
        } else {
            // The text is shared by the whole loop and a value function may leave it as it was, as
            // Nro_Serie does without lots; without the clearing it would write the previous
            // column's value.
            texto.clear();
            switch (c.valor(l, texto)) {
            case Hay::Texto: fila.Columna(c.columna, c.clase, texto); break;
            case Hay::Nulo: fila.Columna(c.columna, c.clase, filas::Valor::Null()); break;
            case Hay::Nada: break;
            }
        }
    }
    return fila.Sentencia();
}

}  // namespace

// Gives the quantity in the control unit. A line marked -1 in PideEquivalencia already carries it
// in CantBL; otherwise the grid quantity is converted from the line's unit to gUnidadBL. With no
// such unit configured there is no value, and ControladoPor is omitted.
std::optional<double> voucher::GrabacionCpte::CantidadControlada(const grillas::FilaGrilla& Fila) const {
    if (Fila[A::PideEquivalencia].trimmed() == QLatin1String("-1")) return DobleCelda(Fila[A::CantBL]);
    if (ModGlobal::gUnidadBL.trimmed().isEmpty()) return std::nullopt;
    QString unidad = Fila[A::IdUnidad].trimmed();
    return Stock::ConvierteCantidadUnidad(Codigo(Fila[A::IdArticulo], 25), unidad, DobleCelda(Fila[A::Cantidad]),
                                          ModGlobal::gUnidadBL.trimmed());
}

// Walks the grid once, appending for each article its INSERT and then, depending on the origin,
// the updates of the applied voucher. ProporcionalPercep is an output but also feeds every line's
// amounts. PorIVA is overwritten on each line, so the caller receives the rate of the last
// article, and keeps its earlier value if the grid has none.
void voucher::GrabacionCpte::ActualizaInsumosComprobante(const voucher::CpteAGrabar& cpte,
                                                         QStringList& ListaDeSentencias,
                                                         vb::Currency& ProporcionalPercep, vb::Currency& PorIVA) const {
    const grillas::Grilla& g = cpte.Articulos;
    // Must come before the loop: ObtieneImporteLinea and ObtieneTotalFinalLinea both take this
    // figure.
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
    // Starts at 1, so row 0 is not taken as an article. Rows without an article are skipped but
    // still count: with articles in rows 1 and 3, Secuencia gets 1 and 3.
    for (int32_t i = 1; i < filas; ++i) {
        const grillas::FilaGrilla& fila = g[i];
        if (fila[A::IdArticulo].isEmpty()) continue;
        // Positional initialisation again; the empty trailing values are filled below and must all
        // be set before InsertLinea runs.
        LineaCpte l{Estado(), cpte, fila, i, TC, SucNroLetra, CondIVA, {}, {}, false, {}, std::nullopt, {}, {}};
        AgruparLotes(fila, l.lotes, l.cantidades);
        // A non-zero mark of any sign is an exempt line, as the totals read it.
        l.exento = vb::Val(l.Celda(A::Exento).trimmed()) != 0;
        // A zero rate on a line that is not exempt stands for the general rate. With mPIVA at 21,
        // a 0 cell is written as 21, while the same cell with an exempt mark of -1 stays 0.
        const bool tasaGeneral = DobleCelda(l.Celda(A::AlicIva)) == 0 && !l.exento;
        l.alicuota = tasaGeneral ? TextoDecimal(Estado().mPIVA) : l.Celda(A::AlicIva);
        PorIVA = UtilTexto().TextoACurrency(l.alicuota);
        // Clears only the rate handed back to the caller; the line's AlicIVA keeps the one worked
        // out above.
        if (cpte.InsumosExentos != 0) PorIVA = vb::Currency();
        l.controladoPor = CantidadControlada(fila);
        l.importe = Ventana().ObtieneImporteLinea(fila, ProporcionalPercep);
        l.totalFinal = Ventana().ObtieneTotalFinalLinea(fila, ProporcionalPercep);
        // As ArmaSQL leaves the list and the shared pairs.
        ListaDeSentencias << InsertLinea(l) << QString();
        // This list is global, so any pairs left in it by earlier code are gone after each line.
        ModGlobal::gCamposSQL.assign(1, ModGlobal::CampoSQL{});

        // An order being saved only adds its own rows; the updates below are for vouchers applied
        // to an origin.
        if (esPedido) continue;
        // Shared condition of the updates: origin type, number and article. The preparation branch
        // further down adds Secuencia to it.
        const QString donde = QStringLiteral(" TC=") + tipoAplicado + QStringLiteral(" AND IDCOMPROBANTE=") +
                              idAplicado + QStringLiteral(" AND IDarticulo=") +
                              ModGlobal::gDB->SQLValue(Codigo(l.Celda(A::IdArticulo), 25), QStringLiteral("'"));
        if (Estado().mFacturaNPPreparadas) {
            // In this mode only an applied order has quantities to bill; a quotation gets no
            // update.
            if (!desdePedido) continue;
            // The billed quantities go as the decimals they are (the columns keep four).
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=CANTIDADAFACTURAR - ") +
                    numero(l.Celda(A::Cantidad)) + QStringLiteral(",CANTIDADAFACTURARUD=CANTIDADAFACTURARUD - ") +
                    numero(l.Celda(A::Coeficiente)) + QStringLiteral(",RECEPCION = -999  WHERE ") + donde);
            // Has to follow the subtraction in the batch, as it corrects its result: 3 pending
            // less 5 billed leaves -2, which becomes 0.
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=0 WHERE CANTIDADAFACTURAR < 0 AND ") +
                    donde);
            // The second quantity is floored on its own, so one reaching zero does not wipe what
            // is left of the other.
            ModGlobal::AgregaSentencia(
                ListaDeSentencias,
                QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURARUD=0 WHERE CANTIDADAFACTURARUD < 0 AND ") +
                    donde);
        } else if ((desdePedido || desdePresupuesto) && !l.Celda(A::SecuenciaOrigen).trimmed().isEmpty()) {
            // ISNULL matters because adding to NULL gives NULL in SQL: an unset quantity plus 5
            // becomes 5. Lines with a blank SecuenciaOrigen do not get here, as there is no origin
            // row to point to.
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
