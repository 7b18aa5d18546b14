/*
 * Eases with the fourth power of the progress, which stays flatter at the slow end than the cubic
 * curves. ease scales the curve of calculate to a start and a change, and needs a d other than 0.
 */
#pragma once

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class QuartEaseIn : public IEasing {
public:
    double calculate(double k) const override { return k * k * k * k; }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class QuartEaseOut : public IEasing {
public:
    // An even power loses the sign of n, so the term is subtracted from 1 here: k = 0.5 gives n =
    // -0.5 and 1 - 0.0625 = 0.9375.
    double calculate(double k) const override {
        double n = k - 1;
        return -(n * n * n * n - 1);
    }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class QuartEaseInOut : public IEasing {
public:
    double calculate(double k) const override { return curve(k + k); }
    double ease(double t, double b, double c, double d) const override {
        return c * curve(t / (d * 0.5)) + b;
    }

private:
    // m is twice the progress; the first half while m < 1.
    static double curve(double m) {
        // Both halves give 0.5 at m = 1. Progress 0.25 gives m = 0.5 and 0.03125; progress 0.75
        // gives n = -0.5 and 0.96875.
        if (m < 1) return 0.5 * m * m * m * m;
        double n = m - 2;
        return -0.5 * (n * n * n * n - 2);
    }
};

// Family of the quartic curves; every read gives a fresh instance.
class Quart {
public:
    static Ease easeIn() { return std::make_shared<QuartEaseIn>(); }
    static Ease easeOut() { return std::make_shared<QuartEaseOut>(); }
    static Ease easeInOut() { return std::make_shared<QuartEaseInOut>(); }
};

}  // namespace zentrel::motion
