#include "scripts/intruders/Design_165_165.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

using zentrel::Collision;
using D = IntruderDeaths;

void Design_165_165::init() {
    _dev = false;
    propertyChanged("_dev", _dev);
    lying = LyingBody();
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { crushFromAbove(c); }));
}

void Design_165_165::markDead() {
    _dev = true;
    propertyChanged("_dev", _dev);
}

void Design_165_165::step() {
    D::measure(*this);
    // A patrol reports a death it caused itself (a fall): a man crushed so is not devoured again,
    // which would count him twice. Only the patrol the actor carries is asked; asking one he
    // lacks would log a warning every step.
    for (const char* patrol : {ARCHAEOLOGIST_PATROL, SOLDIER_PATROL})
        if (actor->hasBehavior(patrol) && isSet(actor->getValue(patrol, "_devoured"))) markDead();
    lying.step(actor, _dev);
    if (!D::withinReach(_distancex, _distancey, reach::DEVOUR_SOLDIER) || _dev) return;
    // The point is the Vorrim's only while it is in the ground or in a boulder: passing into a
    // boulder, swallowed by the teleport statue or between teleporters, it is where it was.
    if (!VorrimPlace::present()) return;
    const auto skinY = numberOf(getGameAttribute("skin y"));
    if (skinY && *skinY > reach::SHOOT_DOWN.below(actor->getYCenter())) {
        // He fires down only where his shot can meet the Vorrim: deeper in the rock it would
        // burst on nothing, and he never gets that pair back.
        if (Capture::shotCanMeet(types::FIRST_SHOT_DOWN, actor->getXCenter(), actor->getYCenter(),
                                 D::number("skin x"), *skinY))
            actor->say("Back and Forth Horizontally soldier", "_customEvent_shootdown", {});
        return;
    }
    if (!_devoured && !D::flag("captured")) devour();
}

void Design_165_165::devour() {
    lying.devoured();
    markDead();
    D::openMaw();
    if (!VorrimPlace::inBoulder()) {
        D::devourBurst(actor);
        D::sound(sounds::SCREAM);
    }
    D::alertSoldiers(actor->getXCenter(), actor->getYCenter());
    D::countUp("clear shader");
    startShakingScreen(0.03, 0.9);
    actor->setAnimation(_death);
    runLater(
        250,
        [](zentrel::TimedTask&) {
            D::sound(sounds::AFTER_DEVOUR);
            // The freeze actor's own script ends the pause (its type is not paused); without it
            // nothing would, so there is no freeze.
            if (createRecycledActor(getActorType(types::FREEZE), 0, 0, BACK))
                pause();
            else
                platform::trace("No freeze actor (type 74) could be made; the game goes on unfrozen");
        },
        actor);
    runLater(
        300, [](zentrel::TimedTask&) {}, actor);
    runLater(
        400,
        [this](zentrel::TimedTask&) {
            D::gone(actor);
            createRecycledActorOnLayer(getActorType(types::REMAINS), actor->getX(true), actor->getY(true), 1,
                                       "tile");
            recycleActor(actor);
        },
        actor);
}

void Design_165_165::crushFromAbove(Collision& c) {
    if (!D::byGroup(c, groups::BOULDERS) || !c.thisFromTop || !c.otherFromBottom || _dev) return;
    markDead();
    startShakingScreen(0.009, 0.6);
    D::stopDead(actor);
    D::crushSound();
    actor->setAnimation("crushed");
    D::markDeathSpot(actor);
    D::oneDeathLess(actor);
}

}  // namespace scripts
