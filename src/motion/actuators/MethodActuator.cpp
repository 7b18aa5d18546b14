#include "motion/actuators/MethodActuator.h"

#include <string>

namespace zentrel::motion {

using platform::Value;

namespace {
std::string paramName(size_t i) {
    return "param" + std::to_string(i);
}
}  // namespace

MethodActuator::MethodActuator(TweenTarget target, double duration, Value props)
    : SimpleActuator(std::move(target), duration, std::move(props)), tweenProperties(Value::record()) {
    auto record = properties.mapRef();
    if (!record) {
        properties = Value::record();
        record = properties.mapRef();
    }
    if (!record->get("start").listRef()) record->set("start", Value::list());
    if (!record->get("end").listRef()) record->set("end", record->get("start"));
    currentParameters.resize(startList().size());
}

std::shared_ptr<GenericActuator> MethodActuator::create(const TweenTarget& target, double duration,
                                                        const Value& properties) {
    return std::make_shared<MethodActuator>(target, duration, properties);
}

platform::ValueList& MethodActuator::startList() const {
    return *properties.mapRef()->get("start").listRef();
}
platform::ValueList& MethodActuator::endList() const {
    return *properties.mapRef()->get("end").listRef();
}

void MethodActuator::initialize() {
    TweenTarget record(tweenProperties);
    const platform::ValueList& start = startList();
    const platform::ValueList& end = endList();
    for (size_t i = 0; i < start.size(); ++i) {
        std::string name = paramName(i);
        record.set(name, start[i]);
        if (start[i].isNumber()) {
            double from = start[i].asFloat();
            // An end list that is shorter, or holds no number there, leaves the argument still.
            double to = i < end.size() && end[i].isNumber() ? end[i].asFloat() : from;
            propertyDetails.emplace_back(record, name, from, to - from, true);
        }
    }
    detailsLength = static_cast<int>(propertyDetails.size());
    initialized = true;
}

void MethodActuator::callWithCurrent() {
    // Before the first update the arguments are the start ones.
    if (!initialized) initialize();
    // initialize wrote "param0", "param1"... in that order, one per start argument.
    const auto& params = tweenProperties.mapRef()->items();
    currentParameters.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) currentParameters[i] = params[i].second;
    if (const platform::Function* f = target.value().functionRef()) (*f)(currentParameters);
}

void MethodActuator::update(double now) {
    SimpleActuator::update(now);
    if (active) callWithCurrent();
}

void MethodActuator::complete(bool sendEvent) {
    auto self = weak_from_this().lock();
    callWithCurrent();
    SimpleActuator::complete(sendEvent);
}

void MethodActuator::apply() {
    // The end arguments also become the current ones, so that a completion call that follows
    // carries them rather than those of the last update.
    if (!initialized) initialize();
    TweenTarget record(tweenProperties);
    const platform::ValueList& end = endList();
    for (size_t i = 0; i < end.size() && i < currentParameters.size(); ++i) record.set(paramName(i), end[i]);
    if (const platform::Function* f = target.value().functionRef()) (*f)(end);
}

}  // namespace zentrel::motion
