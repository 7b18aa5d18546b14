#pragma once
// The engine's record on a body (the body's user data): what the engine adds to a body of the
// physics library. The world owns it and frees it with the body.

#include "models/Shapes.h"

namespace zentrel {

class BodyOwner;
class PhysicsWorld;

struct BodyRecord {
    BodyOwner* owner = nullptr;  // the actor; null for the ground body
    PhysicsWorld* world = nullptr;
    int groupID = 3;
    bool alwaysActive = false;   // never switched off by the screen rectangle
    bool ignoreGravity = false;  // gravity scale 0 while set
    bool paused = false;         // pinned: see PhysicsBody::setPaused
    bool retired = false;        // unlinked: disabled and asleep until relinked
    bool offScreen = false;      // switched off by the screen rectangle pass (not by anyone else)
    // Physics units: the frame's top-left corner relative to the body position, and the
    // frame's size. The screen rectangle pass tests that box.
    Vec2 origin;
    Vec2 size;

    // What a pinned body gets back when it is unpaused, and where it stays meanwhile.
    Vec2 savedLinearVelocity;
    double savedAngularVelocity = 0;
    double savedGravityScale = 1;
    Vec2 pinPosition;
    double pinAngle = 0;
};

}  // namespace zentrel
