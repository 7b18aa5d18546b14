/*
 * Collects helpers for lists, maps, ranges, geometry and packed colours, along with display tree
 * cleanup and saving maps to local storage. Most helpers depend on their arguments alone. The
 * camera, volume, pan and time functions instead keep values between calls, and timeFlag and
 * set_time share one time stamp. Saving and loading both go through a SharedObject found by file
 * name, so the same name must be used for both.
 */
#include "core/utils/Utils.h"

#include <algorithm>
#include <exception>

#include "platform/Clock.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"
#include "platform/SharedObject.h"

namespace zentrel {

using platform::Value;
using platform::ValueList;
using platform::ValueMap;

// Gives the first match when the value occurs more than once. The -1 for a missing value matters
// to next, which adds one to it and so lands on the first option.
int32_t Utils::indexOf(const ValueList& list, const Value& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int32_t>(i);
    return -1;
}

bool Utils::contains(const ValueList& list, const Value& value) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == value) return true;
    return false;
}

void Utils::removeValueFromArray(ValueList& list, const Value& value) {
    // Walks backwards so that an erase shifts only elements already checked; going forwards, the
    // second of two equal neighbours would be skipped.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == value) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void Utils::clear(ValueList& list) {
    list.clear();
}

Value Utils::next(const Value& current, const ValueList& options, bool loop) {
    const int32_t n = static_cast<int32_t>(options.size());
    if (n == 0) {
        platform::trace("Utils.next: no options to choose from");
        return Value();
    }
    // With three options and the last one current, i + 1 is 3: looping wraps it to 0, otherwise it
    // is held at 2.
    const int32_t i = indexOf(options, current);
    return options[static_cast<size_t>(loop ? (i + 1) % n : std::min(i + 1, n - 1))];
}

Value Utils::prev(const Value& current, const ValueList& options, bool loop) {
    const int32_t n = static_cast<int32_t>(options.size());
    if (n == 0) {
        platform::trace("Utils.prev: no options to choose from");
        return Value();
    }
    // With three options and the first one current, looping gives (0 + 3 - 1) % 3 = 2, the last
    // option; without looping the index stays at 0.
    const int32_t i = indexOf(options, current);
    // i is at least -1, so i + n - 1 is at least -1 and the remainder is never negative but for
    // n = 1, where it is 0.
    const int32_t k = loop ? (i + n - 1) % n : std::max(i - 1, 0);
    return options[static_cast<size_t>(std::max(k, 0))];
}

// Toggles between two values. A current value that equals neither gives a, so the toggle always
// lands on one of the pair.
Value Utils::swap(const Value& current, const Value& a, const Value& b) {
    return current == a ? b : a;
}

// Lists the numbers from one end towards the other, leaving out skip numbers between entries. The
// end is included only if a step lands on it: 0 to 10 with skip 4 gives 0, 5, 10, but with skip 3
// gives 0, 4, 8. Equal ends give one entry, and from above to counts down.
ValueList Utils::frames(int32_t from, int32_t to, int32_t skip) {
    ValueList out;
    if (skip < 0) {
        platform::trace("Utils.frames: skip " + std::to_string(skip) + " is negative; no frames");
        return out;
    }
    // The step and the counter are 64-bit because the last addition may pass the 32-bit limit
    // before the loop test ends the run.
    const int64_t step = int64_t{skip} + 1;
    if (from < to) {
        for (int64_t v = from; v <= to; v += step) out.emplace_back(static_cast<int>(v));
    } else {
        for (int64_t v = from; v >= to; v -= step) out.emplace_back(static_cast<int>(v));
    }
    return out;
}

bool Utils::mapContainsValue(const ValueMap& map, const Value& value) {
    for (const auto& [key, v] : map)
        if (v == value) return true;
    return false;
}

int32_t Utils::mapCount(const ValueMap& map) {
    int32_t count = 0;
    for ([[maybe_unused]] const auto& entry : map) ++count;
    return count;
}

// Any type other than exactly "keys" selects the values.
ValueList Utils::mapToList(const ValueMap& map, std::string_view type) {
    ValueList out;
    const bool keys = type == "keys";
    for (const auto& [key, v] : map) out.push_back(keys ? Value(key) : v);
    return out;
}

ValueMap Utils::copyMap(const ValueMap& map) {
    ValueMap copy;
    for (const auto& [key, v] : map) copy.set(key, v);
    return copy;
}

// Accepts only the exact lower-case text; "True", "1" and values that are not strings give false.
bool Utils::toBoolean(const Value& value) {
    return value.isString() && value.asString() == "true";
}

int32_t Utils::sign(double value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// The min and max stop the step at the target instead of passing it: from 3 towards 10 by 4 gives
// 7, and from 9 gives 10. The amount is a distance, so it should not be negative.
double Utils::approach(double value, double target, double amount) {
    return value < target ? std::min(value + amount, target) : std::max(value - amount, target);
}

// Takes its bounds in either order, which scaleClamp needs for target ranges that run downwards:
// -20 with min 100 and max 0 gives 0.
double Utils::clamp(double value, double min, double max) {
    if (max > min) {
        if (value < min) return min;
        if (value >= max) return max;
        return value;
    }
    if (value < max) return max;
    if (value > min) return min;
    return value;
}

// Maps one range linearly onto another, and values outside the first land outside the second. The
// bounds min and max must differ, as their difference is the divisor.
double Utils::scale(double value, double min, double max, double min2, double max2) {
    return min2 + (value - min) / (max - min) * (max2 - min2);
}

double Utils::scaleClamp(double value, double min, double max, double min2, double max2) {
    return clamp(scale(value, min, max, min2, max2), min2, max2);
}

double Utils::angle(double x1, double y1, double x2, double y2) {
    // atan2 gives negative angles for directions with falling y, and a full turn is added to
    // these: from (0, 0) to (0, -1), -90 becomes 270.
    double a = std::atan2(y2 - y1, x2 - x1) * DEG;
    return a < 0 ? a + 360 : a;
}

double Utils::distance(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

// Enough for comparing distances, as it keeps their order and spares the square root.
double Utils::distanceSquared(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// When the rectangles overlap on one axis, the distance is the plain gap along the other.
// Otherwise it runs between the nearest corners: a 10 by 10 rectangle at (0, 0) and one at (13,
// 14) have gaps of 3 and 4, so 5.
double Utils::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                            double h2) {
    if (x2 + w2 > x1 && x2 < x1 + w1) {
        if (y2 + h2 > y1 && y2 < y1 + h1) return 0;
        return y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
    }
    if (y2 + h2 > y1 && y2 < y1 + h1) return x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
    // For a rectangle to the left or above, the gap comes out negative; squaring removes the sign.
    const double dx = x2 < x1 ? x2 + w2 - x1 : x2 - (x1 + w1);
    const double dy = y2 < y1 ? y2 + h2 - y1 : y2 - (y1 + h1);
    return std::sqrt(dx * dx + dy * dy);
}

// Points on the border count as inside and give 0. Beside an edge the distance is measured
// straight to it, and diagonally outside it is measured to the nearest corner.
double Utils::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
    if (px >= rx && px <= rx + rw) {
        if (py >= ry && py <= ry + rh) return 0;
        return py > ry ? py - (ry + rh) : ry - py;
    }
    if (py >= ry && py <= ry + rh) return px > rx ? px - (rx + rw) : rx - px;
    const double cx = px > rx ? rx + rw : rx;
    const double cy = py > ry ? ry + rh : ry;
    return distance(px, py, cx, cy);
}

int32_t Utils::colorLerp(int32_t fromColor, int32_t toColor, double t) {
    if (t <= 0) return fromColor;
    if (t >= 1) return toColor;
    const auto from = static_cast<uint32_t>(fromColor);
    const auto to = static_cast<uint32_t>(toColor);
    uint32_t result = 0;
    // Blends all four bytes separately, the top one included, so no carry passes between channels.
    // Truncation leans towards the starting colour: halfway from 0 to 255 gives 127, but from 255
    // to 0 gives 128.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int32_t a = static_cast<int32_t>((from >> shift) & 0xFF);
        const int32_t b = static_cast<int32_t>((to >> shift) & 0xFF);
        // |t * (b - a)| < 255, so the truncation is in range.
        const int32_t channel = a + static_cast<int32_t>(std::trunc(t * (b - a)));
        result |= static_cast<uint32_t>(channel) << shift;
    }
    return static_cast<int32_t>(result);
}

int32_t Utils::getColorRGB(int32_t R, int32_t G, int32_t B) {
    // Unsigned shifts: parts beyond 8 bits (or negative ones) wrap as 32-bit words do.
    return static_cast<int32_t>((static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) |
                                static_cast<uint32_t>(B));
}

void Utils::setCamera(double x, double y) {
    camera.x = x;
    camera.y = y;
}

void Utils::resetCamera() {
    camera.x = camera.y = 0;
}

// Negative volumes become 0, but there is no upper limit. The return value is the one stored,
// which may differ from the argument.
double Utils::set_volume(double value) {
    if (value < 0) value = 0;
    if (value != _volume) _volume = value;
    return _volume;
}

double Utils::set_pan(double value) {
    if (value < -1) value = -1;
    if (value > 1) value = 1;
    if (value != _pan) _pan = value;
    return _pan;
}

double Utils::set_time(double value) {
    _time = value;
    return value;
}

// Returns the seconds since the previous call and restarts the measurement. A set_time in between
// replaces the starting stamp, so it changes the next result.
double Utils::timeFlag() {
    const double stamp = platform::getTimer() / 1000.0;
    const double passed = stamp - _time;
    _time = stamp;
    return passed;
}

}  // namespace zentrel

namespace zentrel {

// ---- display tree and storage ----------------------------------------------------------------

void Utils::removeAllChildren(platform::DisplayObjectContainer& container) {
    // Takes index 0 each time because the children move up after a removal; a rising index would
    // skip some. Nested containers are emptied before they are detached.
    while (container.numChildren() > 0) {
        platform::DisplayObject* child = container.getChildAt(0);
        if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(child)) removeAllChildren(*inner);
        container.removeChild(child);
    }
}

void Utils::demouse(platform::DisplayObjectContainer& container) {
    const int count = container.numChildren();
    for (int i = 0; i < count; ++i) {
        if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(container.getChildAt(i)))
            demouse(*inner);
        container.mouseChildren = false;
        container.mouseEnabled = false;
    }
}

void Utils::saveMap(const platform::ValueMap& map, const std::string& fileName,
                    const std::function<void(bool)>& onComplete) {
    std::unique_ptr<platform::SharedObject> so = platform::SharedObject::getLocal(fileName);
    // Merges into the stored data: keys saved earlier under this name and absent from the map stay
    // in the store.
    for (const auto& [key, value] : map) so->data.set(key, value);
    platform::SharedObjectFlushStatus status;
    // A failed flush that throws a standard exception is logged and reported as false, so it does
    // not reach the caller.
    try {
        status = so->flush();
    } catch (const std::exception& e) {
        platform::trace("Error: Failed to save - " + fileName + " - " + e.what());
        if (onComplete) onComplete(false);
        return;
    }
    platform::trace(platform::flushStatusName(status));
    // The store writes synchronously and always answers FLUSHED, so the caller always hears back.
    if (status != platform::SharedObjectFlushStatus::FLUSHED) return;
    platform::trace("Saved Map: " + fileName);
    if (onComplete) onComplete(true);
}

// Adds the stored entries to the caller's map without clearing it first, so keys the store lacks
// keep their values. The callback gets true even if nothing was stored under the name.
void Utils::loadMap(platform::ValueMap& map, const std::string& fileName,
                    const std::function<void(bool)>& onComplete) {
    std::unique_ptr<platform::SharedObject> so = platform::SharedObject::getLocal(fileName);
    platform::trace("Loaded Map: " + fileName);
    for (const auto& [key, value] : so->data) map.set(key, value);
    if (onComplete) onComplete(true);
}

}  // namespace zentrel
