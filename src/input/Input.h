#pragma once
// The one input service: the platform's key, mouse and wheel events become state that each
// fixed simulation step polls (held keys and buttons, the edges of the current step, the
// typed text, the mouse in game pixels). Everything is static and runs on the main thread.
//
// The stage calls the on* handlers between frames; the engine calls update() after every fixed
// step, which clears the edges, so an edge is seen by exactly one step. Events reach the steps in
// the order the player made them: an event that would hide an edge the current step already holds
// (the release of a button or key whose press is still this step's edge, a press after a release
// of the same one, a button edge away from where this step's button edges were made) waits, and
// every event after it waits behind it; update() lets the waiting events in, in order, up to the
// next one that would hide an edge again. So a quick click is a step that sees the button down
// and a later one that sees it up, and each step sees the pointer where its button edges happened.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/JoystickButton.h"
#include "input/KeyEvent.h"
#include "platform/Event.h"
#include "platform/Value.h"

namespace zentrel {

class Input {
public:
    // How the stage maps to the game screen: game = (stage - offset) / scale.
    struct ScreenMapping {
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        double scaleX = 1.0;
        double scaleY = 1.0;
    };

    // What the service needs of the engine and the stage. The engine installs these once at
    // start-up; any hook left empty is skipped.
    struct Hooks {
        // Adds the service's handlers to the stage ("keyDown", "keyUp", "mouseDown", "mouseUp",
        // "mouseWheel", "rightMouseDown", "rightMouseUp", "middleMouseDown", "middleMouseUp", in
        // that order, priority 2) and whatever touch set-up goes with them. Returns false when
        // there is no stage yet; enable() then stays off and may be called again.
        std::function<bool()> attachToStage;
        // Runs the engine's whenAnyKeyPressedListeners / whenAnyKeyReleasedListeners.
        std::function<void(const KeyEvent&)> anyKeyPressed;
        std::function<void(const KeyEvent&)> anyKeyReleased;
        // Runs the engine's key-state listeners of one control with (pressed, released); the
        // engine does so only once its key-state poll has run and the control has listeners.
        std::function<void(const std::string& control, bool pressed, bool released)> keyStateChanged;
        // Adds the stage's touch handlers ("touchBegin", "touchMove", "touchEnd") when the platform
        // has touch events; returns whether it does.
        std::function<bool()> attachTouch;
        // Run the engine's multi-touch listener lists with the event.
        std::function<void(const platform::TouchEvent&)> touchBegan;
        std::function<void(const platform::TouchEvent&)> touchMoved;
        std::function<void(const platform::TouchEvent&)> touchEnded;
        // Adds the stage's gamepad handlers ("axisMove", "ballMove", "hatMove", "buttonDown",
        // "buttonUp", priority 2); false when there is no stage.
        std::function<bool()> attachJoystick;
        // Run the engine's any-gamepad listener lists with a joystick id.
        std::function<void(const std::string&)> anyGamepadPressed;
        std::function<void(const std::string&)> anyGamepadReleased;
        // The local store of text-keyed maps (the saved joystick configurations).
        std::function<void(const platform::ValueMap&, const std::string&)> saveMap;
        std::function<void(platform::ValueMap&, const std::string&)> loadMap;
        // Runs the engine's swipe listeners for a swipe published by update().
        std::function<void()> swiped;
        // Current accelerometer readings; false when the platform has none.
        std::function<bool(double& x, double& y, double& z)> readAccelerometer;
        // The engine's screen offsets and scales.
        std::function<ScreenMapping()> screenMapping;
    };

    using ControlMap = std::map<std::string, std::vector<int32_t>, std::less<>>;

    Input() = delete;

    // Public state, read by scripts, actors, regions and the engine.
    inline static std::string keyString;  // typed text, at most 101 characters
    inline static int32_t lastKey = 0;    // code of the latest key-down, whatever its value
    // Game pixels: recomputed by update(), and set to a button event's position when its edge
    // is applied, so the step that sees the edge sees where it happened.
    inline static double mouseX = 0;
    inline static double mouseY = 0;
    inline static bool mouseDown = false;
    inline static bool mouseUp = false;  // true after the first release
    inline static bool mousePressed = false;
    inline static bool mouseReleased = false;
    inline static bool mouseReleaseTaken = false;  // a deed claimed this step's release
    inline static bool mouseWheel = false;         // set by every wheel event; never cleared
    inline static bool rightMouseDown = false;
    inline static bool rightMouseUp = false;
    inline static bool rightMousePressed = false;
    inline static bool rightMouseReleased = false;
    inline static bool middleMouseDown = false;
    inline static bool middleMouseUp = false;
    inline static bool middleMousePressed = false;
    inline static bool middleMouseReleased = false;
    inline static int32_t mouseWheelDelta = 0;  // latest wheel delta, 0 after each step
    inline static double accelX = 0;
    inline static double accelY = 0;
    inline static double accelZ = 0;
    inline static double joySensitivity = 0.12;
    inline static bool multiTouchEnabled = false;
    inline static int32_t numTouches = 0;  // touch begins minus touch ends since enable()
    // The latest event of each touch point that is down, by the decimal text of its id; absent
    // without touch support.
    inline static std::optional<std::map<std::string, platform::TouchEvent>> multiTouchPoints;
    // Pending swipe: -1 none, 0 left, 1 right, 2 up, 3 down. Starts at -1 so that an update
    // before enable() publishes no swipe.
    inline static int32_t swipeDirection = -1;
    inline static bool swipedUp = false;
    inline static bool swipedDown = false;
    inline static bool swipedLeft = false;
    inline static bool swipedRight = false;

    static void setHooks(Hooks hooks);
    static Hooks& hooks();

    // Back to the start-up state (controls, keys, text, mouse, hooks): for a rebuilt engine
    // and for tests.
    static void resetState();

    static const ControlMap& getControlMap();
    // Maps a control to its key codes, replacing an earlier list; a negative code means any key.
    static void define(const std::string& control, std::vector<int32_t> keyCodes);

    // Held / went down this step / went up this step. A control never defined gives false;
    // a negative code (or a control listing one) stands for any key.
    static bool check(std::string_view control);
    static bool check(int32_t keyCode);
    static bool pressed(std::string_view control);
    static bool pressed(int32_t keyCode);
    static bool released(std::string_view control);
    static bool released(int32_t keyCode);

    static int32_t indexOf(const std::vector<int32_t>& list, int32_t value);

    // Registers the handlers on the stage once; does nothing while there is no stage.
    static void enable();
    static bool isEnabled();

    // The per-step reset, after every fixed step; then the waiting events are let in.
    static void update();
    // The reset at scene teardown: update(), and every event still waiting is applied (held
    // state, typed text, listeners) with its edges cleared, so the new scene starts from the
    // held state the player left and sees no edge of the old one.
    static void flush();
    // While held, the mouse buttons' presses and releases wait, with every event after them, and
    // reach the steps in order once the hold ends: a short freeze of the game is no pause of the
    // player's hand. flush() ends a hold.
    static void holdButtons(bool held);
    static bool buttonsHeld() { return _buttonsHeld; }

    // A synthetic key event for the control's first key, as if the key went down (up); the
    // control's key-state listeners run when the event is applied. An undefined control does
    // nothing.
    static void simulateKeyPress(const std::string& control);
    static void simulateKeyRelease(const std::string& control);

    // Stage handlers: each event is applied at once, or waits (see the top). Mouse positions
    // are in stage pixels.
    static void onKeyDown(const KeyEvent& event);
    static void onKeyUp(const KeyEvent& event);
    static void onMouseMove(double stageX, double stageY);
    static void onMouseDown(double stageX, double stageY);
    static void onMouseUp(double stageX, double stageY);
    static void onRightMouseDown(double stageX, double stageY);
    static void onRightMouseUp(double stageX, double stageY);
    static void onMiddleMouseDown(double stageX, double stageY);
    static void onMiddleMouseUp(double stageX, double stageY);
    static void onMouseWheel(int32_t delta);
    static void onTouchBegin(const platform::TouchEvent& event);
    static void onTouchMove(const platform::TouchEvent& event);
    static void onTouchEnd(const platform::TouchEvent& event);
    // A swipe of velocity (x, y): the larger component gives the direction, ties vertical. A
    // later swipe before the next update replaces it.
    static void onSwipe(double x, double y);

    // Gamepads: each press and release of a joystick id mapped to a control reaches the key path
    // as that control's key; every id reaches the any-gamepad listeners.
    static void enableJoystick();
    static void initJoyController(const platform::JoystickEvent& event);
    static void onJoyAxisMove(const platform::JoystickEvent& event);
    static void onJoyBallMove(const platform::JoystickEvent&) {}
    static void onJoyHatMove(const platform::JoystickEvent& event);
    static void onJoyButtonDown(const platform::JoystickEvent& event);
    static void onJoyButtonUp(const platform::JoystickEvent& event);
    static void joyPress(const std::string& id);
    static void joyRelease(const std::string& id);
    static void mapJoystickButton(const std::string& id, const std::string& control);
    // 0..1: the absolute value of a mapped axis that is pushed, 1 for a held button or hat or
    // key of the control, else 0.
    static double getButtonPressure(const std::string& control);
    static void setJoySensitivity(double value) { joySensitivity = value; }
    // The id → control map and the dead zone, saved under "_jc-" + name.
    static void saveJoystickConfig(const std::string& name);
    static void loadJoystickConfig(const std::string& name);
    static void clearJoystickConfig();

    inline static std::map<int, bool> _joyControllerReady;
    inline static std::map<int, std::vector<int>> _joyAxisState;
    inline static std::map<int, std::vector<double>> _joyAxisPressure;
    inline static std::map<int, std::vector<int>> _joyHatState;
    inline static std::map<int, std::vector<bool>> _joyButtonState;
    inline static std::map<std::string, std::string> _joyControlMap;
    inline static std::map<std::string, std::vector<JoystickButton>> _controlButtonMap;
    inline static bool _joystickEnabled = false;

    static void enableSwipeDetection() {}
    static void disableSwipeDetection() {}

    static constexpr int32_t kKeyStringMax = 100;
    static constexpr int32_t kMaxKeyCode = 7000;  // higher codes are ignored

private:
    // A key, mouse or wheel event as it waits for its step.
    struct Pending {
        enum class Kind : uint8_t { KeyDown, KeyUp, Move, ButtonDown, ButtonUp, Wheel };
        Kind kind = Kind::Move;
        int32_t button = 0;  // 0 left, 1 right, 2 middle
        KeyEvent key;
        double x = 0, y = 0;  // stage pixels
        int32_t delta = 0;
        bool simulated = false;  // from simulateKey*: `control`'s key-state listeners follow it
        std::string control;
    };
    static void deliver(Pending event);
    static void deliverPointer(Pending::Kind kind, int32_t button, double stageX, double stageY);
    static void simulateKey(const std::string& control, Pending::Kind kind);
    static bool hidesAnEdge(const Pending& event);
    static void apply(const Pending& event);
    static void applyWaiting();
    static void applyKeyDown(const KeyEvent& event);
    static void applyKeyUp(const KeyEvent& event);
    static void clearStepEdges();
    static void placePointer();
    static bool controlMatches(std::string_view control, bool (*test)(int32_t));
    static void markEdge(std::vector<int32_t>& list, int32_t& count, int32_t keyCode);
    static void clearEdges(std::vector<int32_t>& list, int32_t& count);
    static bool isHeld(int32_t keyCode);
    static bool wentDown(int32_t keyCode);
    static bool wentUp(int32_t keyCode);

    inline static bool _enabled = false;
    inline static bool _buttonsHeld = false;
    inline static std::vector<bool> _key;  // held, indexed by key code; grows as codes are seen
    inline static int32_t _keyNum = 0;
    // This step's edges in arrival order. Never shortened: used slots are overwritten with -1
    // after each step, so the reset allocates nothing and a search sees only this step's codes.
    inline static std::vector<int32_t> _press;
    inline static int32_t _pressNum = 0;
    inline static std::vector<int32_t> _release;
    inline static int32_t _releaseNum = 0;
    inline static ControlMap _control;
    inline static Hooks _hooks;
    // The pointer of the latest applied event, in stage pixels.
    inline static double stageMouseX = 0;
    inline static double stageMouseY = 0;
    // Events held back for a later step, in arrival order.
    inline static std::deque<Pending> _waiting;
    // Where this step's button edges were made (stage pixels), once it has one.
    inline static bool _buttonEdge = false;
    inline static double _buttonEdgeX = 0;
    inline static double _buttonEdgeY = 0;
};

}  // namespace zentrel
