/*
 * Drives one skin of the Vorrim from its appearance to its removal. `start` keeps the actor and
 * registers a delayed change of look, a repeating trail task and a step listener; the last two
 * work on the kept actor, so nothing runs before `start`. The step polls `VorrimPlace` and
 * schedules the removal the first time it finds the Vorrim passing.
 */
#include "scripts/vorrim/VorrimSkin.h"

#include <string>

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

namespace {

using zentrel::Script;

const std::string SKIN_X = "skin x", SKIN_Y = "skin y", TRAIL_LAYER = "tile";

}  // namespace

void VorrimSkin::start(zentrel::GameScript<zentrel::ActorScript>& script) {
    actor = script.actor;
    if (!actor) return;
    unspawning = false;
    // Looked up once: the trail makes forty particles a second.
    particle = Script::getActorType(types::TRAIL);
    if (!Script::getLayer(Script::LAYER_BY_NAME, TRAIL_LAYER)) {
        platform::trace(IntruderDeaths::who("Skin", actor) + ": the scene has no layer \"" + TRAIL_LAYER +
                        "\"; it leaves no trail");
        particle = nullptr;
    }
    zentrel::Actor* a = actor;
    Script::runLater(
        DREAD_DELAY,
        [a](zentrel::TimedTask&) {
            // Asked when the delay ends, not when the skin appears: a Vorrim already passing by
            // then keeps its current animation.
            if (VorrimPlace::inTheOpen()) a->setAnimation("dread skull 2");
        },
        a);
    // The trail and step callbacks hold this object by pointer, so it must outlive them.
    Script::runPeriodically(TRAIL_PERIOD, script.guarded([this](zentrel::TimedTask&) { trail(); }), a);
    script.addWhenUpdatedListener(nullptr, script.guarded([this](double, auto&) { step(); }));
}

void VorrimSkin::trail() {
    if (!particle) return;
    for (int i = 0; i < 2; ++i) {
        // The x offset is drawn before the y offset.
        const int dx = Script::randomInt(-TRAIL_SPREAD, TRAIL_SPREAD);
        const int dy = Script::randomInt(-TRAIL_SPREAD, TRAIL_SPREAD);
        Script::createRecycledActorOnLayer(particle, actor->getX(true) + dx, actor->getY(true) + dy,
                                           Script::LAYER_BY_NAME, TRAIL_LAYER);
    }
}

void VorrimSkin::step() {
    if (VorrimPlace::passing()) {
        actor->setAnimation("unspawn");
        // The first step leaving decides the time; later ones would schedule the same removal.
        if (!unspawning) {
            unspawning = true;
            zentrel::Actor* a = actor;
            Script::runLater(
                UNSPAWN_TIME, [a](zentrel::TimedTask&) { Script::recycleActor(a); }, a);
        }
    }
    // Reached while passing too, so the centre is still published during the unspawn animation.
    Script::setGameAttribute(SKIN_X, actor->getXCenter());
    Script::setGameAttribute(SKIN_Y, actor->getYCenter());
}

}  // namespace scripts
