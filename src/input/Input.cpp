#include "input/Input.h"

#include <cmath>

namespace zentrel {

void Input::setHooks(Hooks hooks) {
    _hooks = std::move(hooks);
}

Input::Hooks& Input::hooks() {
    return _hooks;
}

void Input::resetState() {
    keyString.clear();
    lastKey = 0;
    mouseX = mouseY = 0;
    mouseDown = mouseUp = mousePressed = mouseReleased = mouseWheel = false;
    rightMouseDown = rightMouseUp = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMouseUp = middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
    accelX = accelY = accelZ = 0;
    joySensitivity = 0.12;
    multiTouchEnabled = false;
    multiTouchPoints.reset();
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
}

const Input::ControlMap& Input::getControlMap() {
    return _control;
}

void Input::define(const std::string& control, std::vector<int32_t> keyCodes) {
    _control[control] = std::move(keyCodes);
}

int32_t Input::indexOf(const std::vector<int32_t>& list, int32_t value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int32_t>(i);
    return -1;
}

bool Input::isHeld(int32_t keyCode) {
    if (keyCode < 0) return _keyNum > 0;
    return static_cast<size_t>(keyCode) < _key.size() && _key[keyCode];
}

bool Input::wentDown(int32_t keyCode) {
    if (keyCode < 0) return _pressNum != 0;
    return indexOf(_press, keyCode) != -1;
}

bool Input::wentUp(int32_t keyCode) {
    if (keyCode < 0) return _releaseNum != 0;
    return indexOf(_release, keyCode) != -1;
}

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

void Input::onTouchBegin(const platform::TouchEvent& event) {
    if (_hooks.touchBegan) _hooks.touchBegan(event);
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
    ++numTouches;
}

void Input::onTouchMove(const platform::TouchEvent& event) {
    if (_hooks.touchMoved) _hooks.touchMoved(event);
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
}

void Input::onTouchEnd(const platform::TouchEvent& event) {
    if (_hooks.touchEnded) _hooks.touchEnded(event);
    if (multiTouchPoints) multiTouchPoints->erase(std::to_string(event.touchPointID));
    --numTouches;  // also for a point that was never down
}

void Input::onSwipe(double x, double y) {
    if (std::abs(y) >= std::abs(x))
        swipeDirection = y > 0 ? 3 : 2;
    else
        swipeDirection = x > 0 ? 1 : 0;
}

bool Input::isEnabled() {
    return _enabled;
}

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
        if (_hooks.swiped) _hooks.swiped();
        swipeDirection = -1;
    }

    double x = 0, y = 0, z = 0;
    if (_hooks.readAccelerometer && _hooks.readAccelerometer(x, y, z)) {
        accelX = x;
        accelY = y;
        accelZ = z;
    }

    ScreenMapping screen = _hooks.screenMapping ? _hooks.screenMapping() : ScreenMapping{};
    // A zero scale (a window not yet sized) keeps the last position rather than making it
    // infinite.
    if (screen.scaleX != 0) mouseX = (stageMouseX - screen.offsetX) / screen.scaleX;
    if (screen.scaleY != 0) mouseY = (stageMouseY - screen.offsetY) / screen.scaleY;

    clearEdges(_press, _pressNum);
    clearEdges(_release, _releaseNum);

    mousePressed = mouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
}

void Input::markEdge(std::vector<int32_t>& list, int32_t& count, int32_t keyCode) {
    if (static_cast<size_t>(count) < list.size())
        list[count] = keyCode;
    else
        list.push_back(keyCode);
    ++count;
}

void Input::onKeyDown(const KeyEvent& event) {
    const int32_t code = event.keyCode;
    lastKey = code;
    // Codes outside 0..7000 are not keys this service tracks; a negative one (a simulated press
    // of an any-key control) would otherwise index before the start of the key table.
    if (code > kMaxKeyCode || code < 0) return;

    if (code == 8) {
        if (!keyString.empty()) keyString.pop_back();
    } else if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90) || code == 32) {
        if (keyString.size() > static_cast<size_t>(kKeyStringMax)) keyString.erase(0, 1);
        keyString += static_cast<char>(code);
    }

    if (static_cast<size_t>(code) >= _key.size()) _key.resize(code + 1, false);
    if (!_key[code]) {
        _key[code] = true;
        ++_keyNum;
        markEdge(_press, _pressNum, code);
    }

    if (_hooks.anyKeyPressed) _hooks.anyKeyPressed(event);
}

void Input::onKeyUp(const KeyEvent& event) {
    const int32_t code = event.keyCode;
    if (code > kMaxKeyCode || code < 0) return;
    if (static_cast<size_t>(code) < _key.size() && _key[code]) {
        _key[code] = false;
        --_keyNum;
        markEdge(_release, _releaseNum, code);
    }
    if (_hooks.anyKeyReleased) _hooks.anyKeyReleased(event);
}

void Input::onMouseMove(double stageX, double stageY) {
    stageMouseX = stageX;
    stageMouseY = stageY;
}

namespace {
void buttonDown(bool& down, bool& up, bool& pressed) {
    if (down) return;  // a second down without an up (focus loss) is no new press
    down = true;
    up = false;
    pressed = true;
}

void buttonUp(bool& down, bool& up, bool& released) {
    down = false;
    up = true;
    released = true;
}
}  // namespace

void Input::onMouseDown(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonDown(mouseDown, mouseUp, mousePressed);
}

void Input::onMouseUp(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonUp(mouseDown, mouseUp, mouseReleased);
}

void Input::onRightMouseDown(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonDown(rightMouseDown, rightMouseUp, rightMousePressed);
}

void Input::onRightMouseUp(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonUp(rightMouseDown, rightMouseUp, rightMouseReleased);
}

void Input::onMiddleMouseDown(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonDown(middleMouseDown, middleMouseUp, middleMousePressed);
}

void Input::onMiddleMouseUp(double stageX, double stageY) {
    onMouseMove(stageX, stageY);
    buttonUp(middleMouseDown, middleMouseUp, middleMouseReleased);
}

void Input::onMouseWheel(int32_t delta) {
    mouseWheel = true;
    mouseWheelDelta = delta;
}

void Input::simulateKeyPress(const std::string& control) {
    auto it = _control.find(control);
    if (it == _control.end()) return;
    const int32_t code = it->second.empty() ? 0 : it->second.front();
    onKeyDown(KeyEvent{code, code});
    if (_hooks.keyStateChanged) _hooks.keyStateChanged(control, true, false);
}

void Input::simulateKeyRelease(const std::string& control) {
    auto it = _control.find(control);
    if (it == _control.end()) return;
    const int32_t code = it->second.empty() ? 0 : it->second.front();
    onKeyUp(KeyEvent{code, code});
    if (_hooks.keyStateChanged) _hooks.keyStateChanged(control, false, true);
}

}  // namespace zentrel
