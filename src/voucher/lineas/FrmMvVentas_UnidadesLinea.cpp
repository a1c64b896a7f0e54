// The article line's unit cells when an article is chosen, and its reference values at the end
// of the article-code validation.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

// The line's unit, length and price become its reference values (price unit reset to the unit).
void FrmMvVentas::AchicoCampoValida() {
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    g.SetTextMatrix(fila, ColArticulos::IdUnidadAnt, g.TextMatrix(fila, ColArticulos::IdUnidad));
    g.SetTextMatrix(fila, ColArticulos::LargoAnt, g.TextMatrix(fila, ColArticulos::Largo));
    g.SetTextMatrix(fila, ColArticulos::UdPr, g.TextMatrix(fila, ColArticulos::IdUnidad));
    g.SetTextMatrix(fila, ColArticulos::ImporteUd, g.TextMatrix(fila, ColArticulos::Importe));
}

// The chosen article's unit, presentation, type description and base unit into the current row;
// a step that fails is skipped.
void FrmMvVentas::AchicoCampoValida1(ado::Recordset& lrcstemp, const QString& UdBase) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const auto texto = [&](const char* campo) { return util.TextoCampo(lrcstemp.Fields(QLatin1String(campo)).Value); };
    vb::RunTrapped(
        {
            [&] { g.SetTextMatrix(fila, ColArticulos::IdUnidad, texto("IdUnidad").trimmed()); },
            [&] { g.SetTextMatrix(fila, ColArticulos::Presentacion, texto("Presentacion").trimmed()); },
            [&] {
                g.SetTextMatrix(fila, ColArticulos::DescTipoArticulo,
                                ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_TipoArticulo"), texto("idTipo").trimmed(),
                                                           QStringLiteral("Descripcion"), QStringLiteral("IdTipo"),
                                                           ado::adBSTR, QString(), true, false));
            },
            [&] {
                if (UdBase.trimmed().isEmpty()) {
                    g.SetTextMatrix(fila, ColArticulos::IdUnidadBase, texto("IdUnidad"));
                } else {
                    g.SetTextMatrix(fila, ColArticulos::IdUnidadBase, UdBase);
                    g.SetTextMatrix(fila, ColArticulos::IdUnidadAnt, UdBase);
                }
            },
        },
        [](const vb::VbError&) { return vb::TrapIgnore; });
}
