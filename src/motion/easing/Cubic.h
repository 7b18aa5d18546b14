/*
 * Eases with the third power of the progress, accelerating, decelerating or doing one after the
 * other. ease scales the curve of calculate to a start and a change, and needs a d other than 0.
 */
#pragma once

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class CubicEaseIn : public IEasing {
public:
    double calculate(double k) const override { return k * k * k; }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class CubicEaseOut : public IEasing {
public:
    // n runs from -1 to 0, so its cube rises from -1 to 0 and the added 1 lifts it into range: k =
    // 0.5 gives 1 - 0.125 = 0.875.
    double calculate(double k) const override {
        double n = k - 1;
        return n * n * n + 1;
    }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class CubicEaseInOut : public IEasing {
public:
    double calculate(double k) const override { return curve(k + k); }
    double ease(double t, double b, double c, double d) const override {
        return c * curve(t / (d * 0.5)) + b;
    }

private:
    // m is twice the progress; the first half while m < 1.
    static double curve(double m) {
        // Both halves give 0.5 at m = 1, so there is no jump. Progress 0.25 gives m = 0.5 and
        // 0.0625; progress 0.75 gives m = 1.5, n = -0.5 and 0.9375.
        if (m < 1) return 0.5 * m * m * m;
        double n = m - 2;
        return 0.5 * (n * n * n + 2);
    }
};

// Family of the cubic curves; every read gives a fresh instance.
class Cubic {
public:
    static Ease easeIn() { return std::make_shared<CubicEaseIn>(); }
    static Ease easeOut() { return std::make_shared<CubicEaseOut>(); }
    static Ease easeInOut() { return std::make_shared<CubicEaseInOut>(); }
};

}  // namespace zentrel::motion
