#pragma once
// Conversions between unit colour channels (0..1 for one byte) and bytes, shared by RGB and ARGB.

#include <cstdint>

namespace zentrel {

struct ColorBytes {
    static constexpr double UNIT = 0.00392156862745098;  // one byte step, multiplied, not divided

    // Rounds half away from zero without limiting, so 1.2 gives 306 (it spills when packed).
    static int32_t byte(double v) {
        double x = v * 255;
        if (x > 0) {
            x += 0.5;
        } else if (x < 0) {
            x -= 0.5;
        }
        // Keep the conversion defined for values far outside any sensible colour.
        if (!(x > -2147483648.0 && x < 2147483648.0)) return x > 0 ? INT32_MAX : (x < 0 ? INT32_MIN : 0);
        return static_cast<int32_t>(x);
    }

    static int32_t lbyte(double v) { return byte(v < 0 ? 0 : (v > 1 ? 1 : v)); }

    static double unit(int32_t byteValue) { return byteValue * UNIT; }

    // Shifts on 32 bits without signed-overflow faults.
    static int32_t shl(int32_t v, int bits) { return static_cast<int32_t>(static_cast<uint32_t>(v) << bits); }

    // 0xRRGGBB from unit channels, unmasked.
    static int32_t pack24(double r, double g, double b) {
        return shl(byte(r), 16) | shl(byte(g), 8) | byte(b);
    }
};

}  // namespace zentrel
