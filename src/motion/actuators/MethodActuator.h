#pragma once
// Tweens the arguments of a function: every update calls the function (the target, a function
// value) with arguments eased from the "start" list to the "end" list of its properties.
// Arguments that are not numbers pass unchanged.

#include "motion/actuators/SimpleActuator.h"

namespace zentrel::motion {

class MethodActuator : public SimpleActuator {
public:
    MethodActuator(TweenTarget target, double duration, platform::Value properties);
    static std::shared_ptr<GenericActuator> create(const TweenTarget& target, double duration,
                                                   const platform::Value& properties);

    // Calls the function with the end arguments; a completion that follows (a stop with
    // complete) calls it with them again.
    void apply() override;
    void complete(bool sendEvent = true) override;
    void initialize() override;
    void update(double now) override;

    platform::ValueList currentParameters;
    platform::Value tweenProperties;  // record: "param0", "param1"... hold the current arguments

private:
    void callWithCurrent();
    platform::ValueList& startList() const;
    platform::ValueList& endList() const;
};

}  // namespace zentrel::motion
