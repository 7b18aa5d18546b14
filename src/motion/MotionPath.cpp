/*
 * Builds both axes in step: each call appends one piece of equal strength to x and to y, so the
 * two coordinates change piece at the same progress.
 */
#include "motion/MotionPath.h"

#include "motion/LinearPath.h"

namespace zentrel::motion {

MotionPath& MotionPath::bezier(double x, double y, double controlX, double controlY, double strength) {
    _x->addPath(std::make_shared<BezierPath>(x, controlX, strength));
    _y->addPath(std::make_shared<BezierPath>(y, controlY, strength));
    return *this;
}

MotionPath& MotionPath::line(double x, double y, double strength) {
    _x->addPath(std::make_shared<LinearPath>(x, strength));
    _y->addPath(std::make_shared<LinearPath>(y, strength));
    return *this;
}

}  // namespace zentrel::motion
