#include "scripts/capture/ActorEvents_173.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/TimedTask.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using zentrel::Collision;

void ActorEvents_173::init() {
    if (!actor) return;
    setReady(false);
    IntruderDeaths::sound(SOUND);
    // Only the animation it is created with counts here.
    if (actor->getAnimation() == "red")
        removeAfter(RED_LIFETIME);
    else
        runLater(
            ARMING_TIME, [this](zentrel::TimedTask&) { arm(); }, actor);
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { touched(c); }));
}

void ActorEvents_173::setReady(bool value) {
    _ready = value;
    propertyChanged("_ready", _ready);
}

void ActorEvents_173::arm() {
    setReady(true);
    removeAfter(ARMED_TIME);
}

// An armed trap stays armed until it is gone; a touch while the Vorrim is caught already does
// nothing.
void ActorEvents_173::touched(Collision& c) {
    if (!_ready || !Capture::bySkin(c) || !Capture::captureSkin(c.otherActor)) return;
    setGameAttribute("captured", true);
    setGameAttribute("spawned", false);
    removeAfter(AFTER_CAPTURE);
}

}  // namespace scripts
