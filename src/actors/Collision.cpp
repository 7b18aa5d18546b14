/*
 * Keeps collision records in circulation and turns one side's view of an event into the other's. A
 * record is drawn with get, filled in by its user, optionally mirrored into a second record with
 * switchData, and handed back through recycle, which clears it before it joins the pool. The pool
 * and the table of group responses are static, so all users share them.
 */
#include "actors/Collision.h"

#include "models/Sprite.h"
#include "platform/Log.h"

namespace zentrel {

void Collision::clear() {
    points->clear();
    thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
    thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
    otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
    otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain =
        false;
    useBounds = remove = solidCollision = false;
    thisActor = otherActor = actorA = actorB = nullptr;
    maskA = maskB = nullptr;
    linkedCollision.reset();
    bounds = {};
}

// Just the this/other halves trade places: thisFromTop here becomes otherFromTop there. The A/B
// actors, masks and groups keep their order, and points is the same vector, so normals are not
// flipped. other must be a different record, or thisActor would be overwritten before it is read.
Collision* Collision::switchData(Collision* other) {
    if (!other) return nullptr;
    other->thisActor = otherActor;
    other->thisFromTop = otherFromTop;
    other->thisFromLeft = otherFromLeft;
    other->thisFromBottom = otherFromBottom;
    other->thisFromRight = otherFromRight;
    other->thisCollidedWithActor = otherCollidedWithActor;
    other->thisCollidedWithTile = otherCollidedWithTile;
    other->thisCollidedWithSensor = otherCollidedWithSensor;
    other->thisCollidedWithTerrain = otherCollidedWithTerrain;
    other->otherActor = thisActor;
    other->otherFromTop = thisFromTop;
    other->otherFromLeft = thisFromLeft;
    other->otherFromBottom = thisFromBottom;
    other->otherFromRight = thisFromRight;
    other->otherCollidedWithActor = thisCollidedWithActor;
    other->otherCollidedWithTile = thisCollidedWithTile;
    other->otherCollidedWithSensor = thisCollidedWithSensor;
    other->otherCollidedWithTerrain = thisCollidedWithTerrain;
    other->actorA = actorA;
    other->actorB = actorB;
    other->points = points;
    other->useBounds = useBounds;
    other->maskA = maskA;
    other->maskB = maskB;
    other->solidCollision = solidCollision;
    other->groupA = groupA;
    other->groupB = groupB;
    // The links are weak because two owning links would keep each other's record alive for good.
    other->linkedCollision = weak_from_this();
    linkedCollision = other->weak_from_this();
    return other;
}

// A pooled record still carries the groupA and groupB of its last use, so the caller has to set
// both.
std::shared_ptr<Collision> Collision::get() {
    if (recycledCollisions.empty()) return std::make_shared<Collision>();
    std::shared_ptr<Collision> c = std::move(recycledCollisions.back());
    recycledCollisions.pop_back();
    return c;
}

void Collision::recycle(const std::shared_ptr<Collision>& c) {
    if (!c) return;
    c->clear();
    recycledCollisions.push_back(c);
}

void Collision::addResponse(const ActorType* type1, const ActorType* type2, const std::string& response) {
    if (!type1 || !type2) {
        platform::trace("addResponse needs two actor types");
        return;
    }
    // Stored in both orders so that a lookup need not know which group comes first: groups 2 and 5
    // fill [2][5] and [5][2]. A later call for the same pair replaces the text.
    collisionResponses[type1->groupID][type2->groupID] = response;
    collisionResponses[type2->groupID][type1->groupID] = response;
}

}  // namespace zentrel
