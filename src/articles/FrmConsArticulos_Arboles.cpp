// The article query window's category trees: the rubros with their brands (and, in purchase-list
// mode, the brands' suppliers) and the families nested by the length of their codes, each node
// keyed by its codes; a node click searches the articles of that category, and a change of tab
// empties the result list. The nodes are kept in LookupTree and shown on the tree widgets.
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/GridView.h"
#include "platform/vb/VbError.h"
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Item data role holding the node's number in its LookupTree, counted from 1. An item without it
// reads as 0, which the click handlers refuse.
constexpr int kRolNodo = Qt::UserRole + 1;
// These two are the Visual Basic run-time numbers for a type mismatch (13) and an object not set
// (91). The rubro loader passes over both, so one bad field does not stop the load.
constexpr long kErrTipos = 13;
constexpr long kErrObjeto = 91;

// The trees' three pictures: rubro, brand (or family) and supplier.
QIcon Imagen(int n) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    if (n == 1) {
        g.setBrush(QColor(240, 190, 60));   // a folder
        g.drawRect(1, 4, 14, 10);
        g.drawRect(1, 2, 6, 2);
    } else if (n == 2) {
        g.setBrush(QColor(80, 160, 90));    // a tag
        g.drawEllipse(2, 2, 12, 12);
    } else {
        g.setBrush(QColor(70, 110, 200));   // a truck
        g.drawRect(1, 5, 9, 7);
        g.drawRect(10, 8, 5, 4);
    }
    return QIcon(p);
}

// The nodes on the widget, with each node's picture by its key.
void Muestra(const LookupTree& arbol, QTreeWidget* vista, const std::function<int(const QString&)>& imagen) {
    vista->setUpdatesEnabled(false);
    vista->clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(static_cast<size_t>(arbol.Count()));
    // Nodes are numbered from 1 and items from 0, hence the shifts by one. The loop relies on a
    // parent having a lower number than its children: its item must already be in the vector when
    // a child is built.
    for (int i = 1; i <= arbol.Count(); ++i) {
        const LookupTree::Node& n = arbol.At(i);
        auto* item = n.Parent == 0 ? new QTreeWidgetItem(vista) : new QTreeWidgetItem(items[static_cast<size_t>(n.Parent - 1)]);
        item->setText(0, n.Text);
        item->setData(0, kRolNodo, i);
        // A picture number of 0 leaves the item without an icon.
        if (const int im = imagen(n.Key)) item->setIcon(0, Imagen(im));
        items.push_back(item);
    }
    // Expansion waits for a second pass, when each item already has its children.
    for (int i = 1; i <= arbol.Count(); ++i)
        if (arbol.At(i).Expanded) items[static_cast<size_t>(i - 1)]->setExpanded(true);
    vista->setUpdatesEnabled(true);
}

// One row's step under the trees' error protocol: the errors `ignorados` pass, any other goes to
// the error dialog of `rutina` (retry runs the step again); false when it aborted.
bool Paso(const std::function<void()>& paso, std::initializer_list<long> ignorados, const QString& rutina) {
    // A retry runs the whole step again from its start, so a step must bear being repeated.
    // Nothing is undone after an error: what the step did before it stays, and the rest of the
    // step is skipped. Exceptions other than VbError go through to the caller.
    for (;;) {
        try {
            paso();
            return true;
        } catch (const vb::VbError& e) {
            if (std::find(ignorados.begin(), ignorados.end(), e.Number) != ignorados.end()) return true;
            const int r = UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, rutina);
            if (r == vb::TrapRetry) continue;
            // Ignore counts as success and the caller goes on; what remains is the abort, which
            // gives false.
            return r == vb::TrapIgnore;
        }
    }
}

}  // namespace

// Builds the tree in one pass over sorted rows, adding a node only where a code differs from the
// row before, so it depends on the ORDER BY. Keys grow by one level at a time: rubro 01 with brand
// 05 gives "D|", "D|01|" and "D|01|05|", and ExtraeRubroTipoProveedor reads them back.
void FrmConsArticulos::CargarRubros() {
    TreeView1->clear();
    NodosTreeView1.Clear();
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = pListasCompras
                            ? QStringLiteral("SELECT * FROM V_ConsultaDeRubroTipoProveedor ORDER BY IDRubro,IdTipo,idfamilia,Proveedor")
                            : QStringLiteral("SELECT * FROM VT_RubroTipoDescripciones  ORDER BY IDRubro,IdTipo");
    const QString rutina = QStringLiteral("CargarRubros");
    // A repeated key is expected in purchase-list mode: the rows are sorted by family before
    // supplier, so one supplier can come up again under the same brand. The second Add is then
    // passed over and the first node serves both.
    const std::initializer_list<long> ignorados = {LookupTree::kErrClaveRepetida, kErrTipos, kErrObjeto};
    if (!Paso([&] { db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); }, {}, rutina))
        return;
    // The state is tested as well because an error ignored in the dialog also gets this far, with
    // the recordset possibly not open. Without rows the tree stays empty, with no root either.
    if (rs.State() != ado::adStateOpen || rs.EOF_()) {
        db.CierraRecordset(rs);
        return;
    }
    const auto texto = [&](const char* campo) { return util.TextoCampo(rs.Fields(QLatin1String(campo)).Value); };
    // A blank code becomes the text NULL so that its level of the key is not empty. An empty level
    // would read back like one that was not chosen.
    const auto codigo = [&](const char* campo) {
        const QString c = texto(campo).trimmed();
        return c.isEmpty() ? QStringLiteral("NULL") : c;
    };
    // Codes differing only in case count as the same, so consecutive rows with "ab" and "AB" share
    // one node.
    const auto distinto = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) != 0; };
    NodosTreeView1.SetExpanded(NodosTreeView1.Add(QString(), QStringLiteral("D|"), QStringLiteral("(Todos)")), true);
    QString antR, antT, antP;
    bool sigue = true;
    while (sigue && !rs.EOF_()) {
        QString R, T, P;
        // Each field is read in its own step, so an ignored error leaves just that code empty and
        // the others are still read. An abort in one step skips the remaining steps of the row and
        // ends the loop.
        sigue = Paso([&] { R = codigo("idRubro"); }, ignorados, rutina) &&
                Paso([&] { T = codigo("idTipo"); }, ignorados, rutina) &&
                Paso([&] { if (pListasCompras) P = codigo("Proveedor"); }, ignorados, rutina) &&
                Paso([&] {
                    if (!distinto(R, antR)) return;
                    // A new rubro forgets the last brand and supplier. With rows 01/05 and 02/05
                    // the brand code does not change, and without this reset brand 05 would be
                    // missing under rubro 02.
                    antT.clear();
                    antP.clear();
                    NodosTreeView1.Add(QStringLiteral("D|"), QStringLiteral("D|") + R + QLatin1Char('|'),
                                       R == QLatin1String("NULL") ? QStringLiteral("(Sin Rubro Asociado)")
                                                                  : R + QLatin1Char('-') + texto("DescrRubros"));
                }, ignorados, rutina) &&
                Paso([&] {
                    if (!distinto(T, antT)) return;
                    // Likewise, a supplier repeated under the next brand needs its own node there.
                    antP.clear();
                    const QString padre = QStringLiteral("D|") + R + QLatin1Char('|');
                    NodosTreeView1.Add(padre, padre + T + QLatin1Char('|'),
                                       T == QLatin1String("NULL") ? QStringLiteral("(Sin Marca Asociada)")
                                                                  : T + QLatin1Char('-') + texto("DescrTipo"));
                }, ignorados, rutina) &&
                Paso([&] {
                    if (!pListasCompras || !distinto(P, antP)) return;
                    const QString padre = QStringLiteral("D|") + R + QLatin1Char('|') + T + QLatin1Char('|');
                    // A supplier without a name reads "P-", as a level without a description.
                    NodosTreeView1.Add(padre, padre + P + QLatin1Char('|'),
                                       P == QLatin1String("NULL") ? QStringLiteral("(Sin Proveedor Asociado)")
                                                                  : P + QLatin1Char('-') + texto("razon_social"));
                }, ignorados, rutina);
        antR = R;
        antT = T;
        antP = P;
        rs.MoveNext();
    }
    // An aborted load comes through here too, so the nodes added so far are still shown.
    db.CierraRecordset(rs);
    // The root shows no picture; rubros, brands and suppliers theirs, by the depth of the key.
    Muestra(NodosTreeView1, TreeView1, [](const QString& k) { return static_cast<int>(k.count(QLatin1Char('|'))) - 1; });
}

// Nests the families by key length, with `actual` as the last node added. For codes 01, 0101, 0102
// and 02: A01 hangs from the root, A0101 is longer and goes under A01, A0102 has equal length and
// becomes its sibling, and A02 climbs back to A01's level, under the root. The rows must come
// sorted by code.
void FrmConsArticulos::CargarFamilias() {
    TreeView2->clear();
    NodosTreeView2.Clear();
    TreeView2->setRootIsDecorated(true);
    // The root goes in before the query, so it is shown alone when the query fails.
    int actual = NodosTreeView2.Add(QString(), QStringLiteral("A"), QStringLiteral("(Todas)"));
    NodosTreeView2.SetExpanded(actual, true);
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    const QString rutina = QStringLiteral("CargarFamilias");
    const auto muestra = [&] { Muestra(NodosTreeView2, TreeView2, [](const QString& k) { return k == QLatin1String("A") ? 0 : 1; }); };
    QString sql = QStringLiteral("SELECT * FROM v_ta_familias ORDER BY IDFAMILIA");
    if (!Paso([&] { db.AbrirRecordset(sql, rs, nullptr,
                                      ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); }, {}, rutina) ||
        rs.State() != ado::adStateOpen) {
        muestra();
        return;
    }
    for (; !rs.EOF_(); rs.MoveNext()) {
        const bool sigue = Paso([&] {
            const QString c = util.TextoCampo(rs.Fields(0).Value);
            // The key is at least two characters long, since an empty code turns into NULL. The
            // climb below therefore stops at the root, whose key has one.
            const QString clave = QStringLiteral("A") + (c.isEmpty() ? QStringLiteral("NULL") : c);
            const QString texto = c.isEmpty() ? QStringLiteral("(Sin Familia Asociada)")
                                              : c + QStringLiteral(" - ") + util.TextoCampo(rs.Fields(1).Value);
            // The depth comes from the length of the code alone.
            while (clave.size() < NodosTreeView2.At(actual).Key.size()) actual = NodosTreeView2.At(actual).Parent;
            const LookupTree::Node& n = NodosTreeView2.At(actual);
            // Equal length means a sibling, so the parent is shared; a longer key goes under the
            // current node.
            const QString padre = clave.size() == n.Key.size() ? (n.Parent ? NodosTreeView2.At(n.Parent).Key : QString()) : n.Key;
            // When the key is repeated, Add throws before the assignment, and `actual` stays where
            // the climb left it for the next row.
            actual = NodosTreeView2.Add(padre, clave, texto);
        }, {LookupTree::kErrClaveRepetida}, rutina);
        if (!sigue) break;
    }
    db.CierraRecordset(rs);
    muestra();
}

void FrmConsArticulos::ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia,
                                                QString& Proveedor) {
    Rubro.clear();
    Tipo.clear();
    Familia.clear();
    Proveedor.clear();
    // Drops the leading D, so that each level stands between two bars. "D|01|05|" becomes
    // "|01|05|", which yields rubro 01 and brand 05 and leaves the supplier empty. The root "D|"
    // leaves a single bar and all the codes empty.
    QString resto = Key.mid(1);
    QString* niveles[] = {&Rubro, &Tipo, &Proveedor};
    for (QString* nivel : niveles) {
        if (resto.trimmed().isEmpty()) break;
        const qsizetype a = resto.indexOf(QLatin1Char('|'));
        const qsizetype b = a < 0 ? -1 : resto.indexOf(QLatin1Char('|'), a + 1);
        if (a < 0 || b < 0) break;
        *nivel = resto.mid(a + 1, b - a - 1);
        // The closing bar is kept because it also opens the next level.
        resto = resto.mid(b);
    }
}

void FrmConsArticulos::TreeView1_NodeClick(int Nodo) {
    if (Nodo < 1 || Nodo > NodosTreeView1.Count()) return;
    // Declared outside the steps because the first one fills them and the second searches with
    // them.
    QString rubro, tipo, familia, proveedor;
    vb::RunIgnoringErrors({
        [&] { ExtraeRubroTipoProveedor(NodosTreeView1.At(Nodo).Key, rubro, tipo, familia, proveedor); },
        [&] { cargarArticulos(rubro, tipo, familia, proveedor, QString(), false, false); },
        [&] {
            if (QTreeWidgetItem* item = ItemDeNodo(TreeView1, Nodo)) TreeView1->scrollToItem(item);
        },
        [&] { ListView1View->setFocus(); },
    });
}

void FrmConsArticulos::TreeView2_NodeClick(int Nodo) {
    if (Nodo < 1 || Nodo > NodosTreeView2.Count()) return;
    // Removing the leading A gives the family code: "A0101" searches 0101, and the root gives an
    // empty family.
    cargarArticulos(QString(), QString(), NodosTreeView2.At(Nodo).Key.mid(1), QString(), QString(), false, false);
    if (QTreeWidgetItem* item = ItemDeNodo(TreeView2, Nodo)) TreeView2->scrollToItem(item);
}

QTreeWidgetItem* FrmConsArticulos::ItemDeNodo(QTreeWidget* Vista, int Nodo) {
    // Walks the whole widget tree, nested items included, comparing the stored numbers. The result
    // is null when no item carries the number, so callers test it before scrolling.
    for (QTreeWidgetItemIterator it(Vista); *it; ++it)
        if ((*it)->data(0, kRolNodo).toInt() == Nodo) return *it;
    return nullptr;
}

void FrmConsArticulos::ConectaArboles() {
    // A null item gives 0, which falls outside the range the click handlers accept.
    const auto nodo = [](QTreeWidgetItem* item) { return item ? item->data(0, kRolNodo).toInt() : 0; };
    // Both signals lead to the same search, so a node can also be chosen by the platform's
    // activation key and not just with the mouse.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this, nodo](QTreeWidgetItem* i) { TreeView1_NodeClick(nodo(i)); });
    connect(TreeView1, &QTreeWidget::itemActivated, this, [this, nodo](QTreeWidgetItem* i) { TreeView1_NodeClick(nodo(i)); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this, nodo](QTreeWidgetItem* i) { TreeView2_NodeClick(nodo(i)); });
    connect(TreeView2, &QTreeWidget::itemActivated, this, [this, nodo](QTreeWidgetItem* i) { TreeView2_NodeClick(nodo(i)); });
    // The "(Todos)" root stays open.
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this, nodo](QTreeWidgetItem* i) {
        // The number is checked before At is called. Reopening the root from inside its own
        // collapse signal does not loop, as expanding raises a different signal.
        const int n = nodo(i);
        if (n >= 1 && n <= NodosTreeView1.Count() &&
            NodosTreeView1.At(n).Key.compare(QLatin1String("D|"), Qt::CaseInsensitive) == 0)
            i->setExpanded(true);
    });
    // Qt also emits this when code switches the tab, so the result list is emptied then as well.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Encolumnar(5); });
}
