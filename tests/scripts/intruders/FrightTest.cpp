// What frightens an archaeologist or a soldier, and which way he runs: a possessed boulder only on
// the floor he stands on, with nothing between them (not behind a wall, across a gap or in the air
// beside his floor); and once he has run to a wall, the Vorrim moving in the rock, out of his
// sight, does not send him off again.

#include <cmath>
#include <string>

#include "SoldierFixture.h"
#include "actors/Actor.h"

namespace {

using gamerules::SoldierFixture;
using zentrel::Actor;
using zentrel::Script;

using gamerules::kCell;
using gamerules::kFloorRow;
constexpr double kFeet = kFloorRow * kCell;  // the top of his floor

class Fright : public SoldierFixture {
protected:
    // A level with the monster and its skin far from anybody, and rock in no cell.
    void quietLevel() {
        enterSoldierLevel();
        setAttr("skin x", -1000);
        setAttr("skin y", -1000);
        setAttr("vorrimgravity", 0);
    }
    // A man of the type standing on the floor, his centre x across, who runs at 15.
    Actor* man(int type, double x) {
        Actor* m = place(type, x - 8, kFeet - 32);
        setField(m, mind(m), "_runspeed", 15.0);
        return m;
    }
    static const char* mind(const Actor* m) { return m->typeID == SOLDIER ? MIND : PATROL; }
    static bool scared(Actor* m) { return Script::asBoolean(field(m, mind(m), "_scared")); }

    static void rock(int row, int col) { Script::setTileAt(row, col, 1, "tile", 64, 0); }
    // His floor's row of rock, from a column to another.
    static void floor(int from, int to) {
        for (int col = from; col <= to; ++col) rock(kFloorRow, col);
    }
    // The Vorrim in a boulder whose centre is x across, resting on the top of his floor as a round
    // one does (a long one reaches `xPlus` further each way), or `dy` lower.
    void possessedBoulder(double x, double xPlus = 0, double dy = 0) {
        setAttr("vorrimgravity", 2);
        setAttr("x rock", x);
        setAttr("y rock", kFeet - 15 + dy);
        setAttr("rock x plus", xPlus);
        setAttr("rock y plus", 0);
    }
};

// A possessed boulder frightens a man only on his floor: within his reach, its bottom at his
// feet's level, the rock under them unbroken between them and no rock at his body's height
// between them. The same for archaeologists and soldiers.
TEST_F(Fright, APossessedBoulderOnlyOnHisFloor) {
    struct Case {
        const char* what;
        void (*ground)();
        double manX;
        double rockDx, rockXPlus, rockDy;  // the boulder from his centre
        bool scared;
    };
    const Case cases[] = {
        {"on his floor, two cells to his right", [] { floor(0, 26); }, 400, 64, 0, 0, true},
        {"on his floor, two cells to his left", [] { floor(0, 26); }, 400, -64, 0, 0, true},
        {"on his floor, out of his reach", [] { floor(0, 26); }, 400, 96, 0, 0, false},
        {"on the floor below his", [] { floor(0, 26); }, 400, 64, 0, kCell, false},
        {"behind a pillar seven cells tall",
         [] {
             floor(0, 26);
             for (int row = kFloorRow - 7; row < kFloorRow; ++row) rock(row, 13);
         },
         400, 80, 0, 0, false},
        {"behind a step as high as he is",
         [] {
             floor(0, 26);
             rock(kFloorRow - 1, 13);
         },
         400, 80, 0, 0, false},
        {"in the air past the end of his floor", [] { floor(0, 13); }, 400, 64, 0, 0, false},
        {"across a crack a cell wide",
         [] {
             floor(0, 12);
             floor(14, 26);
         },
         400, 70, 0, 0, false},
        {"across a chasm two cells wide",
         [] {
             floor(0, 12);
             floor(15, 26);
         },
         410, 80, 0, 0, false},
        {"a long one across a crack, its end on his floor",
         [] {
             floor(0, 13);
             floor(15, 26);
         },
         400, 64, 33, 0, true},
        {"a long one on the far side of a crack",
         [] {
             floor(0, 12);
             floor(14, 26);
         },
         400, 80, 33, 0, false},
    };
    for (const Case& c : cases)
        for (const int type : {ARCHAEOLOGIST, SOLDIER}) {
            SCOPED_TRACE(std::string(c.what) + (type == SOLDIER ? ", a soldier" : ", an archaeologist"));
            quietLevel();
            c.ground();
            Actor* m = man(type, c.manX);
            frame();
            ASSERT_FALSE(scared(m)) << "nothing frightens him yet";
            possessedBoulder(m->getXCenter() + c.rockDx, c.rockXPlus, c.rockDy);
            frame();
            EXPECT_EQ(scared(m), c.scared);
            again();
        }
}

// A boulder landing beside a man on his floor frightens him, one landing across a gap from him
// does not: the same floor is what a boulder's landing and a possessed boulder share. (The
// landing's own reach is in the boulders' tests.)
TEST_F(Fright, ABoulderThatLandsOnlyOnHisFloor) {
    struct Case {
        const char* what;
        void (*ground)();
        bool runs;
    };
    const Case cases[] = {
        {"on his floor", [] { floor(0, 26); }, true},
        {"across a crack", [] {
             floor(0, 12);
             floor(14, 26);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quietLevel();
        c.ground();
        Actor* m = man(ARCHAEOLOGIST, 400);
        Script::setGravity(0, 30);
        // A round boulder falling onto the rock beside him, its centre 56 to his right.
        place(29, 400 + 56 - 16, kFeet - 32 - 4 * kCell, true);
        for (int i = 0; i < 300 && !engine->isShaking; ++i) frame();
        ASSERT_TRUE(engine->isShaking) << "it landed";
        frame();
        EXPECT_EQ(m->getAnimation() == "scared left", c.runs) << m->getAnimation();
        again();
    }
}

// A man who ran from a possessed boulder to a wall cowers there while the Vorrim, out of the
// boulder, moves in the rock, even through the wall at his back: he does not see it. A soldier
// turns again from the Vorrim in a boulder; an archaeologist who cowers stays so.
TEST_F(Fright, CoweringAtAWallWhileTheVorrimMovesInTheRock) {
    for (const int type : {SOLDIER, ARCHAEOLOGIST}) {
        SCOPED_TRACE(type == SOLDIER ? "a soldier" : "an archaeologist");
        quietLevel();
        floor(0, 26);
        // The wall on his left, two cells thick, its face at 352.
        for (int row = kFloorRow - 7; row < kFloorRow; ++row) {
            rock(row, 9);
            rock(row, 10);
        }
        Actor* m = man(type, 400);
        frame();
        possessedBoulder(m->getXCenter() + 64);
        for (int i = 0; i < 100; ++i) frame();
        ASSERT_TRUE(scared(m));
        const double atTheWall = m->getXCenter();
        ASSERT_LT(atTheWall, 352 + 8) << "he ran to the wall";
        const std::string cowering = m->getAnimation();
        ASSERT_EQ(cowering, type == SOLDIER ? "scared left" : "shaken left");

        // The Vorrim leaves the boulder and comes through the rock under him, into the wall at
        // his back and up it, out of reach of his body.
        setAttr("vorrimgravity", 0);
        setAttr("rock x plus", 0);
        for (const auto& [x, y] : {std::pair{600.0, kFeet + 40}, std::pair{400.0, kFeet + 40},
                                   std::pair{330.0, kFeet + 40}, std::pair{310.0, kFeet - 16},
                                   std::pair{330.0, kFeet - 100}}) {
            SCOPED_TRACE(testing::Message() << "the Vorrim at (" << x << ", " << y << ")");
            setAttr("x rock", x);
            setAttr("y rock", y);
            for (int i = 0; i < 30; ++i) frame();
            EXPECT_NEAR(m->getXCenter(), atTheWall, 1) << "he stays at the wall";
            EXPECT_EQ(m->getAnimation(), cowering);
        }

        // In a boulder on the high ground beyond the wall, the Vorrim is seen again.
        possessedBoulder(300, 0, -5 * kCell);
        for (int i = 0; i < 30; ++i) frame();
        if (type == SOLDIER) {
            EXPECT_GT(m->getXCenter(), atTheWall + 20) << "he runs from it";
            EXPECT_EQ(m->getAnimation(), "scared right");
        } else {
            EXPECT_NEAR(m->getXCenter(), atTheWall, 1) << "he cowers for good";
        }
        again();
    }
}

}  // namespace
