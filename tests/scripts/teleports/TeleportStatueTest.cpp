// The teleport statue: the Vorrim that comes strictly within 64 pixels of its centre in the open
// goes into it; each release over ground then places a teleporter on the grid and counts down;
// 800 ms after the activation at the earliest, with none left, it returns the Vorrim below
// itself. Counts a level gives that are no whole number of at least 0 are made one.

#include <cmath>
#include <string>
#include <vector>

#include "TeleportFixture.h"
#include "scripts/teleports/Teleport.h"

namespace {

using gamerules::TeleportFixture;
using platform::Value;
using zentrel::Actor;

class TeleportStatue : public TeleportFixture {};

// The grid point for a pixel position: the nearest multiple of the tile size, halves up. The
// fixed factor of 32 it replaces put every placement on tiles of another size far off (84 on
// 16-pixel tiles went to 160).
TEST(TeleportSnap, TheNearestMultipleOfTheTileSize) {
    struct Case {
        double v, size, snapped;
    };
    const Case cases[] = {
        {84, 32, 96}, {184, 32, 192}, {16, 32, 32}, {15.9, 32, 0},  {0, 32, 0},  {-16, 32, 0}, {-17, 32, -32},
        {84, 16, 80}, {88, 16, 96},   {84, 24, 96}, {83.9, 24, 72}, {84, 0, 84}, {84, -8, 84},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(scripts::Teleport::snap(c.v, c.size), c.snapped) << c.v << " on " << c.size;
}

TEST_F(TeleportStatue, TheVorrimWithin64PixelsInTheOpenActivatesIt) {
    struct Case {
        double dx, dy;
        Value gravity;
        bool activates;
    };
    const Case cases[] = {
        {63, 63, Value(0), true},  {-63, -63, Value(0), true}, {63.9, -63.9, Value(0), true},
        {64, 0, Value(0), false},  {0, -64, Value(0), false},  {63, 64, Value(0), false},
        {0, 0, Value(0.0), true},  {0, 0, Value(1), false},    {0, 0, Value(2), false},
        {0, 0, Value("0"), false}, {0, 0, Value(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy
                                        << ") from its centre, \"vorrimgravity\" " << c.gravity.toString());
        again();
        start();
        Actor* cursor = place(CURSOR, 0, 0);
        Actor* s = statue(400, 400, Value(3));
        vorrimActors(-500, -500);
        vorrimAt(s->getXCenter() + c.dx, s->getYCenter() + c.dy);
        setAttr("vorrimgravity", c.gravity);
        forgetSounds();
        frame();
        EXPECT_EQ(placing(s), c.activates);
        EXPECT_EQ(s->getAnimation() == "3", c.activates) << s->getAnimation();
        EXPECT_EQ(cursor->getAnimation() == "arrow teleport", c.activates);
        EXPECT_EQ(played(CHIME), c.activates);
        if (c.activates) {
            EXPECT_TRUE(live(VORRIM).empty()) << "the leader goes into the statue";
            EXPECT_EQ(attr("vorrimgravity"), Value(1));
            EXPECT_EQ(live(SKIN).size(), 1u) << "the bodies unspawn on their own";
        }
    }
}

// With 32-pixel tiles a click at (100, 200) puts the teleporter's corner at (96, 192); the count
// shows on the statue; the last click leaves "0", and a click beyond the count places nothing.
TEST_F(TeleportStatue, EachClickOnGroundPlacesATeleporterAndCountsDown) {
    start();
    Actor* s = activated(Value(3));
    ASSERT_EQ(s->getAnimation(), "3");
    struct Click {
        double x, y;
        double cornerX, cornerY;
        const char* shows;
    };
    const Click clicks[] = {
        {100, 200, 96, 192, "2"}, {127.9, 223.9, 96, 192, "1"}, {128, 192, 128, 192, "0"}};
    std::vector<Actor*> placed;
    for (int i = 0; i < 3; ++i) {
        const Click& c = clicks[i];
        SCOPED_TRACE(testing::Message() << "click at (" << c.x << ", " << c.y << ")");
        forgetSounds();
        click(c.x, c.y);
        EXPECT_EQ(s->getAnimation(), c.shows);
        EXPECT_EQ(count(s), 2 - i);
        EXPECT_TRUE(played(CHIME));
        const auto teleporters = live(TELEPORTER);
        ASSERT_EQ(teleporters.size(), static_cast<size_t>(i + 1));
        Actor* t = teleporters.back();
        EXPECT_EQ(t->getX(true), c.cornerX);
        EXPECT_EQ(t->getY(true), c.cornerY);
    }
    click(300, 200);
    EXPECT_EQ(live(TELEPORTER).size(), 3u) << "none left to place";
    EXPECT_EQ(count(s), 0);
}

// A release away from the ground while placing places nothing and counts nothing, with one log
// line naming the statue; before the activation a release is no placement at all.
TEST_F(TeleportStatue, AClickOffTheGroundChangesNothing) {
    start();
    Actor* s = statue(400, 400, Value(3));
    click(100, 200);
    EXPECT_TRUE(live(TELEPORTER).empty()) << "not placing yet";
    EXPECT_EQ(count(s), 3);
    EXPECT_EQ(linesAbout(s, "Teleport statue"), 0);

    vorrimActors(s->getXCenter(), s->getYCenter());
    frame();
    ASSERT_TRUE(placing(s));
    forgetSounds();
    click(100, 150);  // the row above the ground
    EXPECT_TRUE(live(TELEPORTER).empty());
    EXPECT_EQ(count(s), 3);
    EXPECT_EQ(s->getAnimation(), "3");
    EXPECT_FALSE(played(CHIME));
    EXPECT_EQ(linesAbout(s, "Teleport statue"), 1);
    click(100, 200);
    EXPECT_EQ(live(TELEPORTER).size(), 1u) << "the ground still takes one";
}

// The activation holds "vorrimgravity" at 1 for 800 ms: a statue with nothing left to place
// finishes only in the step after it is 0 again. Then "player set" is 1 and 600 ms later 2, and
// the Vorrim rises on the statue's centre line 80 pixels below its top edge.
TEST_F(TeleportStatue, TheFinishComes800msAfterTheActivationAndReturnsTheVorrim) {
    start();
    Actor* cursor = place(CURSOR, 0, 0);
    setAttr("player set", 2);
    Actor* s = statue(403, 385.4, Value(1));
    vorrimActors(s->getXCenter(), s->getYCenter());
    frame();
    ASSERT_TRUE(placing(s));
    click(100, 200);
    ASSERT_EQ(count(s), 0);
    // Two frames of the click are gone; the reset comes 800 ms after the activation.
    frames(77);
    EXPECT_EQ(attr("vorrimgravity"), Value(1));
    EXPECT_FALSE(finished(s));
    EXPECT_TRUE(live(VORRIM).empty());

    std::vector<Actor*> made;
    zentrel::Script watcher;
    for (int type : {VORRIM, SKIN, HIDDEN_SKIN})
        watcher.addWhenTypeGroupCreatedListener(zentrel::Script::getActorType(type),
                                                [&made](Actor* a, auto&) { made.push_back(a); });
    forgetSounds();
    int waited = 0;
    while (!finished(s) && waited < 10) {
        frame();
        ++waited;
    }
    ASSERT_TRUE(finished(s));
    EXPECT_LE(waited, 2) << "in the step after the reset";
    EXPECT_FALSE(placing(s));
    EXPECT_EQ(s->getAnimation(), "finished");
    EXPECT_EQ(cursor->getAnimation(), "arrow point");
    EXPECT_TRUE(played(PASSAGE));
    EXPECT_EQ(attr("player set"), Value(1));

    const double rx = s->getXCenter(), ry = s->getY(true) + 80;
    EXPECT_EQ(field(s, STATUE_BEHAVIOR, "_respawnx").asFloat(), rx);
    EXPECT_EQ(field(s, STATUE_BEHAVIOR, "_respawny").asFloat(), ry);
    EXPECT_EQ(ry, 465) << "385.4 rounds to 385";
    ASSERT_EQ(made.size(), 4u);
    const int types[] = {VORRIM, SKIN, HIDDEN_SKIN, HIDDEN_SKIN};
    const double speeds[] = {0, 330, 300, 260};
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("actor " + std::to_string(i) + " made");
        EXPECT_EQ(made[i]->typeID, types[i]);
        if (i > 0) {
            EXPECT_EQ(field(made[i], FOLLOWER, "_Speed"), Value(speeds[i]));
        }
    }
    // The leader is the one left where it was made: it steers only once "player set" is 2.
    Actor* leader = only(VORRIM);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getX(), rx);
    EXPECT_EQ(leader->getY(), ry);

    wait(590);
    EXPECT_EQ(attr("player set"), Value(1));
    frames(2);
    EXPECT_EQ(attr("player set"), Value(2));
    // Finished for good: the Vorrim on it again activates nothing.
    vorrimAt(s->getXCenter(), s->getYCenter());
    wait(4000);
    EXPECT_EQ(s->getAnimation(), "finished");
    EXPECT_FALSE(placing(s));
}

// Until it is activated the statue shows "usable" and its count by turns, 3 s each; placing,
// it keeps showing the count.
TEST_F(TeleportStatue, ItBlinksUntilActivated) {
    start();
    Actor* s = statue(400, 400, Value(2));
    const std::string before = s->getAnimation();
    wait(2990);
    EXPECT_EQ(s->getAnimation(), before);
    wait(20);
    EXPECT_EQ(s->getAnimation(), "usable");
    wait(3000);
    EXPECT_EQ(s->getAnimation(), "2");
    wait(3000);
    EXPECT_EQ(s->getAnimation(), "usable");
    vorrimAt(s->getXCenter(), s->getYCenter());
    frame();
    ASSERT_TRUE(placing(s));
    EXPECT_EQ(s->getAnimation(), "2");
    wait(7000);
    EXPECT_EQ(s->getAnimation(), "2");
}

// Counts the level gives: 0 is legal and finishes after the reset showing "0"; one below 0 or
// not a number counts as 0, a fraction rounds up (as many teleporters as clicks would place
// while it stayed above 0); each fault is one log line naming the statue, and play goes on.
TEST_F(TeleportStatue, TheLevelsCountIsMadeAWholeNumberOfAtLeastZero) {
    struct Case {
        Value given;
        double used;
        long lines;
    };
    const Case cases[] = {{Value(0), 0, 0},   {Value(3), 3, 0},   {Value(-2), 0, 1},     {Value(-0.5), 0, 1},
                          {Value(2.5), 3, 1}, {Value(0.2), 1, 1}, {Value("many"), 0, 1}, {Value(3.0), 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"teleporter number\" " + c.given.toString());
        again();
        start();
        Actor* s = statue(400, 400, c.given);
        EXPECT_EQ(count(s), c.used);
        EXPECT_EQ(linesAbout(s, "Teleport statue"), c.lines);
        vorrimAt(s->getXCenter(), s->getYCenter());
        frame();
        ASSERT_TRUE(placing(s));
        EXPECT_EQ(s->getAnimation(), std::to_string(static_cast<int>(c.used)));
        for (int i = 0; i < c.used; ++i) click(100 + 64 * i, 200);
        EXPECT_EQ(live(TELEPORTER).size(), static_cast<size_t>(c.used));
        wait(820);
        EXPECT_TRUE(finished(s));
    }
}

// A count the statue's sprite has no animation for: one log line for that count, the statue
// keeps what it showed, and placing goes on down to the counts it can show.
TEST_F(TeleportStatue, ACountWithoutItsAnimationIsLoggedOnce) {
    start();
    Actor* s = statue(400, 400, Value(11));
    wait(6010);  // "usable", then the count it cannot show
    EXPECT_EQ(s->getAnimation(), "usable");
    vorrimAt(s->getXCenter(), s->getYCenter());
    frame();
    ASSERT_TRUE(placing(s));
    EXPECT_EQ(s->getAnimation(), "usable");
    click(100, 200);
    EXPECT_EQ(s->getAnimation(), "usable") << "no \"10\" either";
    click(164, 200);
    EXPECT_EQ(s->getAnimation(), "9");
    long about11 = 0, about10 = 0;
    for (const std::string& t : log.texts()) {
        about11 += t.find("animation \"11\"") != std::string::npos;
        about10 += t.find("animation \"10\"") != std::string::npos;
    }
    EXPECT_EQ(about11, 1);
    EXPECT_EQ(about10, 1);
    EXPECT_EQ(linesAbout(s, "Teleport statue"), 2);
    EXPECT_EQ(live(TELEPORTER).size(), 2u);
}

// A count far beyond any animation is shown by its decimal text like any other: logged once as
// missing, and a click counts it down.
TEST_F(TeleportStatue, AHugeCountIsOneMoreMissingAnimation) {
    start();
    Actor* s = activated(Value(1e12));
    click(100, 200);
    EXPECT_EQ(count(s), 1e12 - 1);
    long lines = 0;
    for (const std::string& t : log.texts())
        lines += t.find("animation \"1e+12\"") != std::string::npos ||
                 t.find("animation \"1000000000000\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(linesAbout(s, "Teleport statue"), 2) << "the count and the count less one";
}

// On tiles that are not 32 pixels the teleporter still lands on the grid of the scene's tiles:
// the cell under the pointer is looked up with the scene's tile size and the corner snapped to
// multiples of it.
TEST_F(TeleportStatue, PlacesOnTheScenesOwnGrid) {
    const std::string scene = "assets/data/scene-38.xml";
    std::string xml = gameFile(scene);
    const std::string from = "tilew=\"32\" tileh=\"32\"";
    ASSERT_NE(xml.find(from), std::string::npos);
    xml.replace(xml.find(from), from.size(), "tilew=\"16\" tileh=\"24\"");
    dataOverrides[scene] = xml;
    start();
    ASSERT_EQ(zentrel::Script::getTileWidth(), 16);
    ASSERT_EQ(zentrel::Script::getTileHeight(), 24);
    groundAt(12, 6);  // x 96 to 112, y 288 to 312
    Actor* s = activated(Value(2));
    click(100, 300);
    ASSERT_EQ(live(TELEPORTER).size(), 1u);
    Actor* t = live(TELEPORTER).front();
    // (100 - 16, 300 - 16) to the nearest multiples of 16 and 24.
    EXPECT_EQ(t->getX(true), 80);
    EXPECT_EQ(t->getY(true), 288);
    click(120, 300);  // the cell to the right has no ground
    EXPECT_EQ(live(TELEPORTER).size(), 1u);
    EXPECT_EQ(count(s), 1);
}

}  // namespace
