#pragma once
// One collision event as collision listeners receive it: the sides of both actors that touched,
// what each of them hit, the contact points, the two actors with their masks, their groups and
// whether the pair is solid. An event usually exists twice, once from each actor's side;
// switchData writes one record's mirror image into another and links the two.
//
// Records live in shared ownership: the actor's tables hold them, the pool holds the free ones,
// and a delivery holds the one it hands out.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/CollisionPoint.h"
#include "platform/Rectangle.h"
#include "platform/Value.h"

namespace zentrel {

class Actor;
class ActorType;
class Mask;

class Collision : public platform::Object, public std::enable_shared_from_this<Collision> {
public:
    using Points = std::vector<CollisionPoint>;

    // The pool of cleared records ready for reuse, most recently recycled last.
    static inline std::vector<std::shared_ptr<Collision>> recycledCollisions;
    // The response text for a pair of collision groups: [group][group] → text ("sensor" or
    // another word for solid).
    static inline std::map<int, std::map<int, std::string>> collisionResponses;

    Collision() = default;

    // Resets every field to its cleared value in place; groupA and groupB are left as they are.
    void clear();
    // Writes the mirror image of this record into other and links the two; returns other (null
    // for null, when nothing changes). other's bounds and remove flag stay.
    Collision* switchData(Collision* other);
    Collision* linked() const { return linkedCollision.lock().get(); }

    static std::shared_ptr<Collision> get();
    static void recycle(const std::shared_ptr<Collision>& c);
    static void addResponse(const ActorType* type1, const ActorType* type2, const std::string& response);

    std::string className() const override { return "Collision"; }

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

    std::shared_ptr<Points> points = std::make_shared<Points>();
    Actor* thisActor = nullptr;
    Actor* otherActor = nullptr;
    Actor* actorA = nullptr;
    Actor* actorB = nullptr;
    Mask* maskA = nullptr;
    Mask* maskB = nullptr;
    int groupA = 0;
    int groupB = 0;
    platform::Rectangle bounds;
    bool useBounds = false;
    bool remove = false;
    bool solidCollision = false;
    std::weak_ptr<Collision> linkedCollision;
};

}  // namespace zentrel
