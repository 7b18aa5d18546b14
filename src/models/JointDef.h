#pragma once
// A physics joint between two placed actors, as the scene description gives it. The actors'
// physics code turns it into a Box2D joint when the engine loads the scene.

#include <variant>

#include "models/Shapes.h"

namespace zentrel {

// The Box2D joint type numbers the engine's joint loader switches on.
enum class JointType { Revolute = 1, Prismatic = 2, Distance = 3, Line = 7 };

// "STICK_JOINT"
struct DistanceJointFields {
    double dampingRatio = 0;
    double frequencyHz = 0;
};

// "HINGE_JOINT"
struct RevoluteJointFields {
    bool enableLimit = false;
    bool enableMotor = false;
    double lowerAngle = 0;
    double upperAngle = 0;
    double maxMotorTorque = 0;
    double motorSpeed = 0;
};

// "SLIDING_JOINT"
struct LineJointFields {
    bool enableLimit = false;
    bool enableMotor = false;
    double motorSpeed = 0;
    double lowerTranslation = 0;
    double upperTranslation = 0;
    double maxMotorForce = 0;
    Vec2 localAxisA{1, 0};
};

struct JointDef {
    JointType type() const {
        if (std::holds_alternative<DistanceJointFields>(fields)) return JointType::Distance;
        if (std::holds_alternative<RevoluteJointFields>(fields)) return JointType::Revolute;
        return JointType::Line;
    }

    int ID = 0;
    int actor1 = 0;  // placement ids of the joined actors; -1 as actor2 joins the world
    int actor2 = 0;
    bool collideConnected = false;
    // The anchors stay unset: the engine takes them from the bodies.
    std::variant<DistanceJointFields, RevoluteJointFields, LineJointFields> fields;
};

}  // namespace zentrel
