#pragma once
// "Back and Forth Horizontally", the whole mind of an archaeologist: he idles or patrols between
// two bounds, takes fright at the monster's skin close in front of him, at a possessed boulder at
// his level or at a fresh death near him, screams once, runs from the danger and warns the soldiers
// near him, cowers against a wall or a soldier, dies crushed when a fall ends on the ground, and
// stops for good once devoured.

#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/Footing.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_14_14_BackandForthHorizontally : public shape::Design_14_14_BackandForthHorizontally {
public:
    using shape::Design_14_14_BackandForthHorizontally::Design_14_14_BackandForthHorizontally;

    void init() override;

    void _customEvent_scared();
    void _customEvent_scaredl();
    void _customEvent_scaredr();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // Thresholds of his frights, in pixels.
    static constexpr double BOULDER_REACH = 96, DEATH_SPOT_REACH = 120, SKIN_REACH = 50, SKIN_BELOW = 45;
    static constexpr double SOLDIER_ALERT_X = 230, SOLDIER_ALERT_Y = 100, SOLDIER_COWER_X = 32;

private:
    void checkData();
    void step();
    void wallHit(zentrel::Collision& c);
    void landing(zentrel::Collision& c);
    void screamIfNeeded();
    void soldierSweep();
    void warnSoldiers();
    void runRight();
    void runLeft();
    bool shaken() const;

    // What bears him in a step, for his run.
    Footing footing;
};

}  // namespace scripts
