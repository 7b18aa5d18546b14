// The core rules through the real program on a test level in place of level 1: the Vorrim spawns
// under an archaeologist and devours it, takes the boulder on the ledge and rolls it onto the
// second archaeologist. The save read back holds the level's counts; the same input gives the
// same pictures; spawning and waiting wins nothing.

#include "../PlaytestRun.h"

namespace {

using playtest::PlaytestRun;

using playtest::FIXTURES;
using playtest::TEST_LEVEL_FRAMES;

class RulesLevel : public PlaytestRun {
protected:
    void SetUp() override {
        PlaytestRun::SetUp();
        makeGame({{"levels/level-01.txt", playtest::readText(FIXTURES / "levels/rules-level.txt")}});
        writeSave(playedSave({"unlocked"}));
    }
};

TEST_F(RulesLevel, DevouringAndCrushingSolveTheLevelAndRepeatFrameForFrame) {
    const auto input = FIXTURES / "replays/rules-devour-crush.txt";
    const std::string frames = "--shot 1369 --shot 1969 --shot 2069 --out ";
    const auto shots = dir / "shots";
    const playtest::Outcome r = playTracked(input, TEST_LEVEL_FRAMES, frames + "'" + shots.string() + "'");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find("Switching to scene 24"), std::string::npos) << "the level's button opened it";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, 1), "solved");
    EXPECT_EQ(save.get("levels complete"), platform::Value(1));
    EXPECT_EQ(save.get("devoured perm"), platform::Value(1));
    EXPECT_EQ(save.get("crushed perm"), platform::Value(1));
    EXPECT_EQ(save.get("scared perm"), platform::Value(0));

    // The same input on the same seed, from the same save, draws the same frames.
    writeSave(playedSave({"unlocked"}));
    const auto again = dir / "again";
    const playtest::Outcome r2 = play(input, TEST_LEVEL_FRAMES, frames + "'" + again.string() + "'");
    ASSERT_EQ(r2.status, 0) << r2.errors;
    for (const char* frame : {"frame-1369.png", "frame-1969.png", "frame-2069.png"}) {
        const std::string first = playtest::readText(shots / frame);
        ASSERT_FALSE(first.empty()) << frame;
        EXPECT_TRUE(first == playtest::readText(again / frame)) << frame << " differs between the runs";
    }
}

TEST_F(RulesLevel, SpawningAndWaitingAMinuteWinsNothing) {
    // A minute of 10-ms frames after the spawn at frame 744.
    const playtest::Outcome r = playTracked(FIXTURES / "replays/rules-spawn-wait.txt", 7169);
    ASSERT_EQ(r.status, 0) << r.errors;
    const size_t level = r.log.rfind("Switching to scene");
    ASSERT_NE(level, std::string::npos);
    EXPECT_EQ(r.log.substr(level, r.log.find('\n', level) - level), "Switching to scene 24")
        << "the level is still on";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, 1), "unlocked");
    for (const char* key : {"levels complete", "devoured perm", "crushed perm", "scared perm"})
        EXPECT_EQ(save.get(key), platform::Value(0)) << key;
}

}  // namespace
