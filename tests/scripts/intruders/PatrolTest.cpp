// The guards' patrol: the stretch fixed where a guard starts, the strict turns at its ends, the
// turns on side hits, and its line, drawn only for a scene's "Game Debugger".

#include <cmath>
#include <string>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "platform/Graphics.h"

namespace {

using gamerules::IntruderFixture;
using zentrel::Actor;
using zentrel::Script;

class Patrol : public IntruderFixture {
protected:
    static constexpr int GUARD = 188, PEBBLE = 123;
    static constexpr const char* NAME = "Design 53";

    void SetUp() override {
        IntruderFixture::SetUp();
        enterLevel(3);
        monsterAway();
        // The defaults of the behaviour, walking right at 10.
        for (const char* id : {"0", "1", "2", "3", "4"}) dropTypeData(GUARD, "53", id);
        typeData(GUARD, "53", "3", "1");  // Initial Direction
    }

    // A guard, gravity off, whose centre is at (xC, 216).
    Actor* guard(double xC = 200) { return place(GUARD, xC - 8, 200); }
    static double number(Actor* a, const char* name) { return field(a, NAME, name).asFloat(); }

    // A hit from the side, as the guard sees it.
    static void hit(Actor* a, Actor* other, bool fromLeft, bool fromRight) {
        zentrel::Collision c;
        c.thisActor = a;
        c.otherActor = other;
        c.thisFromLeft = fromLeft;
        c.thisFromRight = fromRight;
        zentrel::Engine::invokeListeners(a->collisionListeners, c);
    }
};

TEST_F(Patrol, TheStretchIsFixedWhereItStartsAndWalkedAtTheInitialDirection) {
    Actor* a = guard(200);
    EXPECT_EQ(number(a, "_Start"), 100);
    EXPECT_EQ(number(a, "_End"), 300);
    EXPECT_EQ(a->getXVelocity(), 10);
    EXPECT_EQ(a->getAnimation(), "walk right") << "the type's \"initial\"";
    a->setX(400);
    frame();
    EXPECT_EQ(number(a, "_End"), 300) << "the stretch does not follow a moved actor";
}

// Only beyond an end does a step turn the guard, his walk turning with him: a beat that ends in
// the open is not walked backwards.
TEST_F(Patrol, TheEndsAreStrict) {
    struct Case {
        double xC;
        double velocity;  // after the step
    };
    const Case cases[] = {{301, -10}, {300, 0}, {200, 0}, {100, 0}, {99, 10}, {20, 10}, {380, -10}};
    Actor* a = guard(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre x " << c.xC);
        // Put there with the patrol off, standing.
        a->disableBehavior(NAME);
        a->setAnimation("stand left");
        a->setXVelocity(0);
        a->setX(c.xC - 8);
        frame();
        a->enableBehavior(NAME);
        frame();
        EXPECT_EQ(a->getXVelocity(), c.velocity);
        if (c.velocity == 0) {
            EXPECT_EQ(a->getXCenter(), c.xC) << "stood where it was put";
        }
        EXPECT_EQ(a->getAnimation(), c.velocity > 0 ? "walk right" : c.velocity < 0 ? "walk left" : "stand left");
    }
}

TEST_F(Patrol, WalksItsBeatBetweenTheEnds) {
    Actor* a = guard(200);
    double turnedAt[2] = {0, 0};
    int turns = 0;
    double last = a->getXVelocity();
    for (int step = 0; step < 600 && turns < 2; ++step) {
        frame();
        if (a->getXVelocity() != last) turnedAt[turns++] = a->getXCenter();
        last = a->getXVelocity();
    }
    ASSERT_EQ(turns, 2);
    EXPECT_GT(turnedAt[0], 300);
    EXPECT_LT(turnedAt[0], 302) << "turned back at the right end";
    EXPECT_LT(turnedAt[1], 100);
    EXPECT_GT(turnedAt[1], 98) << "and again at the left end";
    EXPECT_EQ(a->getXVelocity(), 10);
}

TEST_F(Patrol, SideHitsTurnItWithTheAnimationOfItsNewWay) {
    struct Case {
        const char* what;
        bool fromLeft, fromRight, mayTurn;
        double velocity;
        const char* animation;
    };
    const Case cases[] = {
        {"hit on its left", true, false, true, 10, "walk right"},
        {"hit on its right", false, true, true, -10, "walk left"},
        {"hit on both sides: the right wins", true, true, true, -10, "walk left"},
        {"hit from neither side", false, false, true, 3, "stand right"},
        {"hit on its right, not to turn", false, true, false, 3, "stand right"},
        {"hit on its left, not to turn", true, false, false, 3, "stand right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = guard(200);
        Actor* other = place(PEBBLE, 500, 100);
        setField(a, NAME, "_ChangeDirectiononCollision", c.mayTurn);
        a->setXVelocity(3);
        a->setAnimation("stand right");
        hit(a, other, c.fromLeft, c.fromRight);
        EXPECT_EQ(a->getXVelocity(), c.velocity);
        EXPECT_EQ(a->getAnimation(), c.animation);
        Script::recycleActor(a);
        Script::recycleActor(other);
    }
}

// Its picture shows what it does: from its first step the walk of its way, whatever its data's
// "initial" is; held where it is (pinned between boulders, or a beat without a speed) it stands
// after a quarter of a second, facing the way it pushes, a stumble leaving its walk on; let go, it
// walks again.
TEST_F(Patrol, ItsPictureShowsWhatItDoes) {
    typeData(GUARD, "53", "3", "-1");  // Initial Direction
    Actor* a = guard(200);
    EXPECT_EQ(a->getAnimation(), "walk right") << "the type's \"initial\"";
    frame();
    EXPECT_EQ(a->getAnimation(), "walk left") << "walked left from its first step";
    const double x = a->getX(false);
    auto held = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            frame();
            a->setX(x);
        }
    };
    held(10);
    EXPECT_EQ(a->getAnimation(), "walk left") << "a stumble";
    held(20);
    EXPECT_EQ(a->getAnimation(), "stand left") << "held";
    EXPECT_LT(a->getXVelocity(), 0) << "still pushing its way";
    frames(3);
    EXPECT_LT(a->getX(false), x);
    EXPECT_EQ(a->getAnimation(), "walk left") << "let go";
    // Turned by a hit on its left and held again, it stands facing its new way, not its back.
    hit(a, place(PEBBLE, 500, 100), true, false);
    const double there = a->getX(false);
    for (int i = 0; i < 30; ++i) {
        frame();
        a->setX(there);
    }
    EXPECT_EQ(a->getAnimation(), "stand right") << "held pushing right";
    EXPECT_GT(a->getXVelocity(), 0);
}

// Beyond an end a hit turns it the hit's way, and the next step turns it back toward the stretch,
// walking that way.
TEST_F(Patrol, AHitOutsideTheStretch) {
    Actor* a = guard(200);
    Actor* other = place(PEBBLE, 500, 100);
    a->setX(320 - 8);
    a->setXVelocity(-10);
    hit(a, other, true, false);
    EXPECT_EQ(a->getXVelocity(), 10);
    EXPECT_EQ(a->getAnimation(), "walk right");
    frame();
    EXPECT_EQ(a->getXVelocity(), -10);
    EXPECT_EQ(a->getAnimation(), "walk left");
}

// The game has no "Game Debugger": the patrol's drawing closure runs and draws nothing.
TEST_F(Patrol, NoLineWithoutAGameDebugger) {
    ASSERT_FALSE(Script::sceneHasBehavior("Game Debugger"));
    Actor* a = guard(200);
    int drawn = 0;
    bool empty = false;
    Script recorder;
    recorder.addWhenDrawingListener(a, [&](zentrel::G& g, double, double, auto&) {
        ++drawn;
        empty = g.graphics && g.graphics->empty();
    });
    log.clear();
    frames(3);
    EXPECT_GT(drawn, 0);
    EXPECT_TRUE(empty) << "nothing drawn on the guard's layer";
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

// A disabled patrol neither turns at the ends nor on hits.
TEST_F(Patrol, ADisabledPatrolDoesNothing) {
    Actor* a = guard(200);
    Actor* other = place(PEBBLE, 500, 100);
    a->disableBehavior(NAME);
    a->setAnimation("stand right");
    a->setX(400);
    a->setXVelocity(3);
    frame();
    hit(a, other, true, false);
    EXPECT_EQ(a->getXVelocity(), 3);
    EXPECT_EQ(a->getAnimation(), "stand right");
}

// Level data with no number or an animation the sprite lacks: defaults and one line each,
// naming the guard.
TEST_F(Patrol, BadLevelData) {
    typeData(GUARD, "53", "0", "fast");      // Speed
    typeData(GUARD, "53", "5", "moonwalk");  // right ani
    log.clear();
    Actor* a = guard(200);
    const std::string who = "Patrolling actor " + std::to_string(a->ID) + " (type 188)";
    EXPECT_TRUE(log.contains(who + ": \"Speed\" is not a number"));
    EXPECT_TRUE(log.contains(who + ": \"right ani\" names the animation \"moonwalk\""));
    EXPECT_EQ(a->getXVelocity(), 10);
    Actor* other = place(PEBBLE, 500, 100);
    hit(a, other, true, false);
    EXPECT_EQ(a->getAnimation(), "walk right") << "the animation it had";
}

}  // namespace
