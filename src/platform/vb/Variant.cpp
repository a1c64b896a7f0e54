#include "Variant.h"

namespace vb {

// One made once and copied: a row of many NULL columns makes a value for each.
Variant Null() {
    static const Variant null = QVariant::fromValue(NullValue{});
    return null;
}

bool IsNull(const Variant& v) {
    if (!v.isValid()) return false;
    if (v.metaType() == QMetaType::fromType<NullValue>()) return true;
    return v.isNull();
}

bool IsEmpty(const Variant& v) { return !v.isValid(); }

}  // namespace vb
