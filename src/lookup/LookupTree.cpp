// The tree lookup's nodes: adding under a parent key with the tree control's errors, finding by
// key, marks, the selected node and the children of a node.
#include "lookup/LookupTree.h"
#include "platform/vb/VbError.h"

namespace {

// Stores the tree as a flat vector, where a node's number is its index plus one, beside a hash
// from lower-cased key to number. Nodes are appended or cleared all together, so numbers stay
// valid until Clear and a parent has a lower number than its children.
QString ClaveNodo(const QString& key) { return key.toLower(); }

}  // namespace

void LookupTree::CheckIndex(int i) const {
    if (i < 1 || i > Count()) throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"), QStringLiteral("TreeView"));
}

const LookupTree::Node& LookupTree::At(int i) const {
    CheckIndex(i);
    return nodes_[static_cast<size_t>(i - 1)];
}

void LookupTree::Clear() {
    nodes_.clear();
    byKey_.clear();
    selected_ = 0;
}

// Both checks come before any change, so a refused node leaves the tree as it was. After "A1", the
// key "a1" is refused as repeated.
int LookupTree::Add(const QString& parentKey, const QString& key, const QString& text) {
    int parent = 0;
    if (!parentKey.isEmpty()) {
        parent = Find(parentKey);
        if (parent == 0)
            throw vb::VbError(kErrElementoNoEncontrado, QStringLiteral("Elemento no encontrado"), QStringLiteral("TreeView"));
    }
    if (byKey_.contains(ClaveNodo(key)))
        throw vb::VbError(kErrClaveRepetida, QStringLiteral("La clave no es única en la colección"), QStringLiteral("TreeView"));
    Node n;
    n.Key = key;
    n.Text = text;
    n.Parent = parent;
    nodes_.push_back(n);
    byKey_.insert(ClaveNodo(key), Count());
    return Count();
}

int LookupTree::Find(const QString& key) const { return byKey_.value(ClaveNodo(key), 0); }

void LookupTree::SetChecked(int i, bool on) {
    CheckIndex(i);
    nodes_[static_cast<size_t>(i - 1)].Checked = on;
}

void LookupTree::SetExpanded(int i, bool on) {
    CheckIndex(i);
    nodes_[static_cast<size_t>(i - 1)].Expanded = on;
}

void LookupTree::SetSelected(int i) {
    if (i != 0) CheckIndex(i);
    selected_ = i;
}

// The scan can start after the node because children are added later than their parent. Passing 0
// returns the top-level nodes.
std::vector<int> LookupTree::Children(int i) const {
    std::vector<int> hijos;
    for (int k = i + 1; k <= Count(); ++k)
        if (nodes_[static_cast<size_t>(k - 1)].Parent == i) hijos.push_back(k);
    return hijos;
}
