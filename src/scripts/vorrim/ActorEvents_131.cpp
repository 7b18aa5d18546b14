#include "scripts/vorrim/ActorEvents_131.h"

#include <string>

#include "actors/Actor.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

namespace {

const std::string X_ROCK = "x rock", Y_ROCK = "y rock", SPAWNED = "spawned";

// Who hears of the rage: the Vorrim's leading actor, its skins and the intruders' sight probes.
struct Receiver {
    int type;
    const char* behavior;
    const char* event;
};
constexpr Receiver RECEIVERS[] = {{types::VORRIM, "movement", "_customEvent_released"},
                                  {types::SKIN, Design_61_61::NAME, "_customEvent_rage"},
                                  {types::SIGHT, "sight", "_customEvent_released"}};

}  // namespace

void ActorEvents_131::init() {
    if (!actor) return;
    gravityMissingLogged = false;
    setFinished(false);
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void ActorEvents_131::setFinished(bool finished) {
    _statuefinished = finished;
    propertyChanged("_statuefinished", finished);
}

void ActorEvents_131::note(const std::string& what) const {
    platform::trace(IntruderDeaths::who("Rage statue", actor) + ": " + what);
}

void ActorEvents_131::step() {
    // Only a Vorrim that is out: before it rises, and after a capture, its point is no place where
    // it is (a level starts with "x rock" and "y rock" at 0, by the scene's corner).
    if (_statuefinished || !IntruderDeaths::flag(SPAWNED)) return;
    if (!REACH.within(IntruderDeaths::number(X_ROCK) - actor->getXCenter(),
                      IntruderDeaths::number(Y_ROCK) - actor->getYCenter()))
        return;
    if (VorrimPlace::inTheOpen()) {
        wake();
    } else if (!gravityMissingLogged && !VorrimPlace::known()) {
        // Without the Vorrim's way of moving the statue cannot tell it is out in the open.
        gravityMissingLogged = true;
        note("\"vorrimgravity\" holds no number; the statue stays asleep");
    }
}

void ActorEvents_131::wake() {
    actor->setAnimation("active");
    startShakingScreen(SHAKE_INTENSITY, SHAKE_SECONDS);
    setFinished(true);
    IntruderDeaths::sound(SOUND);
    setGameAttribute("rage", true);
    setGameAttribute("released", true);
    int told = 0;
    for (const Receiver& r : RECEIVERS)
        for (zentrel::Actor* a : LiveActors::ofType(r.type)) {
            a->say(r.behavior, r.event, {});
            ++told;
        }
    if (told == 0) note("nothing of the Vorrim and no sight probe in the scene to release");
}

}  // namespace scripts
