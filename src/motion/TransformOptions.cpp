/*
 * Packs colour or sound end values into a record under fixed names and starts a TransformActuator
 * tween with it.
 */
#include "motion/TransformOptions.h"

#include "motion/Actuate.h"
#include "motion/actuators/TransformActuator.h"

namespace zentrel::motion {

using platform::Value;

std::shared_ptr<IGenericActuator> TransformOptions::color(int color, double strength,
                                                          std::optional<double> alpha) const {
    Value record = Actuate::properties({{"colorValue", Value(color)}, {"colorStrength", Value(strength)}});
    // Left out when no alpha is given, so the record then names only the colour and its strength.
    if (alpha) record.mapRef()->set("colorAlpha", Value(*alpha));
    return Actuate::tween(target, duration, record, overwrite, &TransformActuator::create);
}

std::shared_ptr<IGenericActuator> TransformOptions::sound(std::optional<double> volume,
                                                          std::optional<double> pan) const {
    // Starts empty and takes only the values given; with neither, the tween still starts, with no
    // names in its record.
    Value record = Value::record();
    if (volume) record.mapRef()->set("soundVolume", Value(*volume));
    if (pan) record.mapRef()->set("soundPan", Value(*pan));
    return Actuate::tween(target, duration, record, overwrite, &TransformActuator::create);
}

}  // namespace zentrel::motion
