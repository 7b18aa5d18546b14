#pragma once
// The text form of a container element, as the printable dumps write it: numbers as the runtime
// writes them (doubles in the %.15g form), "null" for an empty reference, and an object's own
// toString() when it has one.

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "platform/Value.h"

namespace zentrel {

template <class T>
concept HasToString = requires(const T& t) {
    { t.toString() } -> std::convertible_to<std::string>;
};

template <class T>
std::string dsText(const T& x) {
    if constexpr (std::is_same_v<T, bool>) {
        return x ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(x);
    } else if constexpr (std::is_floating_point_v<T>) {
        return platform::formatFloat(static_cast<double>(x));
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(x);
    } else if constexpr (std::is_pointer_v<T>) {
        if (x == nullptr) return "null";
        if constexpr (HasToString<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            return x->toString();
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(x));
            return buf;
        }
    } else if constexpr (HasToString<T>) {
        return x.toString();
    } else {
        static_assert(sizeof(T) == 0, "no text form for this element type");
    }
}

}  // namespace zentrel
