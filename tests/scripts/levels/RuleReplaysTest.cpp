// Inputs players recorded where a rule let the Vorrim do what the game denies it
// (tests/fixtures/replays), played through the real program on the game's levels. The program
// reports its state after chosen frames; the reports show the rule holding.

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../PlaytestRun.h"

namespace {

using playtest::PlaytestRun;

const playtest::fs::path REPLAYS = playtest::fs::path(ZENTREL_SOURCE_DIR) / "tests/fixtures/replays";

// What the program reported after one frame: the game attributes as text, the actors in play.
struct Report {
    struct Actor {
        int type;
        double x, y;  // centre
        std::string animation;
    };
    std::map<std::string, std::string> attributes;
    std::vector<Actor> actors;

    std::vector<Actor> ofType(int type) const {
        std::vector<Actor> out;
        for (const Actor& a : actors)
            if (a.type == type) out.push_back(a);
        return out;
    }
    // The boulders (of any kind) drawn as holding the Vorrim.
    int possessed() const {
        int n = 0;
        for (const Actor& a : actors)
            n += (a.type == BOULDER || a.type == TALL || a.type == LONG) &&
                 a.animation.find("control") != std::string::npos;
        return n;
    }
    static constexpr int BOULDER = 29, TALL = 35, LONG = 43;
};

// The reports of a run's log, by frame.
std::map<int, Report> reportsOf(const std::string& log) {
    std::map<int, Report> out;
    std::istringstream lines(log);
    const std::string head = "state after frame ";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + head.size()));
        int frame = 0;
        std::string what;
        rest >> frame;
        rest.ignore(1);  // the colon
        rest >> what;
        Report& r = out[frame];
        if (what == "attribute") {
            std::string name;
            rest.ignore(2);
            std::getline(rest, name, '"');
            std::string value;
            rest.ignore(3);  // " = "
            std::getline(rest, value);
            r.attributes[name] = value;
        } else if (what == "actor") {
            Report::Actor a{};
            std::string word;
            rest >> word >> word >> word >> a.type >> word;  // id, "of", "type", type, "at"
            rest.ignore(2);                                  // " ("
            rest >> a.x;
            rest.ignore(2);  // ", "
            rest >> a.y;
            rest.ignore(3);  // ") \""
            std::getline(rest, a.animation, '"');
            r.actors.push_back(a);
        }
    }
    return out;
}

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

// Level 55 won: the sentry who flees the boulder off the high shelf dies where he lands, on the
// middle shelf, and the boulder the Vorrim then drives along that shelf passes over what is left
// of him. It lies where he fell while the level is played on.
TEST_F(RuleReplays, Level55TheBoulderPassesOverTheSentrysBody) {
    constexpr int SOLDIER = 125;
    const auto reports = playReported(55, "level-55-win.txt", 3900, 1600, 50);
    std::optional<std::pair<double, double>> fell;
    for (const auto& [frame, r] : reports) {
        if (frame > 2800) break;  // the boulder is left; the level ends soon after
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<Report::Actor> bodies;
        for (const Report::Actor& s : r.ofType(SOLDIER))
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
    constexpr int BOULDER = Report::BOULDER, ARCHAEOLOGIST = 12;
    const auto reports = playReported(11, "level-11-boulder-shoves-boulder.txt", 2400, 1300, 50);
    const Report& end = reports.rbegin()->second;
    ASSERT_EQ(end.ofType(BOULDER).size(), 2u);
    for (const Report::Actor& b : end.ofType(BOULDER)) {
        if (b.animation.find("control") != std::string::npos)
            EXPECT_LT(b.x, 224) << "the driven one stays on the block";
        else
            EXPECT_GT(b.x, 640) << "the shoved one is across the pit, by the far wall";
    }
    EXPECT_EQ(end.attributes.at("crushed"), "1");
    EXPECT_EQ(end.attributes.at("deaths"), "1");
    std::optional<double> diedAt;
    for (const auto& [frame, r] : reports)
        for (const Report::Actor& a : r.ofType(ARCHAEOLOGIST)) {
            if (a.animation.rfind("crushed", 0) != 0) continue;
            if (!diedAt) diedAt = a.x;
            EXPECT_NEAR(a.x, *diedAt, 1) << "frame " << frame << ": his body pushed along";
        }
    ASSERT_TRUE(diedAt) << "the archaeologist by the far wall is crushed";
    EXPECT_GT(*diedAt, 640);
}

}  // namespace
