/*
 * Splits a joystick id into numbers by searching it for the words "axis" and "hat"; an id with
 * neither is read as a button. The device is the number before the comma, and an axis or button
 * number follows the last blank.
 */
#include "input/JoystickButton.h"

#include <cstdlib>

namespace zentrel {

namespace {
// The leading integer of the text after optional blanks; 0 when there is none.
int leadingInt(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    // Where long is wider than int, 3000000000 becomes 0 here and does not wrap to a negative
    // number.
    return v > 2147483647L || v < -2147483647L ? 0 : static_cast<int>(v);
}
}  // namespace

JoystickButton JoystickButton::fromID(const std::string& id) {
    JoystickButton b;
    b.id = id;
    const int device = leadingInt(id.substr(0, id.find(',')));
    const size_t lastBlank = id.rfind(' ');
    if (size_t at = id.find("axis"); at != std::string::npos) {
        const int axis = lastBlank == std::string::npos ? 0 : leadingInt(id.substr(lastBlank + 1));
        // The sign stands directly before the word: "0, -axis 2" gives device 0, axis 2, direction
        // -1. Without a '+' the direction is -1.
        const int direction = at > 0 && id[at - 1] == '+' ? 1 : -1;
        b.a = {device, AXIS, axis, direction};
    } else if (id.find("hat") != std::string::npos) {
        std::string word;
        if (size_t first = id.find(' '); first != std::string::npos) {
            size_t end = id.find(' ', first + 1);
            word = id.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
        }
        // An unknown word leaves both at 0, a hat without direction.
        int which = 0, direction = 0;
        if (word == "up")
            which = 1, direction = -1;
        else if (word == "down")
            which = 1, direction = 1;
        else if (word == "right")
            which = 0, direction = 1;
        else if (word == "left")
            which = 0, direction = -1;
        b.a = {device, HAT, which, direction};
    } else {
        const int button = lastBlank == std::string::npos ? 0 : leadingInt(id.substr(lastBlank));
        b.a = {device, BUTTON, button};
    }
    return b;
}

}  // namespace zentrel
