#pragma once
// Operations of the graphics classes as scripts call them by name: arguments by position,
// missing ones read 0.

#include <cstddef>
#include <string_view>
#include <vector>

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

// A list of numbers as a script sees it.
template <class T>
platform::Value listOf(const std::vector<T>& items) {
    platform::ValueList list;
    list.reserve(items.size());
    for (T item : items) list.emplace_back(item);
    return platform::Value::list(std::move(list));
}

// A script's list as numbers; anything that is not a list gives none.
inline std::vector<double> numbersOf(const platform::Value& v) {
    std::vector<double> out;
    if (auto list = v.listRef())
        for (const platform::Value& item : *list) out.push_back(item.asFloat());
    return out;
}

}  // namespace zentrel::scriptcalls
