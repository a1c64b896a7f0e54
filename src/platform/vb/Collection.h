// An ordered collection: items numbered from 1 in the order added, iterated in that order.
// Like the dictionary it travels inside a Variant as a shared pointer (object semantics).
#pragma once
#include "Variant.h"
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>

namespace vb {

class Collection;
using CollectionPtr = std::shared_ptr<Collection>;

class Collection {
public:
    static CollectionPtr New() { return std::make_shared<Collection>(); }
    static QString TypeName() { return QStringLiteral("Collection"); }

    int Count() const { return static_cast<int>(items_.size()); }
    void Add(const Variant& item) { items_.append(item); }
    // Item by position from 1; VbError 9 outside 1..Count.
    const Variant& Item(int index) const;

    QList<Variant>::const_iterator begin() const { return items_.cbegin(); }
    QList<Variant>::const_iterator end() const { return items_.cend(); }

private:
    QList<Variant> items_;
};

// The collection a Variant holds, or nullptr when it holds something else.
CollectionPtr AsCollection(const Variant& v);
Variant ToVariant(const CollectionPtr& c);

}  // namespace vb

Q_DECLARE_METATYPE(vb::CollectionPtr)
