#pragma once
// A straight piece of a one-dimensional motion path.

#include "motion/BezierPath.h"

namespace zentrel::motion {

class LinearPath : public BezierPath {
public:
    LinearPath(double end, double strength) : BezierPath(end, 0, strength) {}
    double calculate(double start, double k) const override { return start + (end - start) * k; }
};

}  // namespace zentrel::motion
