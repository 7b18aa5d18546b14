/*
 * Computes list statistics, distances and angles for scripts, as typed functions and, through
 * getStatic, as functions looked up by name. Loose values pass through number, where an empty one
 * counts as 0, and actors are read by calling their operations by name. A null actor gives 0 and a
 * log line, while an object that lacks the needed operation raises a ScriptError.
 */
#include "behavior/EasyMath.h"

#include <cmath>
#include <map>

#include "core/ScriptError.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

using platform::Value;

// A value as a number: an empty value counts 0.
double number(const Value& v) {
    return v.isNull() ? 0.0 : v.asFloat();
}

double inUnit(const std::string& unit, double radians) {
    // The text must match "radians" exactly; any other unit, an empty one included, gives degrees.
    return unit == "radians" ? radians : radians * EasyMath::DEGREES;
}

// The actor's operation of that name; an object without it fails as a call of an empty
// function would.
double call(platform::MemberObject& actor, std::string_view operation) {
    if (!actor.hasMethod(operation)) throw ScriptError("Null Function Pointer");
    return number(actor.callMethod(operation, {}));
}

// False tells the caller to return 0. The function name goes into the log line, as in
// "EasyMath.angle_to_target - null actor".
bool bothPresent(const char* function, const platform::MemberObject* a, const platform::MemberObject* b) {
    if (a && b) return true;
    platform::trace(std::string("EasyMath.") + function + " - null actor");
    return false;
}

// The first element, then every later one that `better` prefers.
template <class Better>
double pick(const Value& list, Better better) {
    // A value that is no list is treated like an empty list, and the result 0 does not tell either
    // apart from a real 0.
    const auto items = list.listRef();
    if (!items || items->empty()) return 0;
    // Starting from the first element rather than 0 keeps all-negative lists right: the maximum of
    // -5 and -2 is -2. An empty element takes part as 0, so 3, empty, 7 has the minimum 0.
    double result = number(items->front());
    for (size_t i = 1; i < items->size(); ++i)
        if (better(number((*items)[i]), result)) result = number((*items)[i]);
    return result;
}

}  // namespace

double EasyMath::max_list(const Value& list) {
    return pick(list, [](double v, double r) { return v > r; });
}

double EasyMath::min_list(const Value& list) {
    return pick(list, [](double v, double r) { return v < r; });
}

double EasyMath::avg_list(const Value& list) {
    const auto items = list.listRef();
    if (!items || items->empty()) return 0;
    double sum = 0;
    // Empty elements add 0 but still count in the divisor: 4 and an empty value average 2.
    for (const Value& v : *items) sum += number(v);
    return sum / static_cast<double>(items->size());
}

double EasyMath::distance_between_points(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    // For (0, 0) and (3, 4) this is the root of 9 + 16, so 5.
    return std::sqrt(std::pow(number(x1) - number(x2), 2) + std::pow(number(y1) - number(y2), 2));
}

double EasyMath::angle_between_points(const std::string& unit, const Value& x1, const Value& y1,
                                      const Value& x2, const Value& y2) {
    // The second point is subtracted from the first, which fixes the direction: (0, 10) against
    // (0, 0) gives atan2(10, 0), about 90 degrees.
    return inUnit(unit, std::atan2(number(y1) - number(y2), number(x1) - number(x2)));
}

double EasyMath::distance_to_target(platform::MemberObject* a, platform::MemberObject* b) {
    if (!bothPresent("distance_to_target", a, b)) return 0;
    const double dx = call(*a, "getXCenter") - call(*b, "getXCenter");
    const double dy = call(*a, "getYCenter") - call(*b, "getYCenter");
    return std::sqrt(dx * dx + dy * dy);
}

double EasyMath::angle_to_target(const std::string& unit, platform::MemberObject* a,
                                 platform::MemberObject* b) {
    if (!bothPresent("angle_to_target", a, b)) return 0;
    // Swapping a and b turns the result by half a circle. With a at (0, 0) and b at (10, 0), dx is
    // -10 and dy 0, giving about 180 degrees.
    const double dy = call(*a, "getYCenter") - call(*b, "getYCenter");
    const double dx = call(*a, "getXCenter") - call(*b, "getXCenter");
    return inUnit(unit, std::atan2(dy, dx));
}

double EasyMath::velocity_calc(const std::string& kind, platform::MemberObject* actor) {
    // The check takes two actors, so the single one is passed twice.
    if (!bothPresent("velocity_calc", actor, actor)) return 0;
    const double vx = call(*actor, "getXVelocity"), vy = call(*actor, "getYVelocity");
    // With a velocity of 3 and 4 the magnitude is 5, the angle about 0.927 radians, or about 53.13
    // degrees for any other kind.
    if (kind == "magnitude") return std::sqrt(vx * vx + vy * vy);
    return kind == "angle (radians)" ? std::atan2(vy, vx) : std::atan2(vy, vx) * DEGREES;
}

Value EasyMath::getStatic(std::string_view name) {
    using Args = platform::ValueList;
    // Missing arguments read as empty values; an actor argument that is no object as null.
    static const auto arg = [](const Args& a, size_t i) { return i < a.size() ? a[i] : Value(); };
    static const auto object = [](const Args& a, size_t i) {
        return dynamic_cast<platform::MemberObject*>(arg(a, i).objectRef().get());
    };
    // Built on the first call and kept; the keys are views of literals, which live as long as the
    // program.
    static const std::map<std::string_view, platform::Function, std::less<>> table = {
        {"max_list", [](const Args& a) { return Value(max_list(arg(a, 0))); }},
        {"min_list", [](const Args& a) { return Value(min_list(arg(a, 0))); }},
        {"avg_list", [](const Args& a) { return Value(avg_list(arg(a, 0))); }},
        {"distance_between_points",
         [](const Args& a) {
             return Value(distance_between_points(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)));
         }},
        {"angle_between_points",
         [](const Args& a) {
             return Value(
                 angle_between_points(arg(a, 0).asString(), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4)));
         }},
        {"distance_to_target",
         [](const Args& a) { return Value(distance_to_target(object(a, 0), object(a, 1))); }},
        {"angle_to_target",
         [](const Args& a) {
             // The unit comes first, so the actors are arguments 1 and 2, whereas
             // distance_to_target takes them as 0 and 1.
             return Value(angle_to_target(arg(a, 0).asString(), object(a, 1), object(a, 2)));
         }},
        {"velocity_calc",
         [](const Args& a) { return Value(velocity_calc(arg(a, 0).asString(), object(a, 1))); }},
    };
    auto it = table.find(name);
    return it == table.end() ? Value() : Value::function(it->second);
}

}  // namespace zentrel
