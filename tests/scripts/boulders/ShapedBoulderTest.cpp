// The tall and the long boulder: the monster enters one within a reach shaped like the boulder,
// drives it at three speeds, and leaves it through its two narrow ends onto the ground under the
// pointer, coming out with six bodies; while it is inside, the boulder's extents widen the reach
// of the next boulder; terrain on a side pushes the boulder back as it does the ordinary one.

#include <string>
#include <vector>

#include "BoulderFixture.h"
#include "io/Data.h"
#include "models/Sprite.h"

namespace {

using gamerules::BoulderFixture;
namespace types = scripts::types;
using zentrel::Actor;
using zentrel::Script;

// What a test needs to know of the two kinds.
struct ShapeKind {
    int type;
    const char* behaviour;
    const char* freeAnimation;
    const char* possessedAnimation;
    double offsetX, offsetY;  // "rock x plus" and "rock y plus" while it holds the monster
};
const ShapeKind TALL{gamerules::kTallBoulderType, "attachtall", "tall rock", "tall rock control", 0, 33};
const ShapeKind LONG{gamerules::kLongBoulderType, "attachlong", "long rock", "long rock control", 33, 0};

using gamerules::kCx;
using gamerules::kCy;

class ShapedBoulder : public BoulderFixture {
protected:
    // A field of the boulder's behaviour, read by name as other behaviours read it.
    static platform::Value field(Actor* b, const ShapeKind& k, const char* name) {
        return b->getValue(k.behaviour, name);
    }
    static double number(Actor* b, const ShapeKind& k, const char* name) {
        return field(b, k, name).asFloat();
    }

    // A fresh screen for the next case of a table.
    void clearScreen(Actor* b) {
        for (int type : {0, 16, gamerules::kArchaeologistType}) {
            for (Actor* a : live(type)) Script::recycleActor(a);
            createdAt[type].clear();
            created[type].clear();
        }
        Script::recycleActor(b);
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", 0);
        setAttr("rock y plus", 0);
        frame();
        log.clear();
    }
};

TEST_F(ShapedBoulder, ATallOrLongBoulderStartsFreeWithItsPicture) {
    for (const ShapeKind& k : {TALL, LONG}) {
        SCOPED_TRACE(k.behaviour);
        Actor* b = place(k.type, kCx, kCy);
        frame();
        EXPECT_EQ(number(b, k, "_attached"), 1);
        EXPECT_EQ(number(b, k, "_startfollow"), 0);
        EXPECT_EQ(field(b, k, "_nope"), platform::Value(false));
        EXPECT_DOUBLE_EQ(number(b, k, "_ScreenDiagonal"), gamerules::kScreenDiagonal);
        EXPECT_EQ(b->getAnimation(), k.freeAnimation);
        for (const std::string& line : log.texts())
            EXPECT_EQ(line.find("its sprite has no"), std::string::npos) << line;
        clearScreen(b);
    }
}

// A boulder's start leaves "release" as it finds it, of every kind: a boulder made between a click
// on a reachable boulder and that boulder's taking of the monster does not undo the click. The
// level's start resets the flag, once, for the whole run.
TEST_F(ShapedBoulder, ABouldersStartLeavesReleaseAlone) {
    for (const int type : {gamerules::kBoulderType, TALL.type, LONG.type}) {
        for (const bool release : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", \"release\" " << release);
            setAttr("release", release);
            Actor* b = place(type, kCx, kCy);
            EXPECT_EQ(attr("release"), platform::Value(release));
            Script::recycleActor(b);
        }
    }
}

// Three strict tests on the distances of the monster from the centre: |dx| + |dy| within 82, |dy|
// within the reach Y and |dx| within the reach X, each widened by the extents of the boulder that
// holds the monster ("rock x plus", "rock y plus"; missing or no number: none).
TEST_F(ShapedBoulder, TheMonsterEntersWithinTheBouldersReach) {
    struct Case {
        const ShapeKind* kind;
        double dx, dy;
        platform::Value rockXPlus, rockYPlus;
        bool enters;
    };
    const Case cases[] = {
        {&TALL, 40, -70, 0, 0, false},  // 110: not near enough
        {&TALL, 30, -45, 0, 0, true},   // 75, 45 < 82, 30 < 48
        {&LONG, 30, -45, 0, 0, true},   // 75, 45 < 48, 30 < 82
        {&TALL, 30, -52, 0, 0, false},  // 82 is not < 82; the other two hold
        {&TALL, 47.9, 0, 0, 0, true},
        {&TALL, -48, 0, 0, 0, false},
        {&TALL, 0, 81.9, 0, 0, true},
        {&LONG, 0, 47.9, 0, 0, true},
        {&LONG, 0, -48, 0, 0, false},
        {&LONG, -81.9, 0, 0, 0, true},
        {&LONG, 70, 0, 33, 0, true},   // held by a long boulder
        {&TALL, 0, 100, 0, 33, true},  // held by a tall boulder: 100 < 115
        {&TALL, 0, 115, 0, 33, false},
        {&LONG, 0, 60, 0, 33, true},
        {&LONG, 0, 60, platform::Value(), platform::Value(), false},
        {&LONG, 0, 60, "33", "33", false},  // texts are no extents
        // An extent that is missing or no number is none, also in the sum of the first test.
        {&TALL, 30, 45, platform::Value(), platform::Value(), true},
        {&TALL, 30, 45, "33", "33", true},
        {&LONG, 45, 30, std::nan(""), std::nan(""), true},
        {&TALL, 30, 45, std::nan(""), 0, true},
        {&LONG, 45, 30, 0, std::nan(""), true},
        {&LONG, 0, 60, std::nan(""), std::nan(""), false},
    };
    for (const Case& c : cases) {
        const ShapeKind& k = *c.kind;
        SCOPED_TRACE(std::string(k.behaviour) + " dx " + std::to_string(c.dx) + " dy " +
                     std::to_string(c.dy) + " rock x plus " + c.rockXPlus.toString() + " rock y plus " +
                     c.rockYPlus.toString());
        Actor* b = place(k.type, kCx, kCy);
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", c.rockXPlus);
        setAttr("rock y plus", c.rockYPlus);
        leaderAt(kCx + c.dx, kCy + c.dy);
        pointer(kCx, kCy);
        frame();
        click(kCx, kCy);
        if (c.enters) {
            EXPECT_TRUE(attr("release").asBool());
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(1));
            EXPECT_FALSE(playing(111)) << "these boulders take the monster in silence";
            EXPECT_EQ(number(b, k, "_startfollow"), 0) << "possessed only 100 ms later";
            wait(120);
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_FALSE(attr("release").asBool(true));
            EXPECT_EQ(attr("rock x plus"), platform::Value(k.offsetX));
            EXPECT_EQ(attr("rock y plus"), platform::Value(k.offsetY));
            EXPECT_EQ(number(b, k, "_attached"), 0);
            EXPECT_EQ(number(b, k, "_startfollow"), 1);
            EXPECT_EQ(b->getAnimation(), k.possessedAnimation);
            EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), kCx) << "the boulder publishes the monster's point";
            EXPECT_DOUBLE_EQ(attr("y rock").asFloat(), kCy);
        } else {
            wait(120);
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_FALSE(attr("release").asBool(true));
            EXPECT_EQ(number(b, k, "_startfollow"), 0);
            EXPECT_EQ(number(b, k, "_attached"), 1);
            EXPECT_EQ(b->getAnimation(), k.freeAnimation);
        }
        clearScreen(b);
    }
}

// A tall or long boulder takes part in the boulders' one cycle: the monster moves on from it to an
// ordinary boulder, within a reach its extents widen, and that frees it.
TEST_F(ShapedBoulder, TheMonsterMovesOnToAnOrdinaryBoulderWithinTheWidenedReach) {
    struct Case {
        const ShapeKind* kind;
        double dx, dy;
        bool enters;
    };
    // An ordinary boulder reaches 42 and the extents of the boulder that holds the monster.
    const Case cases[] = {{&TALL, 0, 73, true}, {&TALL, 0, -77, false}, {&TALL, 42, 0, false},
                          {&LONG, 73, 0, true}, {&LONG, -77, 0, false}, {&LONG, 0, 42, false}};
    for (const Case& c : cases) {
        const ShapeKind& k = *c.kind;
        SCOPED_TRACE(std::string(k.behaviour) + " to a boulder at dx " + std::to_string(c.dx) + " dy " +
                     std::to_string(c.dy));
        Actor* shaped = place(k.type, kCx, kCy);
        Actor* ordinary = boulder(kCx + c.dx, kCy + c.dy);
        frame();
        possess(shaped, k.behaviour);
        // The button held while the pointer goes over, so that the possessed boulder stays where
        // it is; it publishes its centre, and the ordinary boulder measures from it.
        holdTo(ordinary->getXCenter(), ordinary->getYCenter());
        release(ordinary->getXCenter(), ordinary->getYCenter());
        frame();
        wait(120);
        EXPECT_EQ(attach(ordinary)._startfollow, c.enters ? 1 : 0);
        EXPECT_EQ(number(shaped, k, "_startfollow"), c.enters ? 0 : 1);
        EXPECT_EQ(shaped->getAnimation(), c.enters ? k.freeAnimation : k.possessedAnimation);
        EXPECT_EQ(attr("rock x plus"), platform::Value(c.enters ? 0.0 : k.offsetX));
        EXPECT_EQ(attr("rock y plus"), platform::Value(c.enters ? 0.0 : k.offsetY));
        setAttr("release", false);
        Script::recycleActor(ordinary);
        clearScreen(shaped);
    }
}

// Still within 6 pixels of the pointer, 5 up to 60 pixels, 10 beyond, either way; the button held
// keeps the speed, its release drives again.
TEST_F(ShapedBoulder, APossessedBoulderRollsAtThreeSpeeds) {
    struct Case {
        double offset, speed;
    };
    const Case cases[] = {{6, 0},     {7, 5},    {60, 5},   {61, 10}, {-61, -10}, {-6, 0},
                          {-6.1, -5}, {-60, -5}, {300, 10}, {0, 0},   {-300, -10}};
    for (const ShapeKind& k : {TALL, LONG}) {
        Actor* b = place(k.type, kCx, kCy);
        frame();
        possess(b, k.behaviour);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.behaviour) + " pointer " + std::to_string(c.offset) +
                         " px from the centre");
            b->setXVelocity(0.5);
            holdTo(b->getXCenter() + c.offset, b->getYCenter());
            EXPECT_FALSE(attr("can move").asBool(true));
            EXPECT_NEAR(b->getXVelocity(), 0.5, 1e-4) << "held: the speed of the press stays";
            release(b->getXCenter() + c.offset, b->getYCenter());
            frame();
            EXPECT_TRUE(attr("can move").asBool());
            EXPECT_NEAR(b->getXVelocity(), c.speed, 1e-4);
            EXPECT_NEAR(number(b, k, "_mousex"), c.offset, 1e-9);
            EXPECT_DOUBLE_EQ(attr("x rock").asFloat(), b->getXCenter());
            EXPECT_DOUBLE_EQ(attr("y rock").asFloat(), b->getYCenter());
        }
        b->setXVelocity(0);
        clearScreen(b);
    }
}

// The monster leaves on a release over a ground tile near the axis through the boulder's ends
// (strictly within 48 pixels of it) and near the centre (|dx| + |dy| strictly within 82), or on
// one beside the boulder, less than a cell off its frame (32 by 64 pixels, or 64 by 32); never
// into a cell of rock that meets the boulder's body at a corner alone. The boulder rests on a man
// under it.
TEST_F(ShapedBoulder, TheMonsterLeavesThroughTheBouldersEnds) {
    struct Case {
        const ShapeKind* kind;
        double dx, dy;
        bool ground, leaves;
    };
    const Case cases[] = {
        {&TALL, 50, 0, true, false},   // beside it, outside the end zone
        {&TALL, 20, 70, true, false},  // 90 from the centre
        {&TALL, 10, 60, true, true},   {&TALL, -10, -60, true, true}, {&TALL, 47, 34, true, false},
        {&TALL, 48, 20, true, false},  {&TALL, 10, 60, false, false},  // no ground under the pointer
        {&LONG, 60, 10, true, true},   {&LONG, -60, -10, true, true}, {&LONG, 10, 60, true, false},
        {&LONG, 34, 47, true, false},  {&LONG, 64, 18, true, false},  // 82 from the centre, a cell off
        {&LONG, 60, 22, true, true},  // 82 from the centre, but less than a cell off its end
        {&LONG, 60, 10, false, false},
    };
    watch(types::VORRIM);
    watch(16);
    for (const Case& c : cases) {
        const ShapeKind& k = *c.kind;
        SCOPED_TRACE(std::string(k.behaviour) + " release at dx " + std::to_string(c.dx) + " dy " +
                     std::to_string(c.dy) + (c.ground ? " over the ground" : " over nothing"));
        Actor* b = place(k.type, kCx, kCy);
        propUnder(b);
        frame();
        possess(b, k.behaviour);
        const double mx = kCx + c.dx, my = kCy + c.dy;
        holdTo(mx, my);
        const int row = Script::getTilePosition(1, my), col = Script::getTilePosition(0, mx);
        // The ground comes with the release: the boulder would overlap some of these cells.
        if (c.ground) ground(row, col);
        release(mx, my);
        frame();
        if (c.leaves) {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(0));
            EXPECT_EQ(attr("rock x plus"), platform::Value(0));
            EXPECT_EQ(attr("rock y plus"), platform::Value(0));
            EXPECT_EQ(number(b, k, "_startfollow"), 0);
            EXPECT_EQ(number(b, k, "_attached"), 1);
            EXPECT_EQ(b->getAnimation(), k.freeAnimation);
            EXPECT_EQ(createdAt[types::VORRIM].size(), 1u);
            EXPECT_EQ(createdAt[types::SKIN].size(), 6u);
            EXPECT_FALSE(playing(111)) << "the monster leaves in silence";
        } else {
            EXPECT_EQ(attr("vorrimgravity"), platform::Value(2));
            EXPECT_EQ(attr("rock x plus"), platform::Value(k.offsetX));
            EXPECT_EQ(attr("rock y plus"), platform::Value(k.offsetY));
            EXPECT_EQ(number(b, k, "_startfollow"), 1);
            EXPECT_EQ(b->getAnimation(), k.possessedAnimation);
            EXPECT_TRUE(createdAt[types::VORRIM].empty());
            EXPECT_TRUE(createdAt[types::SKIN].empty());
        }
        if (c.ground) Script::removeTileAt(row, col, 1, "tile");
        clearScreen(b);
    }
}

TEST_F(ShapedBoulder, OnlyAReleaseWithTheMonsterInsideLetsItOut) {
    Actor* b = place(TALL.type, kCx, kCy);
    propUnder(b);
    frame();
    possess(b, TALL.behaviour);
    watch(types::VORRIM);
    ground(5, 6);  // under (210, 160)
    // The button goes down and is held there: no release, no way out.
    pointer(210, 160);
    press(210, 160);
    frames(5);
    EXPECT_EQ(number(b, TALL, "_startfollow"), 1);
    // "vorrimgravity" must hold the number 2.
    for (const platform::Value& mode : {platform::Value("2"), platform::Value(true), platform::Value(1)}) {
        SCOPED_TRACE("vorrimgravity = " + mode.toString());
        setAttr("vorrimgravity", mode);
        click(210, 160);
        EXPECT_EQ(number(b, TALL, "_startfollow"), 1);
        EXPECT_TRUE(createdAt[types::VORRIM].empty());
    }
    setAttr("vorrimgravity", 2.0);
    click(210, 160);
    EXPECT_EQ(number(b, TALL, "_startfollow"), 0);
    EXPECT_EQ(createdAt[types::VORRIM].size(), 1u);
}

// The leading actor comes out on the corner of the tile under the pointer; the six bodies start
// half a cell up and left of the pointer, with the speeds 10 to 60 in the order of their making.
TEST_F(ShapedBoulder, TheMonsterComesOutOnTheTileUnderThePointerWithSixBodies) {
    struct Case {
        const ShapeKind* kind;
        double mx, my, leaderX, leaderY, bodyX, bodyY;
    };
    const Case cases[] = {{&TALL, 100, 80, 96, 64, 84, 64},
                          {&TALL, 130, 100, 128, 96, 114, 84},
                          {&TALL, 100, 0, 96, 0, 84, -16},  // half a cell rounds up
                          {&LONG, 100, 80, 96, 64, 84, 64},
                          {&LONG, 159, 127, 128, 96, 143, 111}};
    watch(types::VORRIM);
    watch(16);
    for (const Case& c : cases) {
        const ShapeKind& k = *c.kind;
        SCOPED_TRACE(std::string(k.behaviour) + " pointer (" + std::to_string(c.mx) + ", " +
                     std::to_string(c.my) + ")");
        // The boulder's end toward the pointer: 60 pixels below it or right of it.
        Actor* b = k.type == TALL.type ? place(k.type, c.mx, c.my + 60) : place(k.type, c.mx + 60, c.my);
        propUnder(b);
        frame();
        possess(b, k.behaviour);
        holdTo(c.mx, c.my);
        const int row = Script::getTilePosition(1, c.my), col = Script::getTilePosition(0, c.mx);
        ground(row, col);
        release(c.mx, c.my);
        frame();
        ASSERT_EQ(createdAt[types::VORRIM].size(), 1u);
        EXPECT_NEAR(createdAt[types::VORRIM][0].first, c.leaderX, 1e-3);
        EXPECT_NEAR(createdAt[types::VORRIM][0].second, c.leaderY, 1e-3);
        ASSERT_EQ(created[types::SKIN].size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE("body " + std::to_string(i));
            EXPECT_NEAR(createdAt[types::SKIN][i].first, c.bodyX, 1e-3);
            EXPECT_NEAR(createdAt[types::SKIN][i].second, c.bodyY, 1e-3);
            EXPECT_EQ(created[types::SKIN][i]->getValue("Follow the Mouse Copy", "_Speed"),
                      platform::Value(10.0 * static_cast<double>(i + 1)));
        }
        EXPECT_EQ(live(types::VORRIM).size(), 1u);
        EXPECT_EQ(live(types::SKIN).size(), 6u);
        Script::removeTileAt(row, col, 1, "tile");
        clearScreen(b);
    }
}

// Terrain hit on a side, and not on the bottom, pushes the boulder 2 pixels away and stops its
// driving for 500 ms, as it does an ordinary boulder.
TEST_F(ShapedBoulder, TerrainOnASidePushesTheBoulderBackAndStopsItsDriving) {
    struct Case {
        bool left, right, bottom;
        double moved;
    };
    const Case cases[] = {{true, false, false, 2}, {false, true, false, -2}, {true, false, true, 0}};
    ground(12, 20);
    for (const ShapeKind& k : {TALL, LONG}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.behaviour) + (c.left ? " left" : "") + (c.right ? " right" : "") +
                         (c.bottom ? " bottom" : ""));
            Actor* b = place(k.type, kCx, kCy);
            frame();
            possess(b, k.behaviour);
            const double x = b->getX(true);
            collide(b, groundActor(), c.left, c.right, c.bottom);
            EXPECT_DOUBLE_EQ(b->getX(true), x + c.moved);
            EXPECT_EQ(field(b, k, "_nope"), platform::Value(c.moved != 0));
            moveTo(b->getXCenter() + 100, b->getYCenter());
            EXPECT_NEAR(b->getXVelocity(), c.moved != 0 ? 0 : 10, 1e-4);
            wait(500);
            moveTo(b->getXCenter() + 100, b->getYCenter());
            EXPECT_EQ(field(b, k, "_nope"), platform::Value(false));
            EXPECT_NEAR(b->getXVelocity(), 10, 1e-4) << "driven again";
            b->setXVelocity(0);
            clearScreen(b);
        }
    }
}

// A sprite without one of the boulder's pictures is logged once, naming the boulder and the
// picture, and the boulder keeps the picture it has.
TEST_F(ShapedBoulder, ASpriteWithoutTheBouldersPictureIsLoggedAndPlayGoesOn) {
    struct Case {
        const ShapeKind* kind;
        int animID;
        const char* missing;
        const char* shown;  // while possessed
    };
    const Case cases[] = {{&TALL, 1, "tall rock control", "tall rock"},
                          {&LONG, 0, "long rock", "long rock control"}};
    for (const Case& c : cases) {
        const ShapeKind& k = *c.kind;
        SCOPED_TRACE(c.missing);
        auto* sprite = dynamic_cast<zentrel::Sprite*>(zentrel::Data::get().resources.find(k.type + 1)->get());
        ASSERT_NE(sprite, nullptr);
        auto& anim = **sprite->animations.find(c.animID);
        const std::string kept = anim.animName;
        anim.animName = "something else";
        log.clear();
        Actor* b = place(k.type, kCx, kCy);
        frame();
        const std::string line = std::string(k.type == TALL.type ? "Tall" : "Long") + " boulder actor " +
                                 std::to_string(b->ID) + " (type " + std::to_string(k.type) +
                                 "): its sprite has no animation \"" + c.missing + "\"";
        possess(b, k.behaviour);
        EXPECT_EQ(b->getAnimation(), c.shown);
        setAttr("release", true);
        frame();
        setAttr("release", false);
        EXPECT_EQ(number(b, k, "_startfollow"), 0) << "freed as ever";
        const auto lines = log.texts();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  1)
            << "one line, at init";
        EXPECT_EQ(lines.size(), 1u);
        anim.animName = kept;
        clearScreen(b);
    }
}

TEST_F(ShapedBoulder, ADisabledBehaviourTakesNoMonster) {
    for (const ShapeKind& k : {TALL, LONG}) {
        SCOPED_TRACE(k.behaviour);
        Actor* b = place(k.type, kCx, kCy);
        frame();
        b->disableBehavior(k.behaviour);
        leaderAt(kCx, kCy);
        click(kCx, kCy);
        wait(120);
        EXPECT_EQ(number(b, k, "_startfollow"), 0);
        EXPECT_FALSE(attr("release").asBool(false));
        clearScreen(b);
    }
}

}  // namespace
