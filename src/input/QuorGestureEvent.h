#pragma once
// An event of the gesture recogniser: a converted pointer event or a recognised gesture, with
// the position in the owner's and the stage's coordinates and a payload (`extra`): a point for
// pans (displacement) and swipes (velocity), a number for pinches (scale) and rotations (radians).

#include <string>
#include <variant>

#include "platform/Event.h"
#include "platform/Point.h"

namespace zentrel {

class QuorGestureAgent;

class QuorGestureEvent : public platform::Event {
public:
    static constexpr const char* TOUCH_BEGIN = "quor_touch_begin";
    static constexpr const char* TOUCH_END = "quor_touch_end";
    static constexpr const char* TOUCH_MOVE = "quor_touch_move";
    static constexpr const char* TOUCH_OVER = "quor_touch_over";
    static constexpr const char* TOUCH_OUT = "quor_touch_out";
    static constexpr const char* TOUCH_ROLL_OVER = "quor_touch_roll_over";
    static constexpr const char* TOUCH_ROLL_OUT = "quor_touch_roll_in";
    static constexpr const char* TOUCH_TAP = "quor_touch_tap";
    static constexpr const char* GESTURE_TAP = "quor_gesture_tap";
    static constexpr const char* GESTURE_LONG_PRESS = "quor_gesture_long_press";
    static constexpr const char* GESTURE_PAN = "quor_gesture_pan";
    static constexpr const char* GESTURE_SWIPE = "quor_gesture_swipe";
    static constexpr const char* GESTURE_BEGIN = "quor_gesture_begin";
    static constexpr const char* GESTURE_PINCH = "quor_gesture_pinch";
    static constexpr const char* GESTURE_ROTATION = "quor_gesture_rotation";
    static constexpr const char* GESTURE_END = "quor_gesture_end";

    using Extra = std::variant<std::monostate, platform::Point, double>;

    QuorGestureEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                     double localY = 0, double stageX = 0, double stageY = 0, int touchPointID = 0,
                     QuorGestureAgent* agent = nullptr, Extra extra = {})
        : Event(std::move(type), bubbles),
          cancelable(cancelable),
          localX(localX),
          localY(localY),
          stageX(stageX),
          stageY(stageY),
          touchPointID(touchPointID),
          agent(agent),
          extra(extra) {}

    bool cancelable;
    double localX, localY;
    double stageX, stageY;
    int touchPointID;
    QuorGestureAgent* agent;  // the sender; not owned
    Extra extra;

    const platform::Point* point() const { return std::get_if<platform::Point>(&extra); }
    double number() const { return std::holds_alternative<double>(extra) ? std::get<double>(extra) : 0; }
    std::string toString() const;
};

}  // namespace zentrel
