/*
 * Finds one filter in the target's list at construction, eases its members through the inherited
 * update, and writes the list back to the target after an update or apply. The filter kept at
 * construction is the one tweened throughout, even if the list changes later. With no filter
 * found, initialize builds no details and putBack returns at once.
 */
#include "motion/actuators/FilterActuator.h"

namespace zentrel::motion {

using platform::Value;

namespace {
bool isOfClass(const Value& v, const std::string& className) {
    auto o = v.objectRef();
    return o && o->className() == className;
}
}  // namespace

FilterActuator::FilterActuator(TweenTarget target, double duration, Value props)
    : SimpleActuator(std::move(target), duration, std::move(props)) {
    Value reference = propertyValue(properties, "filter");
    auto filters = getField(this->target, "filters").listRef();
    if (reference.isString()) {
        filterClass = reference.asString();
        if (filters)
            for (const Value& f : *filters)
                if (isOfClass(f, filterClass)) filter = f;
    } else {
        filterIndex = reference.asInt();
        if (filters && filterIndex >= 0 && static_cast<size_t>(filterIndex) < filters->size())
            filter = (*filters)[filterIndex];
    }
}

std::shared_ptr<GenericActuator> FilterActuator::create(const TweenTarget& target, double duration,
                                                        const Value& properties) {
    return std::make_shared<FilterActuator>(target, duration, properties);
}

void FilterActuator::initialize() {
    if (!filter.isNull()) {
        TweenTarget tweened(filter);
        for (const std::string& name : propertyNames(properties)) {
            // "filter" picks the filter and is not one of its members, so it is not tweened.
            if (name == "filter") continue;
            double start = getField(tweened, name).asFloat(0);
            double end = propertyValue(properties, name).asFloat(0);
            propertyDetails.emplace_back(tweened, name, start, end - start, true);
        }
    }
    detailsLength = static_cast<int>(propertyDetails.size());
    initialized = true;
}

void FilterActuator::putBack() const {
    if (filter.isNull()) return;
    Value list = getField(target, "filters");
    auto filters = list.listRef();
    if (!filters) return;
    // filterIndex stays -1 when a class name was given. A position is checked against the size
    // again because the list may have become shorter since construction.
    if (filterIndex == -1) {
        for (Value& f : *filters)
            if (isOfClass(f, filterClass)) f = filter;
    } else if (static_cast<size_t>(filterIndex) < filters->size()) {
        (*filters)[filterIndex] = filter;
    }
    setField(target, "filters", list);
}

void FilterActuator::update(double now) {
    // The base update may finish the tween and run its completion callback, so the list is put
    // back after that callback.
    SimpleActuator::update(now);
    putBack();
}

void FilterActuator::apply() {
    if (!filter.isNull()) {
        TweenTarget tweened(filter);
        for (const std::string& name : propertyNames(properties))
            if (name != "filter") setField(tweened, name, propertyValue(properties, name));
    }
    putBack();
}

}  // namespace zentrel::motion
