#pragma once
// The tween library's entry point. A caller names a target, a duration in seconds and a
// record of end values; Actuate creates an actuator that moves each named member of the target
// from its current value to the end value, files it in the target's library (its actuators,
// oldest first), starts it and hands back its options. By target it also stops, pauses,
// resumes or applies tweens at once. It never runs per frame itself: the engine drives
// SimpleActuator::stage_onEnterFrame.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motion/IGenericActuator.h"
#include "motion/TweenTarget.h"
#include "motion/actuators/GenericActuator.h"
#include "motion/easing/Expo.h"
#include "platform/Value.h"

namespace zentrel::motion {

class TransformOptions;
class EffectsOptions;

// Creates an actuator of one class from (target, duration, properties).
using ActuatorClass = std::shared_ptr<GenericActuator> (*)(const TweenTarget&, double,
                                                           const platform::Value&);

class Actuate {
public:
    using Library = std::vector<std::shared_ptr<GenericActuator>>;

    static ActuatorClass defaultActuator;
    // The ease every new actuator starts with; one instance shared by them all.
    static inline Ease defaultEase = std::make_shared<ExpoEaseOut>();
    // Each target's library, by the target's identity.
    static inline std::unordered_map<const void*, Library> targetLibraries;

    // A record of end values: Actuate::properties({{"x", 100.0}, {"alpha", 0}}).
    static platform::Value properties(std::initializer_list<std::pair<std::string, platform::Value>> fields);

    // Starts a tween; none when the target is absent. A duration not above 0 applies the end
    // values at once. With overwrite, every tween of the target sharing a name stops whole,
    // silently.
    static std::shared_ptr<IGenericActuator> tween(const TweenTarget& target, double duration,
                                                   const platform::Value& properties, bool overwrite = true,
                                                   ActuatorClass actuatorClass = nullptr);
    // Stops the target's tweens that share a name (with their callbacks), then writes every
    // end value at once. The actuator returned is not filed or started.
    static std::shared_ptr<IGenericActuator> apply(const TweenTarget& target,
                                                   const platform::Value& properties,
                                                   ActuatorClass actuatorClass = nullptr);
    // Stops the target's tweens that move any of the names (a record, one name as text or a
    // list of names; null: all). complete jumps them to their end values first; sendEvent
    // runs their update and completion callbacks.
    static void stop(const TweenTarget& target, const platform::Value& properties = {}, bool complete = false,
                     bool sendEvent = true);
    // Stops that one actuator, whatever its properties.
    static void stop(const std::shared_ptr<IGenericActuator>& actuator,
                     const platform::Value& properties = {}, bool complete = false, bool sendEvent = true);
    static void pause(const TweenTarget& target);
    static void pause(const std::shared_ptr<IGenericActuator>& actuator);
    static void resume(const TweenTarget& target);
    static void resume(const std::shared_ptr<IGenericActuator>& actuator);
    static void pauseAll();
    static void resumeAll();
    // Stops every tween silently and forgets every library.
    static void reset();
    // A tween of nothing that lasts duration seconds: use its callbacks.
    static std::shared_ptr<IGenericActuator> timer(double duration, ActuatorClass actuatorClass = nullptr);
    // Calls the function (a function value) every update with arguments tweened from start to
    // end (none: the start arguments throughout). Non-numeric arguments pass unchanged.
    static std::shared_ptr<IGenericActuator> update(const platform::Value& function, double duration,
                                                    platform::ValueList start = {},
                                                    std::optional<platform::ValueList> end = std::nullopt,
                                                    bool overwrite = true);
    // Tweens members along motion paths: properties holds a ComponentPath per name.
    static std::shared_ptr<IGenericActuator> motionPath(const TweenTarget& target, double duration,
                                                        const platform::Value& properties,
                                                        bool overwrite = true);
    static TransformOptions transform(const TweenTarget& target, double duration = 0, bool overwrite = true);
    static EffectsOptions effects(const TweenTarget& target, double duration = 0, bool overwrite = true);

    // The target's library, registered when missing.
    static Library& getLibrary(const TweenTarget& target);
    // Removes the actuator from its target's library; an emptied library is forgotten.
    static void unload(GenericActuator* actuator);
    // Forgets the target's library without stopping anything.
    static void unloadForTarget(const TweenTarget& target);
};

}  // namespace zentrel::motion
