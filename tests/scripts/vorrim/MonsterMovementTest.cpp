// The monster's leading actor: its start, its steering toward the pointer once steerable, the
// stop while the button is held, the published point, the roar on a fast start from rest, its
// removal when the monster enters a boulder, and the end of the monster when the level is won.

#include <cmath>
#include <string>

#include "MonsterFixture.h"
#include "scripts/vorrim/Design_2_2_movement.h"
#include "scripts/vorrim/Design_61_61.h"

namespace {

using gamerules::kPlainScene;
using platform::Value;
using zentrel::Actor;

class MovementTest : public gamerules::MonsterFixture {
protected:
    void SetUp() override { enterPlain(); }

    // The leading actor (type 0 carries "movement") and its script.
    Actor* leader(double x, double y) {
        Actor* a = place(0, x, y);
        script = a ? scriptOf<scripts::Design_2_2_movement>(a, "movement") : nullptr;
        EXPECT_TRUE(script);
        return a;
    }
    scripts::Design_2_2_movement* script = nullptr;
};

TEST_F(MovementTest, StartPublishesTheCentreAndHidesTheLeader) {
    setAttr("vorrimgravity", 2);
    Actor* a = leader(200, 100);
    ASSERT_TRUE(script);
    EXPECT_EQ(attr("x rock"), Value(a->getXCenter()));
    EXPECT_EQ(attr("y rock"), Value(a->getYCenter()));
    EXPECT_TRUE(attr("vorrimgravity").isInt());
    EXPECT_EQ(attr("vorrimgravity").asInt(), 0);
    EXPECT_TRUE(script->_speedup);
    EXPECT_FALSE(a->drawsImage());
    EXPECT_DOUBLE_EQ(script->_ScreenDiagonal, gamerules::kScreenDiagonal);
}

TEST_F(MovementTest, BeforeTheMonsterIsSteerableNothingIsSteeredOrPublished) {
    for (const Value& placed : {Value(), Value(0), Value(1), Value("2")}) {
        SCOPED_TRACE(placed.toString());
        setAttr("player set", placed);
        Actor* a = leader(200, 100);
        const Value published = attr("x rock");
        a->setXVelocity(3);
        pointer(600, 300);
        frames(3);
        EXPECT_NEAR(a->getXVelocity(), 3, 1e-6);
        EXPECT_EQ(attr("x rock"), published);
        zentrel::Script::recycleActor(a);
    }
}

TEST_F(MovementTest, SteerableItHeadsForThePointerAndHoldsStillWhileTheButtonIsDown) {
    setAttr("player set", 2);
    pointAt(600, 400);
    Actor* a = leader(200, 100);
    ASSERT_TRUE(script);
    frame();
    const double cx = a->getXCenter(), cy = a->getYCenter();
    const double dx = 600 - cx, dy = 400 - cy, d = std::hypot(dx, dy);
    EXPECT_EQ(attr("x rock"), Value(cx));
    EXPECT_EQ(attr("y rock"), Value(cy));
    EXPECT_DOUBLE_EQ(script->_mousex, dx);
    EXPECT_DOUBLE_EQ(script->_mousey, dy);
    EXPECT_DOUBLE_EQ(script->_angle, std::atan2(dy, dx) * 57.29577951308402);
    const double speed = 30 * d / script->_ScreenDiagonal + 5;  // the defaults: eased, no margin
    EXPECT_NEAR(a->getXVelocity(), speed * dx / d, 1e-3);
    EXPECT_NEAR(a->getYVelocity(), speed * dy / d, 1e-3);

    // The button held: it stops on the spot every step, and the point still follows it.
    press(600, 400);
    frames(2);
    EXPECT_EQ(a->getXVelocity(), 0);
    EXPECT_EQ(a->getYVelocity(), 0);
    EXPECT_EQ(attr("x rock"), Value(a->getXCenter()));
    EXPECT_GT(a->getXCenter(), cx) << "it moved before the press";
    release(600, 400);
    frames(2);
    EXPECT_GT(a->getXVelocity(), 0);

    // Under the pointer (within the margin) it stops.
    script->_Margin = 1e4;
    frame();
    EXPECT_EQ(a->getXVelocity(), 0);
}

TEST_F(MovementTest, TheRoarPlaysOncePerFastStartFromRest) {
    setAttr("player set", 2);
    pointAt(800, 100);
    Actor* a = leader(50, 100);
    ASSERT_TRUE(script);
    script->_MinimumEasingSpeed = 25;  // fast: more than 20 on an axis, and far from the pointer
    script->_Margin = 1e4;             // at rest first
    frame();
    EXPECT_EQ(a->getXVelocity(), 0);
    EXPECT_EQ(soundOn(10), -1);

    script->_Margin = 0;
    frame();  // sets off: the velocity before this step was 0
    EXPECT_GT(a->getXVelocity(), 20);
    EXPECT_TRUE(script->_speedup) << "armed at init";
    frame();  // fast now
    EXPECT_FALSE(script->_speedup);
    EXPECT_EQ(soundOn(10), 111);
    EXPECT_DOUBLE_EQ(engine->channels[10]->volume, 0.4);

    // Moving on: no second roar, and no re-arming while it moves.
    zentrel::Script::stopSoundOnChannel(10);
    wait(500);
    EXPECT_FALSE(script->_speedup);

    // A rest shorter than 400 ms does not re-arm: its checks find the actor moving again.
    script->_Margin = 1e4;
    wait(300);
    script->_Margin = 0;
    wait(500);
    EXPECT_FALSE(script->_speedup);
    // A longer one does, 400 ms after its first step at rest.
    script->_Margin = 1e4;
    frame();  // stops; the velocity before this step was not 0
    wait(380);
    EXPECT_FALSE(script->_speedup);
    wait(50);
    EXPECT_TRUE(script->_speedup);
    script->_Margin = 0;
    frames(2);
    EXPECT_FALSE(script->_speedup);
    EXPECT_EQ(soundOn(10), 111) << "the next fast start roars again";
}

TEST_F(MovementTest, EnteringABoulderRemovesTheLeaderOnItsFirstStep) {
    for (const Value& mode : {Value(1), Value(1.0)}) {
        Actor* a = leader(200, 100);
        setAttr("vorrimgravity", mode);  // after its init wrote 0, before its first step
        frame();
        EXPECT_FALSE(a->isAlive());
    }
    for (const Value& mode : {Value(0), Value(2), Value("1")}) {
        Actor* a = leader(200, 100);
        setAttr("vorrimgravity", mode);
        frame();
        EXPECT_TRUE(a->isAlive()) << mode.toString();
        zentrel::Script::recycleActor(a);
    }
}

TEST_F(MovementTest, ALevelWithNoIntrudersLeftEndsTheMonster) {
    struct Case {
        Value deaths;
        bool ends;
    };
    const Case cases[] = {{0, true}, {0.0, true}, {1, false}, {"0", false}, {Value(), false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deaths.toString());
        setAttr("deaths", 1);
        Actor* skin = place(16, 100.4, 50.6);
        auto* follow = scriptOf<scripts::Design_61_61>(skin, "Follow the Mouse Copy");
        ASSERT_TRUE(follow);
        follow->_Speed = follow->_MinimumEasingSpeed = 0;  // it stays where it is
        Actor* a = leader(200, 100);
        frame();
        const double x = std::floor(skin->getX(false) + 0.5), y = std::floor(skin->getY(false) + 0.5);
        setAttr("deaths", c.deaths);
        frame();
        EXPECT_EQ(a->isAlive(), !c.ends);
        EXPECT_EQ(skin->isAlive(), !c.ends);
        const auto pieces = live(91);
        ASSERT_EQ(pieces.size(), c.ends ? 2u : 0u);
        for (Actor* p : pieces) {
            EXPECT_EQ(p->getX(), x);
            EXPECT_EQ(p->getY(), y);
            zentrel::Script::recycleActor(p);
        }
        for (Actor* rest : {a, skin}) zentrel::Script::recycleActor(rest);
        frame();
    }
}

TEST_F(MovementTest, ReleasedTurnsTheLeaderToRage) {
    Actor* a = leader(200, 100);
    a->say("movement", "_customEvent_released", {});
    EXPECT_EQ(a->getAnimation(), "rage");
}

}  // namespace
