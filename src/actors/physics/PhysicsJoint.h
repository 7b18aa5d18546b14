#pragma once
// A handle on one joint of a PhysicsWorld. It watches the joint's record: once the joint is
// destroyed (by destroyJoint, with one of its bodies, or with the world) the handle reads null
// and every operation on it does nothing and reads zero. Units are physics units and radians.

#include <memory>

#include "actors/physics/PhysicsBody.h"
#include "actors/physics/PhysicsJointDef.h"

namespace zentrel {

struct JointRecord;

class PhysicsJoint {
public:
    PhysicsJoint() = default;
    explicit PhysicsJoint(const std::shared_ptr<JointRecord>& record) : rec(record), raw(record.get()) {}

    // Two handles are equal when they watch the same live joint; all dead handles are equal.
    bool operator==(const PhysicsJoint& other) const { return record() == other.record(); }
    explicit operator bool() const { return record() != nullptr; }

    JointKind getType() const;
    // The engine's id of the joint (-1 until the engine gives it one).
    int getID() const;
    void setID(int ID);
    // The ids of the joined actors as the definition gave them; -1 for the world.
    int getActor1() const;
    int getActor2() const;
    void setActors(int actor1, int actor2);
    PhysicsBody getBodyA() const;
    PhysicsBody getBodyB() const;
    bool getCollideConnected() const;
    // The anchors in world coordinates, where the bodies are now.
    Vec2 getAnchorA() const;
    Vec2 getAnchorB() const;

    // Distance joint: the rest length. Distance and weld: the spring asked for; 0 Hz is rigid.
    double getLength() const;
    double getFrequency() const;
    double getDampingRatio() const;
    // Revolute: the angle of B relative to A since creation. Prismatic and line: the
    // translation along the axis.
    double getJointAngle() const;
    double getJointTranslation() const;
    // Prismatic and line: the unit axis in A's frame.
    Vec2 getLocalAxisA() const;
    // Revolute, prismatic and line joints; the others read false and 0 and ignore changes.
    bool isLimitEnabled() const;
    double getLowerLimit() const;
    double getUpperLimit() const;
    bool isMotorEnabled() const;
    void enableMotor(bool flag);
    double getMotorSpeed() const;
    void setMotorSpeed(double speed);
    // Torque for a hinge, force for a slider.
    double getMaxMotorForce() const;
    // Pulley: the ratio.
    double getRatio() const;

    JointRecord* record() const;

private:
    std::weak_ptr<JointRecord> rec;
    JointRecord* raw = nullptr;
};

}  // namespace zentrel
