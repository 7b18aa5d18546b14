// What is left of an intruder a boulder killed lies where he died: boulders pass over and through
// it and never push it, it is counted once, and with nothing under it, it drops onto the ground or
// a boulder, never hanging in the open.

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "../boulders/BoulderFixture.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::BoulderFixture;
using zentrel::Actor;
using zentrel::Script;
namespace types = scripts::types;

using gamerules::kFloorRow;
constexpr double kFloor = kFloorRow * gamerules::kCell;  // the floor's top, y 320

class LyingBodies : public BoulderFixture {
protected:
    void SetUp() override {
        BoulderFixture::SetUp();
        Script::setGravity(0, 10);  // the levels' own
        setAttr("crushed", 0);
        setAttr("fast deaths", 0);
        setAttr("sound on", false);
        for (int col = 0; col < 27; ++col) ground(kFloorRow, col);
    }

    // A man's frame's bottom, where every shape of his ends; a boulder's body's bottom and top.
    static double feet(const Actor* a) { return a->getY(false) + a->getHeight(); }
    static double bottom(const Actor* b) { return b->getY(false) + scripts::bodyOf(b->typeID).bottom(); }
    static double top(const Actor* b) { return b->getY(false) + scripts::bodyOf(b->typeID).top; }
    // An actor of the type, its centre across at cx, its frame's bottom at y.
    Actor* standing(int type, double cx, double y) {
        Actor* a = place(type, cx, 0);
        a->setY(y - a->getHeight(), false, true);
        return a;
    }
    // A boulder of the type let fall onto the actor from a few pixels over his head.
    Actor* dropOn(const Actor* man, int type = types::BOULDER) {
        Actor* b = place(type, man->getXCenter(), 0);
        b->setY(man->getY(false) - b->getHeight() - 4, false, true);
        return b;
    }
    static bool crushed(const Actor* a) { return a->getAnimation().rfind("crushed", 0) == 0; }
    // Between two cases of a table: the Vorrim, its bodies and the actors of these types gone, the
    // Vorrim in the ground and three men left to count.
    void nextCase(std::initializer_list<int> kinds) {
        for (int t : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN})
            for (Actor* a : live(t)) Script::recycleActor(a);
        for (int t : kinds)
            for (Actor* a : live(t)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", 0);
        setAttr("rock y plus", 0);
        setAttr("deaths", 3);
        frame();
    }
    // Steps until the boulder's centre has gone past x, at most 3 s.
    void driveUntilPast(Actor* b, double x) {
        const double from = b->getXCenter();
        moveTo(x > from ? 860 : 4, b->getYCenter());
        for (int i = 0; i < 300 && (b->getXCenter() - x) * (x - from) < 0; ++i) frame();
    }
};

// A boulder falls on a man on the floor and crushes him; it comes to rest on the floor over what
// is left of him, the Vorrim takes it and drives it off him and back across him. His body does not
// move a pixel, and his death is counted once.
TEST_F(LyingBodies, ABoulderDrivenThroughACrushedBodyDoesNotMoveIt) {
    for (const int type : {types::ARCHAEOLOGIST, types::SOLDIER, types::GUARD}) {
        SCOPED_TRACE("actor type " + std::to_string(type));
        Actor* man = standing(type, 400, kFloor);
        Actor* b = dropOn(man);
        wait(1500);
        ASSERT_TRUE(crushed(man)) << man->getAnimation();
        EXPECT_EQ(attr("deaths").asFloat(), 2);
        const double x = man->getX(false), y = feet(man);
        EXPECT_NEAR(y, kFloor, 1) << "on the floor where he stood";
        EXPECT_NEAR(bottom(b), kFloor, 0.5) << "the boulder rests on the floor, not on him";

        possess(b);
        std::vector<std::pair<double, double>> seen;
        for (double past : {520.0, 280.0, 400.0}) {
            driveUntilPast(b, past);
            seen.emplace_back(man->getX(false), feet(man));
        }
        EXPECT_NEAR(b->getXCenter(), 400, 20) << "driven off him and back across him";
        for (const auto& [sx, sy] : seen) {
            EXPECT_NEAR(sx, x, 0.5) << "pushed along";
            EXPECT_NEAR(sy, y, 0.5) << "lifted or dropped";
        }
        EXPECT_TRUE(man->isAlive()) << "his body stays in the scene";
        EXPECT_EQ(attr("deaths").asFloat(), 2) << "counted once";

        nextCase({type, types::BOULDER});
    }
}

// A long boulder that falls on two men side by side crushes both, each counted once; a boulder
// that falls on their bodies later neither counts them again nor rests on them.
TEST_F(LyingBodies, EachManUnderABoulderIsCrushedAndCountedOnce) {
    Actor* left = standing(types::ARCHAEOLOGIST, 390, kFloor);
    Actor* right = standing(types::ARCHAEOLOGIST, 414, kFloor);
    Actor* slab = place(types::LONG_BOULDER, 402, 0);
    slab->setY(left->getY(false) - slab->getHeight() - 4, false, true);
    wait(1500);
    EXPECT_TRUE(crushed(left));
    EXPECT_TRUE(crushed(right));
    EXPECT_EQ(attr("deaths").asFloat(), 1);
    EXPECT_EQ(attr("crushed"), platform::Value(2));
    EXPECT_NEAR(bottom(slab), kFloor, 0.5) << "it sinks onto the floor through what is left of them";

    Actor* b = dropOn(left);
    wait(1500);
    EXPECT_EQ(attr("deaths").asFloat(), 1);
    EXPECT_EQ(attr("crushed"), platform::Value(2));
    EXPECT_NEAR(bottom(b), top(slab), 0.5) << "the boulder rests on the slab";
    for (const Actor* man : {left, right}) EXPECT_NEAR(feet(man), kFloor, 0.5);
}

// What bore a body goes, or there never was anything: the body drops and comes to rest on what is
// under it, the floor; it never hangs in the open. One that lies on a boulder stays on it.
TEST_F(LyingBodies, ACrushedBodyRestsOnWhatIsUnderItAndNeverHangs) {
    struct Case {
        const char* what;
        int type;
        double over;   // his frame's bottom over the floor
        bool onASlab;  // he stands on a long boulder, which is then driven from under him
    };
    const Case cases[] = {
        {"a guard on a slab", types::GUARD, 0, true},
        {"an archaeologist on a slab", types::ARCHAEOLOGIST, 0, true},
        {"a drone in the air", types::DRONE, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* slab = nullptr;
        double ground = kFloor - c.over;  // what he stands on
        if (c.onASlab) {
            slab = standing(types::LONG_BOULDER, 400, kFloor);
            wait(500);
            ground = top(slab);
        }
        Actor* man = standing(c.type, 400, ground);
        Actor* b = dropOn(man);
        wait(500);
        ASSERT_TRUE(crushed(man)) << man->getAnimation();
        const double x = man->getX(false);
        if (c.onASlab) {
            EXPECT_NEAR(feet(man), ground, 0.5) << "on the slab where he died";
            Script::recycleActor(b);
            frame();
            possess(slab, "attachlong");
            driveUntilPast(slab, 520);
            moveTo(slab->getXCenter(), slab->getYCenter());
        }
        wait(2000);
        EXPECT_NEAR(feet(man), kFloor, 0.5) << "it came down onto the floor";
        EXPECT_NEAR(man->getX(false), x, 0.5);
        EXPECT_EQ(man->getYVelocity(), 0);
        EXPECT_TRUE(man->ignoresGravity()) << "at rest";
        wait(2000);
        EXPECT_NEAR(feet(man), kFloor, 0.5) << "and it lies there";
        EXPECT_EQ(attr("deaths").asFloat(), 2);

        nextCase({c.type, types::BOULDER, types::LONG_BOULDER});
    }
}

// A body borne by two boulders side by side lies on while either still bears it: the one driven
// from under it leaves it where it was. Once neither does (the other taken out of play), it drops
// onto the floor.
TEST_F(LyingBodies, ABodyOnTwoBouldersDropsOnlyWhenNeitherBearsIt) {
    Actor* left = standing(types::BOULDER, 384, kFloor);
    Actor* right = standing(types::BOULDER, 416, kFloor);
    wait(500);
    ASSERT_NEAR(top(left), top(right), 0.5);
    Actor* man = standing(types::GUARD, 400, top(left));
    Actor* b = dropOn(man);
    wait(500);
    ASSERT_TRUE(crushed(man)) << man->getAnimation();
    const double x = man->getX(false), lying = feet(man);
    EXPECT_NEAR(lying, top(left), 0.5) << "on the boulders where he died";
    Script::recycleActor(b);
    frame();

    possess(left);
    driveUntilPast(left, 200);
    moveTo(left->getXCenter(), left->getYCenter());
    wait(1000);
    EXPECT_NEAR(feet(man), lying, 0.5) << "the other boulder still bears it";
    EXPECT_TRUE(man->ignoresGravity()) << "at rest";

    Script::recycleActor(right);
    wait(2000);
    EXPECT_NEAR(feet(man), kFloor, 0.5) << "nothing bears it: it came down onto the floor";
    EXPECT_NEAR(man->getX(false), x, 0.5);
    EXPECT_TRUE(man->ignoresGravity()) << "at rest";
}

}  // namespace
