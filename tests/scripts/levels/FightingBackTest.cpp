// The intruders that fight back, each on a test level played through the real program in place of
// level 1, from a played save (the title, a click, the hub, the level's button, then the input):
// a soldier crushed by a boulder after a rage statue has given him his sight; a soldier's shot
// that captures the Vorrim and starts the level again, eliminating nobody; a trap setter whose
// touch, as the one intruder to eliminate, is his end and wins the level with the Vorrim free, and
// whose traps catch a Vorrim that lingers among them.

#include <string>

#include "../PlaytestRun.h"

namespace {

using playtest::FIXTURES;

const std::string LEVEL_ENTERED = "Switching to scene 24\n";

using FightingBack = playtest::TestLevelRun;

TEST_F(FightingBack, ASoldierIsCrushedByABoulderAfterTheRageStatueGaveHimSight) {
    playOn("soldier-level.txt");
    const playtest::Outcome r = playTracked(FIXTURES / "replays/soldier-crush.txt", 2269);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(r.log, LEVEL_ENTERED), 1u) << "the Vorrim was never captured";
    const platform::ValueMap save = expectSolved();
    // The totals count archaeologists only; a devour would have darkened the scene ("clear
    // shader"): the soldier was crushed.
    for (const char* key : {"crushed perm", "devoured perm", "scared perm", "clear shader"})
        EXPECT_EQ(save.get(key).asFloat(), 0) << key;
    EXPECT_EQ(save.get("rage"), platform::Value(true)) << "the statue woke";
    EXPECT_EQ(save.get("captured"), platform::Value(false));
}

TEST_F(FightingBack, ASoldiersShotCapturesTheVorrimAndTheLevelStartsAgainWithNobodyEliminated) {
    playOn("shot-level.txt");
    const playtest::Outcome r = playTracked(FIXTURES / "replays/shot-capture.txt", 2069);
    ASSERT_EQ(r.status, 0) << r.errors;
    // The capture marker reloads the level once: the scene is entered a second time, and the
    // log says why.
    EXPECT_EQ(count(r.log, LEVEL_ENTERED), 2u) << r.log;
    EXPECT_EQ(count(r.log, "The Vorrim is captured\n"), 1u) << r.log;
    EXPECT_EQ(count(r.log, "The level starts again: the Vorrim was captured\n"), 1u) << r.log;
    // One intruder to eliminate and the level not won: the capture left "deaths" as it was.
    expectUnsolved();
}

TEST_F(FightingBack, TouchingTheLastTrapSetterIsHisEndAndWinsTheLevel) {
    playOn("setter-level.txt");
    const playtest::Outcome r = playTracked(FIXTURES / "replays/setter-touch.txt", 1869);
    ASSERT_EQ(r.status, 0) << r.errors;
    const platform::ValueMap save = expectSolved();
    // The player sees the setter taken, never the Vorrim caught.
    EXPECT_EQ(save.get("captured"), platform::Value(false));
    EXPECT_EQ(count(r.log, LEVEL_ENTERED), 1u) << r.log;
}

TEST_F(FightingBack, TheSettersTrapsCatchAVorrimThatLingersAndTheLevelStartsAgain) {
    playOn("setter-level.txt");
    const playtest::Outcome r = playTracked(FIXTURES / "replays/setter-wait.txt", 2869);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_GE(count(r.log, LEVEL_ENTERED), 2u) << r.log;
    expectUnsolved();
}

}  // namespace
