// Scene-wide collision dispatch: the listeners registered for pairs of actor types and pairs of
// groups, run once per pair of actors and step.

#include <algorithm>
#include <vector>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"
#include "io/GameModel.h"

namespace zentrel {

namespace {

// The group key of one side of a physics record: the fixture's own group, or for INHERIT_ID the
// group of its body's actor (0 for a body without one); the actor's group when the record has
// no fixture.
int physicsGroupKey(const PhysicsFixture& shape, const Actor* actor) {
    int g = 0;
    if (shape) {
        g = shape.getGroupID();
        if (g == GameModel::INHERIT_ID && shape.hasBody()) {
            const BodyOwner* bodyOwner = shape.getBodyOwner();
            // Usually the record's own actor, known without a cast.
            const Actor* owner = actor && bodyOwner == static_cast<const BodyOwner*>(actor)
                                     ? actor
                                     : dynamic_cast<const Actor*>(bodyOwner);
            g = owner ? owner->groupID : 0;
        }
    } else if (actor) {
        g = actor->groupID;
    }
    return g + Actor::GROUP_OFFSET;
}

// Whether the pair of ids (lower id first) is listed. The table holds each pair once, under the
// lower id, so this is the test of both directions.
bool pairListed(IntHashTable<int>& pairs, int lo, int hi) {
    const int n = pairs.count(lo);
    if (n == 0) return false;
    if (n == 1) return pairs.get(lo) == hi;
    static std::vector<int> ids;
    pairs.getAll(lo, ids);
    return std::find(ids.begin(), ids.begin() + n, hi) != ids.begin() + n;
}

}  // namespace

void Engine::clearCollisionPairs() {
    if (collisionPairs && !collisionPairs->isEmpty()) collisionPairs->clear();
}

void Engine::handleCollision(Actor* actor, Collision& event) {
    // Every record the actors deliver names both actors; one that does not is not dispatched.
    if (!actor || !event.otherActor) return;
    Actor& other = *event.otherActor;
    const int typeA = actor->typeID, typeB = other.typeID;
    int groupKeyA, groupKeyB;
    if (NO_PHYSICS) {
        groupKeyA = event.groupA + Actor::GROUP_OFFSET;
        groupKeyB = event.groupB + Actor::GROUP_OFFSET;
    } else {
        groupKeyA = physicsGroupKey(event.thisShape, event.thisActor);
        groupKeyB = physicsGroupKey(event.otherShape, event.otherActor);
    }
    const int lo = std::min(actor->ID, other.ID), hi = std::max(actor->ID, other.ID);
    if (collisionPairs && pairListed(*collisionPairs, lo, hi)) return;

    // The list under [first][second], or null.
    auto listAt = [this](int first, int second) -> std::shared_ptr<ListenerList<Collision&>> {
        auto outer = collisionListeners.find(first);
        if (outer == collisionListeners.end()) return nullptr;
        auto inner = outer->second.find(second);
        return inner == outer->second.end() ? nullptr : inner->second;
    };
    // Walks the list with the record; a list its listeners emptied leaves its table.
    auto walk = [this](int first, int second, const std::shared_ptr<ListenerList<Collision&>>& list,
                       Collision& record) {
        invokeListeners(*list, record);
        if (!list->empty()) return;
        auto outer = collisionListeners.find(first);
        if (outer == collisionListeners.end()) return;
        auto inner = outer->second.find(second);
        if (inner != outer->second.end() && inner->second == list) outer->second.erase(inner);
    };
    // The reverse direction sees the event from the other actor: a mirror from the pool. The
    // event keeps its own link, so a mask-mode record stays linked to the other actor's record.
    auto walkMirrored = [&](int first, int second, const std::shared_ptr<ListenerList<Collision&>>& list) {
        std::shared_ptr<Collision> mirror = Collision::get();
        const std::weak_ptr<Collision> link = event.linkedCollision;
        event.switchData(mirror.get());
        event.linkedCollision = link;
        walk(first, second, list, *mirror);
    };

    if (typeA > -1 || typeB > -1) {
        if (!event.otherCollidedWithTerrain)
            if (auto list = listAt(typeA, typeB)) walk(typeA, typeB, list, event);
        if (typeA != typeB)
            if (auto list = listAt(typeB, typeA)) walkMirrored(typeB, typeA, list);
    }
    if (groupKeyA > 0 && groupKeyB > 0) {
        if (auto list = listAt(groupKeyA, groupKeyB)) walk(groupKeyA, groupKeyB, list, event);
        if (groupKeyA != groupKeyB)
            if (auto list = listAt(groupKeyB, groupKeyA)) walkMirrored(groupKeyB, groupKeyA, list);
    }
    // A listener may have dispatched this pair again meanwhile: the pair is listed once.
    if (!collisionPairs || pairListed(*collisionPairs, lo, hi)) return;
    collisionPairs->set(lo, hi);
    // The index grows with the step's pairs, so that a crowded scene keeps its lookups short.
    if (collisionPairs->size() > collisionPairs->getSlotCount())
        collisionPairs->rehash(collisionPairs->getSlotCount() * 2);
}

}  // namespace zentrel
