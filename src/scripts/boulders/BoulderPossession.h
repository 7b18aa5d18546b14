#pragma once
// What the boulder behaviours share, the ordinary boulder's ("attach") and the tall and long
// boulders': the ground test of their exits and the way out beside them, the button's
// edges that let a possessed boulder be driven, the push-back from terrain hit on a side, and the
// tip off an edge the boulder's centre is past. The game attributes they read go through
// `IntruderDeaths::number`, like everyone else's.

#include <functional>
#include <optional>
#include <utility>

#include "scripts/intruders/Footing.h"

namespace zentrel {
class Actor;
class Collision;
}  // namespace zentrel

namespace scripts {

class BoulderFooting;

class BoulderPossession {
public:
    BoulderPossession() = delete;

    // Whether the cell of the scene point (x, y) holds a tile of the layer "tile".
    static bool groundAt(double x, double y);
    // The way out when the exit its rule picks lies in the open: the point straight beside or
    // below or above the centre (cx, cy), `extentX` + 22 or `extentY` + 22 out, on a side where
    // the pointer (mx, my) lies at least 16 pixels off, the side of its farther offset first;
    // the first of them on a ground cell, none when neither is.
    static std::optional<std::pair<double, double>> straightExit(double cx, double cy, double mx, double my,
                                                                 double extentX, double extentY);
    // Whether the Vorrim may come out of the boulder at (x, y): past one of its sides, or past a
    // corner only into rock that goes on round to a side (straight beside or straight above or
    // below the boulder's centre). Rock that meets the boulder's place at a corner alone is no way
    // out, as rock that meets other rock so is not joined to it.
    static bool outPastASide(const zentrel::Actor* boulder, double x, double y);
    // The way out of the boulder for a release in the ground at (mx, my) when the exit its rule
    // picks is no way out: the straight one (`straightExit`), or else the pointer itself when it
    // lies beside the boulder's frame, less than a cell out (`outPastASide`). So a boulder held
    // off the ground by a body under it, or short of the wall beside it, still lets the monster
    // out into that ground.
    static std::optional<std::pair<double, double>> wayOut(const zentrel::Actor* boulder, double mx,
                                                           double my, double extentX, double extentY);
    // Claims the release over a free boulder for taking the Vorrim in, when the Vorrim is somewhere
    // of its own, in the ground or in another boulder (not on its way into one, which would leave
    // two boulders holding it), and the release has done nothing else; answers whether it did. A
    // claimed release does nothing more.
    static bool claimReleaseToEnter();
    // Claims the release in the ground for letting the Vorrim out of the boulder, when the boulder
    // rests on something (the ground, boulders, a body) and is at rest on it, never in flight nor
    // carried down by what it rests on (a boulder or a man that falls), and the release has done
    // nothing else; answers whether it did.
    static bool claimReleaseToLeave(const zentrel::Actor* boulder, const BoulderFooting& footing);
    // The most downward speed of a boulder at rest (physics units a second): what settling
    // leaves after a landing, far below a fall's.
    static constexpr double AT_REST_SPEED = 1;
    // "can move": true in a step where the button went up, false in one where it went down (both
    // in one step: false).
    static void noteButton();
    // The boulder's own marks of holding the Vorrim: on its way in (from the click until it takes
    // it) and inside. `VorrimPlace` says only that some boulder holds it; what happens to this
    // boulder (falling out of the cave) asks this one.
    static void markPassingIn(zentrel::Actor* boulder, bool passing);
    static void markInside(zentrel::Actor* boulder, bool inside);
    static bool holdsVorrim(const zentrel::Actor* boulder);
    // The boulder the Vorrim is inside now, driving it; none while it is anywhere else, on its way
    // into one too.
    static zentrel::Actor* possessed();
    // Whether the collision's other party belongs to the group: the group is the other actor's
    // group or its type.
    static bool otherInGroup(const zentrel::Collision& c, int groupID);
    // Terrain (group 1) hit on the boulder's left or right side, and not on its bottom, pushes the
    // boulder 2 pixels away and stops it; `nope` raises the behaviour's "nope" flag at once and
    // lowers it 500 ms later, by a task bound to the boulder.
    static void pushBack(zentrel::Actor* boulder, const zentrel::Collision& c,
                         const std::function<void(bool)>& nope);
};

// Where a boulder is borne from below, gathered from its contacts of one step (`note`). Held
// fixed, a boulder cannot topple, so one whose centre lies past every point it stands on would
// rest on a ledge's corner or a crack's rim with its weight over the open: it slides off that way
// instead. The slide's speed ends with it: nothing on the frictionless ground would take it away.
class BoulderFooting : public Footing {
public:
    // Once a step, after the boulder's own driving: slides it off the edge its centre is past at
    // `TIP_SPEED` at least, and gives it back the sideways speed it had once it is off, so that
    // it drops from the edge, or once it has slid onto something that bears it under its centre;
    // then starts the next step's gathering.
    void tip(zentrel::Actor* boulder);

    // Whether anything bore it in the latest step `tip` looked at: whether it rests on something.
    bool borne() const { return borneLast; }
    // The boulder's own sideways speed is gone (the Vorrim's drive ended with it): a slide under
    // way gives back none once the boulder is off the edge.
    void stop() { speedBefore = 0; }

    // The least speed of the slide off an edge (physics units a second).
    static constexpr double TIP_SPEED = 5;

private:
    bool borneLast = false;
    bool tipping = false;
    double speedBefore = 0;  // its sideways speed when it began to slide off
};

}  // namespace scripts
