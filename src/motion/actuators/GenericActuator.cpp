/*
 * Keeps a tween's options and gives the steps common to the actuators. The setters store their
 * arguments and return this so that calls can be chained; four of them also raise special, and
 * onComplete can finish a tween of zero duration on the spot. End values are read through
 * propertyNames and propertyValue, which accept a record or an object with a member table.
 */
#include "motion/actuators/GenericActuator.h"

#include "motion/Actuate.h"

namespace zentrel::motion {

using platform::Value;

GenericActuator::GenericActuator(TweenTarget target, double duration, Value properties)
    : duration(duration),
      properties(std::move(properties)),
      target(std::move(target)),
      _ease(Actuate::defaultEase) {}

IGenericActuator* GenericActuator::autoVisible(bool flag) {
    _autoVisible = flag;
    return this;
}

IGenericActuator* GenericActuator::delay(double seconds) {
    _delay = seconds;
    return this;
}

IGenericActuator* GenericActuator::ease(Ease easing) {
    _ease = std::move(easing);
    return this;
}

IGenericActuator* GenericActuator::onComplete(platform::Function f, platform::ValueList params) {
    _onComplete = std::move(f);
    _onCompleteParams = std::move(params);
    // With no duration there is nothing to wait for: the tween finishes here, through the virtual
    // complete(), once the callback and its parameters are stored. Options chained after this call
    // come too late for that completion, onUpdate among them.
    if (duration == 0) complete(true);
    return this;
}

IGenericActuator* GenericActuator::onRepeat(platform::Function f, platform::ValueList params) {
    _onRepeat = std::move(f);
    _onRepeatParams = std::move(params);
    return this;
}

IGenericActuator* GenericActuator::onUpdate(platform::Function f, platform::ValueList params) {
    _onUpdate = std::move(f);
    _onUpdateParams = std::move(params);
    return this;
}

IGenericActuator* GenericActuator::reflect(bool flag) {
    _reflect = flag;
    special = true;
    return this;
}

IGenericActuator* GenericActuator::repeat(int times) {
    _repeat = times;
    return this;
}

IGenericActuator* GenericActuator::reverse(bool flag) {
    _reverse = flag;
    special = true;
    return this;
}

IGenericActuator* GenericActuator::smartRotation(bool flag) {
    _smartRotation = flag;
    special = true;
    return this;
}

IGenericActuator* GenericActuator::snapping(bool flag) {
    _snapping = flag;
    special = true;
    return this;
}

void GenericActuator::apply() {
    for (const std::string& name : propertyNames(properties))
        target.set(name, propertyValue(properties, name));
}

void GenericActuator::change() {
    if (_onUpdate) _onUpdate(_onUpdateParams);
}

void GenericActuator::complete(bool sendEvent) {
    // Unloading may drop the library's reference, the last one of an actuator that was never
    // started; keep it alive to the end of this call.
    auto self = weak_from_this().lock();
    if (sendEvent) {
        change();
        if (_onComplete) _onComplete(_onCompleteParams);
    }
    // The unload comes after both callbacks, so they run before the actuator leaves its library.
    Actuate::unload(this);
}

std::vector<std::string> GenericActuator::propertyNames(const Value& properties) {
    std::vector<std::string> names;
    if (auto record = properties.mapRef()) {
        names.reserve(record->size());
        for (const auto& entry : *record) names.push_back(entry.first);
    } else if (auto* object = dynamic_cast<platform::MemberObject*>(properties.objectRef().get())) {
        // Members without a getter are left out, since they have no end value to read.
        for (const platform::Member& m : object->memberTable().lines())
            if (m.get) names.emplace_back(m.name);
    }
    return names;
}

Value GenericActuator::propertyValue(const Value& properties, std::string_view name) {
    if (auto record = properties.mapRef()) return record->get(name);
    if (auto* object = dynamic_cast<platform::MemberObject*>(properties.objectRef().get()))
        return object->getProperty(name);
    return Value();
}

// Gives false for an object's members even when propertyValue could read them, so checks built on
// it, such as the alpha test in SimpleActuator::move, apply to records only.
bool GenericActuator::hasField(const Value& properties, std::string_view name) {
    auto record = properties.mapRef();
    return record && record->has(name);
}

}  // namespace zentrel::motion
