// A level played through the real program by an input a player recorded where a soldier caught the
// Vorrim in the rock, out of his sight (tests/fixtures/replays): the ground's outlines are hollow,
// and neither his look nor his shot may pass through them.

#include "../PlaytestRun.h"

namespace {

using playtest::PlaytestRun;

using playtest::REPLAYS;

using SightThroughRock = PlaytestRun;

// Level 39: the raging Vorrim comes out of a teleporter in the rock beyond the gorge, 160 pixels
// from the soldier on the gorge's floor, who looks up toward it through the rock's face. He neither
// sees nor shoots it: the level is not started again, and the Vorrim goes on to devour the
// archaeologist above it and the camp's soldier, and solve it.
TEST_F(SightThroughRock, Level39TheSoldierOnTheGorgesFloorDoesNotShootIntoTheRock) {
    writeSaveBefore(39);
    const playtest::Outcome r = playTracked(REPLAYS / "level-39-gorge-shot.txt", 4900);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string entered = "Switching to scene 47\n";
    const size_t first = r.log.find(entered);
    ASSERT_NE(first, std::string::npos) << "the level's button opened it";
    EXPECT_EQ(r.log.find(entered, first + 1), std::string::npos) << "the Vorrim was caught";
    EXPECT_EQ(statusOf(readSave(), 39), "solved");
}

}  // namespace
