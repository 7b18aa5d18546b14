// The tall and the long boulder, each on a test level played through the real program in place of
// level 1, from a played save (the title, a click, the hub, the level's button, then the input):
// the Vorrim takes the boulder on a ledge and drives it off, onto the archaeologist below, which
// wins the level; a Vorrim that only waits in the ground wins nothing.

#include <string>

#include "../PlaytestRun.h"

namespace {

using playtest::FIXTURES;
using playtest::TEST_LEVEL_FRAMES;

struct Level {
    const char* file;
    const char* crush;  // the input that wins it
    // "rock x plus" and "rock y plus" while the boulder holds the Vorrim.
    double rockXPlus, rockYPlus;
};
const Level TALL_LEVEL{"tall-level.txt", "tall-crush.txt", 0, 33};
const Level LONG_LEVEL{"long-level.txt", "long-crush.txt", 33, 0};

class BoulderShapes : public playtest::TestLevelRun, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override {
        TestLevelRun::SetUp();
        playOn(GetParam().file);
    }
};

TEST_P(BoulderShapes, TheBoulderDrivenOffTheLedgeCrushesTheArchaeologistAndWinsTheLevel) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays" / GetParam().crush, TEST_LEVEL_FRAMES);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find("Switching to scene 24"), std::string::npos) << "the level's button opened it";
    const platform::ValueMap save = expectSolved();
    EXPECT_EQ(save.get("crushed perm").asFloat(), 1);
    EXPECT_EQ(save.get("devoured perm").asFloat(), 0);
    // Falling onto his head, the boulder never stood on his floor: it frightened nobody.
    EXPECT_EQ(save.get("scared perm").asFloat(), 0);
    // The game attributes saved with the level's end: the Vorrim was still inside the boulder.
    EXPECT_EQ(save.get("vorrimgravity"), platform::Value(2));
    EXPECT_EQ(save.get("rock x plus").asFloat(), GetParam().rockXPlus);
    EXPECT_EQ(save.get("rock y plus").asFloat(), GetParam().rockYPlus);
}

TEST_P(BoulderShapes, SpawningAndWaitingWinsNothing) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays/boulder-shapes-wait.txt", TEST_LEVEL_FRAMES);
    ASSERT_EQ(r.status, 0) << r.errors;
    const size_t level = r.log.rfind("Switching to scene");
    ASSERT_NE(level, std::string::npos);
    EXPECT_EQ(r.log.substr(level, r.log.find('\n', level) - level), "Switching to scene 24")
        << "the level is still on";
    expectUnsolved();
}

INSTANTIATE_TEST_SUITE_P(TallAndLong, BoulderShapes, ::testing::Values(TALL_LEVEL, LONG_LEVEL),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.file == TALL_LEVEL.file ? "Tall" : "Long");
                         });

}  // namespace
