// The fixture scene of tests/fixtures/physics: ground and 30 boxes and balls entered with
// switchScene and run on the fake clock. Box2D works in float, so runs are compared with each
// other in one build (exactly) and the settled scene against the ground within a pixel.

#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsSceneFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

using test::PhysicsSceneFixture;

constexpr double kGround = 440;  // top of the ground outline, pixels
constexpr int kSize = 16;        // boxes and balls

class PhysicsSceneTest : public PhysicsSceneFixture {
protected:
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
