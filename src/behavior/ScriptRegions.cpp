// The scripting interface's regions, and the tile behind a collision: forwards to the engine's
// region table and to the tile lookup of a contact point.

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/CollisionPoint.h"
#include "actors/Region.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "models/Tileset.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// The engine, or null with a log line naming the operation.
Engine* engineFor(const char* operation) {
    if (!Script::engine) platform::trace(std::string(operation) + ": there is no engine.");
    return Script::engine;
}

}  // namespace

// lastCreatedRegion is overwritten on every call, so with no engine it turns null instead of still
// pointing at the region made before.
Region* Script::createBoxRegion(double x, double y, double w, double h) {
    Engine* e = engineFor("createBoxRegion");
    lastCreatedRegion = e ? e->createBoxRegion(x, y, w, h) : nullptr;
    return lastCreatedRegion;
}

Region* Script::createCircularRegion(double x, double y, double r) {
    Engine* e = engineFor("createCircularRegion");
    lastCreatedRegion = e ? e->createCircularRegion(x, y, r) : nullptr;
    return lastCreatedRegion;
}

Region* Script::getRegion(int regionID) {
    Engine* e = engineFor("getRegion");
    return e ? e->getRegion(regionID) : nullptr;
}

void Script::removeRegion(int regionID) {
    if (Engine* e = engineFor("removeRegion")) e->removeRegion(regionID);
}

// The list is a separate copy of the pointers, so a script may remove regions while walking it
// without upsetting the engine's own iteration. Null entries in the table are left out.
std::vector<Region*> Script::getAllRegions() {
    std::vector<Region*> all;
    Engine* e = engineFor("getAllRegions");
    if (!e) return all;
    auto it = e->getRegions().iterator();
    while (it->hasNext())
        if (Region* region = it->next()) all.push_back(region);
    return all;
}

// Without an engine the answer is false. Actor and region are handed on as they come, with no null
// test here.
bool Script::isInRegion(Actor* actor, Region* region) {
    Engine* e = engineFor("isInRegion");
    return e && e->isInRegion(actor, region);
}

std::vector<Actor*> Script::getActorsInRegion(Region* region) {
    std::vector<Actor*> inside;
    Engine* e = engineFor("getActorsInRegion");
    if (!e || !region) return inside;
    // The region holds actor IDs rather than actors, so each one is looked up in the engine at the
    // time of the call.
    for (const auto& [id, actorID] : region->getContainedActors()) inside.push_back(e->getActor(actorID));
    return inside;
}

// The point and normal go on in physical units, since getTileForContact converts them itself. The
// normal is needed because a point on the border of two cells does not say which of them was hit.
Tile* Script::getTileForCollision(const Collision* event, const CollisionPoint& point) {
    if (!event) return nullptr;
    return getTileForContact(event->thisCollidedWithTile, event->otherCollidedWithTile, point.x, point.y,
                             point.normalX, point.normalY);
}

std::string Script::getTileDataForCollision(const Collision* event, const CollisionPoint& point) {
    const Tile* tile = getTileForCollision(event, point);
    // An empty string means either no tile or a tile whose metadata is empty.
    return tile ? tile->metadata : std::string();
}

}  // namespace zentrel
