// Keeping actors in the scene: a boulder is held at the left, top and right edges; falling
// through the bottom earns "ACH_3" once and removes it a second later, restarting the level
// when the monster was inside a boulder by then.

#include <algorithm>
#include <string>
#include <vector>

#include "../vorrim/MonsterFixture.h"
#include "steamwrap/SteamWrap.h"

namespace {

using gamerules::kPlainScene;
using platform::Value;
using zentrel::Actor;

class CannotExitSceneTest : public gamerules::MonsterFixture {
protected:
    void SetUp() override {
        startAchievements();
        ASSERT_TRUE(zentrel::SteamWrap::active);
        enterPlain();
    }
    void TearDown() override {
        stopAchievements();
        MonsterFixture::TearDown();
    }
    // A boulder (type 29 carries "Cannot Exit Scene").
    Actor* boulder(double x, double y) { return place(29, x, y); }
};

TEST_F(CannotExitSceneTest, HeldAtTheLeftTopAndRightEdges) {
    struct Case {
        const char* what;
        double x, y;    // placed at
        double vx, vy;  // moving with
        double ex, ey;  // held at
    };
    const double w = 32, right = 864 - w;  // a boulder is 32 pixels wide
    const Case cases[] = {
        {"left", -3, 200, -2, -1, 0, 200},
        {"top", 300, -3, 1, -2, 300, 0},
        {"right", right + 6, 200, 3, -1, right, 200},
        {"top left corner", -5, -5, -1, -1, 0, 0},
        {"inside: untouched", 0, 0, 0, 0, 0, 0},
        {"flush with the right edge: untouched", right, 100, 0, 0, right, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = boulder(c.x, c.y);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->getWidth(), w);
        EXPECT_TRUE(a->alwaysSimulates());
        a->setIgnoreGravity(true);
        a->setXVelocity(c.vx);
        a->setYVelocity(c.vy);
        const bool held = c.vx != 0 || c.vy != 0;
        frame();
        if (held) {
            // A physics body's position reset stops all of its motion, the other axis too.
            EXPECT_EQ(a->getXVelocity(), 0);
            EXPECT_EQ(a->getYVelocity(), 0);
        }
        frame();
        EXPECT_EQ(a->getX(), c.ex);
        EXPECT_EQ(a->getY(), c.ey);
        zentrel::Script::recycleActor(a);
    }
    EXPECT_EQ(requested("ACH_3"), 0);
}

TEST_F(CannotExitSceneTest, FallingOutGrantsTheAchievementAndRemovesTheActorASecondLater) {
    struct Case {
        const char* what;
        Value mode;  // "vorrimgravity" when the removal fires
        bool restarts;
    };
    const Case cases[] = {
        {"the monster inside a boulder", 2, true},
        {"the monster in the ground", 0, false},
        {"missing", Value(), false},
        {"not a number", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        setAttr("vorrimgravity", 0);
        Actor* a = boulder(400, 480 - 32 + 1);  // its bottom one pixel below the scene
        frame();
        EXPECT_EQ(requested("ACH_3"), 1) << "at once";
        frames(10);
        EXPECT_EQ(requested("ACH_3"), 1) << "once a fall, not in every step below the edge";
        setAttr("vorrimgravity", c.mode);
        wait(1000 - 110);  // the task runs 100 steps after the step that scheduled it
        EXPECT_TRUE(a->isAlive()) << "it keeps falling";
        EXPECT_FALSE(zentrel::Script::isTransitioning());
        frame();
        EXPECT_FALSE(a->isAlive()) << "1000 ms after the first step below the edge";
        EXPECT_EQ(zentrel::Script::isTransitioning(), c.restarts);
        const std::vector<std::string> lines = log.texts();
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "The level starts again: a boulder holding the Vorrim fell out of the cave"),
                  c.restarts ? 1 : 0)
            << "the restart says why";
        if (c.restarts) {
            wait(2500);  // the circle closes, the level loads again and the circle opens
            EXPECT_FALSE(zentrel::Script::isTransitioning());
            EXPECT_EQ(engine->scene->ID, kPlainScene);
        }
        // The later removals of the recycled actor are dropped: no second restart.
        wait(1200);
        EXPECT_FALSE(zentrel::Script::isTransitioning());
    }
}

}  // namespace
