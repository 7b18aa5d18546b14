#pragma once
// "teleporter behavior": a teleporter the statue placed. A release of the button over it sends
// away the Vorrim standing on it, or, while the Vorrim is in transit, brings it back here. It
// opens when the pointer comes over it and closes when the pointer leaves.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_130_130_teleporterbehavior : public shape::Design_130_130_teleporterbehavior {
public:
    using shape::Design_130_130_teleporterbehavior::Design_130_130_teleporterbehavior;
    void init() override;

    // How close the Vorrim's point must be to the teleporter's centre.
    static constexpr Reach REACH = reach::TELEPORTER;
    // ms: the Vorrim stays gone and this teleporter sends no other; from then to "can teleport".
    static constexpr int DEPARTURE_TIME = 800, RECHARGE_TIME = 3000;
    // ms: between hover sounds; from opening to the warp.
    static constexpr int WHOOSH_PAUSE = 1000, OPENING_TIME = 900;

    // The mouse states the teleporter answers.
    static constexpr int ENTERED = 1, RELEASED = 5, LEFT = -1;

private:
    void released();
    void arrive();
    void depart();
    void entered();
};

}  // namespace scripts
