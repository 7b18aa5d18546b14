#pragma once
// Tints a display object towards a colour through its colour transform ("transform", then its
// "colorTransform": an object with red/green/blue/alphaMultiplier and red/green/blueOffset),
// and fades or pans an object's "soundTransform" (volume, pan). The actuator tweens a
// transform object of its own and assigns it to the target after every update.
//
// The platform's transform objects are reached only by name: a read of "colorTransform" or
// "soundTransform" is taken as a fresh copy, which the actuator resets to the neutral values
// when it needs a new one.

#include <array>

#include "motion/actuators/SimpleActuator.h"

namespace zentrel::motion {

class TransformActuator : public SimpleActuator {
public:
    using SimpleActuator::SimpleActuator;
    static std::shared_ptr<GenericActuator> create(const TweenTarget& target, double duration,
                                                   const platform::Value& properties);

    // Reads the current state again and assigns the end transforms.
    void apply() override;
    void initialize() override;
    void update(double now) override;
    virtual void initializeColor();
    virtual void initializeSound();

    platform::Value endColorTransform;  // null when no colour is tweened
    platform::Value endSoundTransform;  // null when no sound is tweened
    platform::Value tweenColorTransform;
    platform::Value tweenSoundTransform;

private:
    platform::Value newColorTransform() const;
    platform::Value newSoundTransform() const;
    void assignColor(const platform::Value& colorTransform) const;
};

}  // namespace zentrel::motion
