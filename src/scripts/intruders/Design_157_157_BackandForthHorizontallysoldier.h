#pragma once
// "Back and Forth Horizontally soldier", the whole mind of a soldier: he stands at his post or
// patrols between two bounds, turns toward the monster's skin when warned, fires volleys of two
// shots at it when his sight probe finds it, fires down at it when it is below him, walks over to
// look at a fresh death near him, runs from a possessed boulder on his floor, and dies crushed
// when a fall ends on the ground.

#include <string>

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/intruders/BackAndForth.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_157_157_BackandForthHorizontallysoldier
    : public BackAndForth<shape::Design_157_157_BackandForthHorizontallysoldier> {
public:
    using BackAndForth::BackAndForth;

    void init() override;

    // An intruder near him died or warned him: he turns toward the skin a moment later.
    void _customEvent_alert();
    // The monster was placed: he records its skin.
    void _customEvent_vorrim();
    // His sight probe touches the skin: a volley, when he faces it and may shoot.
    void _customEvent_scared();
    // The monster is right beside him and below: one pair of shots straight down, his last.
    void _customEvent_shootdown();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // Thresholds of his frights and of his aim, in pixels.
    static constexpr double ARRIVED = 16;
    static constexpr Across SKIN_BESIDE = reach::VOLLEY_BESIDE;
    static constexpr Straight SKIN_NEAREST = reach::VOLLEY_NEAREST;
    static constexpr Down SKIN_BELOW = reach::VOLLEY_BELOW;
    static constexpr double AIM_UP = -20, AIM_DOWN = 10;
    // How far behind his centre the skin may be for a shot down.
    static constexpr Across SHOT_DOWN_BEHIND = reach::SHOOT_DOWN_BEHIND;
    // Where a shot starts, from his rounded top-left corner.
    static constexpr double SHOT_OFFSET = 16, SHOT_DOWN_DROP = 10;
    // The shots' actor types: a volley's and the second downward one, and the first downward one.
    // Timeline of a volley and of a warning, in ms.
    static constexpr int SECOND_SHOT_MS = 200, STANCE_MS = 400, RELOAD_MS = 500, ALERT_TURN_MS = 500;

private:
    void step() override;
    void flee();
    void goToDeathSpot();
    void keepWatch();
    void patrol();
    // True while he walks a beat with a speed (not a sentry, not turned from it by a fright or a
    // death).
    bool walksHisBeat() const;
    // His picture on watch toward the side: his walk while he walks his beat, else his stance.
    std::string onWatch(int side) const;
    // Walking his beat, he stands while he fires a volley, and walks on once he has: a soldier is
    // never seen to slide along in a shot's pose.
    void stopToFire();
    // The end of his firing: true, walking on the way he faces, when he had stopped for it.
    bool walkOnAfterFiring();
    void wallHit(bool fromLeft, bool fromRight) override;
    void landing(zentrel::Collision& c) override;
    void landedAlive() override;
    std::string walkAnimation(int side) const override { return "walk " + toward(side); }
    std::string standAnimation(int side) const override { return toward(side); }

    // True once he is dead; takes in a death by the "devoured Copy" behaviour.
    bool dead();
    // The way his picture faces: -1 left, 1 right, 0 for one that faces neither way (the shot
    // down, the crushed body).
    int sideOfAnimation() const;
    // His facing becomes the way his picture faces; a picture that faces neither way leaves it.
    void faceAsDrawn();
    void turnTowardSkin();
    void volley(int side, double skinDy);
    void standAfterVolley(int side);
    void shoot(int type, double dx, double dy);

    // The way he runs once frightened (-1 left, 1 right); 0 before his first step of flight.
    int fleeSide = 0;
    // Stopped on his beat while he fires.
    bool firing = false;
    // Told to turn toward the skin while in the air: he turns when he lands.
    bool turnWhenLanded = false;
};

}  // namespace scripts
