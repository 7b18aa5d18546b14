#pragma once
// What the teleport statue and the teleporters share: the grid they place on, their sounds, and
// taking the Vorrim away and bringing its bodies back.

#include <string>

#include "scripts/ActorTypes.h"

namespace zentrel {
class Actor;
}

namespace scripts {

class Teleport {
public:
    Teleport() = delete;

    // The chime of a statue coming alive, a teleporter placed or hovered; the passage of the
    // Vorrim leaving or arriving.
    static constexpr int CHIME = sounds::CHIME, PASSAGE = sounds::PASSAGE;

    // The nearest multiple of `size` to v, halves rounded up; v itself when the size is not
    // positive (a scene without tiles has no grid).
    static double snap(double v, double size);

    // Plays the sound on a free channel, whether or not "sound on" is set: the passages and
    // chimes are part of the play, not decoration.
    static void sound(int soundID);

    // True when the Vorrim's point ("x rock", "y rock"; a missing value counts as 0) lies within
    // `reach` of the actor's centre.
    static bool vorrimWithin(const zentrel::Actor* actor, const Reach& reach);

    // Recycles every live actor of the Vorrim's leading type, in the engine's order.
    static void recycleVorrim();

    // Creates an actor of the type at (x, y) on the front layer and sets the speed its "Follow
    // the Mouse Copy" chases the Vorrim's point with, when it has that behaviour; answers the
    // actor (null when none could be made).
    static zentrel::Actor* createWithSpeed(int type, double x, double y, double speed);

    // Every live cursor takes the animation.
    static void cursors(const std::string& animation);
};

}  // namespace scripts
