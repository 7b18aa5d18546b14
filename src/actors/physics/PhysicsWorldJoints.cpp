// The world's joints: engine definitions checked and turned into the library's joints, their
// records, and the line joints' own motors.

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "actors/physics/B2Vec.h"
#include "actors/physics/BodyRecord.h"
#include "actors/physics/JointRecord.h"
#include "actors/physics/PhysicsWorld.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Collects the first fault of a definition; every check after it does nothing.
class DefinitionCheck {
public:
    // The value is tested again as a float because the library stores floats: 1e39 is a finite
    // double but turns infinite when narrowed.
    void finite(double v, const char* name) {
        if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v)))
            fail(std::string(name) + " is not a finite number");
    }
    void finite(Vec2 v, const char* name) {
        finite(v.x, name);
        finite(v.y, name);
    }
    void nonNegative(double v, const char* name) {
        finite(v, name);
        if (v < 0) fail(std::string(name) + " is negative");
    }
    // The numbers must be finite even when the limit is off, since they are copied into the
    // library's definition either way. The order matters only when it is on, and equal limits
    // pass.
    void limits(bool enabled, double lower, double upper) {
        finite(lower, "the lower limit");
        finite(upper, "the upper limit");
        if (enabled && lower > upper) fail("the lower limit is above the upper limit");
    }
    // Only the direction counts, so a length above b2_epsilon is enough: (0, 3) passes here and
    // unit() makes it (0, 1).
    void axis(Vec2 v) {
        finite(v, "the axis");
        if (fault.empty() && std::hypot(v.x, v.y) <= b2_epsilon) fail("the axis has no direction");
    }
    // The first fault wins, so the order of the checks decides which one gets logged.
    void fail(std::string what) {
        if (fault.empty()) fault = std::move(what);
    }
    std::string fault;
};

// Normalize leaves a vector shorter than b2_epsilon as it is, so the axis check must have passed
// before this is called.
b2Vec2 unit(Vec2 v) {
    b2Vec2 u = toB2(v);
    u.Normalize();
    return u;
}

}  // namespace

// Faults gather in `check` while the visitor picks the branch for the definition's type. A branch
// returns before touching the bodies if there is a fault, otherwise it fills a library definition
// and hands it to build(). `made` stays null on every refusal, so one place at the end logs it and
// returns the null handle.
PhysicsJoint PhysicsWorld::createJoint(const PhysicsJointDef& def, std::string_view what) {
    DefinitionCheck check;
    BodyRecord* recA = def.bodyA.record();
    BodyRecord* recB = def.bodyB.record();
    if (world->IsLocked()) check.fail("no joint is made while the world steps");
    // The null test comes first because the next two branches read through the records.
    if (!recA || !recB)
        check.fail("a body is missing");
    else if (recA->world != this || recB->world != this)
        check.fail("a body belongs to another world");
    else if (def.bodyA == def.bodyB)
        check.fail("a body is joined to itself");

    // The record exists before the joint because its address goes into the joint's user data. If
    // the joint is refused, the record goes away with this function.
    auto rec = std::make_shared<JointRecord>();
    rec->ID = def.ID;
    rec->actor1 = def.actor1;
    rec->actor2 = def.actor2;
    b2Body* a = def.bodyA.raw();
    b2Body* b = def.bodyB.raw();
    b2Joint* made = nullptr;

    // The joint gets a bare pointer that owns nothing; the entry in jointRecords keeps the record
    // alive. The two must therefore be let go together, as dropJoint does.
    auto build = [&](b2JointDef& jd) {
        if (!check.fault.empty()) return;
        jd.collideConnected = def.collideConnected;
        jd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
        made = world->CreateJoint(&jd);
    };
    // The prismatic and the line joint take the same checks: a point, an axis, limits, a motor.
    auto checkSlider = [&](const auto& spec) {
        check.finite(spec.anchor, "the anchor");
        check.axis(spec.axis);
        check.limits(spec.enableLimit, spec.lowerTranslation, spec.upperTranslation);
        check.nonNegative(spec.maxMotorForce, "the motor force");
        check.finite(spec.motorSpeed, "the motor speed");
    };
    std::visit(
        [&](const auto& spec) {
            using S = std::decay_t<decltype(spec)>;
            if constexpr (std::is_same_v<S, DistanceJointSpec>) {
                rec->kind = JointKind::Distance;
                check.finite(spec.anchorA, "an anchor");
                check.finite(spec.anchorB, "an anchor");
                check.nonNegative(spec.frequencyHz, "the frequency");
                check.nonNegative(spec.dampingRatio, "the damping");
                // Initialize reads the transforms of both bodies, so a missing body has to be
                // turned away before it.
                if (!check.fault.empty()) return;
                b2DistanceJointDef jd;
                jd.Initialize(a, b, toB2(spec.anchorA), toB2(spec.anchorB));
                // Initialize pins both bounds to the length (rigid); a spring needs room to move.
                if (spec.frequencyHz > 0) {
                    // Stiffness is worked out from the masses the bodies have now; a later change
                    // of mass does not update it. Two bodies of mass 2 have a reduced mass of 1,
                    // so 1 Hz gives (2π)² ≈ 39.5.
                    b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(spec.frequencyHz),
                                      static_cast<float>(spec.dampingRatio), a, b);
                    jd.minLength = 0;
                    jd.maxLength = FLT_MAX;
                }
                // The library's joint holds only stiffness and damping, so the record keeps the
                // two figures they were derived from.
                rec->frequencyHz = spec.frequencyHz;
                rec->dampingRatio = spec.dampingRatio;
                build(jd);
            } else if constexpr (std::is_same_v<S, RevoluteJointSpec>) {
                rec->kind = JointKind::Revolute;
                check.finite(spec.anchor, "the anchor");
                check.limits(spec.enableLimit, spec.lowerAngle, spec.upperAngle);
                check.nonNegative(spec.maxMotorTorque, "the motor torque");
                check.finite(spec.motorSpeed, "the motor speed");
                if (!check.fault.empty()) return;
                b2RevoluteJointDef jd;
                // Initialize takes the present angle between the bodies as zero, so the limits
                // below are radians measured from the pose at creation.
                jd.Initialize(a, b, toB2(spec.anchor));
                jd.enableLimit = spec.enableLimit;
                jd.lowerAngle = static_cast<float>(spec.lowerAngle);
                jd.upperAngle = static_cast<float>(spec.upperAngle);
                jd.enableMotor = spec.enableMotor;
                jd.maxMotorTorque = static_cast<float>(spec.maxMotorTorque);
                jd.motorSpeed = static_cast<float>(spec.motorSpeed);
                build(jd);
            } else if constexpr (std::is_same_v<S, PrismaticJointSpec>) {
                rec->kind = JointKind::Prismatic;
                checkSlider(spec);
                if (!check.fault.empty()) return;
                b2PrismaticJointDef jd;
                // The anchor and axis are given in world coordinates. Initialize stores the axis
                // relative to body A, so it turns with A afterwards, and the present position
                // counts as translation 0.
                jd.Initialize(a, b, toB2(spec.anchor), unit(spec.axis));
                jd.enableLimit = spec.enableLimit;
                jd.lowerTranslation = static_cast<float>(spec.lowerTranslation);
                jd.upperTranslation = static_cast<float>(spec.upperTranslation);
                jd.enableMotor = spec.enableMotor;
                jd.maxMotorForce = static_cast<float>(spec.maxMotorForce);
                jd.motorSpeed = static_cast<float>(spec.motorSpeed);
                build(jd);
            } else if constexpr (std::is_same_v<S, WeldJointSpec>) {
                rec->kind = JointKind::Weld;
                check.finite(spec.anchor, "the anchor");
                check.nonNegative(spec.frequencyHz, "the frequency");
                check.nonNegative(spec.dampingRatio, "the damping");
                if (!check.fault.empty()) return;
                b2WeldJointDef jd;
                jd.Initialize(a, b, toB2(spec.anchor));
                // At frequency 0 the stiffness stays 0, which the library takes as a rigid weld.
                if (spec.frequencyHz > 0)
                    b2AngularStiffness(jd.stiffness, jd.damping, static_cast<float>(spec.frequencyHz),
                                       static_cast<float>(spec.dampingRatio), a, b);
                rec->frequencyHz = spec.frequencyHz;
                rec->dampingRatio = spec.dampingRatio;
                build(jd);
            } else if constexpr (std::is_same_v<S, PulleyJointSpec>) {
                rec->kind = JointKind::Pulley;
                check.finite(spec.groundAnchorA, "a ground anchor");
                check.finite(spec.groundAnchorB, "a ground anchor");
                check.finite(spec.anchorA, "an anchor");
                check.finite(spec.anchorB, "an anchor");
                check.finite(spec.ratio, "the ratio");
                // Initialize asserts that the ratio is above b2_epsilon, so a tiny positive ratio
                // is refused as well.
                if (check.fault.empty() && !(spec.ratio > b2_epsilon)) check.fail("the ratio is not above 0");
                if (!check.fault.empty()) return;
                b2PulleyJointDef jd;
                // The rope lengths are measured here and fix the constant lengthA + ratio *
                // lengthB. With lengths 3 and 4 and ratio 2 it is 3 + 2 * 4 = 11, so B's side
                // shortening by 1 lets A's side lengthen by 2.
                jd.Initialize(a, b, toB2(spec.groundAnchorA), toB2(spec.groundAnchorB), toB2(spec.anchorA),
                              toB2(spec.anchorB), static_cast<float>(spec.ratio));
                build(jd);
            } else {
                // This branch takes whatever spec type is not named above, so a new type needs its
                // own branch before it.
                rec->kind = JointKind::Line;
                checkSlider(spec);
                if (!check.fault.empty()) return;
                // A wheel joint without spring: free along the axis and free to turn.
                b2WheelJointDef jd;
                jd.Initialize(a, b, toB2(spec.anchor), unit(spec.axis));
                jd.enableLimit = spec.enableLimit;
                jd.lowerTranslation = static_cast<float>(spec.lowerTranslation);
                jd.upperTranslation = static_cast<float>(spec.upperTranslation);
                // The wheel joint's own motor turns the bodies instead of sliding them, so it
                // stays off. The motor settings go into the record, where runLineMotors reads
                // them.
                rec->lineMotor = spec.enableMotor;
                rec->maxMotorForce = spec.maxMotorForce;
                rec->motorSpeed = spec.motorSpeed;
                build(jd);
            }
        },
        def.spec);

    // Without a recorded fault, a null here means that the library itself returned no joint.
    if (!made) {
        platform::trace(std::string(what.empty() ? "joint" : what) + ": " +
                        (check.fault.empty() ? std::string("the joint could not be made") : check.fault) +
                        "; the joint is left out");
        return {};
    }
    rec->joint = made;
    // Appending keeps the list in creation order, which getJoints and runLineMotors both follow.
    jointRecords.push_back(rec);
    return PhysicsJoint(rec);
}

void PhysicsWorld::destroyJoint(PhysicsJoint joint) {
    JointRecord* rec = joint.record();
    if (!rec) return;
    if (world->IsLocked()) {
        platform::trace("No joint is destroyed while the world steps");
        return;
    }
    // The pointer is copied out first because dropJoint clears rec->joint and may free the record.
    // dropJoint must also run before DestroyJoint, since it reads the user data of a joint that is
    // still alive.
    b2Joint* j = rec->joint;
    dropJoint(j);
    world->DestroyJoint(j);
}

// Clearing the user data makes a second call for the same joint do nothing. The record's pointer
// is cleared before the erase, because the erase may release the last owner.
void PhysicsWorld::dropJoint(b2Joint* joint) {
    auto* rec = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer);
    if (!rec) return;
    rec->joint = nullptr;
    joint->GetUserData().pointer = 0;
    std::erase_if(jointRecords, [rec](const std::shared_ptr<JointRecord>& r) { return r.get() == rec; });
}

// The result is a snapshot, so destroying joints while walking it does not disturb the walk.
std::vector<PhysicsJoint> PhysicsWorld::getJoints() const {
    std::vector<PhysicsJoint> all;
    all.reserve(jointRecords.size());
    for (const std::shared_ptr<JointRecord>& rec : jointRecords) all.emplace_back(rec);
    return all;
}

namespace {

// Zero stands for a body that no impulse can move, such as a static or kinematic one.
float inverseMass(const b2Body* body) {
    return body->GetType() == b2_dynamicBody && body->GetMass() > 0 ? 1.0f / body->GetMass() : 0.0f;
}

// About the centre of mass (the library reports it about the body origin).
float inverseInertia(const b2Body* body) {
    if (body->GetType() != b2_dynamicBody) return 0.0f;
    const b2Vec2 c = body->GetLocalCenter();
    // The parallel axis theorem moves the inertia back to the centre: 5 about the origin, with
    // mass 2 and the centre 1 away, leaves 5 - 2 * 1 = 3. A result of 0 or less counts as a body
    // that cannot turn.
    const float I = body->GetInertia() - body->GetMass() * b2Dot(c, c);
    return I > 0 ? 1.0f / I : 0.0f;
}

}  // namespace

// Each motor gives its bodies one opposite pair of impulses per call, sized to reach the motor
// speed and capped by force times dt. Velocities are read afresh for each joint, so a later joint
// sees what an earlier one did to a shared body.
void PhysicsWorld::runLineMotors(double dt) {
    for (const std::shared_ptr<JointRecord>& rec : jointRecords) {
        // A motor without force is skipped, since even a zero impulse would wake both bodies.
        if (!rec->lineMotor || !rec->joint || rec->maxMotorForce <= 0) continue;
        auto* w = static_cast<b2WheelJoint*>(rec->joint);
        b2Body* a = w->GetBodyA();
        b2Body* b = w->GetBodyB();
        // The step does not move a disabled body, yet impulses would still change its velocity.
        if (!a->IsEnabled() || !b->IsEnabled()) continue;
        const b2Vec2 pA = w->GetAnchorA(), pB = w->GetAnchorB();
        const b2Vec2 rA = pA - a->GetWorldCenter(), rB = pB - b->GetWorldCenter();
        const b2Vec2 d = pB - pA;
        const b2Vec2 axis = a->GetWorldVector(w->GetLocalAxisA());
        // d + rA runs from A's centre of mass to B's anchor, the point where both impulses are
        // applied.
        const float sA = b2Cross(d + rA, axis), sB = b2Cross(rB, axis);
        const float mA = inverseMass(a), mB = inverseMass(b), iA = inverseInertia(a), iB = inverseInertia(b);
        // k is the change in relative speed per unit of impulse. It is 0 when neither body can
        // respond, and the test below then avoids a division by zero.
        const float k = mA + mB + iA * sA * sA + iB * sB * sB;
        if (k <= 0) continue;
        // This is the speed of B relative to A along the axis, with the part that comes from each
        // body's spin.
        const float speed = b2Dot(axis, b->GetLinearVelocity() - a->GetLinearVelocity()) +
                            sB * b->GetAngularVelocity() - sA * a->GetAngularVelocity();
        const float most = static_cast<float>(rec->maxMotorForce * dt);
        // With A static, B of mass 2 at rest and no turning, k is 0.5, so motor speed 3 asks for
        // an impulse of 6. A force of 120 over 1/60 s allows only 2, so B gains 1 in this step.
        const float impulse = b2Clamp((static_cast<float>(rec->motorSpeed) - speed) / k, -most, most);
        // Pushed at B's anchor, so A's share turns it about the same arm as the constraint does.
        a->ApplyLinearImpulse(-impulse * axis, pB, true);
        b->ApplyLinearImpulse(impulse * axis, pB, true);
    }
}

}  // namespace zentrel
