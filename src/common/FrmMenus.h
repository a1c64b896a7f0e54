// The hidden holder of the suite's popup menus: a window pops one of its menus at the mouse
// pointer and then reads PRespuesta, where the chosen item's handler left its keyword.
// PopupMenu goes through a replaceable chooser, which picks an item or dismisses the menu.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

class QAction;
class QMenu;

// An array of menu items (VB menu control array): element 0 comes with the form, the window
// that pops the menu loads the others and sets their captions and tags.
class MenuItemArray {
public:
    MenuItemArray() = default;
    MenuItemArray(QMenu* menu, QAction* element0) : menu_(menu) { items_[0] = element0; }

    // The element with that index, nullptr when it is not loaded.
    QAction* operator()(int index) const;
    // Loads a new element after the last one, with element 0's caption; an index already
    // loaded gives that element back.
    QAction* Load(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    // Called for every element loaded, so the holder can give it its Click handler.
    void SetOnLoad(std::function<void(QAction*)> onLoad) { onLoad_ = std::move(onLoad); }

    static QString Tag(const QAction* item);
    static void SetTag(QAction* item, const QString& tag);

private:
    QMenu* menu_ = nullptr;
    std::map<int, QAction*> items_;
    std::function<void(QAction*)> onLoad_;
};

class FrmMenus : public QWidget {
    Q_OBJECT
public:
    // The holder, created and loaded (never shown) on first use.
    static FrmMenus& Instancia();
    static bool Cargado();
    // Releases the holder at the end of the program.
    static void ReleaseInstance();

    // Keyword of the last item clicked.
    QString PRespuesta;

    // Hides the holder (it stays loaded).
    void Salir();
    void Form_Load();

    // A top-level menu or an item by name; nullptr when there is none.
    QMenu* Menu(const QString& name) const;
    QAction* Item(const QString& name) const;
    // An item array by name; nullptr when there is none.
    MenuItemArray* ItemArray(const QString& name);

    // The menus this program pops, and their items.
    QMenu* MNU_CRM = nullptr;
    QAction* MNU_CRM_Reimpresion = nullptr;
    QAction* MNU_CRM_Cancelar_Click = nullptr;
    QMenu* MNU_EmergenteXXVIII = nullptr;
    QAction* MNU_EmergenteXXVIICambiaImporte = nullptr;
    QAction* MNU_EmergenteXXVII = nullptr;
    QAction* MNU_EmergenteXXVIICancelar = nullptr;

    MenuItemArray MNU_EmergenteIII_Tecnicos;
    MenuItemArray MNU_EmergenteXIMenu;
    MenuItemArray Mnu_Campo;
    MenuItemArray MNU_Operador;
    MenuItemArray MNU_OperadorLogico;
    MenuItemArray MNU_VentanaPersonalizada;

private:
    FrmMenus();
    ~FrmMenus() override;
    void BuildMenus();

    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> items_;
};

// Shows a popup menu at the mouse pointer; returns once the operator has chosen an item (its
// handler has run) or dismissed the menu.
void PopupMenu(QMenu* menu);

// The chooser answers the item the operator picks from `menu` (nullptr: dismissed); PopupMenu
// then runs that item. An empty chooser restores the real popup.
using PopupChooser = std::function<QAction*(QMenu* menu)>;
void SetPopupChooser(PopupChooser chooser);

// Installs a chooser for a scope and restores the previous one when it ends.
class ScopedPopupChooser {
public:
    explicit ScopedPopupChooser(PopupChooser chooser);
    ~ScopedPopupChooser();
    ScopedPopupChooser(const ScopedPopupChooser&) = delete;
    ScopedPopupChooser& operator=(const ScopedPopupChooser&) = delete;

private:
    PopupChooser previous_;
};
