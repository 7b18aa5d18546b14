// The guards and the drones, each on a test level played through the real program in place of
// level 1, from a played save (the title, a click, the hub, the level's button, then the input):
// a guard walking his beat on a ledge, devoured when he walks over the Vorrim waiting inside the
// ledge; a drone wandering a cave, devoured from the cave's roof, with an ember trailing the
// Vorrim and a veil on its point. A Vorrim that only waits wins neither.

#include <string>

#include "../PlaytestRun.h"

namespace {

class PatrolsAndWanderers : public playtest::TestLevelRun {
protected:
    void expectSolvedByDevouring() {
        const platform::ValueMap save = expectSolved();
        EXPECT_EQ(save.get("devoured").asFloat(), 1);
        EXPECT_EQ(save.get("crushed").asFloat(), 0);
    }
    // No script complained about the data or a missing behaviour.
    static void expectQuiet(const std::string& log) {
        for (const char* fault : {"Behavior does not exist", "is not a number", "which its sprite lacks",
                                  "is not attached", "holds no number"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    }
};

TEST_F(PatrolsAndWanderers, AGuardWalksOverTheWaitingVorrimAndIsDevoured) {
    playOn("patrol-level.txt");
    const playtest::Outcome r = play(FIXTURES / "replays/patrol-win.txt", 1900);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectSolvedByDevouring();
    expectQuiet(r.log);
}

TEST_F(PatrolsAndWanderers, AVorrimThatWaitsAwayFromTheGuardsBeatWinsNothing) {
    playOn("patrol-level.txt");
    const playtest::Outcome r = play(FIXTURES / "replays/patrol-wait.txt", 1900);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectUnsolved();
    expectQuiet(r.log);
}

TEST_F(PatrolsAndWanderers, ADroneIsDevouredFromTheCavesRoof) {
    playOn("wander-level.txt");
    const playtest::Outcome r = play(FIXTURES / "replays/wander-win.txt", 1900);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectSolvedByDevouring();
    expectQuiet(r.log);
}

TEST_F(PatrolsAndWanderers, AVorrimThatWaitsBesideTheCaveWinsNothing) {
    playOn("wander-level.txt");
    const playtest::Outcome r = play(FIXTURES / "replays/wander-wait.txt", 1900);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectUnsolved();
    expectQuiet(r.log);
}

}  // namespace
