#pragma once
// A handle on one contact of the physics world with the engine's key for it. Contact tables of
// actors hold these by value; a handle is valid from the contact's begin to its end, when the
// listener removes it from every table (the pair of pointer and key identifies it even after the
// key numbering wraps).

#include <string>
#include <vector>

#include "actors/physics/PhysicsFixture.h"
#include "actors/physics/WorldManifold.h"
#include "models/Shapes.h"

class b2Contact;

namespace zentrel {

class BodyOwner;
class PhysicsBody;

class Contact {
public:
    Contact() = default;
    Contact(b2Contact* contact, int key) : contact(contact), key(key) {}

    bool operator==(const Contact&) const = default;
    explicit operator bool() const { return contact != nullptr; }

    // The engine's key (0..5000); -1 for a contact that never began.
    int getKey() const { return key; }
    bool began() const { return contact && key >= 0; }
    bool isTouching() const;
    // The owners of the first and second fixture; null for the ground body or a bare fixture.
    BodyOwner* getOwnerA() const;
    BodyOwner* getOwnerB() const;
    PhysicsBody getBodyA() const;
    PhysicsBody getBodyB() const;
    PhysicsFixture getFixtureA() const;
    PhysicsFixture getFixtureB() const;
    // The fixtures' groups as stored (−1000 means the body's group).
    int getGroupA() const;
    int getGroupB() const;
    bool isSensorA() const;
    bool isSensorB() const;
    // The contact points (only the valid ones, in physics units) and the normal from the first
    // fixture to the second, in world coordinates. Returns the number of points.
    int getWorldManifold(std::vector<Vec2>& points, Vec2& normal) const;
    int getWorldManifold(WorldManifold& out) const { return getWorldManifold(out.points, out.normal); }

    std::string toString() const;

    b2Contact* raw() const { return contact; }

private:
    b2Contact* contact = nullptr;
    int key = -1;
};

}  // namespace zentrel
