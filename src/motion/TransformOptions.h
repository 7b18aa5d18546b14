#pragma once
// Starts colour and sound tweens of one target (Actuate::transform).

#include <optional>

#include "motion/IGenericActuator.h"
#include "motion/TweenTarget.h"

namespace zentrel::motion {

class TransformOptions {
public:
    TransformOptions(TweenTarget target, double duration, bool overwrite)
        : duration(duration), overwrite(overwrite), target(std::move(target)) {}

    // Tints a display object towards colour (0xRRGGBB): strength 0 no tint, 1 full colour;
    // alpha, when given, is the end alpha multiplier.
    std::shared_ptr<IGenericActuator> color(int color = 0, double strength = 1,
                                            std::optional<double> alpha = std::nullopt) const;
    // Fades or pans the target's sound transform to the values given.
    std::shared_ptr<IGenericActuator> sound(std::optional<double> volume = std::nullopt,
                                            std::optional<double> pan = std::nullopt) const;

    double duration;
    bool overwrite;
    TweenTarget target;
};

}  // namespace zentrel::motion
