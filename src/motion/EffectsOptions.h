#pragma once
// Starts filter tweens of one display object (Actuate::effects).

#include "motion/IGenericActuator.h"
#include "motion/TweenTarget.h"

namespace zentrel::motion {

class EffectsOptions {
public:
    EffectsOptions(TweenTarget target, double duration, bool overwrite)
        : duration(duration), overwrite(overwrite), target(std::move(target)) {}

    // Tweens the members of one filter of the target's "filters" list to the values of the
    // properties record. The filter is chosen by class name (a text: the last filter of that
    // class) or by position (an integer).
    std::shared_ptr<IGenericActuator> filter(const platform::Value& reference,
                                             const platform::Value& properties) const;

    double duration;
    bool overwrite;
    TweenTarget target;
};

}  // namespace zentrel::motion
