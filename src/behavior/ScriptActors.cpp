// The scripting interface's actors, actor types, groups, scenes, camera and game flow: almost all
// one call on the engine or the game data, with the ids and kinds checked first.

#include <cmath>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "behavior/ScriptNumbers.h"
#include "core/Engine.h"
#include "graphics/Layer.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace zentrel {

namespace {

// Logs the missing engine under the operation's name but still returns the null pointer, so every
// caller has to test the result. Queries such as getScene and isTransitioning read engine directly
// instead and stay silent.
Engine* theEngine(const char* operation) {
    if (!Script::engine) platform::trace(std::string("Script.") + operation + ": there is no engine.");
    return Script::engine;
}

}  // namespace

// lastCreatedActor is written on every path, the failing one too, so after a failed call a script
// reads null there and not the actor from an earlier call.
Actor* Script::createActor(ActorType* type, double x, double y, int layerConstant) {
    Engine* e = theEngine("createActor");
    if (!e) return lastCreatedActor = nullptr;
    // The engine call below takes a layer ID, so the constant is resolved here. Any value other
    // than FRONT or BACK falls through to the middle layer.
    const int layerID = layerConstant == FRONT  ? e->getTopLayer()
                        : layerConstant == BACK ? e->getBottomLayer()
                                                : e->getMiddleLayer();
    return lastCreatedActor = e->createActorOfType(type, x, y, layerID);
}

// The layer constant goes to the engine unresolved, unlike in createActor, whose engine call takes
// a layer ID.
Actor* Script::createRecycledActor(ActorType* type, double x, double y, int layerConstant) {
    Engine* e = theEngine("createRecycledActor");
    return lastCreatedActor = e ? e->getRecycledActorOfType(type, x, y, layerConstant) : nullptr;
}

Actor* Script::createRecycledActorOnLayer(ActorType* type, double x, double y, int kind,
                                          const std::string& ref) {
    Engine* e = theEngine("createRecycledActorOnLayer");
    // A kind of 0 means ref holds a layer ID; any other kind means it holds a layer name. The
    // layer is also null when there is no engine, so the log line below tests both to report only
    // a failed lookup.
    RegularLayer* layer = e ? e->getLayer(kind, ref) : nullptr;
    if (e && !layer) {
        platform::trace("createRecycledActorOnLayer: no layer " +
                        std::string(kind == 0 ? "with ID " : "named ") + ref + "; no actor created.");
    }
    // A layer can only have come from an engine, so testing the layer alone is enough before e is
    // used.
    return lastCreatedActor = layer ? e->getRecycledActorOfTypeOnLayer(type, x, y, layer->ID) : nullptr;
}

void Script::recycleActor(Actor* actor) {
    if (Engine* e = theEngine("recycleActor")) e->recycleActor(actor);
}

// The type is checked before the engine, so a missing type is logged even when there is no engine
// to queue the actor in.
void Script::createActorInNextScene(ActorType* type, double x, double y, int layerConstant) {
    if (!type) {
        platform::trace("createActorInNextScene: no actor type; nothing queued.");
        return;
    }
    if (Engine* e = theEngine("createActorInNextScene")) e->createActorInNextScene(type, x, y, layerConstant);
}

ActorType* Script::getActorTypeByName(const std::string& name) {
    Data* data = Data::instance();
    if (!data) return nullptr;
    // Takes the first type in list order whose name matches exactly, including case. Null entries
    // are skipped, and a miss returns null without a log line.
    for (ActorType* type : data->getAllActorTypes())
        if (type && type->name == name) return type;
    return nullptr;
}

ActorType* Script::getActorType(int resourceID) {
    Data* data = Data::instance();
    Resource* resource = data ? data->findResource(resourceID) : nullptr;
    if (!resource) return nullptr;
    // The lookup covers resources of every kind, so a valid ID may belong to something else. The
    // cast turns that case into null and a log line, while an unknown ID has already returned null
    // silently.
    auto* type = dynamic_cast<ActorType*>(resource);
    if (!type)
        platform::trace("getActorType: resource " + std::to_string(resourceID) + " is not an actor type.");
    return type;
}

std::vector<ActorType*> Script::getAllActorTypes() {
    Data* data = Data::instance();
    return data ? data->getAllActorTypes() : std::vector<ActorType*>{};
}

std::vector<Actor*> Script::getActorsOfType(ActorType* type) {
    Engine* e = theEngine("getActorsOfType");
    return e ? e->getActorsOfType(type) : std::vector<Actor*>{};
}

Actor* Script::getActor(int actorID) {
    Engine* e = theEngine("getActor");
    return e ? e->getActor(actorID) : nullptr;
}

Group* Script::getActorGroup(int groupID) {
    Engine* e = theEngine("getActorGroup");
    return e ? e->getGroup(groupID) : nullptr;
}

Group* Script::getGroupByName(const std::string& name) {
    Engine* e = theEngine("getGroupByName");
    return e ? e->getGroupByName(name) : nullptr;
}

// Works in one of two ways. With NO_PHYSICS set it raises a flag on the actor itself, which needs
// physicsMode 1; otherwise it marks the actor's physics body as a bullet, which needs physicsMode
// 0 and an existing body. An actor in another mode is left as it is.
void Script::makeActorNotPassThroughTerrain(Actor* actor) {
    if (Engine::NO_PHYSICS) {
        if (actor && actor->physicsMode == 1) actor->continuousCollision = true;
        return;
    }
    // This switch is static and is set before the actor is looked at, so even a call with a null
    // actor turns it on.
    PhysicsWorld::continuousPhysics = true;
    if (actor && actor->physicsMode == 0 && actor->body) actor->body.setBullet(true);
}

// ---- scenes ---------------------------------------------------------------------------------

Scene* Script::getScene() {
    return engine ? engine->scene : nullptr;
}

int Script::getCurrentScene() {
    Scene* scene = getScene();
    // No scene gives -1 here, while a failed getIDForScene gives 0, so the two results need
    // different tests.
    return scene ? scene->ID : -1;
}

std::string Script::getCurrentSceneName() {
    Scene* scene = getScene();
    return scene ? scene->name : std::string();
}

int Script::getIDForScene(const std::string& sceneName) {
    GameModel* model = GameModel::instance();
    if (!model) return 0;
    // Scenes are searched in the container's own order and the first exact name match wins.
    for (const auto& [id, scene] : model->scenes)
        if (scene && scene->name == sceneName) return scene->ID;
    return 0;
}

int Script::getSceneWidth() {
    Scene* scene = getScene();
    return scene ? scene->sceneWidth : 0;
}

int Script::getSceneHeight() {
    Scene* scene = getScene();
    return scene ? scene->sceneHeight : 0;
}

int Script::getTileWidth() {
    Scene* scene = getScene();
    return scene ? scene->tileWidth : 0;
}

int Script::getTileHeight() {
    Scene* scene = getScene();
    return scene ? scene->tileHeight : 0;
}

// Ownership of both transitions moves on to the engine. Without an engine they are simply released
// when the call ends.
void Script::switchScene(int sceneID, std::shared_ptr<Transition> leave, std::shared_ptr<Transition> enter) {
    if (Engine* e = theEngine("switchScene")) e->switchScene(sceneID, std::move(leave), std::move(enter));
}

void Script::reloadCurrentScene(std::shared_ptr<Transition> leave, std::shared_ptr<Transition> enter) {
    Engine* e = theEngine("reloadCurrentScene");
    if (!e) return;
    // Reloading is a switch to the ID of the scene already running, so a scene must exist to read
    // that ID from.
    if (!e->scene) {
        platform::trace("reloadCurrentScene: there is no current scene.");
        return;
    }
    e->switchScene(e->scene->ID, std::move(leave), std::move(enter));
}

bool Script::isTransitioning() {
    return engine && engine->isTransitioning();
}

// ---- camera and screen ----------------------------------------------------------------------

double Script::getScreenX() {
    // The camera is kept in scaled pixels, with a sign that scripts do not see. At scale 2 a
    // cameraX of -200 gives a screen x of 100.
    return std::fabs(Engine::cameraX / Engine::SCALE);
}

double Script::getScreenY() {
    return std::fabs(Engine::cameraY / Engine::SCALE);
}

double Script::getScreenXCenter() {
    // Both terms are in game pixels, so no scale is applied: a screen x of 100 and a screen width
    // of 640 give 420.
    return getScreenX() + Engine::screenWidth * 0.5;
}

double Script::getScreenYCenter() {
    return getScreenY() + Engine::screenHeight * 0.5;
}

int Script::getScreenWidth() {
    return Engine::screenWidth;
}

int Script::getScreenHeight() {
    return Engine::screenHeight;
}

int Script::getStageWidth() {
    // The window's real size wins when there is one. Without a window the size is worked out from
    // the game's, so a width of 640 at scale 1.5 gives 960.
    if (Engine::stage) return Engine::stage->stageWidth();
    return truncatedInt(Engine::screenWidth * Engine::SCALE);
}

int Script::getStageHeight() {
    if (Engine::stage) return Engine::stage->stageHeight();
    return truncatedInt(Engine::screenHeight * Engine::SCALE);
}

ActorBase* Script::getCamera() {
    return engine ? engine->camera : nullptr;
}

void Script::startShakingScreen(double intensity, double duration) {
    if (Engine* e = theEngine("startShakingScreen")) e->shakeScreen(intensity, duration);
}

void Script::stopShakingScreen() {
    if (Engine* e = theEngine("stopShakingScreen")) e->stopShakingScreen();
}

void Script::setOffscreenTolerance(double top, double left, double bottom, double right) {
    if (Engine* e = theEngine("setOffscreenTolerance"))
        e->setOffscreenTolerance(truncatedInt(top), truncatedInt(left), truncatedInt(bottom),
                                 truncatedInt(right));
}

std::shared_ptr<platform::BitmapData> Script::captureScreenshot() {
    // Only the window is needed for a capture, so the test is on the stage and not on the engine.
    if (!Engine::stage) {
        platform::trace("captureScreenshot: there is no window to capture.");
        return nullptr;
    }
    return Engine::stage->readPixels();
}

// ---- game flow ------------------------------------------------------------------------------

void Script::pause() {
    if (Engine* e = theEngine("pause")) e->pause();
}

void Script::unpause() {
    if (Engine* e = theEngine("unpause")) e->unpause();
}

void Script::pauseAll() {
    // Sets the static flag directly, so it works without an engine and does not run Engine::pause,
    // which pause goes through.
    Engine::paused = true;
}

void Script::unpauseAll() {
    Engine::paused = false;
}

void Script::toggleFullScreen() {
    if (Engine* e = theEngine("toggleFullScreen")) e->toggleFullscreen();
}

void Script::setTimeScale(double scale) {
    // The time scale is static too, so it can be set with no engine present, and it is stored
    // exactly as given.
    Engine::timeScale = scale;
}

void Script::exitGame() {
    if (Engine::stage) {
        Engine::stage->requestQuit();
        return;
    }
    platform::trace("exitGame: there is no window; nothing to end.");
}

}  // namespace zentrel
