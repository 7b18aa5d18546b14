#pragma once
// Events delivered by EventDispatcher. Listeners receive `Event&` and downcast by type:
// "keyDown"/"keyUp" carry a KeyboardEvent, the mouse types a MouseEvent.

#include <string>
#include <vector>

namespace platform {

class EventDispatcher;

class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";  // the stage's size changed

    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    EventDispatcher* target = nullptr;         // where the event was dispatched
    EventDispatcher* currentTarget = nullptr;  // whose listeners are running now
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int keyCode, int charCode = 0)
        : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}

    int keyCode;   // the platform key code (see Keyboard.h): 'A' = 65, Left = 37, ...
    int charCode;  // character of the key, 0 when it has none
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

// A touch point going down, moving or going up; positions are stage pixels.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    TouchEvent(std::string type, int touchPointID, double stageX, double stageY)
        : Event(std::move(type), true), touchPointID(touchPointID), stageX(stageX), stageY(stageY) {}

    int touchPointID;
    double stageX;
    double stageY;
};

// A gamepad's axes moved, a button went down or up: `device` is the gamepad's number (0 for the
// first one seen), `id` the button, `axis` every axis value of the device (-1..1).
class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";

    JoystickEvent(std::string type, int device, int id = 0, std::vector<double> axis = {}, double x = 0,
                  double y = 0)
        : Event(std::move(type), true), device(device), id(id), axis(std::move(axis)), x(x), y(y) {}

    int device;
    int id;
    std::vector<double> axis;
    double x, y;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";

    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true), stageX(stageX), stageY(stageY), localX(stageX), localY(stageY) {}

    double stageX, stageY;  // window pixels from the top left
    double localX, localY;  // the same point in the coordinates of the object whose listeners run
    bool buttonDown = false;
    int delta = 0;  // wheel steps, positive when rolled away from the user
};

}  // namespace platform
