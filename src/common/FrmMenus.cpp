// The popup-menu holder: every menu of the suite described once in a table, the handlers that
// write each item's keyword into PRespuesta, and the popup seam.
#include "FrmMenus.h"
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <vector>

namespace {

// What an item does when clicked.
enum ItemKind : int {
    Plain = 0,        // writes its keyword
    // PRespuesta keeps whatever it held before the popup. That differs from a Plain item with an
    // empty keyword, which clears it, so a caller that must recognise this kind of cancel has to
    // clear PRespuesta before opening the menu.
    NoHandler = 1,    // changes nothing
    Hides = 2,        // writes its keyword, then hides the holder
    OnlyHides = 3,    // hides the holder, PRespuesta untouched
    Check = 4,        // turns its check mark on and writes its keyword
    Separator = 5,
    // Sub-menus go one level deep only, because SubEnd always returns to the top menu.
    SubBegin = 6,     // caption opens a sub-menu, up to the next SubEnd
    SubEnd = 7,
    // The row's name must be one that FrmMenus::ItemArray knows; the same holds for ArrayCaption.
    ArrayTag = 8,     // item array (name = array): writes the element's Tag
    ArrayCaption = 9, // item array: writes the element's trimmed caption, then hides the holder
};
// The low eight bits hold the kind and the bits above them hold flags. Separator | Invisible is
// 0x105, and masking it with 0xFF gives back 5, the Separator.
constexpr int kKindMask = 0xFF;
// The item is created hidden. It stays reachable through FrmMenus::Item, so a caller can make it
// visible before the popup.
constexpr int Invisible = 0x100;

// One row of a menu. When `name` is nullptr the keyword also forms the object name, so changing
// such a keyword changes both the answer in PRespuesta and the name that FrmMenus::Item finds the
// item by.
struct ItemDef {
    const char* name;  // nullptr: menu + "_" + keyword (or "Cancelar"); "_x": menu + "_x"; else the full name
    const char* caption;
    const char* keyword;
    int kind;
};

// Rows are added in the order given, which is therefore the order on screen.
struct MenuDef {
    const char* name;
    std::vector<ItemDef> items;
};

// clang-format off
const std::vector<MenuDef>& MenuTable() {
    // Built once, at the first call. Captions and keywords are decoded as UTF-8 later on, so the
    // accented letters need this source to be saved and compiled as UTF-8. Menu names that look
    // alike, such as MNU_EmergenteXV and MNU_Emergente_XV, are separate menus.
    static const std::vector<MenuDef> table = {
        {"mnu_Emergente", {{nullptr, "&Eliminar", "Eliminar", Hides}, {nullptr, "E&jecutar", "Ejecutar", Hides},
                           {nullptr, "&Cancelar", "", Hides}}},
        {"MNU_EmergenteII", {{nullptr, "C&onsultar", "Consultar", Hides}, {nullptr, "&Reimprimir", "Reimprimir", Hides},
                             {"_Cancelar", "&Cancelar", "", OnlyHides}}},
        {"MNU_EmergenteIII", {{"MNU_EmergenteIII_Tecnicos", "(Tecnico)", "", ArrayCaption},
                              {nullptr, "&Cancelar", "", Hides}}},
        {"MNU_EmergenteIV", {{nullptr, "&Editar Solicitud", "EditarSolicitud", Plain},
                             {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"MNU_EmergenteV", {{nullptr, "&Citar", "Citar", Plain}, {nullptr, "&Seleccionar todas", "seleccionar_todas", Plain},
                            {nullptr, "&Deseleccionar todas", "deseleccionar_todas", Plain},
                            {nullptr, "&Editar postulante", "Editar_Postulante", Plain},
                            {nullptr, "E&liminar resultado de la búsqueda", "EliminarResultadoBusqueda", Plain},
                            {nullptr, "C&ancelar", "", Plain}}},
        {"MNU_EmergenteVI", {{"MNU_EmergenteVIAprobar", "&Aprobar", "Aprobar", Check},
                             {nullptr, "&Citar a evaluar", "CitarEvaluar", Plain},
                             {nullptr, "Anular a&ctual", "AnularActual", Plain},
                             {nullptr, "Anular &todas", "AnularTodas", Plain},
                             {nullptr, "&Editar ficha del postulante", "EditaFichaPostulante", Plain},
                             {"_Cancelar", "Ca&ncelar", "", NoHandler}}},
        {"MNU_EmergenteVII", {{nullptr, "&Presentar al cliente", "PresentarAlCliente", Plain},
                              {"MNU_EmergenteVII_Contratar", "&Contratar", "Contratar", Check},
                              {nullptr, "Anular a&ctual", "AnularActual", Plain},
                              {nullptr, "Anular &todas", "AnularTodas", Plain},
                              {nullptr, "Ver &entrevistas", "VerEntrevistas", Plain},
                              {nullptr, "Ver e&valuaciones", "VerEvaluaciones", Plain},
                              {nullptr, "Ver entrevistas &y evaluaciones", "VerEntrevistasEvaluaciones", Plain},
                              {"_Cancelar", "Ca&ncelar", "", NoHandler}}},
        {"MNU_EmergenteVIII", {{nullptr, "&Buscar", "Buscar", Plain}, {nullptr, "&Abrir", "Abrir", Plain},
                               {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_EmergenteIX", {{nullptr, "Eliminar &entrevista", "EliminarEntrevista", Plain},
                             {nullptr, "Eliminar e&valuación", "EliminarEvaluacion", Plain},
                             {nullptr, "&Cancelar", "", Plain}}},
        {"mnu_EmergenteX", {{nullptr, "&Eliminar", "Eliminar", Plain}, {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"MNU_EmergenteXI", {{"_EliminarMenu", "Eliminar &Menu", "", SubBegin},
                             {"MNU_EmergenteXIMenu", "(Menu)", "", ArrayTag},
                             {nullptr, "", "", SubEnd},
                             {nullptr, "Eliminar &todos", "EliminarTodos", Plain},
                             {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_EmergenteXII", {{nullptr, "&Editar orden", "EditarOrden", Plain},
                              {nullptr, "&Finalizar orden", "FinalizarOrden", Plain},
                              {nullptr, "&Nueva orden", "NuevaOrden", Plain},
                              {nullptr, "Cargar &tareas diarias", "CargarTareasDiarias", Plain},
                              {nullptr, "Cambiar fec&has", "CambiarFechas", Plain},
                              {nullptr, "Cambiar c&ronograma", "CambiarCronograma", Plain},
                              {nullptr, "Cambiar &origen", "CambiarOrigen", Plain},
                              {nullptr, "Cambiar e&stado", "CambiarEstado", Plain},
                              {nullptr, "&Historial de estados", "HistorialEstados", Plain},
                              {nullptr, "E&liminar órdenes", "EliminarOrdenes", Plain},
                              {nullptr, "Seleccionar to&das", "SeleccionarTodas", Plain},
                              {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_EmergenteXIII", {{"_Campos", "&Campos", "", SubBegin}, {"Mnu_Campo", "...", "", ArrayTag},
                               {nullptr, "", "", SubEnd},
                               {"_Operadores", "&Operadores", "", SubBegin}, {"MNU_Operador", "...", "", ArrayTag},
                               {nullptr, "", "", SubEnd},
                               {"_OperadoresLogicos", "Operadores &Lógicos", "", SubBegin},
                               {"MNU_OperadorLogico", "...", "", ArrayTag},
                               {nullptr, "", "", SubEnd},
                               {nullptr, "C&ancelar", "", Plain}}},
        {"MNU_EmergenteXIV", {{nullptr, "&Agenda", "Agenda", Plain}, {nullptr, "&Sistema", "Sistema", Plain},
                              {nullptr, "&Red", "Red", Plain}, {nullptr, "A&ctualizar", "VelmoraUpdate", Plain},
                              {nullptr, "A&pagar", "Apagar", Plain}, {"_Cancelar", "Ca&ncelar", "", NoHandler}}},
        {"MNU_EmergenteXV", {{"_Vistas", "&Vistas", "", SubBegin},
                             {nullptr, "&Iconos", "Iconos", Plain},
                             {nullptr, "Iconos &pequeños", "IconosPequeños", Plain},
                             {nullptr, "&Lista", "Lista", Plain},
                             {nullptr, "&Reporte", "Reporte", Plain},
                             {nullptr, "", "", SubEnd}}},
        {"MNU_Emergente_XVI", {{nullptr, "&Insertar", "Insertar", Plain},
                               {"_EliminarVentana", "&Eliminar Ventana Personalizada", "", SubBegin},
                               {"MNU_VentanaPersonalizada", "(Vacio...)", "", ArrayTag},
                               {nullptr, "", "", SubEnd},
                               {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_Emergente_XV", {{nullptr, "Ver &detalle", "VerDetalle", Plain},
                              {"_Separador", "-", "", Separator | Invisible},
                              {nullptr, "Ver &asiento", "VerAsiento", Plain | Invisible},
                              {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_EmergenteXViIIi", {{nullptr, "&Establecer como predeterminado", "EstablecerDefault", Plain},
                                 {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"MNU_EmergenteXXV", {{nullptr, "&Depositar", "Depositar", Plain}, {nullptr, "&Cancelar", "", Plain}}},
        {"MNU_EmergenteXXVI", {{nullptr, "&Editar", "Editar", Plain}, {nullptr, "&Cancelar", "Cancelar", Plain}}},
        {"MNU_EmergenteXXVIII", {{"MNU_EmergenteXXVIICambiaImporte", "Aplicar", "CambiarImporte", Plain},
                                 {"MNU_EmergenteXXVII", "-", "", Separator},
                                 {"MNU_EmergenteXXVIICancelar", "Cancelar", "", Plain}}},
        {"MNU_EmergenteXXIX", {{nullptr, "&Reimprimir", "Reimprimir", Plain},
                               {nullptr, "&Editar parte", "EditarParte", Plain},
                               {nullptr, "&Cancelar", "", Plain}}},
        {"mnu_EmergenteXXXI", {{"_VerAsiento", "&Ver Asiento", "", NoHandler}, {"_Rechazar", "&Rechazar", "", NoHandler},
                               {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"mnu_EmergenteXXX", {{nullptr, "Ca&mbiar", "cambiar", Plain}, {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"mnu_emergenteXXXII", {{nullptr, "&Finalizar", "NP_Finalizar", Plain}, {nullptr, "&Nueva", "NP_Nueva", Plain},
                                {nullptr, "&Cancelar", "NP_Cancelar", Plain}}},
        {"mnu_emergenteXXXIII", {{nullptr, "&Finalizar tarea", "FinalizarTarea", Plain},
                                 {nullptr, "&Insertar", "Insertar", Plain},
                                 {nullptr, "&Editar", "Editar", Plain},
                                 {nullptr, "Cambiar &técnico", "CambiaTecnico", Plain},
                                 {nullptr, "Im&primir", "Imprimir", Plain},
                                 {nullptr, "Cargar tareas &diarias", "CargarTareasDiarias", Plain},
                                 {nullptr, "Cambiar e&stado", "CambiarEstado", Plain},
                                 {nullptr, "&Historial de estados", "HistorialEstados", Plain},
                                 {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"mnu_EmergenteXXXIV", {{nullptr, "&Artículo sustituto", "ArtSustituto", Plain},
                                {nullptr, "&Cancelar", "", Plain}}},
        {"mnu_EmergenteXXXIIV", {{nullptr, "&Nuevo", "Nuevo", Plain}, {nullptr, "&Editar", "Edit", Plain},
                                 {nullptr, "Con&vertir en tarea", "ConvertirTarea", Plain},
                                 {nullptr, "&Cancelar", "", Plain}}},
        {"mnu_EmergenteZ1", {{nullptr, "&Marcar selección", "MarCarSel", Plain},
                             {nullptr, "&Quitar selección", "QuitarSel", Plain},
                             {nullptr, "&Ver comprobante", "VerComprobante", Plain},
                             {nullptr, "&Cancelar", "Cancelar", Plain}}},
        {"mnuLorbetI", {{nullptr, "C&opiar a...", "CopiarA", Plain}, {nullptr, "&Cancelar", "Cancelar", Plain}}},
        {"mnuEmergenteConcBancarias", {{nullptr, "C&argar", "Cargar", Plain},
                                       {nullptr, "&Ver asiento", "VerAsiento", Plain},
                                       {nullptr, "E&xportar", "Exportar", Plain},
                                       {nullptr, "&Eliminar", "Eliminar", Plain},
                                       {nullptr, "&Cancelar", "", Plain}}},
        {"mnuTaverno", {{nullptr, "&Imprimir comanda", "ImprimirComanda", Plain}, {nullptr, "Ce&rrar", "Cerrar", Plain},
                        {nullptr, "C&obrar", "Cobrar", Plain}, {nullptr, "R&eservar", "Reservar", Plain},
                        {nullptr, "Cancelar re&serva", "CancelarReserva", Plain},
                        {nullptr, "&Unificar", "Unificar", Plain}, {nullptr, "Cambiar &mesa", "CambiarMesa", Plain},
                        {nullptr, "&Cancelar", "", Plain}}},
        {"mnu_Reparto", {{nullptr, "&Modificar", "Modificar", Plain}, {nullptr, "&Anular", "Anular", Plain},
                         {nullptr, "&Generar RM", "GenerarRM", Plain}, {nullptr, "&Cancelar", "", Plain}}},
        {"MENU_EMERGENTE_CONSULTA_SALDOS",
         {{nullptr, "C&omprobantes", "ACCESO_A_COMPROBANTES", Plain},
          {nullptr, "Cuenta &corriente", "MENU_EMERGENTE_CONSULTA_CTACTE", Plain},
          {nullptr, "Cuenta corriente &resumida", "MENU_EMERGENTE_CONSULTA_CTACTERES", Plain},
          {nullptr, "C&heques en cartera", "ACCESO_A_CHEQUES_EN_CARTERA", Plain},
          {nullptr, "&Pagos y cobranzas", "ACCESO_A_PAGOS_COBRANZAS", Plain},
          {nullptr, "C&uenta", "ACCESO_A_CUENTA", Plain},
          {nullptr, "CR&M", "ACCESO_A_CRM", Plain},
          {nullptr, "&Enviar por correo", "MENU_EMERGENTE_CONSULTA_SALDOS_EMAIL", Plain},
          {nullptr, "C&ancelar", "", Plain}}},
        {"MNU_EMERGENTE_COBRANZAS_GLOBALES",
         {{nullptr, "&Incrementar cuotas", "INCREMENTAR_CUOTAS", Plain},
          {nullptr, "&Anular", "CobGlobales_Anular", Plain},
          {nullptr, "Aplicar a&nteriores", "CobGlobales_AplicaAnteriores", Plain},
          {nullptr, "Aplicar anteriores (C&BFP)", "CobGlobales_AplicaAnterioresCBFP", Plain},
          {nullptr, "C&onsultar cliente", "CobGlobales_ConsultaCliente", Plain},
          {nullptr, "&Plan de pagos", "CONSULTA_PLAN_DE_PAGOS", Plain},
          {nullptr, "Cance&lación", "CONSULTA_CANCELACION", Plain},
          {"_Cancelar", "&Cancelar", "", NoHandler}}},
        {"MNU_EMERGENTE_COMANDA_RESERVAS", {{nullptr, "Con&firmada", "Confirmada", Plain},
                                            {nullptr, "&Cancelada", "Cancelada", Plain},
                                            {nullptr, "&Asignar mesa", "AsignarMesa", Plain}}},
        {"MNU_CRM", {{"MNU_CRM_Reimpresion", "Reimprimir Comprobante por Pantalla", "Reimpresion", Plain},
                     {"MNU_CRM_Cancelar_Click", "Cancelar", "", Plain}}},
    };
    return table;
}
// clang-format on

QString ItemName(const char* menu, const ItemDef& def) {
    // In mnu_Emergente the keyword "Eliminar" gives "mnu_Emergente_Eliminar", and the row with an
    // empty keyword gives "mnu_Emergente_Cancelar".
    if (!def.name)
        return QString::fromUtf8(menu) + '_' +
               (*def.keyword ? QString::fromUtf8(def.keyword) : QStringLiteral("Cancelar"));
    // "_Cancelar" in MNU_EmergenteIV gives "MNU_EmergenteIV_Cancelar". This form lets a row have a
    // name that does not follow from its keyword.
    if (def.name[0] == '_') return QString::fromUtf8(menu) + QString::fromUtf8(def.name);
    return QString::fromUtf8(def.name);
}

// Null while no holder exists. Instancia creates the object and ReleaseInstance deletes it; it has
// no Qt parent that would do so.
FrmMenus* g_holder = nullptr;
// While this is empty, PopupMenu opens the real menu; once set, it picks the item in the
// operator's place.
PopupChooser g_chooser;

}  // namespace

// ---- MenuItemArray ----

QAction* MenuItemArray::operator()(int index) const {
    // Uses find and not the index operator, so asking for an element that is not loaded does not
    // create an empty entry.
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second;
}

// Adds an element to the array in the way VB's Load does. An array not yet bound to a menu gives
// nullptr, and an index already loaded gives the existing element unchanged. The new one copies
// the caption and object name of the lowest element but not its tag, its visibility or its enabled
// state. It belongs to the menu, which deletes it.
QAction* MenuItemArray::Load(int index) {
    if (items_.empty()) return nullptr;
    if (QAction* existing = (*this)(index)) return existing;
    // The map is ordered by index, so this is the element with the highest index. With 0 and 5
    // loaded, loading 3 places it after 5 in the menu.
    QAction* last = items_.rbegin()->second;
    QAction* element0 = items_.begin()->second;
    auto* item = new QAction(element0->text(), menu_);
    // All elements share one object name, so the Index property set next is what tells them apart.
    item->setObjectName(element0->objectName());
    item->setProperty("Index", index);
    // A new element goes right after the last one loaded.
    const QList<QAction*> actions = menu_->actions();
    const qsizetype at = actions.indexOf(last);
    // In MNU_EmergenteIII the first element is at 0 and Cancelar at 1, so the new item is inserted
    // before Cancelar. When nothing follows, as in a sub-menu holding only the array, it is
    // appended.
    if (at >= 0 && at + 1 < actions.size())
        menu_->insertAction(actions[at + 1], item);
    else
        menu_->addAction(item);
    items_[index] = item;
    // The callback connects the click handler. Without it the new element would show in the menu
    // but leave PRespuesta untouched when chosen.
    if (onLoad_) onLoad_(item);
    return item;
}

// The tag lives in the action's data; an item without one, or a null item, gives an empty text.
QString MenuItemArray::Tag(const QAction* item) { return item ? item->data().toString() : QString(); }

void MenuItemArray::SetTag(QAction* item, const QString& tag) {
    if (item) item->setData(tag);
}

// ---- FrmMenus ----

FrmMenus& FrmMenus::Instancia() {
    // Created on first use. The reference, and any menu or action pointer taken from the holder,
    // is valid only until ReleaseInstance.
    if (!g_holder) g_holder = new FrmMenus();
    return *g_holder;
}

// Lets a caller ask whether the holder exists without creating it, which Instancia would do.
bool FrmMenus::Cargado() { return g_holder != nullptr; }

// Deletes the menus along with the holder, including array elements loaded and tags set since. The
// pointer is reset so that the next Instancia builds everything afresh; calling this with no
// holder does nothing.
void FrmMenus::ReleaseInstance() {
    delete g_holder;
    g_holder = nullptr;
}

// The menus are complete before Form_Load runs, and by the time Instancia returns, all lookups
// work.
FrmMenus::FrmMenus() : QWidget(nullptr) {
    setObjectName(QStringLiteral("FrmMenus"));
    BuildMenus();
    Form_Load();
}

FrmMenus::~FrmMenus() = default;

void FrmMenus::Form_Load() { PRespuesta = QString(); }

// Hides the holder window itself; a popup closes on its own once an item is chosen.
void FrmMenus::Salir() { hide(); }

// Names are matched with their exact letter case, which matters because the table uses both "mnu_"
// and "MNU_" prefixes. An unknown name gives nullptr.
QMenu* FrmMenus::Menu(const QString& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Also finds separators and the captions that open sub-menus. For an item array it gives the first
// element only, since elements added by Load are not registered here.
QAction* FrmMenus::Item(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Ties the array names of the table to the member objects. BuildMenus uses the result for every
// ArrayTag and ArrayCaption row, so a new array row needs an entry here as well as its member.
MenuItemArray* FrmMenus::ItemArray(const QString& name) {
    const std::pair<const char*, MenuItemArray*> arrays[] = {
        {"MNU_EmergenteIII_Tecnicos", &MNU_EmergenteIII_Tecnicos}, {"MNU_EmergenteXIMenu", &MNU_EmergenteXIMenu},
        {"Mnu_Campo", &Mnu_Campo}, {"MNU_Operador", &MNU_Operador}, {"MNU_OperadorLogico", &MNU_OperadorLogico},
        {"MNU_VentanaPersonalizada", &MNU_VentanaPersonalizada}};
    for (const auto& [arrayName, array] : arrays)
        if (name == QLatin1String(arrayName)) return array;
    return nullptr;
}

// Turns the table into real menus, once, from the constructor. `top` is the menu of the current
// table entry and `current` is where the next item goes: either `top` itself or the open sub-menu.
// Each item is named, registered and connected according to its kind.
void FrmMenus::BuildMenus() {
    for (const MenuDef& menuDef : MenuTable()) {
        const QString menuName = QString::fromUtf8(menuDef.name);
        // The holder is the parent, so every menu is destroyed with it.
        auto* top = new QMenu(this);
        top->setObjectName(menuName);
        menus_[menuName] = top;
        QMenu* current = top;
        for (const ItemDef& def : menuDef.items) {
            // The flags are removed first, because the comparisons and the switch below expect the
            // bare kind.
            const int kind = def.kind & kKindMask;
            const QString name = ItemName(menuDef.name, def);
            if (kind == SubEnd) {
                current = top;
                continue;
            }
            if (kind == SubBegin) {
                current = top->addMenu(QString::fromUtf8(def.caption));
                current->setObjectName(name);
                // Registering the action that opens the sub-menu lets Item(name) hide or disable
                // the whole branch.
                items_[name] = current->menuAction();
                continue;
            }
            // A separator ignores its caption, so the "-" in the table is never shown as text.
            QAction* item = kind == Separator ? current->addSeparator()
                                              : current->addAction(QString::fromUtf8(def.caption));
            item->setObjectName(name);
            item->setVisible(!(def.kind & Invisible));
            // Names must be unique across the whole table; a second row with the same name would
            // replace the first in this lookup.
            items_[name] = item;
            // The handlers capture this text by value, since they run long after this loop has
            // ended.
            const QString keyword = QString::fromUtf8(def.keyword);
            switch (kind) {
            // For Cancelar rows of this kind the keyword is usually empty, so choosing them clears
            // any earlier answer.
            case Plain: connect(item, &QAction::triggered, this, [this, keyword] { PRespuesta = keyword; }); break;
            case Hides:
                connect(item, &QAction::triggered, this, [this, keyword] {
                    PRespuesta = keyword;
                    Salir();
                });
                break;
            case OnlyHides: connect(item, &QAction::triggered, this, [this] { Salir(); }); break;
            case Check:
                item->setCheckable(true);
                // Qt toggles a checkable action before it emits triggered, so a second click would
                // remove the mark. Setting it again here keeps it on, and it stays on until other
                // code clears it.
                connect(item, &QAction::triggered, this, [this, item, keyword] {
                    item->setChecked(true);
                    PRespuesta = keyword;
                });
                break;
            case ArrayTag:
            case ArrayCaption: {
                // The item from the table becomes element 0, the model that Load copies for the
                // others.
                item->setProperty("Index", 0);
                MenuItemArray* array = ItemArray(name);
                *array = MenuItemArray(current, item);
                // One connection routine serves element 0 and every element loaded later, so all
                // of them answer in the same way. The element is captured itself, which tells the
                // handler which one was clicked.
                auto handler = [this, kind](QAction* element) {
                    connect(element, &QAction::triggered, this, [this, kind, element] {
                        if (kind == ArrayTag) {
                            // The tag is read at the moment of the click, so a caller may load the
                            // element first and set or change its tag afterwards.
                            PRespuesta = MenuItemArray::Tag(element);
                        } else {
                            // text() returns the caption as it was set, so an & in it reaches
                            // PRespuesta too; only the spaces at the ends are removed.
                            PRespuesta = element->text().trimmed();
                            Salir();
                        }
                    });
                };
                // Element 0 already exists and never passes through Load, so it is connected
                // directly.
                handler(item);
                // Has to follow the assignment of the array above, which would otherwise replace
                // the object holding this callback.
                array->SetOnLoad(handler);
                break;
            }
            default: break;  // NoHandler, Separator
            }
        }
    }
    // Direct pointers for the menus that callers use by member. They can be looked up only after
    // the loop has filled the maps, and a name changed in the table but not here would leave a
    // null pointer.
    MNU_CRM = Menu(QStringLiteral("MNU_CRM"));
    MNU_CRM_Reimpresion = Item(QStringLiteral("MNU_CRM_Reimpresion"));
    MNU_CRM_Cancelar_Click = Item(QStringLiteral("MNU_CRM_Cancelar_Click"));
    MNU_EmergenteXXVIII = Menu(QStringLiteral("MNU_EmergenteXXVIII"));
    MNU_EmergenteXXVIICambiaImporte = Item(QStringLiteral("MNU_EmergenteXXVIICambiaImporte"));
    MNU_EmergenteXXVII = Item(QStringLiteral("MNU_EmergenteXXVII"));
    MNU_EmergenteXXVIICancelar = Item(QStringLiteral("MNU_EmergenteXXVIICancelar"));
}

// ---- popup ----

void PopupMenu(QMenu* menu) {
    // Without a menu nothing opens and PRespuesta keeps its value.
    if (!menu) return;
    if (g_chooser) {
        // The chooser gets the menu as the caller prepared it, and nullptr from it stands for
        // closing the menu without choosing.
        QAction* chosen = g_chooser(menu);
        // Accepts only what an operator could click: an enabled, visible item that is neither a
        // separator nor the caption of a sub-menu. With anything else no handler runs, as when the
        // popup is dismissed.
        if (chosen && chosen->isEnabled() && chosen->isVisible() && !chosen->isSeparator() && !chosen->menu())
            chosen->trigger();
        // The real popup never opens while a chooser is set, so the call does not wait for input.
        return;
    }
    // The real popup runs the chosen item's handler itself.
    menu->exec(QCursor::pos());
}

// Passing an empty function brings the real popup back.
void SetPopupChooser(PopupChooser chooser) { g_chooser = std::move(chooser); }

// The current chooser is copied into previous_ before the body replaces it, so scopes can be
// nested.
ScopedPopupChooser::ScopedPopupChooser(PopupChooser chooser) : previous_(g_chooser) {
    g_chooser = std::move(chooser);
}

// Puts back what was active when this scope began, even if that was no chooser. Nested scopes must
// therefore end in the reverse order of their creation.
ScopedPopupChooser::~ScopedPopupChooser() { g_chooser = std::move(previous_); }
