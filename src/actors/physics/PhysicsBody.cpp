/*
 * Wraps a library body pointer in accessors that tolerate null and keep the engine's record,
 * reached through the body's user data, in step with the library. Moving the body, replacing its
 * mass or changing its fixtures is refused while the world steps. Adding a fixture, or changing
 * the type or fixed rotation, is first tried out by massResetSafe, because the library would stop
 * the process on an unusable inertia. While a body is paused, new velocities and gravity settings
 * go to its record and reach the body when it is unpaused.
 */
#include "actors/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/physics/B2ContactListener.h"
#include "actors/physics/B2Vec.h"
#include "actors/physics/BodyRecord.h"
#include "actors/physics/FixtureRecord.h"
#include "actors/physics/PhysicsWorld.h"
#include "actors/physics/ShapeConverter.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Both tests are needed: 1e39 is finite as a double but not as a float, whose range ends near
// 3.4e38.
bool finite(double v) {
    return std::isfinite(v) && std::isfinite(static_cast<float>(v));
}
bool finite(Vec2 v) {
    return finite(v.x) && finite(v.y);
}

// False, with a log line naming the value, when it is not a finite float.
template <class T>
bool usable(const T& v, const char* what) {
    if (finite(v)) return true;
    platform::trace(std::string(what) + " that is not a finite number is ignored");
    return false;
}

// Counts along the library's list, which puts the newest fixture first. After creating A and then
// B, index 0 is B; adding C moves B to index 1. So an index holds only until fixtures are added or
// removed. A negative index or one past the end gives null.
b2Fixture* fixtureAt(b2Body* body, int i) {
    if (!body || i < 0) return nullptr;
    b2Fixture* f = body->GetFixtureList();
    while (f && i-- > 0) f = f->GetNext();
    return f;
}

// Whether the library's mass reset keeps a positive rotational inertia (it stops the process
// otherwise): the same sums in the same order, with an extra shape put first as the library
// puts a new fixture first.
bool massResetSafe(const b2Body* body, const b2Shape* extra, float extraDensity, bool fixedRotation,
                   b2BodyType type) {
    // Only a dynamic body gets its mass from its shapes, so the other types cannot fail the reset.
    if (type != b2_dynamicBody) return true;
    float mass = 0, I = 0;
    b2Vec2 center(0, 0);
    auto add = [&](const b2Shape& shape, float density) {
        if (density == 0.0f) return;
        b2MassData md;
        shape.ComputeMass(&md, density);
        mass += md.mass;
        center += md.mass * md.center;
        // This inertia is about the body's origin, not the shape's own centre, so it grows with
        // the square of the shape's distance from the body.
        I += md.I;
    };
    if (extra) add(*extra, extraDensity);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        add(*f->GetShape(), f->GetDensity());
    if (mass > 0.0f)
        center *= 1.0f / mass;
    else
        mass = 1.0f;
    // Moving the inertia from the origin to the mass centre takes off mass times distance squared.
    // A disc of radius 1 at distance 10 has mass * (0.5 + 100), and mass * 0.5 remains. At
    // distance 10000 the 0.5 is lost beside 100000000 in a float, so the difference can come out
    // zero or negative. With fixed rotation the library skips this step, hence the pass.
    if (I > 0.0f && !fixedRotation) return I - mass * b2Dot(center, center) > 0.0f;
    return true;
}

}  // namespace

BodyRecord* PhysicsBody::record() const {
    return body ? reinterpret_cast<BodyRecord*>(body->GetUserData().pointer) : nullptr;
}

// The text completes the logged sentence, as in "A body cannot move while the world steps". A null
// body counts as not locked, so callers must test for null themselves.
bool PhysicsBody::locked(const char* what) const {
    if (!body || !body->GetWorld()->IsLocked()) return false;
    platform::trace(std::string("A body cannot ") + what + " while the world steps");
    return true;
}

// ---- the engine's record ---------------------------------------------------------------------

BodyOwner* PhysicsBody::getOwner() const {
    BodyRecord* r = record();
    return r ? r->owner : nullptr;
}

int PhysicsBody::getGroupID() const {
    BodyRecord* r = record();
    return r ? r->groupID : 0;
}

void PhysicsBody::setGroupID(int groupID) {
    // The library knows nothing of this group, so each fixture has to be refiltered; otherwise
    // existing contacts would keep the decision made for the old group.
    if (BodyRecord* r = record()) r->groupID = groupID;
    if (body)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsBody::isAlwaysActive() const {
    BodyRecord* r = record();
    return r && r->alwaysActive;
}

void PhysicsBody::setAlwaysActive(bool flag) {
    BodyRecord* r = record();
    if (!r) return;
    r->alwaysActive = flag;
    // Only a body that the screen rectangle pass switched off is switched on again; one that is
    // retired or was disabled through setEnabled stays off. During a step the flag alone is
    // stored.
    if (flag && r->offScreen && !r->retired && !body->GetWorld()->IsLocked()) {
        r->offScreen = false;
        body->SetEnabled(true);
    }
}

bool PhysicsBody::isIgnoringGravity() const {
    BodyRecord* r = record();
    return r && r->ignoreGravity;
}

void PhysicsBody::setIgnoreGravity(bool flag) {
    BodyRecord* r = record();
    if (!r) return;
    r->ignoreGravity = flag;
    const float scale = flag ? 0.0f : 1.0f;
    // A pinned body must keep a live gravity scale of 0, so the new scale waits in the record
    // until setPaused(false) applies it. Clearing the flag gives a scale of 1, whatever the scale
    // was before.
    if (r->paused)
        r->savedGravityScale = scale;
    else
        body->SetGravityScale(scale);
}

bool PhysicsBody::isPaused() const {
    BodyRecord* r = record();
    return r && r->paused;
}

void PhysicsBody::setPaused(bool flag) {
    BodyRecord* r = record();
    // A repeated pause must do nothing: it would save the zeroed motion over the values to be
    // given back, and list the body twice among the paused ones.
    if (!r || r->paused == flag) return;
    r->paused = flag;
    std::vector<b2Body*>* pinned = r->world ? &r->world->pausedBodies : nullptr;
    if (flag) {
        // The motion is saved before it is zeroed below; the gravity scale goes to 0 as well, so
        // that gravity does not build up speed again.
        r->savedLinearVelocity = fromB2(body->GetLinearVelocity());
        r->savedAngularVelocity = body->GetAngularVelocity();
        r->savedGravityScale = body->GetGravityScale();
        r->pinPosition = fromB2(body->GetPosition());
        r->pinAngle = body->GetAngle();
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetGravityScale(0);
        if (pinned) pinned->push_back(body);
    } else {
        // These are direct library calls, giving back whatever the record holds now, including
        // velocities and gravity set during the pause. Setting a non-zero velocity also wakes a
        // non-static body that fell asleep while pinned.
        body->SetGravityScale(static_cast<float>(r->savedGravityScale));
        body->SetLinearVelocity(toB2(r->savedLinearVelocity));
        body->SetAngularVelocity(static_cast<float>(r->savedAngularVelocity));
        if (pinned) std::erase(*pinned, body);
    }
}

bool PhysicsBody::isRetired() const {
    BodyRecord* r = record();
    return r && r->retired;
}

Vec2 PhysicsBody::getOrigin() const {
    BodyRecord* r = record();
    return r ? r->origin : Vec2{};
}

void PhysicsBody::setOrigin(Vec2 origin) {
    if (BodyRecord* r = record()) r->origin = origin;
}

Vec2 PhysicsBody::getSize() const {
    BodyRecord* r = record();
    return r ? r->size : Vec2{};
}

void PhysicsBody::setSize(Vec2 size) {
    if (BodyRecord* r = record()) r->size = size;
}

// ---- transform and motion ----------------------------------------------------------------------

Vec2 PhysicsBody::getPosition() const {
    return body ? fromB2(body->GetPosition()) : Vec2{};
}

void PhysicsBody::setPosition(Vec2 position) {
    // Going through the common setter keeps the step check, the number check and the pin update in
    // one place.
    if (body) setPositionAndAngle(position, body->GetAngle());
}

double PhysicsBody::getAngle() const {
    return body ? body->GetAngle() : 0;
}

void PhysicsBody::setAngle(double angle) {
    if (body) setPositionAndAngle(fromB2(body->GetPosition()), angle);
}

void PhysicsBody::setPositionAndAngle(Vec2 position, double angle) {
    // The null test has to come first, because locked() lets a null body through. Both values are
    // checked before the move, so a bad angle leaves the position unchanged too.
    if (!body || locked("move") || !usable(position, "A body position") || !usable(angle, "A body angle"))
        return;
    body->SetTransform(toB2(position), static_cast<float>(angle));
    // A paused body stays where it is put.
    if (BodyRecord* r = record(); r && r->paused) {
        r->pinPosition = position;
        r->pinAngle = angle;
    }
}

Vec2 PhysicsBody::getWorldCenter() const {
    return body ? fromB2(body->GetWorldCenter()) : Vec2{};
}

Vec2 PhysicsBody::getLocalCenter() const {
    return body ? fromB2(body->GetLocalCenter()) : Vec2{};
}

// In double, so a point taken into the body's frame and out again comes back as it went in.
Vec2 PhysicsBody::getWorldPoint(Vec2 local) const {
    if (!body) return {};
    const b2Transform& xf = body->GetTransform();
    // Rotates first, then translates. For a body at (5, 0) turned by 90 degrees (c = 0, s = 1),
    // local (1, 0) becomes (5, 1).
    return {xf.q.c * local.x - xf.q.s * local.y + xf.p.x, xf.q.s * local.x + xf.q.c * local.y + xf.p.y};
}

Vec2 PhysicsBody::getLocalPoint(Vec2 world) const {
    if (!body) return {};
    const b2Transform& xf = body->GetTransform();
    const double dx = world.x - xf.p.x, dy = world.y - xf.p.y;
    // The inverse order: the position was taken off above, then the rotation is undone. With the
    // same body, world (5, 1) gives dx = 0 and dy = 1, hence local (1, 0).
    return {xf.q.c * dx + xf.q.s * dy, -xf.q.s * dx + xf.q.c * dy};
}

Vec2 PhysicsBody::getLinearVelocity() const {
    return body ? fromB2(body->GetLinearVelocity()) : Vec2{};
}

void PhysicsBody::setLinearVelocity(Vec2 v) {
    if (!body || !usable(v, "A body velocity")) return;
    // A paused body takes the velocity when it is unpaused. Until then getLinearVelocity reads the
    // live body and does not show this value.
    if (BodyRecord* r = record(); r && r->paused) {
        r->savedLinearVelocity = v;
        return;
    }
    body->SetLinearVelocity(toB2(v));
}

double PhysicsBody::getAngularVelocity() const {
    return body ? body->GetAngularVelocity() : 0;
}

void PhysicsBody::setAngularVelocity(double w) {
    if (!body || !usable(w, "A body angular velocity")) return;
    if (BodyRecord* r = record(); r && r->paused) {
        r->savedAngularVelocity = w;
        return;
    }
    body->SetAngularVelocity(static_cast<float>(w));
}

void PhysicsBody::applyForce(Vec2 force) {
    // Unlike a velocity, a force on a paused body is dropped and not kept for later; the impulse
    // and torque calls do the same. Acting at the mass centre, the force adds no spin, and the
    // last argument wakes the body.
    if (!body || isPaused() || !usable(force, "A force")) return;
    body->ApplyForce(toB2(force), body->GetWorldCenter(), true);
}

void PhysicsBody::applyLinearImpulse(Vec2 impulse) {
    if (!body || isPaused() || !usable(impulse, "An impulse")) return;
    body->ApplyLinearImpulse(toB2(impulse), body->GetWorldCenter(), true);
}

void PhysicsBody::applyTorque(double torque) {
    if (!body || isPaused() || !usable(torque, "A torque")) return;
    body->ApplyTorque(static_cast<float>(torque), true);
}

bool PhysicsBody::isAwake() const {
    return body && body->IsAwake();
}

void PhysicsBody::setAwake(bool flag) {
    if (body) body->SetAwake(flag);
}

void PhysicsBody::setSleepingAllowed(bool flag) {
    if (body) body->SetSleepingAllowed(flag);
}

// ---- mass and material -----------------------------------------------------------------------

PhysicsBody::MassData PhysicsBody::getMassData() const {
    if (!body) return {};
    b2MassData md;
    body->GetMassData(&md);
    // The inertia is about the body's origin, the same form setMassData takes, so what is read
    // here can be passed back.
    return {md.mass, fromB2(md.center), md.I};
}

// Replaces the mass worked out from the shapes until the library next resets it, as it does on a
// change of type or of fixed rotation. On a body that is not dynamic the library ignores the call.
void PhysicsBody::setMassData(const MassData& md) {
    if (!body || locked("change its mass") || !usable(md.mass, "A mass") ||
        !usable(md.center, "A mass centre") || !usable(md.I, "An inertia"))
        return;
    b2MassData m;
    m.mass = static_cast<float>(md.mass);
    m.center = toB2(md.center);
    m.I = static_cast<float>(md.I);
    // The library stops the process when the inertia about the centre would not stay positive.
    if (body->GetType() == b2_dynamicBody && m.I > 0.0f && !body->IsFixedRotation()) {
        // A mass of zero or less counts as 1, as in the library. With mass 2 and centre (3, 0) the
        // inertia must exceed 2 * 9 = 18, so 18 is refused and 20 leaves 2. The negated comparison
        // also refuses a NaN that arises when the products overflow.
        const float mass = m.mass > 0.0f ? m.mass : 1.0f;
        if (!(m.I - mass * b2Dot(m.center, m.center) > 0.0f)) {
            platform::trace("Mass data with an inertia below the mass's own is not set");
            return;
        }
    }
    body->SetMassData(&m);
}

double PhysicsBody::getMass() const {
    return body ? body->GetMass() : 0;
}

// Sets the fixtures present now; one added later brings the friction of its own definition.
// Contacts that already exist keep the friction they were created with.
void PhysicsBody::setFriction(double friction) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        f->SetFriction(static_cast<float>(friction));
}

void PhysicsBody::setBounciness(double restitution) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        f->SetRestitution(static_cast<float>(restitution));
}

double PhysicsBody::getFriction() const {
    // Reads the first fixture in the list, the one added last, and speaks for the whole body only
    // while its fixtures share one value. A body without fixtures gives 0.
    const b2Fixture* f = body ? body->GetFixtureList() : nullptr;
    return f ? f->GetFriction() : 0;
}

double PhysicsBody::getBounciness() const {
    const b2Fixture* f = body ? body->GetFixtureList() : nullptr;
    return f ? f->GetRestitution() : 0;
}

double PhysicsBody::getLinearDamping() const {
    return body ? body->GetLinearDamping() : 0;
}

void PhysicsBody::setLinearDamping(double d) {
    // A value that is not a finite float is ignored without a log line, unlike in the motion
    // setters.
    if (body && finite(d)) body->SetLinearDamping(static_cast<float>(d));
}

double PhysicsBody::getAngularDamping() const {
    return body ? body->GetAngularDamping() : 0;
}

void PhysicsBody::setAngularDamping(double d) {
    if (body && finite(d)) body->SetAngularDamping(static_cast<float>(d));
}

bool PhysicsBody::isBullet() const {
    return body && body->IsBullet();
}

void PhysicsBody::setBullet(bool flag) {
    if (!body) return;
    body->SetBullet(flag);
    // This flag belongs to the PhysicsWorld class, not to this body's world alone, and clearing
    // the bullet flag here does not lower it again.
    if (flag) PhysicsWorld::continuousPhysics = true;
}

bool PhysicsBody::isFixedRotation() const {
    return body && body->IsFixedRotation();
}

void PhysicsBody::setFixedRotation(bool flag) {
    if (!body || body->IsFixedRotation() == flag || locked("change its rotation")) return;
    // The test uses the new flag, not the current one. Fixing the rotation therefore passes at
    // once, and only releasing it can be refused.
    if (!massResetSafe(body, nullptr, 0, flag, body->GetType())) {
        platform::trace("The body's shapes give it no usable inertia; its rotation stays fixed");
        return;
    }
    body->SetFixedRotation(flag);
}

BodyType PhysicsBody::getType() const {
    if (!body) return BodyType::Static;
    switch (body->GetType()) {
        case b2_dynamicBody:
            return BodyType::Dynamic;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        default:
            return BodyType::Static;
    }
}

void PhysicsBody::setType(BodyType type) {
    if (!body || locked("change its type")) return;
    const b2BodyType t = type == BodyType::Dynamic     ? b2_dynamicBody
                         : type == BodyType::Kinematic ? b2_kinematicBody
                                                       : b2_staticBody;
    // Tested with the type the body is about to get, so only a change to dynamic can be refused;
    // the library resets the mass as part of the change.
    if (!massResetSafe(body, nullptr, 0, body->IsFixedRotation(), t)) {
        platform::trace("The body's shapes give it no usable inertia; its type stays");
        return;
    }
    body->SetType(t);
}

void PhysicsBody::setSensor(bool flag) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(flag);
}

bool PhysicsBody::isEnabled() const {
    return body && body->IsEnabled();
}

void PhysicsBody::setEnabled(bool flag) {
    if (!body || locked(flag ? "be switched on" : "be switched off")) return;
    // From here on the state is the caller's choice. If the mark stayed, setAlwaysActive(true)
    // would switch on a body that was disabled here on purpose.
    if (BodyRecord* r = record()) r->offScreen = false;
    body->SetEnabled(flag);
}

// ---- fixtures --------------------------------------------------------------------------------

namespace {

// Makes one library fixture with its own record, or returns null when the shape would break the
// mass reset. A density that is unusable or not positive becomes 0, and unusable friction and
// restitution become 0.2 and 0. The library copies the shape, so callers may pass a local one.
b2Fixture* addFixture(b2Body* body, const b2Shape& shape, const FixtureDef& def, BodyOwner* owner,
                      std::string_view what) {
    auto usable = [](double v) { return std::isfinite(v) && std::isfinite(static_cast<float>(v)); };
    const double density = usable(def.density) && def.density > 0 ? def.density : 0;
    // Checked before the record is allocated, so a refused shape leaves nothing to free.
    if (!massResetSafe(body, &shape, static_cast<float>(density), body->IsFixedRotation(), body->GetType())) {
        platform::trace(std::string(what.empty() ? "shape" : what) +
                        ": a shape this far from its body gives it no usable inertia; it is left out");
        return nullptr;
    }
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = usable(def.friction) ? static_cast<float>(def.friction) : 0.2f;
    fd.restitution = usable(def.restitution) ? static_cast<float>(def.restitution) : 0.0f;
    fd.density = static_cast<float>(density);
    fd.isSensor = def.isSensor;
    fd.filter.categoryBits = def.categoryBits;
    fd.filter.maskBits = def.maskBits;
    fd.filter.groupIndex = def.groupIndex;
    // The record is attached through the definition, so the fixture has its owner and group from
    // the moment it exists. Each fixture needs its own record, because destroyFixtures deletes one
    // per fixture.
    auto* rec = new FixtureRecord{owner, def.groupID};
    fd.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    return body->CreateFixture(&fd);
}

}  // namespace

// Returns how many fixtures were made, which may be more than one: each piece the converter makes
// of a polygon becomes a separate fixture with the same material and group. A refused piece is
// skipped and the others are still added, so three pieces can give a result of 2.
int PhysicsBody::createFixture(const FixtureDef& def, BodyOwner* owner, Vec2 offset, std::string_view what) {
    if (!body || locked("get a fixture")) return 0;
    int made = 0;
    if (const auto* polygon = std::get_if<PolygonDef>(&def.shape)) {
        std::vector<b2PolygonShape> shapes;
        if (!ShapeConverter::toPolygons(*polygon, offset, shapes, what)) return 0;
        for (const b2PolygonShape& s : shapes)
            if (addFixture(body, s, def, owner, what)) ++made;
    } else if (const auto* circle = std::get_if<CircleDef>(&def.shape)) {
        b2CircleShape s;
        if (!ShapeConverter::toCircle(*circle, offset, s, what)) return 0;
        if (addFixture(body, s, def, owner, what)) ++made;
    } else {
        platform::trace(std::string(what.empty() ? "shape" : what) +
                        ": a fixture without a shape is left out");
    }
    return made;
}

// The definition supplies only material, filter, group and sensor flag; its own shape is not
// looked at, since the edge takes that place.
int PhysicsBody::createEdgeFixture(const EdgeDef& edge, const FixtureDef& def, BodyOwner* owner,
                                   std::string_view what) {
    if (!body || locked("get a fixture")) return 0;
    b2EdgeShape s;
    if (!ShapeConverter::toEdge(edge, s, what)) return 0;
    return addFixture(body, s, def, owner, what) ? 1 : 0;
}

// Measures a shape as it would lie on a body at the origin with no rotation; no body is read or
// changed. Polygon boxes include the thin skin the library keeps around them. A shape that is
// unset or cannot be converted gives no box.
std::optional<AABB> PhysicsBody::shapeBounds(const ShapeDef& shape, std::string_view what) {
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    std::optional<AABB> box;
    auto widen = [&box](const b2AABB& b) {
        const AABB next{fromB2(b.lowerBound), fromB2(b.upperBound)};
        // The first box is taken as it is. Starting from a zero box would pull the origin in:
        // pieces spanning x 2 to 4 and 3 to 7 must give 2 to 7, not 0 to 7.
        if (!box) {
            box = next;
            return;
        }
        box->lower = {std::min(box->lower.x, next.lower.x), std::min(box->lower.y, next.lower.y)};
        box->upper = {std::max(box->upper.x, next.upper.x), std::max(box->upper.y, next.upper.y)};
    };
    b2AABB b;
    if (const auto* polygon = std::get_if<PolygonDef>(&shape)) {
        std::vector<b2PolygonShape> pieces;
        if (!ShapeConverter::toPolygons(*polygon, {}, pieces, what)) return std::nullopt;
        for (const b2PolygonShape& piece : pieces) {
            piece.ComputeAABB(&b, identity, 0);
            widen(b);
        }
    } else if (const auto* circle = std::get_if<CircleDef>(&shape)) {
        b2CircleShape c;
        if (!ShapeConverter::toCircle(*circle, {}, c, what)) return std::nullopt;
        c.ComputeAABB(&b, identity, 0);
        widen(b);
    }
    return box;
}

void PhysicsBody::destroyFixtures() {
    if (!body || locked("lose its fixtures")) return;
    // Takes the head of the list each time, since destroying a fixture unlinks it and leaves its
    // next pointer unusable.
    while (b2Fixture* f = body->GetFixtureList()) {
        // The pointer is read before the fixture goes, but the record is deleted after: destroying
        // the fixture ends its contacts, and the contact listener then looks up the owner through
        // this very record.
        auto* rec = reinterpret_cast<FixtureRecord*>(f->GetUserData().pointer);
        body->DestroyFixture(f);
        delete rec;
    }
}

int PhysicsBody::getFixtureCount() const {
    int n = 0;
    for (const b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) ++n;
    return n;
}

ShapeDef PhysicsBody::getFixtureShape(int i) const {
    const b2Fixture* f = fixtureAt(body, i);
    return f ? ShapeConverter::fromShape(*f->GetShape()) : ShapeDef{};
}

// Overwrites the geometry inside the existing fixture, so its record, filter and material stay.
// The body's mass is not recalculated. Returns false and changes nothing when the index, the shape
// class or the conversion does not fit.
bool PhysicsBody::setFixtureShape(int i, const ShapeDef& shape) {
    b2Fixture* f = fixtureAt(body, i);
    if (!f) return false;
    b2Shape* s = f->GetShape();
    if (const auto* polygon = std::get_if<PolygonDef>(&shape);
        polygon && s->GetType() == b2Shape::e_polygon) {
        std::vector<b2PolygonShape> pieces;
        if (!ShapeConverter::toPolygons(*polygon, {}, pieces, "body shape")) return false;
        // A fixture holds a single convex polygon, so an outline that the converter splits into
        // two or more pieces has no place to go.
        if (pieces.size() != 1) {
            platform::trace("body shape: a fixture's polygon cannot become " + std::to_string(pieces.size()) +
                            " pieces");
            return false;
        }
        *static_cast<b2PolygonShape*>(s) = pieces.front();
        return true;
    }
    // The stored shape's type must match as well, because the assignment below casts the library's
    // shape to that class.
    if (const auto* circle = std::get_if<CircleDef>(&shape); circle && s->GetType() == b2Shape::e_circle) {
        b2CircleShape c;
        if (!ShapeConverter::toCircle(*circle, {}, c, "body shape")) return false;
        *static_cast<b2CircleShape*>(s) = c;
        return true;
    }
    platform::trace("body shape: a fixture's shape can only be replaced by one of its own class");
    return false;
}

int PhysicsBody::getFixtureGroupID(int i) const {
    b2Fixture* f = fixtureAt(body, i);
    const auto* rec = f ? reinterpret_cast<const FixtureRecord*>(f->GetUserData().pointer) : nullptr;
    // A stored −1000 comes back as it is, not replaced by the body's group; a bad index gives 0.
    return rec ? rec->groupID : 0;
}

PhysicsFixture PhysicsBody::getFixture(int i) const {
    return PhysicsFixture(fixtureAt(body, i));
}

bool PhysicsBody::isFixtureSensor(int i) const {
    const b2Fixture* f = fixtureAt(body, i);
    return f && f->IsSensor();
}

std::optional<AABB> PhysicsBody::getFixtureAABB(int i) const {
    const b2Fixture* f = fixtureAt(body, i);
    // A disabled body has no broad-phase entries, so the library has no box to return for its
    // fixtures.
    if (!f || !body->IsEnabled() || f->GetShape()->GetChildCount() < 1) return std::nullopt;
    const b2AABB& box = f->GetAABB(0);
    return AABB{fromB2(box.lowerBound), fromB2(box.upperBound)};
}

std::vector<PhysicsBody::ContactEdge> PhysicsBody::getContactEdges() const {
    std::vector<ContactEdge> out;
    if (!body) return out;
    const BodyRecord* r = record();
    const B2ContactListener* listener = r && r->world ? &r->world->getContactListener() : nullptr;
    // The library also lists pairs whose boxes overlap without the shapes touching. Those have not
    // begun, so the listener has no key for them and they get −1; the touching flag tells the two
    // cases apart.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const int key = listener ? listener->keyOf(e->contact) : -1;
        const auto* other = reinterpret_cast<const BodyRecord*>(e->other->GetUserData().pointer);
        out.push_back({Contact(e->contact, key), other ? other->owner : nullptr, e->contact->IsTouching()});
    }
    return out;
}

}  // namespace zentrel
