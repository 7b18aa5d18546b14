// Bodies and the levels' own ground (their terrain outlines): an intruder running too fast for the
// physics stops at the rock in his way and drops into the pit he runs over, and runs on the
// boulders that bear him as on the ground; a boulder whose centre is past the edge it stands on
// falls, also over a one-cell crack, while a long boulder that spans the crack stays on it; a
// possessed boulder driven off a ledge falls at the world's gravity, one held off the ground
// lets the Vorrim out into the ground next to it, and one left on the ground stays where it was
// left. No intruder and no boulder ends a step inside the ground.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "../GameFixture.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/Floor.h"

namespace {

using gamerules::GameFixture;
using zentrel::Actor;
using zentrel::Script;

namespace types = scripts::types;
constexpr int kLevel4 = 2, kLevel8 = 28, kLevel11 = 48, kLevel39 = 47, kLevel42 = 74, kLevel48 = 64, kLevel59 = 97;
using gamerules::kCell;

class BodiesAndGround : public GameFixture {
protected:
    // The level in play, silent.
    void enterLevel(int sceneID) {
        if (engine) {
            TearDown();
            stage.reset();
        }
        enter(sceneID);
        setAttr("sound on", false);
    }
    // The level in play without its own intruders, which would react to what a test does.
    void enterWithout(int sceneID) {
        enterLevel(sceneID);
        for (int type : {types::ARCHAEOLOGIST, types::SOLDIER})
            for (Actor* a : live(type)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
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
    // Frightens the intruder into a run at `speed` toward `side` (1 right, -1 left): an
    // archaeologist is told once, as a boulder's landing tells him; a soldier runs from the
    // possessed boulder's point in every step.
    void frighten(Actor* runner, double speed, int side) {
        if (runner->typeID == types::ARCHAEOLOGIST) {
            runner->setValue("Back and Forth Horizontally", "_runspeed", speed);
            runner->say("Back and Forth Horizontally",
                        side > 0 ? "_customEvent_scaredr" : "_customEvent_scaredl", {});
        } else {
            runner->setValue("Back and Forth Horizontally soldier", "_runspeed", speed);
            runner->setValue("Back and Forth Horizontally soldier", "_scared", true);
            setAttr("x rock", runner->getXCenter() - side * 200);
        }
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
        {"archaeologist at 150 toward the block", types::ARCHAEOLOGIST, 150, 17, 1, false},
        {"archaeologist at 120 toward the block", types::ARCHAEOLOGIST, 120, 16, 1, false},
        {"soldier at 120 toward the block", types::SOLDIER, 120, 17, 1, false},
        {"soldier at 150 toward the block", types::SOLDIER, 150, 16, 1, false},
        {"archaeologist at 150 over the pit from its left", types::ARCHAEOLOGIST, 150, 7, 1, true},
        {"archaeologist at 120 over the pit from its right", types::ARCHAEOLOGIST, 120, 16, -1, true},
        {"soldier at 120 over the pit from its left", types::SOLDIER, 120, 7, 1, true},
        {"soldier at 150 over the pit from its right", types::SOLDIER, 150, 17, -1, true},
    };
    const double floor = 11 * kCell, blockFace = 19 * kCell, pitLeft = 9 * kCell, pitRight = 15 * kCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel4);
        Actor* runner = standAt(c.type, c.column * kCell + 8, floor);
        wait(100);
        frighten(runner, c.speed, c.side);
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

// Level 42's arch hangs from the roof down to a man's head, and level 48's rooms are as low as a
// man. Frightened into a run at a level's run speed or far beyond, he stops at the arch's face, as
// a walker does, for he cannot pass under it; along the low room he runs on to its end wall.
TEST_F(BodiesAndGround, ARunnerStopsAtAnArchLevelWithHisHeadAndRunsOnUnderALowRoof) {
    struct Case {
        const char* what;
        int scene, column;
        double floor, face;  // the top of his floor; the face of the rock that stops him
    };
    const Case cases[] = {
        {"at level 42's arch", kLevel42, 10, 11 * kCell, 12 * kCell},
        {"along level 48's low room", kLevel48, 2, 5 * kCell, 9 * kCell},
    };
    for (const Case& c : cases)
        for (const double speed : {30.0, 150.0})
            for (const int type : {types::ARCHAEOLOGIST, types::SOLDIER}) {
                SCOPED_TRACE(testing::Message() << c.what << ", at " << speed << ", "
                                                << (type == types::SOLDIER ? "a soldier" : "an archaeologist"));
                enterWithout(c.scene);
                Actor* runner = standAt(type, c.column * kCell + 8, c.floor);
                wait(100);
                frighten(runner, speed, 1);
                EXPECT_EQ(stepOutOfTheGround(150, {runner}), 0) << "he ends inside the ground";
                EXPECT_NEAR(runner->getX(false) + scripts::bodyOf(type).right(), c.face, 2) << "his front";
                EXPECT_NEAR(runner->getY(false) + runner->getHeight(), c.floor, 2) << "on his floor";
            }
}

// Boulders bear a runner as the ground does. Level 8's trough: a row of slabs on its floor, and on
// it a layer of slabs (columns 6-7 and 8-9, then the notch in column 10, then 11-12) and a tall
// boulder, from the cliff's face at column 6 to the trough's wall; level 39's boulder in column 2
// on the floor of row 9, its archaeologist on it, walled in by the rock of the tower in column 1
// and of column 3. A frightened intruder on top runs off the boulders' side and drops straight
// down onto what is beside and below them, the row in the notch, also one who stands on a
// boulder's corner with most of his body beside it: a fall ends on boulders as on the ground, and
// one that long kills him where he lands. One who runs along the boulders at the rock stops at its
// face, still on them.
TEST_F(BodiesAndGround, ARunnerOnBouldersRunsOffThemAndDrops) {
    struct Case {
        const char* what;
        int scene;
        int type;  // placed on the boulders; none: the level's own archaeologist there
        double speed;
        double bodyLeft;    // where his body starts (his frame less the inset)
        int side;           // he runs right (1) or left (-1)
        double fromX, toX;  // his centre ends between them
        double feet;        // ... with his feet at that height
        bool falls;         // and dies there, crushed at the end of his fall
    };
    // The slabs' 28-pixel bodies lie on the trough's floor, the top of row 14, and on each other.
    const double rowTop = 14 * kCell - 28, layerTop = rowTop - 28;
    // The notch is a cell wide and may open by the layer's play (2 px a slab, 4 the tall boulder).
    const double cliffFace = 6 * kCell, notchLeft = 10 * kCell - 10, notchRight = 11 * kCell + 10;
    const double boulderLeft = 2 * kCell, boulderRight = 3 * kCell, level39Floor = 9 * kCell;
    const Case cases[] = {
        {"archaeologist at 150 off level 8's left slab into the notch, right", kLevel8, types::ARCHAEOLOGIST,
         150, 8 * kCell + 11, 1, notchLeft, notchRight, rowTop, true},
        {"soldier at 120 along level 8's layer to the cliff, left", kLevel8, types::SOLDIER, 120,
         8 * kCell + 11, -1, cliffFace, cliffFace + kCell, layerTop, false},
        // At the levels' fastest run: at 150 he crosses the cell in two steps, never off his footing.
        {"archaeologist at 30 from the right slab's corner into the notch, left", kLevel8,
         types::ARCHAEOLOGIST, 30, 11 * kCell - 7, -1, notchLeft, notchRight, rowTop, true},
        {"level 39's archaeologist at the rock right of his boulder", kLevel39, 0, 150, boulderLeft + 11, 1,
         boulderRight - 7, boulderRight, level39Floor - kCell, false},
        {"level 39's archaeologist at the tower beside his boulder", kLevel39, 0, 150, boulderLeft + 11, -1,
         boulderLeft, boulderLeft + 7, level39Floor - kCell, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* runner = nullptr;
        if (c.type) {
            enterWithout(c.scene);
            wait(500);
            // On the top of the boulders under his body, as they have settled.
            double top = 15 * kCell;
            const double bodyRight = c.bodyLeft + scripts::bodyOf(c.type).width;
            for (int type : {types::BOULDER, types::LONG_BOULDER})
                for (Actor* b : live(type)) {
                    const scripts::Floor::Box box = scripts::Floor::bodyOf(b);
                    if (box.left < bodyRight && box.right > c.bodyLeft) top = std::min(top, box.top);
                }
            ASSERT_LT(top, 15 * kCell) << "a boulder under him";
            runner = standAt(c.type, c.bodyLeft - scripts::bodyOf(c.type).left, top + 1);
        } else {
            enterLevel(c.scene);
            for (Actor* a : live(types::ARCHAEOLOGIST))
                if (std::abs(a->getX(false) + scripts::bodies::ARCHAEOLOGIST.left - c.bodyLeft) < 8)
                    runner = a;
            ASSERT_NE(runner, nullptr) << "the level's archaeologist there";
        }
        wait(300);
        frighten(runner, c.speed, c.side);
        // A fall of two cells takes some 1.1 s at the world's gravity; the crushed are taken away
        // a while after, so he is looked at as soon as he lies crushed.
        for (int ms = 0; ms < 2000 && runner->getAnimation().rfind("crushed", 0) != 0; ms += 10) frame();
        EXPECT_EQ(runner->getAnimation().rfind("crushed", 0) == 0, c.falls) << runner->getAnimation();
        EXPECT_GT(runner->getXCenter(), c.fromX);
        EXPECT_LT(runner->getXCenter(), c.toX);
        EXPECT_NEAR(runner->getY(false) + runner->getHeight(), c.feet, 3) << "his feet";
    }
}

// Boulders and the men on them start at rest: level 8's heap of round boulders with its two slabs
// and an archaeologist in the notch between them, level 39's archaeologist on a boulder. Nothing
// settles in the first second, so no man starts a fall he would never end (a fall ends only on the
// ground).
TEST_F(BodiesAndGround, WhatStandsOnBouldersStartsAtRest) {
    for (const int scene : {kLevel8, kLevel39}) {
        SCOPED_TRACE(scene);
        enterLevel(scene);
        std::vector<std::pair<Actor*, double>> placed;
        for (int type : {types::ARCHAEOLOGIST, types::SOLDIER, types::BOULDER, types::LONG_BOULDER})
            for (Actor* a : live(type)) placed.push_back({a, a->getY(false)});
        wait(1000);
        // Each resting contact keeps the physics' half-pixel slop; a fall would carry a man further
        // in the second.
        for (const auto& [a, y] : placed)
            EXPECT_NEAR(a->getY(false), y, 1) << a->getType()->name << " at x " << a->getX(false);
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
        {"boulder over the crack's middle", types::BOULDER, crack, true},
        {"boulder 4 right of the crack's middle", types::BOULDER, crack + 4, true},
        {"boulder 6 left of the crack's middle", types::BOULDER, crack - 6, true},
        {"boulder 5 past the ledge's end", types::BOULDER, end + 5, true},
        {"boulder 12 past the ledge's end", types::BOULDER, end + 12, true},
        {"boulder 3 short of the ledge's end", types::BOULDER, end - 3, false},
        {"long boulder 20 past the ledge's end", types::LONG_BOULDER, end + 20, true},
        {"long boulder 28 past the ledge's end", types::LONG_BOULDER, end + 28, true},
        {"long boulder 10 short of the ledge's end", types::LONG_BOULDER, end - 10, false},
        {"long boulder over the crack", types::LONG_BOULDER, crack, false},
        {"long boulder 12 right of the crack", types::LONG_BOULDER, crack + 12, false},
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
        auto boulders = live(types::BOULDER);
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

// Level 59's high ledge, its top the top of row 4: each kind of boulder, possessed on it and
// driven toward the pointer beside it until the click there lets the Vorrim out into the ledge.
// The ground has no friction, so a boulder that kept the drive's speed would slide on by itself,
// over the ledge's end; left, it stays at rest where the Vorrim left it.
TEST_F(BodiesAndGround, ABoulderLeftOnTheGroundStaysWhereItWasLeft) {
    struct Case {
        const char* what;
        int type;
        const char* behaviour;
        double centreX;
        double dx, dy;  // the pointer from the boulder's centre
    };
    const double ledgeTop = 4 * kCell;
    const Case cases[] = {
        {"long boulder, left through its right end", types::LONG_BOULDER, "attachlong", 3 * kCell, 60, 20},
        {"long boulder, left through its left end", types::LONG_BOULDER, "attachlong", 4 * kCell, -60, 20},
        {"tall boulder, left through its bottom end", types::TALL_BOULDER, "attachtall", 9.5 * kCell, 12, 50},
        {"boulder, left beside it", types::BOULDER, "attach", 9.5 * kCell, 40, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel59);
        for (int type : {types::BOULDER, types::LONG_BOULDER})
            for (Actor* other : live(type)) Script::recycleActor(other);
        // The Vorrim rose before: a release in the ground places no other.
        setAttr("player set", 2);
        Actor* b = standAt(c.type, 0, ledgeTop);
        ASSERT_NE(b, nullptr);
        b->setX(c.centreX - b->getWidth() / 2, true, true);
        frames(20);
        possess(b, c.behaviour);
        const double cy = b->getYCenter();
        pointer(b->getXCenter() + c.dx, cy + c.dy);
        frames(3);
        ASSERT_NE(b->getXVelocity(), 0) << "driven toward the pointer";
        const double mx = b->getXCenter() + c.dx, my = cy + c.dy;
        ASSERT_TRUE(solidAt(mx, my)) << "the pointer in the ledge";
        click(mx, my);
        ASSERT_EQ(b->getValue(c.behaviour, "_startfollow").asFloat(), 0) << "the boulder is left";
        const double leftAt = b->getXCenter();
        wait(3000);
        EXPECT_NEAR(b->getXCenter(), leftAt, 1) << "it stays where it was left";
        EXPECT_EQ(b->getXVelocity(), 0);
        EXPECT_NEAR(b->getY(false) + b->getHeight(), ledgeTop, 3) << "it stays on the ledge";
    }
}

// Level 11's pit, columns 7 to 9 between the high block's wall and the far ground, its floor the
// top of row 14. A possessed boulder held up by a man standing on that floor, 12 pixels from the
// wall: the exit its rule picks and the straight ones beside, below and above it lie in the open.
// A release in the ground within a cell of the boulder's edge lets the Vorrim out there, at the
// cell under the pointer; one farther off keeps it inside, and so does one in the floor under the
// man, who stands between.
TEST_F(BodiesAndGround, AReleaseInTheGroundBesideAHeldBoulderLetsTheVorrimOutThere) {
    struct Case {
        const char* what;
        int type;
        const char* behaviour;
        double mx, my;
        bool leaves;
    };
    const Case cases[] = {
        {"boulder, the pointer in the wall beside it", types::BOULDER, "attach", 214, 400, true},
        {"boulder, the pointer in the floor under the man under it", types::BOULDER, "attach", 252, 455, false},
        {"boulder, the pointer deeper in the block", types::BOULDER, "attach", 180, 400, false},
        {"tall boulder, the pointer in the wall beside its top", types::TALL_BOULDER, "attachtall", 214, 350,
         true},
        {"tall boulder, the pointer deeper in the block", types::TALL_BOULDER, "attachtall", 180, 350, false},
        {"long boulder, the pointer in the wall beside its end", types::LONG_BOULDER, "attachlong", 214, 400,
         true},
    };
    const double wall = 7 * kCell, pitFloor = 14 * kCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWithout(kLevel11);
        // The Vorrim rose before: a release in the ground places no other.
        setAttr("player set", 2);
        Actor* b = Script::createRecycledActor(Script::getActorType(c.type), 0, 0, Script::FRONT);
        Actor* man = Script::createRecycledActor(Script::getActorType(types::ARCHAEOLOGIST), 0, 0, Script::FRONT);
        ASSERT_TRUE(b && man);
        for (const char* mind : {"Back and Forth Horizontally", "devoured"}) man->disableBehavior(mind);
        const double manTop = pitFloor - man->getHeight();
        man->setX(wall + 12 + b->getWidth() / 2 - man->getWidth() / 2, true, true);
        man->setY(manTop, true, true);
        b->setX(wall + 12, true, true);
        b->setY(manTop - scripts::bodyOf(c.type).bottom(), true, true);
        frames(10);
        possess(b, c.behaviour);
        const double left = b->getX(false), bottom = b->getY(false) + scripts::bodyOf(c.type).bottom();
        ASSERT_NEAR(left, wall + 12, 1) << "it stays where it is held";
        ASSERT_NEAR(bottom, manTop, 1) << "it stays where it is held";
        ASSERT_TRUE(solidAt(c.mx, c.my)) << "the pointer in the ground";
        pointer(c.mx, c.my);
        frame();
        click(c.mx, c.my);
        if (c.leaves) {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_EQ(b->getValue(c.behaviour, "_startfollow").asFloat(), 0) << "the boulder is left";
            const auto leaders = live(types::VORRIM);
            EXPECT_EQ(leaders.size(), 1u) << "the Vorrim's leading actor";
            for (const Actor* leader : leaders) {
                EXPECT_EQ(Script::getTilePosition(0, leader->getXCenter()), Script::getTilePosition(0, c.mx));
                EXPECT_EQ(Script::getTilePosition(1, leader->getYCenter()), Script::getTilePosition(1, c.my));
            }
        } else {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_EQ(b->getValue(c.behaviour, "_startfollow").asFloat(), 1) << "the Vorrim stays inside";
            EXPECT_TRUE(live(types::VORRIM).empty());
        }
    }
}

}  // namespace
