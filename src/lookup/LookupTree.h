// The nodes of the tree lookup: keyed nodes numbered from 1 in the order added, each under its
// parent, with a text, a check mark and an expanded flag, and one selected node. It keeps the
// nodes itself; the window shows them on a tree widget.
#pragma once
#include <QHash>
#include <QString>
#include <vector>

class LookupTree {
public:
    struct Node {
        QString Key;
        QString Text;
        int Parent = 0;   // 0: a top-level node
        bool Checked = false;
        bool Expanded = false;
    };

    // The tree control's errors: a parent key that is not in the tree, a key already used.
    static constexpr long kErrElementoNoEncontrado = 35601;
    static constexpr long kErrClaveRepetida = 35602;

    int Count() const { return static_cast<int>(nodes_.size()); }
    const Node& At(int i) const;   // VbError 35600 outside 1..Count
    void Clear();

    // Adds a child of the node keyed `parentKey` (top level when it is empty) and returns its
    // number. Keys compare without regard to letter case.
    int Add(const QString& parentKey, const QString& key, const QString& text);
    // The node with that key, 0 when none.
    int Find(const QString& key) const;

    void SetChecked(int i, bool on);
    void SetExpanded(int i, bool on);
    int Selected() const { return selected_; }
    void SetSelected(int i);   // 0 clears the selection

    // The direct children of a node, in node order.
    std::vector<int> Children(int i) const;

private:
    void CheckIndex(int i) const;

    std::vector<Node> nodes_;
    QHash<QString, int> byKey_;   // lower-cased key -> number
    int selected_ = 0;
};
