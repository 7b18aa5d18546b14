#pragma once
// Told by the physics library when a joint dies because one of its bodies was destroyed: the
// world drops the joint's record, so handles on it read null from then on.

#include <box2d/b2_world_callbacks.h>

namespace zentrel {

class PhysicsWorld;

class B2DestructionListener : public b2DestructionListener {
public:
    explicit B2DestructionListener(PhysicsWorld& world) : world(world) {}
    void SayGoodbye(b2Joint* joint) override;
    // Fixture records are freed by the world itself before it destroys a body.
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world;
};

}  // namespace zentrel
