/*
 * Replaces the straight-line steps of SimpleActuator with paths: initialize pairs each property
 * with its path, update evaluates the paths at the eased progress, and the repeat and completion
 * handling stays in endOfRun.
 */
#include "motion/actuators/MotionPathActuator.h"

#include "platform/Log.h"

namespace zentrel::motion {

using platform::Value;

namespace {
std::shared_ptr<IComponentPath> pathOf(const Value& v) {
    return std::dynamic_pointer_cast<IComponentPath>(v.objectRef());
}
}  // namespace

std::shared_ptr<GenericActuator> MotionPathActuator::create(const TweenTarget& target, double duration,
                                                            const Value& properties) {
    return std::make_shared<MotionPathActuator>(target, duration, properties);
}

void MotionPathActuator::initialize() {
    for (const std::string& name : propertyNames(properties)) {
        std::shared_ptr<IComponentPath> path = pathOf(propertyValue(properties, name));
        if (!path) {
            platform::trace("Motion path tween: \"" + name + "\" is not a motion path; it is left alone");
            continue;
        }
        bool isField = target.hasField(name);
        // The start is read on the first update, after any delay, rather than at construction.
        path->setStart(getField(target, name).asFloat(0));
        pathDetails.emplace_back(target, name, path, isField);
    }
    detailsLength = static_cast<int>(pathDetails.size());
    initialized = true;
}

void MotionPathActuator::update(double now) {
    if (paused) return;
    // With timeOffset 2, duration 4 and now 3 the position is 0.25; past the end it is held at 1,
    // the value that the test below compares with.
    double position = (now - timeOffset) / duration;
    if (position > 1) position = 1;
    if (!initialized) initialize();

    double fraction = _ease->calculate(special && _reverse ? 1 - position : position);
    for (int i = 0; i < detailsLength; ++i) {
        const PropertyPathDetails& d = pathDetails[i];
        double value = d.path->calculate(fraction);
        setProperty(d, special ? snapped(value, _snapping) : Value(value));
    }

    // False means the tween has completed and its complete() already ran the update callback, so
    // change() must not run again.
    if (position == 1 && !endOfRun(now, true)) return;
    if (sendChange) change();
}

void MotionPathActuator::apply() {
    for (const std::string& name : propertyNames(properties)) {
        if (std::shared_ptr<IComponentPath> path = pathOf(propertyValue(properties, name)))
            target.set(name, Value(path->get_end()));
    }
}

}  // namespace zentrel::motion
