#pragma once
// Base of every actuator: one tween of one target. Holds what the tween is, its easing, its
// options and callbacks, and the steps every actuator shares: writing all end values at once
// (apply), the update callback (change) and finishing (complete). Moving values over time is
// SimpleActuator's work.

#include <memory>
#include <string>
#include <vector>

#include "motion/IGenericActuator.h"
#include "motion/TweenTarget.h"
#include "platform/Value.h"

namespace zentrel::motion {

class GenericActuator : public IGenericActuator, public std::enable_shared_from_this<GenericActuator> {
public:
    // properties: a record of end values by member name, or an object whose members are read
    // as the end values (the tween timer's).
    GenericActuator(TweenTarget target, double duration, platform::Value properties);

    using IGenericActuator::onComplete;
    using IGenericActuator::onRepeat;
    using IGenericActuator::onUpdate;

    IGenericActuator* autoVisible(bool flag = true) override;
    IGenericActuator* delay(double seconds) override;
    IGenericActuator* ease(Ease easing) override;
    IGenericActuator* onComplete(platform::Function f, platform::ValueList params = {}) override;
    IGenericActuator* onRepeat(platform::Function f, platform::ValueList params = {}) override;
    IGenericActuator* onUpdate(platform::Function f, platform::ValueList params = {}) override;
    IGenericActuator* reflect(bool flag = true) override;
    IGenericActuator* repeat(int times = -1) override;
    IGenericActuator* reverse(bool flag = true) override;
    IGenericActuator* smartRotation(bool flag = true) override;
    IGenericActuator* snapping(bool flag = true) override;

    // Writes every end value into the target at once, unconverted; no callback.
    virtual void apply();
    // Runs the update callback, if any.
    virtual void change();
    // Finishes: with sendEvent the update and then the completion callback; in every case the
    // actuator leaves its target's library.
    virtual void complete(bool sendEvent = true);
    virtual void move() {}
    virtual void pause() {}
    virtual void resume() {}
    // Stops when properties is null or shares a name with this tween's properties.
    virtual void stop(const platform::Value& properties, bool complete, bool sendEvent) {}

    // The names of a properties value, in order: a record's fields, an object's members.
    static std::vector<std::string> propertyNames(const platform::Value& properties);
    // The value of one name of a properties value; null when absent.
    static platform::Value propertyValue(const platform::Value& properties, std::string_view name);
    // True only when properties is a record built at run time holding the name.
    static bool hasField(const platform::Value& properties, std::string_view name);

    double duration;
    std::string id;
    platform::Value properties;
    TweenTarget target;

    bool _autoVisible = true;
    double _delay = 0;
    Ease _ease;
    platform::Function _onComplete;
    platform::ValueList _onCompleteParams;
    platform::Function _onRepeat;
    platform::ValueList _onRepeatParams;
    platform::Function _onUpdate;
    platform::ValueList _onUpdateParams;
    bool _reflect = false;
    int _repeat = 0;
    bool _reverse = false;
    bool _smartRotation = false;
    bool _snapping = false;
    // Set once reflect, reverse, smartRotation or snapping was set: the detailed update path.
    bool special = false;
};

}  // namespace zentrel::motion
