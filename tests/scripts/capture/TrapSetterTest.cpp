// The trap setter: two traps every 500 ms while the Vorrim is out, one close to the skin's point
// and one anywhere in the play area; a skin that touches the setter counts him as dealt with. As
// the last intruder he is taken and the Vorrim goes free; before that the skin is caught and
// leaves a red trap behind.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "actors/Actor.h"

namespace {

using gamerules::CaptureFixture;
using platform::Value;
using zentrel::Actor;

class TrapSetter : public CaptureFixture {
protected:
    struct Corner {
        double x, y;
    };
    std::vector<Corner> drops;
    // Records the corner of every trap made from now on, in the whole pixels it is placed at.
    void watchDrops() {
        drops.clear();
        watcher.addWhenTypeGroupCreatedListener(zentrel::Script::getActorType(TRAP), [this](Actor* t, auto&) {
            const double x = t->getX(false), y = t->getY(false);
            EXPECT_NEAR(x, std::round(x), 1e-3) << "whole pixels";
            EXPECT_NEAR(y, std::round(y), 1e-3) << "whole pixels";
            drops.push_back({std::round(x), std::round(y)});
        });
    }
    // The setter's corner; its body spans x 403 to 413 and y 300 to 332.
    static constexpr double SETTER_X = 400, SETTER_Y = 300;
    // A skin centred here touches it.
    static constexpr double TOUCH_X = 408, TOUCH_Y = 316;
};

// It drops nothing while the Vorrim cannot be steered yet ("player set" 1 for 900 ms after it
// rises, and after the teleport statue brings it back): a trap arms 700 ms after it is made, and
// nothing may catch the Vorrim before the player can move it.
TEST_F(TrapSetter, ItDropsTwoTrapsEvery500msWhileTheVorrimIsOutAndSteered) {
    start();
    skinPoint(400, 250);
    setAttr("spawned", false);
    setAttr("player set", 0);
    Actor* setter = place(SETTER, 50, 50);
    ASSERT_NE(setter, nullptr);
    watchDrops();
    struct Phase {
        const char* what;
        Value spawned, playerSet;
        bool drops;
    };
    // A second each; its ticks at 500 and 1000 ms into it.
    const Phase phases[] = {
        {"before the Vorrim rises", Value(false), Value(0), false},
        {"risen, before it can be steered", Value(true), Value(1), false},
        {"while it is out", Value(true), Value(2), true},
        {"nobody says", Value(), Value(2), false},
        {"after a capture", Value(false), Value(2), false},
        {"out again", Value(true), Value(2), true},
        {"back from the teleport statue, not yet steered", Value(true), Value(1), false},
        {"nobody says whether it can be steered", Value(true), Value(), false},
        {"steered again", Value(true), Value(2.0), true},
    };
    size_t before = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        setAttr("spawned", p.spawned);
        setAttr("player set", p.playerSet);
        wait(490);
        EXPECT_EQ(drops.size() - before, 0u);
        frame();
        EXPECT_EQ(drops.size() - before, p.drops ? 2u : 0u) << "at its tick";
        wait(490);
        EXPECT_EQ(drops.size() - before, p.drops ? 2u : 0u);
        frame();
        EXPECT_EQ(drops.size() - before, p.drops ? 4u : 0u) << "at its next tick";
        before = drops.size();
    }
}

TEST_F(TrapSetter, TheNearTrapLiesByTheSkinAndTheFarOneAnywhereInThePlayArea) {
    start();
    skinPoint(400, 250);
    place(SETTER, 50, 50);
    watchDrops();
    wait(30000);
    ASSERT_EQ(drops.size(), 120u) << "60 ticks, two traps each";
    // Offsets of the near traps from the skin's point, and the far traps' corners.
    std::vector<double> nearX, nearY, farX, farY;
    for (size_t i = 0; i < drops.size(); i += 2) {
        nearX.push_back(drops[i].x - 400);
        nearY.push_back(drops[i].y - 250);
        farX.push_back(drops[i + 1].x);
        farY.push_back(drops[i + 1].y);
    }
    struct Range {
        const char* what;
        const std::vector<double>& values;
        double low, high;
    };
    const Range ranges[] = {
        {"near x", nearX, -40, 60},
        {"near y", nearY, -40, 40},
        {"far x", farX, 200, 700},
        {"far y", farY, 130, 400},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.what);
        for (double v : r.values) {
            EXPECT_GE(v, r.low);
            EXPECT_LE(v, r.high);
        }
        // Sixty draws spread over the whole range, not a narrower one.
        const auto [lo, hi] = std::minmax_element(r.values.begin(), r.values.end());
        const double tenth = (r.high - r.low) / 10;
        EXPECT_LE(*lo, r.low + tenth);
        EXPECT_GE(*hi, r.high - tenth);
    }
}

// No trap is made where the Vorrim's body already is: it would be caught there with no chance to
// move away. The near traps still fall around the body, and a body held still is never caught.
TEST_F(TrapSetter, NoTrapIsMadeInsideTheVorrimsBody) {
    struct Case {
        const char* what;
        std::vector<Corner> bodies;  // centres of the Vorrim's skins
    };
    const Case cases[] = {
        {"one body", {{400, 250}}},
        {"two bodies, as a teleporter brings them", {{400, 250}, {424, 262}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        setAttr("vorrimgravity", 0);
        place(SETTER, 50, 50);
        for (const Corner& b : c.bodies) ASSERT_NE(bodyAt(b.x, b.y), nullptr);
        watchDrops();
        wait(30000);
        EXPECT_FALSE(isTrue(attr("captured"))) << "a body held still is never caught";
        EXPECT_EQ(live(SKIN).size(), c.bodies.size());
        // The near traps' corners lie from 40 left to 60 right and 40 above to 40 below a body.
        size_t nearBy = 0;
        for (const Corner& t : drops)
            nearBy += std::any_of(c.bodies.begin(), c.bodies.end(), [&](const Corner& b) {
                return t.x >= b.x - 40 && t.x <= b.x + 60 && t.y >= b.y - 40 && t.y <= b.y + 40;
            });
        EXPECT_GE(nearBy, 30u) << "of 60 near traps drawn, those off the body are made";
    }
}

// No trap is made inside the rock or beyond the screen's edges: a trap lies in the open, where the
// player sees it, so a Vorrim in the ground meets one only where its body shows at the surface,
// never one it cannot see. The rock fills the rows from y 256 down; the skin's point lies just above
// it, so its near traps fall on both sides of the surface, or in a corner of the screen, where they
// fall on both sides of its edges.
TEST_F(TrapSetter, NoTrapIsMadeInsideTheRockOrOffTheScreen) {
    constexpr double SURFACE = 256;
    struct Case {
        const char* what;
        Corner skin;
        size_t nearTheSkin;  // traps at least made within 40 pixels of its point
    };
    const Case cases[] = {
        {"over the surface", {400, 236}, 5},
        {"in the rock, by the bottom left corner", {10, 470}, 0},
        {"in the open, by the top right corner", {850, 10}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        for (int row = 8; row < 15; ++row)
            for (int col = 0; col < 27; ++col) zentrel::Script::setTileAt(row, col, 1, "tile", 64, 0);
        const double width = zentrel::Script::getSceneWidth(), height = zentrel::Script::getSceneHeight();
        ASSERT_GE(width, 864);
        ASSERT_GE(height, 480);
        skinPoint(c.skin.x, c.skin.y);
        place(SETTER, 50, 50);
        watchDrops();
        wait(30000);
        size_t near = 0;
        for (const Corner& t : drops) {
            // The middle of the trap's sensing box, the bottom 14 of its 32 rows.
            const double x = t.x + 16, y = t.y + 25;
            EXPECT_LT(y, SURFACE) << "a trap at (" << t.x << ", " << t.y << ") lies in the rock";
            EXPECT_TRUE(x >= 0 && x < width && y >= 0)
                << "a trap at (" << t.x << ", " << t.y << ") is off the screen";
            near += std::abs(t.x - c.skin.x) <= 60 && std::abs(t.y - c.skin.y) <= 40;
        }
        EXPECT_GE(drops.size(), 15u) << "of 120 traps drawn, those in the open are made";
        EXPECT_GE(near, c.nearTheSkin) << "traps still lie by the skin's point where it is open";
    }
}

// A missing or unreadable skin point counts as the scene's origin: the near traps lie by the
// screen's top left corner, those that would lie off it are not made, and the far ones all are.
TEST_F(TrapSetter, WithoutASkinPointTheNearTrapLiesByTheOrigin) {
    start();
    setAttr("skin x", Value());
    setAttr("skin y", Value("low"));
    place(SETTER, 50, 50);
    watchDrops();
    wait(10000);
    size_t near = 0, far = 0;
    for (const Corner& t : drops) {
        if (t.x >= 200) {
            ++far;
            continue;
        }
        ++near;
        // On the screen: the middle of the sensing box (16, 25) from the corner lies at 0 or past.
        EXPECT_GE(t.x, -16);
        EXPECT_LE(t.x, 60);
        EXPECT_GE(t.y, -25);
        EXPECT_LE(t.y, 40);
    }
    EXPECT_EQ(far, 20u);
    EXPECT_GE(near, 5u);
}

// A skin's touch while another intruder is alive is a capture, and one intruder less: the setter
// is counted as dealt with. Two skins touching it in one step are one capture.
TEST_F(TrapSetter, ASkinTouchingItIsCaughtAndCountsOneDeath) {
    struct Case {
        const char* what;
        Value deaths;
        int skins;  // skins of type 16 touching it in the same step; 0: a hidden skin
        double deathsAfter;
        bool traced;  // a log line names the setter
    };
    const Case cases[] = {
        {"the skin", Value(3.0), 1, 2, false},
        {"one more intruder left", Value(2), 1, 1, false},
        {"two skins at once", Value(3.0), 2, 2, false},
        {"no count of the intruders", Value(), 1, -1, true},
        {"a count that is text", Value("three"), 1, -1, true},
        {"a hidden skin", Value(3.0), 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        setAttr("deaths", c.deaths);
        watchCapture();
        Actor* setter = place(SETTER, SETTER_X, SETTER_Y);
        ASSERT_NE(setter, nullptr);
        ASSERT_NE(place(ARCHAEOLOGIST, 600, 100), nullptr) << "another intruder, alive";
        if (c.skins == 0)
            skinAt(TOUCH_X, TOUCH_Y, HIDDEN_SKIN);
        else
            vorrimAt(TOUCH_X, TOUCH_Y);
        if (c.skins == 2) place(SKIN, TOUCH_X - 16, TOUCH_Y - 16);
        const std::string setterText = "Actor " + std::to_string(setter->ID) + " of type 169";
        frame();
        const size_t caught = c.skins > 0 ? 1 : 0;
        EXPECT_EQ(deaths(), c.deathsAfter);
        EXPECT_EQ(live(MARKER).size(), caught);
        EXPECT_EQ(log.contains(setterText), c.traced);
        if (c.skins == 0) {
            EXPECT_FALSE(isTrue(attr("captured")));
            EXPECT_EQ(attr("spawned"), Value(true));
            EXPECT_NE(setter->getAnimation(), "regular");
            EXPECT_TRUE(live(TRAP).empty());
            continue;
        }
        EXPECT_TRUE(isTrue(attr("captured")));
        EXPECT_EQ(attr("spawned"), Value(false));
        EXPECT_EQ(setter->getAnimation(), "regular");
        // A red trap where the setter stands, one a capture.
        const auto traps = live(TRAP);
        EXPECT_EQ(traps.size(), caught);
        for (Actor* t : traps) {
            EXPECT_EQ(t->getAnimation(), "red");
            EXPECT_EQ(t->getX(), SETTER_X - 32);
            EXPECT_EQ(t->getY(), SETTER_Y - 32);
        }
        if (c.skins == 1) {
            std::vector<std::string> seen;
            for (const Event& e : events) {
                seen.push_back(e.what + std::string(" ") + std::to_string(e.type));
                EXPECT_EQ(e.captured, Value(false)) << e.what << " before \"captured\" is set";
                EXPECT_EQ(e.spawned, Value(true)) << e.what << " before \"spawned\" is cleared";
            }
            const std::vector<std::string> expected = {"marker placed 135", "removed 0", "removed 165",
                                                       "removed 165", "removed 16"};
            EXPECT_EQ(seen, expected);
        }
        // The skins are gone: no more events, no more deaths.
        wait(500);
        EXPECT_EQ(deaths(), c.deathsAfter);
        EXPECT_EQ(live(MARKER).size(), caught);
    }
}

// The red trap left at a capture starts with the trap's own look and only then turns red, so it
// arms at 700 ms like any other trap and is still there when the level fades out.
TEST_F(TrapSetter, TheRedTrapLeftAtACaptureArmsLikeAnyOther) {
    start();
    place(SETTER, SETTER_X, SETTER_Y);
    place(ARCHAEOLOGIST, 600, 100);  // not the last intruder
    vorrimAt(TOUCH_X, TOUCH_Y);
    frame();
    ASSERT_TRUE(isTrue(attr("captured")));
    Actor* red = only(TRAP);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getAnimation(), "red");
    EXPECT_EQ(field(red, "_ready"), Value(false));
    wait(690);
    EXPECT_TRUE(red->isAlive()) << "not gone at 500 ms";
    EXPECT_EQ(field(red, "_ready"), Value(false));
    frame();
    EXPECT_EQ(field(red, "_ready"), Value(true)) << "armed at 700 ms";
    wait(400);
    EXPECT_TRUE(engine->isTransitioning()) << "the level fades out 1100 ms after the capture";
    EXPECT_TRUE(red->isAlive());
    EXPECT_EQ(red->getAnimation(), "red");
}

// He is the last intruder when no other is alive, whatever the count of the dead says yet: one
// whose death has begun (a devour counts him only 400 ms after the burst) is no longer in his way.
TEST_F(TrapSetter, HeIsTheLastWhenNoOtherIntruderIsAlive) {
    struct Case {
        const char* what;
        bool otherDying;  // the other intruder's devour has begun, his death not counted yet
        bool taken;
    };
    const Case cases[] = {
        {"another intruder alive", false, false},
        {"the other's devour under way", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        setAttr("deaths", 2.0);
        Actor* setter = place(SETTER, SETTER_X, SETTER_Y);
        Actor* other = place(ARCHAEOLOGIST, 600, 100);
        ASSERT_NE(other, nullptr);
        if (c.otherDying) other->setValue("devoured", "_devoured", true);
        vorrimAt(TOUCH_X, TOUCH_Y);
        frame();
        EXPECT_EQ(setter->getAnimation(), c.taken ? "scared" : "regular");
        EXPECT_EQ(isTrue(attr("captured")), !c.taken);
        EXPECT_EQ(deaths(), 1) << "one death less either way";
    }
}

// Touched as the last intruder, the setter's end solves the level, shown as any intruder's: the
// Vorrim takes him in his fright, a devour's burst on him, and he is gone 400 ms later. The Vorrim
// is not caught, and no trap of his is left to catch it while the level fades out.
TEST_F(TrapSetter, TouchedLastHeIsTakenAndTheVorrimGoesFree) {
    constexpr int DEVOUR_EFFECT = 99;
    struct Case {
        const char* what;
        Value deaths;
        int skins;  // skins of type 16 touching it in the same step
    };
    const Case cases[] = {
        {"the skin", Value(1), 1},
        {"two skins at once", Value(1.0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        setAttr("deaths", c.deaths);
        Actor* setter = place(SETTER, SETTER_X, SETTER_Y);
        ASSERT_NE(setter, nullptr);
        ASSERT_NE(place(TRAP, 100, 100), nullptr) << "one of his traps, out already";
        vorrimAt(TOUCH_X, TOUCH_Y);
        if (c.skins == 2) place(SKIN, TOUCH_X - 16, TOUCH_Y - 16);
        frame();
        EXPECT_EQ(deaths(), 0) << "the level is solved now";
        EXPECT_FALSE(isTrue(attr("captured")));
        EXPECT_EQ(attr("released"), Value(true)) << "no capture took the Vorrim";
        EXPECT_TRUE(live(MARKER).empty());
        EXPECT_TRUE(live(TRAP).empty()) << "no red trap, and his traps are gone";
        EXPECT_EQ(setter->getAnimation(), "scared");
        EXPECT_EQ(live(DEVOUR_EFFECT).size(), 1u);
        wait(390);
        EXPECT_TRUE(setter->isAlive());
        frame();
        EXPECT_FALSE(setter->isAlive()) << "gone 400 ms after";
        EXPECT_EQ(deaths(), 0) << "counted once";
        EXPECT_TRUE(live(MARKER).empty());
    }
}

}  // namespace
