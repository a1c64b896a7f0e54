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
    // the file dialog (the program draws Qt's own, never the desktop's) and its file list
    {"QFileDialog", "Look in:", "Buscar en:"},
    {"QFileDialog", "Back", "Atrás"},
    {"QFileDialog", "Go back", "Volver atrás"},
    {"QFileDialog", "Forward", "Adelante"},
    {"QFileDialog", "Go forward", "Ir adelante"},
    {"QFileDialog", "Parent Directory", "Carpeta superior"},
    {"QFileDialog", "Go to the parent directory", "Ir a la carpeta superior"},
    {"QFileDialog", "Create New Folder", "Crear carpeta nueva"},
    {"QFileDialog", "Create a New Folder", "Crear una carpeta nueva"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Ver como lista"},
    {"QFileDialog", "Detail View", "Detalles"},
    {"QFileDialog", "Change to detail view mode", "Ver con detalles"},
    {"QFileDialog", "Sidebar", "Panel lateral"},
    {"QFileDialog", "List of places and bookmarks", "Lugares y marcadores"},
    {"QFileDialog", "Files", "Archivos"},
    {"QFileDialog", "File &name:", "&Nombre:"},
    {"QFileDialog", "Files of type:", "Tipo de archivo:"},
    {"QFileDialog", "Directory:", "Carpeta:"},
    {"QFileDialog", "Directories", "Carpetas"},
    {"QFileDialog", "&Open", "&Abrir"},
    {"QFileDialog", "&Save", "&Guardar"},
    {"QFileDialog", "&Choose", "&Elegir"},
    {"QFileDialog", "Open", "Abrir"},
    {"QFileDialog", "Save As", "Guardar como"},
    {"QFileDialog", "Find Directory", "Buscar carpeta"},
    {"QFileDialog", "Recent Places", "Lugares recientes"},
    {"QFileDialog", "Remove", "Quitar"},
    {"QFileDialog", "&Rename", "&Renombrar"},
    {"QFileDialog", "&Delete", "&Eliminar"},
    {"QFileDialog", "Show &hidden files", "Mostrar archivos &ocultos"},
    {"QFileDialog", "&New Folder", "&Nueva carpeta"},
    {"QFileDialog", "New Folder", "Nueva carpeta"},
    {"QFileDialog", "All Files (*)", "Todos los archivos (*)"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 ya existe.\n¿Desea reemplazarlo?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "¿Seguro que desea eliminar '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' está protegido contra escritura.\n¿Desea eliminarlo de todos modos?"},
    {"QFileSystemModel", "Name", "Nombre"},
    {"QFileSystemModel", "Size", "Tamaño"},
    {"QFileSystemModel", "Type", "Tipo"},
    {"QFileSystemModel", "Kind", "Tipo"},
    {"QFileSystemModel", "Date Modified", "Fecha de modificación"},
    {"QFileSystemModel", "My Computer", "Mi equipo"},
    {"QFileSystemModel", "Computer", "Equipo"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "File", "Archivo"},
    {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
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
