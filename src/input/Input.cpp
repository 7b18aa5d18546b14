/*
 * Turns platform input into state that a simulation step can poll. Key, mouse and wheel handlers
 * pack their event into a Pending for deliver(), which applies it at once or appends it to
 * _waiting; update() clears the finished step's edges and then lets waiting events in as far as
 * hidesAnEdge() allows. Gamepad handlers compare axes and hats with the stored device state, build
 * a text id for each press or release, and send the control mapped to it down the same key path.
 * Touches and swipes bypass the queue. Calls out to the engine go through _hooks, so these must be
 * installed before enable() can succeed.
 */
#include "input/Input.h"

#include <cmath>

#include "platform/Log.h"

namespace zentrel {

void Input::setHooks(Hooks hooks) {
    _hooks = std::move(hooks);
}

Input::Hooks& Input::hooks() {
    return _hooks;
}

// The edge lists and their counts must be emptied together: clearEdges() indexes up to the count,
// so a count left above an empty list would reach past its end. As the hooks go too, they have to
// be installed again before the next enable().
void Input::resetState() {
    keyString.clear();
    lastKey = 0;
    mouseX = mouseY = 0;
    mouseDown = mouseUp = mousePressed = mouseReleased = mouseReleaseTaken = mouseWheel = false;
    rightMouseDown = rightMouseUp = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMouseUp = middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
    accelX = accelY = accelZ = 0;
    joySensitivity = 0.12;
    multiTouchEnabled = false;
    multiTouchPoints.reset();
    joySensitivity = 0.12;
    _joystickEnabled = false;
    _joyControllerReady.clear();
    _joyAxisState.clear();
    _joyAxisPressure.clear();
    _joyHatState.clear();
    _joyButtonState.clear();
    _joyControlMap.clear();
    _controlButtonMap.clear();
    numTouches = 0;
    swipeDirection = -1;
    swipedUp = swipedDown = swipedLeft = swipedRight = false;
    _enabled = false;
    _key.clear();
    _keyNum = 0;
    _press.clear();
    _pressNum = 0;
    _release.clear();
    _releaseNum = 0;
    _control.clear();
    _hooks = Hooks{};
    stageMouseX = stageMouseY = 0;
    _waiting.clear();
    _buttonsHeld = false;
    _buttonEdge = false;
    _buttonEdgeX = _buttonEdgeY = 0;
}

const Input::ControlMap& Input::getControlMap() {
    return _control;
}

// The order of the codes matters to simulateKey(), which sends the first one; the polls accept a
// match on any of them.
void Input::define(const std::string& control, std::vector<int32_t> keyCodes) {
    _control[control] = std::move(keyCodes);
}

int32_t Input::indexOf(const std::vector<int32_t>& list, int32_t value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int32_t>(i);
    return -1;
}

// _keyNum counts the held entries of _key, which answers the any-key question without a scan. A
// code beyond the table has not gone down yet, because applyKeyDown() grows the table, so it is
// not held.
bool Input::isHeld(int32_t keyCode) {
    if (keyCode < 0) return _keyNum > 0;
    return static_cast<size_t>(keyCode) < _key.size() && _key[keyCode];
}

// The negative case must come first: cleared slots hold -1, so searching for -1 would find one of
// them. With _press at {65, -1}, code 65 is found and 66 is not.
bool Input::wentDown(int32_t keyCode) {
    if (keyCode < 0) return _pressNum != 0;
    return indexOf(_press, keyCode) != -1;
}

bool Input::wentUp(int32_t keyCode) {
    if (keyCode < 0) return _releaseNum != 0;
    return indexOf(_release, keyCode) != -1;
}

// The test is isHeld, wentDown or wentUp, so the three polls share one lookup. The map's
// std::less<> lets it search by string_view without building a string. A control with an empty
// list gives false.
bool Input::controlMatches(std::string_view control, bool (*test)(int32_t)) {
    auto it = _control.find(control);
    if (it == _control.end()) return false;
    for (int32_t code : it->second)
        if (test(code)) return true;
    return false;
}

bool Input::check(std::string_view control) {
    return controlMatches(control, &isHeld);
}
bool Input::check(int32_t keyCode) {
    return isHeld(keyCode);
}
bool Input::pressed(std::string_view control) {
    return controlMatches(control, &wentDown);
}
bool Input::pressed(int32_t keyCode) {
    return wentDown(keyCode);
}
bool Input::released(std::string_view control) {
    return controlMatches(control, &wentUp);
}
bool Input::released(int32_t keyCode) {
    return wentUp(keyCode);
}

void Input::enable() {
    if (_enabled) return;
    // A missing hook ends the same way as one that returns false: nothing is reset, _enabled stays
    // false and a later call tries again.
    if (!_hooks.attachToStage || !_hooks.attachToStage()) return;
    mouseX = mouseY = 0;
    accelX = accelY = accelZ = 0;
    swipeDirection = -1;
    swipedUp = swipedDown = swipedLeft = swipedRight = false;
    numTouches = 0;
    multiTouchEnabled = _hooks.attachTouch && _hooks.attachTouch();
    if (multiTouchEnabled) multiTouchPoints.emplace();
    _enabled = true;
}

// The hook runs before the map and the count change, so its listeners still see the state from
// before this touch.
void Input::onTouchBegin(const platform::TouchEvent& event) {
    if (_hooks.touchBegan) _hooks.touchBegan(event);
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
    ++numTouches;
}

void Input::onTouchMove(const platform::TouchEvent& event) {
    if (_hooks.touchMoved) _hooks.touchMoved(event);
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
}

// As the hook runs first, its listeners still find the ending touch in multiTouchPoints and in
// numTouches.
void Input::onTouchEnd(const platform::TouchEvent& event) {
    if (_hooks.touchEnded) _hooks.touchEnded(event);
    if (multiTouchPoints) multiTouchPoints->erase(std::to_string(event.touchPointID));
    --numTouches;  // also for a point that was never down
}

void Input::enableJoystick() {
    if (_joystickEnabled || !_hooks.attachJoystick || !_hooks.attachJoystick()) return;
    _joystickEnabled = true;
}

// Starts a device with its axes centred and its hat at rest. The hat needs both entries, since
// onJoyHatMove() reads them by index; the button list starts empty and grows in setButton().
void Input::initJoyController(const platform::JoystickEvent& event) {
    const int d = event.device;
    _joyControllerReady[d] = true;
    _joyAxisState[d] = std::vector<int>(event.axis.size(), 0);
    _joyHatState[d] = {0, 0};
    _joyButtonState[d].clear();
}

namespace {
// Looking up an unseen device adds a false entry, so its first axis, hat or button event sets it
// up before any state is compared.
void ensureController(const platform::JoystickEvent& event) {
    if (!Input::_joyControllerReady[event.device]) Input::initJoyController(event);
}
}  // namespace

void Input::onJoyAxisMove(const platform::JoystickEvent& event) {
    ensureController(event);
    const int d = event.device;
    const std::string prefix = std::to_string(d);
    std::vector<int>& state = _joyAxisState[d];
    for (size_t i = 0; i < event.axis.size(); ++i) {
        const double value = event.axis[i];
        // The axis becomes -1, 0 or 1 around the dead zone. With a sensitivity of 0.12, a value of
        // 0.5 gives 1, -0.3 gives -1 and 0.1 gives 0; a value exactly on the limit counts as
        // centred.
        const int now = value < -joySensitivity ? -1 : value > joySensitivity ? 1 : 0;
        if (i >= state.size()) state.resize(i + 1, 0);
        const int old = state[i];
        if (now != old) {
            const std::string n = std::to_string(i);
            // The old side is released before the new one is pressed. When axis 0 of device 0
            // jumps from -1 to 1, "0, -axis 0" goes up first and "0, +axis 0" goes down after it.
            if (old == -1) joyRelease(prefix + ", -axis " + n);
            if (old == 1) joyRelease(prefix + ", +axis " + n);
            if (now == -1) joyPress(prefix + ", -axis " + n);
            if (now == 1) joyPress(prefix + ", +axis " + n);
        }
        state[i] = now;
    }
    // The raw values are kept for getButtonPressure(). They are stored after the presses above, so
    // a listener run by those still reads the previous event's pressure.
    _joyAxisPressure[d] = event.axis;
}

void Input::onJoyHatMove(const platform::JoystickEvent& event) {
    ensureController(event);
    const int d = event.device;
    const std::string prefix = std::to_string(d) + ", ";
    std::vector<int>& hat = _joyHatState[d];
    // The two directions are compared separately, so a diagonal holds two ids: going from (0, 0)
    // to (1, -1) presses "right hat" and "up hat", and returning to (1, 0) releases only "up hat".
    const int x = static_cast<int>(event.x), y = static_cast<int>(event.y);
    if (x != hat[0]) {
        if (hat[0] == -1) joyRelease(prefix + "left hat");
        if (hat[0] == 1) joyRelease(prefix + "right hat");
        if (x == -1) joyPress(prefix + "left hat");
        if (x == 1) joyPress(prefix + "right hat");
    }
    if (y != hat[1]) {
        if (hat[1] == -1) joyRelease(prefix + "up hat");
        if (hat[1] == 1) joyRelease(prefix + "down hat");
        if (y == -1) joyPress(prefix + "up hat");
        if (y == 1) joyPress(prefix + "down hat");
    }
    _joyHatState[d] = {x, y};
}

namespace {
// Records a button's state; false for an event without a button number.
bool setButton(const platform::JoystickEvent& event, bool down) {
    ensureController(event);
    if (event.id < 0) return false;
    std::vector<bool>& buttons = Input::_joyButtonState[event.device];
    // The list grows to the button asked for: id 5 on an empty list makes six entries, all false
    // until the next line sets the last one.
    if (static_cast<size_t>(event.id) >= buttons.size())
        buttons.resize(static_cast<size_t>(event.id) + 1, false);
    buttons[static_cast<size_t>(event.id)] = down;
    return true;
}
}  // namespace

// A repeated down is not filtered here and calls joyPress() again; it is applyKeyDown() that makes
// no second edge for a key already held.
void Input::onJoyButtonDown(const platform::JoystickEvent& event) {
    if (setButton(event, true)) joyPress(std::to_string(event.device) + ", " + std::to_string(event.id));
}

void Input::onJoyButtonUp(const platform::JoystickEvent& event) {
    if (setButton(event, false)) joyRelease(std::to_string(event.device) + ", " + std::to_string(event.id));
}

// The mapped control's key may have to wait in the queue, while the any-gamepad hook runs at once.
// Its listeners can therefore run before the key counts as held.
void Input::joyPress(const std::string& id) {
    if (auto it = _joyControlMap.find(id); it != _joyControlMap.end()) simulateKeyPress(it->second);
    if (_hooks.anyGamepadPressed) _hooks.anyGamepadPressed(id);
}

void Input::joyRelease(const std::string& id) {
    if (auto it = _joyControlMap.find(id); it != _joyControlMap.end()) simulateKeyRelease(it->second);
    if (_hooks.anyGamepadReleased) _hooks.anyGamepadReleased(id);
}

// The two maps are inverses, id to control and control to buttons, and must change together.
// Moving "0, 3" from one control to another takes its button off the old list first; without that,
// getButtonPressure() would still answer for the old control.
void Input::mapJoystickButton(const std::string& id, const std::string& control) {
    JoystickButton button = JoystickButton::fromID(id);
    if (auto old = _joyControlMap.find(id); old != _joyControlMap.end()) {
        auto& list = _controlButtonMap[old->second];
        std::erase_if(list, [&](const JoystickButton& b) { return b.equals(button); });
    }
    _controlButtonMap[control].push_back(button);
    _joyControlMap[id] = control;
}

// A held hat or button returns 1 at once, while axes go on to the largest pressure: two axes
// pushed their mapped ways at 0.4 and -0.7 give 0.7. The control's keys decide only when no mapped
// input is active.
double Input::getButtonPressure(const std::string& control) {
    auto it = _controlButtonMap.find(control);
    if (it == _controlButtonMap.end()) return check(control) ? 1 : 0;
    double value = 0;
    // The indexes come from joystick ids and not from the device, so they may name an axis or
    // button it has not reported.
    auto at = [](const auto& list, int i) { return i >= 0 && static_cast<size_t>(i) < list.size(); };
    for (const JoystickButton& b : it->second) {
        // Entry 2 is the axis, hat or button index and entry 3 the side it must be on. A button
        // has no side, so three entries are enough for it.
        if (b.a.size() < 3) continue;
        const int d = b.a[JoystickButton::DEVICE];
        if (!_joyControllerReady[d]) continue;
        switch (b.a[JoystickButton::TYPE]) {
            case JoystickButton::AXIS:
                // The reduced state picks the side and the raw value gives the strength: if entry
                // 3 is 1, an axis resting at -0.5 adds nothing.
                if (b.a.size() > 3 && at(_joyAxisState[d], b.a[2]) && _joyAxisState[d][b.a[2]] == b.a[3] &&
                    at(_joyAxisPressure[d], b.a[2]))
                    value = std::max(value, std::abs(_joyAxisPressure[d][b.a[2]]));
                break;
            case JoystickButton::HAT:
                if (b.a.size() > 3 && at(_joyHatState[d], b.a[2]) && _joyHatState[d][b.a[2]] == b.a[3])
                    return 1;
                break;
            case JoystickButton::BUTTON:
                if (at(_joyButtonState[d], b.a[2]) && _joyButtonState[d][b.a[2]]) return 1;
                break;
            default:
                break;
        }
    }
    if (value != 0) return value;
    return check(control) ? 1 : 0;
}

void Input::saveJoystickConfig(const std::string& name) {
    if (!_hooks.saveMap) return;
    platform::ValueMap joyData;
    platform::ValueMap controls;
    // Only the id to control pairs are stored, because loading rebuilds the button lists from
    // them.
    for (const auto& [id, control] : _joyControlMap) controls.set(id, platform::Value(control));
    joyData.set("_joyControlMap", platform::Value::map(std::move(controls)));
    joyData.set("joySensitivity", platform::Value(joySensitivity));
    _hooks.saveMap(joyData, "_jc-" + name);
}

void Input::loadJoystickConfig(const std::string& name) {
    if (!_hooks.loadMap) return;
    platform::ValueMap joyData;
    _hooks.loadMap(joyData, "_jc-" + name);
    const platform::Value* controls = joyData.find("_joyControlMap");
    std::shared_ptr<platform::ValueMap> entries = controls ? controls->mapRef() : nullptr;
    if (!entries) {
        // Nothing usable saved under that name: the current configuration stays.
        platform::trace("no joystick configuration \"" + name +
                        "\" in the save storage; keeping the current one");
        return;
    }
    // Cleared only once usable entries are found, then both maps are filled from the same pairs so
    // that they agree.
    _joyControlMap.clear();
    _controlButtonMap.clear();
    for (const auto& [id, value] : *entries) {
        if (!value.isString()) {
            platform::trace("joystick configuration \"" + name + "\": the control of \"" + id +
                            "\" is not a text; left out");
            continue;
        }
        std::string control(value.asString());
        _joyControlMap[id] = control;
        _controlButtonMap[control].push_back(JoystickButton::fromID(id));
    }
    const platform::Value* sensitivity = joyData.find("joySensitivity");
    joySensitivity = sensitivity && sensitivity->isNumber() ? sensitivity->asFloat() : 0;
}

void Input::clearJoystickConfig() {
    _joyControlMap.clear();
    _controlButtonMap.clear();
    joySensitivity = 0.12;
}

void Input::onSwipe(double x, double y) {
    // Positive x is right and positive y is down: (3, -5) gives 2, up, and the tie (4, 4) gives 3,
    // down.
    if (std::abs(y) >= std::abs(x))
        swipeDirection = y > 0 ? 3 : 2;
    else
        swipeDirection = x > 0 ? 1 : 0;
}

bool Input::isEnabled() {
    return _enabled;
}

// Slots from count onward already hold -1, so only the used ones are rewritten: {65, 70, -1} with
// a count of 2 becomes three times -1 and a count of 0.
void Input::clearEdges(std::vector<int32_t>& list, int32_t& count) {
    for (int32_t i = count - 1; i >= 0; --i) list[i] = -1;
    count = 0;
}

void Input::update() {
    swipedUp = swipedDown = swipedLeft = swipedRight = false;
    if (swipeDirection >= 0 && swipeDirection <= 3) {
        switch (swipeDirection) {
            case 0:
                swipedLeft = true;
                break;
            case 1:
                swipedRight = true;
                break;
            case 2:
                swipedUp = true;
                break;
            default:
                swipedDown = true;
                break;
        }
        // The flag is set before the hook runs, so swipe listeners can read the direction from it.
        if (_hooks.swiped) _hooks.swiped();
        swipeDirection = -1;
    }

    // Read into locals first, so a failed reading leaves the last accelerometer values as they
    // were.
    double x = 0, y = 0, z = 0;
    if (_hooks.readAccelerometer && _hooks.readAccelerometer(x, y, z)) {
        accelX = x;
        accelY = y;
        accelZ = z;
    }

    placePointer();
    // The old edges must go before the queue is tried: hidesAnEdge() looks at them and would
    // otherwise hold events back for a step that is already over.
    clearStepEdges();
    applyWaiting();
}

// Only button events test the hold; keys, moves and wheel turns still apply until a button event
// is waiting, and then line up behind it. Ending the hold applies nothing by itself, since the
// next update() drains the queue.
void Input::holdButtons(bool held) {
    _buttonsHeld = held;
}

void Input::flush() {
    // The hold must end before the loop below: while it is set, a waiting button event is refused
    // every time and the queue would never empty.
    _buttonsHeld = false;
    update();
    // With no edge left, the first waiting event always applies: each round makes progress.
    while (!_waiting.empty()) {
        clearStepEdges();
        applyWaiting();
    }
    // A move applied in the loop changes only the stage position, so the game position is worked
    // out once more. The last round's edges are then cleared.
    placePointer();
    clearStepEdges();
}

void Input::placePointer() {
    // Without a hook the mapping is offset 0 and scale 1. With an offset of 100 and a scale of 2,
    // stage x 500 becomes game x 200.
    ScreenMapping screen = _hooks.screenMapping ? _hooks.screenMapping() : ScreenMapping{};
    // A zero scale (a window not yet sized) keeps the last position rather than making it
    // infinite.
    if (screen.scaleX != 0) mouseX = (stageMouseX - screen.offsetX) / screen.scaleX;
    if (screen.scaleY != 0) mouseY = (stageMouseY - screen.offsetY) / screen.scaleY;
}

// Clears what belongs to a single step and leaves the held flags alone. The edge position may stay
// behind, because it is read only while _buttonEdge is set.
void Input::clearStepEdges() {
    clearEdges(_press, _pressNum);
    clearEdges(_release, _releaseNum);

    mousePressed = mouseReleased = mouseReleaseTaken = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
    _buttonEdge = false;
}

// Fills a cleared slot before growing the list: {-1, -1} with a count of 0 becomes {65, -1} with a
// count of 1 for code 65. Using count as the position keeps the edges in arrival order.
void Input::markEdge(std::vector<int32_t>& list, int32_t& count, int32_t keyCode) {
    if (static_cast<size_t>(count) < list.size())
        list[count] = keyCode;
    else
        list.push_back(keyCode);
    ++count;
}

namespace {
// The four flags of a mouse button: 0 left, 1 right, 2 middle.
struct ButtonFlags {
    bool& down;
    bool& up;
    bool& pressed;
    bool& released;
};
// The result refers to the public flags themselves, so writing through it changes what the steps
// poll. Any number other than 1 or 2 means the left button.
ButtonFlags buttonFlags(int32_t button) {
    if (button == 1)
        return {Input::rightMouseDown, Input::rightMouseUp, Input::rightMousePressed,
                Input::rightMouseReleased};
    if (button == 2)
        return {Input::middleMouseDown, Input::middleMouseUp, Input::middleMousePressed,
                Input::middleMouseReleased};
    return {Input::mouseDown, Input::mouseUp, Input::mousePressed, Input::mouseReleased};
}

// Codes outside the range make no edge and so have no reason to wait. The test also keeps a
// negative code from reaching wentUp() or wentDown(), where it would ask about any key.
bool isTrackedKey(int32_t code) {
    return code >= 0 && code <= Input::kMaxKeyCode;
}
}  // namespace

// The queue is checked first to keep the arrival order. In a click within one step the down
// applies, the up waits because the press is still an edge, and a wheel turn after it waits too,
// though it hides nothing.
void Input::deliver(Pending event) {
    if (_waiting.empty() && !hidesAnEdge(event))
        apply(event);
    else
        _waiting.push_back(std::move(event));
}

void Input::applyWaiting() {
    // The front is tested again after each event, because the one just applied may have made the
    // edge that blocks the next. A queued down, up, down of one button needs three updates, one
    // for each.
    while (!_waiting.empty() && !hidesAnEdge(_waiting.front())) {
        // Taken off first: the listeners it runs may deliver events of their own.
        Pending event = std::move(_waiting.front());
        _waiting.pop_front();
        apply(event);
    }
}

bool Input::hidesAnEdge(const Pending& event) {
    const int32_t code = event.key.keyCode;
    switch (event.kind) {
        case Pending::Kind::KeyDown:
            // Keys are judged by code: a press of 65 waits while the release of 65 is this step's
            // edge, but a press of 66 does not.
            return isTrackedKey(code) && wentUp(code);
        case Pending::Kind::KeyUp:
            return isTrackedKey(code) && wentDown(code);
        case Pending::Kind::ButtonDown:
        case Pending::Kind::ButtonUp: {
            if (_buttonsHeld) return true;
            ButtonFlags b = buttonFlags(event.button);
            const bool down = event.kind == Pending::Kind::ButtonDown;
            if (down && b.down) return false;  // a second down makes no edge
            // Pressed and released of one button are never both set by queued events in a step, so
            // a poll can tell which happened.
            if (down ? b.released : b.pressed) return true;
            // The step sees one pointer position: that of its button edges.
            return _buttonEdge && (event.x != _buttonEdgeX || event.y != _buttonEdgeY);
        }
        case Pending::Kind::Move:
        case Pending::Kind::Wheel:
            return false;
    }
    return false;
}

// Carries out an event that deliver() or applyWaiting() has let through; it does not test for
// hidden edges itself, so callers must do that first.
void Input::apply(const Pending& event) {
    switch (event.kind) {
        case Pending::Kind::KeyDown:
            applyKeyDown(event.key);
            // The key state is changed first, so the control's listeners already poll the new
            // state.
            if (event.simulated && _hooks.keyStateChanged) _hooks.keyStateChanged(event.control, true, false);
            return;
        case Pending::Kind::KeyUp:
            applyKeyUp(event.key);
            if (event.simulated && _hooks.keyStateChanged) _hooks.keyStateChanged(event.control, false, true);
            return;
        case Pending::Kind::Move:
            // mouseX and mouseY are left for the next placePointer(), so a move after a click does
            // not shift the position the current step sees for it.
            stageMouseX = event.x;
            stageMouseY = event.y;
            return;
        case Pending::Kind::ButtonDown:
        case Pending::Kind::ButtonUp: {
            // Taken before the repeated-down test, so even a down that is no new press updates the
            // stage position.
            stageMouseX = event.x;
            stageMouseY = event.y;
            ButtonFlags b = buttonFlags(event.button);
            if (event.kind == Pending::Kind::ButtonDown) {
                if (b.down) return;  // a second down without an up (focus loss) is no new press
                b.down = true;
                b.up = false;
                b.pressed = true;
            } else {
                b.down = false;
                b.up = true;
                b.released = true;
            }
            // The step that sees the edge sees the pointer where it happened.
            _buttonEdge = true;
            _buttonEdgeX = event.x;
            _buttonEdgeY = event.y;
            placePointer();
            return;
        }
        case Pending::Kind::Wheel:
            mouseWheel = true;
            mouseWheelDelta = event.delta;
            return;
    }
}

void Input::applyKeyDown(const KeyEvent& event) {
    const int32_t code = event.keyCode;
    lastKey = code;
    // Codes outside 0..7000 are not keys this service tracks; a negative one (a simulated press
    // of an any-key control) would otherwise index before the start of the key table.
    if (code > kMaxKeyCode || code < 0) return;

    if (code == 8) {
        // Code 8 removes the last typed character. Digits, letters and space are added as the
        // ASCII character of their code, so 65 adds a capital A.
        if (!keyString.empty()) keyString.pop_back();
    } else if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90) || code == 32) {
        // The length is tested before adding: at 101 characters the oldest is dropped and the new
        // one brings it back to 101, while at 100 it simply grows.
        if (keyString.size() > static_cast<size_t>(kKeyStringMax)) keyString.erase(0, 1);
        keyString += static_cast<char>(code);
    }

    if (static_cast<size_t>(code) >= _key.size()) _key.resize(code + 1, false);
    // A repeated down of a held key makes no new edge and is not counted twice, yet it has already
    // added to the text above and still reaches the hook below.
    if (!_key[code]) {
        _key[code] = true;
        ++_keyNum;
        markEdge(_press, _pressNum, code);
    }

    if (_hooks.anyKeyPressed) _hooks.anyKeyPressed(event);
}

void Input::applyKeyUp(const KeyEvent& event) {
    const int32_t code = event.keyCode;
    if (code > kMaxKeyCode || code < 0) return;
    // Only a held key is taken off the count, which keeps _keyNum equal to the number of true
    // entries and stops it going below zero. The hook runs either way.
    if (static_cast<size_t>(code) < _key.size() && _key[code]) {
        _key[code] = false;
        --_keyNum;
        markEdge(_release, _releaseNum, code);
    }
    if (_hooks.anyKeyReleased) _hooks.anyKeyReleased(event);
}

void Input::onKeyDown(const KeyEvent& event) {
    Pending e;
    e.kind = Pending::Kind::KeyDown;
    e.key = event;
    deliver(std::move(e));
}

void Input::onKeyUp(const KeyEvent& event) {
    Pending e;
    e.kind = Pending::Kind::KeyUp;
    e.key = event;
    deliver(std::move(e));
}

// The position travels with the event, so a click that waits is later applied where it was made
// and not where the pointer has moved since. For a move the button number is not read.
void Input::deliverPointer(Pending::Kind kind, int32_t button, double stageX, double stageY) {
    Pending e;
    e.kind = kind;
    e.button = button;
    e.x = stageX;
    e.y = stageY;
    deliver(std::move(e));
}

void Input::onMouseMove(double stageX, double stageY) {
    deliverPointer(Pending::Kind::Move, 0, stageX, stageY);
}

void Input::onMouseDown(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonDown, 0, stageX, stageY);
}

void Input::onMouseUp(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonUp, 0, stageX, stageY);
}

void Input::onRightMouseDown(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonDown, 1, stageX, stageY);
}

void Input::onRightMouseUp(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonUp, 1, stageX, stageY);
}

void Input::onMiddleMouseDown(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonDown, 2, stageX, stageY);
}

void Input::onMiddleMouseUp(double stageX, double stageY) {
    deliverPointer(Pending::Kind::ButtonUp, 2, stageX, stageY);
}

void Input::onMouseWheel(int32_t delta) {
    Pending e;
    e.kind = Pending::Kind::Wheel;
    e.delta = delta;
    deliver(std::move(e));
}

void Input::simulateKey(const std::string& control, Pending::Kind kind) {
    auto it = _control.find(control);
    if (it == _control.end()) return;
    // The code is fixed now, so a later define() does not change an event already waiting. A
    // control with no codes sends 0, which is inside the tracked range and is held and released
    // like any other key.
    const int32_t code = it->second.empty() ? 0 : it->second.front();
    Pending e;
    e.kind = kind;
    e.key = KeyEvent{code, code};
    e.simulated = true;
    e.control = control;
    deliver(std::move(e));
}

void Input::simulateKeyPress(const std::string& control) {
    simulateKey(control, Pending::Kind::KeyDown);
}

void Input::simulateKeyRelease(const std::string& control) {
    simulateKey(control, Pending::Kind::KeyUp);
}

}  // namespace zentrel
