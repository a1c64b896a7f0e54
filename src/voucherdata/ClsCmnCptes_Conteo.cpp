// Lines in use: the printed voucher's line limit, the item counts of the status bar and the
// detail of the current row in a status-bar panel. A used line is a row below the captions whose
// code column is not blank.
#include "ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridRowReadings.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <vector>

namespace {

// The status-bar panel of the task and other-concept detail.
constexpr int kPanelDetalle = 4;

// Spaces alone do not count as a code, so a row holding only blanks there is unused.
bool FilaUsada(const ui::GridModel& grilla, int fila, int columnaCodigo) {
    return !vb::Trim(grilla.TextMatrix(fila, columnaCodigo)).isEmpty();
}

// An article row as the item count reads it.
struct ArticuloContado {
    bool usada = false;
    vb::Currency cantidad;
};

// The quantity is converted only for a row with a code; on an unused row it keeps its initial
// value, whatever the cell holds.
ArticuloContado LeeArticuloContado(const ui::GridModel& grilla, int fila) {
    ArticuloContado a;
    a.usada = FilaUsada(grilla, fila, ColArticulos::IdArticulo);
    if (a.usada) a.cantidad = UtilTexto().TextoACurrency(vb::Trim(grilla.TextMatrix(fila, ColArticulos::Cantidad)));
    return a;
}

// Row 0 holds the captions, so counting starts at 1: a grid of four rows with codes in rows 1 and
// 3 gives 2. A null grid counts as 0, so a caller need not have all three grids.
int32_t FilasUsadas(const ui::GridModel* grilla, int columnaCodigo) {
    if (!grilla) return 0;
    int32_t usadas = 0;
    for (int fila = 1; fila < grilla->Rows(); ++fila)
        if (FilaUsada(*grilla, fila, columnaCodigo)) ++usadas;
    return usadas;
}

// The trap of a procedure that reports through the data-access object's error routine.
std::function<int(const vb::VbError&, const vb::TrappedStep&)> Trampa(const char* rutina) {
    // The closure keeps the bare pointer, so rutina must outlive the trap; the callers here pass
    // string literals.
    return [rutina](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString::fromLatin1(rutina));
    };
}

// CANTLINEAS of the type and letter's first configuration row (lowest ID); 0 when none.
int16_t LimiteConfigurado(const QString& TC, const QString& Letra) {
    const UtilTexto util;
    QString sql = ClsCmnCptes::SentenciaLimiteLineas(TC, Letra);
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    int16_t limite = 0;
    if (!rs.EOF_()) {
        const vb::Currency monto = util.TextoACurrency(util.TextoCampo(rs.Fields(QStringLiteral("CANTLINEAS")).Value));
        limite = vb::CInt(vb::Variant(monto.ToDouble()));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return limite;
}

}  // namespace

// The article readings that CuentaItems creates once and holds in mArticulosContados from one call
// to the next.
struct ArticulosContados : ui::GridRowReadings<ArticuloContado> {};

// The sort decides the result: LimiteConfigurado reads just the first row, so without it the limit
// could vary when a type and letter have several rows.
QString ClsCmnCptes::SentenciaLimiteLineas(const QString& TC, const QString& Letra) {
    return QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE with(nolock) WHERE TC = ") + ModGlobal::LiteralSQL(TC) +
           QStringLiteral(" AND LETRA = ") + ModGlobal::LiteralSQL(Letra) + QStringLiteral(" ORDER BY ID");
}

// Tells whether the used lines plus Agragarle more still fit: with a limit of 20 and 18 used, 2
// more fit and 3 do not. With LineasAnteriores the caller's CantLineas is the limit and no lookup
// is made. The first steps can settle the answer through terminado, which ends the run before the
// count.
bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, ui::GridModel* MSFlexGrid1,
                                           ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                           int16_t& CantLineas, int16_t& CantLineasUsadas, int32_t Agragarle,
                                           bool LineasAnteriores) {
    bool respuesta = false;
    bool terminado = false;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Electronico"),
         [&] {
             if (!esElectronica) return;
             // An electronic voucher passes without a limit, reported as 0 lines, and
             // CantLineasUsadas keeps the caller's value.
             CantLineas = 0;
             respuesta = terminado = true;
         }},
        {QStringLiteral("Limite"),
         [&] {
             if (!LineasAnteriores) CantLineas = LimiteConfigurado(TC, Letra);
         }},
        {QStringLiteral("SinLimite"),
         [&] {
             // Zero means no limit, which also covers a type and letter without a configuration
             // row.
             if (CantLineas == 0) respuesta = terminado = true;
         }},
        {QStringLiteral("Usadas"),
         [&] {
             CantLineasUsadas = 0;
             CantLineasUsadas = static_cast<int16_t>(FilasUsadas(MSFlexGrid1, ColTareas::IdTarea) +
                                                     FilasUsadas(MSFlexGrid2, ColArticulos::IdArticulo) +
                                                     FilasUsadas(MSFlexGrid3, ColOtrosConceptos::Detalle));
         }},
        {QStringLiteral("Compara"), [&] { respuesta = CantLineasUsadas + Agragarle <= CantLineas; }},
    };
    // An aborted run answers false, even when a step had already set respuesta.
    const vb::TrapResult r = vb::RunTrapped(pasos, [&] { return terminado; }, Trampa("ValidaCantidadLineasCpte"));
    return r != vb::TrapResult::Aborted && respuesta;
}

// Counts the used lines of each grid and returns their sum; only the article quantities enter
// TotUnidades.
int32_t ClsCmnCptes::CuentaItems(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                 int32_t& CantTareas, int32_t& CantArticulos, int32_t& CantOtrosConceptos,
                                 double& TotUnidades) {
    int32_t total = 0;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Inicio"),
         [&] {
             CantTareas = CantArticulos = CantOtrosConceptos = 0;
             TotUnidades = 0;
         }},
        {QStringLiteral("Tareas"), [&] { CantTareas = FilasUsadas(MSFlexGrid1, ColTareas::IdTarea); }},
        {QStringLiteral("Articulos"),
         [&] {
             // Reset again inside this step, so that a retry after a failure halfway starts from
             // zero and does not count the first rows twice.
             CantArticulos = 0;
             TotUnidades = 0;
             if (!MSFlexGrid2) return;
             if (!mArticulosContados) mArticulosContados = std::make_shared<ArticulosContados>();
             for (int fila = 1; fila < MSFlexGrid2->Rows(); ++fila) {
                 const ArticuloContado& a = mArticulosContados->Of(*MSFlexGrid2, fila, LeeArticuloContado);
                 // A quantity on a row without a code adds to neither the item count nor the
                 // units.
                 if (!a.usada) continue;
                 ++CantArticulos;
                 // Quantities add as money, four decimals.
                 TotUnidades = (vb::Currency::FromDouble(TotUnidades) + a.cantidad).ToDouble();
             }
         }},
        {QStringLiteral("OtrosConceptos"),
         [&] { CantOtrosConceptos = FilasUsadas(MSFlexGrid3, ColOtrosConceptos::Detalle); }},
        {QStringLiteral("Total"), [&] { total = CantTareas + CantArticulos + CantOtrosConceptos; }},
    };
    // After an abort the result is 0, while the reference parameters keep the counts reached so
    // far.
    if (vb::RunTrapped(pasos, nullptr, Trampa("CuentaItems&")) == vb::TrapResult::Aborted) return 0;
    return total;
}

// Works on the grid's current row and joins code and description as "code - description". There is
// no trap here, so an error goes on to the caller.
void ClsCmnCptes::MuestraDetalleTareas(ui::GridModel& MSFlexGrid1, BarraEstado& StatB) {
    const int fila = MSFlexGrid1.Row();
    MuestraDetalle(vb::Trim(MSFlexGrid1.TextMatrix(fila, ColTareas::IdTarea)) + QStringLiteral(" - ") +
                       vb::Trim(MSFlexGrid1.TextMatrix(fila, ColTareas::Descripcion)),
                   StatB, kPanelDetalle);
}

// The detail and the stock are two steps, so a failure in the first still lets the second run;
// neither failure is reported.
void ClsCmnCptes::MuestraDetalleArticulos(ui::GridModel& MSFlexGrid2, BarraEstado& StatB, int32_t Columna) {
    const auto pasaDeLargo = [](const vb::VbError&) { return vb::TrapIgnore; };
    vb::RunTrapped(
        {
            [&] {
                const int fila = MSFlexGrid2.Row();
                MuestraDetalle(vb::Trim(MSFlexGrid2.TextMatrix(fila, ColArticulos::IdArticulo)) +
                                   QStringLiteral(" - ") +
                                   vb::Trim(MSFlexGrid2.TextMatrix(fila, ColArticulos::Descripcion)),
                               StatB, Columna);
            },
            [&] {
                // The stock panel is optional: without one, only the detail is shown.
                PanelBarra* stock = StatB.Panels(QStringLiteral("Stock"));
                if (!stock) return;
                // A row without an article (the new line the grid moves to after one is accepted)
                // has no stock to tell: the panel keeps the stock of the article shown last
                // instead of reading 0.
                if (vb::Trim(MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), ColArticulos::IdArticulo)).isEmpty()) return;
                const double disponible = UtilTexto().TextoADouble(
                    MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), ColArticulos::StockDisponible));
                stock->SetText(QStringLiteral("Stock: ") + vb::CStr(vb::Variant(disponible)));
            },
        },
        pasaDeLargo);
}

// Detalle is the column that marks a line of this grid as used, so its text is shown alone,
// without a code and separator.
void ClsCmnCptes::MuestraDetalleOtrosConceptos(ui::GridModel& MSFlexGrid3, BarraEstado& StatB) {
    MuestraDetalle(vb::Trim(MSFlexGrid3.TextMatrix(MSFlexGrid3.Row(), ColOtrosConceptos::Detalle)), StatB,
                   kPanelDetalle);
}

// Columna must name an existing panel; the task and other-concept callers pass kPanelDetalle, the
// article one passes on its caller's choice.
void ClsCmnCptes::MuestraDetalle(const QString& Detalle, BarraEstado& StatB, int32_t Columna) {
    StatB.Panel(Columna)->SetText(Detalle);
}
