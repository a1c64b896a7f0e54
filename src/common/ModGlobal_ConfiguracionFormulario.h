// Window layout kept in TA_CONFIG_FORM, one set of rows per window, suffix and user: texts,
// ticks, choices, column widths and the window's place and size, written and read back by
// walking the window's controls by their type.
#pragma once
#include <QString>

class QWidget;
namespace ui {
class GridModel;
}

namespace ModGlobal {

// Saves the window's rows. `Filtro` empty saves everything; else only the rows whose type or
// control name equals it. `GrabaListas` also saves list boxes.
void GrabaConfiguracionFormulario(QWidget* Formulario, const QString& Plantilla = QString(),
                                  const QString& Filtro = QString(), bool GrabaListas = false);
// Restores the window's rows; `Filtro` names one control (empty: all). The window's own place
// and size come back whenever `Plantilla` is empty, kept on the screen.
void CargaConfiguracionFormulario(QWidget* Formulario, const QString& Plantilla = QString(),
                                  const QString& Filtro = QString());

}  // namespace ModGlobal

// What the editable data grid control offers the layout store: its page size, its chosen fields
// and its inner grid.
class VqDbGridLayout {
public:
    virtual ~VqDbGridLayout() = default;
    virtual QString PageSize() const = 0;
    virtual void SetPageSize(const QString& valor) = 0;
    virtual QString CamposSel() const = 0;
    virtual void SetCamposSel(const QString& valor) = 0;
    virtual ui::GridModel& MsFlexGrid() = 0;
};
