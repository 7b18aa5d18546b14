#include "core/utils/Mathematics.h"

#include <cmath>
#include <limits>

namespace zentrel {

int32_t Mathematics::round(double x) {
    if (std::isnan(x)) return 0;
    double r = x > 0 ? x + 0.5 : x < 0 ? x - 0.5 : 0.0;
    r = std::trunc(r);
    // Converting a double outside the Int range is undefined; pin it to the range instead.
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t Mathematics::clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double Mathematics::fclamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace zentrel
