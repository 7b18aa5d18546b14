#pragma once
// Angles, distances, an actor's speed and heading, and list statistics for scripts. Numbers may
// come as values of any kind; actors are reached through their operations by name, so any
// object with "getXCenter", "getYCenter", "getXVelocity" and "getYVelocity" serves.

#include <string>
#include <string_view>

#include "platform/Members.h"
#include "platform/Value.h"

namespace zentrel {

class EasyMath {
public:
    // Radians to degrees: the stored factor, a little above 180/pi.
    static constexpr double DEGREES = 57.29577951308402;

    static double max_list(const platform::Value& list);
    static double min_list(const platform::Value& list);
    static double avg_list(const platform::Value& list);
    static double distance_between_points(const platform::Value& x1, const platform::Value& y1,
                                          const platform::Value& x2, const platform::Value& y2);
    // The direction from (x2, y2) to (x1, y1); radians for the unit "radians", else degrees.
    static double angle_between_points(const std::string& unit, const platform::Value& x1,
                                       const platform::Value& y1, const platform::Value& x2,
                                       const platform::Value& y2);
    // Between the actors' centres; a null actor gives 0 and a log line.
    static double distance_to_target(platform::MemberObject* a, platform::MemberObject* b);
    // The direction from b's centre to a's centre.
    static double angle_to_target(const std::string& unit, platform::MemberObject* a,
                                  platform::MemberObject* b);
    // "magnitude": the speed; "angle (radians)": its direction in radians; else in degrees.
    static double velocity_calc(const std::string& kind, platform::MemberObject* actor);

    // The operations by name, as functions of values; null for a name it lacks.
    static platform::Value getStatic(std::string_view name);
};

}  // namespace zentrel
