/*
 * Owns the library's world and the records hung on its bodies and fixtures, and keeps the two in
 * agreement. Bodies are created with a record in their user data, may be retired and relinked, and
 * are destroyed together with their records; linkedBodies counts those made by createBody and not
 * retired. Each step runs the line motors, lets the library move the bodies, puts paused bodies
 * back and then switches bodies on or off by the screen rectangle. Creating, destroying, retiring
 * and relinking are refused while the library is stepping.
 */
#include "actors/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/physics/B2ContactFilter.h"
#include "actors/physics/B2ContactListener.h"
#include "actors/physics/B2DebugDraw.h"
#include "actors/physics/B2DestructionListener.h"
#include "actors/physics/B2Vec.h"
#include "actors/physics/BodyRecord.h"
#include "actors/physics/FixtureRecord.h"
#include "actors/physics/JointRecord.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

BodyRecord* recordOf(b2Body* b) {
    return reinterpret_cast<BodyRecord*>(b->GetUserData().pointer);
}

// The pointers are zeroed as well as freed because the library still reports fixtures and contacts
// while it destroys a body, and those callbacks must find null instead of a deleted record.
void freeRecords(b2Body* b) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        delete reinterpret_cast<FixtureRecord*>(f->GetUserData().pointer);
        f->GetUserData().pointer = 0;
    }
    delete recordOf(b);
    b->GetUserData().pointer = 0;
}

// A usable number for a body's state, else 0 with a log line.
float checked(double v, const char* name, std::string_view what, bool nonNegative = false) {
    // Both widths are tested, as a finite double can overflow a float: 1e39 gives 0. With
    // nonNegative set, a damping of -0.5 gives 0 too.
    if (std::isfinite(v) && std::isfinite(static_cast<float>(v)) && (!nonNegative || v >= 0))
        return static_cast<float>(v);
    platform::trace(std::string(what.empty() ? "body" : what) + ": " + name + " is not usable; 0 is taken");
    return 0.0f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity, bool allowSleep)
    : listener(std::make_unique<B2ContactListener>()),
      filter(std::make_unique<B2ContactFilter>()),
      destruction(std::make_unique<B2DestructionListener>(*this)),
      world(std::make_unique<b2World>(toB2(gravity))) {
    world->SetAllowSleeping(allowSleep);
    world->SetDestructionListener(destruction.get());
    world->SetContactListener(listener.get());
    world->SetContactFilter(filter.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* ground = world->CreateBody(&def);
    // The ground body gets a record without an owner, and being always active it is left alone by
    // the screen pass. It is not counted in linkedBodies.
    auto* rec = new BodyRecord;
    rec->world = this;
    rec->alwaysActive = true;
    ground->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec);
    groundBody = PhysicsBody(ground);
}

PhysicsWorld::~PhysicsWorld() {
    // The library frees bodies and contacts without telling anyone; the records go with them.
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
    world->SetDebugDraw(nullptr);
    // Handles that outlive the world test this pointer, so clearing it makes them read null.
    for (const std::shared_ptr<JointRecord>& rec : jointRecords) rec->joint = nullptr;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) freeRecords(b);
    listener->clear();
}

Vec2 PhysicsWorld::getGravity() const {
    const b2Vec2 g = world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    // The former gravity stays in force when the new one is refused.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        platform::trace("Gravity that is not finite is not set");
        return;
    }
    world->SetGravity(toB2(gravity));
}

void PhysicsWorld::setAllowSleeping(bool flag) {
    world->SetAllowSleeping(flag);
}

bool PhysicsWorld::getAllowSleeping() const {
    return world->GetAllowSleeping();
}

void PhysicsWorld::setWarmStarting(bool flag) {
    world->SetWarmStarting(flag);
}

PhysicsBody PhysicsWorld::getGroundBody() const {
    return groundBody;
}

bool PhysicsWorld::isLocked() const {
    return world->IsLocked();
}

// Unusable numbers do not stop the creation, they are replaced by 0; only a stepping world gives a
// null handle. A type that is neither dynamic nor kinematic becomes static.
PhysicsBody PhysicsWorld::createBody(const BodyDef& def, BodyOwner* owner, std::string_view what) {
    if (world->IsLocked()) {
        platform::trace(std::string(what.empty() ? "body" : what) +
                        ": no body is made while the world steps");
        return {};
    }
    b2BodyDef bd;
    bd.type = def.type == BodyType::Dynamic     ? b2_dynamicBody
              : def.type == BodyType::Kinematic ? b2_kinematicBody
                                                : b2_staticBody;
    bd.position.Set(checked(def.position.x, "x", what), checked(def.position.y, "y", what));
    bd.angle = checked(def.angle, "the angle", what);
    bd.linearVelocity.Set(checked(def.linearVelocity.x, "the x velocity", what),
                          checked(def.linearVelocity.y, "the y velocity", what));
    bd.angularVelocity = checked(def.angularVelocity, "the angular velocity", what);
    bd.linearDamping = checked(def.linearDamping, "the linear damping", what, true);
    bd.angularDamping = checked(def.angularDamping, "the angular damping", what, true);
    bd.allowSleep = def.allowSleep;
    bd.awake = def.awake;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.active;
    bd.gravityScale = def.ignoreGravity ? 0.0f : 1.0f;
    auto* rec = new BodyRecord;
    rec->owner = owner;
    rec->world = this;
    rec->groupID = def.groupID;
    rec->ignoreGravity = def.ignoreGravity;
    // Set in the definition, so the body has its record from the moment it exists.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    // One bullet turns this on for the whole world, and step() hands the flag to the library next
    // time.
    if (def.bullet) continuousPhysics = true;
    ++linkedBodies;
    return PhysicsBody(world->CreateBody(&bd));
}

// Only the handle passed in is reset. Copies of it keep the old address and must not be used
// afterwards.
void PhysicsWorld::destroyBody(PhysicsBody& body) {
    b2Body* b = body.raw();
    if (!b) return;
    if (world->IsLocked()) {
        platform::trace("No body is destroyed while the world steps");
        return;
    }
    // Ended while the owner's tables are still there; the library's own ends then find nothing.
    for (const PhysicsBody::ContactEdge& e : body.getContactEdges())
        if (e.contact.began()) listener->endContact(e.contact.raw());
    BodyRecord* rec = recordOf(b);
    // A retired body was already taken off the count: of 5 bodies, retiring one leaves 4, and
    // destroying that one must still leave 4.
    if (rec && !rec->retired) --linkedBodies;
    // pinPausedBodies follows these pointers after each step, so the entry has to go before the
    // body does.
    std::erase(pausedBodies, b);
    freeRecords(b);
    world->DestroyBody(b);
    body = PhysicsBody();
}

// Takes a body out of the simulation but keeps it, its fixtures and its record for relinkBody. A
// second call does nothing, which keeps the count right.
void PhysicsWorld::retireBody(PhysicsBody body) {
    BodyRecord* rec = body.record();
    if (!rec || rec->retired || world->IsLocked()) return;
    rec->retired = true;
    // Cleared so that, after a relink, a body switched off by other code is not mistaken for one
    // the screen pass may switch on again.
    rec->offScreen = false;
    body.raw()->SetEnabled(false);
    // Putting a body to sleep also zeroes its velocities in the library, so it comes back at rest.
    body.raw()->SetAwake(false);
    --linkedBodies;
}

// Enables the body whatever its state was before it was retired.
void PhysicsWorld::relinkBody(PhysicsBody body) {
    BodyRecord* rec = body.record();
    if (!rec || !rec->retired || world->IsLocked()) return;
    rec->retired = false;
    body.raw()->SetEnabled(true);
    body.raw()->SetAwake(true);
    ++linkedBodies;
}

// The order counts: pinning and switching change transforms and contacts, which the library allows
// only after Step has returned, and the screen test has to see paused bodies at their pinned
// places.
void PhysicsWorld::step(double dt, int velocityIterations, int positionIterations) {
    runLineMotors(dt);
    world->SetContinuousPhysics(continuousPhysics);
    world->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    pinPausedBodies();
    applyScreenBounds();
}

void PhysicsWorld::pinPausedBodies() {
    for (b2Body* b : pausedBodies) {
        const BodyRecord* rec = recordOf(b);
        if (!rec || rec->retired) continue;
        const b2Vec2 p = toB2(rec->pinPosition);
        const float a = static_cast<float>(rec->pinAngle);
        // Moving a body makes the library update its collision boxes, so one that has not moved is
        // skipped. The exact comparison works because the pin is narrowed to float the same way
        // each time.
        if (b->GetPosition() != p || b->GetAngle() != a) b->SetTransform(p, a);
        // Removes whatever velocity the step gave the paused body, so it does not carry into the
        // next one.
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
}

void PhysicsWorld::applyScreenBounds() {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        BodyRecord* rec = recordOf(b);
        if (!rec || !rec->owner || rec->alwaysActive || rec->retired) continue;
        // Only bodies this pass switched off come back on; others are someone else's choice.
        if (!b->IsEnabled() && !rec->offScreen) continue;
        const b2Vec2& p = b->GetPosition();
        // The box starts at position plus origin and does not turn with the body. Touching counts
        // as inside: with origin.x -2 and the screen's upper x at 60, a body at x 62 gives lx 60
        // and passes this test, while one at 62.1 does not.
        const double lx = p.x + rec->origin.x;
        const double ly = p.y + rec->origin.y;
        const bool inside = lx <= screenBounds.upper.x && screenBounds.lower.x <= lx + rec->size.x &&
                            ly <= screenBounds.upper.y && screenBounds.lower.y <= ly + rec->size.y;
        if (inside == b->IsEnabled()) continue;
        // Reached only on a change: an enabled body has left the rectangle, or one this pass
        // switched off has come back.
        rec->offScreen = !inside;
        b->SetEnabled(inside);
    }
}

void PhysicsWorld::clearForces() {
    world->ClearForces();
}

void PhysicsWorld::endContact(const Contact& contact) {
    // A null contact is ignored.
    if (contact.raw()) listener->endContact(contact.raw());
}

int PhysicsWorld::keyOf(const b2Contact* contact) const {
    return listener->keyOf(contact);
}

// Takes ownership and frees the former drawer; passing null turns debug drawing off.
void PhysicsWorld::setDebugDraw(std::unique_ptr<B2DebugDraw> drawer) {
    debugDraw = std::move(drawer);
}

void PhysicsWorld::drawDebugData() {
    if (debugDraw) debugDraw->draw(*this);
}

}  // namespace zentrel
