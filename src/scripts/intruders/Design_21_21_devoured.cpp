#include "scripts/intruders/Design_21_21_devoured.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "scripts/ActorTypes.h"
#include "scripts/effects/Darkness.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/vorrim/VorrimPlace.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::Script;
using D = IntruderDeaths;

void Design_21_21_devoured::init() {
    _devoured = false;
    propertyChanged("_devoured", _devoured);
    lying = LyingBody();
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) {
                               D::measure(*this);
                               // Only the archaeologist's patrol reports a death through it; asking
                               // an actor without it would log a warning every step.
                               if (actor->hasBehavior(ARCHAEOLOGIST_PATROL) &&
                                   isSet(actor->getValue(ARCHAEOLOGIST_PATROL, "_devoured")))
                                   markDevoured();
                               lying.step(actor, _devoured);
                               if (withinReach() && !_devoured)
                                   runLater(
                                       100, [this](zentrel::TimedTask&) { devour(); }, actor);
                           }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { crushFromAbove(c); }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { crushFromSide(c, true); }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { crushFromSide(c, false); }));
}

void Design_21_21_devoured::markDevoured() {
    _devoured = true;
    propertyChanged("_devoured", _devoured);
    // The dead walk and wander no more.
    for (const char* mind : {PATROL, WANDERER})
        if (actor->hasBehavior(mind)) actor->disableBehavior(mind);
}

bool Design_21_21_devoured::withinReach() const {
    return D::withinReach(_distancex, _distancey, reach::DEVOUR);
}

void Design_21_21_devoured::devour() {
    // Measured afresh: the monster may have left a boulder in this step, and the distances of the
    // last one are those of the boulder, which may bear this very man.
    D::measure(*this);
    if (!withinReach() || _devoured) return;
    // Only from the ground, and only with the Vorrim there: from a boulder, or passing into one,
    // its point is the boulder's, which may bear the man himself; swallowed by the teleport statue
    // or between teleporters, its point is where it was.
    if (!VorrimPlace::inGround()) return;
    lying.devoured();
    D::fastDeath(actor);
    D::devourBurst(actor);
    D::countUp("devoured");
    D::sound(sounds::SCREAM);
    D::openMaw();
    D::alertSoldiers(actor->getXCenter(), actor->getYCenter());
    markDevoured();
    if (D::holds("deaths", 1)) {
        startShakingScreen(0.015, 0.55);
        showLastKillOverlay();
    } else {
        startShakingScreen(0.01, 0.1);
    }
    actor->setAnimation(_death);
    runLater(
        400, [this](zentrel::TimedTask&) { D::gone(actor); }, actor);
    runLater(
        550,
        [this](zentrel::TimedTask&) {
            startShakingScreen(0.02, 0.3);
            D::sound(sounds::AFTER_DEVOUR);
            _blood = D::bloodDecal(actor);
            propertyChanged("_blood", platform::detail::objectValue(_blood));
        },
        actor);
    runLater(
        750,
        [this](zentrel::TimedTask&) {
            if (_BaseInstance) removeImage(_BaseInstance);
            recycleActor(actor);
        },
        actor);
}

void Design_21_21_devoured::showLastKillOverlay() {
    // The winning blow is seen in the light round the dying man.
    Darkness::showAround(*this, actor->getXCenter(), actor->getYCenter());
}

void Design_21_21_devoured::crushFromAbove(Collision& c) {
    if (!D::byGroup(c, groups::BOULDERS) || !c.thisFromTop || !c.otherFromBottom || _devoured) return;
    zentrel::SteamWrap::setAchievement("ACH_9");
    setGameAttribute("kill", true);
    runLater(
        2000, [](zentrel::TimedTask&) { setGameAttribute("kill", false); }, actor);
    _blood = D::bloodDecal(actor);
    propertyChanged("_blood", platform::detail::objectValue(_blood));
    startShakingScreen(0.009, 0.6);
    markDevoured();
    D::stopDead(actor);
    D::crushSound();
    actor->setAnimation("crushed right");
    D::markDeathSpot(actor);
    D::oneDeathLess(actor);
    D::countUp("crushed");
    D::fastDeath(actor);
}

void Design_21_21_devoured::crushFromSide(Collision& c, bool left) {
    if (!D::byGroup(c, groups::BOULDERS) || !(left ? c.thisFromLeft : c.thisFromRight) || _devoured) return;
    // Only the ordinary boulders report their rolling; asking a tall or long one for "attach"
    // would log a warning in every step of the touch.
    if (!c.otherActor || !c.otherActor->hasBehavior("attach") ||
        !isSet(c.otherActor->getValue("attach", "_moving")))
        return;
    runLater(
        100, [](zentrel::TimedTask&) { startShakingScreen(0.009, 0.2); }, actor);
    zentrel::SteamWrap::setAchievement("ACH_9");
    markDevoured();
    D::stopDead(actor);
    D::crushSound();
    actor->setAnimation(left ? "crushed right" : "crushed left");
    D::fastDeath(actor);
    D::markDeathSpot(actor);
    D::oneDeathLess(actor);
    D::countUp("crushed");
}

}  // namespace scripts
