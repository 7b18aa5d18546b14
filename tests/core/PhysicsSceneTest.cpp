// The fixture scene of tests/fixtures/physics: ground and 30 boxes and balls entered with
// switchScene and run on the fake clock. Box2D works in float, so runs are compared with each
// other in one build (exactly), against the recorded trace within a stated tolerance, and the
// settled scene against the ground within a pixel.
//
// To remake the recorded trace (tests/fixtures/physics/trace-300.txt) after a deliberate change
// of the simulation: run with ZENTREL_UPDATE_TRACE=1 and check the settled row by eye in the
// golden frame (ZENTREL_UPDATE_GOLDEN=1, see GoldenImage.h).

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../graphics/GoldenImage.h"
#include "PhysicsSceneFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

const std::string kTracePath = ZENTREL_FIXTURES "/physics/trace-300.txt";

constexpr double kGround = 440;  // top of the ground outline, pixels
constexpr int kSize = 16;        // boxes and balls

class PhysicsSceneTest : public physicsscene::PhysicsSceneFixture {
protected:
    PhysicsSceneTest() : PhysicsSceneFixture("physics/scene-24.xml") {}
    void SetUp() override {
        PhysicsSceneFixture::SetUp();
        start();
    }
    void start() {
        PhysicsSceneFixture::start();
        box = dynamic_cast<ActorType*>(Data::get().findResource(31));
        ball = dynamic_cast<ActorType*>(Data::get().findResource(32));
    }
    std::vector<Actor*> placed() {
        std::vector<Actor*> all;
        for (ActorType* t : {box, ball})
            for (Actor* a : engine->getActorsOfType(t)) all.push_back(a);
        return all;
    }
    // Every placed actor's corner after each 50 steps of 300.
    std::vector<double> run() {
        std::vector<double> trace;
        for (int i = 1; i <= 300; ++i) {
            frame();
            if (i % 50 != 0) continue;
            for (Actor* a : placed()) {
                trace.push_back(a->getX(false));
                trace.push_back(a->getY(false));
            }
        }
        return trace;
    }

    ActorType* box = nullptr;
    ActorType* ball = nullptr;
};

TEST_F(PhysicsSceneTest, BoxesAndBallsSettleOnTheGroundTheSameWayEveryRun) {
    ASSERT_NE(box, nullptr);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(placed().size(), 30u);
    // 30 actors, the camera and the ground.
    EXPECT_EQ(engine->world->getBodyCount(), 32);
    std::vector<double> start;
    for (Actor* a : placed()) start.push_back(a->getY(false));
    const std::vector<double> first = run();
    for (size_t i = 0; i < placed().size(); ++i) {
        Actor* a = placed()[i];
        SCOPED_TRACE(a->ID);
        EXPECT_GT(a->getY(false), start[i]);                     // fell
        EXPECT_LE(a->getY(false) + kSize, kGround + 1);          // not through the ground
        EXPECT_GE(a->getY(false) + kSize, kGround - 6 * kSize);  // came to rest low, a few high at most
        EXPECT_EQ(a->drawY, a->realY);                           // the frame end drew it where it is
    }
    start.clear();
    this->start();
    EXPECT_EQ(run(), first);
}

// The placed actors' corners every 50 steps, as recorded from this scene: a change in how the
// engine steps, orders or converts its bodies moves them. Half a pixel leaves room for the float
// rounding of another compiler's build of the engine's own arithmetic.
TEST_F(PhysicsSceneTest, BoxesAndBallsFollowTheRecordedTrace) {
    const std::vector<double> trace = run();
    ASSERT_EQ(trace.size(), 6u * 30 * 2);
    if (std::getenv("ZENTREL_UPDATE_TRACE")) {
        std::ofstream out(kTracePath);
        out.precision(17);
        for (double v : trace) out << v << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << kTracePath;
        GTEST_SKIP() << "wrote " << kTracePath;
    }
    std::ifstream in(kTracePath);
    ASSERT_TRUE(in) << "no recorded trace " << kTracePath;
    std::vector<double> recorded;
    for (double v; in >> v;) recorded.push_back(v);
    ASSERT_EQ(recorded.size(), trace.size());
    for (size_t i = 0; i < trace.size(); ++i) {
        // Entry i: after step 50 * (i / 60 + 1), actor i % 60 / 2 of the placed list, x or y.
        EXPECT_NEAR(trace[i], recorded[i], 0.5) << "step " << 50 * (i / 60 + 1) << ", actor " << i % 60 / 2
                                                << (i % 2 ? " y" : " x");
    }
}

// The frame after 900 steps, when every bounce has died down, drawn offscreen through the
// engine's layers, against the golden image (checked by eye: a row of orange boxes and blue
// balls, 16 pixels each, at their placed x, resting on the ground line at y 440, black above and
// below). An actor a pixel off changes only its edges, within the outlier allowance.
TEST_F(PhysicsSceneTest, TheSettledSceneDrawsAsTheGolden) {
    platform::StageOptions o;
    o.width = 864;
    o.height = 480;
    o.frameRate = 65;
    o.backgroundColor = 0x000000;
    o.title = "The Vorrim";
    auto stage = platform::Stage::create(o);
    ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
    // The fixture owns the root; the stage only shows it.
    stage->addChild(std::shared_ptr<platform::DisplayObject>(std::shared_ptr<void>(), &root));
    for (int i = 0; i < 3; ++i) run();
    for (Actor* a : placed()) EXPECT_NEAR(a->getY(false) + kSize, kGround, 1) << a->ID;
    auto shot = stage->readPixels();
    stage->removeChildren();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(testsupport::matchesGolden(*shot, "physics_scene_settled", 8, 0.002));
}

TEST_F(PhysicsSceneTest, AnActorSetToDieOffScreenIsRecycledAndReused) {
    Actor* away = engine->createActorOfType(box, 2000, 100, 4);
    ASSERT_NE(away, nullptr);
    away->killSelfAfterLeavingScreen();
    const int id = away->ID, bodies = engine->world->getBodyCount();
    frame();
    EXPECT_TRUE(away->recycled);
    EXPECT_EQ(engine->world->getBodyCount(), bodies - 1);
    Actor* again = engine->getRecycledActorOfType(box, 100, 100, 0);
    EXPECT_EQ(again, away);
    EXPECT_EQ(again->ID, id);
    EXPECT_FALSE(again->killLeaveScreen);
    EXPECT_EQ(engine->world->getBodyCount(), bodies);
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(again->recycled);
    EXPECT_GT(again->getY(false), 100);  // simulated again: it falls
}

TEST_F(PhysicsSceneTest, SwitchingAwayAndBackAThousandTimesKeepsMemoryFlat) {
    auto measure = [] { return mallinfo2().uordblks; };
    for (int i = 0; i < 20; ++i) {
        switchTo(10);
        switchTo(24);
    }
    log.clear();
    const size_t before = measure();
    for (int i = 0; i < 500; ++i) {
        switchTo(10);
        switchTo(24);
        frame();
        ASSERT_EQ(engine->sceneActors.size(), 32u);  // placed actors, camera, ground outline
        ASSERT_EQ(engine->world->getBodyCount(), 32);
        log.clear();  // the captured log lines are the test's own memory
    }
    const size_t after = measure();
#if !defined(__SANITIZE_ADDRESS__)
    // The allocator's count of bytes in use: a leak of one actor per switch would exceed this.
    EXPECT_LT(after, before + 256 * 1024) << before << " -> " << after;
#endif
}

}  // namespace
