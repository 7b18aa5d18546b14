// Keeping actors in the scene: a boulder is held at the left, top and right edges; falling
// through the bottom earns "ACH_3" once and removes it a second later, restarting the level
// when it is the boulder that holds the monster.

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

// The level starts again when the boulder that falls out holds the Vorrim, or was taking it in
// when it went: the Vorrim goes with it. Any other boulder falls out alone, whichever boulder
// holds the Vorrim.
TEST_F(CannotExitSceneTest, FallingOutGrantsTheAchievementAndRemovesTheActorASecondLater) {
    enum Vorrim { IN_IT, PASSING_INTO_IT, IN_ANOTHER, IN_THE_GROUND };
    struct Case {
        const char* what;
        Vorrim vorrim;
        bool restarts;
    };
    const Case cases[] = {
        {"the Vorrim in it", IN_IT, true},
        {"the Vorrim passing into it when it goes", PASSING_INTO_IT, true},
        {"the Vorrim in another boulder", IN_ANOTHER, false},
        {"the Vorrim in the ground", IN_THE_GROUND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        setAttr("vorrimgravity", 0);
        // Taken in, or not, above the edge; then put one pixel below it.
        Actor* a = boulder(400, 300);
        if (c.vorrim == IN_IT) possess(a);
        if (c.vorrim == IN_ANOTHER) possess(boulder(200, 200));
        if (c.vorrim == IN_THE_GROUND) leaderAt(200, 200);
        a->setY(480 - 32 + 1, false, true);
        frame();
        EXPECT_EQ(requested("ACH_3"), 1) << "at once";
        frames(10);
        EXPECT_EQ(requested("ACH_3"), 1) << "once a fall, not in every step below the edge";
        int steps = 11;  // since the first step below the edge
        // Up to the step before the removal, 100 steps after the step that scheduled it; a
        // passage begun 40 ms before that is under way when it comes.
        auto stepTo = [&](int step) {
            for (; steps < step && a->isAlive(); ++steps) frame();
        };
        if (c.vorrim == PASSING_INTO_IT) {
            stepTo(100 - 7);
            leaderAt(a->getXCenter(), a->getYCenter());
            pointAt(a->getXCenter(), a->getYCenter());
            click(a->getXCenter(), a->getYCenter());
            steps += 3;
            ASSERT_EQ(attr("vorrimgravity"), Value(1)) << "on its way in";
        }
        stepTo(100);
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
            setAttr("deaths", 1);
        } else {
            // The later removals of the recycled actor are dropped: no second restart.
            wait(1200);
            EXPECT_FALSE(zentrel::Script::isTransitioning());
        }
        for (int type : {0, 16, 165, 29})
            for (Actor* left : live(type)) zentrel::Script::recycleActor(left);
        frame();
    }
}

}  // namespace
