#pragma once
// Small numeric helpers for the engine and the scripts.

#include <cstdint>

namespace zentrel {

class Mathematics {
public:
    Mathematics() = delete;

    // Rounds halves away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0; values beyond the Int
    // range give its nearest end.
    static int32_t round(double x);
    // The lower bound is tested first, so with min > max every value below min gives min and
    // every other value gives max.
    static int32_t clamp(int32_t value, int32_t min, int32_t max);
    static double fclamp(double value, double min, double max);
};

}  // namespace zentrel
