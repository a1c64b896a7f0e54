// Keyed dictionary: insertion-ordered members with exact text keys.
#include "Dictionary.h"
#include "VbError.h"

namespace vb {

void Dictionary::Add(const QString& key, const Variant& item) {
    if (index_.contains(key))
        throw VbError(457, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"),
                      TypeName());
    // The size before appending is the new member's position, which index_ uses to find it in
    // items_; both lists must grow together.
    index_.insert(key, static_cast<int>(keys_.size()));
    keys_.append(key);
    items_.append(item);
}

// An absent key is added with an empty Variant, so even a read can grow the dictionary; Lookup
// leaves it unchanged.
Variant& Dictionary::Item(const QString& key) {
    auto it = index_.constFind(key);
    if (it != index_.constEnd()) return items_[*it];
    Add(key, Variant());
    return items_.last();
}

Variant Dictionary::Lookup(const QString& key) const {
    auto it = index_.constFind(key);
    return it == index_.constEnd() ? Variant() : items_[*it];
}

DictionaryPtr AsDictionary(const Variant& v) {
    // Only a Variant holding exactly this pointer type is accepted.
    if (v.metaType() != QMetaType::fromType<DictionaryPtr>()) return nullptr;
    return v.value<DictionaryPtr>();
}

Variant ToVariant(const DictionaryPtr& d) { return QVariant::fromValue(d); }

}  // namespace vb
