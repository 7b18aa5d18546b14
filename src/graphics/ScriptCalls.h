#pragma once
// Operations of the graphics classes as scripts call them by name: arguments by position,
// missing ones read 0.

#include <cstddef>
#include <string_view>

#include "platform/Members.h"

namespace zentrel::scriptcalls {

inline double num(const platform::ValueList& args, size_t i) {
    return i < args.size() ? args[i].asFloat() : 0.0;
}

inline int integer(const platform::ValueList& args, size_t i) {
    return i < args.size() ? args[i].asInt() : 0;
}

inline platform::Member call(std::string_view name,
                             platform::Value (*f)(platform::MemberObject&, const platform::ValueList&)) {
    return platform::Member{name, nullptr, nullptr, f};
}

}  // namespace zentrel::scriptcalls
