#pragma once
// Float-to-Int conversions for drawing code. The data and scripts can hand in NaN or values far
// beyond the Int range (a huge scale, an unset position); converting those directly is undefined
// in C++, so they are pinned: NaN gives 0, out-of-range values the nearest Int.

#include <cmath>
#include <cstdint>
#include <limits>

namespace zentrel {

// Toward zero.
inline int truncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Toward minus infinity.
inline int floorToInt(double v) {
    return truncToInt(std::floor(v));
}

// rgb + (a << 24) in wrapping 32-bit arithmetic, read as a signed Int.
inline int32_t packARGB(int32_t rgb, int32_t a) {
    return static_cast<int32_t>(static_cast<uint32_t>(rgb) + (static_cast<uint32_t>(a) << 24));
}

}  // namespace zentrel
