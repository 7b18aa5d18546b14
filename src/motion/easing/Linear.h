#pragma once

#include "motion/easing/IEasing.h"

namespace zentrel::motion {

class LinearEaseNone : public IEasing {
public:
    double calculate(double k) const override { return k; }
    double ease(double t, double b, double c, double d) const override { return c * t / d + b; }
};

// Family of the linear curve; every read gives a fresh instance.
class Linear {
public:
    static Ease easeNone() { return std::make_shared<LinearEaseNone>(); }
};

}  // namespace zentrel::motion
