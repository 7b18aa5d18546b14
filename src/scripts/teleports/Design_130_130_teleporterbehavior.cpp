#include "scripts/teleports/Design_130_130_teleporterbehavior.h"

#include <string>

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/teleports/Teleport.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

namespace {

const std::string TELEPORTING = "teleporting";

}  // namespace

void Design_130_130_teleporterbehavior::init() {
    if (!actor) return;
    setFlag(_teleporting, "_teleporting", false);
    setFlag(_canwhoosh, "_canwhoosh", true);
    addMouseOverActorListener(actor, guarded([this](int state, auto&) {
                                  if (state == RELEASED) released();
                              }));
    addMouseOverActorListener(actor, guarded([this](int state, auto&) {
                                  if (state == ENTERED) entered();
                              }));
    addMouseOverActorListener(actor, guarded([this](int state, auto&) {
                                  if (state == LEFT) actor->setAnimation("close");
                              }));
}

void Design_130_130_teleporterbehavior::released() {
    // The Vorrim in transit comes out of whichever teleporter is clicked, this one included. Only
    // a Vorrim in the ground goes in, and only on a release that did nothing else: one that let it
    // out of a boulder onto this teleporter has done its deed.
    if (IntruderDeaths::flag(TELEPORTING)) {
        if (takeMouseRelease()) arrive();
    } else if (!_teleporting && VorrimPlace::inGround() && Teleport::vorrimWithin(actor, REACH) &&
               takeMouseRelease()) {
        depart();
    }
}

void Design_130_130_teleporterbehavior::arrive() {
    Teleport::sound(Teleport::PASSAGE);
    setGameAttribute(TELEPORTING, false);
    const double x = actor->getX(true), y = actor->getY(true);
    Teleport::createWithSpeed(types::VORRIM, Teleport::snap(x, getTileWidth()),
                              Teleport::snap(y, getTileHeight()), 270);
    Teleport::createWithSpeed(types::SKIN, x, y, 300);
    Teleport::createWithSpeed(types::SKIN, x, y, 330);
}

void Design_130_130_teleporterbehavior::depart() {
    Teleport::sound(Teleport::PASSAGE);
    setFlag(_teleporting, "_teleporting", true);
    setGameAttribute(TELEPORTING, true);
    // The leader goes now; the bodies unspawn on their own while it is passing.
    VorrimPlace::set(VorrimPlace::Where::Passing);
    Teleport::recycleVorrim();
    zentrel::Actor* a = actor;
    runLater(
        DEPARTURE_TIME,
        [this, a](zentrel::TimedTask&) {
            VorrimPlace::set(VorrimPlace::Where::Nowhere);
            setFlag(_teleporting, "_teleporting", false);
            runLater(
                RECHARGE_TIME, [](zentrel::TimedTask&) { setGameAttribute("can teleport", true); }, a);
        },
        a);
}

void Design_130_130_teleporterbehavior::entered() {
    if (_canwhoosh) {
        Teleport::sound(Teleport::CHIME);
        setFlag(_canwhoosh, "_canwhoosh", false);
        runLater(
            WHOOSH_PAUSE, [this](zentrel::TimedTask&) { setFlag(_canwhoosh, "_canwhoosh", true); }, actor);
    }
    actor->setAnimation("spawn");
    zentrel::Actor* a = actor;
    runLater(
        OPENING_TIME,
        [a](zentrel::TimedTask&) {
            if (a->getAnimation() == "spawn") a->setAnimation("warp");
        },
        a);
}

}  // namespace scripts
