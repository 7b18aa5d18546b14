#pragma once
// One collision event as collision listeners receive it: the sides of both actors that touched,
// what each of them hit, the contact points, the two actors with their fixtures (physics mode) or
// masks (mask mode), their groups and whether the pair is solid. An event usually exists twice,
// once from each actor's side; switchData writes one record's mirror image into another and
// links the two.
//
// Records live in shared ownership: the actor's tables hold them while their contact lives, the
// pool holds the free ones, and a delivery holds the one it hands out, so a record dropped while
// its listeners run stays valid until they return. Everything else a record names it only refers
// to: actors are pooled, never freed during play, and fixtures are kept as copied handles.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/CollisionPoint.h"
#include "actors/physics/Contact.h"
#include "actors/physics/PhysicsFixture.h"
#include "platform/Members.h"
#include "platform/Rectangle.h"
#include "platform/Value.h"

namespace zentrel {

class Actor;
class ActorType;
class Mask;

class Collision : public platform::MemberObject, public std::enable_shared_from_this<Collision> {
public:
    using Points = std::vector<CollisionPoint>;

    // The pool of cleared records ready for reuse, most recently recycled last.
    static inline std::vector<std::shared_ptr<Collision>> recycledCollisions;
    // The response text for a pair of collision groups: [group][group] → text ("sensor" or
    // another word for solid). Read by the mask mode.
    static inline std::map<int, std::map<int, std::string>> collisionResponses;

    // A cleared record with its own empty point list.
    Collision();

    // Resets every field to its cleared value in place (the point list is emptied, not
    // replaced); groupA and groupB are left as they are.
    void clear();
    // Writes the mirror image of this record into other: other's this-side is this record's
    // other-side and the other way round; the pair's fixed-order fields (actors A and B, masks,
    // groups, solidity, the bounds flag) are copied and the point list is shared. other's
    // bounds and remove flag stay. Links the two records to each other; returns other (null for
    // null, when nothing changes).
    Collision* switchData(Collision* other);
    // The mirror record this one is linked to; null when none, or when it is gone.
    Collision* linked() const { return linkedCollision.lock().get(); }

    // The most recently recycled record, or a new one when the pool is empty.
    static std::shared_ptr<Collision> get();
    // Clears the record and puts it into the pool; a record recycled twice is in it twice.
    static void recycle(const std::shared_ptr<Collision>& c);
    // Stores the response for the pair of the two types' groups, in both directions. Null types
    // are refused with a log line.
    static void addResponse(const ActorType* type1, const ActorType* type2, const std::string& response);

    std::string className() const override { return "Collision"; }
    // By name: the flags, actors, groups and the link read and write; the points read as a list
    // of {x, y, normalX, normalY}; clear and switchData are called.
    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    platform::Value pointsValue() const;
    std::shared_ptr<Collision> getLinkedCollision() const { return linkedCollision.lock(); }
    void setLinkedCollision(std::shared_ptr<Collision> other) { linkedCollision = other; }

    // ---- the sides and kinds, seen from this record's actor, then from the other ----------
    bool thisFromTop = false;
    bool thisFromLeft = false;
    bool thisFromBottom = false;
    bool thisFromRight = false;
    bool thisCollidedWithActor = false;
    bool thisCollidedWithTile = false;
    bool thisCollidedWithSensor = false;
    bool thisCollidedWithTerrain = false;
    bool otherFromTop = false;
    bool otherFromLeft = false;
    bool otherFromBottom = false;
    bool otherFromRight = false;
    bool otherCollidedWithActor = false;
    bool otherCollidedWithTile = false;
    bool otherCollidedWithSensor = false;
    bool otherCollidedWithTerrain = false;

    // Contact points; two mirror records share one list. A filler may give the record a new list.
    std::shared_ptr<Points> points = std::make_shared<Points>();
    Actor* thisActor = nullptr;   // whose listeners receive the record
    Actor* otherActor = nullptr;  // the actor it collided with
    PhysicsFixture thisShape;     // physics mode
    PhysicsFixture otherShape;
    Actor* actorA = nullptr;  // the pair in a fixed order, the same in both mirrors
    Actor* actorB = nullptr;
    Mask* maskA = nullptr;  // mask mode
    Mask* maskB = nullptr;
    int groupA = 0;
    int groupB = 0;
    platform::Rectangle bounds;  // the other side's mask box at the hit, pixels (mask mode)
    bool useBounds = false;
    bool remove = false;  // mask mode: not hit again, not delivered
    bool solidCollision = false;
    std::weak_ptr<Collision> linkedCollision;

    // Physics mode: the contact the record describes. Two live contacts may share a key once
    // the key numbering wrapped; this tells their records apart.
    Contact contact;
};

}  // namespace zentrel
