// Inputs players recorded where a rule let the Vorrim do what the game denies it
// (tests/fixtures/replays), played through the real program on the game's levels. The program
// reports its state after chosen frames; the reports show the rule holding, and each man shows
// what he does.

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../PlaytestReport.h"
#include "../PlaytestRun.h"
#include "scripts/ActorTypes.h"

namespace {

using playtest::PlaytestRun;
using playtest::Report;
using playtest::reportsOf;
namespace types = scripts::types;

using playtest::REPLAYS;

class RuleReplays : public PlaytestRun {
protected:
    // Plays the input from the save of a player who solved the levels before this one, with a
    // report after every `every` frames from `from` on, each man followed (playTracked).
    std::map<int, Report> playReported(int level, const char* input, int frames, int from, int every) {
        writeSaveBefore(level);
        std::string reports;
        for (int f = from; f < frames; f += every) reports += " --report " + std::to_string(f);
        reports += " --report " + std::to_string(frames - 1);
        const playtest::Outcome r = playTracked(REPLAYS / input, frames, reports);
        EXPECT_EQ(r.status, 0) << r.errors;
        log = r.log;
        return reportsOf(r.log);
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    std::string log;
};

// The soldier of the report whose centre is at x, when there is one.
const Report::Actor* soldierAt(const Report& r, double x) {
    for (const Report::Actor& a : r.actors)
        if (a.type == types::SOLDIER && std::abs(a.x - x) < 1) return &a;
    return nullptr;
}

// Level 13: clicks every 60 ms between two slabs of the row under the men, after the Vorrim has
// taken one, then a click in the floor. The Vorrim is in one boulder at a time throughout; once
// it is out, no boulder holds it, and it devoured no man from inside one.
TEST_F(RuleReplays, Level13QuickClicksBetweenTwoSlabsKeepOnePossession) {
    const auto reports = playReported(13, "level-13-two-boulders-possessed.txt", 2400, 1300, 5);
    ASSERT_GT(reports.size(), 200u);
    for (const auto& [frame, r] : reports) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_LE(r.possessed(), 1) << "boulders holding the Vorrim";
    }
    const Report& end = reports.rbegin()->second;
    EXPECT_EQ(end.possessed(), 0) << "the click in the floor let it out";
    ASSERT_EQ(end.ofType(types::VORRIM).size(), 1u);
    const Report::Actor leader = end.ofType(types::VORRIM).front();
    for (const Report::Actor& body : end.ofType(types::SKIN))
        EXPECT_LT(std::hypot(body.x - leader.x, body.y - leader.y), 32) << "a body left behind";
    EXPECT_EQ(end.attributes.at("devoured"), "0");
    EXPECT_EQ(end.ofType(types::ARCHAEOLOGIST).size(), 2u) << "both men stand";
}

// Level 9: the boulder driven off the high cliff too slowly to cross the chasm falls past the far
// wall, and a release in that wall comes while it is in the air. The Vorrim stays in the falling
// boulder, which drops out of the screen and starts the level again.
TEST_F(RuleReplays, Level9ABoulderInFlightKeepsTheVorrim) {
    const auto reports = playReported(9, "level-09-leave-a-falling-boulder.txt", 2100, 1640, 10);
    for (const auto& [frame, r] : reports) {
        if (frame > 1800) break;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(r.possessed(), 1) << "it holds the Vorrim all through its fall";
        EXPECT_TRUE(r.ofType(types::VORRIM).empty()) << "no Vorrim out in the far wall";
    }
    EXPECT_EQ(count(log, "Switching to scene 52\n"), 2u) << "the level started again";
}

// Level 45: the Vorrim rises in the left island and the teleport statue swallows it; a guard then
// walks onto the point where the Vorrim was. With no Vorrim there, nobody is devoured from the
// swallow on, and both guards walk on.
TEST_F(RuleReplays, Level45NoDevourWhereTheSwallowedVorrimWas) {
    const auto reports = playReported(45, "level-45-devoured-where-the-vorrim-was.txt", 2000, 1300, 10);
    // Risen by frame 1300; swallowed when its leading actor goes.
    ASSERT_EQ(reports.begin()->second.ofType(types::VORRIM).size(), 1u);
    int swallowed = 0;
    std::string devouredThen;
    for (const auto& [frame, r] : reports) {
        if (r.ofType(types::VORRIM).empty()) {
            swallowed = frame;
            devouredThen = r.attributes.at("devoured");
            break;
        }
    }
    ASSERT_GT(swallowed, 0) << "the statue took the Vorrim";
    // A guard then comes within the devour reach of the point where the Vorrim was, which stays
    // where the statue took it: without that the run would show nothing.
    const auto number = [&](const char* name) {
        return std::stod(reports.at(swallowed).attributes.at(name));
    };
    const double x = number("x rock"), y = number("y rock");
    const scripts::Extents plus{number("rock x plus"), number("rock y plus")};
    bool cameWithinReach = false;
    for (auto r = reports.upper_bound(swallowed); r != reports.end(); ++r)
        for (const Report::Actor& guard : r->second.ofType(types::GUARD))
            cameWithinReach =
                cameWithinReach || scripts::reach::DEVOUR.within(guard.x - x, guard.y - y, plus);
    EXPECT_TRUE(cameWithinReach) << "no guard came within reach of (" << x << ", " << y << ")";
    const Report& end = reports.rbegin()->second;
    EXPECT_EQ(end.attributes.at("devoured"), devouredThen) << "devoured from frame " << swallowed << " on";
    EXPECT_EQ(end.ofType(types::GUARD).size(), 2u);
}

// Level 44: the boulder driven into the trap setter, the last intruder, pushes him off the
// screen's right edge, where nothing reaches him. Gone from the scene, he is dealt with as every
// other intruder who leaves it is, and the level is solved.
TEST_F(RuleReplays, Level44ATrapSetterPushedOffTheScreenIsDealtWith) {
    const auto reports = playReported(44, "level-44-setter-pushed-off-the-screen.txt", 3400, 3000, 1000);
    const std::vector<Report::Actor> pushed = reports.begin()->second.ofType(types::TRAP_SETTER);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_GT(pushed.front().x, 864) << "the boulder pushed him off the screen";
    EXPECT_TRUE(reports.rbegin()->second.ofType(types::TRAP_SETTER).empty()) << "he is still in play";
    EXPECT_EQ(statusOf(readSave(), 44), "solved");
}

// Level 51: the boulder pushes the trap setter toward the screen's left edge, and the Vorrim rises
// into him just before he goes over, with the archaeologist alive on his ledge. The touch catches
// the Vorrim and counts the setter; his going off the screen a moment later does not count him
// again: from the capture to the restart, the count stays where the touch left it.
TEST_F(RuleReplays, Level51AnIntruderIsCountedOnceWhateverEndsHim) {
    const auto reports = playReported(51, "level-51-setter-counted-twice.txt", 3100, 2860, 5);
    std::string afterTouch;
    for (const auto& [frame, r] : reports) {
        if (r.attributes.count("captured") == 0 || r.attributes.at("captured") != "true") continue;
        if (afterTouch.empty()) afterTouch = r.attributes.at("deaths");
        EXPECT_EQ(r.attributes.at("deaths"), afterTouch) << "frame " << frame;
    }
    ASSERT_FALSE(afterTouch.empty()) << "the setter's touch caught the Vorrim";
    EXPECT_EQ(afterTouch, "1") << "the archaeologist is left";
    EXPECT_EQ(statusOf(readSave(), 51), "unlocked");
}

// Level 36: the tall boulder, driven off its plinth along the high floor, stopped about two cells
// short of the first soldier, on his floor with nothing between them. Its foot stands on his floor
// as a round or a long one's would: he takes fright and runs from it, long before it comes up
// against him.
TEST_F(RuleReplays, Level36APossessedTallBoulderOnHisFloorFrightensTheSoldier) {
    const auto reports = playReported(36, "level-36-tall-boulder-never-frightens.txt", 1801, 1300, 20);
    const Report::Actor* first = soldierAt(reports.begin()->second, 336);
    ASSERT_NE(first, nullptr) << "the first soldier at his post";
    ASSERT_EQ(first->animation, "3") << "calm before the boulder comes";
    int frightened = 0;
    for (const auto& [frame, r] : reports) {
        const Report::Actor* there = soldierAt(r, 336);
        if (!there || there->animation.rfind("scared", 0) == 0) {
            frightened = frame;
            break;
        }
    }
    ASSERT_GT(frightened, 0) << "he never took fright";
    const auto boulders = reports.at(frightened).ofType(types::TALL_BOULDER);
    ASSERT_EQ(boulders.size(), 1u);
    EXPECT_GT(336 - boulders.front().x, 40) << "it frightened him from afar, not by coming up against him";
    EXPECT_LT(336 - boulders.front().x, 96 + 1) << "within his reach";
}

// Level 48: the drone of the left room is devoured at the room's ceiling, a cell as high as a man.
// Its body there stands on nobody's floor: the sentry at the room's end, whose floor is a cell
// below, is not drawn to it (warned, he turns toward the Vorrim where he stands).
TEST_F(RuleReplays, Level48ADroneDevouredAtTheCeilingDrawsNobody) {
    const auto reports = playReported(48, "level-48-drone-devoured-by-the-sentry.txt", 2700, 1500, 10);
    int died = 0;
    for (const auto& [frame, r] : reports)
        for (const Report::Actor& drone : r.ofType(types::DRONE))
            if (!died && drone.x < 288 && drone.life == "dead") died = frame;
    ASSERT_GT(died, 0) << "the drone of the left room was devoured";
    const Report& end = reports.rbegin()->second;
    const double feet = 160;  // the top of the room's floor
    EXPECT_LT(std::stod(end.attributes.at("dead body bottom")), feet - 16) << "taken near the ceiling";
    for (auto r = reports.lower_bound(died); r != reports.end(); ++r) {
        SCOPED_TRACE("frame " + std::to_string(r->first));
        const Report::Actor* sentry = soldierAt(r->second, 80);
        ASSERT_NE(sentry, nullptr) << "the sentry stays at his post";
        EXPECT_EQ(sentry->animation.rfind("walk right", 0), std::string::npos) << "drawn to the drone";
    }
}

// Level 42: the third soldier devoured under the arch, whose underside is level with a man's head;
// then the Vorrim goes up out of reach. The body lies under the arch's end, so the death draws the
// near soldier, and the arch's face stops him short of it: half a second after he last came nearer
// he stands there facing it, and never walks in place.
TEST_F(RuleReplays, Level42ASoldierHeldAtAnArchStandsFacingTheBody) {
    const auto reports = playReported(42, "level-42-drawn-into-the-arch.txt", 2201, 1300, 20);
    const double face = 12 * 32;  // the arch's left face
    ASSERT_NE(soldierAt(reports.begin()->second, 336), nullptr) << "the near soldier at his post";
    // The near soldier wherever he walks: the one alive right of the hall's middle.
    const auto nearOf = [](const Report& r) -> const Report::Actor* {
        for (const Report::Actor& a : r.actors)
            if (a.type == types::SOLDIER && a.life == "alive" && a.x > 288) return &a;
        return nullptr;
    };
    // Reports are 20 frames apart: he stopped within the 20 before the first that finds him where
    // the last did, and half a second on, with a report's room, he must stand.
    constexpr int STANDS_BY = 20 + 50 + 20;
    bool walked = false;
    std::optional<double> lastX;
    int stopped = 0;
    double stoppedX = 0;
    for (const auto& [frame, r] : reports) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Report::Actor* near = nearOf(r);
        ASSERT_NE(near, nullptr) << "he lives";
        EXPECT_LT(near->x, face) << "the arch's face stops him";
        walked = walked || near->animation == "walk right";
        if (!stopped && walked && lastX && std::abs(near->x - *lastX) < 0.5) {
            stopped = frame;
            stoppedX = near->x;
        }
        if (stopped && frame >= stopped + STANDS_BY) {
            EXPECT_EQ(near->animation, "right") << "he stands facing the body, not walking in place";
            EXPECT_NEAR(near->x, stoppedX, 0.5) << "and stays there";
        }
        lastX = near->x;
    }
    EXPECT_TRUE(walked) << "the death drew him toward the arch";
    ASSERT_GT(stopped, 0) << "he came to rest";
    EXPECT_LT(stopped + STANDS_BY, reports.rbegin()->first) << "the run sees him standing";
    const auto deadBodyLeft = reports.rbegin()->second.attributes.find("dead body left");
    ASSERT_NE(deadBodyLeft, reports.rbegin()->second.attributes.end());
    EXPECT_GE(std::stod(deadBodyLeft->second), face) << "the third died under the arch";
}

// Level 37: R while the Vorrim travels between teleporters, then the level played again: the
// click on the teleporter the new Vorrim sits on sends it away, and one on the far teleporter
// brings it out there, one Vorrim.
TEST_F(RuleReplays, Level37ARestartWhileTheVorrimTravelsLeavesNoSecondVorrim) {
    const auto reports = playReported(37, "level-37-two-vorrims-after-a-restart.txt", 3401, 3250, 150);
    const Report& away = reports.begin()->second;
    EXPECT_TRUE(away.ofType(types::VORRIM).empty()) << "sent away from the near teleporter";
    EXPECT_EQ(away.attributes.at("teleporting"), "true");
    const Report& end = reports.rbegin()->second;
    EXPECT_EQ(end.ofType(types::VORRIM).size(), 1u) << "leading actors";
    // A teleporter brings the Vorrim out with two bodies; the ones it went away with are gone.
    EXPECT_EQ(end.ofType(types::SKIN).size() + end.ofType(types::HIDDEN_SKIN).size(), 2u)
        << "bodies";
}

// Level 37: the window loses its focus inside the freeze after the soldier's devour and gets it
// back much later, with no click since. The freeze's end hands the game to the focus loss's pause:
// nothing moves until a click, and the level is not won behind the player's back.
TEST_F(RuleReplays, Level37AFocusLossInTheFreezePausesTheGameWhenTheFreezeEnds) {
    const auto reports = playReported(37, "level-37-focus-lost-in-the-freeze.txt", 3700, 2300, 100);
    const Report& first = reports.begin()->second;
    for (const auto& [frame, r] : reports) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (const char* key : {"x rock", "y rock", "skin x", "skin y", "deaths"})
            EXPECT_EQ(r.attributes.at(key), first.attributes.at(key)) << key;
    }
    EXPECT_EQ(statusOf(readSave(), 37), "unlocked");
}

// The same, with the focus back a moment after the loss, while the freeze still holds the game:
// the player is back before anything was kept from him, so the freeze's end lets the game run on,
// the Vorrim goes on to the archaeologist and the level is won as without the loss.
TEST_F(RuleReplays, Level37TheFocusBackInsideTheFreezeLetsTheGameRunOn) {
    std::ofstream(dir / "back-in-the-freeze.txt") << playtest::edited(
        playtest::readText(REPLAYS / "level-37-focus-lost-in-the-freeze.txt"),
        {{"2245 focuslost\n", "2245 focuslost\n2250 focusgained\n"}, {"3600 focusgained\n", ""}});
    writeSaveBefore(37);
    const playtest::Outcome r = playTracked(dir / "back-in-the-freeze.txt", 3700);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(statusOf(readSave(), 37), "solved");
}

// Level 8, the pointer on the cliff's boulder beside the Vorrim: a release the level never heard
// begin, whose press the pause menu kept, coming in the step that closes the menu; and the click
// that ends a focus-loss pause. Neither reaches the boulder: the Vorrim stays in the ground.
TEST_F(RuleReplays, Level8AReleaseThePauseKeptFromTheLevelTakesNoBoulder) {
    const struct {
        const char* input;
        int frame;  // well after the release
    } cases[] = {{"level-08-menu-closed-with-the-release.txt", 1290},
                 {"level-08-resume-click-takes-a-boulder.txt", 1250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto reports = playReported(8, c.input, c.frame + 1, c.frame, 1);
        const Report& end = reports.rbegin()->second;
        EXPECT_EQ(end.possessed(), 0);
        EXPECT_EQ(end.ofType(types::VORRIM).size(), 1u) << "the Vorrim in the ground";
    }
}

namespace {
// The input's events up to (not including) `frame`, as lines.
std::vector<std::string> eventsBefore(const playtest::fs::path& input, int frame) {
    std::vector<std::string> out;
    std::ifstream in(input);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (std::stoi(line) >= frame) break;
        out.push_back(line);
    }
    return out;
}

// The frame of the input's `nth` mouse press (from 1) after the title and the intro.
int nthPressInPlay(const playtest::fs::path& input, int nth) {
    const int afterIntro = 430;
    for (const std::string& line : eventsBefore(input, 1 << 30)) {
        std::istringstream words(line);
        int frame = 0;
        std::string what;
        words >> frame >> what;
        if (frame > afterIntro && what == "mousedown" && --nth == 0) return frame;
    }
    return -1;
}
}  // namespace

// A level started again with R holds what a level entered from the hub holds, whatever its last
// run was doing: the Vorrim between teleporters, in a boulder, a kill just made. The game
// attributes a few seconds after the restart are those of the level entered afresh, before its
// first click; only the saved progress is the player's own.
TEST_F(RuleReplays, ALevelStartedAgainHoldsNothingItsLastRunLeft) {
    static const std::set<std::string> PROGRESS = {"level status", "levels complete", "crushed perm",
                                                   "scared perm",  "devoured perm",   "music",
                                                   "sound on",     "first time",      "fullscreen"};
    const struct {
        int level;
        int pressR;  // a frame of the winning input
        const char* when;
    } cases[] = {{37, 2100, "the Vorrim between teleporters"},
                 {13, 1500, "the Vorrim in a boulder"},
                 {44, 2400, "a trap setter's traps about"}};
    for (const auto& c : cases) {
        char name[32];
        std::snprintf(name, sizeof name, "level-%02d-win.txt", c.level);
        SCOPED_TRACE(std::string(name) + ", R with " + c.when);
        const playtest::fs::path win = REPLAYS / name;
        // Entered afresh: just before the first click in the level (the second press after the
        // intro; the first opens the level from the hub).
        const int firstClick = nthPressInPlay(win, 2);
        ASSERT_GT(firstClick, 0);
        const Report fresh = playReported(c.level, name, firstClick, firstClick - 1, 1).rbegin()->second;

        std::ofstream restart(dir / "restart.txt");
        for (const std::string& line : eventsBefore(win, c.pressR)) restart << line << "\n";
        restart << c.pressR << " keydown 82\n" << c.pressR + 3 << " keyup 82\n";
        restart.close();
        const int settled = c.pressR + 300;
        const auto again = playtest::fs::absolute(dir / "restart.txt");
        writeSaveBefore(c.level);
        const playtest::Outcome r = playTracked(again, settled + 1, "--report " + std::to_string(settled));
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(count(r.log, "The level starts again: R was pressed\n"), 1u);
        const Report after = reportsOf(r.log).rbegin()->second;

        std::set<std::string> keys;
        for (const auto* report : {&fresh, &after})
            for (const auto& [key, value] : report->attributes) keys.insert(key);
        for (const std::string& key : keys) {
            if (PROGRESS.count(key)) continue;
            const auto a = fresh.attributes.find(key), b = after.attributes.find(key);
            EXPECT_TRUE(a != fresh.attributes.end() && b != after.attributes.end() && a->second == b->second)
                << "\"" << key << "\": " << (a == fresh.attributes.end() ? "(none)" : a->second)
                << " afresh, " << (b == after.attributes.end() ? "(none)" : b->second) << " after R";
        }
    }
}

// Level 6: the third archaeologist runs from his neighbours' deaths toward the tooth, rock level
// with his head that he cannot walk in under. It stops him as a wall would, and he cowers there
// for good, alive, facing it: he does not run on the spot.
TEST_F(RuleReplays, Level6ARunnerStoppedAtTheToothCowersThere) {
    const auto reports = playReported(6, "level-06-runner-at-the-tooth.txt", 2401, 1200, 50);
    std::optional<double> at;
    for (const auto& [frame, r] : reports) {
        if (frame < 1350) continue;  // he has come to the tooth
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Report::Actor* runner = nullptr;
        for (const Report::Actor& a : r.actors)
            if (a.type == types::ARCHAEOLOGIST && a.y < 200 && a.life == "alive") runner = &a;
        ASSERT_NE(runner, nullptr) << "he lives on the high block";
        EXPECT_EQ(runner->animation, "shaken right");
        if (!at) at = runner->x;
        EXPECT_NEAR(runner->x, *at, 0.5) << "and stays where the tooth stopped him";
    }
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 220, 2) << "by the tooth's face";
}

// Level 46, seed 21: the shelf's guard devoured in the crack alerts the walker, who turns toward
// the Vorrim and walks on that way until his beat turns him: every man shows what he does (no
// glide in a standing pose), and the walker keeps the timing of his beat. The floor's guard, held
// as he pushes right, stands facing right, not with his back to what holds him.
TEST_F(RuleReplays, Level46AnAlertedWalkerWalksTheWayHeGoes) {
    writeSaveBefore(46);
    std::string reports;
    for (int f : {4200, 4350, 4450, 4550}) reports += " --report " + std::to_string(f);
    const playtest::Outcome r = playTracked(REPLAYS / "level-46-soldier-glides.txt", 4700, reports, 21);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto states = reportsOf(r.log);
    const std::vector<Report::Actor> guards = states.at(4200).ofType(types::GUARD);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards.front().animation, "stand right");
    const std::pair<int, double> walked[] = {{4350, 247}, {4450, 287}, {4550, 327}};
    for (const auto& [frame, x] : walked) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Report::Actor* walker = soldierAt(states.at(frame), x);
        ASSERT_NE(walker, nullptr) << "where his beat had him before";
        EXPECT_EQ(walker->animation, "walk right");
    }
}

// Men in the air and men a boulder shoved, in the inputs where they were seen otherwise: a man off
// his footing falls straight down from where he left it, in the picture he ran in, turned by
// nothing until he lands (level 58's soldier, screamed at as he falls; level 51's, who ran on
// level air off the shelf's end; level 3's runner at the gap, who cowered as he fell); and a man a
// boulder shoves goes as far as it pushes him, never a cell ahead of it (level 33's row). Every
// man's picture is followed as well (playTracked).
struct AirCase {
    const char* what;
    int level;
    const char* input;
    double frameMs;
    int frames, from, to;  // reports every 5 frames from `from` to `to`
    int type;              // the men looked at
    double belowY;         // one whose centre is lower than this is in the air off his floor
    double lip;            // the end of the floor a runner leaves
    const char* picture;   // the picture he falls in (a prefix); none: not looked at
    double shoveCell;      // > 0: how far ahead of the tall boulder's front a shoved man may be
};

TEST_F(RuleReplays, AManInTheAirFallsStraightAndAShovedManStaysWithTheBoulder) {
    const AirCase cases[] = {
        {"level 58, a soldier screamed at as he falls", 58, "level-58-soldier-turns-in-the-air.txt", 15.3846,
         6700, 6380, 6560, types::SOLDIER, 244, 13 * 32, "scared right", 0},
        {"level 51, a soldier off the shelf's end", 51, "level-51-soldier-flies-off-the-shelf.txt", 15.3846,
         10800, 10600, 10760, types::SOLDIER, 306, 5 * 32, "scared left", 0},
        {"level 3, a runner at the gap", 3, "level-03-win.txt", 10, 1800, 1500, 1720, types::ARCHAEOLOGIST, 370,
         17 * 32, "scared right", 0},
        {"level 33, the row the tall boulder shoves", 33, "level-33-win.txt", 10, 2900, 1700, 2700,
         types::ARCHAEOLOGIST, 280, 0, nullptr, 32},
    };
    for (const AirCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaveBefore(c.level);
        std::ostringstream extra;
        extra << "--frame-ms " << c.frameMs;
        for (int f = c.from; f <= c.to; f += 5) extra << " --report " << f;
        const playtest::Outcome r = playTracked(REPLAYS / c.input, c.frames, extra.str());
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto reports = reportsOf(r.log);
        std::map<int, double> leftAt;  // by id: where each man left his floor
        std::map<int, double> startX;  // by id: where each man stood first
        for (const auto& [frame, rep] : reports) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            std::optional<double> front;
            for (const Report::Actor& b : rep.ofType(types::TALL_BOULDER)) front = b.x + 14;
            for (const Report::Actor& m : rep.ofType(c.type)) {
                if (m.life != "alive") continue;
                startX.emplace(m.id, m.x);
                if (c.picture && m.y > c.belowY) {
                    // His body clear of the lip, a step or two of his run on.
                    const double x = leftAt.emplace(m.id, m.x).first->second;
                    EXPECT_NEAR(x, c.lip, 12) << "actor " << m.id << " left his floor at its end";
                    EXPECT_NEAR(m.x, x, 1) << "actor " << m.id << " falls straight down";
                    EXPECT_TRUE(m.animation.starts_with(c.picture)) << "actor " << m.id << " " << m.animation;
                }
                if (c.shoveCell > 0 && front && m.y < c.belowY && m.x > startX.at(m.id) + 2) {
                    EXPECT_LE(m.x - 5 - *front, c.shoveCell) << "actor " << m.id << " slid ahead of the boulder";
                }
            }
        }
        if (c.picture) {
            EXPECT_FALSE(leftAt.empty()) << "nobody fell";
        }
    }
}

// Level 44, played by hand at 15.3846 ms a frame: the boulder lands short of the soldier on the
// plateau, who freezes with fright, and the Vorrim comes up right under him, a little to the left
// of his centre, the way he faces. Frozen, he fires down at it then, as he would standing, and
// catches it; he does not wait till he stands again.
TEST_F(RuleReplays, Level44AFrozenSoldierFiresDownAtTheVorrimUnderHim) {
    writeSaveBefore(44);
    std::string reports;
    for (int f = 16200; f <= 16400; f += 10) reports += " --report " + std::to_string(f);
    const playtest::Outcome r = playTracked(REPLAYS / "level-44-frozen-soldier-holds-fire.txt", 16401,
                                            reports + " --frame-ms 15.3846");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto states = reportsOf(r.log);
    int caught = 0;
    for (const auto& [frame, s] : states) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Report::Actor* frozen = soldierAt(s, 253);
        ASSERT_NE(frozen, nullptr) << "he stays frozen where he stood";
        EXPECT_TRUE(frozen->animation == "shaken left" || frozen->animation.starts_with("shoot"))
            << frozen->animation;
        if (!caught && s.attributes.at("captured") == "true") caught = frame;
    }
    EXPECT_GT(caught, 16245) << "after the Vorrim came up under him";
    EXPECT_LE(caught, 16300) << "at once";
}

// Level 29, one press of R held over one frame of 20 ms: two of the game's steps see the key down,
// and the level starts again once, not once a step.
TEST_F(RuleReplays, Level29OnePressOfROverALongFrameRestartsOnce) {
    writeSaveBefore(29);
    const playtest::Outcome r = playTracked(REPLAYS / "level-29-one-press-of-r.txt", 1700, "--frame-ms 20");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(r.log, "The level starts again: R was pressed\n"), 1u);
    EXPECT_EQ(count(r.log, "Switching to scene 73\n"), 2u) << "entered from the hub, then once again";
}

// The same press with the window's focus lost in the next frame, while the level is being left and
// cannot pause: the level entered again hears of the loss and pauses, its soldiers held where they
// stand, until a click.
TEST_F(RuleReplays, Level29AFocusLossInTheFrameAfterRPausesTheLevelEnteredAgain) {
    std::ofstream(dir / "lost-after-r.txt") << playtest::edited(
        playtest::readText(REPLAYS / "level-29-one-press-of-r.txt"),
        {{"1501 keyup 82\n",
          "1501 keyup 82\n1501 focuslost\n1800 mousedown 432 240\n1801 mouseup 432 240\n"}});
    writeSaveBefore(29);
    std::string reports;
    for (int f = 1550; f < 2000; f += 50) reports += " --report " + std::to_string(f);
    const playtest::Outcome r = play(dir / "lost-after-r.txt", 2000, "--frame-ms 20" + reports);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(r.log, "Switching to scene 73\n"), 2u) << "entered from the hub, then once again";
    const auto soldiers = [](const Report& report) {
        std::vector<std::pair<double, double>> at;
        for (const Report::Actor& s : report.ofType(types::SOLDIER)) at.emplace_back(s.x, s.y);
        return at;
    };
    const std::map<int, Report> states = reportsOf(r.log);
    ASSERT_EQ(states.size(), 9u);
    const auto held = soldiers(states.at(1550));
    ASSERT_EQ(held.size(), 5u);
    for (int f = 1600; f <= 1800; f += 50) EXPECT_EQ(soldiers(states.at(f)), held) << "paused, frame " << f;
    EXPECT_NE(soldiers(states.at(1950)), held) << "the click let the game run on: the guard walks his beat";
}

// Level 55 won: the sentry who flees the boulder off the high shelf dies where he lands, on the
// middle shelf, and the boulder the Vorrim then drives along that shelf passes over what is left
// of him. It lies where he fell while the level is played on.
TEST_F(RuleReplays, Level55TheBoulderPassesOverTheSentrysBody) {
    const auto reports = playReported(55, "level-55-win.txt", 3900, 1600, 50);
    std::optional<std::pair<double, double>> fell;
    for (const auto& [frame, r] : reports) {
        if (r.ofType(types::BOULDER).empty()) break;  // the level is over
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<Report::Actor> bodies;
        for (const Report::Actor& s : r.ofType(types::SOLDIER))
            if (s.animation == "crushed" && s.y < 300) bodies.push_back(s);  // off the floor
        ASSERT_EQ(bodies.size(), 1u) << "the sentry lies on the middle shelf";
        if (!fell) fell = std::pair{bodies.front().x, bodies.front().y};
        EXPECT_NEAR(bodies.front().x, fell->first, 1) << "pushed along";
        EXPECT_NEAR(bodies.front().y, fell->second, 1);
    }
    EXPECT_EQ(statusOf(readSave(), 55), "solved");
}

// Level 11: the Vorrim drives the farther boulder on the high block at full speed into the nearer
// one and stops it short of the edge. The nearer one, shoved on, leaps the pit, rolls on along the
// ground and crushes the archaeologist by the far wall as a boulder rolling on its own does; it
// passes over his body, which stays where he died.
TEST_F(RuleReplays, Level11ABoulderShovedByAnotherCrushesAsAFreeOneDoes) {
    const auto reports = playReported(11, "level-11-boulder-shoves-boulder.txt", 2400, 1300, 50);
    const Report& end = reports.rbegin()->second;
    ASSERT_EQ(end.ofType(types::BOULDER).size(), 2u);
    for (const Report::Actor& b : end.ofType(types::BOULDER)) {
        if (b.animation.find("control") != std::string::npos)
            EXPECT_LT(b.x, 224) << "the driven one stays on the block";
        else
            EXPECT_GT(b.x, 640) << "the shoved one is across the pit, by the far wall";
    }
    EXPECT_EQ(end.attributes.at("crushed"), "1");
    EXPECT_EQ(end.attributes.at("deaths"), "1");
    std::optional<double> diedAt;
    for (const auto& [frame, r] : reports)
        for (const Report::Actor& a : r.ofType(types::ARCHAEOLOGIST)) {
            if (a.animation.rfind("crushed", 0) != 0) continue;
            if (!diedAt) diedAt = a.x;
            EXPECT_NEAR(a.x, *diedAt, 1) << "frame " << frame << ": his body pushed along";
        }
    ASSERT_TRUE(diedAt) << "the archaeologist by the far wall is crushed";
    EXPECT_GT(*diedAt, 640);
}

}  // namespace
