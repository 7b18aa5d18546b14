#pragma once
// What the boulder behaviours share, the ordinary boulder's ("attach") and the tall and long
// boulders': the ground test of their exits, the button's edges that let a possessed boulder be
// driven, and the push-back from terrain hit on a side. The game attributes they read go through
// `IntruderDeaths::number`, like everyone else's.

#include <functional>

namespace zentrel {
class Actor;
class Collision;
}  // namespace zentrel

namespace scripts {

class BoulderPossession {
public:
    BoulderPossession() = delete;

    // Whether the cell of the scene point (x, y) holds a tile of the layer "tile".
    static bool groundAt(double x, double y);
    // "can move": true in a step where the button went up, false in one where it went down (both
    // in one step: false).
    static void noteButton();
    // Whether the collision's other party belongs to the group: the group is the other actor's
    // group or its type.
    static bool otherInGroup(const zentrel::Collision& c, int groupID);
    // Terrain (group 1) hit on the boulder's left or right side, and not on its bottom, pushes the
    // boulder 2 pixels away and stops it; `nope` raises the behaviour's "nope" flag at once and
    // lowers it 500 ms later, by a task bound to the boulder.
    static void pushBack(zentrel::Actor* boulder, const zentrel::Collision& c,
                         const std::function<void(bool)>& nope);
};

}  // namespace scripts
