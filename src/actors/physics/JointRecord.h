#pragma once
// The engine's record on a joint (the joint's user data): what the engine adds to a joint of the
// physics library. The world owns it; PhysicsJoint handles watch it and read null once the
// joint is gone.

#include "actors/physics/PhysicsJointDef.h"

class b2Joint;

namespace zentrel {

struct JointRecord {
    b2Joint* joint = nullptr;  // null once destroyed
    JointKind kind = JointKind::Distance;
    int ID = -1;
    int actor1 = -1, actor2 = -1;
    // A distance or weld joint's spring as asked for (the library keeps stiffness instead).
    double frequencyHz = 0;
    double dampingRatio = 0;
    // A line joint's motor, which the world runs itself before each step (the library's wheel
    // joint turns its motor about the anchor instead of pushing along the axis).
    bool lineMotor = false;
    double maxMotorForce = 0;
    double motorSpeed = 0;
};

}  // namespace zentrel
