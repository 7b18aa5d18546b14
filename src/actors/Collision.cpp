#include "actors/Collision.h"

#include "actors/Actor.h"
#include "models/Sprite.h"
#include "platform/Log.h"

namespace zentrel {

Collision::Collision() {
    clear();
}

void Collision::clear() {
    // In place: a pooled record is reused without allocating.
    points->clear();
    thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
    thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
    otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
    otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain =
        false;
    useBounds = remove = solidCollision = false;
    thisActor = otherActor = actorA = actorB = nullptr;
    thisShape = otherShape = PhysicsFixture();
    maskA = maskB = nullptr;
    linkedCollision.reset();
    bounds = platform::Rectangle();
    contact = Contact();
}

Collision* Collision::switchData(Collision* other) {
    if (!other) return nullptr;
    other->thisActor = otherActor;
    other->thisShape = otherShape;
    other->thisFromTop = otherFromTop;
    other->thisFromLeft = otherFromLeft;
    other->thisFromBottom = otherFromBottom;
    other->thisFromRight = otherFromRight;
    other->thisCollidedWithActor = otherCollidedWithActor;
    other->thisCollidedWithTile = otherCollidedWithTile;
    other->thisCollidedWithSensor = otherCollidedWithSensor;
    other->thisCollidedWithTerrain = otherCollidedWithTerrain;
    other->otherActor = thisActor;
    other->otherShape = thisShape;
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
    other->linkedCollision = weak_from_this();
    linkedCollision = other->weak_from_this();
    return other;
}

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
        platform::trace("Collision.addResponse: an actor type is missing; response \"" + response +
                        "\" not stored");
        return;
    }
    const int g1 = type1->groupID, g2 = type2->groupID;
    collisionResponses[g1][g2] = response;
    collisionResponses[g2][g1] = response;
}

platform::Value Collision::pointsValue() const {
    platform::ValueList list;
    for (const CollisionPoint& p : *points) {
        platform::ValueMap m;
        m.set("x", p.x);
        m.set("y", p.y);
        m.set("normalX", p.normalX);
        m.set("normalY", p.normalY);
        list.push_back(platform::Value::map(std::move(m)));
    }
    return platform::Value::list(std::move(list));
}

const platform::MemberTable& Collision::members() {
    using namespace platform;
    static const MemberTable table(
        MemberObject::members(),
        {
            field<&Collision::thisFromTop>("thisFromTop"),
            field<&Collision::thisFromLeft>("thisFromLeft"),
            field<&Collision::thisFromBottom>("thisFromBottom"),
            field<&Collision::thisFromRight>("thisFromRight"),
            field<&Collision::thisCollidedWithActor>("thisCollidedWithActor"),
            field<&Collision::thisCollidedWithTile>("thisCollidedWithTile"),
            field<&Collision::thisCollidedWithSensor>("thisCollidedWithSensor"),
            field<&Collision::thisCollidedWithTerrain>("thisCollidedWithTerrain"),
            field<&Collision::otherFromTop>("otherFromTop"),
            field<&Collision::otherFromLeft>("otherFromLeft"),
            field<&Collision::otherFromBottom>("otherFromBottom"),
            field<&Collision::otherFromRight>("otherFromRight"),
            field<&Collision::otherCollidedWithActor>("otherCollidedWithActor"),
            field<&Collision::otherCollidedWithTile>("otherCollidedWithTile"),
            field<&Collision::otherCollidedWithSensor>("otherCollidedWithSensor"),
            field<&Collision::otherCollidedWithTerrain>("otherCollidedWithTerrain"),
            property<&Collision::pointsValue>("points"),
            field<&Collision::thisActor>("thisActor"),
            field<&Collision::otherActor>("otherActor"),
            field<&Collision::actorA>("actorA"),
            field<&Collision::actorB>("actorB"),
            field<&Collision::groupA>("groupA"),
            field<&Collision::groupB>("groupB"),
            field<&Collision::useBounds>("useBounds"),
            field<&Collision::remove>("remove"),
            field<&Collision::solidCollision>("solidCollision"),
            property<&Collision::getLinkedCollision, &Collision::setLinkedCollision>("linkedCollision"),
            operation<&Collision::clear>("clear"),
            operation<&Collision::switchData>("switchData"),
        });
    return table;
}

}  // namespace zentrel
