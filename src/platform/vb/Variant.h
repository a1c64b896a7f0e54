// VB's Variant over QVariant: Empty is an invalid QVariant, Null is a QVariant holding vb::NullValue.
#pragma once
#include <QVariant>
#include <QMetaType>

namespace vb {

struct NullValue {
    bool operator==(const NullValue&) const { return true; }
};
using Variant = QVariant;

Variant Null();
inline Variant Empty() { return Variant(); }
bool IsNull(const Variant& v);    // also true for a QVariant whose isNull() is true with a valid type (database NULL)
bool IsEmpty(const Variant& v);   // an invalid QVariant

}  // namespace vb

Q_DECLARE_METATYPE(vb::NullValue)
