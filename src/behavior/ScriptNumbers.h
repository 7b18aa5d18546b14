#pragma once
// Numbers from scripts that the engine keeps as Ints.

#include <cmath>

namespace zentrel {

// Truncated toward zero and clamped to the Int range; 0 for a number that is not finite.
inline int truncatedInt(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace zentrel
