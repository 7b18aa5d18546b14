/*
 * Builds the one-line text form of a gesture event, writing the payload as a point, a number or
 * null according to what the variant holds.
 */
#include "input/QuorGestureEvent.h"

#include <sstream>

namespace zentrel {

namespace {
// Default stream formatting keeps six significant digits, so 1234.5678 becomes 1234.57.
std::string decimal(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::string QuorGestureEvent::toString() const {
    std::string text = type + "(" + std::to_string(touchPointID) + "): local=(" + decimal(localX) + "," +
                       decimal(localY) + "), stage=(" + decimal(stageX) + "," + decimal(stageY) + "), extra=";
    if (const platform::Point* p = point())
        text += "Point(" + decimal(p->x) + "," + decimal(p->y) + ")";
    else if (std::holds_alternative<double>(extra))
        text += decimal(std::get<double>(extra));
    else
        text += "null";
    return text;
}

}  // namespace zentrel
