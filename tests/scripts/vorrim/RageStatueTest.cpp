// The rage statue: it wakes once when the Vorrim's point comes strictly within 64 pixels of its
// centre on both axes while the Vorrim is out in the open, and then releases the Vorrim's rage to
// the Vorrim's actors and the intruders' sight probes.

#include <cmath>
#include <string>
#include <vector>

#include "../intruders/IntruderFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::heard;
using gamerules::IntruderFixture;
using gamerules::Listening;
using platform::Value;
using zentrel::Actor;
using zentrel::Script;

using scripts::types::SKIN;
constexpr int STATUE = 131, VORRIM = 0, PROBE = 133;

class RageStatue : public IntruderFixture {
protected:
    static constexpr const char* MOVEMENT_CLASS = "scripts.Design_2_2_movement";
    static constexpr const char* SIGHT_CLASS = "scripts.Design_167_167_sight";

    // The receivers record what they hear, as the skins' steering does in the intruders' fixture.
    void SetUp() override {
        IntruderFixture::SetUp();
        zentrel::ScriptRegistry::add(
            {MOVEMENT_CLASS, &zentrel::makeScript<Listening<scripts::shape::Design_2_2_movement>>});
        zentrel::ScriptRegistry::add(
            {SIGHT_CLASS, &zentrel::makeScript<Listening<scripts::shape::Design_167_167_sight>>});
    }
    void TearDown() override {
        IntruderFixture::TearDown();
        for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses())
            if (c.name == MOVEMENT_CLASS || c.name == SIGHT_CLASS) zentrel::ScriptRegistry::add(c);
    }

    // A statue, the Vorrim's leading actor and skin and one sight probe, the Vorrim out but far
    // off and not yet raging (the fixture's Vorrim is its leading actor).
    Actor* start(bool receivers = true) {
        log.clear();
        enterLevel(3);
        monsterAway();
        setAttr("spawned", true);
        setAttr("vorrimgravity", 0);
        setAttr("released", false);
        setAttr("rage", false);
        Actor* statue = place(STATUE, 400, 240);
        if (receivers) {
            place(SKIN, 100, 100);
            place(PROBE, 0, 0);
        }
        return statue;
    }
    // The Vorrim's point at that offset from the statue's centre.
    void vorrimFrom(Actor* statue, double dx, double dy) {
        monsterAt(statue->getXCenter() + dx, statue->getYCenter() + dy);
    }
    bool awake(Actor* statue) {
        return Script::asBoolean(field(statue, "ActorEvents_131", "_statuefinished"));
    }
    std::vector<std::string> heardOf(int type) {
        std::vector<std::string> out;
        for (Actor* a : live(type))
            for (const std::string& m : heardBy(a)) out.push_back(m);
        return out;
    }
};

TEST_F(RageStatue, WakesWithinReachOutInTheOpen) {
    struct Case {
        double dx, dy;
        Value gravity;
        bool wakes;
    };
    const Case cases[] = {
        {63.9, 63.9, Value(0), true}, {-63.9, -63.9, Value(0), true}, {64, 0, Value(0), false},
        {0, -64, Value(0), false},    {63.9, 64, Value(0), false},    {0, 0, Value(2), false},
        {0, 0, Value(1), false},      {0, 0, Value(0.0), true},       {0, 0, Value("0"), false},
        {0, 0, Value(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy
                                        << ") from its centre, \"vorrimgravity\" " << c.gravity.toString());
        again();
        Actor* statue = start();
        setAttr("vorrimgravity", c.gravity);
        vorrimFrom(statue, c.dx, c.dy);
        frames(3);
        EXPECT_EQ(awake(statue), c.wakes);
        EXPECT_EQ(statue->getAnimation() == "active", c.wakes);
        EXPECT_EQ(Script::asBoolean(attr("released")), c.wakes);
        EXPECT_EQ(Script::asBoolean(attr("rage")), c.wakes);
    }
}

// The Vorrim's point read from values that are missing or no numbers counts as (0, 0).
TEST_F(RageStatue, AMissingPointCountsAsTheCorner) {
    const Value points[] = {Value(), Value("500"), Value(false)};
    for (const Value& point : points) {
        SCOPED_TRACE(testing::Message() << "\"x rock\" and \"y rock\" " << point.toString());
        again();
        Actor* statue = start();
        setAttr("x rock", point);
        setAttr("y rock", point);
        frame();
        EXPECT_FALSE(awake(statue)) << "far from the corner";
        statue->setX(63 - statue->getWidth() / 2);
        statue->setY(63 - statue->getHeight() / 2);
        frame();
        EXPECT_TRUE(awake(statue)) << "near the corner";
    }
}

// It wakes only for a Vorrim that has risen: before the first click of a level, and after a
// capture, the Vorrim's point is no place where the Vorrim is ("x rock" and "y rock" are 0 when a
// level starts), and a statue by the scene's corner stays asleep.
TEST_F(RageStatue, SleepsUntilTheVorrimHasRisen) {
    const Value spawned[] = {Value(false), Value(), Value(0), Value(true)};
    for (const Value& s : spawned) {
        SCOPED_TRACE(testing::Message() << "\"spawned\" " << s.toString());
        again();
        Actor* statue = start();
        setAttr("spawned", s);
        monsterAt(0, 0);
        statue->setX(40 - statue->getWidth() / 2);
        statue->setY(40 - statue->getHeight() / 2);
        wait(1000);
        EXPECT_EQ(awake(statue), Script::asBoolean(s));
        EXPECT_EQ(Script::asBoolean(attr("released")), Script::asBoolean(s));
    }
}

// A level as it starts, with a statue by the corner: the level's own start leaves the Vorrim's
// point at (0, 0), and the statue sleeps on until the Vorrim rises near it.
TEST_F(RageStatue, ALevelsStartLeavesAStatueByTheCornerAsleep) {
    enter(32);  // level 20, one statue on its floor
    Actor* statue = place(STATUE, 8, 8);
    ASSERT_NE(statue, nullptr);
    wait(2000);
    EXPECT_EQ(attr("x rock"), Value(0));
    EXPECT_FALSE(awake(statue));
    EXPECT_FALSE(Script::asBoolean(attr("released")));
    EXPECT_EQ(statue->getAnimation() == "active", false);
}

// Awake, it shakes the screen and tells each of the Vorrim's actors and each sight probe once;
// it never wakes again.
TEST_F(RageStatue, ReleasesTheRageOnce) {
    Actor* statue = start();
    place(SKIN, 200, 100);  // a second skin hears it too
    vorrimFrom(statue, 10, -10);
    frame();
    ASSERT_TRUE(awake(statue));
    EXPECT_EQ(attr("released"), Value(true));
    EXPECT_EQ(attr("rage"), Value(true));
    EXPECT_DOUBLE_EQ(engine->shakeIntensity, 0.01);
    EXPECT_EQ(engine->shakeTimer, 1000 - 10) << "one second, less the step it woke in";
    using Heard = std::vector<std::string>;
    EXPECT_EQ(heardOf(VORRIM), Heard{"_customEvent_released"});
    EXPECT_EQ(heardOf(SKIN), (Heard{"_customEvent_rage", "_customEvent_rage"}));
    EXPECT_EQ(heardOf(PROBE), Heard{"_customEvent_released"});
    // The Vorrim stays near and comes back: nothing more.
    setAttr("released", false);
    wait(500);
    vorrimFrom(statue, 200, 0);
    frame();
    vorrimFrom(statue, 0, 0);
    wait(500);
    EXPECT_EQ(heard().size(), 4u);
    EXPECT_EQ(attr("released"), Value(false));
    EXPECT_TRUE(awake(statue));
}

// Level data the statue cannot work with: no number in "vorrimgravity" keeps it asleep, and a
// scene with nothing to release lets it wake and tell nobody; either is logged once.
TEST_F(RageStatue, BadLevelDataIsLoggedOnce) {
    struct Case {
        const char* what;
        Value gravity;
        bool receivers;
        bool wakes;
    };
    const Case cases[] = {{"no \"vorrimgravity\"", Value(), true, false},
                          {"\"vorrimgravity\" a text", Value("zero"), true, false},
                          {"nothing to release", Value(0), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        Actor* statue = start(c.receivers);
        setAttr("vorrimgravity", c.gravity);
        if (c.receivers) {
            vorrimFrom(statue, 0, 0);
        } else {
            // The point alone on the statue, no actor of the Vorrim's to hear it.
            leaderGone();
            setAttr("x rock", statue->getXCenter());
            setAttr("y rock", statue->getYCenter());
        }
        wait(1000);
        EXPECT_EQ(awake(statue), c.wakes);
        EXPECT_EQ(heard().size(), 0u);
        const std::string line = "Rage statue actor " + std::to_string(statue->ID) + " (type 131)";
        long lines = 0;
        for (const std::string& t : log.texts()) lines += t.find(line) != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
