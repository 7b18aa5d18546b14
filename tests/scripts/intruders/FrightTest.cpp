// What frightens an archaeologist or a soldier, and what draws him, measured one way for all: a
// thing is on his floor when its foot is level with his and what bears them (the ground, slabs,
// boulders) runs unbroken between them with no rock at his height in the way. Played with real
// boulders of every shape, possessed and landing, real deaths, and men standing on the ground, on
// slabs and on a boulder.

#include <cmath>
#include <utility>
#include <string>

#include "SoldierFixture.h"
#include "actors/Actor.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/Floor.h"

namespace {

using gamerules::SoldierFixture;
using scripts::Floor;
using zentrel::Actor;
using zentrel::Script;

using gamerules::kCell;
namespace types = scripts::types;
using gamerules::kFloorRow;
constexpr double kGround = kFloorRow * kCell;  // the top of the floor's rock

// What a man stands on: the ground, a slab (a long boulder lying on the ground) or a boulder.
enum class Footing { Ground, Slab, Boulder };

class Fright : public SoldierFixture {
protected:
    // A level with the monster and its skin far from anybody, rock in no cell, and the levels'
    // gravity.
    void quietLevel() {
        enterSoldierLevel();
        setAttr("skin x", -1000);
        setAttr("skin y", -1000);
        setAttr("vorrimgravity", 0);
        Script::setGravity(0, 10);
    }

    static void rock(int row, int col) { Script::setTileAt(row, col, 1, "tile", 64, 0); }
    static void floor(int from, int to, int row = kFloorRow) {
        for (int col = from; col <= to; ++col) rock(row, col);
    }
    static void whole() { floor(0, 26); }
    static void pillar(int col, int rows) {
        for (int row = kFloorRow - rows; row < kFloorRow; ++row) rock(row, col);
    }
    // Rock hanging from high above down to `cells` cells over the floor, from column `from` to
    // `to`: an arch, or the roof of a low room.
    static void roof(int from, int to, int cells) {
        for (int col = from; col <= to; ++col)
            for (int row = kFloorRow - cells - 3; row < kFloorRow - cells; ++row) rock(row, col);
    }

    // An actor of the type whose body's bottom is at `bottom`, its centre x across, under the
    // world's gravity.
    Actor* standing(int type, double x, double bottom) {
        const scripts::Body body = scripts::bodyOf(type);
        Actor* a = place(type, 0, 0, true);
        if (!a) return nullptr;
        a->setX(x - a->getWidth() / 2, false, true);
        a->setY(bottom - body.bottom(), false, true);
        return a;
    }
    // The top of what bears a floor of the kind on the ground, from column `from` to `to`: slabs
    // lie there side by side, boulders stand in a row.
    double footingFrom(Footing f, int from, int to) {
        if (f == Footing::Ground) return kGround;
        const int type = f == Footing::Slab ? types::LONG_BOULDER : types::BOULDER;
        const scripts::Body body = scripts::bodyOf(type);
        const int step = f == Footing::Slab ? 2 : 1;
        for (int col = from; col + step - 1 <= to; col += step)
            standing(type, col * kCell + step * kCell / 2.0, kGround);
        return kGround - body.height;
    }
    // A man of the type standing with his centre x across on a floor whose top is `top`, who runs
    // at 15.
    Actor* man(int type, double x, double top) {
        Actor* m = standing(type, x, top);
        setField(m, mind(m), "_runspeed", 15.0);
        return m;
    }
    // Where a boulder of the shape stands near x: in the grid's cells, as a level places it, so
    // that it never rests across the seam of two cells of rock (the physics may nudge one there).
    static double onTheGrid(int shape, double x) {
        return shape == types::LONG_BOULDER ? std::round(x / kCell) * kCell : std::floor(x / kCell) * kCell + kCell / 2;
    }
    // A man of the type with his centre at `manX` on a floor of the footing, and a boulder of the
    // shape with its centre at `boulderX`, on his floor or, `lower`, on the ground beside his
    // footing; both settled, the man calm, then the boulder possessed and a step played.
    std::pair<Actor*, Actor*> possessedBeside(int type, int shape, Footing footing, double manX, double boulderX,
                                              bool lower) {
        // His footing reaches under the boulder, or stops short of it for one on the ground beside.
        const bool right = boulderX > manX;
        const int first = right ? 10 : 6, last = right ? (lower ? 13 : 19) : 14;
        const double top = footingFrom(footing, lower ? 10 : first, last);
        Actor* m = man(type, manX, top);
        Actor* b = standing(shape, boulderX, lower ? kGround : top);
        if (!m || !b) return {m, b};
        frames(50);
        EXPECT_NEAR(m->getY(false) + m->getHeight(), top, 2) << "he stands on his floor";
        EXPECT_NEAR(b->getXCenter(), boulderX, 0.5) << "the boulder stands where it was put";
        EXPECT_FALSE(scared(m)) << "nothing frightens him yet";
        possess(b, behaviourOf(shape));
        frames(2);
        return {m, b};
    }
    static const char* mind(const Actor* m) { return m->typeID == SOLDIER ? MIND : PATROL; }
    static bool scared(Actor* m) { return Script::asBoolean(field(m, mind(m), "_scared")); }
    // Drawn to a death: on his way to it, or, a soldier, arrived or held on the way.
    static bool drawn(Actor* m) {
        return Script::asBoolean(field(m, mind(m), "_scared2")) ||
               Script::asBoolean(field(m, mind(m), "_investigating"));
    }
    static const char* behaviourOf(int type) {
        return type == types::TALL_BOULDER ? "attachtall" : type == types::LONG_BOULDER ? "attachlong" : "attach";
    }
    static const char* nameOf(int type) {
        return type == types::TALL_BOULDER ? "a tall boulder" : type == types::LONG_BOULDER ? "a long boulder" : "a boulder";
    }
};

// A possessed boulder of any shape frightens a man only when it stands on his floor, whatever
// bears the floor, and within his reach.
TEST_F(Fright, APossessedBoulderOnlyOnHisFloor) {
    struct Case {
        const char* what;
        Footing footing;
        void (*ground)();
        double dx;  // the near side of the boulder from his centre, as a round one's centre
        bool boulderLower;  // the boulder on the ground beside his slabs or boulders
        bool scared;
    };
    const Case cases[] = {
        {"on his floor, two cells to his right", Footing::Ground, whole, 64, false, true},
        {"on his floor, two cells to his left", Footing::Ground, whole, -64, false, true},
        {"behind a pillar", Footing::Ground, [] { whole(); pillar(13, 3); }, 64, false, false},
        {"behind a step a cell high", Footing::Ground, [] { whole(); pillar(13, 1); }, 64, false, false},
        {"beyond an arch level with his head", Footing::Ground, [] { whole(); roof(13, 13, 1); }, 64, false, false},
        {"beyond an arch a cell over his head", Footing::Ground, [] { whole(); roof(13, 13, 2); }, 64, false, true},
        {"across a crack a cell wide", Footing::Ground, [] { floor(0, 13); floor(15, 26); }, 96, false, false},
        {"on the floor a cell lower",
         Footing::Ground,
         [] {
             floor(0, 13);
             floor(14, 26, kFloorRow + 1);
         },
         80, false, false},
        {"on his slabs, a slab off", Footing::Slab, whole, 64, false, true},
        {"on the ground beside his slabs", Footing::Slab, whole, 80, true, false},
        {"on his row of boulders, two off", Footing::Boulder, whole, 64, false, true},
        {"on the ground beside his row of boulders", Footing::Boulder, whole, 80, true, false},
    };
    for (const Case& c : cases)
        for (const int shape : {types::BOULDER, types::TALL_BOULDER, types::LONG_BOULDER})
            for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
                SCOPED_TRACE(std::string(c.what) + ", " + nameOf(shape) +
                             (type == SOLDIER ? ", a soldier" : ", an archaeologist"));
                quietLevel();
                c.ground();
                // A long boulder's centre half a cell farther, its near end where a round one's side is.
                const double manX = 12.5 * kCell, side = c.dx > 0 ? 1 : -1;
                const double boulderX =
                    onTheGrid(shape, manX + c.dx + (shape == types::LONG_BOULDER ? side * kCell / 2 : 0));
                const auto [m, b] = possessedBeside(type, shape, c.footing, manX, boulderX, c.boulderLower);
                ASSERT_TRUE(m && b);
                EXPECT_EQ(scared(m), c.scared);
                again();
            }
}

// Within his reach: less than 96 across between their centres, beyond the extents of the boulder
// that holds the Vorrim (a long one reaches 33 further). Frightened, he screams once and runs away
// from it at his run speed.
TEST_F(Fright, APossessedBoulderWithinHisReach) {
    struct Case {
        int shape;
        double dx;
        bool scared;
    };
    const Case cases[] = {
        {types::BOULDER, 95, true},       {types::BOULDER, -97, false},     {types::TALL_BOULDER, -95, true},
        {types::TALL_BOULDER, 97, false}, {types::LONG_BOULDER, 128, true}, {types::LONG_BOULDER, -130, false},
    };
    for (const Case& c : cases)
        for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
            SCOPED_TRACE(testing::Message() << nameOf(c.shape) << " " << c.dx << " from "
                                            << (type == SOLDIER ? "a soldier" : "an archaeologist"));
            quietLevel();
            setAttr("sound on", true);
            whole();
            const double boulderX = onTheGrid(c.shape, 12.5 * kCell + c.dx);
            const auto [m, b] = possessedBeside(type, c.shape, Footing::Ground, boulderX - c.dx, boulderX, false);
            ASSERT_TRUE(m && b);
            EXPECT_EQ(scared(m), c.scared);
            if (c.scared) {
                const double from = m->getXCenter();
                frames(10);
                EXPECT_DOUBLE_EQ(m->getXVelocity(), c.dx < 0 ? 15 : -15) << "he runs from it";
                EXPECT_EQ(m->getXCenter() > from, c.dx < 0);
                EXPECT_EQ(m->getAnimation(), c.dx < 0 ? "scared right" : "scared left");
                EXPECT_FALSE(Script::asBoolean(field(m, mind(m), "_scream"))) << "he screamed";
            }
            again();
        }
}

// A possessed boulder falling down a crack right by his rim passes his floor's height on its way
// down, a few pixels from him, and nothing bears it there: it frightens him at no moment of its fall.
TEST_F(Fright, APossessedBoulderFallingPastHisFloorFrightensNobody) {
    for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
        SCOPED_TRACE(type == SOLDIER ? "a soldier" : "an archaeologist");
        quietLevel();
        // His floor ends at the rim of a crack two cells wide down out of the cave, at 416.
        floor(0, 12);
        floor(15, 26);
        Actor* m = man(type, 13 * kCell - 8, kGround);
        Actor* b = standing(types::BOULDER, 13 * kCell + 2 + kCell / 2.0, kGround);
        ASSERT_TRUE(m && b);
        b->setIgnoreGravity(true);
        frames(20);
        possess(b);
        ASSERT_LT(std::abs(Floor::bodyOf(b).bottom - kGround), 1) << "its foot at his floor's height";
        ASSERT_LT(Floor::bodyOf(b).left - Floor::bodyOf(m).right, Floor::CHINK) << "a few pixels from him";
        b->setIgnoreGravity(false);
        for (int i = 0; i < 120; ++i) {
            frame();
            ASSERT_FALSE(scared(m)) << "frame " << i << ", its foot at " << Floor::bodyOf(b).bottom;
        }
        EXPECT_GT(Floor::bodyOf(b).top, kGround) << "it fell on past";
        again();
    }
}

// A boulder that lands on the ground beside an archaeologist on his floor sends him running from
// it; one landing across a gap or behind a pillar does not. Only the ordinary round boulder's
// landing on the ground frightens, and only archaeologists: one that comes down on boulders (the
// slabs he stands on) only thuds.
TEST_F(Fright, ABoulderThatLandsOnlyOnHisFloor) {
    struct Case {
        const char* what;
        Footing footing;
        void (*ground)();
        int shape, type;
        bool runs;
    };
    const Case cases[] = {
        {"on his floor", Footing::Ground, whole, types::BOULDER, ARCHAEOLOGIST, true},
        {"on the slabs he stands on", Footing::Slab, whole, types::BOULDER, ARCHAEOLOGIST, false},
        {"across a crack", Footing::Ground, [] { floor(0, 12); floor(14, 26); }, types::BOULDER, ARCHAEOLOGIST,
         false},
        {"behind a pillar", Footing::Ground, [] { whole(); pillar(13, 3); }, types::BOULDER, ARCHAEOLOGIST,
         false},
        {"a tall boulder", Footing::Ground, whole, types::TALL_BOULDER, ARCHAEOLOGIST, false},
        {"a long boulder", Footing::Ground, whole, types::LONG_BOULDER, ARCHAEOLOGIST, false},
        {"beside a soldier", Footing::Ground, whole, types::BOULDER, SOLDIER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quietLevel();
        c.ground();
        const double top = footingFrom(c.footing, 10, 17);
        Actor* m = man(c.type, 12.5 * kCell, top);
        // Falling from four cells up onto the floor, its centre 56 to his right.
        Actor* b = standing(c.shape, 12.5 * kCell + 56, top - 4 * kCell);
        ASSERT_TRUE(m && b);
        const double startX = m->getXCenter();
        for (int i = 0; i < 300 && b->getYVelocity() >= 0 && !(b->getY(false) > top - 4 * kCell + 40 &&
                                                               std::abs(b->getYVelocity()) < 0.01);
             ++i)
            frame();
        frames(30);
        EXPECT_EQ(m->getXCenter() < startX - 10, c.runs) << "he is at " << m->getXCenter() << ", "
                                                         << m->getAnimation();
        again();
    }
}

// A death frightens an archaeologist and draws a soldier only on his floor: the dead man's feet
// level with his, the floor unbroken between them, no rock in the way, within four cells or so.
TEST_F(Fright, ADeathOnlyOnHisFloor) {
    struct Case {
        const char* what;
        Footing footing;
        void (*ground)();
        double dx;  // the dead man's centre from his
        bool reacts;
        double manX = 12.5 * kCell;
    };
    const Case cases[] = {
        {"on his floor", Footing::Ground, whole, 96, true},
        {"on his floor, too far", Footing::Ground, whole, 128, false},
        {"across a crack", Footing::Ground, [] { floor(0, 13); floor(15, 26); }, 96, false},
        {"behind a pillar", Footing::Ground, [] { whole(); pillar(14, 2); }, 96, false},
        {"beyond an arch level with his head", Footing::Ground, [] { whole(); roof(14, 14, 1); }, 96, false},
        {"deep under a ledge level with his head", Footing::Ground, [] { whole(); roof(14, 20, 1); }, 96, false},
        {"under the end of a ledge level with his head", Footing::Ground, [] { whole(); roof(15, 20, 1); }, 96, true},
        {"beyond an arch a cell over his head", Footing::Ground, [] { whole(); roof(14, 14, 2); }, 96, true},
        {"both in a room as low as a man", Footing::Ground, [] { whole(); roof(8, 18, 1); }, 96, true},
        {"out of the low room he stands in", Footing::Ground, [] { whole(); roof(8, 14, 1); }, 96, true},
        // His middle under the roof's end, his back still out of it: he walks on in.
        {"in a low room's mouth, deeper in", Footing::Ground, [] { whole(); roof(12, 20, 1); }, 96, true,
         12 * kCell + 2},
        {"a cell lower",
         Footing::Ground,
         [] {
             floor(0, 13);
             floor(14, 26, kFloorRow + 1);
         },
         96, false},
        {"on his slabs", Footing::Slab, whole, 96, true},
        {"on his row of boulders", Footing::Boulder, whole, 96, true},
    };
    for (const Case& c : cases)
        for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
            SCOPED_TRACE(std::string(c.what) + (type == SOLDIER ? ", a soldier" : ", an archaeologist"));
            quietLevel();
            c.ground();
            const double manX = c.manX, deadX = manX + c.dx;
            const bool lower = std::string(c.what) == "a cell lower";
            const double top = footingFrom(c.footing, 10, 17);
            Actor* m = man(type, manX, top);
            Actor* victim = man(ARCHAEOLOGIST, deadX, lower ? kGround + kCell : top);
            ASSERT_TRUE(m && victim);
            frames(50);
            // The victim devoured from the rock close by his side.
            monsterAt(victim->getXCenter() + 20, victim->getYCenter());
            wait(900);
            monsterAway();
            ASSERT_FALSE(victim->isAlive()) << "he was devoured";
            frame();
            EXPECT_EQ(type == SOLDIER ? drawn(m) : drawn(m) || scared(m), c.reacts);
            again();
        }
}

// A death is judged by the body that died, whatever kind it was: a drone devoured low in a man's
// room lies on his floor and draws him as a man's death would, and one taken at the ceiling of a
// room as low as a man, or in the air over his floor, draws nobody.
TEST_F(Fright, ADeathIsJudgedByTheBodyThatDied) {
    struct Case {
        const char* what;
        int victim;
        double rise;  // the foot of the victim's body over his floor
        bool reacts;
    };
    const double toCeiling = kCell - scripts::bodies::DRONE.height;
    const Case cases[] = {
        {"a guard on his floor", types::GUARD, 0, true},
        {"a drone low over his floor", types::DRONE, 0, true},
        {"a drone at the ceiling", types::DRONE, toCeiling, false},
        {"a drone half a cell up", types::DRONE, kCell / 2.0, false},
    };
    for (const Case& c : cases)
        for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
            SCOPED_TRACE(std::string(c.what) + (type == SOLDIER ? ", a soldier" : ", an archaeologist"));
            quietLevel();
            // A room as low as a man.
            whole();
            roof(6, 20, 1);
            Actor* m = man(type, 12.5 * kCell, kGround);
            ASSERT_NE(m, nullptr);
            frames(50);
            Actor* victim = standing(c.victim, 12.5 * kCell + 96, kGround - c.rise);
            ASSERT_NE(victim, nullptr);
            victim->setIgnoreGravity(true);
            const double foot = Floor::bodyOf(victim).bottom;
            monsterAt(victim->getXCenter() + 20, victim->getYCenter());
            wait(900);
            monsterAway();
            ASSERT_FALSE(victim->isAlive()) << "it was devoured";
            EXPECT_NEAR(attr("dead body bottom").asFloat(), foot, 1) << "its body is the one recorded";
            frame();
            EXPECT_EQ(type == SOLDIER ? drawn(m) : drawn(m) || scared(m), c.reacts);
            again();
        }
}

// A man who ran from a possessed boulder to a wall cowers there while the Vorrim, out of the
// boulder, moves in the rock, even through the wall at his back: he does not see it. Nor does
// the Vorrim in a boulder on the high ground beyond the wall send him off again: it is not on his
// floor. An archaeologist who cowers stays so.
TEST_F(Fright, CoweringAtAWallWhileTheVorrimMovesInTheRock) {
    for (const int type : {SOLDIER, ARCHAEOLOGIST}) {
        SCOPED_TRACE(type == SOLDIER ? "a soldier" : "an archaeologist");
        quietLevel();
        floor(0, 26);
        // The wall on his left, two cells thick, its face at 352, and high ground beyond it.
        for (int row = kFloorRow - 7; row < kFloorRow; ++row) {
            rock(row, 9);
            rock(row, 10);
        }
        floor(0, 8, kFloorRow - 7);
        Actor* m = man(type, 400, kGround);
        Actor* b = standing(types::BOULDER, 464, kGround);
        Actor* beyond = standing(types::BOULDER, 7.5 * kCell, kGround - 7 * kCell);
        ASSERT_TRUE(m && b && beyond);
        frames(50);
        possess(b);
        for (int i = 0; i < 100; ++i) frame();
        ASSERT_TRUE(scared(m));
        const double atTheWall = m->getXCenter();
        ASSERT_LT(atTheWall, 352 + 8) << "he ran to the wall";
        const std::string cowering = m->getAnimation();
        ASSERT_EQ(cowering, "shaken left") << "he cowers, not runs on the spot";

        // The Vorrim leaves the boulder into the floor beside it, and comes through the rock
        // under him, into the wall at his back and up it, out of reach of his body.
        click(b->getXCenter() + 40, b->getYCenter() + 22);
        ASSERT_EQ(attr("vorrimgravity"), platform::Value(0)) << "it left the boulder";
        leader = only(types::VORRIM);
        ASSERT_NE(leader, nullptr);
        leader->setIgnoreGravity(true);
        for (const auto& [x, y] : {std::pair{600.0, kGround + 40}, std::pair{400.0, kGround + 40},
                                   std::pair{330.0, kGround + 40}, std::pair{310.0, kGround - 16},
                                   std::pair{300.0, kGround - 6 * kCell}}) {
            SCOPED_TRACE(testing::Message() << "the Vorrim at (" << x << ", " << y << ")");
            monsterAt(x, y);
            for (int i = 0; i < 30; ++i) frame();
            EXPECT_NEAR(m->getXCenter(), atTheWall, 1) << "he stays at the wall";
            EXPECT_EQ(m->getAnimation(), cowering);
        }

        // Up the wall into the boulder on the high ground beyond it.
        possess(beyond);
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_NEAR(m->getXCenter(), atTheWall, 1) << "he stays at the wall";
        EXPECT_EQ(m->getAnimation(), cowering);
        again();
    }
}

}  // namespace
