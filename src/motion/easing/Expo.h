/*
 * Eases with powers of two, where a tenth of the duration doubles or halves the distance in the
 * one-way curves. calculate works on progress and ease on elapsed time, each with its own end
 * tests.
 */
#pragma once
// Exponential curves. Their end points are tested exactly: the curve itself never quite
// reaches 0 or 1.

#include <cmath>

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class ExpoEaseIn : public IEasing {
public:
    // Without the test k = 0 would give 2^-10, about 0.001, and the tween would start with a small
    // jump. k = 1 needs no test, as 2^0 is exactly 1.
    double calculate(double k) const override { return k == 0 ? 0 : std::pow(2.0, 10 * (k - 1)); }
    double ease(double t, double b, double c, double d) const override {
        return t == 0 ? b : c * std::pow(2.0, 10 * (t / d - 1)) + b;
    }
};

class ExpoEaseOut : public IEasing {
public:
    double calculate(double k) const override { return k == 1 ? 1 : 1 - std::pow(2.0, -10 * k); }
    double ease(double t, double b, double c, double d) const override {
        // Only t equal to d lands exactly on b + c; the formula alone would stop about 0.1 % of
        // the change short.
        return t == d ? b + c : c * (1 - std::pow(2.0, -10 * t / d)) + b;
    }
};

class ExpoEaseInOut : public IEasing {
public:
    double calculate(double k) const override {
        if (k == 0) return 0;
        if (k == 1) return 1;
        double m = 2 * k;
        // The halves meet at 0.5 when m = 1. Progress 0.25 gives 0.5 * 2^-5, about 0.016, and 0.75
        // gives about 0.984.
        if (m < 1) return 0.5 * std::pow(2.0, 10 * (m - 1));
        return 0.5 * (2 - std::pow(2.0, -10 * (m - 1)));
    }
    double ease(double t, double b, double c, double d) const override {
        if (t == 0) return b;
        if (t == d) return b + c;
        double u = t / (d * 0.5);
        if (u < 1) return c * 0.5 * std::pow(2.0, 10 * (u - 1)) + b;
        return c * 0.5 * (2 - std::pow(2.0, -10 * (u - 1))) + b;
    }
};

// Family of the exponential curves; every read gives a fresh instance.
class Expo {
public:
    static Ease easeIn() { return std::make_shared<ExpoEaseIn>(); }
    static Ease easeOut() { return std::make_shared<ExpoEaseOut>(); }
    static Ease easeInOut() { return std::make_shared<ExpoEaseInOut>(); }
};

}  // namespace zentrel::motion
