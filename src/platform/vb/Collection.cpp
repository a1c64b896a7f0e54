// Ordered collection numbered from 1.
#include "Collection.h"
#include "VbError.h"

namespace vb {

const Variant& Collection::Item(int index) const {
    // Tested before the subtraction below, so 0 and Count() + 1 both throw, and an empty
    // collection refuses every index.
    if (index < 1 || index > Count())
        throw VbError(9, QStringLiteral("El subíndice está fuera del intervalo"), TypeName());
    return items_[index - 1];
}

CollectionPtr AsCollection(const Variant& v) {
    // The types must match exactly; nothing is converted.
    if (v.metaType() != QMetaType::fromType<CollectionPtr>()) return nullptr;
    return v.value<CollectionPtr>();
}

Variant ToVariant(const CollectionPtr& c) { return QVariant::fromValue(c); }

}  // namespace vb
