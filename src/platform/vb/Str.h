// VB's Str: a number as text with "." as decimal mark and a leading blank before a non-negative
// value, as messages join numbers ("mayor al " + Str(10) reads "mayor al  10").
#pragma once
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QString>

namespace vb {

QString Str(const Variant& v);   // Null raises 94, a text that is no number 13
QString Str(Currency c);

}  // namespace vb
