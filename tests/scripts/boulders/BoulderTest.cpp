// The boulders: the monster enters a boulder within its reach, drives it toward the pointer and
// leaves it for a ground cell beside it; terrain on a side pushes a boulder back; falling boulders
// land with a shake, a sound and on the ground dust and frightened archaeologists; boulders that
// meet archaeologists are bloodied and leave a trail while they roll fast.

#include <cmath>
#include <string>
#include <vector>

#include "BoulderFixture.h"
#include "graphics/BitmapWrapper.h"

namespace {

using gamerules::BoulderFixture;
namespace types = scripts::types;
using zentrel::Actor;
using zentrel::Script;

using gamerules::kCx;
using gamerules::kCy;

TEST_F(BoulderFixture, ABoulderStartsFreeWithItsBloodSource) {
    Actor* b = boulder(kCx, kCy);
    frame();
    auto& s = attach(b);
    EXPECT_EQ(s._attached, 1);
    EXPECT_EQ(s._startfollow, 0);
    EXPECT_FALSE(s._nope);
    EXPECT_DOUBLE_EQ(s._ScreenDiagonal, gamerules::kScreenDiagonal);
    ASSERT_NE(s._blood, nullptr);
    EXPECT_EQ(s._blood->typeID, types::BLOOD);
    EXPECT_TRUE(s._blood->isAlive());
    EXPECT_DOUBLE_EQ(b->getXCenter(), kCx);
    EXPECT_DOUBLE_EQ(b->getYCenter(), kCy);
    // The game's data names the boulder's pictures.
    EXPECT_EQ(s._defaultanimation, "rock");
    EXPECT_EQ(s._controlledanimation, "rock control");
    EXPECT_EQ(s._defaultblood, "rock blood");
    EXPECT_EQ(s._controlblood, "rock control blood");
    EXPECT_EQ(b->getAnimation(), "rock");
}

TEST_F(BoulderFixture, ABoulderWhoseDataLacksValuesIsLoggedAndUsesNone) {
    zentrel::BehaviorInstance* values =
        Script::getActorType(gamerules::kBoulderType)->behaviorValues.find("7");
    ASSERT_NE(values, nullptr);
    values->values.set("20", "wide");  // x plus
    values->values.remove("23");       // controlled animation
    Actor* b = boulder(kCx, kCy);
    frame();
    auto& s = attach(b);
    EXPECT_EQ(s._xplus, 0);
    const std::string who = "Boulder " + std::to_string(b->ID) + " of type " +
                            std::to_string(gamerules::kBoulderType) + " \"Boulder\": ";
    EXPECT_TRUE(log.contains(who + "\"x plus\" is not a number"));
    EXPECT_TRUE(log.contains(who + "no \"controlled animation\""));
    possess(b);
    EXPECT_EQ(b->getAnimation(), "rock") << "possessed, it keeps its picture";
    EXPECT_EQ(attr("rock x plus"), platform::Value(0.0));
}

// A release over a free boulder takes the monster in when its point lies within the reach on both
// axes, strictly: 42 pixels plus the extents of the boulder and of the boulder that holds it.
TEST_F(BoulderFixture, TheMonsterEntersABoulderWithinItsReach) {
    struct Case {
        double dx, dy, xplus, yplus, rockXPlus;
        bool enters;
    };
    const Case cases[] = {
        {41, 0, 0, 0, 0, true},   {42, 0, 0, 0, 0, false},  {-41.9, 0, 0, 0, 0, true},
        {0, 41, 0, 0, 0, true},   {0, -42, 0, 0, 0, false}, {51, 0, 10, 0, 0, true},
        {52, 0, 10, 0, 0, false}, {0, 57, 0, 16, 0, true},  {57, 0, 0, 0, 16, true},
        {10, 45, 0, 0, 0, false}, {45, 10, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy) + " x plus " +
                     std::to_string(c.xplus) + " y plus " + std::to_string(c.yplus) + " rock x plus " +
                     std::to_string(c.rockXPlus));
        Actor* b = boulder(kCx, kCy);
        auto& s = attach(b);
        s._xplus = c.xplus;
        s._yplus = c.yplus;
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", c.rockXPlus);
        leaderAt(kCx + c.dx, kCy + c.dy);
        pointer(kCx, kCy);
        frame();
        click(kCx, kCy);
        if (c.enters) {
            EXPECT_TRUE(attr("release").asBool());
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(1));
            EXPECT_TRUE(playing(111)) << "the passage sound";
            wait(120);
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_FALSE(attr("release").asBool(true));
            EXPECT_EQ(attr("rock x plus"), platform::Value(c.xplus));
            EXPECT_EQ(attr("rock y plus"), platform::Value(c.yplus));
            EXPECT_EQ(s._attached, 0);
            EXPECT_EQ(s._startfollow, 1);
            EXPECT_EQ(b->getAnimation(), "rock control");
            EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), kCx) << "the boulder publishes the monster's point";
        } else {
            wait(120);
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_FALSE(attr("release").asBool(true));
            EXPECT_EQ(s._startfollow, 0);
            EXPECT_EQ(s._attached, 1);
        }
        Script::recycleActor(b);
        frame();
        log.clear();
    }
}

TEST_F(BoulderFixture, MovingToAnotherBoulderFreesTheFirst) {
    Actor* first = boulder(kCx, kCy);
    Actor* second = boulder(kCx + 40, kCy);
    frame();
    possess(first);
    EXPECT_EQ(first->getAnimation(), "rock control");

    // A release over the possessed boulder itself is no entering click.
    click(kCx, kCy);
    wait(120);
    EXPECT_EQ(attach(first)._startfollow, 1);
    EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));

    holdTo(kCx + 40, kCy);
    release(kCx + 40, kCy);
    frame();
    EXPECT_EQ(attr("vorrimgravity"), platform::Value(1));
    frame();
    EXPECT_EQ(attach(first)._startfollow, 0) << "freed by its next drive step";
    EXPECT_EQ(attach(first)._attached, 1);
    EXPECT_EQ(first->getAnimation(), "rock");
    wait(120);
    EXPECT_EQ(attach(second)._startfollow, 1);
    EXPECT_EQ(attach(first)._startfollow, 0);
    EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), kCx + 40);
}

// "release" and "can move" are flags: a Bool true or a non-zero number sets them.
TEST_F(BoulderFixture, AnyReleaseFlagFreesThePossessedBoulder) {
    const platform::Value flags[] = {true, 1, 2.5, false, 0, "1", platform::Value()};
    const bool frees[] = {true, true, true, false, false, false, false};
    for (size_t i = 0; i < std::size(flags); ++i) {
        SCOPED_TRACE("release = " + flags[i].toString());
        Actor* b = boulder(kCx, kCy);
        frame();
        possess(b);
        setAttr("release", flags[i]);
        frame();
        EXPECT_EQ(attach(b)._startfollow, frees[i] ? 0 : 1);
        setAttr("release", false);
        Script::recycleActor(b);
        frame();
    }
}

// Within 15 pixels of the pointer the boulder stands; beyond it rolls 1 faster per 15 pixels, at
// most 10 either way.
TEST_F(BoulderFixture, APossessedBoulderRollsTowardThePointer) {
    struct Case {
        double offset, speed;
    };
    const Case cases[] = {{30, 1},   {10, 0},   {-14.9, 0},  {165, 10},
                          {300, 10}, {-30, -1}, {-300, -10}, {45, 2}};
    Actor* b = boulder(kCx, kCy);
    frame();
    possess(b);
    for (const Case& c : cases) {
        SCOPED_TRACE("pointer " + std::to_string(c.offset) + " px from the centre");
        // Held still while the pointer moves; the release drives it.
        b->setXVelocity(0);
        holdTo(b->getXCenter() + c.offset, b->getYCenter());
        EXPECT_NEAR(b->getXVelocity(), 0, 1e-4);
        release(b->getXCenter() + c.offset, b->getYCenter());
        frame();
        EXPECT_NEAR(b->getXVelocity(), c.speed, 1e-4);
        EXPECT_DOUBLE_EQ(attach(b)._mousex, c.offset);
        EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), b->getXCenter());
        EXPECT_DOUBLE_EQ(attr("y rock").asFloat(), b->getYCenter());
    }
}

// A quick click, its press and release between two frames, takes the monster in as a slow one
// does, and the boulder then rolls toward the pointer.
TEST_F(BoulderFixture, AQuickClickPossessesTheBoulderWhichThenFollowsThePointer) {
    Actor* b = boulder(kCx, kCy);
    frame();
    leaderAt(kCx, kCy);
    pointer(kCx, kCy);
    frames(2);  // the pointer rests on the boulder
    press(kCx, kCy);
    release(kCx, kCy);
    wait(150);
    ASSERT_EQ(attach(b)._startfollow, 1) << "the boulder holds the monster";
    EXPECT_TRUE(attr("can move").asBool());

    moveTo(kCx + 60, kCy);
    EXPECT_DOUBLE_EQ(attach(b)._mousex, 60);
    EXPECT_NEAR(b->getXVelocity(), 3, 1e-4);
    wait(300);
    EXPECT_GT(b->getXCenter(), kCx) << "it rolled toward the pointer";
}

TEST_F(BoulderFixture, HoldingTheButtonKeepsTheSpeedAndTheReleaseResumesDriving) {
    Actor* b = boulder(kCx, kCy);
    frame();
    possess(b);
    holdTo(b->getXCenter() + 30, kCy);
    release(b->getXCenter() + 30, kCy);
    frame();
    ASSERT_NEAR(b->getXVelocity(), 1, 1e-4);
    holdTo(b->getXCenter() + 300, kCy);
    EXPECT_FALSE(attr("can move").asBool(true));
    frames(5);
    EXPECT_NEAR(b->getXVelocity(), 1, 1e-4) << "held: the speed of the press stays";
    release(b->getXCenter() + 300, kCy);
    frame();
    EXPECT_TRUE(attr("can move").asBool());
    EXPECT_NEAR(b->getXVelocity(), 10, 1e-4) << "driven again in the release step";
}

// The exit point lies beside the centre toward the pointer, 22 pixels plus the boulder's extent
// out; on a ground cell it moves 22 pixels out instead, and it must end on a ground cell. When
// that nearer point is in the open, the straight cell on the pointer's side still lets it out.
TEST_F(BoulderFixture, TheMonsterLeavesForAGroundCellBesideTheBoulder) {
    struct Case {
        std::vector<std::pair<int, int>> cells;  // ground (row, column)
        bool leaves;
        double exitX;
    };
    // The centre (200, 100), x plus 10, the pointer at (260, 103) over the ground cell (3, 8).
    const Case cases[] = {
        {{{3, 8}, {3, 7}, {3, 6}}, true, 222}, {{{3, 8}, {3, 7}}, true, 232},
        {{{3, 8}, {3, 6}}, false, 232},        {{{3, 8}}, false, 232},
        {{{3, 7}, {3, 6}}, false, 0},
    };
    watch(types::VORRIM);
    watch(types::SKIN);
    watch(types::HIDDEN_SKIN);
    for (const Case& c : cases) {
        SCOPED_TRACE("ground cells " + std::to_string(c.cells.size()) + ", first column " +
                     std::to_string(c.cells.front().second));
        Actor* b = boulder(kCx, kCy);
        auto& s = attach(b);
        s._xplus = 10;
        propUnder(b);
        frame();
        possess(b);
        holdTo(260, 103);
        // The ground comes with the release: the boulder overlaps it only once the monster left.
        for (auto [row, col] : c.cells) ground(row, col);
        release(260, 103);
        frame();
        EXPECT_DOUBLE_EQ(s._spawndirection, c.exitX);
        EXPECT_DOUBLE_EQ(s._spawndirectiony, c.exitX ? 100 : 0);
        if (c.leaves) {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_EQ(attr("rock x plus"), platform::Value(0));
            EXPECT_EQ(s._startfollow, 0);
            EXPECT_EQ(s._attached, 1);
            EXPECT_EQ(b->getAnimation(), "rock");
            // On the top-left corner of the exit cell.
            ASSERT_EQ(createdAt[types::VORRIM].size(), 1u);
            EXPECT_NEAR(createdAt[types::VORRIM][0].first, std::floor(c.exitX / 32) * 32, 1e-3);
            EXPECT_NEAR(createdAt[types::VORRIM][0].second, 96, 1e-3);
            // The followers come out at the boulder's centre.
            ASSERT_EQ(createdAt[types::SKIN].size(), 1u);
            ASSERT_EQ(createdAt[types::HIDDEN_SKIN].size(), 2u);
            for (const auto& at : {createdAt[types::SKIN][0], createdAt[types::HIDDEN_SKIN][0],
                                   createdAt[types::HIDDEN_SKIN][1]}) {
                EXPECT_NEAR(at.first, kCx, 1e-3);
                EXPECT_NEAR(at.second, kCy, 1e-3);
            }
            auto skins = live(types::SKIN);
            ASSERT_EQ(skins.size(), 1u);
            EXPECT_EQ(skins[0]->getValue("Follow the Mouse Copy", "_Speed"), platform::Value(330.0));
            auto hidden = live(types::HIDDEN_SKIN);
            ASSERT_EQ(hidden.size(), 2u);
            std::vector<double> speeds;
            for (Actor* h : hidden)
                speeds.push_back(h->getValue("Follow the Mouse Copy", "_Speed").asFloat());
            std::sort(speeds.begin(), speeds.end());
            EXPECT_EQ(speeds, (std::vector<double>{260, 300}));
        } else {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_EQ(s._startfollow, 1);
            EXPECT_TRUE(createdAt[types::VORRIM].empty());
            EXPECT_TRUE(createdAt[types::SKIN].empty());
        }
        // A fresh screen for the next case.
        for (auto [row, col] : c.cells) Script::removeTileAt(row, col, 1, "tile");
        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN, gamerules::kArchaeologistType}) {
            for (Actor* a : live(type)) Script::recycleActor(a);
            createdAt[type].clear();
        }
        Script::recycleActor(b);
        frame();
    }
}

// A boulder at rest on the ground (its centre over the middle of column 6, 15 pixels above the
// floor of row 4) and the button released over ground off to a side: the exit cell the rule
// picks lies diagonally out toward the pointer; where that cell is open air, the monster leaves
// for the straight cell on the pointer's side that is ground, the one toward the pointer's farther
// offset first; with none, it stays.
TEST_F(BoulderFixture, AnExitInTheOpenFallsBackToTheStraightCellOnThePointersSide) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;  // ground (row, column)
        double mx, my;
        bool leaves;
        double leaderX, leaderY;
    };
    constexpr double cx = 208, cy = 113;
    const Case cases[] = {
        {"past a ledge's edge, the pointer in the floor below",
         {{4, 5}, {4, 6}, {6, 8}},
         260,
         200,
         true,
         192,
         128},
        {"past a ledge's edge, the pointer far off to the side", {{4, 6}, {5, 10}}, 330, 170, true, 192, 128},
        {"against a wall, the pointer up and aside", {{3, 7}, {1, 8}}, 270, 50, true, 224, 96},
        {"against a wall, the pointer more up than aside", {{3, 7}, {2, 6}, {0, 8}}, 260, 20, true, 192, 64},
        {"the diagonal cell is ground", {{4, 6}, {4, 7}, {6, 8}}, 260, 200, true, 224, 128},
        {"no ground beside the boulder", {{6, 8}}, 260, 200, false, 0, 0},
    };
    watch(types::VORRIM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* b = boulder(cx, cy);
        propUnder(b);
        frame();
        possess(b);
        holdTo(c.mx, c.my);
        for (auto [row, col] : c.cells) ground(row, col);
        release(c.mx, c.my);
        frame();
        if (c.leaves) {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_EQ(attach(b)._startfollow, 0);
            ASSERT_EQ(createdAt[types::VORRIM].size(), 1u);
            EXPECT_NEAR(createdAt[types::VORRIM][0].first, c.leaderX, 1e-3);
            EXPECT_NEAR(createdAt[types::VORRIM][0].second, c.leaderY, 1e-3);
        } else {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_EQ(attach(b)._startfollow, 1);
            EXPECT_TRUE(createdAt[types::VORRIM].empty());
        }
        for (auto [row, col] : c.cells) Script::removeTileAt(row, col, 1, "tile");
        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN, gamerules::kArchaeologistType}) {
            for (Actor* a : live(type)) Script::recycleActor(a);
            createdAt[type].clear();
        }
        setAttr("vorrimgravity", 0);
        Script::recycleActor(b);
        frame();
    }
}

// With the pointer within 16 pixels of the centre on both axes the monster leaves sideways, or
// straight up or down when the pointer is level with the centre.
TEST_F(BoulderFixture, ThePointerOnTheBoulderChoosesTheNearestSide) {
    struct Case {
        double mx, my, exitX, exitY;
    };
    const Case cases[] = {
        {205, 95, 218, 100}, {200, 95, 200, 82}, {200, 105, 200, 118}, {190, 108, 182, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pointer (" + std::to_string(c.mx) + ", " + std::to_string(c.my) + ")");
        Actor* b = boulder(kCx, kCy);
        propUnder(b);
        frame();
        possess(b);
        holdTo(c.mx, c.my);
        const int row = Script::getTilePosition(1, c.my), col = Script::getTilePosition(0, c.mx);
        ground(row, col);
        release(c.mx, c.my);
        frame();
        EXPECT_DOUBLE_EQ(attach(b)._spawndirection, c.exitX);
        EXPECT_DOUBLE_EQ(attach(b)._spawndirectiony, c.exitY);
        Script::removeTileAt(row, col, 1, "tile");
        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN, gamerules::kArchaeologistType})
            for (Actor* a : live(type)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
        Script::recycleActor(b);
        frame();
    }
}

TEST_F(BoulderFixture, NoExitWithoutGroundUnderThePointerOrWithoutTheMonsterInside) {
    Actor* b = boulder(kCx, kCy);
    propUnder(b);
    frame();
    possess(b);
    ground(3, 7);
    watch(types::VORRIM);
    // No ground under the pointer.
    click(280, 40);
    EXPECT_EQ(attach(b)._startfollow, 1);
    EXPECT_TRUE(createdAt[types::VORRIM].empty());
    // "vorrimgravity" must hold the number 2.
    for (const platform::Value& mode : {platform::Value("2"), platform::Value(true), platform::Value()}) {
        SCOPED_TRACE("vorrimgravity = " + mode.toString());
        setAttr("vorrimgravity", mode);
        click(240, 100);
        EXPECT_EQ(attach(b)._startfollow, 1);
        EXPECT_TRUE(createdAt[types::VORRIM].empty());
    }
    setAttr("vorrimgravity", 2.0);
    click(240, 100);
    EXPECT_EQ(attach(b)._startfollow, 0);
    EXPECT_EQ(createdAt[types::VORRIM].size(), 1u);
}

// Terrain hit on a side, and not on the bottom, pushes the boulder 2 pixels away and stops its
// driving for 500 ms.
TEST_F(BoulderFixture, TerrainOnASidePushesTheBoulderBack) {
    struct Case {
        bool left, right, bottom, terrain;
        double moved;
    };
    const Case cases[] = {
        {true, false, false, true, 2},  {false, true, false, true, -2}, {true, true, false, true, 2},
        {true, false, true, true, 0},   {false, true, true, true, 0},   {false, false, false, true, 0},
        {true, false, false, false, 0},
    };
    ground(10, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("left ") + (c.left ? "1" : "0") + " right " + (c.right ? "1" : "0") +
                     " bottom " + (c.bottom ? "1" : "0") + (c.terrain ? " terrain" : " boulder"));
        Actor* b = boulder(kCx, kCy);
        Actor* other = c.terrain ? groundActor() : boulder(kCx + 100, kCy);
        frame();
        b->setXVelocity(4);
        const double x = b->getX(true);
        collide(b, other, c.left, c.right, c.bottom);
        EXPECT_DOUBLE_EQ(b->getX(true), x + c.moved);
        EXPECT_EQ(attach(b)._nope, c.moved != 0);
        EXPECT_NEAR(b->getXVelocity(), c.moved != 0 ? 0 : 4, 1e-4);
        Script::recycleActor(b);
        if (!c.terrain) Script::recycleActor(other);
        frame();
    }
}

TEST_F(BoulderFixture, APushedBoulderIsNotDrivenFor500Ms) {
    ground(10, 20);
    Actor* b = boulder(kCx, kCy);
    frame();
    possess(b);
    collide(b, groundActor(), true, false, false);
    moveTo(b->getXCenter() + 60, kCy);
    frames(43);
    EXPECT_TRUE(attach(b)._nope);
    EXPECT_NEAR(b->getXVelocity(), 0, 1e-4);
    wait(80);
    EXPECT_FALSE(attach(b)._nope);
    ASSERT_GT(attach(b)._mousex, 15);
    EXPECT_NEAR(b->getXVelocity(), attach(b)._mousex / 15 - 1, 1e-4) << "driven again";
}

TEST_F(BoulderFixture, RollingAndFallingAreMarkedAfterAWhile) {
    Actor* b = boulder(kCx, kCy);
    frame();
    auto& s = attach(b);
    b->setXVelocity(2);
    wait(60);
    EXPECT_FALSE(s._moving);
    wait(80);
    EXPECT_TRUE(s._moving);
    b->setXVelocity(0);
    wait(150);
    EXPECT_TRUE(s._moving) << "still 200 ms after it stops";
    wait(100);
    EXPECT_FALSE(s._moving);

    b->setYVelocity(0.5);
    wait(200);
    EXPECT_FALSE(s._falling) << "slower than 1 is no fall";
    b->setYVelocity(3);
    wait(60);
    EXPECT_FALSE(s._falling);
    wait(80);
    EXPECT_TRUE(s._falling);
    b->setYVelocity(0);
    wait(200);
    EXPECT_TRUE(s._falling) << "only a landing ends the fall";
}

// A falling boulder that lands on the ground shakes the screen, sounds on channel 6, raises dust
// beside it and frightens the archaeologists nearer than 60 pixels on the floor it lands on, each
// away from the boulder: not one on a floor below, across a crack or behind a wall.
TEST_F(BoulderFixture, ALandingOnTheGroundFrightensTheArchaeologistsNearIt) {
    // The floor's top at 128 (row 4): the boulder's centre 15 over it, a man's 16.
    constexpr double kTop = 4 * gamerules::kCell, kOn = kTop - 15, kMan = kTop - 16;
    struct Case {
        const char* what;
        int lowFrom, lowTo;  // these columns of the floor are a step lower
        int crack, wall;     // a column without floor, one with rock on the floor
        double x, y;         // the archaeologist's centre
        const char* heard;
    };
    const Case cases[] = {
        {"on its floor, 59 to its left", -1, -1, -1, -1, kCx - 59, kMan, "_customEvent_scaredl"},
        {"on its floor, 59 to its right", -1, -1, -1, -1, kCx + 59, kMan, "_customEvent_scaredr"},
        {"on its floor, 60 away", -1, -1, -1, -1, kCx - 60, kMan, nullptr},
        {"a step below, 50 to its left", 0, 4, -1, -1, kCx - 50, kMan + gamerules::kCell, nullptr},
        {"across a crack", -1, -1, 7, -1, kCx + 59, kMan, nullptr},
        {"behind a wall", -1, -1, -1, 7, kCx + 59, kMan, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        stage.reset();
        SetUp();
        for (int col = 0; col < 27; ++col)
            if (col != c.crack) ground(col >= c.lowFrom && col <= c.lowTo ? 5 : 4, col);
        if (c.wall >= 0) ground(3, c.wall);
        Actor* b = boulder(kCx, kOn);
        gamerules::PatrolSpy& spy = archaeologist(c.x, c.y);
        spy.actor->setIgnoreGravity(true);
        frame();
        auto& s = attach(b);
        s._xplus = 10;
        s._yplus = 4;
        s._falling = true;
        watch(types::LANDING);
        log.clear();
        collide(b, groundActor(), false, false, true);
        EXPECT_FALSE(s._falling);
        EXPECT_TRUE(engine->isShaking);
        EXPECT_DOUBLE_EQ(engine->shakeIntensity, 0.005);
        EXPECT_EQ(engine->shakeTimer, 500);
        EXPECT_DOUBLE_EQ(engine->channels[6]->volume, 0.6);
        EXPECT_TRUE(playing(104)) << "the landing sound";
        EXPECT_EQ(engine->channels[6]->currentClip, Script::getSound(104));
        ASSERT_EQ(createdAt[types::LANDING].size(), 1u);
        EXPECT_NEAR(createdAt[types::LANDING][0].first, b->getX(true) - 16 + 10, 1e-3);
        EXPECT_NEAR(createdAt[types::LANDING][0].second, b->getY(true) + 8, 1e-3);
        if (c.heard)
            EXPECT_EQ(spy.heard, std::vector<std::string>{c.heard});
        else
            EXPECT_TRUE(spy.heard.empty());

        // Landed: a second contact on the bottom does nothing.
        engine->stopShakingScreen();
        collide(b, groundActor(), false, false, true);
        EXPECT_FALSE(engine->isShaking);
        EXPECT_EQ(createdAt[types::LANDING].size(), 1u);
        EXPECT_EQ(spy.heard.size(), c.heard ? 1u : 0u);
        createdAt.clear();
        created.clear();
    }
}

TEST_F(BoulderFixture, ALandingOnABoulderOnlyShakesAndSounds) {
    Actor* b = boulder(kCx, kCy);
    Actor* below = boulder(kCx, kCy + 100);
    gamerules::PatrolSpy& spy = archaeologist(kCx - 40, kCy);
    frame();
    attach(b)._falling = true;
    watch(types::LANDING);
    log.clear();
    // Not on its bottom: nothing.
    collide(b, below, true, false, false);
    EXPECT_FALSE(engine->isShaking);
    EXPECT_TRUE(attach(b)._falling);
    collide(b, below, false, false, true);
    EXPECT_TRUE(engine->isShaking);
    EXPECT_FALSE(attach(b)._falling);
    EXPECT_EQ(engine->channels[6]->currentClip, Script::getSound(104));
    EXPECT_TRUE(createdAt[types::LANDING].empty()) << "no dust";
    EXPECT_TRUE(spy.heard.empty());
}

TEST_F(BoulderFixture, AFallingBoulderLandsOnTheGround) {
    for (int col = 4; col < 9; ++col) ground(10, col);
    Script::setGravity(0, 10);
    Actor* b = boulder(kCx, 200);
    gamerules::PatrolSpy& spy = archaeologist(kCx + 40, 10 * 32 - 16);
    frame();
    auto& s = attach(b);
    bool fell = false;
    for (int i = 0; i < 200 && !engine->isShaking; ++i) {
        frame();
        fell = fell || s._falling;
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(engine->isShaking) << "it landed";
    EXPECT_FALSE(s._falling);
    EXPECT_EQ(live(types::LANDING).size(), 1u);
    EXPECT_EQ(spy.heard, std::vector<std::string>{"_customEvent_scaredr"});
}

// A boulder meets an archaeologist when their centres lie within 20 pixels plus the boulder's
// extent on both axes, strictly; 150 ms later it is bloodied.
TEST_F(BoulderFixture, ABoulderThatMeetsAnArchaeologistIsBloodied) {
    struct Case {
        double dx, dy, xplus, yplus;
        bool meets;
    };
    const Case cases[] = {{25, 0, 10, 0, true},  {29, 0, 10, 0, true},   {30, 0, 10, 0, false},
                          {-29, 0, 10, 0, true}, {0, 35, 0, 16, true},   {0, 36, 0, 16, false},
                          {22, 0, 0, 0, false},  {29, 35, 10, 16, true}, {29, 36, 10, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("archaeologist at (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
        Actor* b = boulder(kCx, kCy);
        auto& s = attach(b);
        s._xplus = c.xplus;
        s._yplus = c.yplus;
        archaeologist(kCx + c.dx, kCy + c.dy);
        frame();
        Actor* a = live(gamerules::kArchaeologistType).front();
        // They meet in one step only.
        Script::recycleActor(a);
        wait(120);
        EXPECT_FALSE(s._blood2);
        wait(60);
        EXPECT_EQ(s._blood2, c.meets);
        EXPECT_EQ(s._bloodtrail, c.meets);
        EXPECT_EQ(b->getAnimation(), c.meets ? "rock blood" : "rock");
        wait(300);
        EXPECT_FALSE(s._bloodtrail) << "the trail ends 300 ms after the blood";
        EXPECT_EQ(s._blood2, c.meets) << "blood stays";
        Script::recycleActor(b);
        frame();
    }
}

TEST_F(BoulderFixture, ABloodiedBoulderKeepsItsBloodWhenPossessedAndFreed) {
    Actor* b = boulder(kCx, kCy);
    auto& s = attach(b);
    s._xplus = 10;
    frame();
    possess(b);
    ASSERT_EQ(b->getAnimation(), "rock control");
    archaeologist(kCx + 25, kCy);
    frame();
    Script::recycleActor(live(gamerules::kArchaeologistType).front());
    wait(200);
    EXPECT_TRUE(s._blood2);
    EXPECT_EQ(b->getAnimation(), "rock control blood");
    setAttr("release", true);
    frame();
    setAttr("release", false);
    EXPECT_EQ(b->getAnimation(), "rock blood");
    possess(b);
    EXPECT_EQ(b->getAnimation(), "rock control blood");
}

// While the trail lasts, a boulder rolling faster than 3 stamps the blood image on the layer
// "tile" every 200 ms.
TEST_F(BoulderFixture, ABloodyBoulderRollingFastLeavesATrail) {
    struct Case {
        double speed;
        bool stamps;
    };
    const Case cases[] = {{3, false}, {-3, false}, {-3.5, true}, {3.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x speed " + std::to_string(c.speed));
        Actor* b = boulder(kCx, kCy);
        auto& s = attach(b);
        s._xplus = 10;
        s._yplus = 4;
        frame();
        const size_t before = stamps().size();
        s._bloodtrail = true;
        b->setXVelocity(c.speed);
        wait(210);
        const auto after = stamps();
        if (c.stamps) {
            ASSERT_EQ(after.size(), before + 1);
            const double x = after.back()->get_imgX(), y = after.back()->get_imgY();
            EXPECT_NEAR(x, std::trunc(b->getX(true)) + 10, 3);
            EXPECT_NEAR(y, std::trunc(b->getYCenter()) + 4, 1);
        } else {
            EXPECT_EQ(after.size(), before);
        }
        s._bloodtrail = false;
        wait(210);
        EXPECT_EQ(stamps().size(), after.size()) << "no trail, no stamp";
        Script::recycleActor(b);
        frame();
    }
}

// A possessed boulder rolled at rest along the floor toward an archaeologist or a soldier
// standing on it frightens him once it comes within 96 pixels; their centres are a pixel or two
// apart in height. One standing a floor higher, on a block beside the boulder's way, stays calm.
TEST_F(BoulderFixture, ARolledBoulderFrightensTheIntrudersOnItsFloor) {
    struct Case {
        const char* what;
        int intruder, boulderType;
        const char* mind;
        bool onABlock;
        bool scared;
    };
    const Case cases[] = {
        {"archaeologist, boulder", gamerules::kArchaeologistType, gamerules::kBoulderType,
         "Back and Forth Horizontally", false, true},
        {"soldier, boulder", 125, gamerules::kBoulderType, "Back and Forth Horizontally soldier", false,
         true},
        {"archaeologist, long boulder", gamerules::kArchaeologistType, gamerules::kLongBoulderType,
         "Back and Forth Horizontally", false, true},
        {"soldier, long boulder", 125, gamerules::kLongBoulderType, "Back and Forth Horizontally soldier",
         false, true},
        {"archaeologist a floor higher", gamerules::kArchaeologistType, gamerules::kBoulderType,
         "Back and Forth Horizontally", true, false},
        {"soldier a floor higher", 125, gamerules::kBoulderType, "Back and Forth Horizontally soldier", true,
         false},
    };
    constexpr int floorRow = 10;
    constexpr double floor = floorRow * gamerules::kCell;
    Script::setGravity(0, 10);
    for (int col = 0; col < 27; ++col) ground(floorRow, col);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.onABlock) ground(floorRow - 1, 15);
        // Both stand on their floors: a fall of a few pixels would already kill an intruder.
        Actor* b = place(c.boulderType, 200, floor - 18);
        Actor* intruder = place(c.intruder, 15.5 * gamerules::kCell, (c.onABlock ? floor - 32 : floor) - 16);
        wait(500);
        possess(b, c.boulderType == gamerules::kBoulderType ? "attach" : "attachlong");
        moveTo(b->getXCenter() + 100, b->getYCenter());
        bool scared = false;
        for (int i = 0; i < 300 && !scared; ++i) {
            moveTo(b->getXCenter() + 100, b->getYCenter());
            scared = Script::asBoolean(intruder->getValue(c.mind, "_scared"));
        }
        EXPECT_EQ(scared, c.scared);
        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN})
            for (Actor* a : live(type)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
        Script::recycleActor(b);
        Script::recycleActor(intruder);
        if (c.onABlock) Script::removeTileAt(floorRow - 1, 15, 1, "tile");
        frame();
    }
}

TEST_F(BoulderFixture, ADisabledBehaviourTakesNoMonster) {
    Actor* b = boulder(kCx, kCy);
    frame();
    b->disableBehavior("attach");
    leaderAt(kCx, kCy);
    click(kCx, kCy);
    wait(120);
    EXPECT_EQ(attach(b)._startfollow, 0);
    EXPECT_FALSE(attr("release").asBool(false));
}

// The Vorrim is in one place. While it passes into a boulder (the 100 ms after the click) a release
// over another boulder, or over the one it is leaving, does nothing: quick clicks between two
// boulders leave one of them holding it and the other free, whether it came from the ground or
// from a boulder. From 100 ms on, a click passes it on as ever.
TEST_F(BoulderFixture, AClickWhileTheVorrimPassesIntoABoulderTakesItNowhere) {
    struct Case {
        bool fromABoulder;
        int gapMs;  // from the first release to the second
        bool passesOn;
    };
    const Case cases[] = {{true, 20, false},  {true, 60, false},  {true, 90, false},
                          {false, 20, false}, {false, 60, false}, {true, 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromABoulder ? "from a boulder" : "from the ground") << ", "
                                        << c.gapMs << " ms apart");
        // Each within the reach of the others.
        Actor* first = boulder(kCx, kCy);
        Actor* second = boulder(kCx + 40, kCy);
        Actor* third = boulder(kCx + 20, kCy - 36);
        frame();
        if (c.fromABoulder)
            possess(first);
        else
            leaderAt(kCx, kCy);
        click(kCx + 40, kCy);       // into the second
        wait(c.gapMs - 20);         // a click takes two steps, its release in the second
        click(kCx + 20, kCy - 36);  // and at once into the third
        wait(300);
        std::vector<Actor*> holding;
        for (Actor* b : {first, second, third})
            if (attach(b)._startfollow == 1) holding.push_back(b);
        ASSERT_EQ(holding.size(), 1u) << "boulders that hold the Vorrim";
        EXPECT_EQ(holding[0], c.passesOn ? third : second);
        EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
        for (Actor* b : {first, second, third})
            EXPECT_EQ(b->getAnimation(), b == holding[0] ? "rock control" : "rock");
        EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), holding[0]->getXCenter());

        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN, gamerules::kBoulderType,
                         gamerules::kArchaeologistType})
            for (Actor* a : live(type)) Script::recycleActor(a);
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", 0);
        frame();
    }
}

// The Vorrim leaves a boulder only while the boulder rests on something: the ground, another
// boulder, a body. One in flight keeps it, however near the release in the ground, and so does
// one carried down by the man it rests on. And it leaves
// past a side, or past a corner only into rock that goes on round to a side: rock that meets the
// boulder's place at a corner alone is no way out, as it joins no other rock so.
TEST_F(BoulderFixture, TheVorrimLeavesOnlyABoulderAtRestAndNeverThroughACorner) {
    enum Bearer { FLOOR, BODY, BODY_GONE, BODY_FALLING };
    struct Case {
        const char* what;
        Bearer bearer;
        std::vector<std::pair<int, int>> cells;  // ground (row, column) besides the floor
        double mx, my;
        bool leaves;
    };
    // The boulder's centre (208, 113): its frame spans x 192-224, y 97-129; the floor, when it
    // has one, is the cell (4, 6) under it.
    const Case cases[] = {
        {"on the floor, the pointer in the wall beside it", FLOOR, {{3, 7}}, 240, 113, true},
        {"held up on a man, the pointer in the wall beside it", BODY, {{3, 7}}, 240, 113, true},
        {"falling since the man under it went, the pointer in the wall beside it",
         BODY_GONE,
         {{3, 7}},
         240,
         113,
         false},
        {"on a man who falls, the pointer in the wall beside it", BODY_FALLING, {{3, 7}}, 240, 113, false},
        {"on the floor, the pointer in rock off its top corner", FLOOR, {{2, 7}}, 240, 90, false},
        {"on the floor, the pointer off its top corner in a wall that goes down beside it",
         FLOOR,
         {{2, 7}, {3, 7}},
         240,
         90,
         true},
        {"on a floor that goes on, the pointer in it off its bottom corner", FLOOR, {{4, 7}}, 240, 140, true},
    };
    watch(types::VORRIM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* b = boulder(208, 113);
        std::vector<std::pair<int, int>> cells = c.cells;
        if (c.bearer == FLOOR) cells.emplace_back(4, 6);
        for (auto [row, col] : cells) ground(row, col);
        Actor* man = c.bearer == FLOOR ? nullptr : propUnder(b);
        frame();
        possess(b);
        holdTo(c.mx, c.my);
        if (c.bearer == BODY_GONE) {
            Script::recycleActor(man);
            frames(2);
        }
        if (c.bearer == BODY_FALLING) {
            // He drops, and the boulder on him with him: it rests on him all the way down. The
            // plain screen has no gravity of its own.
            const zentrel::Vec2 before = Script::getGravity();
            Script::setGravity(0, 20);
            for (int i = 0; i < 8; ++i) {
                man->setYVelocity(6);
                frame();
            }
            Script::setGravity(before.x, before.y);
            ASSERT_GT(b->getYVelocity(), 1) << "the boulder falls with him";
        }
        release(c.mx, c.my);
        frame();
        EXPECT_EQ(attach(b)._startfollow, c.leaves ? 0 : 1);
        EXPECT_EQ(createdAt[types::VORRIM].size(), c.leaves ? 1u : 0u) << "leading actors made";
        for (auto [row, col] : cells) Script::removeTileAt(row, col, 1, "tile");
        for (int type : {types::VORRIM, types::SKIN, types::HIDDEN_SKIN, gamerules::kBoulderType,
                         gamerules::kArchaeologistType})
            for (Actor* a : live(type)) Script::recycleActor(a);
        createdAt[types::VORRIM].clear();
        setAttr("vorrimgravity", 0);
        frame();
    }
}

// The 300 ms freeze after a soldier's devour stops the game, not the player's hand: a quick click
// in the ground beside the boulder during it lets the Vorrim out once the freeze is over, as the
// player meant.
TEST_F(BoulderFixture, AClickDuringTheFreezeAfterASoldiersDevourIsHeardAfterIt) {
    constexpr int kSoldierType = 125;
    Actor* b = boulder(208, 113);
    ground(4, 5);
    ground(4, 6);
    ground(3, 7);  // the wall beside it
    frame();
    possess(b);
    watch(types::VORRIM);
    // A soldier on the floor on its other side, within the Vorrim's reach from inside it.
    ASSERT_NE(place(kSoldierType, 208 - 26, 112), nullptr);
    wait(300);
    ASSERT_TRUE(engine->isPaused()) << "the freeze";
    pointer(240, 113);
    press(240, 113);
    release(240, 113);
    frames(3);
    EXPECT_TRUE(createdAt[types::VORRIM].empty()) << "not while frozen";
    wait(400);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(attach(b)._startfollow, 0) << "the click let the Vorrim out";
    EXPECT_EQ(createdAt[types::VORRIM].size(), 1u);
}

}  // namespace
