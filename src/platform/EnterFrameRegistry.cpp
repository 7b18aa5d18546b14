/*
 * Keeps one shared list of plain object pointers without duplicates; it owns nothing, so an object
 * must be removed before it is destroyed.
 */
#include "platform/EnterFrameRegistry.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<DisplayObject*>& list() {
    static std::vector<DisplayObject*> l;
    return l;
}
}  // namespace

void EnterFrameRegistry::add(DisplayObject* object) {
    auto& l = list();
    if (std::find(l.begin(), l.end(), object) == l.end()) l.push_back(object);
}

void EnterFrameRegistry::remove(DisplayObject* object) {
    auto& l = list();
    // Closes the gap without changing the order of the rest; an unknown object changes nothing.
    l.erase(std::remove(l.begin(), l.end(), object), l.end());
}

const std::vector<DisplayObject*>& EnterFrameRegistry::objects() { return list(); }

}  // namespace platform
