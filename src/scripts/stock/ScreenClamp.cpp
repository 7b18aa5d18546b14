#include "scripts/stock/ScreenClamp.h"

#include "actors/Actor.h"

namespace scripts {

using zentrel::Script;

void ScreenClamp::start(zentrel::GameScript<zentrel::ActorScript>& script) {
    zentrel::Actor* a = script.actor;
    if (!a) return;
    a->makeAlwaysSimulate();
    script.addWhenUpdatedListener(nullptr, script.guarded([a](double, auto&) { hold(a); }));
}

// Four tests, each on the actor as the one before left it: an actor wider than the screen ends
// with its right edge on the screen's right edge. An actor touching an edge stays where it is.
void ScreenClamp::hold(zentrel::Actor* a) {
    if (a->getScreenX() < 0) {
        a->setX(Script::getScreenX());
        a->setXVelocity(0);
    }
    if (a->getScreenY() < 0) {
        a->setY(Script::getScreenY());
        a->setYVelocity(0);
    }
    if (a->getScreenX() + a->getWidth() > Script::getScreenWidth()) {
        a->setX(Script::getScreenWidth() - a->getWidth() + Script::getScreenX());
        a->setXVelocity(0);
    }
    if (a->getScreenY() + a->getHeight() > Script::getScreenHeight()) {
        a->setY(Script::getScreenHeight() - a->getHeight() + Script::getScreenY());
        a->setYVelocity(0);
    }
}

}  // namespace scripts
