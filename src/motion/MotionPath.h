#pragma once
// A two-dimensional motion path built by chained bezier and line calls: one one-dimensional
// path for x and one for y. Tween a target with Actuate::motionPath and a properties record
// holding x() and y() under the member names to move.

#include <memory>

#include "motion/ComponentPath.h"

namespace zentrel::motion {

class MotionPath {
public:
    MotionPath() : _x(std::make_shared<ComponentPath>()), _y(std::make_shared<ComponentPath>()) {}

    // Appends a quadratic piece to (x, y) through the control point; returns this path.
    MotionPath& bezier(double x, double y, double controlX, double controlY, double strength = 1);
    // Appends a straight piece to (x, y); returns this path.
    MotionPath& line(double x, double y, double strength = 1);

    const std::shared_ptr<ComponentPath>& x() const { return _x; }
    const std::shared_ptr<ComponentPath>& y() const { return _y; }

private:
    std::shared_ptr<ComponentPath> _x;
    std::shared_ptr<ComponentPath> _y;
};

}  // namespace zentrel::motion
