// Inputs players recorded where a rule let the Vorrim do what the game denies it
// (tests/fixtures/replays), played through the real program on the game's levels. The program
// reports its state after chosen frames; the reports show the rule holding.

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../PlaytestReport.h"
#include "../PlaytestRun.h"

namespace {

using playtest::PlaytestRun;
using playtest::Report;
using playtest::reportsOf;

const playtest::fs::path REPLAYS = playtest::fs::path(ZENTREL_SOURCE_DIR) / "tests/fixtures/replays";

class RuleReplays : public PlaytestRun {
protected:
    // Plays the input from the save of a player who solved the levels before this one, with a
    // report after every `every` frames from `from` on.
    std::map<int, Report> playReported(int level, const char* input, int frames, int from, int every) {
        writeSaveBefore(level);
        std::string reports;
        for (int f = from; f < frames; f += every) reports += " --report " + std::to_string(f);
        reports += " --report " + std::to_string(frames - 1);
        const playtest::Outcome r = play(REPLAYS / input, frames, reports);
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

// Level 13: clicks every 60 ms between two slabs of the row under the men, after the Vorrim has
// taken one, then a click in the floor. The Vorrim is in one boulder at a time throughout; once
// it is out, no boulder holds it, and it devoured no man from inside one.
TEST_F(RuleReplays, Level13QuickClicksBetweenTwoSlabsKeepOnePossession) {
    constexpr int ARCHAEOLOGIST = 12, LEADER = 0, SKIN = 16;
    const auto reports = playReported(13, "level-13-two-boulders-possessed.txt", 2400, 1300, 5);
    ASSERT_GT(reports.size(), 200u);
    for (const auto& [frame, r] : reports) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_LE(r.possessed(), 1) << "boulders holding the Vorrim";
    }
    const Report& end = reports.rbegin()->second;
    EXPECT_EQ(end.possessed(), 0) << "the click in the floor let it out";
    ASSERT_EQ(end.ofType(LEADER).size(), 1u);
    const Report::Actor leader = end.ofType(LEADER).front();
    for (const Report::Actor& body : end.ofType(SKIN))
        EXPECT_LT(std::hypot(body.x - leader.x, body.y - leader.y), 32) << "a body left behind";
    EXPECT_EQ(end.attributes.at("devoured"), "0");
    EXPECT_EQ(end.ofType(ARCHAEOLOGIST).size(), 2u) << "both men stand";
}

// Level 9: the boulder driven off the high cliff too slowly to cross the chasm falls past the far
// wall, and a release in that wall comes while it is in the air. The Vorrim stays in the falling
// boulder, which drops out of the screen and starts the level again.
TEST_F(RuleReplays, Level9ABoulderInFlightKeepsTheVorrim) {
    constexpr int LEADER = 0;
    const auto reports = playReported(9, "level-09-leave-a-falling-boulder.txt", 2100, 1640, 10);
    for (const auto& [frame, r] : reports) {
        if (frame > 1800) break;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(r.possessed(), 1) << "it holds the Vorrim all through its fall";
        EXPECT_TRUE(r.ofType(LEADER).empty()) << "no Vorrim out in the far wall";
    }
    EXPECT_EQ(count(log, "Switching to scene 52\n"), 2u) << "the level started again";
}

// Level 45: the Vorrim rises in the left island and the teleport statue swallows it; a guard then
// walks onto the point where the Vorrim was. With no Vorrim there, nobody is devoured from the
// swallow on, and both guards walk on.
TEST_F(RuleReplays, Level45NoDevourWhereTheSwallowedVorrimWas) {
    constexpr int LEADER = 0, GUARD = 188;
    const auto reports = playReported(45, "level-45-devoured-where-the-vorrim-was.txt", 2000, 1300, 10);
    // Risen by frame 1300; swallowed when its leading actor goes.
    ASSERT_EQ(reports.begin()->second.ofType(LEADER).size(), 1u);
    int swallowed = 0;
    std::string devouredThen;
    for (const auto& [frame, r] : reports) {
        if (r.ofType(LEADER).empty()) {
            swallowed = frame;
            devouredThen = r.attributes.at("devoured");
            break;
        }
    }
    ASSERT_GT(swallowed, 0) << "the statue took the Vorrim";
    const Report& end = reports.rbegin()->second;
    EXPECT_EQ(end.attributes.at("devoured"), devouredThen) << "devoured from frame " << swallowed << " on";
    EXPECT_EQ(end.ofType(GUARD).size(), 2u);
}

// Level 44, played by hand: the boulder driven into the trap setter, the last intruder, pushes him
// off the screen's right edge, where nothing reaches him. Gone from the scene, he is dealt with as
// every other intruder who leaves it is, and the level is solved.
TEST_F(RuleReplays, Level44ATrapSetterPushedOffTheScreenIsDealtWith) {
    constexpr int SETTER = 169;
    const auto reports = playReported(44, "level-44-setter-pushed-off-the-screen.txt", 7000, 5650, 1000);
    const std::vector<Report::Actor> pushed = reports.begin()->second.ofType(SETTER);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_GT(pushed.front().x, 864) << "the boulder pushed him off the screen";
    EXPECT_TRUE(reports.rbegin()->second.ofType(SETTER).empty()) << "he is still in play";
    EXPECT_EQ(statusOf(readSave(), 44), "solved");
}

}  // namespace
