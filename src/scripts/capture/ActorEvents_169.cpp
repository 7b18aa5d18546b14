#include "scripts/capture/ActorEvents_169.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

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
    if (dealtWith || !D::flag("spawned") || !D::holds("player set", STEERED)) return;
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
    createRecycledActor(getActorType(types::TRAP), x, y, FRONT);
}

// A skin's touch counts him as dealt with. Being the last intruder of a level, the touch solves it:
// that is his end, and the player sees him taken, never the Vorrim caught. Before that it is a
// capture and one death less. A touch while the Vorrim is caught already does nothing. He is the
// last when no other intruder is alive: the count of the dead falls only some time after a
// devour, and a man whose death has begun is no longer in his way.
void ActorEvents_169::touched(Collision& c) {
    if (dealtWith || !Capture::bySkin(c) || D::flag("captured")) return;
    if (D::othersAlive(actor) == 0)
        end();
    else
        capture(c.otherActor);
}

void ActorEvents_169::capture(zentrel::Actor* skin) {
    if (!Capture::captureSkin(skin)) return;
    // The trap made here, not merely the last one made: when none can be made no other actor
    // turns red.
    zentrel::Actor* red = createRecycledActor(getActorType(types::TRAP), actor->getX(true) - RED_TRAP_OFFSET,
                                              actor->getY(true) - RED_TRAP_OFFSET, FRONT);
    if (red) red->setAnimation("red");
    setGameAttribute("captured", true);
    setGameAttribute("spawned", false);
    actor->setAnimation("regular");
    D::oneDeathLess(actor);
}

// He is taken as a devoured intruder is, in fright, and his traps go with him: none catches the
// Vorrim while the level fades out. The count falls at once, so the level is solved now.
void ActorEvents_169::end() {
    dealtWith = true;
    D::stopDead(actor);
    D::devourBurst(actor);
    D::sound(sounds::SCREAM);
    D::openMaw();
    startShakingScreen(0.015, 0.55);
    actor->setAnimation("scared");
    for (zentrel::Actor* trap : LiveActors::ofType(types::TRAP)) recycleActor(trap);
    D::markDeathSpot(actor);
    D::oneDeathLess(actor);
    runLater(
        END_TIME,
        [this](zentrel::TimedTask&) {
            D::sound(sounds::AFTER_DEVOUR);
            D::bloodDecal(actor);
            recycleActor(actor);
        },
        actor);
}

}  // namespace scripts
