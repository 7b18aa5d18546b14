/*
 * Answers questions about a joint by first resolving the handle to its live record and then
 * choosing between two sources. What the library joint keeps itself is read through a static_cast,
 * made after a look at its type because the cast checks nothing. Ids, kind and spring figures come
 * from the JointRecord, and so does the motor of a line joint, which is a wheel joint in the
 * library. A dead handle, or a joint without the property asked for, gives a neutral value.
 */
#include "actors/physics/PhysicsJoint.h"

#include <box2d/box2d.h>

#include <cmath>

#include "actors/physics/B2Vec.h"
#include "actors/physics/JointRecord.h"

namespace zentrel {

namespace {

// One test is enough here, since record() returns a record only while its joint pointer is set.
b2Joint* jointOf(const PhysicsJoint& j) {
    JointRecord* r = j.record();
    return r ? r->joint : nullptr;
}

}  // namespace

// The order of the tests matters: expired() guards the raw pointer, which must not be followed
// once the record is freed. The second test covers a record that is still held although its joint
// is gone, as when the PhysicsWorld destructor clears the pointer.
JointRecord* PhysicsJoint::record() const {
    if (rec.expired() || !raw->joint) return nullptr;
    return raw;
}

// A dead handle also reads Distance, so test the handle itself before relying on the kind.
JointKind PhysicsJoint::getType() const {
    JointRecord* r = record();
    return r ? r->kind : JointKind::Distance;
}

// -1 has two meanings: no id was given yet, or the joint is gone.
int PhysicsJoint::getID() const {
    JointRecord* r = record();
    return r ? r->ID : -1;
}

void PhysicsJoint::setID(int ID) {
    if (JointRecord* r = record()) r->ID = ID;
}

int PhysicsJoint::getActor1() const {
    JointRecord* r = record();
    return r ? r->actor1 : -1;
}

int PhysicsJoint::getActor2() const {
    JointRecord* r = record();
    return r ? r->actor2 : -1;
}

// Changes the stored ids only; the bodies the joint connects stay as they are.
void PhysicsJoint::setActors(int actor1, int actor2) {
    if (JointRecord* r = record()) {
        r->actor1 = actor1;
        r->actor2 = actor2;
    }
}

// Builds a new body handle on each call, null when the joint is dead.
PhysicsBody PhysicsJoint::getBodyA() const {
    b2Joint* j = jointOf(*this);
    return j ? PhysicsBody(j->GetBodyA()) : PhysicsBody();
}

PhysicsBody PhysicsJoint::getBodyB() const {
    b2Joint* j = jointOf(*this);
    return j ? PhysicsBody(j->GetBodyB()) : PhysicsBody();
}

bool PhysicsJoint::getCollideConnected() const {
    b2Joint* j = jointOf(*this);
    return j && j->GetCollideConnected();
}

Vec2 PhysicsJoint::getAnchorA() const {
    b2Joint* j = jointOf(*this);
    return j ? fromB2(j->GetAnchorA()) : Vec2{};
}

Vec2 PhysicsJoint::getAnchorB() const {
    b2Joint* j = jointOf(*this);
    return j ? fromB2(j->GetAnchorB()) : Vec2{};
}

// 0 for a joint of another type, so a zero does not prove that a distance joint has no length.
double PhysicsJoint::getLength() const {
    b2Joint* j = jointOf(*this);
    return j && j->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(j)->GetLength() : 0;
}

// Taken from the record without a type check, so the answer is whatever was stored there for this
// joint, not a figure worked back from the library's spring.
double PhysicsJoint::getFrequency() const {
    JointRecord* r = record();
    return r ? r->frequencyHz : 0;
}

double PhysicsJoint::getDampingRatio() const {
    JointRecord* r = record();
    return r ? r->dampingRatio : 0;
}

double PhysicsJoint::getJointAngle() const {
    b2Joint* j = jointOf(*this);
    return j && j->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(j)->GetJointAngle() : 0;
}

// The two slider types share no common class with this getter in the library, so each needs its
// own cast.
double PhysicsJoint::getJointTranslation() const {
    b2Joint* j = jointOf(*this);
    if (!j) return 0;
    if (j->GetType() == e_prismaticJoint) return static_cast<b2PrismaticJoint*>(j)->GetJointTranslation();
    if (j->GetType() == e_wheelJoint) return static_cast<b2WheelJoint*>(j)->GetJointTranslation();
    return 0;
}

// A zero vector means that the joint has no axis, so do not normalise the result unchecked.
Vec2 PhysicsJoint::getLocalAxisA() const {
    b2Joint* j = jointOf(*this);
    if (!j) return {};
    if (j->GetType() == e_prismaticJoint) return fromB2(static_cast<b2PrismaticJoint*>(j)->GetLocalAxisA());
    if (j->GetType() == e_wheelJoint) return fromB2(static_cast<b2WheelJoint*>(j)->GetLocalAxisA());
    return {};
}

// Unlike the motor, the limits of a line joint are the library's own, so all three types are read
// the same way here and in the two getters below.
bool PhysicsJoint::isLimitEnabled() const {
    b2Joint* j = jointOf(*this);
    if (!j) return false;
    switch (j->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(j)->IsLimitEnabled();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(j)->IsLimitEnabled();
        case e_wheelJoint:
            return static_cast<b2WheelJoint*>(j)->IsLimitEnabled();
        default:
            return false;
    }
}

double PhysicsJoint::getLowerLimit() const {
    b2Joint* j = jointOf(*this);
    if (!j) return 0;
    switch (j->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(j)->GetLowerLimit();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(j)->GetLowerLimit();
        case e_wheelJoint:
            return static_cast<b2WheelJoint*>(j)->GetLowerLimit();
        default:
            return 0;
    }
}

double PhysicsJoint::getUpperLimit() const {
    b2Joint* j = jointOf(*this);
    if (!j) return 0;
    switch (j->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(j)->GetUpperLimit();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(j)->GetUpperLimit();
        case e_wheelJoint:
            return static_cast<b2WheelJoint*>(j)->GetUpperLimit();
        default:
            return 0;
    }
}

// Works on the record rather than through jointOf, because the wheel case needs a field of the
// record as well as the joint.
bool PhysicsJoint::isMotorEnabled() const {
    JointRecord* r = record();
    if (!r) return false;
    switch (r->joint->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(r->joint)->IsMotorEnabled();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(r->joint)->IsMotorEnabled();
        // The library's wheel motor turns the wheel instead of pushing along the axis, so the line
        // motor's switch is a field of the record. IsMotorEnabled() on the wheel joint would
        // answer for a different motor.
        case e_wheelJoint:
            return r->lineMotor;
        default:
            return false;
    }
}

void PhysicsJoint::enableMotor(bool flag) {
    JointRecord* r = record();
    if (!r) return;
    switch (r->joint->GetType()) {
        case e_revoluteJoint:
            static_cast<b2RevoluteJoint*>(r->joint)->EnableMotor(flag);
            break;
        case e_prismaticJoint:
            static_cast<b2PrismaticJoint*>(r->joint)->EnableMotor(flag);
            break;
        case e_wheelJoint:
            r->lineMotor = flag;
            // EnableMotor wakes the bodies itself when the flag changes; writing a field of the
            // record does not, and a sleeping pair would not move. Both are woken when switching
            // off too.
            r->joint->GetBodyA()->SetAwake(true);
            r->joint->GetBodyB()->SetAwake(true);
            break;
        default:
            break;
    }
}

double PhysicsJoint::getMotorSpeed() const {
    JointRecord* r = record();
    if (!r) return 0;
    switch (r->joint->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(r->joint)->GetMotorSpeed();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(r->joint)->GetMotorSpeed();
        case e_wheelJoint:
            return r->motorSpeed;
        default:
            return 0;
    }
}

void PhysicsJoint::setMotorSpeed(double speed) {
    JointRecord* r = record();
    // Tested after narrowing, because the library stores floats: 1e39 is a finite double but
    // becomes infinite as a float, and is ignored. The former speed then stays.
    if (!r || !std::isfinite(static_cast<float>(speed))) return;
    switch (r->joint->GetType()) {
        case e_revoluteJoint:
            static_cast<b2RevoluteJoint*>(r->joint)->SetMotorSpeed(static_cast<float>(speed));
            break;
        case e_prismaticJoint:
            static_cast<b2PrismaticJoint*>(r->joint)->SetMotorSpeed(static_cast<float>(speed));
            break;
        case e_wheelJoint:
            // Kept as the full double, while the other two types store the speed as a float.
            r->motorSpeed = speed;
            break;
        default:
            break;
    }
}

// The unit depends on the joint: a revolute joint gives a torque, the two sliders a force.
double PhysicsJoint::getMaxMotorForce() const {
    JointRecord* r = record();
    if (!r) return 0;
    switch (r->joint->GetType()) {
        case e_revoluteJoint:
            return static_cast<b2RevoluteJoint*>(r->joint)->GetMaxMotorTorque();
        case e_prismaticJoint:
            return static_cast<b2PrismaticJoint*>(r->joint)->GetMaxMotorForce();
        case e_wheelJoint:
            return r->maxMotorForce;
        default:
            return 0;
    }
}

// A pulley is the one type with a ratio here; 0 therefore means no live pulley.
double PhysicsJoint::getRatio() const {
    b2Joint* j = jointOf(*this);
    return j && j->GetType() == e_pulleyJoint ? static_cast<b2PulleyJoint*>(j)->GetRatio() : 0;
}

}  // namespace zentrel
