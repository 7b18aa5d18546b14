#pragma once
// The parsed form of a joystick id ("0, 7", "1, down hat", "0, -axis 2"): `a` holds the device,
// the kind, then the axis (and direction), the hat axis (0 x, 1 y) and direction, or the button.

#include <string>
#include <vector>

namespace zentrel {

class JoystickButton {
public:
    static constexpr int DEVICE = 0, TYPE = 1;
    static constexpr int UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3;
    static constexpr int AXIS = 0, HAT = 1, BUTTON = 2, BALL = 3;

    std::string id;
    std::vector<int> a;

    // A part that does not parse as an integer counts as 0.
    static JoystickButton fromID(const std::string& id);
    bool equals(const JoystickButton& other) const { return id == other.id; }
};

}  // namespace zentrel
