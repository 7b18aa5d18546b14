// Actors leaving play: retired into their type's pool, removed for good, and the table of actors
// on the HUD or always simulated. Also the scene teardown of the actors, which destroys every
// body exactly once.

#include <algorithm>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "platform/Log.h"

namespace zentrel {

void Engine::recycleActor(Actor* actor) {
    if (!actor) return;
    if (actor->recycled) {
        platform::trace("Actor " + std::to_string(actor->ID) + " is recycled already");
        return;
    }
    if (actor->destroyed) {
        platform::trace("Actor " + std::to_string(actor->ID) + " was removed and cannot be recycled");
        return;
    }
    // A killed listener that recycles the same actor again must not start a second retirement:
    // the listeners would run twice and the body be unlinked twice.
    if (std::find(recyclingNow.begin(), recyclingNow.end(), actor) != recyclingNow.end()) return;
    recyclingNow.push_back(actor);
    runTypeGroupListeners(whenTypeGroupDiesListeners, *actor,
                          [actor] { invokeListeners(actor->whenKilledListeners); });
    std::erase(recyclingNow, actor);
    // A listener may have removed it meanwhile.
    if (actor->destroyed || actor->recycled) return;

    if (actor->isHUD) actor->unanchorFromScreen();
    if (actor->alwaysSimulate) actor->makeSometimesSimulate(false);
    actor->firstMove = false;
    actor->setX(1000000, false, true);
    actor->setY(1000000, false, true);
    actor->colX = actor->colY = 1000000;
    actor->recycled = true;
    // Its tasks end with this life: the pool may hand the actor out again before they next run,
    // and they must not act on its next life.
    for (const auto& task : tasks)
        if (task && task->actor == actor) task->done = true;
    actor->killLeaveScreen = false;
    actor->lastScreenState = false;
    actor->lastSceneState = false;
    actor->cancelTweens();
    actor->clearFilters();
    actor->resetBlendMode();
    actor->fadeTo(1, 0.01, nullptr);
    actor->realScaleX = actor->realScaleY = 1;
    actor->switchToDefaultAnimation();
    actor->disableActorDrawing();
    actor->removeAttachedImages();
    // Ended while `recycled` is set: a region then reports the actor as having left.
    if (actor->physicsMode == 0 && actor->body && world)
        for (const PhysicsBody::ContactEdge& edge : actor->body.getContactEdges())
            world->endContact(edge.contact);
    actor->removeAllListeners();
    actor->resetListeners();
    removeActorFromLayer(*actor, actor->layerID);
    if (actor->physicsMode == 0 && actor->body && world) world->retireBody(actor->body);
    actor->xSpeed = actor->ySpeed = actor->rSpeed = 0;
    actor->continuousCollision = false;
    if (allActors.get(actor->ID) == actor) allActors.clr(actor->ID);
}

void Engine::removeActor(Actor* actor) {
    if (!actor) return;
    if (allActors.get(actor->ID) == actor) allActors.clr(actor->ID);
    removeActorFromLayer(*actor, actor->layerID);
    // Every pair of the actor goes: one left behind would reach the destroyed actor.
    while (hudActors.get(actor->ID) == actor) hudActors.clr(actor->ID);
    if (actor->isHUD && hudLayer && actor->parent() == hudLayer.get()) hudLayer->removeChild(actor);
    actor->destroy();
    if (auto it = actorsOfType.find(actor->typeID); it != actorsOfType.end()) {
        auto at = std::find(it->second.begin(), it->second.end(), actor);
        if (at != it->second.end()) it->second.erase(at);
    }
    // It stays in its pool list, but is never taken back into play.
    actor->recycled = false;
}

void Engine::addHUDActor(Actor* actor) {
    if (actor) hudActors.set(actor->ID, actor);
}

void Engine::removeHUDActor(Actor* actor) {
    if (actor) hudActors.clr(actor->ID);
}

}  // namespace zentrel
