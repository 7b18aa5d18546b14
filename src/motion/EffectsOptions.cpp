/*
 * Starts a filter tween by adding the filter reference to the end values under the key "filter",
 * the one record FilterActuator receives.
 */
#include "motion/EffectsOptions.h"

#include "motion/Actuate.h"
#include "motion/actuators/FilterActuator.h"

namespace zentrel::motion {

using platform::Value;

std::shared_ptr<IGenericActuator> EffectsOptions::filter(const Value& reference,
                                                         const Value& properties) const {
    // Anything other than a record is replaced by an empty one.
    Value record = properties.mapRef() ? properties : Value::record();
    record.mapRef()->set("filter", reference);
    return Actuate::tween(target, duration, record, overwrite, &FilterActuator::create);
}

}  // namespace zentrel::motion
