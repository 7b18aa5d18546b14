#pragma once
// The physics world of a scene: the library's world with the engine's additions. This folder
// holds the only code that includes the physics library; everything else reaches bodies through
// PhysicsBody handles and contacts through Contact handles.
//
// How the actor uses it:
//   - The engine owns one world per scene (Engine::world, made by initPhysics). An actor makes
//     its body with createBody(def, this) and keeps the returned PhysicsBody; it adds fixtures
//     with PhysicsBody::createFixture from its animation's FixtureDef records, moved by the
//     frame offset, and destroys the body with destroyBody when it dies.
//   - The actor derives from BodyOwner: the contact listener writes the actor's `contacts`,
//     `regionContacts` and `contactCount` during the step, calls dropCollision for a collision
//     record left under a reused key, and tells a region (regionAddActor / regionRemoveActor).
//   - Before rebuilding its fixtures the actor ends its contacts itself: for each edge of
//     PhysicsBody::getContactEdges, endContact(edge.contact). Ending a contact twice, or one that
//     never began, does nothing, so the library's own ends while the fixtures are destroyed are
//     harmless.
//   - A recycled actor's body is retired (retireBody) and relinked when the actor comes back.
//   - Paused actors pause their body (PhysicsBody::setPaused): it is pinned, not disabled.

#include <memory>
#include <vector>

#include "actors/physics/AABB.h"
#include "actors/physics/Contact.h"
#include "actors/physics/PhysicsBody.h"
#include "actors/physics/PhysicsJoint.h"
#include "actors/physics/PhysicsJointDef.h"
#include "models/Shapes.h"

class b2Body;
class b2Joint;
class b2World;

namespace zentrel {

class B2ContactFilter;
class B2ContactListener;
class B2DestructionListener;
struct JointRecord;
class B2DebugDraw;
class BodyOwner;

class PhysicsWorld {
public:
    // The process-wide continuous-physics switch (the library's per-world flag is set from it
    // before every step). initPhysics turns it off; a bullet body turns it on.
    static inline bool continuousPhysics = false;

    // A world with that gravity (physics units per s²) and its ground body; sleeping off.
    explicit PhysicsWorld(Vec2 gravity, bool allowSleep = false);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 getGravity() const;
    void setGravity(Vec2 gravity);
    void setAllowSleeping(bool flag);
    bool getAllowSleeping() const;
    void setWarmStarting(bool flag);

    // The one static body made with the world (the anchor of joints to the world).
    PhysicsBody getGroundBody() const;

    // Makes a body from the definition, its record carrying the engine's fields and owner. Bad
    // numbers (non-finite position, angle, velocities; negative damping) are replaced by 0 with
    // a log line naming `what`. Null while the world is stepping.
    PhysicsBody createBody(const BodyDef& def, BodyOwner* owner, std::string_view what = {});
    // Destroys the body, its fixtures and their records; the handle becomes null. Its touching
    // contacts are ended through the listener first.
    void destroyBody(PhysicsBody& body);
    // Unlinks a body from the simulation while its actor is parked: disabled, asleep and flagged,
    // skipped by the screen rectangle pass and not counted. relinkBody undoes it.
    void retireBody(PhysicsBody body);
    void relinkBody(PhysicsBody body);
    // Bodies that are linked: made, not destroyed and not retired (the ground body not counted).
    int getBodyCount() const { return linkedBodies; }

    // ---- joints --------------------------------------------------------------------------------
    // Makes the joint the definition asks for, its record carrying the engine's id and actor ids.
    // A definition the library would stop the process on (a missing body or one of another world,
    // a body joined to itself, numbers that are not finite, a zero axis, limits the wrong way
    // round, a negative spring or force, a pulley ratio not above 0) is refused with a log line
    // naming `what`, and so is any joint while the world steps: the handle is then null.
    PhysicsJoint createJoint(const PhysicsJointDef& def, std::string_view what = {});
    // Destroys the joint; handles on it read null. Nothing for a null handle or while stepping.
    void destroyJoint(PhysicsJoint joint);
    // The live joints, oldest first; a joint whose body was destroyed is no longer among them.
    std::vector<PhysicsJoint> getJoints() const;
    int getJointCount() const { return static_cast<int>(jointRecords.size()); }

    // The screen rectangle in physics units, changed in place by the engine every step. Bodies
    // whose box (position + origin, size) lies wholly outside it are switched off after the
    // step and switched on again once they come back inside; always-active, retired and owner-
    // less bodies are skipped.
    AABB& getScreenBounds() { return screenBounds; }
    void setScreenBounds(const AABB& box) { screenBounds = box; }

    // One step: line joints' motors push, the continuous-physics flag is applied, the library steps (calling
    // the filter and the listener), then paused bodies are put back and the screen rectangle pass runs.
    void step(double dt, int velocityIterations, int positionIterations);
    void clearForces();
    // True while the library steps.
    bool isLocked() const;

    // Ends a contact through the listener: its records leave both actors' tables and a region is
    // told. Nothing for a contact that never began or has ended already.
    void endContact(const Contact& contact);
    // The key a live contact got at its begin; -1 when it has none.
    int keyOf(const b2Contact* contact) const;

    // The debug drawer: made by the engine at scene load, drawn only when drawDebugData is called.
    void setDebugDraw(std::unique_ptr<B2DebugDraw> drawer);
    B2DebugDraw* getDebugDraw() const { return debugDraw.get(); }
    void drawDebugData();

    B2ContactListener& getContactListener() { return *listener; }
    b2World* raw() const { return world.get(); }

private:
    friend class B2DestructionListener;
    // The joint is gone (destroyed with a body or by destroyJoint): its record is dropped.
    void dropJoint(b2Joint* joint);
    // Line joints push their bodies along their axes toward the motor speed, within the force.
    void runLineMotors(double dt);
    void pinPausedBodies();
    void applyScreenBounds();

    std::unique_ptr<B2ContactListener> listener;
    std::unique_ptr<B2ContactFilter> filter;
    std::unique_ptr<B2DebugDraw> debugDraw;
    std::unique_ptr<B2DestructionListener> destruction;
    std::vector<std::shared_ptr<JointRecord>> jointRecords;  // creation order
    std::unique_ptr<b2World> world;  // destroyed first: its bodies' records are freed with it
    PhysicsBody groundBody;
    AABB screenBounds;
    int linkedBodies = 0;
    std::vector<b2Body*> pausedBodies;  // pinned after every step
    friend class PhysicsBody;
};

}  // namespace zentrel
