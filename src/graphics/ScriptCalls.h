#pragma once
// Operations of the graphics classes as scripts call them by name: arguments by position,
// missing ones read 0.

#include <cstddef>
#include <string_view>
#include <type_traits>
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

// An operation without arguments: the member function F of the object, its result (if any)
// as the call's value.
template <auto F>
platform::Member noArgs(std::string_view name) {
    return call(name, [](platform::MemberObject& o, const platform::ValueList&) -> platform::Value {
        using C = typename platform::detail::MemberClass<decltype(F)>::type;
        C& self = static_cast<C&>(o);
        if constexpr (std::is_void_v<decltype((self.*F)())>) {
            (self.*F)();
            return platform::Value();
        } else {
            return platform::Value((self.*F)());
        }
    });
}

}  // namespace zentrel::scriptcalls
