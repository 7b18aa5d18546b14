#pragma once
// "Back and Forth Horizontally", the whole mind of an archaeologist: he idles or patrols between
// two bounds, takes fright at the monster's skin close in front of him, at a possessed boulder on
// his floor or at a fresh death near him, screams once, runs from the danger and warns the soldiers
// near him, cowers against a wall or a soldier, dies crushed when a fall ends on the ground, and
// stops for good once devoured.

#include <string>

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/intruders/BackAndForth.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_14_14_BackandForthHorizontally
    : public BackAndForth<shape::Design_14_14_BackandForthHorizontally> {
public:
    using BackAndForth::BackAndForth;

    void init() override;

    void _customEvent_scared();
    void _customEvent_scaredl();
    void _customEvent_scaredr();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // Thresholds of his fright at the skin, and how near a soldier he cowers, in pixels.
    static constexpr Straight SKIN_REACH = reach::SKIN_FRIGHT;
    static constexpr Down SKIN_BELOW = reach::SKIN_FRIGHT_BELOW;
    static constexpr double SOLDIER_COWER_X = 32;

private:
    void step() override;
    void wallHit(bool fromLeft, bool fromRight) override;
    void landing(zentrel::Collision& c) override;
    // The level data gives his walk animations.
    std::string walkAnimation(int side) const override;
    // His idle poses "1" and "5", drawn facing left and right.
    std::string standAnimation(int side) const override { return side > 0 ? "5" : "1"; }
    void screamIfNeeded();
    void soldierSweep();
    void warnSoldiers();
    // Runs away from the monster's point, when it is a number off his centre.
    void runFromTheRock();
    // Sent running toward the side by a landing boulder, unless dead, shaken or in the air.
    void sentRunning(int side);
    void keepHisOwnPace();
    void cowerIfHeld();
    bool shaken() const;
};

}  // namespace scripts
