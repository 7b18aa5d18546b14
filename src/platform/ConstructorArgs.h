#pragma once
// The arguments of a constructor called by class name, read by position: a missing or null one
// gives the fallback.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/DisplayObject.h"
#include "platform/Value.h"

namespace platform {

struct ConstructorArgs {
    const ValueList& list;

    const Value& at(size_t i) const {
        static const Value none;
        return i < list.size() ? list[i] : none;
    }
    double number(size_t i, double fallback = 0) const {
        return at(i).isNull() ? fallback : at(i).asFloat(fallback);
    }
    bool flag(size_t i, bool fallback = false) const {
        return at(i).isNull() ? fallback : at(i).asBool(fallback);
    }
    std::optional<int32_t> optionalInt(size_t i) const {
        return at(i).isNull() ? std::nullopt : std::optional<int32_t>(at(i).asInt(0));
    }
    // Anything but a text gives the empty text.
    std::string text(size_t i) const { return at(i).asString(); }
    // A value that is no display object gives none.
    DisplayObject* display(size_t i) const { return dynamic_cast<DisplayObject*>(at(i).objectRef().get()); }
};

}  // namespace platform
