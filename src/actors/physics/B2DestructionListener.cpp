/*
 * Hands each joint the library destroys implicitly to the world.
 */
#include "actors/physics/B2DestructionListener.h"

#include "actors/physics/PhysicsWorld.h"

namespace zentrel {

void B2DestructionListener::SayGoodbye(b2Joint* joint) {
    world.dropJoint(joint);
}

}  // namespace zentrel
