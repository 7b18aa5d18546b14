#pragma once
// One quadratic piece of a one-dimensional motion path.

namespace zentrel::motion {

class BezierPath {
public:
    // Note the order: the end value first, then the control value.
    BezierPath(double end, double control, double strength)
        : control(control), end(end), strength(strength) {}
    virtual ~BezierPath() = default;

    // The piece's value at local progress k (not clamped) when it begins at start.
    virtual double calculate(double start, double k) const {
        double j = 1 - k;
        return (j + j) * k * control + j * j * start + k * k * end;
    }

    double control;
    double end;
    double strength;  // the piece's share of the whole path's progress
};

}  // namespace zentrel::motion
