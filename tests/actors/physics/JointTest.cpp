// Joints of the physics world: each kind holds its bodies the way it should over many steps
// (compared within a stated tolerance, the library works in float), joints die with their bodies,
// and definitions the library would stop the process on are refused with a log line.

#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "platform/Log.h"

namespace zentrel::test {
namespace {

// Builds small worlds in which joints hold boxes, steps them 0.01 at a time and measures
// positions, angles and speeds against what geometry predicts. Anchors are given in world
// coordinates and y grows downwards, so a falling body gains y. The tests make bodies first, join
// them through a PhysicsJointDef and then step; handles are read again after bodies or the whole
// world are gone. The last test feeds in bad definitions and reads the captured log for the
// reason.
double dist(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class JointTest : public PhysicsTest {
protected:
    // Leaves the ID and the actor numbers at their defaults, which is why a joint made here
    // reports ID -1. With collide left false the two joined bodies make no contacts with each
    // other, so boxes that touch or overlap are moved by the joint alone.
    PhysicsJoint join(PhysicsBody a, PhysicsBody b, JointSpec spec, bool collide = false) {
        PhysicsJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = collide;
        def.spec = spec;
        return world->createJoint(def, "test joint");
    }
    // TearDown destroys the world before the members of the fixture go, so these owners are still
    // alive when their bodies are destroyed.
    TestOwner ownerA, ownerB, ownerC;
    platform::LogCapture log;
};

TEST_F(JointTest, AStickAtZeroHertzKeepsItsLengthAndASpringStretches) {
    struct Case {
        double frequency;
        bool rigid;
    };
    for (const Case c : {Case{0, true}, Case{1.5, false}}) {
        SCOPED_TRACE(c.frequency);
        PhysicsBody pivot = makeBox(&ownerA, BodyType::Static, {0, 0}, 0.2, 0.2);
        PhysicsBody bob = makeBox(&ownerB, BodyType::Dynamic, {3, 0}, 0.5, 0.5);
        // The length is not passed in: it follows from the anchors, here from (0, 0) to (3, 0), so
        // 3.
        PhysicsJoint stick = join(pivot, bob, DistanceJointSpec{{0, 0}, {3, 0}, c.frequency, 0.1});
        ASSERT_TRUE(stick);
        EXPECT_EQ(stick.getType(), JointKind::Distance);
        EXPECT_NEAR(stick.getLength(), 3, 1e-6);
        EXPECT_EQ(stick.getFrequency(), c.frequency);
        // The largest error over the run is kept, because a spring passes through its rest length
        // again and again and a single reading at the end could look rigid.
        double most = 0;
        for (int i = 0; i < 300; ++i) {
            steps(1);
            most = std::max(most, std::abs(dist(pivot.getPosition(), bob.getPosition()) - 3));
        }
        if (c.rigid)
            EXPECT_LT(most, 0.02);  // the solver's slop, in physics units
        else
            EXPECT_GT(most, 0.3);
        // It swung down: the stick turned, it did not just hang.
        EXPECT_GT(bob.getPosition().y, 2.0);
        // The joint dies with its bodies, so the second case starts in an empty world with the
        // same owners.
        world->destroyBody(bob);
        world->destroyBody(pivot);
    }
}

TEST_F(JointTest, AHingedPendulumSwingsAboutItsAnchorAndAMotorTurnsItsBody) {
    PhysicsBody bob = makeBox(&ownerA, BodyType::Dynamic, {4, 0}, 0.3, 0.3);
    PhysicsJoint hinge = join(world->getGroundBody(), bob, RevoluteJointSpec{{1, 0}});
    ASSERT_TRUE(hinge);
    // Since y grows downwards, the lowest point is the largest y. The arm from (1, 0) to (4, 0) is
    // 3 long, and from level the bob needs about 1 second to reach the bottom, well within 200
    // steps.
    double lowest = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        EXPECT_NEAR(dist(bob.getPosition(), {1, 0}), 3, 0.02);
        lowest = std::max(lowest, bob.getPosition().y);
    }
    EXPECT_NEAR(lowest, 3, 0.05);  // passed under the anchor

    // A motor turns its body on the spot at the motor's speed.
    PhysicsBody wheel = makeBox(&ownerB, BodyType::Dynamic, {10, 10}, 0.5, 0.5);
    // The anchor is the wheel's own centre, so gravity has no lever to turn it and the motor has
    // only the wheel's inertia to overcome.
    RevoluteJointSpec motor{{10, 10}};
    motor.enableMotor = true;
    motor.maxMotorTorque = 1000;
    motor.motorSpeed = -2;
    PhysicsJoint axle = join(world->getGroundBody(), wheel, motor);
    steps(50);
    EXPECT_NEAR(wheel.getAngularVelocity(), -2, 1e-3);
    EXPECT_NEAR(dist(wheel.getPosition(), {10, 10}), 0, 0.01);
    EXPECT_TRUE(axle.isMotorEnabled());
    EXPECT_EQ(axle.getMotorSpeed(), -2.0);
}

TEST_F(JointTest, SlidersStayOnTheirAxisPrismaticKeepsTheAngleALineJointLetsItTurn) {
    // The sideways 3 pulls both bodies off their vertical axes; without it x would stay put even
    // if the joints did not hold it.
    world->setGravity({3, 10});
    PhysicsBody rail = makeBox(&ownerA, BodyType::Static, {0, 0}, 0.2, 0.2);
    PhysicsBody cart = makeBox(&ownerB, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    PhysicsBody wheel = makeBox(&ownerC, BodyType::Dynamic, {5, 0}, 0.5, 0.5);
    // The axis may have any usable length: (0, 2) is stored as the unit vector (0, 1), which the
    // local axis checks below read back.
    PrismaticJointSpec prismatic{{0, 0}, {0, 2}};
    PhysicsJoint slide = join(rail, cart, prismatic);
    LineJointSpec line{{5, 0}, {0, 2}};
    PhysicsJoint roll = join(world->getGroundBody(), wheel, line);
    ASSERT_TRUE(slide);
    ASSERT_TRUE(roll);
    EXPECT_NEAR(slide.getLocalAxisA().y, 1, 1e-6);
    EXPECT_NEAR(roll.getLocalAxisA().y, 1, 1e-6);
    // A box of mass 1 and side 1 has inertia 1/6, so a torque of 50 over one 0.01 step adds about
    // 3 to the angular velocity.
    wheel.applyTorque(50);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        EXPECT_NEAR(cart.getPosition().x, 0, 0.01);
        EXPECT_NEAR(wheel.getPosition().x, 5, 0.01);
    }
    EXPECT_GT(cart.getPosition().y, 1);  // fell along the axis
    EXPECT_GT(wheel.getPosition().y, 1);
    EXPECT_NEAR(cart.getAngle(), 0, 1e-4);
    EXPECT_GT(std::abs(wheel.getAngle()), 0.1);  // the torque turned it
    // The translation is measured from the anchor along the axis. With the anchor at y 0 and the
    // axis (0, 1) it equals the wheel's y.
    EXPECT_NEAR(roll.getJointTranslation(), wheel.getPosition().y, 1e-3);
}

TEST_F(JointTest, ALineJointStopsAtItsLimitAndItsMotorPushesAlongTheAxis) {
    world->setGravity({0, 0});
    PhysicsBody limited = makeBox(&ownerA, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    // Limits count from the starting place, so the body may move from -1 to 2 along x. At speed 20
    // it would cover 20 units in the 100 steps; the upper limit holds it at 2.
    LineJointSpec stop{{0, 0}, {1, 0}, true, -1, 2};
    PhysicsJoint stopped = join(world->getGroundBody(), limited, stop);
    limited.setLinearVelocity({20, 0});

    PhysicsBody driven = makeBox(&ownerB, BodyType::Dynamic, {0, 10}, 0.5, 0.5);
    // The axis (1, 1) is normalized, so the motor speed 3 is the speed along the diagonal and each
    // component gets 3 / sqrt(2), about 2.12.
    LineJointSpec drive{{0, 10}, {1, 1}};
    drive.enableMotor = true;
    drive.maxMotorForce = 500;
    drive.motorSpeed = 3;
    PhysicsJoint motor = join(world->getGroundBody(), driven, drive);
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(motor);
    steps(100);
    EXPECT_NEAR(limited.getPosition().x, 2, 0.02);
    const Vec2 v = driven.getLinearVelocity();
    EXPECT_NEAR(v.x, 3 / std::numbers::sqrt2, 0.01);
    EXPECT_NEAR(v.y, 3 / std::numbers::sqrt2, 0.01);

    // A weak motor cannot hold against a strong pull: the force limit counts.
    motor.setMotorSpeed(0);
    world->setGravity({10, 10});
    // Gravity (10, 10) pulls a body of mass 1 along the diagonal with about 14.1. The first motor
    // may use 500 and brakes it; this one may use 0.1, less than a hundredth of the pull.
    drive.maxMotorForce = 0.1;
    PhysicsBody weak = makeBox(&ownerC, BodyType::Dynamic, {20, 10}, 0.5, 0.5);
    drive.anchor = {20, 10};
    join(world->getGroundBody(), weak, drive);
    steps(50);
    // One step of pull adds 10 * 0.01 = 0.1 to the x speed, which leaves room below 0.2.
    EXPECT_LT(std::abs(driven.getLinearVelocity().x), 0.2);  // one step of pull, taken back before the next
    EXPECT_GT(weak.getLinearVelocity().x, 1);
}

TEST_F(JointTest, AWeldHoldsTwoBodiesAsOneAndAPulleyKeepsItsRopeLength) {
    PhysicsBody a = makeBox(&ownerA, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    PhysicsBody b = makeBox(&ownerB, BodyType::Dynamic, {1, 0}, 0.5, 0.5);
    // The boxes share the edge at x 0.5 and are welded in its middle. The push and the spin below
    // go to one body only, so the other has to be carried along by the weld.
    ASSERT_TRUE(join(a, b, WeldJointSpec{{0.5, 0}}));
    a.applyLinearImpulse({0, -5});
    a.setAngularVelocity(3);
    steps(100);
    EXPECT_NEAR(dist(a.getPosition(), b.getPosition()), 1, 0.01);
    EXPECT_NEAR(b.getAngle() - a.getAngle(), 0, 0.01);

    PhysicsBody left = makeBox(&ownerC, BodyType::Dynamic, {20, 5}, 0.5, 0.5, 3, 3);
    TestOwner ownerD;
    PhysicsBody right = makeBox(&ownerD, BodyType::Dynamic, {24, 5}, 0.5, 0.5, 3, 3);
    // At ratio 2 the rope pulls the right body twice as hard as the left, so the two balance when
    // the right one weighs double. Four times the mass tips it downwards.
    right.setMassData({4 * left.getMass(), {}, 1});  // the heavier side goes down
    // The kept sum is the left length plus ratio times the right one: 5 + 2 * 5 = 15. The body
    // anchors are the box centres, so the positions can be measured directly.
    PhysicsJoint pulley = join(left, right, PulleyJointSpec{{20, 0}, {24, 0}, {20, 5}, {24, 5}, 2});
    ASSERT_TRUE(pulley);
    EXPECT_EQ(pulley.getRatio(), 2.0);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        EXPECT_NEAR(dist(left.getPosition(), {20, 0}) + 2 * dist(right.getPosition(), {24, 0}), 15, 0.02);
    }
    EXPECT_GT(right.getPosition().y, 5.1);
}

TEST_F(JointTest, JointsDieWithTheirBodiesAndTheirHandlesReadNull) {
    PhysicsBody a = makeBox(&ownerA, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    PhysicsBody b = makeBox(&ownerB, BodyType::Dynamic, {2, 0}, 0.5, 0.5);
    PhysicsBody c = makeBox(&ownerC, BodyType::Dynamic, {4, 0}, 0.5, 0.5);
    PhysicsJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.ID = 7;
    def.actor1 = 11;
    def.actor2 = 12;
    def.spec = DistanceJointSpec{{0, 0}, {2, 0}};
    PhysicsJoint ab = world->createJoint(def);
    PhysicsJoint bc = join(b, c, DistanceJointSpec{{2, 0}, {4, 0}});
    PhysicsJoint ca = join(c, world->getGroundBody(), RevoluteJointSpec{{4, 0}});
    ASSERT_EQ(world->getJointCount(), 3);
    EXPECT_EQ(ab.getID(), 7);
    EXPECT_EQ(ab.getActor1(), 11);
    EXPECT_EQ(ab.getActor2(), 12);
    EXPECT_EQ(ab.getBodyA(), a);
    EXPECT_EQ(bc.getID(), -1);

    // Body b is an end of ab and of bc, so both joints go with it, while ca between c and the
    // ground stays.
    world->destroyBody(b);
    EXPECT_FALSE(ab);
    EXPECT_FALSE(bc);
    // A handle to a dead joint stays usable and answers with defaults: ID -1, a null body, length
    // 0.
    EXPECT_EQ(ab.getID(), -1);
    EXPECT_EQ(ab.getBodyA(), PhysicsBody());
    ASSERT_EQ(world->getJoints(), std::vector<PhysicsJoint>{ca});
    world->destroyJoint(ab);  // already gone: nothing
    world->destroyJoint(ca);
    EXPECT_FALSE(ca);
    EXPECT_EQ(world->getJointCount(), 0);
    steps(10);  // the bodies left go on alone

    PhysicsJoint outlives = join(a, c, WeldJointSpec{{2, 0}});
    ASSERT_TRUE(outlives);
    // The handle is still held when the world goes, so it has to notice that too. TearDown resets
    // the pointer again, which does nothing on an empty one.
    world.reset();
    EXPECT_FALSE(outlives);
    EXPECT_EQ(outlives.getLength(), 0.0);
}

TEST_F(JointTest, DefinitionsTheLibraryWouldStopOnAreRefusedWithALogLine) {
    PhysicsBody a = makeBox(&ownerA, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    PhysicsBody b = makeBox(&ownerB, BodyType::Dynamic, {2, 0}, 0.5, 0.5);
    PhysicsWorld other({0, 10});
    PhysicsBody stranger = other.createBody({}, &ownerC);
    const double nan = std::nan("");
    struct Case {
        const char* fault;
        PhysicsBody one, two;
        JointSpec spec;
    };
    LineJointSpec backwards{{0, 0}, {1, 0}, true, 2, -2};
    RevoluteJointSpec strongNothing{{0, 0}};
    strongNothing.maxMotorTorque = -1;
    // The axis (1e-9, 0) is not zero, but it is shorter than float epsilon, about 1.2e-7, so it
    // cannot be normalized and counts as having no direction. A ratio of NaN has its own message,
    // separate from the one for a ratio that is not above 0.
    const Case cases[] = {
        {"a body is missing", a, PhysicsBody(), DistanceJointSpec{}},
        {"a body is joined to itself", a, a, RevoluteJointSpec{}},
        {"a body belongs to another world", a, stranger, WeldJointSpec{}},
        {"an anchor is not a finite number", a, b, DistanceJointSpec{{nan, 0}, {2, 0}}},
        {"the frequency is negative", a, b, DistanceJointSpec{{0, 0}, {2, 0}, -1}},
        {"the axis has no direction", a, b, LineJointSpec{{0, 0}, {0, 0}}},
        {"the axis has no direction", a, b, PrismaticJointSpec{{0, 0}, {1e-9, 0}}},
        {"the lower limit is above the upper limit", a, b, backwards},
        {"the motor torque is negative", a, b, strongNothing},
        {"the ratio is not above 0", a, b, PulleyJointSpec{{0, -5}, {2, -5}, {0, 0}, {2, 0}, 0}},
        {"the ratio is not a finite number", a, b, PulleyJointSpec{{0, -5}, {2, -5}, {0, 0}, {2, 0}, nan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Two cases expect the same text, so a line left from the one before could pass for the
        // answer to this one.
        log.clear();
        PhysicsJointDef def;
        def.bodyA = c.one;
        def.bodyB = c.two;
        def.spec = c.spec;
        EXPECT_FALSE(world->createJoint(def, "joint 4 of scene 9"));
        EXPECT_TRUE(log.contains(std::string("joint 4 of scene 9: ") + c.fault + "; the joint is left out"))
            << (log.texts().empty() ? "" : log.texts().back());
    }
    EXPECT_EQ(world->getJointCount(), 0);
    steps(5);
}

}  // namespace
}  // namespace zentrel::test
