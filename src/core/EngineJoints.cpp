// The scene's joints: the table by id, the stick, hinge and sliding joints the scripts and the
// scene data make, and the loader that builds the scene's joints from its description.

#include <cmath>
#include <limits>
#include <string>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "models/JointDef.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// The actor a static body belongs to, whose box names the point the joint takes instead.
const Actor* staticActor(const PhysicsBody& body) {
    // An empty handle, a body that is not static and a static body whose owner is no Actor all
    // give null; the joint makers then keep the body's own centre.
    if (!body || body.getType() != BodyType::Static) return nullptr;
    return dynamic_cast<const Actor*>(body.getOwner());
}

// An actor of 4 by 2 gives (2, 1), which callers hand to getWorldPoint as a point in the body's
// own frame.
Vec2 halfBox(const Actor& actor) {
    return {actor.getPhysicsWidth() / 2, actor.getPhysicsHeight() / 2};
}

}  // namespace

// Goes by the joints' own IDs, not the table's keys. An empty table gives 0; with 0, 1 and 2 held,
// removing 1 still gives 3, while removing 2 gives 2 again.
int Engine::nextJointID() {
    int greatest = -1;
    for (const auto& [key, joint] : joints)
        if (joint) greatest = std::max(greatest, joint.getID());
    return greatest + 1;
}

void Engine::addJoint(PhysicsJoint joint) {
    if (!joint) return;
    const int ID = nextJointID();
    // Relies on copies of the handle naming one joint: storeNewJoint passes its handle by value
    // and returns its own copy, which must carry this ID too.
    joint.setID(ID);
    joints[ID] = joint;
}

PhysicsJoint Engine::getJoint(int ID) {
    // Looked up with find, so that asking for an unknown ID adds no empty entry.
    const auto it = joints.find(ID);
    return it == joints.end() ? PhysicsJoint() : it->second;
}

void Engine::destroyJoint(PhysicsJoint joint) {
    if (!joint) return;
    // The ID is the key to erase, so it is read before the world destroys the joint.
    joints.erase(joint.getID());
    if (world) world->destroyJoint(joint);
}

PhysicsJoint Engine::storeNewJoint(PhysicsBody one, PhysicsBody two, bool collide, const JointSpec& spec,
                                   int jointID) {
    const std::string what = jointLabel.empty() ? "A joint" : jointLabel;
    PhysicsJointDef def;
    def.bodyA = one;
    def.bodyB = two;
    def.collideConnected = collide;
    def.spec = spec;
    if (!world) {
        platform::trace(what + ": there is no physics world; the joint is left out");
        return {};
    }
    PhysicsJoint joint = world->createJoint(def, what);
    if (!joint) return {};
    // -1 asks for the next free ID; any other ID replaces a table entry under the same key. With 3
    // and 7 stored that way, the next joint made with -1 gets 8.
    if (jointID == -1) {
        addJoint(joint);
    } else {
        joints[jointID] = joint;
        joint.setID(jointID);
    }
    return joint;
}

PhysicsJoint Engine::createStickJoint(PhysicsBody one, PhysicsBody two, int jointID, bool collide,
                                      double damping, double frequency) {
    // Both points stay in their body's frame until getWorldPoint; a static actor's local centre
    // gives way to the middle of its box.
    Vec2 p1 = one.getLocalCenter(), p2 = two.getLocalCenter();
    if (const Actor* actor = staticActor(one)) p1 = halfBox(*actor);
    if (const Actor* actor = staticActor(two)) p2 = halfBox(*actor);
    return storeNewJoint(one, two, collide,
                         DistanceJointSpec{one.getWorldPoint(p1), two.getWorldPoint(p2), frequency, damping},
                         jointID);
}

PhysicsJoint Engine::createCustomStickJoint(PhysicsBody one, double x1, double y1, PhysicsBody two, double x2,
                                            double y2) {
    // The points come in pixels from each body's origin: at a physicsScale of 10, 50 becomes 5.
    return storeNewJoint(one, two, false,
                         DistanceJointSpec{one.getWorldPoint({x1 / physicsScale, y1 / physicsScale}),
                                           two.getWorldPoint({x2 / physicsScale, y2 / physicsScale})},
                         -1);
}

PhysicsJoint Engine::createHingeJoint(PhysicsBody one, PhysicsBody two, std::optional<Vec2> point,
                                      int jointID, bool collide, bool limit, bool motor, double lower,
                                      double upper, double torque, double speed) {
    // With no second body the hinge holds to the world's ground body. Without a world, two stays
    // empty and storeNewJoint returns an empty handle after its trace.
    if (!two && world) two = world->getGroundBody();
    // The local centre is in physics units already; only a given point is in pixels.
    const Vec2 local = point ? Vec2{point->x / physicsScale, point->y / physicsScale} : one.getLocalCenter();
    RevoluteJointSpec spec{one.getWorldPoint(local)};
    spec.enableLimit = limit;
    spec.lowerAngle = lower;
    spec.upperAngle = upper;
    spec.enableMotor = motor;
    spec.maxMotorTorque = torque;
    spec.motorSpeed = speed;
    return storeNewJoint(one, two, collide, spec, jointID);
}

PhysicsJoint Engine::createSlidingJoint(PhysicsBody one, PhysicsBody two, std::optional<Vec2> axis,
                                        int jointID, bool collide, bool limit, bool motor, double lower,
                                        double upper, double force, double speed) {
    if (!two && world) two = world->getGroundBody();
    Vec2 direction = axis.value_or(Vec2{1, 0});
    const double length = std::hypot(direction.x, direction.y);
    // Brings the axis to length 1: (3, 4) has length 5 and becomes (0.6, 0.8). A zero or subnormal
    // length leaves the axis as given, as it is no divisor to rely on.
    if (length >= std::numeric_limits<double>::min())
        direction = {direction.x / length, direction.y / length};
    Vec2 anchor = one.getWorldCenter();
    if (const Actor* actor = staticActor(one)) anchor = one.getWorldPoint(halfBox(*actor));
    LineJointSpec spec{anchor, direction};
    spec.enableLimit = limit;
    // Travel limits and speed are lengths in pixels and are scaled, 200 becoming 20 at a
    // physicsScale of 10; the force passes unchanged.
    spec.lowerTranslation = lower / physicsScale;
    spec.upperTranslation = upper / physicsScale;
    spec.enableMotor = motor;
    spec.maxMotorForce = force;
    spec.motorSpeed = speed / physicsScale;
    return storeNewJoint(one, two, collide, spec, jointID);
}

void Engine::loadJoints() {
    // Cleared ahead of the checks, so that a scene without physics does not keep the table of the
    // one before.
    joints.clear();
    if (NO_PHYSICS || !world || !scene) return;
    const std::string sceneName = "Scene " + std::to_string(scene->ID) + " \"" + scene->name + "\"";
    for (const auto& [key, def] : scene->joints) {
        // Set before bodyOf runs, as its traces and those of storeNewJoint both name the joint by
        // this label.
        jointLabel = sceneName + ", joint " + std::to_string(def.ID);
        // The data may name actors the scene does not have; such a joint is left out.
        auto bodyOf = [&](int actorID, bool mayBeWorld) -> PhysicsBody {
            // Only the second side may be the world; -1 as the first actor is looked up like any
            // other ID.
            if (actorID == -1 && mayBeWorld) return world->getGroundBody();
            const Actor* actor = getActor(actorID);
            if (!actor || !actor->body) {
                platform::trace(jointLabel + ": actor " + std::to_string(actorID) +
                                (actor ? " has no physics body" : " is not in the scene") +
                                "; the joint is left out");
                return {};
            }
            return actor->body;
        };
        PhysicsBody body1 = bodyOf(def.actor1, false);
        if (!body1) continue;
        PhysicsBody body2 = bodyOf(def.actor2, true);
        if (!body2) continue;

        PhysicsJoint made;
        if (std::holds_alternative<DistanceJointFields>(def.fields)) {
            // The stick's spring in the data is not used: loaded sticks are rigid.
            made = createStickJoint(body1, body2, def.ID, def.collideConnected);
        } else if (const auto* hinge = std::get_if<RevoluteJointFields>(&def.fields)) {
            // At the first body's own position (the origin of its frame); the stored speed turns
            // the other way round.
            made = createHingeJoint(body1, body2, Vec2{0, 0}, def.ID, def.collideConnected,
                                    hinge->enableLimit, hinge->enableMotor, hinge->lowerAngle,
                                    hinge->upperAngle, hinge->maxMotorTorque, -hinge->motorSpeed);
        } else if (const auto* slider = std::get_if<LineJointFields>(&def.fields)) {
            made = createSlidingJoint(body1, body2, slider->localAxisA, def.ID, def.collideConnected,
                                      slider->enableLimit, slider->enableMotor, slider->lowerTranslation,
                                      slider->upperTranslation, slider->maxMotorForce, slider->motorSpeed);
        }
        // Keeps the data's actor IDs on the joint, -1 for the world included. A description of
        // another kind leaves made empty and is passed over.
        if (made) made.setActors(def.actor1, def.actor2);
    }
    // Emptied so that joints made after the load are not traced under the last loaded joint's
    // name.
    jointLabel.clear();
}

}  // namespace zentrel
