/*
 * Stores items at their declared index whatever order they arrive in; index 5 in a list of 2 grows
 * it to 6 and leaves slots 2 to 4 null.
 */
#include "io/SlotList.h"

#include "platform/Log.h"

namespace zentrel {

void writeSlot(platform::ValueList& list, int index, platform::Value value, const XmlView& from) {
    if (index < 0) return;
    if (index > MAX_LIST_INDEX) {
        platform::trace(from.where() + ": " + from.name() + " order " + std::to_string(index) +
                        " is too large, the item is dropped");
        return;
    }
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = std::move(value);
}

}  // namespace zentrel
