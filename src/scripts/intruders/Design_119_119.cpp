#include "scripts/intruders/Design_119_119.h"

#include "behavior/TimedTask.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

void Design_119_119::init() {
    if (!actor) return;
    // It goes on moving out of sight, and must be noticed there.
    actor->makeAlwaysSimulate(true);
    leftBySide = false;
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_119_119::step() {
    zentrel::Actor* a = actor;
    if (a->getY(true) < 0) {
        a->setY(0);
        a->setYVelocity(0);
    }
    if (a->getX(true) < 0 || a->getX(true) + a->getWidth() > getSceneWidth()) {
        // The bridge logs every request: once for this actor, not in every step it stays out.
        if (!leftBySide) zentrel::SteamWrap::setAchievement("ACH_8");
        leftBySide = true;
        countOut();
    }
    if (a->getY(true) + a->getHeight() > getSceneHeight()) countOut();
}

void Design_119_119::countOut() {
    zentrel::Actor* a = actor;
    runLater(
        1000,
        [a](zentrel::TimedTask&) {
            if (!countedAlready(a)) IntruderDeaths::oneDeathLess(a);
            recycleActor(a);
        },
        a);
}

bool Design_119_119::countedAlready(zentrel::Actor* a) {
    // The archaeologists' and soldiers' minds know of their deaths; the other intruders only
    // through the "devoured" behaviour that killed them.
    for (const char* mind :
         {"Back and Forth Horizontally", "Back and Forth Horizontally soldier", "devoured"})
        if (a->hasBehavior(mind)) return isSet(a->getValue(mind, "_devoured"));
    return false;
}

}  // namespace scripts
