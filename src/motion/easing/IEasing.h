#pragma once
// An easing curve: maps a tween's progress (0 at the start, 1 at the end) to the eased
// progress. Evaluations never change the object, so one instance may serve many tweens.

#include <memory>

namespace zentrel::motion {

class IEasing {
public:
    virtual ~IEasing() = default;
    // Eased progress at progress k; 0 at k = 0 and 1 at k = 1 up to the last digit.
    virtual double calculate(double k) const = 0;
    // The same curve applied to values: t elapsed time, b start, c change, d duration
    // (t and d in one unit). The actuators use calculate only.
    virtual double ease(double t, double b, double c, double d) const = 0;
};

using Ease = std::shared_ptr<IEasing>;

}  // namespace zentrel::motion
