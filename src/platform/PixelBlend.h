#pragma once
// Pixel helpers of the CPU image operations: coordinates to pixels, and how one straight-alpha
// pixel (0xAARRGGBB) is laid over another for each blend mode. The colours follow the renderer's
// modes: they are combined premultiplied with the same factors as its GL blend functions, so an
// image drawn on the CPU looks as it does on screen. Alpha is that of a normal draw, sa + da(1 -
// sa), except for ADD (the sum), ERASE and ALPHA (which are about alpha).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/BlendMode.h"

namespace platform::pixel {

// A coordinate in pixels as an int, rounded down; NaN and huge values are pinned to a safe range.
inline int toPixel(double v) {
    if (!(v > -1e9)) return v != v ? 0 : -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int>(std::floor(v));
}

// Straight-alpha "over": out_a = sa + da(1 - sa); out_c = (sc·sa + dc·da(1 - sa)) / out_a.
inline uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    uint32_t outA255 = sa * 255 + da * (255 - sa);  // scaled by 255
    if (outA255 == 0) return 0;
    uint32_t out = ((outA255 + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
        uint32_t c = (sc * sa * 255 + dc * da * (255 - sa) + outA255 / 2) / outA255;
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}

// A premultiplied pixel with channels in 0..1: r, g, b, a.
struct Premul {
    double c[3];
    double a;
};

inline Premul premultiply(uint32_t p) {
    double a = (p >> 24) / 255.0;
    return {{((p >> 16) & 0xFF) / 255.0 * a, ((p >> 8) & 0xFF) / 255.0 * a, (p & 0xFF) / 255.0 * a}, a};
}

inline uint32_t straighten(const Premul& p) {
    double a = std::clamp(p.a, 0.0, 1.0);
    uint32_t a8 = static_cast<uint32_t>(std::lround(a * 255));
    if (a8 == 0) return 0;
    uint32_t out = a8 << 24;
    for (int i = 0; i < 3; ++i) {
        double c = std::clamp(p.c[i], 0.0, a) / a;
        out |= static_cast<uint32_t>(std::lround(c * 255)) << (16 - 8 * i);
    }
    return out;
}

// `src` laid over `dst` with `mode`.
inline uint32_t blend(BlendMode mode, uint32_t src, uint32_t dst) {
    if (mode == BlendMode::NORMAL || mode == BlendMode::LAYER) return over(src, dst);
    const Premul s = premultiply(src), d = premultiply(dst);
    Premul o{};
    // f(sourceChannel, destChannel, sourceAlpha, destAlpha) for each colour channel and alpha.
    auto each = [&](auto f) {
        for (int i = 0; i < 3; ++i) o.c[i] = f(s.c[i], d.c[i], s.a, d.a);
        o.a = f(s.a, d.a, s.a, d.a);
    };
    switch (mode) {
        case BlendMode::ADD:
            each([](double sc, double dc, double, double) { return std::min(1.0, sc + dc); });
            break;
        case BlendMode::MULTIPLY:
            each([](double sc, double dc, double sa, double) { return sc * dc + dc * (1 - sa); });
            break;
        case BlendMode::SCREEN:
            each([](double sc, double dc, double, double) { return sc + dc * (1 - sc); });
            break;
        case BlendMode::SUBTRACT:
            each([](double sc, double dc, double, double) { return std::max(0.0, dc - sc); });
            break;
        case BlendMode::DARKEN:
            each([](double sc, double dc, double, double) { return std::min(sc, dc); });
            break;
        case BlendMode::LIGHTEN:
            each([](double sc, double dc, double, double) { return std::max(sc, dc); });
            break;
        case BlendMode::ERASE:
            each([](double, double dc, double sa, double) { return dc * (1 - sa); });
            break;
        case BlendMode::ALPHA:
            each([](double, double dc, double sa, double) { return dc * sa; });
            break;
        case BlendMode::INVERT:
            each([](double sc, double dc, double sa, double) { return sc * (1 - dc) + dc * (1 - sa); });
            break;
        default: {
            // DIFFERENCE, HARDLIGHT, OVERLAY: the straight colours mixed where both are present.
            auto hardLight = [](double top, double below) {
                return top <= 0.5 ? 2 * top * below : 1 - 2 * (1 - top) * (1 - below);
            };
            for (int i = 0; i < 3; ++i) {
                double sc = s.a > 0 ? s.c[i] / s.a : 0, dc = d.a > 0 ? d.c[i] / d.a : 0;
                double mixed = mode == BlendMode::DIFFERENCE  ? std::abs(dc - sc)
                               : mode == BlendMode::HARDLIGHT ? hardLight(sc, dc)
                                                              : hardLight(dc, sc);
                o.c[i] = s.a * (1 - d.a) * sc + (1 - s.a) * d.c[i] + s.a * d.a * mixed;
            }
        }
    }
    if (mode != BlendMode::ADD && mode != BlendMode::ERASE && mode != BlendMode::ALPHA)
        o.a = s.a + d.a * (1 - s.a);
    return straighten(o);
}

}  // namespace platform::pixel
