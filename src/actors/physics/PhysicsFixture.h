#pragma once
// A handle on one fixture of a PhysicsWorld as a collision record keeps it: the fixture itself
// (for identity) and what the engine reads of it, copied when the handle is made. A record can
// outlive its contact, and its fixture with it, so the copies are what is read afterwards; the
// raw pointer is only compared, never followed.

class b2Fixture;

namespace zentrel {

class BodyOwner;

class PhysicsFixture {
public:
    PhysicsFixture() = default;
    explicit PhysicsFixture(b2Fixture* fixture);

    bool operator==(const PhysicsFixture& o) const { return fixture == o.fixture; }
    explicit operator bool() const { return fixture != nullptr; }

    // The group as stored on the fixture (−1000 means the body's group).
    int getGroupID() const { return groupID; }
    bool isSensor() const { return sensor; }
    // The actor of the fixture, and the actor of its body (the same actor for every fixture the
    // engine makes); null for a bare fixture or the ground body.
    BodyOwner* getOwner() const { return owner; }
    BodyOwner* getBodyOwner() const { return bodyOwner; }
    bool hasBody() const { return body; }

    b2Fixture* raw() const { return fixture; }

private:
    b2Fixture* fixture = nullptr;
    BodyOwner* owner = nullptr;
    BodyOwner* bodyOwner = nullptr;
    int groupID = 0;
    bool sensor = false;
    bool body = false;
};

}  // namespace zentrel
