// The engine's joints: the table by id, the stick, hinge and sliding joints, and the fixture
// scene that holds every joint type of scene data (tests/fixtures/physics/scene-joints.xml),
// loaded and run on the fake clock. Box2D works in float: physics is compared within stated
// tolerances, and the pendulum against a trace recorded from this build's run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "PhysicsSceneFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

// Set to record the pendulum trace anew (then commit the file).
constexpr const char* kRecordVariable = "ZENTREL_RECORD_TRACES";
const std::string kTraceFile = ZENTREL_FIXTURES "/physics/pendulum-trace.txt";
constexpr double kTraceTolerance = 1e-3;  // radians

double dist(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class JointSceneTest : public physicsscene::PhysicsSceneFixture {
protected:
    JointSceneTest() : PhysicsSceneFixture("physics/scene-joints.xml", "physics/joints-resources.xml") {}
    void SetUp() override {
        PhysicsSceneFixture::SetUp();
        start();
        box = dynamic_cast<ActorType*>(Data::get().findResource(31));
    }
    ActorType* box = nullptr;

    PhysicsBody bodyOf(int actorID) {
        Actor* actor = engine->getActor(actorID);
        EXPECT_NE(actor, nullptr) << actorID;
        return actor ? actor->body : PhysicsBody();
    }
    // A new box actor on the scene's layer, where nothing else is.
    PhysicsBody newBox(double x, double y) {
        Actor* actor = engine->createActorOfType(box, x, y, 4);
        EXPECT_NE(actor, nullptr);
        return actor ? actor->body : PhysicsBody();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(JointSceneTest, EveryJointTypeLoadsAndBadJointsAreLeftOutWithALogLine) {
    struct Expected {
        int ID;
        JointKind kind;
        int actor1, actor2;
    };
    const Expected loaded[] = {
        {1, JointKind::Revolute, 1, 2},  {2, JointKind::Distance, 3, 4}, {3, JointKind::Line, 5, -1},
        {4, JointKind::Revolute, 6, -1}, {5, JointKind::Line, 8, 7},
    };
    for (const Expected& e : loaded) {
        SCOPED_TRACE(e.ID);
        PhysicsJoint joint = engine->getJoint(e.ID);
        ASSERT_TRUE(joint);
        EXPECT_EQ(joint.getID(), e.ID);
        EXPECT_EQ(joint.getType(), e.kind);
        EXPECT_EQ(joint.getActor1(), e.actor1);
        EXPECT_EQ(joint.getActor2(), e.actor2);
        EXPECT_EQ(joint.getBodyA(), bodyOf(e.actor1));
        EXPECT_EQ(joint.getBodyB(), e.actor2 == -1 ? engine->world->getGroundBody() : bodyOf(e.actor2));
    }
    EXPECT_EQ(engine->world->getJointCount(), 5);
    EXPECT_EQ(engine->joints.size(), 5u);
    EXPECT_TRUE(engine->getJoint(2).getCollideConnected() == false);
    EXPECT_TRUE(engine->getJoint(5).getCollideConnected());

    const std::string scene = "Scene 24 \"" + engine->scene->name + "\", joint ";
    for (const std::string& line : {
             scene + "20: actor 99 is not in the scene; the joint is left out",
             scene + "21: actor 98 is not in the scene; the joint is left out",
             scene + "22: the axis has no direction; the joint is left out",
             scene + "23: the lower limit is above the upper limit; the joint is left out",
             std::string("Error: unsuppported joint type: ROPE_JOINT"),
         }) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    for (int id : {20, 21, 22, 23, 24}) EXPECT_FALSE(engine->getJoint(id)) << id;
    // The rest of the scene is there and runs.
    EXPECT_EQ(engine->getActorsOfType(box).size(), 2u);
    frames(10);
}

TEST_F(JointSceneTest, LoadedSticksAreRigidWhateverSpringTheDataGives) {
    PhysicsJoint stick = engine->getJoint(2);
    EXPECT_EQ(stick.getFrequency(), 0.0);
    EXPECT_EQ(stick.getDampingRatio(), 0.0);
    // A static pin's end is the point half its box into its frame, not its centre.
    const Actor* pin = engine->getActor(3);
    const Vec2 pinEnd = pin->body.getWorldPoint({pin->getPhysicsWidth() / 2, pin->getPhysicsHeight() / 2});
    EXPECT_NEAR(dist(stick.getAnchorA(), pinEnd), 0, 1e-5);
    EXPECT_NEAR(dist(stick.getAnchorB(), bodyOf(4).getWorldCenter()), 0, 1e-5);
    EXPECT_NEAR(stick.getLength(), dist(pinEnd, bodyOf(4).getWorldCenter()), 1e-5);
}

TEST_F(JointSceneTest, AHingeToTheGroundSitsAtItsBodyAndItsMotorTurnsTheOtherWay) {
    PhysicsJoint hinge = engine->getJoint(4);
    PhysicsBody wheel = bodyOf(6);
    const Vec2 at = wheel.getPosition();
    EXPECT_EQ(hinge.getBodyB(), engine->world->getGroundBody());
    // At the body's own position, not at twice it.
    EXPECT_NEAR(dist(hinge.getAnchorA(), at), 0, 1e-5);
    EXPECT_NEAR(dist(hinge.getAnchorB(), at), 0, 1e-5);
    EXPECT_TRUE(hinge.isMotorEnabled());
    EXPECT_EQ(hinge.getMotorSpeed(), -2.0);  // stored as 2
    EXPECT_EQ(hinge.getMaxMotorForce(), 1000.0);
    frames(100);
    // The joint's speed is the second body's relative to the first; the world is the second
    // here, so the box itself turns at the speed the data stored.
    EXPECT_NEAR(wheel.getAngularVelocity(), 2, 1e-3);
    EXPECT_NEAR(dist(wheel.getPosition(), at), 0, 0.01);
    EXPECT_GT(wheel.getAngle(), 1.5);
}

TEST_F(JointSceneTest, JointIdsComeFromTheTableAndDieWithTheirBodies) {
    PhysicsBody a = newBox(100, 300), b = newBox(140, 300);
    EXPECT_EQ(engine->nextJointID(), 6);
    PhysicsJoint five = engine->createStickJoint(a, b, 9);
    ASSERT_TRUE(five);
    EXPECT_EQ(five.getID(), 9);
    EXPECT_EQ(engine->getJoint(9), five);
    EXPECT_EQ(engine->nextJointID(), 10);

    // addJoint renumbers a joint that has an id; the old entry stays until it is replaced.
    engine->addJoint(five);
    EXPECT_EQ(five.getID(), 10);
    EXPECT_EQ(engine->getJoint(10), five);
    EXPECT_EQ(engine->nextJointID(), 11);
    PhysicsJoint custom = engine->createCustomStickJoint(a, 0, 0, b, 0, 0);
    EXPECT_EQ(custom.getID(), 11);

    engine->destroyJoint(custom);
    EXPECT_FALSE(custom);
    EXPECT_FALSE(engine->getJoint(11));
    EXPECT_EQ(engine->nextJointID(), 11);  // 10 is still live

    // Removing an actor ends its joints with its body: the pendulum goes with its bob.
    engine->removeActor(engine->getActor(2));
    EXPECT_FALSE(engine->getJoint(1));
    engine->destroyJoint(five);
    EXPECT_FALSE(engine->getJoint(9));  // the same joint, gone
    EXPECT_EQ(engine->nextJointID(), 6);
    EXPECT_EQ(engine->world->getJointCount(), 4);
    frames(5);

    // A scene change empties the table.
    Script::lastCreatedJoint = engine->getJoint(2);
    PhysicsJoint kept = engine->getJoint(2);
    switchTo(10);
    for (const auto& [id, joint] : engine->joints) EXPECT_TRUE(joint) << id;  // only scene 10's own
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Script::lastCreatedJoint);
}

TEST_F(JointSceneTest, AHingeWithOneBodyHoldsItToTheGroundAtTheGivenPoint) {
    struct Case {
        const char* name;
        std::optional<Vec2> point;  // pixels, in the body's frame
        Vec2 local;                 // physics units
    };
    const Case cases[] = {
        {"a point of its own", Vec2{5, -3}, {0.5, -0.3}},
        {"its local centre, taken as it is", std::nullopt, {0, 0}},
    };
    double x = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody body = newBox(x += 60, 400);
        const Vec2 expected = body.getWorldPoint(c.point ? c.local : body.getLocalCenter());
        PhysicsJoint hinge = engine->createHingeJoint(body, {}, c.point);
        ASSERT_TRUE(hinge);
        EXPECT_EQ(hinge.getBodyB(), engine->world->getGroundBody());
        EXPECT_NEAR(dist(hinge.getAnchorA(), expected), 0, 1e-5);
        EXPECT_NEAR(dist(hinge.getAnchorB(), expected), 0, 1e-5);
        EXPECT_EQ(hinge.getID(), engine->nextJointID() - 1);
    }
}

TEST_F(JointSceneTest, ASlidingJointSlidesAlongXOrAlongItsAxisMadeUnit) {
    struct Case {
        const char* name;
        std::optional<Vec2> axis;
        Vec2 unit;
    };
    const Case cases[] = {
        {"no axis", std::nullopt, {1, 0}},
        {"(0, 2)", Vec2{0, 2}, {0, 1}},
        {"(3, 4)", Vec2{3, 4}, {0.6, 0.8}},
    };
    double x = 40;
    std::vector<std::pair<PhysicsBody, Vec2>> sliders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody body = newBox(x += 100, 380);
        PhysicsJoint slide = engine->createSlidingJoint(body, {}, c.axis, -1, false, true, false, -50, 50);
        ASSERT_TRUE(slide);
        EXPECT_NEAR(slide.getLocalAxisA().x, c.unit.x, 1e-6);
        EXPECT_NEAR(slide.getLocalAxisA().y, c.unit.y, 1e-6);
        // Limits in pixels become physics units.
        EXPECT_NEAR(slide.getLowerLimit(), -5, 1e-6);
        EXPECT_NEAR(slide.getUpperLimit(), 5, 1e-6);
        EXPECT_NEAR(dist(slide.getAnchorA(), body.getWorldCenter()), 0, 1e-5);
        sliders.emplace_back(body, c.unit);
    }
    std::vector<Vec2> start;
    for (auto& [body, unit] : sliders) start.push_back(body.getWorldCenter());
    frames(150);
    for (size_t i = 0; i < sliders.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& [body, unit] = sliders[i];
        const Vec2 moved{body.getWorldCenter().x - start[i].x, body.getWorldCenter().y - start[i].y};
        EXPECT_NEAR(moved.x * unit.y - moved.y * unit.x, 0, 0.01);  // off the axis
        EXPECT_NEAR(moved.x * unit.x + moved.y * unit.y, unit.y > 0 ? 5 : 0,
                    0.05);  // gravity pulled it to the limit
    }
}

// ---- the scene run end to end ----------------------------------------------------------------

TEST_F(JointSceneTest, ThePendulumFollowsItsRecordedTrace) {
    const Vec2 pivot = bodyOf(1).getPosition();
    PhysicsBody bob = bodyOf(2);
    const double length = dist(bob.getPosition(), pivot);
    std::vector<double> trace;
    for (int i = 1; i <= 300; ++i) {
        frame();
        EXPECT_NEAR(dist(bob.getPosition(), pivot), length, 0.02);
        if (i % 10 == 0)
            trace.push_back(std::atan2(bob.getPosition().y - pivot.y, bob.getPosition().x - pivot.x));
    }
    if (std::getenv(kRecordVariable)) {
        std::ofstream out(kTraceFile);
        out.precision(9);
        out << "# swing angle (radians, from +x toward +y) of the fixture pendulum every 10 steps\n";
        for (double a : trace) out << a << "\n";
        GTEST_SKIP() << "recorded " << kTraceFile;
    }
    std::ifstream in(kTraceFile);
    ASSERT_TRUE(in) << kTraceFile;
    std::vector<double> recorded;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') recorded.push_back(std::stod(line));
    ASSERT_EQ(recorded.size(), trace.size());
    for (size_t i = 0; i < trace.size(); ++i)
        EXPECT_NEAR(trace[i], recorded[i], kTraceTolerance) << "sample " << i;
    // It swings: it went down through the lowest point and back up.
    EXPECT_GT(*std::max_element(trace.begin(), trace.end()), std::numbers::pi / 2 - 0.1);
}

TEST_F(JointSceneTest, TheStickKeepsItsLengthAndTheSlidersStayOnTheirAxes) {
    PhysicsJoint stick = engine->getJoint(2);
    PhysicsBody ball = bodyOf(4);
    const Vec2 pinEnd = stick.getAnchorA();
    const double length = stick.getLength();

    PhysicsBody slider = bodyOf(5);
    const Vec2 from = slider.getWorldCenter();
    const Vec2 axis{1 / std::sqrt(5.0), 2 / std::sqrt(5.0)};

    PhysicsBody driven = bodyOf(7);
    const double drivenX = driven.getWorldCenter().x;

    const Vec2 ballStart = ball.getWorldCenter();
    for (int i = 0; i < 300; ++i) {
        frame();
        EXPECT_NEAR(dist(ball.getWorldCenter(), pinEnd), length, 0.02);
        const Vec2 moved{slider.getWorldCenter().x - from.x, slider.getWorldCenter().y - from.y};
        EXPECT_NEAR(moved.x * axis.y - moved.y * axis.x, 0, 0.01);
        EXPECT_NEAR(driven.getWorldCenter().x, drivenX, 0.01);
    }
    EXPECT_GT(dist(ball.getWorldCenter(), ballStart), 1);  // it swung
    const Vec2 moved{slider.getWorldCenter().x - from.x, slider.getWorldCenter().y - from.y};
    EXPECT_NEAR(moved.x * axis.x + moved.y * axis.y, 10, 0.05);  // down the axis to its 100 px limit
    // The motor holds the box on its slider at 30 px/s against gravity's pull.
    EXPECT_NEAR(driven.getLinearVelocity().y, 3, 0.15);
}

}  // namespace
