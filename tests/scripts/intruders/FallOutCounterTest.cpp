// The fall-out counter on the intruders: one who leaves the scene by its left, right or
// bottom edge is taken out of play a second later and counted as dealt with (the side edges
// earn "ACH_8", asked for once); one pushed above the top is held there. Counted once however
// long he stays out, and not again when a devoured or crushed one leaves the scene.

#include <algorithm>
#include <cmath>
#include <string>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "steamwrap/SteamWrap.h"

namespace {

using gamerules::IntruderAchievementFixture;
using platform::Value;
using zentrel::Actor;
using zentrel::Script;

class FallOutCounter : public IntruderAchievementFixture {
protected:
    // A level with two intruders left; nothing near to frighten or devour them.
    void start() { quietLevel(); }
};

TEST_F(FallOutCounter, AnArchaeologistLeavingTheSceneIsCountedASecondLater) {
    struct Case {
        const char* what;
        double x, y;       // his top-left corner; a negative right or bottom is that far past the edge
        bool rightEdge;    // x is measured from the right edge: its pixels past it
        bool bottomEdge;   // y alike from the bottom
        bool achievement;  // "ACH_8" in the first step
        bool counted;
        bool comesBack;  // put back inside after the first step
    };
    const Case cases[] = {
        {"one pixel past the left edge", -1, 200, false, false, true, true, false},
        {"flush with the left edge", 0, 200, false, false, false, false, false},
        {"flush with the right edge", 0, 200, true, false, false, false, false},
        {"one pixel past the right edge", 1, 200, true, false, true, true, false},
        {"one pixel past the bottom", 400, 1, false, true, false, true, false},
        {"flush with the bottom", 400, 0, false, true, false, false, false},
        {"back inside within the second", -1, 200, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        Actor* a = place(ARCHAEOLOGIST, 400, 200);
        ASSERT_NE(a, nullptr);
        const double w = a->getWidth(), h = a->getHeight();
        a->setX(c.rightEdge ? 864 - w + c.x : c.x);
        a->setY(c.bottomEdge ? 480 - h + c.y : c.y);
        frame();
        EXPECT_EQ(requested("ACH_8"), c.achievement ? 1 : 0) << "in the first step out";
        if (c.comesBack) a->setX(400);
        wait(1000 - 20);
        EXPECT_TRUE(a->isAlive()) << "still in play just before the second is up";
        EXPECT_EQ(deaths(), 2);
        frames(2);
        EXPECT_EQ(a->isAlive(), !c.counted) << "a second after the first step out";
        EXPECT_EQ(deaths(), c.counted ? 1 : 2);
        // Every step out scheduled a removal; only the first ran.
        wait(1200);
        EXPECT_EQ(deaths(), c.counted ? 1 : 2) << "counted once";
        EXPECT_EQ(requested("ACH_8"), c.achievement ? 1 : 0) << "once, not in every step out";
        if (c.counted) {
            EXPECT_TRUE(attr("deaths").isFloat()) << "written as a floating-point number";
        }
    }
}

// "ACH_8" is asked for when he first passes a side edge, not again in his life: back in and
// out by the other side within the second changes nothing.
TEST_F(FallOutCounter, TheAchievementIsAskedForOnceAnArchaeologist) {
    start();
    Actor* a = place(ARCHAEOLOGIST, 400, 200);
    ASSERT_NE(a, nullptr);
    a->setX(-1);
    frame();
    EXPECT_EQ(requested("ACH_8"), 1);
    a->setX(400);
    frames(10);
    a->setX(864 - a->getWidth() + 1);
    frames(10);
    EXPECT_EQ(requested("ACH_8"), 1);
    wait(1000);
    EXPECT_FALSE(a->isAlive()) << "a second after he first left";
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(requested("ACH_8"), 1);
    // Another one earns it again.
    Actor* b = place(ARCHAEOLOGIST, 400, 200);
    b->setX(864 - b->getWidth() + 1);
    frame();
    EXPECT_EQ(requested("ACH_8"), 2);
}

// A boulder rolling into an archaeologist in the air crushes him, which counts him off at once;
// with nothing under what is left of him, it drops out of the bottom of the scene. It is taken out
// of play a second later all the same, but not counted again.
// The archaeologist, and the guard whose own patrol knows nothing of his death.
class CrushedAndDroppedOut : public FallOutCounter, public testing::WithParamInterface<int> {
public:
    static constexpr int GUARD = 188;
};

TEST_P(CrushedAndDroppedOut, IsNotCountedAgain) {
    start();
    Script::setGravity(0, 10);  // the levels' own
    Actor* a = place(GetParam(), 400, 200);
    ASSERT_NE(a, nullptr);
    Actor* boulder = place(29, a->getX(true) - 32 - 80, a->getY(true));
    ASSERT_NE(boulder, nullptr);
    boulder->setXVelocity(20);
    int steps = 0;
    for (; steps < 100 && !Script::asBoolean(field(a, "devoured", "_devoured")); ++steps) frame();
    ASSERT_LT(steps, 100) << "the boulder reaches him";
    EXPECT_EQ(attr("crushed"), Value(1));
    EXPECT_EQ(deaths(), 1) << "counted by the crush";
    for (steps = 0; steps < 400 && a->getY(true) + a->getHeight() <= 480; ++steps) frame();
    ASSERT_LT(steps, 400) << "what is left of him drops out";
    wait(990);
    EXPECT_TRUE(a->isAlive());
    wait(20);
    EXPECT_FALSE(a->isAlive()) << "taken out of play a second after he left";
    EXPECT_EQ(deaths(), 1) << "not counted again";
    wait(1000);
    EXPECT_EQ(deaths(), 1);
}

INSTANTIATE_TEST_SUITE_P(FallOutCounter, CrushedAndDroppedOut,
                         testing::Values(12, CrushedAndDroppedOut::GUARD),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 12 ? "Archaeologist" : "Guard";
                         });

TEST_F(FallOutCounter, AnArchaeologistPushedAboveTheTopIsHeldThereAndNotCounted) {
    start();
    Actor* a = place(ARCHAEOLOGIST, 400, -5);
    ASSERT_NE(a, nullptr);
    a->setYVelocity(-3);
    frame();
    EXPECT_EQ(a->getY(true), 0);
    EXPECT_EQ(a->getYVelocity(), 0);
    wait(2000);
    EXPECT_TRUE(a->isAlive());
    EXPECT_EQ(deaths(), 2);
    EXPECT_EQ(requested("ACH_8"), 0);
}

TEST_F(FallOutCounter, ADevouredArchaeologistParkedOutOfTheSceneIsNotCountedAgain) {
    start();
    Actor* a = place(ARCHAEOLOGIST, 400, 200);
    ASSERT_NE(a, nullptr);
    monsterAt(a->getXCenter(), a->getYCenter());
    wait(1000);  // devoured, counted, and recycled out of the scene
    ASSERT_FALSE(a->isAlive());
    monsterAway();
    EXPECT_EQ(deaths(), 1);
    wait(2000);
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(requested("ACH_8"), 0);
}

}  // namespace
