// The levels played through the real program from a played save: the title, a click, the intro,
// the hub, the level's button, then the recorded winning input solves the level and the save read
// back says so, and the next level's button opens it; its losing input, played whole, leaves the
// level as it was and shows the loss it names. The tutorial levels also replay with every click
// quick and drawn at every frame, and an intruder scared off the screen counts as dealt with.
// Every run follows each man, and fails where his picture is at odds with what he does.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../PlaytestRun.h"
#include "LeftAtTheEnd.h"

namespace {

using playtest::PlaytestRun;

using playtest::REPLAYS;

struct LevelCase {
    int level;
    int scene;
    int frames;  // long enough for the winning input and the level's end
};

// Every level, in order. A level's button stands in the hub's rows of ten; a click 12 pixels
// right of and below its top-left corner hits it.
const LevelCase LEVELS[] = {
    {1, 24, 3369},  {2, 22, 3369},  {3, 26, 3369},  {4, 2, 3369},   {5, 27, 4100},  {6, 0, 3400},
    {7, 7, 3369},   {8, 28, 3369},  {9, 52, 3369},  {10, 46, 3800}, {11, 48, 4100}, {12, 36, 4100},
    {13, 49, 3369}, {14, 34, 4000}, {15, 29, 3369}, {16, 43, 3369}, {17, 30, 3369}, {18, 50, 3369},
    {19, 54, 4700}, {20, 32, 3800}, {21, 21, 4200}, {22, 45, 4700}, {23, 33, 5400}, {24, 35, 4200},
    {25, 42, 4000}, {26, 55, 3369}, {27, 56, 3900}, {28, 57, 3369}, {29, 73, 4100}, {30, 72, 3369},
    {31, 31, 3900}, {32, 41, 4400}, {33, 69, 3369}, {34, 68, 3369}, {35, 59, 4000}, {36, 71, 3369},
    {37, 70, 3369}, {38, 58, 4400}, {39, 47, 4700}, {40, 85, 3369}, {41, 83, 3600}, {42, 74, 2800},
    {43, 61, 3000}, {44, 62, 3100}, {45, 65, 3800}, {46, 84, 4200}, {47, 88, 5200}, {48, 64, 6300},
    {49, 63, 4500}, {50, 66, 3369}, {51, 87, 3600}, {52, 86, 3369}, {53, 89, 4000}, {54, 79, 4300},
    {55, 92, 3900}, {56, 93, 3369}, {57, 96, 4200}, {58, 94, 3700}, {59, 97, 5200},
};
const std::vector<LevelCase> TUTORIAL(std::begin(LEVELS), std::begin(LEVELS) + 4);

// A losing, flying or shortcut input is played to its last event and this many frames more: longer
// than any win takes to show after its last click, so that an input loses because the level holds,
// never because the run was cut. scripts/level-seeds.py reads the number here.
constexpr int SETTLE_FRAMES = 1500;

// How such an input loses, named by its line "# loses by: WHAT" (or "WHAT or WHAT" where the draws
// decide): "capture", the Vorrim captured and the level entered again; "falling out", a boulder
// holding it lost out of the cave and the level entered again; or "waiting", for an input that
// only waits: nothing at all, the level goes on unsolved, and what its line "# left: ..." says is
// left at its end (LeftAtTheEnd.h).
const std::vector<std::string> LOSSES = {"capture", "falling out", "waiting"};
constexpr const char* LOSS_LINE = "# loses by: ";
// What the game logs at a capture and when the level starts again.
constexpr const char* CAPTURED = "The Vorrim is captured\n";
constexpr const char* STARTS_AGAIN = "The level starts again: ";
const std::string AGAIN_CAPTURED = std::string(STARTS_AGAIN) + "the Vorrim was captured\n";
const std::string AGAIN_FALLEN =
    std::string(STARTS_AGAIN) + "a boulder holding the Vorrim fell out of the cave\n";

// The losses the input names; none, and the fault naming the file, when its line is missing,
// names something else or comes twice.
std::vector<std::string> lossesOf(const playtest::fs::path& input, std::string& fault) {
    std::vector<std::string> named;
    bool seen = false;
    std::istringstream lines(playtest::readText(input));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(LOSS_LINE)) continue;
        if (seen) {
            fault = input.string() + ": more than one \"" + LOSS_LINE + "\" line";
            return {};
        }
        seen = true;
        std::string rest = line.substr(std::char_traits<char>::length(LOSS_LINE));
        for (size_t at; (at = rest.find(" or ")) != std::string::npos; rest.erase(0, at + 4))
            named.push_back(rest.substr(0, at));
        named.push_back(rest);
        for (const std::string& name : named)
            if (std::find(LOSSES.begin(), LOSSES.end(), name) == LOSSES.end()) {
                fault = input.string() + ": \"" + line + "\" names no loss (capture, falling out, waiting)";
                return {};
            }
    }
    if (!seen) fault = input.string() + ": no \"" + LOSS_LINE + "WHAT\" line says how it loses";
    return named;
}

// The loss a run's log shows once the level's scene was entered (at `entered`, by the line
// `level`): "" when it shows none (another scene came, or a capture did not start the level again).
std::string shownLoss(const std::string& log, size_t entered, const std::string& level) {
    auto enteredAgainAfter = [&](const std::string& why, size_t from) {
        const size_t at = from == std::string::npos ? from : log.find(why, from);
        return at != std::string::npos && log.find(level, at) != std::string::npos;
    };
    const size_t captured = log.find(CAPTURED, entered);
    if (enteredAgainAfter(AGAIN_CAPTURED, captured)) return "capture";
    if (enteredAgainAfter(AGAIN_FALLEN, entered)) return "falling out";
    if (captured == std::string::npos && log.find("Switching to scene ", entered + 1) == std::string::npos)
        return "waiting";
    return "";
}

std::pair<int, int> buttonCentre(int level) {
    return {78 + 76 * ((level - 1) % 10) + 12, 104 + 52 * ((level - 1) / 10) + 12};
}

// An input's events: a frame, and the rest of the line.
using Event = std::pair<int, std::string>;
std::vector<Event> eventsIn(const std::string& text) {
    std::vector<Event> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        out.emplace_back(std::stoi(line.substr(0, space)), line.substr(space + 1));
    }
    return out;
}
std::string linesOf(const std::vector<Event>& events) {
    std::string out;
    for (const auto& [frame, rest] : events) out += std::to_string(frame) + " " + rest + "\n";
    return out;
}

// The intro asks for the hub at this frame: an input's events up to it are the title's and the
// intro's.
constexpr int INTRO_END = 421;
// The hub's click on a level's button after the intro, as a level's own input makes it: the
// pointer comes, then the button goes down and up.
std::vector<Event> buttonClick(int level) {
    const auto [x, y] = buttonCentre(level);
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
    return {{862, "mousemove" + at}, {877, "mousedown" + at}, {882, "mouseup" + at}};
}
// The level after this one; the last has none.
const LevelCase* nextOf(const LevelCase& t) {
    const auto next = std::find_if(std::begin(LEVELS), std::end(LEVELS),
                                   [&](const LevelCase& l) { return l.level == t.level + 1; });
    return next == std::end(LEVELS) ? nullptr : &*next;
}

void PrintTo(const LevelCase& t, std::ostream* os) {
    *os << "level " << t.level << " (scene " << t.scene << ")";
}

std::string replay(int level, const char* kind) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d-%s.txt", level, kind);
    return (REPLAYS / name).string();
}

class TutorialRun : public PlaytestRun {
protected:
    std::string switchTo(int scene) { return "Switching to scene " + std::to_string(scene) + "\n"; }
    // The save read back holds levels 1 to `last` solved and counts them.
    void expectSolvedThrough(int last) {
        const platform::ValueMap save = readSave();
        for (int level = 1; level <= last; ++level)
            EXPECT_EQ(statusOf(save, static_cast<size_t>(level)), "solved") << level;
        EXPECT_EQ(save.get("levels complete"), platform::Value(last));
    }
    // The last scene the run switched to is the credits page.
    void expectTheCreditsLast(const std::string& log) {
        const size_t last = log.rfind("Switching to scene ");
        ASSERT_NE(last, std::string::npos);
        EXPECT_EQ(log.substr(last, switchTo(128).size()), switchTo(128))
            << "the credits are where the game ends";
    }
    // The frame of an input's last event.
    static int lastFrameOf(const playtest::fs::path& input) {
        int last = 0;
        std::istringstream lines(playtest::readText(input));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#') last = std::stoi(line);
        return last;
    }
    // The input, played whole from the save of a player who has solved the levels before, leaves
    // the level unsolved and shows the loss it names; where it waits, it leaves what its line
    // "# left: ..." says (LeftAtTheEnd.h), as the report of the last frame shows it.
    void expectLost(const LevelCase& t, const playtest::fs::path& input) {
        std::string fault;
        const std::vector<std::string> named = lossesOf(input, fault);
        ASSERT_FALSE(named.empty()) << fault;
        const bool waits = std::find(named.begin(), named.end(), "waiting") != named.end();
        const std::optional<std::vector<playtest::Left>> left = playtest::leftOf(input, waits, fault);
        ASSERT_TRUE(fault.empty()) << fault;
        writeSaveBefore(t.level);
        const int frames = lastFrameOf(input) + SETTLE_FRAMES;
        const playtest::Outcome r = playTracked(input, frames, "--report " + std::to_string(frames - 1));
        ASSERT_EQ(r.status, 0) << r.errors;
        const size_t entered = r.log.find(switchTo(t.scene));
        ASSERT_NE(entered, std::string::npos) << "the level's button opened it";
        const platform::ValueMap save = readSave();
        EXPECT_EQ(statusOf(save, static_cast<size_t>(t.level)), "unlocked") << "won, played whole";
        EXPECT_EQ(save.get("levels complete"), platform::Value(t.level - 1));
        const std::string shown = shownLoss(r.log, entered, switchTo(t.scene));
        EXPECT_TRUE(std::find(named.begin(), named.end(), shown) != named.end())
            << "it shows " << (shown.empty() ? "none of the losses" : "the loss \"" + shown + "\"")
            << ", not the one it names:\n"
            << r.log.substr(entered);
        if (shown != "waiting") return;
        const std::map<int, playtest::Report> reports = playtest::reportsOf(r.log);
        ASSERT_EQ(reports.count(frames - 1), 1u) << "the last frame is reported";
        const playtest::Left atTheEnd = playtest::leftIn(reports.at(frames - 1));
        EXPECT_TRUE(playtest::oneOf(atTheEnd, *left))
            << "left at its end (frame " << frames - 1 << "): " << playtest::describe(atTheEnd)
            << "; its line says: " << playtest::describe(*left);
    }
};

class TutorialLevels : public TutorialRun, public ::testing::WithParamInterface<LevelCase> {};
class Levels : public TutorialRun, public ::testing::WithParamInterface<LevelCase> {};
class GroundedLevels : public TutorialRun, public ::testing::WithParamInterface<LevelCase> {};

// Whether the level's source holds the Vorrim to the ground (its `grounded` line).
bool isGrounded(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.txt", level);
    std::istringstream lines(
        playtest::readText(playtest::fs::path(ZENTREL_SOURCE_DIR) / "tools/content/src/levels" / name));
    for (std::string line; std::getline(lines, line);)
        if (line == "grounded") return true;
    return false;
}
std::vector<LevelCase> groundedLevels() {
    std::vector<LevelCase> out;
    std::copy_if(std::begin(LEVELS), std::end(LEVELS), std::back_inserter(out),
                 [](const LevelCase& l) { return isGrounded(l.level); });
    return out;
}

TEST_P(Levels, WonByItsRecordedInputAndTheNextOneOpens) {
    // Each line of the game these runs reach, the rest of the sanitized build reaches too (line
    // coverage of src/): replayed there, they would find nothing new.
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    const LevelCase& t = GetParam();
    writeSaveBefore(t.level);
    const playtest::Outcome r = playTracked(replay(t.level, "win"), t.frames);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find(switchTo(t.scene)), std::string::npos) << "the level's button opened it";
    platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, static_cast<size_t>(t.level)), "solved");
    EXPECT_EQ(save.get("levels complete"), platform::Value(t.level));
    const LevelCase* next = nextOf(t);
    if (!next) return;

    // From that save: the title, a click, the intro, the hub; the next level's button now opens its scene.
    const std::string input = (dir / "next.txt").string();
    std::ofstream(input) << playtest::TITLE_TO_HUB << linesOf(buttonClick(next->level));
    const playtest::Outcome opened = play(input, 1069);
    ASSERT_EQ(opened.status, 0) << opened.errors;
    EXPECT_NE(opened.log.find(switchTo(next->scene)), std::string::npos) << opened.log;
}

// Headless, the harness rasterizes only the frames it shoots. The run must be the one that draws
// every frame: the same log, the same save, the same pictures at the shot frames (the title, the
// intro, the hub, the level under way and its end).
TEST_P(TutorialLevels, DrawingOnlyTheShotFramesChangesNothing) {
    // Drawing every frame spends its time in the software rasterizer, which the sanitizers do not
    // see into; the drawing code of ours it runs, the render tests run under them.
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    const LevelCase& t = GetParam();
    std::string shots;
    for (int frame : {20, 495, 864, 1269, 1969, 2769, t.frames - 1})
        shots += " --shot " + std::to_string(frame);
    struct Run {
        playtest::Outcome outcome;
        std::string save;
        std::vector<std::string> pictures;
    };
    auto run = [&](const std::string& name, const std::string& mode) {
        writeSaveBefore(t.level);
        const playtest::fs::path out = dir / name;
        Run r{playTracked(replay(t.level, "win"), t.frames, mode + shots + " --out '" + out.string() + "'"),
              {},
              {}};
        r.save = playtest::readText(dir / "save" / "mySave.sol");
        for (const auto& entry : playtest::fs::directory_iterator(out))
            r.pictures.push_back(entry.path().filename().string());
        std::sort(r.pictures.begin(), r.pictures.end());
        return r;
    };
    const Run all = run("every-frame", "--draw-every-frame");
    const Run shotOnly = run("shot-frames", "");
    ASSERT_EQ(all.outcome.status, 0) << all.outcome.errors;
    ASSERT_EQ(shotOnly.outcome.status, 0) << shotOnly.outcome.errors;
    EXPECT_EQ(all.outcome.log, shotOnly.outcome.log);
    EXPECT_FALSE(all.save.empty());
    EXPECT_TRUE(all.save == shotOnly.save) << "the saved games differ";
    ASSERT_EQ(all.pictures.size(), 7u);
    ASSERT_EQ(all.pictures, shotOnly.pictures);
    for (const std::string& picture : all.pictures) {
        const std::string drawn = playtest::readText(dir / "every-frame" / picture);
        ASSERT_FALSE(drawn.empty()) << picture;
        EXPECT_TRUE(drawn == playtest::readText(dir / "shot-frames" / picture)) << picture << " differs";
    }
}

// The same winning input clicked quickly, each button up in the frame it went down in (as a tap
// or a quick click gives it), wins the level the same way: as many intruders crushed, scared and
// devoured as with the recorded clicks.
TEST_P(TutorialLevels, WonByItsRecordedInputWithEveryClickQuick) {
    const LevelCase& t = GetParam();
    auto tally = [](const platform::ValueMap& save) {
        std::string out;
        for (const char* key : {"crushed perm", "scared perm", "devoured perm"})
            out += std::string(key) + " " + save.get(key).toString() + "; ";
        return out;
    };
    writeSaveBefore(t.level);
    const playtest::Outcome recorded = playTracked(replay(t.level, "win"), t.frames);
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    const std::string wanted = tally(readSave());

    std::istringstream lines(playtest::readText(replay(t.level, "win")));
    std::ostringstream quick;
    std::string line, pressFrame;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string frame, type;
        words >> frame >> type;
        if (type == "mousedown") pressFrame = frame;
        if (type == "mouseup") {
            ASSERT_FALSE(pressFrame.empty()) << line;
            line.replace(0, frame.size(), pressFrame);
        }
        quick << line << "\n";
    }
    const std::string input = (dir / "quick.txt").string();
    std::ofstream(input) << quick.str();
    writeSaveBefore(t.level);
    const playtest::Outcome r = playTracked(input, t.frames);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find(switchTo(t.scene)), std::string::npos) << "the level's button opened it";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, static_cast<size_t>(t.level)), "solved");
    EXPECT_EQ(tally(save), wanted);
}

TEST_P(Levels, LostByItsLosingInputLeavesItUnsolved) {
    // Each run is a level played to its loss, a minute or more of game; the captures, falls and
    // restarts they end in run under the sanitizers in the rules' own tests (FightingBack,
    // CannotExitSceneTest, RuleReplays), and these runs tell only what each level's map allows.
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    expectLost(GetParam(), replay(GetParam().level, "lose"));
}

// Where the Vorrim is held to the ground, steered straight through the open air at the intruders,
// as a player who tries to fly to them, it does not win the level
// (tests/fixtures/replays/level-NN-fly.txt); every such level has that input, and no other level.
TEST_F(TutorialRun, EveryGroundedLevelAndNoOtherHasItsFlyingInput) {
    for (const LevelCase& l : LEVELS)
        EXPECT_EQ(playtest::fs::exists(replay(l.level, "fly")), isGrounded(l.level)) << "level " << l.level;
}

TEST_P(GroundedLevels, FlyingAtTheIntrudersDoesNotWinIt) {
    // The ground's hold runs under the sanitizers in its own tests (GroundHoldTest); these runs
    // only tell whether each level's map lets the Vorrim fly, which the plain build tells as well.
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    expectLost(GetParam(), replay(GetParam().level, "fly"));
}

// An input without its line, or whose line names something else or comes twice, is refused, its
// file named.
TEST_F(TutorialRun, AnInputThatDoesNotSayHowItLosesIsRefusedByName) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"# lost somehow\n100 mousemove 1 1\n", "no \"# loses by: WHAT\" line"},
        {"# loses by: boredom\n", "\"# loses by: boredom\" names no loss"},
        {"# loses by: capture or boredom\n", "\"# loses by: capture or boredom\" names no loss"},
        {"# loses by: capture or \n", "\"# loses by: capture or \" names no loss"},
        {"# loses by: capture\n# loses by: waiting\n", "more than one"},
    };
    const playtest::fs::path input = dir / "input.txt";
    for (const Case& c : cases) {
        std::ofstream(input) << c.text;
        std::string fault;
        EXPECT_TRUE(lossesOf(input, fault).empty()) << c.text;
        EXPECT_TRUE(fault.starts_with(input.string() + ": ")) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    std::ofstream(input) << "# falls\n# loses by: falling out\n1 mousemove 1 1\n";
    std::string fault;
    EXPECT_EQ(lossesOf(input, fault), std::vector<std::string>{"falling out"}) << fault;
    std::ofstream(input) << "# loses by: capture or waiting\n";
    EXPECT_EQ(lossesOf(input, fault), (std::vector<std::string>{"capture", "waiting"})) << fault;
}

// What a waiting input says it leaves: a line missing, doubled, on an input that cannot wait, or
// saying something else is refused, its file named; a good line reads as the report of the same
// state reads.
TEST_F(TutorialRun, AWaitingInputThatDoesNotSayWhatItLeavesIsRefusedByName) {
    struct Case {
        const char* text;
        bool waits;
        const char* fault;
    };
    const Case cases[] = {
        {"# loses by: waiting\n100 mousemove 1 1\n", true, "no \"# left: WHO; the Vorrim WHERE\" line"},
        {"# left: nobody; the Vorrim not risen\n# left: nobody; the Vorrim nowhere\n", true, "more than one"},
        {"# left: 1 soldier; the Vorrim in the ground\n", false, "but it does not lose by waiting"},
        {"# left: 1 soldier\n", true, "has no \"; the Vorrim WHERE\""},
        {"# left: 1 soldier; the Vorrim in the air\n", true, "\"in the air\" is no place of the Vorrim"},
        {"# left: 1 wizard; the Vorrim in the ground\n", true,
         "\"wizard\" is no kind of intruder (archaeologist, "},
        {"# left: 0 soldiers; the Vorrim in the ground\n", true,
         "\"0 soldiers\" is not a number of at least 1"},
        {"# left: soldiers; the Vorrim in the ground\n", true, "\"soldiers\" is not a number of at least 1"},
        {"# left: ; the Vorrim in the ground\n", true, "\"\" is not a number of at least 1"},
        {"# left: 2 soldier; the Vorrim in the ground\n", true,
         "\"2 soldier\" says one as many or many as one"},
        {"# left: 1 guards; the Vorrim in the ground\n", true,
         "\"1 guards\" says one as many or many as one"},
        {"# left: 1 soldier, 2 soldiers; the Vorrim nowhere\n", true, "the soldiers are counted twice"},
        {"# left: 1 soldier; the Vorrim in the ground or 1 wizard; the Vorrim nowhere\n", true,
         "\"wizard\" is no kind of intruder"},
    };
    const playtest::fs::path input = dir / "input.txt";
    for (const Case& c : cases) {
        std::ofstream(input) << c.text;
        std::string fault;
        EXPECT_FALSE(playtest::leftOf(input, c.waits, fault)) << c.text;
        EXPECT_TRUE(fault.starts_with(input.string() + ": ")) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    // An input that cannot wait needs no line.
    std::ofstream(input) << "# loses by: capture\n";
    std::string fault;
    EXPECT_FALSE(playtest::leftOf(input, false, fault));
    EXPECT_EQ(fault, "");

    // Each good line, and the report of a state it describes: the kinds in any order, the dead
    // not left though their bodies lie there.
    namespace types = scripts::types;
    const std::string head = "state after frame 9: ";
    auto actor = [&](int type, const char* animation, const char* life = "") {
        return head + "actor 1 of type " + std::to_string(type) + " at (10.5, 20) \"" + animation + "\"" +
               life + "\n";
    };
    const std::string spawned = head + "attribute \"spawned\" = true\n";
    struct Good {
        const char* line;
        std::string report;
        const char* reads;
    };
    const Good goods[] = {
        {"# left: 2 soldiers, 1 archaeologist; the Vorrim in the ground\n",
         spawned + actor(types::VORRIM, "Default") + actor(types::ARCHAEOLOGIST, "walk right", " alive") +
             actor(types::SOLDIER, "crushed", " dead") + actor(types::SOLDIER, "stand left", " alive") +
             actor(types::SOLDIER, "stand right", " alive"),
         "1 archaeologist, 2 soldiers; the Vorrim in the ground"},
        {"# left: 1 trap setter; the Vorrim in a boulder\n",
         spawned + actor(types::TALL_BOULDER, "tall rock control") + actor(types::BOULDER, "rock") +
             actor(types::TRAP_SETTER, "walk left", " alive"),
         "1 trap setter; the Vorrim in a boulder"},
        {"# left: 3 drones; the Vorrim nowhere\n",
         spawned + actor(types::DRONE, "fly", " alive") + actor(types::DRONE, "fly", " alive") +
             actor(types::DRONE, "fly", " alive") + actor(types::GUARD, "gone", " dead"),
         "3 drones; the Vorrim nowhere"},
        {"# left: 1 guard; the Vorrim not risen\n",
         head + "attribute \"spawned\" = false\n" + actor(types::GUARD, "walk", " alive"),
         "1 guard; the Vorrim not risen"},
        {"# left: nobody; the Vorrim in the ground\n", spawned + actor(types::VORRIM, "Default"),
         "nobody; the Vorrim in the ground"},
        {"# left: 1 soldier, 1 drone; the Vorrim in the ground or 1 soldier; the Vorrim in the ground\n",
         spawned + actor(types::VORRIM, "Default") + actor(types::SOLDIER, "left", " alive") +
             actor(types::DRONE, "gone", " dead"),
         "1 soldier; the Vorrim in the ground"},
    };
    for (const Good& g : goods) {
        std::ofstream(input) << "# loses by: waiting\n" << g.line;
        const std::optional<std::vector<playtest::Left>> left = playtest::leftOf(input, true, fault);
        ASSERT_TRUE(left) << fault;
        const playtest::Left reported = playtest::leftIn(playtest::reportsOf(g.report).at(9));
        EXPECT_EQ(playtest::describe(reported), g.reads);
        EXPECT_TRUE(playtest::oneOf(reported, *left)) << g.line;
    }
}

// A level's recorded inputs of one kind beyond its own three, named
// tests/fixtures/replays/level-NN-KIND-WHAT.txt.
struct InputCase {
    LevelCase level;
    std::string input;  // the file's name
};
void PrintTo(const InputCase& t, std::ostream* os) {
    *os << t.input;
}
std::vector<InputCase> inputsOfKind(const char* kind) {
    std::vector<InputCase> out;
    for (const LevelCase& l : LEVELS) {
        char prefix[40];
        std::snprintf(prefix, sizeof prefix, "level-%02d-%s-", l.level, kind);
        for (const auto& entry : playtest::fs::directory_iterator(REPLAYS)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) && name.ends_with(".txt")) out.push_back({l, name});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const InputCase& a, const InputCase& b) { return a.input < b.input; });
    return out;
}
std::string inputTestName(const ::testing::TestParamInfo<InputCase>& i) {
    std::string name = i.param.input.substr(0, i.param.input.size() - 4);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A way past a level's idea that a player may try (spawning past the obstacle, pulling a boulder
// from under an intruder), recorded as level-NN-shortcut-WHAT.txt: played whole, it does not win
// the level, and loses as it says.
class Shortcuts : public TutorialRun, public ::testing::WithParamInterface<InputCase> {};

TEST_P(Shortcuts, TakingItDoesNotWinTheLevel) {
    // Whether a map leaves a way past its idea is the plain build's to tell. Level 20's ride is
    // played under the sanitizers too: in it a soldier walking his beat stops to fire a volley and
    // walks on, which no other test of that build plays (line coverage of src/).
    if (playtest::kSanitized && GetParam().input != "level-20-shortcut-ride.txt")
        GTEST_SKIP() << "left to the plain build";
    expectLost(GetParam().level, REPLAYS / GetParam().input);
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Shortcuts);
INSTANTIATE_TEST_SUITE_P(Built, Shortcuts, ::testing::ValuesIn(inputsOfKind("shortcut")), inputTestName);

// A mistake a player may make where the level says he can still win (a boulder dropped at the
// wrong time), then the way on from it, recorded as level-NN-recover-WHAT.txt: played whole, and
// given the time to settle, it wins the level.
class Recoveries : public TutorialRun, public ::testing::WithParamInterface<InputCase> {};

TEST_P(Recoveries, TheLevelIsStillWonAfterTheMistake) {
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    const InputCase& t = GetParam();
    writeSaveBefore(t.level.level);
    const playtest::fs::path input = REPLAYS / t.input;
    const playtest::Outcome r = playTracked(input, lastFrameOf(input) + SETTLE_FRAMES);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find(switchTo(t.level.scene)), std::string::npos) << "the level's button opened it";
    EXPECT_EQ(statusOf(readSave(), static_cast<size_t>(t.level.level)), "solved");
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Recoveries);
INSTANTIATE_TEST_SUITE_P(Built, Recoveries, ::testing::ValuesIn(inputsOfKind("recover")), inputTestName);

// A level's winning input wins whatever the seed: the trap setters' drops, the drones' wandering
// and the intruders' idle poses differ from seed to seed, and none of them may decide a level. A
// sample for each run of the tests: the trap setters' levels and the others where the draws weigh
// most, each with a few seeds besides the recorded 1. scripts/level-seeds.py plays every level
// with the seeds 1 to 20.
struct SeedCase {
    int level;
    uint32_t seed;
};
void PrintTo(const SeedCase& t, std::ostream* os) {
    *os << "level " << t.level << " with seed " << t.seed;
}
std::vector<SeedCase> sampledSeeds() {
    struct Sample {
        std::vector<int> levels;
        std::vector<uint32_t> seeds;
    };
    const Sample samples[] = {
        {{26, 27, 28, 44, 51, 56, 57}, {2, 7, 11, 16, 20}},  // the trap setters' levels
        {{41, 45, 48, 59}, {4, 13}},                         // drones wandering, guards and statues
    };
    std::vector<SeedCase> out;
    for (const Sample& s : samples)
        for (int level : s.levels)
            for (uint32_t seed : s.seeds) out.push_back({level, seed});
    return out;
}

class Seeds : public TutorialRun, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(Seeds, WonByItsRecordedInputWithThisSeed) {
    // Another seed walks the code the winning inputs walk: the seeds are the plain build's.
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    const SeedCase& c = GetParam();
    const LevelCase* t = std::find_if(std::begin(LEVELS), std::end(LEVELS),
                                      [&](const LevelCase& l) { return l.level == c.level; });
    ASSERT_NE(t, std::end(LEVELS));
    writeSaveBefore(t->level);
    const playtest::Outcome r = playTracked(replay(t->level, "win"), t->frames, "", c.seed);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(statusOf(readSave(), static_cast<size_t>(t->level)), "solved");
}
INSTANTIATE_TEST_SUITE_P(Sampled, Seeds, ::testing::ValuesIn(sampledSeeds()),
                         [](const ::testing::TestParamInfo<SeedCase>& i) {
                             return "Level" + std::to_string(i.param.level) + "Seed" +
                                    std::to_string(i.param.seed);
                         });

// Archaeologists frightened off the edges of the screen are dealt with: in level 6 the two
// devoured panic their neighbours, who run out of the cave off the high block's outer end and down
// the chasm between the blocks, and the level asks for all six.
TEST_F(TutorialRun, Level6SolvedWithArchaeologistsScaredOffTheScreen) {
    writeSaveBefore(6);
    const playtest::Outcome r = playTracked(replay(6, "win"), 3400);
    ASSERT_EQ(r.status, 0) << r.errors;
    const size_t level = r.log.find(switchTo(0));
    ASSERT_NE(level, std::string::npos) << "the level's button opened it";
    EXPECT_NE(r.log.find(switchTo(53), level), std::string::npos) << "back to the hub after the level";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, 6), "solved");
    EXPECT_EQ(save.get("levels complete"), platform::Value(6));
    EXPECT_EQ(save.get("devoured perm"), platform::Value(2));
    EXPECT_EQ(save.get("crushed perm"), platform::Value(0));
}

// The whole game in one run, as a player plays it from the start: every level in order, then the
// credits page from the hub (tests/fixtures/replays/game.txt, made by scripts/act-replay.py with
// --credits). Once the last level is solved the hub grants "ACH_0" and "ACH_1", and the credits
// "ACH_10": each once, for the hub is entered once after the last level and no earlier entry is due
// them. The store library's stand-in, loaded under the real one's name, records every grant.
TEST_F(TutorialRun, TheWholeGameIsPlayedToTheCredits) {
    // Under the sanitizers the run takes many times as long, and reaches no line of the game that
    // the rest of that build does not (line coverage of src/).
    if (playtest::kSanitized) GTEST_SKIP() << "left to the plain build";
    const playtest::fs::path record = dir / "store-calls.txt";
    useStoreStandIn(record);

    const playtest::fs::path game = REPLAYS / "game.txt";
    writeSaveBefore(1);
    const playtest::Outcome r = playTracked(game, lastFrameOf(game) + 600);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectSolvedThrough(59);
    expectTheCreditsLast(r.log);
    // Nothing is logged step after step. A line that each intruder of a level logs at once (every
    // archaeologist asks for "ACH_4" as the quick deaths pass two, and a level has six at most)
    // comes a few times in a row; one logged in every step of a touch comes dozens of times.
    constexpr int MOST_IN_A_ROW = 10;
    std::istringstream lines(r.log);
    std::string line, previous;
    for (int inARow = 0; std::getline(lines, line); previous = line) {
        inARow = line == previous ? inARow + 1 : 1;
        if (inARow > MOST_IN_A_ROW) {
            ADD_FAILURE() << "logged over and over: " << line;
            break;
        }
    }

    const std::string calls = playtest::readText(record);
    auto grants = [&](const std::string& id) {
        const std::string call = "SteamWrap_SetAchievement(" + id + ")\n";
        int n = 0;
        for (size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(grants("ACH_0"), 1) << calls;
    EXPECT_EQ(grants("ACH_1"), 1);
    EXPECT_EQ(grants("ACH_10"), 1);
    EXPECT_LT(calls.find("(ACH_1)"), calls.find("(ACH_10)")) << "the hub's grants come before the credits'";
}

// Where each level's part of the whole game's input starts: the index of the hub's click on its
// button, levels 1 to 59 in order; none, and the fault, when a level's click does not come after
// the one before it.
std::vector<size_t> partsOf(const std::vector<Event>& game, std::string& fault) {
    std::vector<size_t> starts;
    size_t at = 0;
    for (const LevelCase& l : LEVELS) {
        const std::vector<Event> click = buttonClick(l.level);
        auto clickAt = [&](size_t i) {
            if (i + click.size() > game.size()) return false;
            const int moved = game[i].first - click[0].first;
            for (size_t k = 0; k < click.size(); ++k)
                if (game[i + k] != Event{click[k].first + moved, click[k].second}) return false;
            return true;
        };
        while (at < game.size() && !clickAt(at)) ++at;
        if (at == game.size()) {
            fault = "game.txt: no click on level " + std::to_string(l.level) + "'s button after level " +
                    std::to_string(l.level - 1) + "'s";
            return {};
        }
        starts.push_back(at);
        at += click.size();
    }
    return starts;
}

// Each level's part of the whole game's input, moved back, is its own winning input from the hub's
// click on, up to where the level is solved: the whole run plays the levels as their own tests do.
TEST(WholeGameInput, EachLevelsPartIsItsOwnWinningInput) {
    const std::vector<Event> game = eventsIn(playtest::readText(REPLAYS / "game.txt"));
    std::string fault;
    const std::vector<size_t> starts = partsOf(game, fault);
    ASSERT_FALSE(starts.empty()) << fault;
    for (size_t k = 0; k < starts.size(); ++k) {
        const int level = LEVELS[k].level;
        std::vector<Event> own = eventsIn(playtest::readText(replay(level, "win")));
        std::erase_if(own, [](const Event& e) { return e.first <= INTRO_END; });
        // The last level's part ends at the click on the credits page.
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : game.size() - buttonClick(1).size();
        const int moved = game[starts[k]].first - own.front().first;
        ASSERT_LE(end - starts[k], own.size()) << "level " << level;
        for (size_t i = starts[k]; i < end; ++i)
            EXPECT_EQ((Event{game[i].first - moved, game[i].second}), own[i - starts[k]])
                << "level " << level
                << ": game.txt holds another input than its level-NN-win.txt; join them "
                   "again (scripts/act-replay.py)";
    }
}

// Each act, as a player plays the game from the start: the title, the intro, then every level up to
// the act's last in order from the hub, each solved by its winning input
// (tests/fixtures/replays/act-N.txt, made from them by scripts/act-replay.py). An act's input is
// the whole game's up to the hub's click on the next level's button, and a run with the same input
// and seed plays the same frames: the whole game's run (above), which solves every level in turn
// before it clicks on the next, plays each act as its beginning. So an act is checked to be that
// beginning rather than played again.
struct ActCase {
    const char* replay;
    int lastLevel;
};
void PrintTo(const ActCase& t, std::ostream* os) {
    *os << t.replay;
}

class Acts : public ::testing::TestWithParam<ActCase> {};

TEST_P(Acts, AreTheWholeGamesRunUpToTheirLastLevel) {
    const std::vector<Event> act = eventsIn(playtest::readText(REPLAYS / GetParam().replay));
    const std::vector<Event> game = eventsIn(playtest::readText(REPLAYS / "game.txt"));
    std::string fault;
    const std::vector<size_t> starts = partsOf(game, fault);
    ASSERT_FALSE(starts.empty()) << fault;
    // Up to the click on the next level's button.
    const size_t next = starts[static_cast<size_t>(GetParam().lastLevel)];
    const std::vector<Event> beginning(game.begin(), game.begin() + static_cast<std::ptrdiff_t>(next));
    EXPECT_TRUE(act == beginning) << GetParam().replay
                                  << " is not game.txt up to the click on the next level's button; join "
                                     "them again (scripts/act-replay.py)";
}
INSTANTIATE_TEST_SUITE_P(Game, Acts,
                         ::testing::Values(ActCase{"act-1.txt", 18}, ActCase{"act-2.txt", 32},
                                           ActCase{"act-3.txt", 46}),
                         [](const ::testing::TestParamInfo<ActCase>& i) {
                             return "Act" + std::to_string(i.index + 1);
                         });

std::string levelName(const ::testing::TestParamInfo<LevelCase>& i) {
    return "Level" + std::to_string(i.param.level);
}
INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialLevels, ::testing::ValuesIn(TUTORIAL), levelName);
INSTANTIATE_TEST_SUITE_P(Built, Levels, ::testing::ValuesIn(LEVELS), levelName);
INSTANTIATE_TEST_SUITE_P(Built, GroundedLevels, ::testing::ValuesIn(groundedLevels()), levelName);

}  // namespace
