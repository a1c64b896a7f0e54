// Small services over the grids of the voucher window and other windows: blanking a row,
// whether grids hold lines, the limit of three VAT rates, the editable-amount test of tasks,
// the lookup in the item-count totals and the clean-up of cell texts.
#pragma once
#include "common/ModGlobal_CampoSQL.h"
#include "platform/vb/Variant.h"
#include <QString>
#include <vector>

namespace ui {
class GridModel;
}

namespace ModGlobal {

// Article grid columns read by ControlaCantidadAlicuotas.
constexpr int kColArticulo = 0;
constexpr int kColAlicuota = 33;

// Most different VAT rates a voucher may carry.
constexpr int kMaxAlicuotas = 3;

// The item-count totals of the voucher window: one (group key, running total) pair per group.
extern std::vector<CampoSQL> gListaTotalizador;

// Blanks the cells of row `Fila` from column `DesdeColumna` to the last one.
void LimpiaFilaGrilla(ui::GridModel& Grilla, int Fila, int DesdeColumna);

// True when a data row of any given grid has a non-blank column 0; absent grids are skipped.
bool HayDatosEnGrillas(const ui::GridModel* Grilla1 = nullptr, const ui::GridModel* Grilla2 = nullptr,
                       const ui::GridModel* Grilla3 = nullptr);

// False when the article lines carry more than three different non-zero VAT rates. `Mensaje`
// always receives the refusal text with one line per article row.
bool ControlaCantidadAlicuotas(const ui::GridModel& Grilla, QString& Mensaje);

// True when the task's row of V_TA_TAREAS (code filled to 4 characters) allows editing the
// amount; false for a task without a row. Errors go to the shared error routine.
bool PuedeModificarImporte(const QString& IdTarea);

// Position in gListaTotalizador of the key equal to `Valor` (characters 255 and 0 ignored,
// trimmed, any case), or -1.
int PosicionEnLista(const QString& Valor);

// The value as text without characters 0, 255 and line feeds, trimmed.
QString QuitaCaracteresEspeciales(const vb::Variant& Valor);

}  // namespace ModGlobal
