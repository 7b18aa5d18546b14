#include "scripts/capture/ActorEvents_169.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/TimedTask.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using zentrel::Collision;
using D = IntruderDeaths;

void ActorEvents_169::init() {
    if (!actor) return;
    runPeriodically(DROP_INTERVAL, guarded([this](zentrel::TimedTask&) { drop(); }), actor);
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { touched(c); }));
}

// Drops only while the Vorrim is out and can be steered: nothing before it rises, nothing after a
// capture, and nothing in the 900 ms before the player can move it, when it rises or the teleport
// statue brings it back (a trap arms 700 ms after it is made).
void ActorEvents_169::drop() {
    if (!D::flag("spawned") || !D::holds("player set", STEERED)) return;
    // A missing skin position counts as the scene's origin.
    dropTrap(D::number("skin x"), D::number("skin y"), NEAR_LEFT, NEAR_RIGHT, NEAR_UP, NEAR_DOWN);
    dropTrap(0, 0, FAR_LEFT, FAR_RIGHT, FAR_TOP, FAR_BOTTOM);
}

// A trap with its corner at a random offset from (xBase, yBase), both bounds included; the x
// offset is drawn first.
void ActorEvents_169::dropTrap(double xBase, double yBase, int left, int right, int top, int bottom) {
    setNumber(_xplus, "_xplus", randomInt(left, right));
    setNumber(_yplus, "_yplus", randomInt(top, bottom));
    const double x = xBase + _xplus, y = yBase + _yplus;
    // None where the Vorrim already is: it could not get away before the trap arms. None inside
    // the rock or off the screen either: a trap lies in the open, where it is seen, so that a
    // Vorrim in the ground meets one only where its body shows at the surface.
    if (Capture::trapOnSkin(x, y) || Capture::trapOutOfTheOpen(x, y)) return;
    createRecycledActor(getActorType(Capture::TRAP), x, y, FRONT);
}

// A skin's touch is a capture and one death less: being caught by the last intruder of a level
// solves it. A touch while the Vorrim is caught already does nothing.
void ActorEvents_169::touched(Collision& c) {
    if (!Capture::bySkin(c) || !Capture::captureSkin(c.otherActor)) return;
    // The trap made here, not merely the last one made: when none can be made no other actor
    // turns red.
    zentrel::Actor* red =
        createRecycledActor(getActorType(Capture::TRAP), actor->getX(true) - RED_TRAP_OFFSET,
                            actor->getY(true) - RED_TRAP_OFFSET, FRONT);
    if (red) red->setAnimation("red");
    setGameAttribute("captured", true);
    setGameAttribute("spawned", false);
    actor->setAnimation("regular");
    D::oneDeathLess(actor);
}

}  // namespace scripts
