/*
 * Eases along parts of a sine wave: a quarter wave for the one-way curves, half a wave for the
 * two-way one. ease scales calculate to a start and a change, and needs a d other than 0.
 */
#pragma once

#include <cmath>

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

// Also used by the elastic curves, which include this header for it.
inline constexpr double PI = 3.141592653589793;

class SineEaseIn : public IEasing {
public:
    // Half-way gives 1 - cos(45°), about 0.293.
    double calculate(double k) const override { return 1 - std::cos(PI * 0.5 * k); }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class SineEaseOut : public IEasing {
public:
    double calculate(double k) const override { return std::sin(PI * 0.5 * k); }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class SineEaseInOut : public IEasing {
public:
    // The cosine falls from 1 to -1 over the tween, so one formula covers both halves: k = 0.25
    // gives about 0.146, k = 0.5 gives 0.5.
    double calculate(double k) const override { return -(std::cos(PI * k) - 1) * 0.5; }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

// Family of the sine curves; every read gives a fresh instance.
class Sine {
public:
    static Ease easeIn() { return std::make_shared<SineEaseIn>(); }
    static Ease easeOut() { return std::make_shared<SineEaseOut>(); }
    static Ease easeInOut() { return std::make_shared<SineEaseInOut>(); }
};

}  // namespace zentrel::motion
