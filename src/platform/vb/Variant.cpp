#include "Variant.h"

namespace vb {

Variant Null() { return QVariant::fromValue(NullValue{}); }

bool IsNull(const Variant& v) {
    if (!v.isValid()) return false;
    if (v.metaType() == QMetaType::fromType<NullValue>()) return true;
    return v.isNull();
}

bool IsEmpty(const Variant& v) { return !v.isValid(); }

}  // namespace vb
