#pragma once
// Engine utilities: constants and helpers for lists and maps (with the dynamic equality of
// Value), numbers, 2-D geometry, colours, the volume and pan setting and a time flag.
// Static members only.
//
// The geometry helpers take any object with numeric fields x and y (points, actors' records).

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/utils/Point.h"
#include "platform/Rectangle.h"
#include "platform/Value.h"

namespace platform {
class DisplayObjectContainer;
}

namespace zentrel {

class Utils {
public:
    Utils() = delete;

    // Sentinel actor id of placements made at run time; not the largest Int.
    static constexpr int32_t INTEGER_MAX = 100000000;
    // Start value of minimum searches.
    static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e308;
    static constexpr int32_t blackColor = static_cast<int32_t>(0xFF000000u);
    static constexpr double DEG = 57.29577951308402;    // degrees per radian
    static constexpr double RAD = 0.01745329251994278;  // radians per degree

    inline static int32_t width = 0;
    inline static int32_t height = 0;
    inline static double elapsed = 0;
    inline static double rate = 1;
    // Written by setCamera and resetCamera only; not the engine's camera.
    inline static Point camera;
    inline static double time = 0;
    inline static double _time = 0;  // reference stamp of timeFlag, in seconds
    inline static double _updateTime = 0;
    inline static double _renderTime = 0;
    inline static double _gameTime = 0;
    inline static double _flashTime = 0;
    inline static platform::ValueMap _bitmap;
    inline static int32_t _seed = 0;
    inline static int32_t _getSeed = 0;
    inline static double _volume = 1;
    inline static double _pan = 0;
    // Shared scratch objects: every user writes them and reads them back within one call, so
    // no caller keeps values in them across calls into other code.
    inline static Point point;
    inline static Point point2;
    inline static Point zero;
    inline static platform::Rectangle rect;

    // Lists and maps. Elements compare by Value's dynamic equality: the same object, numbers
    // of the same value (Int 3 equals Float 3), booleans, or texts of the same characters.
    static int32_t indexOf(const platform::ValueList& list, const platform::Value& value);
    static bool contains(const platform::ValueList& list, const platform::Value& value);
    static void removeValueFromArray(platform::ValueList& list, const platform::Value& value);
    static void clear(platform::ValueList& list);
    // The option after (before) current, wrapping round with loop, else stopping at the end.
    // An empty options list gives null and a log line.
    static platform::Value next(const platform::Value& current, const platform::ValueList& options,
                                bool loop = true);
    static platform::Value prev(const platform::Value& current, const platform::ValueList& options,
                                bool loop = true);
    static platform::Value swap(const platform::Value& current, const platform::Value& a,
                                const platform::Value& b);
    // Ints from `from` towards `to`, every (skip + 1)th, both ends included when reached.
    // A negative skip gives an empty list and a log line.
    static platform::ValueList frames(int32_t from, int32_t to, int32_t skip = 0);
    static bool mapContainsValue(const platform::ValueMap& map, const platform::Value& value);
    static int32_t mapCount(const platform::ValueMap& map);
    // The keys (as texts) when type is exactly "keys", otherwise the values.
    static platform::ValueList mapToList(const platform::ValueMap& map, std::string_view type);
    static platform::ValueMap copyMap(const platform::ValueMap& map);
    // True exactly for the text "true" (case-sensitive); any other value gives false.
    static bool toBoolean(const platform::Value& value);
    static bool toBoolean(const std::string& text) { return text == "true"; }
    static bool toBoolean(const char* text) { return text && std::string_view(text) == "true"; }

    // Numbers.
    static int32_t sign(double value);
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1) { return a + (b - a) * t; }
    // Bounds given the wrong way round (max <= min) clamp into [max, min].
    static double clamp(double value, double min, double max);
    static double scale(double value, double min, double max, double min2, double max2);
    static double scaleClamp(double value, double min, double max, double min2, double max2);

    // Geometry; angles in degrees from +x towards +y (downwards on screen).
    // Direction from (x1, y1) to (x2, y2), in [0, 360).
    static double angle(double x1, double y1, double x2, double y2);
    template <class T>
    static void angleXY(T& object, double angle, double length = 1, double x = 0, double y = 0) {
        object.x = std::cos(angle * RAD) * length + x;
        object.y = std::sin(angle * RAD) * length + y;
    }
    // Turns the object about the anchor, keeping its distance to it.
    template <class T, class A>
    static void rotateAround(T& object, const A& anchor, double angle = 0, bool relative = true) {
        if (relative) angle += Utils::angle(anchor.x, anchor.y, object.x, object.y);
        angleXY(object, angle, Utils::distance(anchor.x, anchor.y, object.x, object.y), anchor.x, anchor.y);
    }
    // Pulls the object to within `distance` of the anchor.
    template <class T, class A>
    static void anchorTo(T& object, const A& anchor, double distance = 0) {
        double px = object.x - anchor.x;
        double py = object.y - anchor.y;
        const double length = std::sqrt(px * px + py * py);
        if (length > distance && length > 0) {
            px *= distance / length;
            py *= distance / length;
        }
        object.x = anchor.x + px;
        object.y = anchor.y + py;
    }
    // Moves the object `distance` towards (x, y), landing on it when nearer than that.
    template <class T>
    static void stepTowards(T& object, double x, double y, double distance = 1) {
        double px = x - object.x;
        double py = y - object.y;
        const double length = std::sqrt(px * px + py * py);
        if (length <= distance) {
            object.x = x;
            object.y = y;
            return;
        }
        px *= distance / length;
        py *= distance / length;
        object.x += px;
        object.y += py;
    }
    static double distance(double x1, double y1, double x2 = 0, double y2 = 0);
    static double distanceSquared(double x1, double y1, double x2 = 0, double y2 = 0);
    // 0 when the rectangles overlap; touching edges overlap.
    static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                                double h2);
    // 0 inside the rectangle or on its edge.
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);
    template <class T>
    static void clampInRect(T& object, double x, double y, double width, double height, double padding = 0) {
        object.x = clamp(object.x, x + padding, x + width - padding);
        object.y = clamp(object.y, y + padding, y + height - padding);
    }

    // Colours, 0xAARRGGBB (or 0xRRGGBB) as Int.
    // Each channel moves from -> to by t, truncated toward zero; t <= 0 gives from, t >= 1 to.
    static int32_t colorLerp(int32_t fromColor, int32_t toColor, double t = 1);
    // The parts are not masked: getColorRGB(256, 0, 0) sets bit 24.
    static int32_t getColorRGB(int32_t R = 0, int32_t G = 0, int32_t B = 0);
    static int32_t getRed(int32_t color) { return (color >> 16) & 0xFF; }
    static int32_t getGreen(int32_t color) { return (color >> 8) & 0xFF; }
    static int32_t getBlue(int32_t color) { return color & 0xFF; }

    static void setCamera(double x = 0, double y = 0);
    static void resetCamera();

    // Volume: at least 0, no upper limit. Pan: -1 to 1.
    static double get_volume() { return _volume; }
    static double set_volume(double value);
    static double get_pan() { return _pan; }
    static double set_pan(double value);

    static double set_time(double value);
    // Seconds since the previous call (the whole clock reading on the first call).
    static double timeFlag();

    // Display tree: empties the container depth first, child 0 first.
    static void removeAllChildren(platform::DisplayObjectContainer& container);
    // Switches mouse handling off for every container in the tree below (leaves unchanged); a
    // container without children is left as it is.
    static void demouse(platform::DisplayObjectContainer& container);

    // Storage of a text-keyed map in the local store `fileName`: saveMap adds or replaces the
    // map's entries there and writes it, then onComplete(true), or onComplete(false) with a log
    // line when it could not be written. loadMap copies the stored entries into the map and calls
    // onComplete(true). A null onComplete is allowed.
    static void saveMap(const platform::ValueMap& map, const std::string& fileName,
                        const std::function<void(bool)>& onComplete = nullptr);
    static void loadMap(platform::ValueMap& map, const std::string& fileName,
                        const std::function<void(bool)>& onComplete = nullptr);
};

}  // namespace zentrel
