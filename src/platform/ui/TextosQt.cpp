// The table of Qt's operator-facing texts in Spanish and the translator that serves it.
#include "TextosQt.h"
#include <QCoreApplication>
#include <QTranslator>
#include <cstring>

namespace ui {

namespace {

struct TextoTraducido {
    const char* context;
    const char* source;
    const char* spanish;
};

// Context and source text exactly as Qt passes them to its translators (the edit menus use
// both forms of some texts, with and without their accelerator, depending on the widget).
constexpr TextoTraducido kTextos[] = {
    // standard buttons of message boxes, button boxes and input boxes
    {"QPlatformTheme", "OK", "Aceptar"},
    {"QPlatformTheme", "Save", "Guardar"},
    {"QPlatformTheme", "Save All", "Guardar todo"},
    {"QPlatformTheme", "Open", "Abrir"},
    {"QPlatformTheme", "&Yes", "&Sí"},
    {"QPlatformTheme", "Yes to &All", "Sí a &todo"},
    {"QPlatformTheme", "&No", "&No"},
    {"QPlatformTheme", "N&o to All", "N&o a todo"},
    {"QPlatformTheme", "Abort", "Anular"},
    {"QPlatformTheme", "Retry", "Reintentar"},
    {"QPlatformTheme", "Ignore", "Omitir"},
    {"QPlatformTheme", "Close", "Cerrar"},
    {"QPlatformTheme", "Cancel", "Cancelar"},
    {"QPlatformTheme", "Discard", "Descartar"},
    {"QPlatformTheme", "Help", "Ayuda"},
    {"QPlatformTheme", "Apply", "Aplicar"},
    {"QPlatformTheme", "Reset", "Restablecer"},
    {"QPlatformTheme", "Restore Defaults", "Valores predeterminados"},
    {"QMessageBox", "Show Details...", "Mostrar detalles..."},
    {"QMessageBox", "Hide Details...", "Ocultar detalles..."},
    // the edit menu of text boxes and editable lists
    {"QLineEdit", "&Undo", "&Deshacer"},
    {"QLineEdit", "&Redo", "&Rehacer"},
    {"QLineEdit", "Cu&t", "Cor&tar"},
    {"QLineEdit", "&Copy", "&Copiar"},
    {"QLineEdit", "&Paste", "&Pegar"},
    {"QLineEdit", "&Delete", "&Eliminar"},
    {"QLineEdit", "Delete", "Eliminar"},
    {"QLineEdit", "&Select All", "&Seleccionar todo"},
    {"QLineEdit", "Select All", "Seleccionar todo"},
    {"QWidgetTextControl", "&Undo", "&Deshacer"},
    {"QWidgetTextControl", "&Redo", "&Rehacer"},
    {"QWidgetTextControl", "Cu&t", "Cor&tar"},
    {"QWidgetTextControl", "&Copy", "&Copiar"},
    {"QWidgetTextControl", "Copy &Link Location", "Copiar &dirección del enlace"},
    {"QWidgetTextControl", "&Paste", "&Pegar"},
    {"QWidgetTextControl", "&Delete", "&Eliminar"},
    {"QWidgetTextControl", "Delete", "Eliminar"},
    {"QWidgetTextControl", "&Select All", "&Seleccionar todo"},
    {"QWidgetTextControl", "Select All", "Seleccionar todo"},
    {"QAbstractSpinBox", "&Select All", "&Seleccionar todo"},
    {"QAbstractSpinBox", "&Step up", "&Incrementar"},
    {"QAbstractSpinBox", "Step &down", "&Decrementar"},
    // the scroll-bar menu of lists and grids
    {"QScrollBar", "Scroll here", "Desplazar aquí"},
    {"QScrollBar", "Left edge", "Borde izquierdo"},
    {"QScrollBar", "Top", "Arriba del todo"},
    {"QScrollBar", "Right edge", "Borde derecho"},
    {"QScrollBar", "Bottom", "Abajo del todo"},
    {"QScrollBar", "Page left", "Página a la izquierda"},
    {"QScrollBar", "Page up", "Página arriba"},
    {"QScrollBar", "Page right", "Página a la derecha"},
    {"QScrollBar", "Page down", "Página abajo"},
    {"QScrollBar", "Scroll left", "Desplazar a la izquierda"},
    {"QScrollBar", "Scroll up", "Desplazar hacia arriba"},
    {"QScrollBar", "Scroll right", "Desplazar a la derecha"},
    {"QScrollBar", "Scroll down", "Desplazar hacia abajo"},
};

class TraductorQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        (void)disambiguation;
        (void)n;
        return TextoQt(context, sourceText);
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

QString TextoQt(const char* context, const char* sourceText) {
    if (!context || !sourceText) return QString();
    for (const TextoTraducido& t : kTextos)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return QString::fromUtf8(t.spanish);
    return QString();
}

void InstalaTextosQt() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<TraductorQt*>(QString(), Qt::FindDirectChildrenOnly)) return;
    QCoreApplication::installTranslator(new TraductorQt(app));
}

}  // namespace ui
