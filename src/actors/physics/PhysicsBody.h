#pragma once
// A thin handle on one body of a PhysicsWorld: the actor holds it by value and reaches the body,
// its fixtures and the engine's record through it. Units are physics units (pixels / 10) and
// radians throughout. Copying a handle does not copy the body; a default handle is null and
// every operation on it does nothing and reads zero.
//
// Operations that change the world's structure (fixtures, transform, type, enabling) are refused
// with a log line while the world is stepping: contact callbacks only record.

#include <optional>
#include <string_view>
#include <vector>

#include "actors/physics/AABB.h"
#include "actors/physics/Contact.h"
#include "actors/physics/PhysicsFixture.h"
#include "models/Shapes.h"

class b2Body;

namespace zentrel {

class BodyOwner;
struct BodyRecord;

class PhysicsBody {
public:
    struct MassData {
        double mass = 0;
        Vec2 center;
        double I = 0;  // rotational inertia about the body origin
    };
    // One contact of the body as its contact list yields it.
    struct ContactEdge {
        Contact contact;  // key −1 when the contact never began
        BodyOwner* other = nullptr;
        bool touching = false;
    };

    PhysicsBody() = default;
    explicit PhysicsBody(b2Body* body) : body(body) {}
    bool operator==(const PhysicsBody&) const = default;
    explicit operator bool() const { return body != nullptr; }

    // ---- the engine's record -----------------------------------------------------------------
    BodyOwner* getOwner() const;
    int getGroupID() const;
    void setGroupID(int groupID);
    bool isAlwaysActive() const;
    // An always-active body is switched back on at once when the screen rectangle had it off.
    void setAlwaysActive(bool flag);
    bool isIgnoringGravity() const;
    void setIgnoreGravity(bool flag);
    bool isPaused() const;
    // A paused body is pinned, not disabled: its velocities and gravity scale are kept aside and
    // zeroed, and after every step it is put back where it was paused, so its contacts (and
    // region memberships) stay. Unpausing gives the velocities and gravity scale back.
    void setPaused(bool flag);
    bool isRetired() const;
    Vec2 getOrigin() const;
    void setOrigin(Vec2 origin);
    Vec2 getSize() const;
    void setSize(Vec2 size);

    // ---- transform and motion ------------------------------------------------------------------
    Vec2 getPosition() const;
    // Keeps the angle.
    void setPosition(Vec2 position);
    double getAngle() const;
    void setAngle(double angle);
    void setPositionAndAngle(Vec2 position, double angle);
    Vec2 getWorldCenter() const;
    Vec2 getLocalCenter() const;
    // A point of the body's own frame in world coordinates, and back.
    Vec2 getWorldPoint(Vec2 local) const;
    Vec2 getLocalPoint(Vec2 world) const;
    Vec2 getLinearVelocity() const;
    void setLinearVelocity(Vec2 v);
    double getAngularVelocity() const;
    void setAngularVelocity(double w);
    // At the centre of mass; wakes the body.
    void applyForce(Vec2 force);
    void applyLinearImpulse(Vec2 impulse);
    void applyTorque(double torque);
    bool isAwake() const;
    void setAwake(bool flag);
    void setSleepingAllowed(bool flag);

    // ---- mass and material ---------------------------------------------------------------------
    MassData getMassData() const;
    // Non-finite values are refused with a log line.
    void setMassData(const MassData& md);
    double getMass() const;
    // Every fixture of the body.
    void setFriction(double friction);
    void setBounciness(double restitution);
    // The first fixture's (0 without fixtures).
    double getFriction() const;
    double getBounciness() const;
    double getLinearDamping() const;
    void setLinearDamping(double d);
    double getAngularDamping() const;
    void setAngularDamping(double d);
    // A bullet also switches the world's continuous physics on (PhysicsWorld::continuousPhysics).
    bool isBullet() const;
    void setBullet(bool flag);
    bool isFixedRotation() const;
    void setFixedRotation(bool flag);
    BodyType getType() const;
    void setType(BodyType type);
    // Every fixture of the body.
    void setSensor(bool flag);
    bool isEnabled() const;
    // Switches the body in and out of the simulation; ending its contacts reports them ended.
    void setEnabled(bool flag);

    // ---- fixtures ------------------------------------------------------------------------------
    // Adds the definition's shape moved by offset, with its material and group, owned by owner.
    // A polygon of more than 8 corners becomes several convex fixtures; a shape with non-finite
    // numbers, no area or too few distinct corners is refused with a log line naming `what`.
    // Returns the number of fixtures made.
    int createFixture(const FixtureDef& def, BodyOwner* owner, Vec2 offset = {}, std::string_view what = {});
    // One two-sided edge of a terrain outline with the material and group of def (its shape is
    // not read). A zero-length or non-finite edge is refused with a log line. Returns 0 or 1.
    int createEdgeFixture(const EdgeDef& edge, const FixtureDef& def, BodyOwner* owner,
                          std::string_view what = {});
    // Destroys every fixture, the first of the list until none is left.
    void destroyFixtures();
    // Fixtures are counted in the body's list order: the newest first.
    int getFixtureCount() const;
    // A fixture's shape in body coordinates: a circle or a polygon (monostate for an edge).
    ShapeDef getFixtureShape(int i) const;
    // Replaces a fixture's circle or polygon in place (the body's mass is not recomputed); a bad
    // shape or a shape of another class is refused with a log line. True when it was set.
    bool setFixtureShape(int i, const ShapeDef& shape);
    int getFixtureGroupID(int i) const;
    // A handle on the fixture (null for a missing one).
    PhysicsFixture getFixture(int i) const;
    bool isFixtureSensor(int i) const;
    // The fixture's box (its shape's bounds, skin included) as the body's last move left it;
    // none for a missing fixture or a body that is switched off.
    std::optional<AABB> getFixtureAABB(int i) const;
    // The body's contacts in its contact-list order.
    std::vector<ContactEdge> getContactEdges() const;

    // A shape's box under the identity transform as the library computes it (a polygon's skin
    // included); none, with a log line naming `what`, for a shape the library would refuse.
    static std::optional<AABB> shapeBounds(const ShapeDef& shape, std::string_view what);

    b2Body* raw() const { return body; }
    BodyRecord* record() const;

private:
    bool locked(const char* what) const;
    b2Body* body = nullptr;
};

}  // namespace zentrel
