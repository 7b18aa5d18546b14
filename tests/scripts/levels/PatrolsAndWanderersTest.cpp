// The guards and the drones, each on a test level played through the real program in place of
// level 1, from a played save (the title, a click, the hub, the level's button, then the input):
// a guard walking his beat on a ledge, devoured when he walks over the Vorrim waiting inside the
// ledge; a drone wandering a cave, devoured from the cave's roof, with an ember trailing the
// Vorrim and a veil on its point. A Vorrim that only waits wins neither.

#include <string>

#include "../PlaytestRun.h"

namespace {

using playtest::FIXTURES;

struct Run {
    const char* name;
    const char* level;
    const char* input;
    bool wins;  // devoured, which solves the level; otherwise the level stays as it was
};

class PatrolsAndWanderers : public playtest::TestLevelRun, public ::testing::WithParamInterface<Run> {
protected:
    // No script complained about the data or a missing behaviour.
    static void expectQuiet(const std::string& log) {
        for (const char* fault : {"Behavior does not exist", "is not a number", "which its sprite lacks",
                                  "is not attached", "holds no number"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    }
};

TEST_P(PatrolsAndWanderers, Plays) {
    playOn(GetParam().level);
    const playtest::Outcome r = playTracked(FIXTURES / "replays" / GetParam().input, 2269);
    ASSERT_EQ(r.status, 0) << r.errors;
    if (GetParam().wins) {
        const platform::ValueMap save = expectSolved();
        EXPECT_EQ(save.get("devoured").asFloat(), 1);
        EXPECT_EQ(save.get("crushed").asFloat(), 0);
    } else {
        expectUnsolved();
    }
    expectQuiet(r.log);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PatrolsAndWanderers,
    ::testing::Values(
        Run{"AGuardWalksOverTheWaitingVorrimAndIsDevoured", "patrol-level.txt", "patrol-win.txt", true},
        Run{"AVorrimThatWaitsAwayFromTheGuardsBeatWinsNothing", "patrol-level.txt", "patrol-wait.txt", false},
        Run{"ADroneIsDevouredFromTheCavesRoof", "wander-level.txt", "wander-win.txt", true},
        Run{"AVorrimThatWaitsBesideTheCaveWinsNothing", "wander-level.txt", "wander-wait.txt", false}),
    [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
