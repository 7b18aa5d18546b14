/*
 * Keeps track of which actors are inside an area and tells listeners about entries and exits.
 * addActor() and removeActor() change the contained set at once but only queue the news;
 * innerUpdate() delivers it. With physics, the calls arrive through regionAddActor() and
 * regionRemoveActor(); without it, innerUpdate() itself looks for actors that have left. The
 * constructor likewise splits in two, building either a rounded hitbox or sensor fixtures.
 */
#include "actors/Region.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "graphics/ScriptCalls.h"
#include "input/Input.h"
#include "io/GameModel.h"

namespace zentrel {

namespace {

ActorArgs regionArgs(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes,
                     const std::optional<platform::Rectangle>& bounds) {
    ActorArgs a;
    a.engine = engine;
    a.ID = Region::UNSET_ID;
    a.groupID = GameModel::REGION_ID;
    a.x = x;
    a.y = y;
    a.layerID = engine ? engine->getTopLayer() : 0;
    // With physics the size of 1 is a placeholder, as the fixtures come from the shapes; without
    // it the bounds give the size, or 0 if there are none.
    a.width = Engine::NO_PHYSICS ? (bounds ? bounds->width : 0) : 1;
    a.height = Engine::NO_PHYSICS ? (bounds ? bounds->height : 0) : 1;
    if (!Engine::NO_PHYSICS && !shapes.empty()) a.shape = shapes.front();
    a.typeID = 0;
    a.autoScale = Engine::NO_PHYSICS;
    a.kind = BodyOwner::Kind::Region;
    return a;
}

}  // namespace

std::shared_ptr<Region> Region::create(Engine* engine, double x, double y,
                                       const std::vector<ShapeDef>& shapes,
                                       std::optional<platform::Rectangle> simpleBounds) {
    return std::make_shared<Region>(engine, x, y, shapes, simpleBounds);
}

Region::Region(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes,
               std::optional<platform::Rectangle> bounds)
    : AreaActor(regionArgs(engine, x, y, shapes, bounds)), simpleBounds(bounds) {
    alwaysSimulate = true;
    solid = false;
    name = "Region";
    copy = shapes.empty() ? ShapeDef{} : shapes.front();
    if (physicsMode == 0 && body) {
        body.setSleepingAllowed(true);
        body.setAwake(false);
        body.setIgnoreGravity(true);
    }
    if (Engine::NO_PHYSICS) {
        // Rounds the absolute size to the nearest whole number, halves up: 31.4 becomes 31 and
        // 31.5 becomes 32. Missing bounds give 0.
        const double w = std::floor(std::abs(bounds ? bounds->width : 0) + 0.5);
        const double h = std::floor(std::abs(bounds ? bounds->height : 0) + 0.5);
        setSize(w, h, true);
        currOffset = {-cacheWidth * 0.5, -cacheHeight * 0.5};
        installRegionHitbox(w, h);
        resetReal(x * Engine::physicsScale, y * Engine::physicsScale);
        return;
    }
    FixtureDef material;
    material.isSensor = true;
    material.friction = 1.0;
    material.density = 0.1;
    material.restitution = 0;
    // Leaves the group to the body: B2ContactFilter::groupOf() falls back to the body's group when
    // it reads this marker.
    material.groupID = GameModel::INHERIT_ID;
    buildFromShapes(shapes, material);
}

FixtureDef Region::resizedFixture() const {
    FixtureDef fd;
    fd.isSensor = true;
    fd.groupID = GameModel::INHERIT_ID;
    return fd;
}

bool Region::containsActor(const Actor* actor) const {
    return actor && containedActors.contains(actor->ID);
}

void Region::addActor(Actor* actor) {
    // The set is keyed by ID, so actors still at -1 would all share one entry; they are turned
    // away here.
    if (!actor || actor->ID == -1 || containedActors.contains(actor->ID)) return;
    containedActors[actor->ID] = actor->ID;
    // Out and back in within one step: neither is reported.
    if (auto it = std::find(justRemoved.begin(), justRemoved.end(), actor); it != justRemoved.end()) {
        justRemoved.erase(it);
        return;
    }
    justAdded.push_back(actor);
}

void Region::removeActor(Actor* actor) {
    if (!actor || actor->ID == -1) return;
    if (std::find(justRemoved.begin(), justRemoved.end(), actor) != justRemoved.end()) return;
    // Only an actor inside can leave: a contact that ends for an actor never counted in (or one
    // reported gone already) must not report an exit.
    if (containedActors.erase(actor->ID) == 0) return;
    // A pending entry in justAdded is left alone, which is why a visit within one step reports
    // both an entry and an exit.
    justRemoved.push_back(actor);
}

void Region::innerUpdate(double, bool) {
    clearCollisionInfoList();
    // Without physics no contact ends: the region finds who left it by its own overlap test. An
    // actor the engine no longer knows stays counted in.
    if (Engine::NO_PHYSICS && HITBOX && engine) {
        // The IDs are copied first because removeActor() erases from containedActors, which would
        // invalidate the iterator of a loop running over it.
        std::vector<int> inside;
        for (const auto& [id, actorID] : containedActors) inside.push_back(actorID);
        for (int id : inside)
            if (Actor* actor = engine->getActor(id); actor && !regionStillHolds(*actor)) removeActor(actor);
    }
    while (!justAdded.empty()) {
        Actor* actor = justAdded.back();
        // Taken off before the listeners run, so a listener may call addActor() or removeActor().
        // An exit queued here is still reported in this step, whereas an entry queued by an exit
        // listener waits for the next.
        justAdded.pop_back();
        Engine::invokeListeners(whenActorEntersListeners, actor);
    }
    while (!justRemoved.empty()) {
        Actor* actor = justRemoved.back();
        justRemoved.pop_back();
        Engine::invokeListeners(whenActorExitsListeners, actor);
    }
    // Without listeners mouseState is not advanced and keeps its last value.
    if (!mouseOverListeners.empty()) {
        mouseState = nextMouseState(mouseState, isMouseOver(), Input::mousePressed, Input::mouseDown,
                                    Input::mouseReleased);
        Engine::invokeListeners(mouseOverListeners, mouseState);
    }
}

bool Region::isMouseOver() const {
    // Undoes the camera offset, then the scale: mouse 300, camera -100 and scale 2 give 200. A
    // region at 180 with width 20 ends at 200, so that point is outside.
    const double mx = (Input::mouseX - Engine::cameraX) / Engine::SCALE;
    const double my = (Input::mouseY - Engine::cameraY) / Engine::SCALE;
    const double x = getX(true), y = getY(true);
    return x <= mx && mx < x + regionWidth && y <= my && my < y + regionHeight;
}

void Region::regionAddActor(BodyOwner& actor) {
    // A body owner that is no Actor casts to null, which addActor() ignores.
    addActor(dynamic_cast<Actor*>(&actor));
}

void Region::regionRemoveActor(BodyOwner& actor) {
    removeActor(dynamic_cast<Actor*>(&actor));
}

}  // namespace zentrel
