/*
 * Answers questions about a contact by reading the live library object and its fixtures' user data
 * at each call; nothing is cached in the handle. A handle without a contact answers null, false, 0
 * or an empty wrapper. The null test cannot tell that a contact has ended, so a kept handle must
 * not be asked after its end.
 */
#include "actors/physics/Contact.h"

#include <box2d/box2d.h>

#include "actors/physics/B2ContactListener.h"
#include "actors/physics/FixtureRecord.h"
#include "actors/physics/PhysicsBody.h"

namespace zentrel {

namespace {

const FixtureRecord* recordOf(b2Fixture* f) {
    return f ? reinterpret_cast<const FixtureRecord*>(f->GetUserData().pointer) : nullptr;
}

}  // namespace

bool Contact::isTouching() const {
    return contact && contact->IsTouching();
}

BodyOwner* Contact::getOwnerA() const {
    return contact ? B2ContactListener::ownerOf(contact->GetFixtureA()) : nullptr;
}

BodyOwner* Contact::getOwnerB() const {
    return contact ? B2ContactListener::ownerOf(contact->GetFixtureB()) : nullptr;
}

PhysicsBody Contact::getBodyA() const {
    return PhysicsBody(contact ? contact->GetFixtureA()->GetBody() : nullptr);
}

PhysicsBody Contact::getBodyB() const {
    return PhysicsBody(contact ? contact->GetFixtureB()->GetBody() : nullptr);
}

PhysicsFixture Contact::getFixtureA() const {
    return PhysicsFixture(contact ? contact->GetFixtureA() : nullptr);
}

PhysicsFixture Contact::getFixtureB() const {
    return PhysicsFixture(contact ? contact->GetFixtureB() : nullptr);
}

// 0 stands both for a handle without a contact and for a fixture without a record.
int Contact::getGroupA() const {
    const FixtureRecord* r = contact ? recordOf(contact->GetFixtureA()) : nullptr;
    return r ? r->groupID : 0;
}

int Contact::getGroupB() const {
    const FixtureRecord* r = contact ? recordOf(contact->GetFixtureB()) : nullptr;
    return r ? r->groupID : 0;
}

bool Contact::isSensorA() const {
    return contact && contact->GetFixtureA()->IsSensor();
}

bool Contact::isSensorB() const {
    return contact && contact->GetFixtureB()->IsSensor();
}

// Both outputs are reset first, so a reused vector keeps no points from an earlier call, even when
// 0 is returned.
int Contact::getWorldManifold(std::vector<Vec2>& points, Vec2& normal) const {
    points.clear();
    normal = {};
    if (!contact) return 0;
    // The library fills nothing in for a manifold without points, so the value-initialisation is
    // what defines the normal then.
    b2WorldManifold wm{};
    contact->GetWorldManifold(&wm);
    // Only the manifold's valid points: the other slots hold nothing.
    const int n = contact->GetManifold()->pointCount;
    for (int i = 0; i < n; ++i) points.push_back({wm.points[i].x, wm.points[i].y});
    normal = {wm.normal.x, wm.normal.y};
    return n;
}

std::string Contact::toString() const {
    return "Contact " + std::to_string(key);
}

}  // namespace zentrel
