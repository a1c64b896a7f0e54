// Cell-editor properties per column: before a box edits a column it gets the data field the
// validator knows, the table the F5 lookup shows (its tag) and its maximum length, from the
// table of its grid. The box is found by its name.
#include "ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Globales.h"
#include "platform/ui/Controls.h"
#include <algorithm>
#include <vector>

namespace {

struct PropiedadesColumna {
    int columna;
    const char* campo;
    const char* tag;
    int largo;   // 0: no limit
};

// Task grid.
const std::vector<PropiedadesColumna> kTareas = {
    {ColTareas::IdTarea, "IdTarea", "v_ta_tareas", 4},
    {ColTareas::Descripcion, "Descripcion", "", 0},
    {ColTareas::Cantidad, "HorasEstimadas", "", 0},
    {ColTareas::Importe, "ValorHora", "", 0},
    {ColTareas::Total, "Total", "", 0},
};

// Article grid and the quick-entry boxes.
const std::vector<PropiedadesColumna> kArticulos = {
    {ColArticulos::IdArticulo, "IdArticulo", "v_ma_articulos", 35},
    {ColArticulos::Descripcion, "Descripcion", "", 50},
    {ColArticulos::IdLista, "IdListaPrecioArticulo", "V_MA_PRECIOS", 4},
    {ColArticulos::Espesor, "Espesor", "", 0},
    {ColArticulos::Ancho, "Ancho", "", 0},
    {ColArticulos::IdUnidad, "IdUnidad", "V_TA_UNIDAD", 4},
    {ColArticulos::IdDeposito, "IdDepositoArt", "V_TA_DEPOSITO", 4},
    {ColArticulos::Cantidad, "Cantidad", "", 0},
    {ColArticulos::Largo, "Largo", "", 0},
    {ColArticulos::IdUnidadEquiv, "IdUnidadEquiv", "V_TA_UNIDAD", 4},
    {ColArticulos::CantidadEquiv, "CantidadEquiv", "", 0},
    {ColArticulos::PorcDto, "PorcDtoArticulo", "", 0},
    {ColArticulos::UdPr, "Ud_Pr", "V_TA_UNIDAD", 4},
    {ColArticulos::ImporteUd, "Importe_Ud", "", 0},
    {ColArticulos::Importe, "ArtImporte", "", 0},
    {ColArticulos::Total, "Total", "", 0},
    {ColArticulos::Impuestos, "Impuestos", "", 0},
    {ColArticulos::ITC, "ITC", "", 0},
    {ColArticulos::PorcentajeCantidad, "porcentaje_cantidad", "", 0},
};

// Other-concept grid; the tag's qualifier limits the lookup to accounts that take entries.
const std::vector<PropiedadesColumna> kOtrosConceptos = {
    {ColOtrosConceptos::Detalle, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
    {ColOtrosConceptos::ImporteSinIva, "OCImporteSinIva", "", 0},
    {ColOtrosConceptos::Importe, "OCImporte", "", 0},
};

// The table of the box's grid by its name; nullptr for a box that edits no grid.
const std::vector<PropiedadesColumna>* TablaDe(const QString& nombre) {
    const auto es = [&nombre](const char* otro) {
        return nombre.compare(QLatin1String(otro), Qt::CaseInsensitive) == 0;
    };
    if (es("TxtEdit")) return &kTareas;
    if (es("TxtEdit2") || es("TXTAUX1") || es("TXTAUX2") || es("TXTAUX3")) return &kArticulos;
    if (es("TxtEdit3")) return &kOtrosConceptos;
    return nullptr;
}

}  // namespace

void ClsCmnCptes::TextPropiedades(ui::TextBox& Texto, int32_t Columna) {
    Texto.SetDataField(QString());
    Texto.SetTag(QString());
    Texto.SetMaxLength(0);
    const std::vector<PropiedadesColumna>* tabla = TablaDe(Texto.objectName().trimmed());
    if (!tabla) return;
    for (const PropiedadesColumna& p : *tabla) {
        if (p.columna != Columna) continue;
        Texto.SetDataField(QString::fromLatin1(p.campo));
        Texto.SetTag(QString::fromLatin1(p.tag));
        int largo = p.largo;
        // A line's description is stored cut to the configured width: the editor takes no more.
        if (tabla == &kArticulos && p.columna == ColArticulos::Descripcion && ModGlobal::gLenDescripcion > 0)
            largo = std::min(largo, static_cast<int>(ModGlobal::gLenDescripcion));
        Texto.SetMaxLength(largo);
        return;
    }
}
