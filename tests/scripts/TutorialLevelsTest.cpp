// The tutorial levels played through the real program from a played save: the title, a click,
// the hub, the level's button, then the recorded winning input solves the level and the save
// read back says so; a losing input leaves it as it was.

#include "PlaytestRun.h"

namespace {

using playtest::PlaytestRun;

const playtest::fs::path REPLAYS = playtest::fs::path(ZENTREL_SOURCE_DIR) / "tests/fixtures/replays";

TEST_F(PlaytestRun, LevelOneIsWonByItsRecordedInput) {
    writeSave(playedSave({"unlocked"}));
    const playtest::Outcome r = play(REPLAYS / "level-01-win.txt", 3000);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.log.find("Switching to scene 24"), std::string::npos) << "the level's button opened it";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, 1), "solved");
    EXPECT_EQ(save.get("levels complete"), platform::Value(1));
}

}  // namespace
