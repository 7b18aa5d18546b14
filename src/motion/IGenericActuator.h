#pragma once
// What callers see of a tween: its options. Every setter returns the same actuator, so the
// calls chain: Actuate::tween(...)->ease(Quad::easeOut())->delay(0.5)->onComplete(done).
// Options are set right after the tween started, before the first frame moves anything.

#include <functional>

#include "motion/easing/IEasing.h"
#include "platform/Value.h"

namespace zentrel::motion {

class IGenericActuator {
public:
    virtual ~IGenericActuator() = default;

    // Shows a hidden display object when its alpha tween starts and hides it when the alpha
    // reaches 0 (on by default).
    virtual IGenericActuator* autoVisible(bool flag = true) = 0;
    // Seconds to wait before the tween, and before each repetition.
    virtual IGenericActuator* delay(double seconds) = 0;
    virtual IGenericActuator* ease(Ease easing) = 0;
    // Runs once when the tween finishes (at once when its duration is 0).
    virtual IGenericActuator* onComplete(platform::Function f, platform::ValueList params = {}) = 0;
    // Runs at the end of every run that another follows.
    virtual IGenericActuator* onRepeat(platform::Function f, platform::ValueList params = {}) = 0;
    // Runs after every update.
    virtual IGenericActuator* onUpdate(platform::Function f, platform::ValueList params = {}) = 0;
    // Each repetition runs the other way.
    virtual IGenericActuator* reflect(bool flag = true) = 0;
    // Further runs: n more, or without end when negative.
    virtual IGenericActuator* repeat(int times = -1) = 0;
    // Runs from the end values back to the start values.
    virtual IGenericActuator* reverse(bool flag = true) = 0;
    // "rotation" members turn the shorter way round.
    virtual IGenericActuator* smartRotation(bool flag = true) = 0;
    // Written values are rounded to whole numbers.
    virtual IGenericActuator* snapping(bool flag = true) = 0;

    // The same with a callback that takes no arguments.
    IGenericActuator* onComplete(std::function<void()> f) { return onComplete(wrap(std::move(f))); }
    IGenericActuator* onRepeat(std::function<void()> f) { return onRepeat(wrap(std::move(f))); }
    IGenericActuator* onUpdate(std::function<void()> f) { return onUpdate(wrap(std::move(f))); }

private:
    static platform::Function wrap(std::function<void()> f) {
        return [f = std::move(f)](const platform::ValueList&) {
            f();
            return platform::Value();
        };
    }
};

}  // namespace zentrel::motion
