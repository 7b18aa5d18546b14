#pragma once

#include <string>

#include "io/XmlView.h"
#include "platform/Value.h"

namespace zentrel {

// Largest index a list order may name; beyond it the item is dropped with a log line instead of
// growing the list to that size.
constexpr int MAX_LIST_INDEX = 65535;

// Writes value at index: past the end extends the list with nulls, a negative index is ignored,
// a repeated index keeps the later value.
void writeSlot(platform::ValueList& list, int index, platform::Value value, const XmlView& from);

}  // namespace zentrel
