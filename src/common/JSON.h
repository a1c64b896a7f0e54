// Lenient JSON reader: objects become keyed dictionaries, arrays ordered collections. It never
// throws; each fault adds a line to an error text kept here and reading goes on where it can.
#pragma once
#include "platform/vb/Collection.h"
#include "platform/vb/Dictionary.h"
#include "platform/vb/Variant.h"
#include <QString>

namespace JSON {

// Containers nested deeper than this end the reading with one error line.
constexpr int kMaxNesting = 512;
// After this many error lines (or this much error text) reading stops with one last line.
constexpr int kMaxErrorLines = 1000;
constexpr int kMaxErrorChars = 1 << 20;

// The dictionary or collection read from the text (a Variant holding vb::DictionaryPtr or
// vb::CollectionPtr), or the empty Variant when the text holds neither an object nor an array.
// Empties the error text first.
vb::Variant ParseText(const QString& text);
// The error text of the last ParseText: one line (ending in CR LF) per fault, or empty.
QString ParseErrors();

}  // namespace JSON
