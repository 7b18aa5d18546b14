/*
 * Eases with a cubic that leaves the range 0 to 1 on its way: below 0 near the start, above 1 near
 * the end, or both. In each class ease feeds the curve used by calculate with t / d and scales the
 * result by the change, so d must not be 0.
 */
#pragma once
// Curves that overshoot by s (1.70158 from the family: about 10 %).

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class BackEaseIn : public IEasing {
public:
    explicit BackEaseIn(double s) : s(s) {}
    // Negative while k < s / (s + 1), about 0.63 for s = 1.70158; at k = 1 it is (s + 1) - s = 1.
    double calculate(double k) const override { return k * k * ((s + 1) * k - s); }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
    double s;
};

class BackEaseOut : public IEasing {
public:
    explicit BackEaseOut(double s) : s(s) {}
    // The ease-in curve turned round, 1 - in(1 - k), so it lies above 1 from about k = 0.37 until
    // the end.
    double calculate(double k) const override {
        double n = k - 1;
        return n * n * ((s + 1) * n + s) + 1;
    }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
    double s;
};

class BackEaseInOut : public IEasing {
public:
    explicit BackEaseInOut(double s) : s(s) {}
    double calculate(double k) const override { return curve(2 * k); }
    double ease(double t, double b, double c, double d) const override {
        return c * curve(t / (d * 0.5)) + b;
    }
    double s;

private:
    double curve(double m) const {
        // Each half is scaled by 0.5, which would halve the overshoot; the larger S, about 2.59,
        // brings it back to about 10 %.
        double S = s * 1.525;
        if (m < 1) return 0.5 * (m * m * ((S + 1) * m - S));
        double n = m - 2;
        return 0.5 * (n * n * ((S + 1) * n + S) + 2);
    }
};

// Family of the overshooting curves; every read gives a fresh instance.
class Back {
public:
    static Ease easeIn() { return std::make_shared<BackEaseIn>(1.70158); }
    static Ease easeOut() { return std::make_shared<BackEaseOut>(1.70158); }
    static Ease easeInOut() { return std::make_shared<BackEaseInOut>(1.70158); }
};

}  // namespace zentrel::motion
