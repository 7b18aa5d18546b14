#pragma once

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class QuadEaseIn : public IEasing {
public:
    double calculate(double k) const override { return k * k; }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class QuadEaseOut : public IEasing {
public:
    double calculate(double k) const override { return -k * (k - 2); }
    double ease(double t, double b, double c, double d) const override { return c * calculate(t / d) + b; }
};

class QuadEaseInOut : public IEasing {
public:
    double calculate(double k) const override { return curve(k + k); }
    double ease(double t, double b, double c, double d) const override {
        return c * curve(t / (d * 0.5)) + b;
    }

private:
    // m is twice the progress; the first half while m < 1.
    static double curve(double m) {
        if (m < 1) return 0.5 * m * m;
        return -0.5 * ((m - 1) * (m - 3) - 1);
    }
};

// Family of the quadratic curves; every read gives a fresh instance.
class Quad {
public:
    static Ease easeIn() { return std::make_shared<QuadEaseIn>(); }
    static Ease easeOut() { return std::make_shared<QuadEaseOut>(); }
    static Ease easeInOut() { return std::make_shared<QuadEaseInOut>(); }
};

}  // namespace zentrel::motion
