// The level's referee on level 1 (scene 24, two intruders to eliminate): solving, skipping,
// restarting, muting and the pause menu, with the progress it saves and the achievement it asks
// for.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "LevelFlowFixture.h"
#include "models/SoundChannel.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::LevelFlowFixture;
using platform::Value;
using zentrel::Script;

using gamerules::LEVEL1;

enum class Act { Kill, NoKillsAsked, Proceed, ProceedWhilePaused };

struct FlowCase {
    const char* name;
    std::string entryBefore;  // entry 1 of "level status"
    Act act;
    bool duringFadeIn;  // the level comes in with a 1 s fade-in and the act happens during it
    std::string entryAfter;
    double levelsComplete;  // from 5
    bool grantsSkip;        // "ACH_7"
    bool savesAndLeaves;    // saved, and the hub entered
};
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class SolveAndSkip : public LevelFlowFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SolveAndSkip, ProgressSaveAndWayOut) {
    const FlowCase& c = GetParam();
    enter(gamerules::kPlainScene);
    status({{1, c.entryBefore}});
    setAttr("levels complete", 5);
    for (const char* key : {"crushed perm", "scared perm", "devoured perm"}) setAttr(key, 10);
    if (c.act == Act::NoKillsAsked)
        rewriteScene(LEVEL1, "<snip id=\"20\" enabled=\"true\">\n      <attr id=\"0\" val=\"2\"/>",
                     "<snip id=\"20\" enabled=\"true\">\n      <attr id=\"0\" val=\"0\"/>");
    go(LEVEL1, c.duringFadeIn ? Script::createFadeIn(1) : nullptr);
    ASSERT_EQ(engine->isTransitioning(), c.duringFadeIn);
    ASSERT_EQ(attr("deaths"), Value(c.act == Act::NoKillsAsked ? 0.0 : 2.0));
    for (const char* key : {"crushed", "scared", "devoured"}) setAttr(key, 1);

    switch (c.act) {
        case Act::Kill:
            setAttr("deaths", 0);
            frame();
            break;
        case Act::NoKillsAsked:
            frame();
            break;
        case Act::Proceed:
            tap(KEY_6);
            break;
        case Act::ProceedWhilePaused:
            tap(KEY_ESC);
            ASSERT_TRUE(engine->isPaused());
            tap(KEY_6);
            break;
    }
    if (c.duringFadeIn) {
        ASSERT_TRUE(engine->isTransitioning());
        EXPECT_EQ(entry(1), c.entryBefore) << "nothing is marked while the level comes in";
        EXPECT_FALSE(saved());
        EXPECT_EQ(engine->leave, nullptr) << "no way out is asked for during the fade-in";
    }

    EXPECT_EQ(stepUntilScene(HUB, 2500), c.savesAndLeaves);
    EXPECT_EQ(entry(1), c.entryAfter);
    EXPECT_EQ(attr("levels complete"), Value(c.levelsComplete));
    EXPECT_EQ(achievements(), c.grantsSkip ? std::vector<std::string>{"ACH_7"} : std::vector<std::string>{});
    ASSERT_EQ(saved(), c.savesAndLeaves);
    if (!c.savesAndLeaves) return;
    const platform::ValueMap game = savedGame();
    auto list = game.get("level status").listRef();
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[1].asString(), c.entryAfter);
    EXPECT_EQ(game.get("levels complete"), Value(c.levelsComplete));
    const bool solved = c.act == Act::Kill || c.act == Act::NoKillsAsked;
    for (const char* key : {"crushed perm", "scared perm", "devoured perm"})
        EXPECT_EQ(game.get(key), Value(solved ? 11.0 : 10.0)) << key << ": a solve adds the level's kills";
}

INSTANTIATE_TEST_SUITE_P(
    Level, SolveAndSkip,
    ::testing::Values(
        FlowCase{"SolveUnlocked", "unlocked", Act::Kill, false, "solved", 6, false, true},
        FlowCase{"SolveAgainCountsOnce", "solved", Act::Kill, false, "solved", 5, false, true},
        FlowCase{"SolveSkipped", "skipped", Act::Kill, false, "solved", 6, false, true},
        FlowCase{"SolveJustUnlocked", "just unlocked", Act::Kill, false, "solved", 6, false, true},
        FlowCase{"SkipUnlocked", "unlocked", Act::Proceed, false, "skipped", 5, true, true},
        // A skip keeps a win: the entry stays "solved", so solving it again later adds nothing.
        FlowCase{"SkipSolvedKeepsTheWin", "solved", Act::Proceed, false, "solved", 5, true, true},
        FlowCase{"ProceedWhilePausedDoesNothing", "unlocked", Act::ProceedWhilePaused, false, "unlocked", 5,
                 false, false},
        // A level asking for no kills, or whose last intruder goes during its fade-in, is solved
        // once the fade-in has run, and left.
        FlowCase{"NoKillsAskedSolvesAfterTheFadeIn", "unlocked", Act::NoKillsAsked, true, "solved", 6, false,
                 true},
        FlowCase{"KillDuringTheFadeInSolvesAfterIt", "unlocked", Act::Kill, true, "solved", 6, false, true},
        // A skip the engine cannot carry out (the level is still coming in) changes nothing.
        FlowCase{"ProceedDuringTheFadeInDoesNothing", "unlocked", Act::Proceed, true, "unlocked", 5, false,
                 false}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowFixture, SolvingLeavesFromThreeDeathsAndMissingCountersCountAsNothing) {
    enter(LEVEL1);
    status();
    setAttr("levels complete", Value());
    setAttr("crushed perm", Value("lots"));
    setAttr("deaths", 0.5);
    frame();
    EXPECT_EQ(attr("deaths"), Value(3)) << "the solve test is false again from the next step";
    EXPECT_EQ(attr("levels complete"), Value(1.0));
    EXPECT_EQ(attr("crushed perm"), Value(0.0));
    EXPECT_EQ(entry(1), "solved");
    frames(20);
    EXPECT_EQ(attr("deaths"), Value(3)) << "solved once";
}

TEST_F(LevelFlowFixture, DeathsOfAnotherKindNeverSolve) {
    enter(LEVEL1);
    status();
    for (Value v : {Value(), Value("0"), Value(false)}) {
        setAttr("deaths", v);
        frames(3);
        EXPECT_EQ(entry(1), "unlocked") << v.toString();
        EXPECT_FALSE(saved());
    }
}

// A caught Vorrim has lost the level: the last count coming in before it starts again (a man
// running off the screen, a devour under way) solves nothing; the same count uncaught does.
TEST_F(LevelFlowFixture, ACountAfterACaptureNeverSolves) {
    enter(LEVEL1);
    status();
    setAttr("captured", true);
    setAttr("deaths", 0);
    frames(3);
    EXPECT_EQ(entry(1), "unlocked");
    EXPECT_FALSE(saved());
    setAttr("captured", false);
    frame();
    EXPECT_EQ(entry(1), "solved");
}

// Every game attribute the data marks as the run's starts at its declared value, of its kind (the
// whole numbers as integers), whatever the last run, or a scene before, left in it: the level
// entered from elsewhere and started again with R alike. "deaths" starts at the level's devour
// number.
TEST_F(LevelFlowFixture, LevelStartResetsTheRunsAttributesAndPlacesTheCursor) {
    const auto declared = [](const scripts::RunAttribute& a) {
        return std::visit([](auto v) { return Value(v); }, a.value);
    };
    const auto dirty = [&] {
        for (const scripts::RunAttribute& a : scripts::attributes::RUN) {
            const Value start = declared(a);
            setAttr(a.name, start.isBool()     ? Value(!start.asBool())
                            : start.isNumber() ? Value(7.5)
                                               : Value("x"));
        }
    };
    ASSERT_GE(std::size(scripts::attributes::RUN), 28u);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "started again with R" : "entered from another scene");
        enter(again ? LEVEL1 : gamerules::kPlainScene);
        frames(5);
        dirty();
        if (again) {
            keyDown(KEY_R);
            frames(3);
            keyUp(KEY_R);
            frame();
            ASSERT_TRUE(log.contains("The level starts again: R was pressed"));
        } else {
            go(LEVEL1);
        }
        for (const scripts::RunAttribute& a : scripts::attributes::RUN) {
            const Value want = std::string(a.name) == "deaths" ? Value(2.0) : declared(a);
            const Value now = attr(a.name);
            EXPECT_TRUE(now == want && now.kind() == want.kind())
                << "\"" << a.name << "\" holds " << now.toString() << ", not " << want.toString();
        }
        EXPECT_EQ(live(76).size(), 1u) << "one cursor";
        GameFixture::TearDown();
        stage.reset();
    }
}

TEST_F(LevelFlowFixture, ResetKeyRestartsTheLevelWithAFadeInButNotUnderTheMenu) {
    enter(LEVEL1);
    status();
    tap(KEY_ESC);
    ASSERT_TRUE(engine->isPaused());
    setAttr("deaths", 1);
    keyDown(KEY_R);
    frames(5);
    EXPECT_FALSE(engine->isTransitioning()) << "held under the open menu: no restart";
    EXPECT_EQ(attr("deaths"), Value(1));
    keyUp(KEY_R);
    tap(KEY_ESC);
    ASSERT_FALSE(engine->isPaused());

    log.clear();
    keyDown(KEY_R);
    frames(3);
    keyUp(KEY_R);
    EXPECT_EQ(engine->scene->ID, LEVEL1);
    EXPECT_TRUE(engine->isTransitioning()) << "the level comes back with its fade-in";
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The level starts again: R was pressed"), 1)
        << "once for the key held three steps";
    EXPECT_EQ(attr("deaths"), Value(2.0)) << "the reloaded level starts its count again";
    EXPECT_FALSE(saved());
}

// "mute" silences every channel, also in the levels that follow, until it is released again,
// which gives the sound back at full volume; each release switches once, however long the key
// was held.
TEST_F(LevelFlowFixture, MuteSilencesEverySoundUntilTheNextMute) {
    enter(LEVEL1);
    ASSERT_EQ(zentrel::SoundChannel::masterVolume, 1.0);
    Script::setVolumeForChannel(0.6, 22);
    tap(KEY_M);
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 0.0);
    frames(10);
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 0.0);
    go(LEVEL1);
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 0.0) << "the level's restart keeps the silence";

    keyDown(KEY_M);
    frames(5);
    keyUp(KEY_M);
    frame();
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 1.0);
    EXPECT_DOUBLE_EQ(engine->channels.at(22)->volume, 0.6) << "a channel keeps its own volume";
    frames(10);
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 1.0);
    tap(KEY_M);
    EXPECT_EQ(zentrel::SoundChannel::masterVolume, 0.0);
    zentrel::SoundChannel::masterVolume = 1.0;
}

// The pause menu: what opening makes, the two ways of closing, and an open during a transition.
class PauseMenu : public LevelFlowFixture {
protected:
    static constexpr int MENU[8] = {155, 149, 153, 157, 163, 151, 159, 161};
    bool menuFlag() { return Script::getValueForScene("reset and new", "_pausemenu").asBool(); }
    size_t menuActors() {
        size_t n = 0;
        for (int t : MENU) n += live(t).size();
        return n;
    }
};

TEST_F(PauseMenu, OpensWithItsEightActorsAndClosesOnTheKeyOrResume) {
    enter(LEVEL1);
    Script::createRecycledActor(Script::getActorType(74), 10, 10, Script::FRONT);
    ASSERT_EQ(live(74).size(), 1u);

    zentrel::Actor* cursor = only(76);
    ASSERT_NE(cursor, nullptr);
    tap(KEY_ESC);
    EXPECT_TRUE(menuFlag());
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(live(74).empty()) << "a pending freeze timer would end the menu's pause";
    const struct {
        int type;
        double x, y;
    } placed[] = {{155, 0, 0},     {149, 100, 100}, {153, 100, 140}, {157, 100, 220},
                  {163, 580, 320}, {151, 100, 180}, {159, 100, 280}, {161, 100, 320}};
    for (const auto& p : placed) {
        zentrel::Actor* a = only(p.type);
        ASSERT_NE(a, nullptr) << p.type;
        EXPECT_EQ(a->getX(), p.x) << p.type;
        EXPECT_EQ(a->getY(), p.y) << p.type;
        EXPECT_GT(cursor->getZIndex(), a->getZIndex()) << "the cursor stays above the menu";
    }

    tap(KEY_ESC);
    EXPECT_FALSE(menuFlag());
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(menuActors(), 0u) << "the second release takes all eight away";

    tap(KEY_ESC);
    ASSERT_TRUE(engine->isPaused());
    Script::sayToScene("reset and new", "_customEvent_resume");
    EXPECT_FALSE(menuFlag());
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(menuActors(), 0u);

    // Resume with the menu closed only unpauses.
    engine->pause();
    Script::sayToScene("reset and new", "_customEvent_resume");
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(menuFlag());
}

// Under the fade-in of its entry the level is there and running: the menu opened then pauses it.
TEST_F(PauseMenu, OpenedUnderTheFadeInPlacesTheMenuAndPauses) {
    enter(gamerules::kPlainScene);
    go(LEVEL1, Script::createFadeIn(1));
    ASSERT_TRUE(engine->isTransitioning());
    tap(KEY_ESC);
    EXPECT_TRUE(menuFlag());
    EXPECT_EQ(menuActors(), 8u);
    EXPECT_TRUE(engine->isPaused());
}

}  // namespace
