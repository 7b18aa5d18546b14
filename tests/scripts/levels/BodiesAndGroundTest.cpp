// Bodies and the levels' own ground (their terrain outlines): an intruder running too fast for the
// physics stops at the rock in his way and drops into the pit he runs over; a boulder whose
// centre is past the edge it stands on falls, also over a one-cell crack, while a long boulder
// that spans the crack stays on it; a possessed boulder driven off a ledge falls at the world's
// gravity. No intruder and no boulder ends a step inside the ground.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "../GameFixture.h"

namespace {

using gamerules::GameFixture;
using zentrel::Actor;
using zentrel::Script;

constexpr int ARCHAEOLOGIST = 12, SOLDIER = 125, BOULDER = 29, LONG_BOULDER = 43;
constexpr int kLevel4 = 2, kLevel59 = 97;
constexpr double kCell = 32;

class BodiesAndGround : public GameFixture {
protected:
    // The level in play without its own intruders, which would react to what a test does.
    void enterWithout(int sceneID) {
        if (engine) {
            TearDown();
            stage.reset();
        }
        enter(sceneID);
        for (int type : {ARCHAEOLOGIST, SOLDIER})
            for (Actor* a : live(type)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
        setAttr("sound on", false);
        frame();
    }
    // An actor of the type with its frame's bottom-left corner at (x, bottom).
    Actor* standAt(int type, double x, double bottom) {
        Actor* a = Script::createRecycledActor(Script::getActorType(type), x, 0, Script::FRONT);
        EXPECT_NE(a, nullptr) << "actor type " << type;
        if (a) a->setY(bottom - a->getHeight(), true, true);
        return a;
    }
    static bool solidAt(double x, double y) {
        return Script::tileExistsAt(Script::getTilePosition(1, y), Script::getTilePosition(0, x), 1, "tile");
    }
    // Whether a point of the actor's body, 4 pixels in from its frame, lies in a ground cell.
    static bool insideGround(const Actor* a) {
        const double left = a->getX(false) + 4, top = a->getY(false) + 4;
        const double right = a->getX(false) + a->getWidth() - 4, bottom = a->getY(false) + a->getHeight() - 4;
        for (double y = top; y <= bottom + 1e-9; y += std::max(1.0, (bottom - top) / 8))
            for (double x = left; x <= right + 1e-9; x += std::max(1.0, (right - left) / 8))
                if (solidAt(x, y)) return true;
        return false;
    }
    // Steps `n` frames; answers the first frame that left one of the actors inside the ground, or 0.
    int stepOutOfTheGround(int n, std::initializer_list<const Actor*> actors) {
        for (int i = 1; i <= n; ++i) {
            frame();
            for (const Actor* a : actors)
                if (insideGround(a)) return i;
        }
        return 0;
    }
};

// Level 4's floor: a pit six cells wide and three deep between columns 9 and 14, and the raised
// block two cells high from column 19. An archaeologist or a soldier frightened at 120 or 150, ten
// times the run speeds that level gives them and more than the content tool lets any level give,
// moves 12 or 15 pixels a step, past his own ten pixels' width: his look-ahead, not the physics,
// keeps him.
TEST_F(BodiesAndGround, ARunnerStopsAtTheRockAndDropsIntoThePitHeRunsOver) {
    struct Case {
        const char* what;
        int type;
        double speed;
        int column;  // he starts on the floor of row 11 there
        int side;    // he runs right (1) or left (-1)
        bool toThePit;
    };
    const Case cases[] = {
        {"archaeologist at 150 toward the block", ARCHAEOLOGIST, 150, 17, 1, false},
        {"archaeologist at 120 toward the block", ARCHAEOLOGIST, 120, 16, 1, false},
        {"soldier at 120 toward the block", SOLDIER, 120, 17, 1, false},
        {"soldier at 150 toward the block", SOLDIER, 150, 16, 1, false},
        {"archaeologist at 150 over the pit from its left", ARCHAEOLOGIST, 150, 7, 1, true},
        {"archaeologist at 120 over the pit from its right", ARCHAEOLOGIST, 120, 16, -1, true},
        {"soldier at 120 over the pit from its left", SOLDIER, 120, 7, 1, true},
        {"soldier at 150 over the pit from its right", SOLDIER, 150, 17, -1, true},
    };
    const double floor = 11 * kCell, blockFace = 19 * kCell, pitLeft = 9 * kCell, pitRight = 15 * kCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel4);
        Actor* runner = standAt(c.type, c.column * kCell + 8, floor);
        wait(100);
        if (c.type == ARCHAEOLOGIST) {
            runner->setValue("Back and Forth Horizontally", "_runspeed", c.speed);
            runner->say("Back and Forth Horizontally",
                        c.side > 0 ? "_customEvent_scaredr" : "_customEvent_scaredl", {});
        } else {
            // A soldier runs from the possessed boulder's point.
            runner->setValue("Back and Forth Horizontally soldier", "_runspeed", c.speed);
            runner->setValue("Back and Forth Horizontally soldier", "_scared", true);
            setAttr("x rock", runner->getXCenter() - c.side * 200);
        }
        EXPECT_EQ(stepOutOfTheGround(300, {runner}), 0)
            << "he ends inside the ground at (" << runner->getXCenter() << ", " << runner->getYCenter()
            << ")";
        if (c.toThePit) {
            EXPECT_GT(runner->getXCenter(), pitLeft) << "in the pit";
            EXPECT_LT(runner->getXCenter(), pitRight) << "in the pit";
            EXPECT_GT(runner->getYCenter(), floor) << "down in the pit, not across it";
        } else {
            EXPECT_LE(runner->getXCenter(), blockFace) << "he stops at the block";
            EXPECT_NEAR(runner->getY(false) + runner->getHeight(), floor, 2) << "on the floor";
        }
    }
}

// Level 59's high ledge: solid in row 4 from column 0 to 10, but for the one-cell crack in
// column 7, and the open cave below. A boulder stands on it with its centre `dx` from the crack's
// middle or from the ledge's right end: one whose centre is over the open falls, one whose centre
// is over the rock stays, and a long boulder over the crack rests on both sides of it.
TEST_F(BodiesAndGround, ABoulderPastAnEdgeFallsAndOneThatSpansACrackStays) {
    struct Case {
        const char* what;
        int type;
        double centreX;
        bool falls;
    };
    const double crack = 7.5 * kCell, end = 11 * kCell;
    const Case cases[] = {
        {"boulder over the crack's middle", BOULDER, crack, true},
        {"boulder 4 right of the crack's middle", BOULDER, crack + 4, true},
        {"boulder 6 left of the crack's middle", BOULDER, crack - 6, true},
        {"boulder 5 past the ledge's end", BOULDER, end + 5, true},
        {"boulder 12 past the ledge's end", BOULDER, end + 12, true},
        {"boulder 3 short of the ledge's end", BOULDER, end - 3, false},
        {"long boulder 20 past the ledge's end", LONG_BOULDER, end + 20, true},
        {"long boulder 28 past the ledge's end", LONG_BOULDER, end + 28, true},
        {"long boulder 10 short of the ledge's end", LONG_BOULDER, end - 10, false},
        {"long boulder over the crack", LONG_BOULDER, crack, false},
        {"long boulder 12 right of the crack", LONG_BOULDER, crack + 12, false},
    };
    const double ledgeTop = 4 * kCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel59);
        Actor* b = Script::createRecycledActor(Script::getActorType(c.type), 0, 0, Script::FRONT);
        ASSERT_NE(b, nullptr);
        b->setX(c.centreX - b->getWidth() / 2, true, true);
        b->setY(ledgeTop - b->getHeight() - 1, true, true);
        EXPECT_EQ(stepOutOfTheGround(150, {b}), 0)
            << "it ends inside the ground at (" << b->getXCenter() << ", " << b->getYCenter() << ")";
        const double bottom = b->getY(false) + b->getHeight();
        if (c.falls)
            EXPECT_GT(bottom, ledgeTop + kCell) << "it fell below the ledge";
        else
            EXPECT_LT(bottom, ledgeTop + 3) << "it stays on the ledge";
    }
}

// Level 4's boulder on the high ledge, possessed and driven off the ledge's right end with the
// pointer below and to the right, as a player drops it onto the archaeologist down there; or
// driven back against the ledge's side once it is off, below the ledge's top. Once its centre is past the end
// it falls the 160 pixels to the floor in about the free fall's time, sqrt(2 x 160 / 100) = 1.8 s.
TEST_F(BodiesAndGround, ABoulderDrivenOffALedgeFallsAtTheWorldsGravity) {
    struct Case {
        const char* what;
        double pointerX;  // once its centre is past the end
    };
    const Case cases[] = {{"the pointer below and right", 240}, {"the pointer below and back left", 150}};
    const double end = 6 * kCell, ledgeTop = 6 * kCell, floor = 11 * kCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel4);
        auto boulders = live(BOULDER);
        ASSERT_EQ(boulders.size(), 1u);
        Actor* b = boulders.front();
        possess(b, "attach");
        pointer(240, 348);
        int steps = 0;
        for (; steps < 800 && b->getXCenter() <= end; ++steps) {
            frame();
            ASSERT_FALSE(insideGround(b)) << "at (" << b->getXCenter() << ", " << b->getYCenter() << ")";
        }
        ASSERT_LT(steps, 800) << "driven to the ledge's end";
        // Off the ledge's corner, it drops below the ledge's top; then the pointer moves.
        for (; steps < 800 && b->getY(false) + b->getHeight() < ledgeTop + 4; ++steps) frame();
        ASSERT_LT(steps, 800) << "it slid off the ledge's corner";
        pointer(c.pointerX, 348);
        int fall = 0;
        for (; fall < 300 && b->getY(false) + b->getHeight() < floor - 2; ++fall) {
            frame();
            ASSERT_FALSE(insideGround(b)) << "at (" << b->getXCenter() << ", " << b->getYCenter() << ")";
        }
        EXPECT_LT(fall * zentrel::Engine::STEP_SIZE, 2300)
            << "it reached the floor after " << fall << " steps";
    }
}

}  // namespace
