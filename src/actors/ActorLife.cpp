// The actor's life in a scene beyond its motion: its scripts starting, its place on the HUD, and
// its end.

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "platform/Sprite.h"

namespace zentrel {

// Mode 2 returns before the behaviors or the creation listeners run, and its cleared
// handlesCollisions keeps handleCollisions from delivering any record with this actor on either
// side. In the other modes the behaviors start first, so a creation listener they add is already
// in the list when it is invoked.
void Actor::initScripts() {
    if (physicsMode == 2) {
        handlesCollisions = false;
        return;
    }
    handlesCollisions = true;
    if (behaviors) behaviors->initScripts();
    Engine::invokeListeners(whenCreatedListeners);
}

// Compares this call's state with the last one's: on screen now and not before gives
// enteredScreen, and the same state again gives neither flag. The listeners run on every call,
// also when all four flags are false.
void Actor::checkScreenState() {
    const bool onScreen = isOnScreen();
    // Being on screen implies being in the scene, so entering the screen is never reported
    // together with leaving the scene.
    const bool inScene = onScreen || isInScene();
    const bool enteredScreen = onScreen && !lastScreenState, exitedScreen = lastScreenState && !onScreen;
    const bool enteredScene = inScene && !lastSceneState, exitedScene = lastSceneState && !inScene;
    Engine::invokeListeners(positionListeners, enteredScreen, exitedScreen, enteredScene, exitedScene);
    if (engine) {
        auto listOf = [this](int key) -> std::shared_ptr<ListenerList<Actor*, bool, bool, bool, bool>> {
            auto it = engine->typeGroupPositionListeners.find(key);
            return it == engine->typeGroupPositionListeners.end() ? nullptr : it->second;
        };
        // Both lists are looked up, and held by shared pointer, before either runs, so a listener
        // that changes the map cannot take the other list away.
        auto ofGroup = listOf(groupID + GROUP_OFFSET);
        auto ofType = listOf(typeID);
        if (ofGroup)
            Engine::invokeListeners(*ofGroup, this, enteredScreen, exitedScreen, enteredScene, exitedScene);
        if (ofType)
            Engine::invokeListeners(*ofType, this, enteredScreen, exitedScreen, enteredScene, exitedScene);
    }
    // Stored after the listeners, which therefore still see the previous state in these two
    // fields.
    lastScreenState = onScreen;
    lastSceneState = inScene;
}

// Runs the death listeners with dying already set, then the registered removers. The body and
// animations stay until destroy().
void Actor::die() {
    dying = true;
    if (engine)
        engine->runTypeGroupListeners(engine->whenTypeGroupDiesListeners, *this,
                                      [this] { Engine::invokeListeners(whenKilledListeners); });
    else
        Engine::invokeListeners(whenKilledListeners);
    removeAllListeners();
}

void Actor::destroy() {
    if (destroyed) return;
    destroyed = true;
    setDrawing(false);
    removeChildren();
    // The world ends the body's contacts through its listener before the body goes, so the other
    // actor's tables lose them too. Without a world the body went with it.
    if (body && engine && engine->world) engine->world->destroyBody(body);
    body = PhysicsBody();
    cancelTweens();
    currAnimation.reset();
    animationMap.clear();
    backupAnimationMap.clear();
    shapeMap.clear();
    attachedImages.clear();
    bodyDef.reset();
    originMap.clear();
    // Shared by the whole class, so it is cleared whichever actor it names.
    lastCollided = nullptr;
    contactCount = collisionsCount = 0;
    if (contacts) contacts->clear();
    if (regionContacts) regionContacts->clear();
    collisions.clear();
    simpleCollisions.clear();
    // Must come before resetListeners, which empties the record of removers without calling them;
    // the other owners' lists would then keep this actor's listeners.
    removeAllListeners();
    resetListeners();
    whenCreatedListeners.clear();
    registry = platform::ValueMap();
    behaviors.reset();
}

void Actor::resetListeners() {
    allListeners.clear();
    allListenerReferences.clear();
    whenUpdatedListeners.clear();
    whenDrawingListeners.clear();
    whenKilledListeners.clear();
    mouseOverListeners.clear();
    positionListeners.clear();
    collisionListeners.clear();
    positionListenerCount = 0;
    collisionListenerCount = 0;
}

// Keeps layerID unchanged, which is how unanchorFromScreen finds the layer to return to.
void Actor::anchorToScreen() {
    if (physicsMode == 0 && body) body.setAlwaysActive(true);
    isHUD = true;
    if (!engine) return;
    engine->removeActorFromLayer(*this, layerID);
    engine->addHUDActor(this);
    if (engine->hudLayer) engine->hudLayer->addChild(shared_from_this());
    updateMatrix = true;
}

void Actor::unanchorFromScreen() {
    // Goes back to the actor's own alwaysSimulate setting, not simply to false.
    if (physicsMode == 0 && body) body.setAlwaysActive(alwaysSimulate);
    isHUD = false;
    if (!engine) return;
    engine->removeHUDActor(this);
    if (engine->hudLayer && parent() == engine->hudLayer.get()) engine->hudLayer->removeChild(this);
    engine->moveActorToLayer(*this, layerID);
    updateMatrix = true;
}

void Actor::makeAlwaysSimulate(bool alterBody) {
    if (alwaysSimulate) return;
    if (physicsMode == 0 && alterBody && body) body.setAlwaysActive(true);
    alwaysSimulate = true;
    if (engine) engine->addHUDActor(this);
}

void Actor::makeSometimesSimulate(bool alterBody) {
    if (!alwaysSimulate) return;
    if (physicsMode == 0 && alterBody && body) body.setAlwaysActive(false);
    alwaysSimulate = false;
    if (engine) engine->removeHUDActor(this);
}

void Actor::removeAttachedImages() {
    // An image that has since moved to another parent stays there and is only forgotten here.
    for (const auto& image : attachedImages)
        if (image && image->parent() == this) removeChild(image.get());
    attachedImages.clear();
}

}  // namespace zentrel
