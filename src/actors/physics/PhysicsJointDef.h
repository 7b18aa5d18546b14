#pragma once
// What the engine asks of a joint between two bodies, in physics units and radians. The
// physics world turns it into a joint of the physics library (PhysicsWorld::createJoint) after
// checking every number, so nothing read from data reaches the library unchecked.
//
// Anchors are world points at creation time, as the library's Initialize helpers take them.

#include <variant>

#include "actors/physics/PhysicsBody.h"
#include "models/Shapes.h"

namespace zentrel {

enum class JointKind { Distance, Revolute, Prismatic, Weld, Pulley, Line };

// A stick: the rest length is the distance between the two anchors. 0 Hz is rigid; above it a
// spring of that frequency and damping ratio.
struct DistanceJointSpec {
    Vec2 anchorA, anchorB;
    double frequencyHz = 0;
    double dampingRatio = 0;
};

// A hinge at one world point; limits and motor speed in radians, torque unscaled.
struct RevoluteJointSpec {
    Vec2 anchor;
    bool enableLimit = false;
    double lowerAngle = 0, upperAngle = 0;
    bool enableMotor = false;
    double maxMotorTorque = 0;
    double motorSpeed = 0;
};

// Translation along an axis (not normalised yet) through a point, with limits and a motor
// (force, speed in units per second). The two slider kinds take the same values and stay
// distinct types.
template <int Kind>
struct SliderJointSpec {
    Vec2 anchor;
    Vec2 axis{1, 0};
    bool enableLimit = false;
    double lowerTranslation = 0, upperTranslation = 0;
    bool enableMotor = false;
    double maxMotorForce = 0;
    double motorSpeed = 0;
};
// Rotation locked.
using PrismaticJointSpec = SliderJointSpec<0>;

// Two bodies held together at one point; a frequency above 0 makes the angle soft.
struct WeldJointSpec {
    Vec2 anchor;
    double frequencyHz = 0;
    double dampingRatio = 0;
};

// Each body hangs from its ground point; lengthA + ratio × lengthB stays constant.
struct PulleyJointSpec {
    Vec2 groundAnchorA, groundAnchorB;
    Vec2 anchorA, anchorB;
    double ratio = 1;
};

// Rotation free; the motor pushes along the axis.
using LineJointSpec = SliderJointSpec<1>;

using JointSpec = std::variant<DistanceJointSpec, RevoluteJointSpec, PrismaticJointSpec, WeldJointSpec,
                               PulleyJointSpec, LineJointSpec>;

struct PhysicsJointDef {
    PhysicsBody bodyA, bodyB;
    bool collideConnected = false;
    // The engine's fields: the joint's id and the ids of the actors it joins (-1: the world).
    int ID = -1;
    int actor1 = -1, actor2 = -1;
    JointSpec spec;
};

}  // namespace zentrel
