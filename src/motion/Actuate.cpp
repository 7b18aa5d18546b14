/*
 * Creates tweens, files them in a map of libraries keyed by target, and controls them from there.
 * tween is the common route: timer, update and motionPath only prepare a target, a record or an
 * actuator class for it. Stopped actuators remove themselves through unload, which also drops an
 * emptied library, so the calls that stop by target walk a copy that keeps the actuators alive
 * meanwhile.
 */
#include "motion/Actuate.h"

#include <algorithm>

#include "motion/EffectsOptions.h"
#include "motion/TransformOptions.h"
#include "motion/TweenTimer.h"
#include "motion/actuators/MethodActuator.h"
#include "motion/actuators/MotionPathActuator.h"
#include "motion/actuators/SimpleActuator.h"

namespace zentrel::motion {

using platform::Value;

// Read at the moment a tween is created without a class of its own, so a new value affects later
// tweens only.
ActuatorClass Actuate::defaultActuator = &SimpleActuator::create;

namespace {

// Gives null for a null pointer or for another implementation of the interface; the callers then
// do nothing.
GenericActuator* asActuator(const std::shared_ptr<IGenericActuator>& a) {
    return dynamic_cast<GenericActuator*>(a.get());
}

// One name or a list of names become a record holding those names.
Value namesRecord(const Value& properties) {
    if (properties.isString()) return Actuate::properties({{properties.asString(), Value()}});
    // Only the names count here, so the values stay null: the list "x", "y" becomes a record with
    // x and y both null.
    if (auto list = properties.listRef()) {
        platform::ValueMap names;
        for (const Value& v : *list) names.set(v.isString() ? v.asString() : v.toString(), Value());
        return Value::record(std::move(names));
    }
    // A record is used as it is, and null passes through to mean every tween of the target.
    return properties;
}

}  // namespace

Value Actuate::properties(std::initializer_list<std::pair<std::string, Value>> fields) {
    platform::ValueMap record;
    for (const auto& [name, value] : fields) record.set(name, value);
    return Value::record(std::move(record));
}

std::shared_ptr<IGenericActuator> Actuate::tween(const TweenTarget& target, double duration,
                                                 const Value& properties, bool overwrite,
                                                 ActuatorClass actuatorClass) {
    if (!target) return nullptr;
    // Written as a negation so that NaN also takes this branch. The overwrite flag has no effect
    // here, because apply stops the tweens sharing a name in either case.
    if (!(duration > 0)) return apply(target, properties, actuatorClass);
    ActuatorClass create = actuatorClass ? actuatorClass : defaultActuator;
    std::shared_ptr<GenericActuator> actuator = create(target, duration, properties);
    if (overwrite) {
        // A stop pass works on the library as it stood: stopped actuators unload themselves.
        Library snapshot = getLibrary(target);
        // Newest first. The new actuator is not filed yet, so this pass cannot stop it.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            (*it)->stop(actuator->properties, false, false);
    }
    // The library is looked up afresh because the stop pass may have emptied and erased it, which
    // would leave an earlier reference dangling.
    getLibrary(target).push_back(actuator);
    actuator->move();
    return actuator;
}

std::shared_ptr<IGenericActuator> Actuate::apply(const TweenTarget& target, const Value& properties,
                                                 ActuatorClass actuatorClass) {
    // Runs before the end values are written, so whatever the stopped tweens' callbacks set on the
    // same members is overwritten by them.
    stop(target, properties, false, true);
    ActuatorClass create = actuatorClass ? actuatorClass : defaultActuator;
    std::shared_ptr<GenericActuator> actuator = create(target, 0, properties);
    actuator->apply();
    return actuator;
}

void Actuate::stop(const TweenTarget& target, const Value& properties, bool complete, bool sendEvent) {
    if (!target) return;
    Value names = namesRecord(properties);
    Library snapshot = getLibrary(target);
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) (*it)->stop(names, complete, sendEvent);
}

void Actuate::stop(const std::shared_ptr<IGenericActuator>& actuator, const Value&, bool complete,
                   bool sendEvent) {
    // The properties argument is ignored: null is passed on, so the actuator stops whole instead
    // of losing single members.
    if (GenericActuator* a = asActuator(actuator)) a->stop(Value(), complete, sendEvent);
}

void Actuate::pause(const TweenTarget& target) {
    if (!target) return;
    Library snapshot = getLibrary(target);
    for (const auto& a : snapshot) a->pause();
}

void Actuate::pause(const std::shared_ptr<IGenericActuator>& actuator) {
    if (GenericActuator* a = asActuator(actuator)) a->pause();
}

void Actuate::resume(const TweenTarget& target) {
    if (!target) return;
    Library snapshot = getLibrary(target);
    for (const auto& a : snapshot) a->resume();
}

void Actuate::resume(const std::shared_ptr<IGenericActuator>& actuator) {
    if (GenericActuator* a = asActuator(actuator)) a->resume();
}

void Actuate::pauseAll() {
    for (auto& [id, library] : targetLibraries)
        for (const auto& a : library) a->pause();
}

void Actuate::resumeAll() {
    for (auto& [id, library] : targetLibraries)
        for (const auto& a : library) a->resume();
}

void Actuate::reset() {
    // Stopping unloads from the libraries being walked: walk copies.
    std::vector<Library> libraries;
    // The copies share ownership, so an actuator that unloads itself during the walk still exists
    // until the walk ends.
    for (auto& [id, library] : targetLibraries) libraries.push_back(library);
    for (const Library& library : libraries)
        for (auto it = library.rbegin(); it != library.rend(); ++it) (*it)->stop(Value(), false, false);
    // Also drops empty libraries, which getLibrary registers for targets that were only looked up.
    targetLibraries.clear();
}

std::shared_ptr<IGenericActuator> Actuate::timer(double duration, ActuatorClass actuatorClass) {
    // Each timer tweens a fresh object from 0 to 1, so it shares its target with no other tween
    // and overwrite can be false.
    auto from = std::make_shared<TweenTimer>(0);
    auto to = std::make_shared<TweenTimer>(1);
    return tween(TweenTarget(from), duration, Value(std::static_pointer_cast<platform::Object>(to)), false,
                 actuatorClass);
}

std::shared_ptr<IGenericActuator> Actuate::update(const Value& function, double duration,
                                                  platform::ValueList start,
                                                  std::optional<platform::ValueList> end, bool overwrite) {
    Value startList = Value::list(std::move(start));
    // Without an end list both entries hold the start arguments, so the function receives the same
    // values on each update.
    Value record =
        properties({{"start", startList}, {"end", end ? Value::list(std::move(*end)) : startList}});
    // The function itself is the target. A second update of the same function therefore finds the
    // first in its library and, with overwrite on, replaces it, since both use the names start and
    // end.
    return tween(TweenTarget(function), duration, record, overwrite, &MethodActuator::create);
}

std::shared_ptr<IGenericActuator> Actuate::motionPath(const TweenTarget& target, double duration,
                                                      const Value& properties, bool overwrite) {
    return tween(target, duration, properties, overwrite, &MotionPathActuator::create);
}

TransformOptions Actuate::transform(const TweenTarget& target, double duration, bool overwrite) {
    return TransformOptions(target, duration, overwrite);
}

EffectsOptions Actuate::effects(const TweenTarget& target, double duration, bool overwrite) {
    return EffectsOptions(target, duration, overwrite);
}

Actuate::Library& Actuate::getLibrary(const TweenTarget& target) {
    return targetLibraries[target.id()];
}

void Actuate::unload(GenericActuator* actuator) {
    // Uses find instead of getLibrary, which would register a library for a target that has none.
    auto it = targetLibraries.find(actuator->target.id());
    if (it == targetLibraries.end()) return;
    Library& library = it->second;
    auto pos =
        std::find_if(library.begin(), library.end(), [&](const auto& a) { return a.get() == actuator; });
    if (pos != library.end()) library.erase(pos);
    // Must come last: erasing the entry destroys the vector that library refers to.
    if (library.empty()) targetLibraries.erase(it);
}

void Actuate::unloadForTarget(const TweenTarget& target) {
    // Only the library's shared references go. An actuator kept alive elsewhere can still unload
    // later, as unload accepts a target without a library.
    targetLibraries.erase(target.id());
}

}  // namespace zentrel::motion
