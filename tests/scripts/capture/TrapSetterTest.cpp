// The trap setter: two traps every 500 ms while the Vorrim is out, one close to the skin's point
// and one anywhere in the play area; a skin that touches the setter is caught, leaves a red trap
// behind and counts the setter as dealt with.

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

TEST_F(TrapSetter, ItDropsTwoTrapsEvery500msWhileTheVorrimIsOut) {
    start();
    skinPoint(400, 250);
    setAttr("spawned", false);
    Actor* setter = place(SETTER, 50, 50);
    ASSERT_NE(setter, nullptr);
    watchDrops();
    struct Phase {
        const char* what;
        Value spawned;
        bool drops;
    };
    // A second each; its ticks at 500 and 1000 ms into it.
    const Phase phases[] = {
        {"before the Vorrim rises", Value(false), false},
        {"while it is out", Value(true), true},
        {"nobody says", Value(), false},
        {"after a capture", Value(false), false},
        {"out again", Value(true), true},
    };
    size_t before = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        setAttr("spawned", p.spawned);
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

// A missing or unreadable skin point counts as the scene's origin.
TEST_F(TrapSetter, WithoutASkinPointTheNearTrapLiesByTheOrigin) {
    start();
    setAttr("skin x", Value());
    setAttr("skin y", Value("low"));
    place(SETTER, 50, 50);
    watchDrops();
    wait(5000);
    ASSERT_EQ(drops.size(), 20u);
    for (size_t i = 0; i < drops.size(); i += 2) {
        EXPECT_GE(drops[i].x, -40);
        EXPECT_LE(drops[i].x, 60);
        EXPECT_GE(drops[i].y, -40);
        EXPECT_LE(drops[i].y, 40);
    }
}

// Each collision event with a skin is a capture, and one intruder less: the setter is counted as
// dealt with, so being caught by the last one solves the level.
TEST_F(TrapSetter, ASkinTouchingItIsCaughtAndCountsOneDeathEachTime) {
    struct Case {
        const char* what;
        Value deaths;
        int skins;  // skins of type 16 touching it in the same step; 0: a hidden skin
        double deathsAfter;
        bool traced;  // a log line names the setter
    };
    const Case cases[] = {
        {"the skin", Value(3.0), 1, 2, false},
        {"the last intruder's setter", Value(1), 1, 0, false},
        {"two skins at once", Value(3.0), 2, 1, false},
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
        if (c.skins == 0)
            skinAt(TOUCH_X, TOUCH_Y, HIDDEN_SKIN);
        else
            vorrimAt(TOUCH_X, TOUCH_Y);
        if (c.skins == 2) place(SKIN, TOUCH_X - 16, TOUCH_Y - 16);
        const std::string setterText = "Actor " + std::to_string(setter->ID) + " of type 169";
        frame();
        const size_t caught = static_cast<size_t>(c.skins);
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

}  // namespace
