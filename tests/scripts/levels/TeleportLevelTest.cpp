// The teleport statue on a test level played through the real program in place of level 1, from
// a played save (the title, a click, the hub, the level's button, then the input): the Vorrim
// goes into the statue, places a teleporter on each side of a chasm, is sent from one and comes
// out of the other beside the archaeologist, and devours it; clicks on the pause menu opened
// meanwhile place nothing. Not sent away, or left waiting, it wins nothing.

#include <string>

#include "../PlaytestRun.h"

namespace {

using playtest::FIXTURES;

const std::string HUB_ENTERED = "Switching to scene 53\n";

class TeleportLevel : public playtest::TestLevelRun {
protected:
    void SetUp() override {
        TestLevelRun::SetUp();
        playOn("teleport-level.txt");
    }
    // The level was not won, and the hub came once, before the level.
    void expectUnsolved(const playtest::Outcome& r) {
        EXPECT_EQ(count(r.log, HUB_ENTERED), 1u) << r.log;
        TestLevelRun::expectUnsolved();
    }
};

TEST_F(TeleportLevel, TheVorrimTeleportsAcrossTheChasmAndDevoursTheArchaeologist) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays/teleport-win.txt", 2469);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(r.log, HUB_ENTERED), 2u) << r.log;
    const platform::ValueMap save = expectSolved();
    EXPECT_EQ(save.get("devoured perm").asFloat(), 1);
    EXPECT_EQ(save.get("teleporting"), platform::Value(false)) << "the Vorrim came out again";
    // Nothing in the level is bad data for the statue or its teleporters.
    EXPECT_EQ(r.log.find("Teleport statue actor"), std::string::npos) << r.log;
}

// The pause menu opened while the statue waits for its clicks: neither a click on the ground
// through the menu nor the menu's own Resume is taken as a placement, so the two clicks after it
// place the teleporters where the win needs them.
TEST_F(TeleportLevel, ClicksOnThePauseMenuPlaceNoTeleporter) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays/teleport-menu-win.txt", 2469);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.log.find("is not over ground"), std::string::npos) << "the Resume click was not looked at\n"
                                                                   << r.log;
    EXPECT_EQ(count(r.log, HUB_ENTERED), 2u) << r.log;
    expectSolved();
}

// The same clicks without the one that sends the Vorrim away: the release across the chasm
// brings nobody out, and the Vorrim held at the left never reaches the archaeologist.
TEST_F(TeleportLevel, AVorrimNeverSentAwayStaysOnItsSide) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays/teleport-stay.txt", 2469);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectUnsolved(r);
}

TEST_F(TeleportLevel, AVorrimThatWaitsWinsNothing) {
    const playtest::Outcome r = playTracked(FIXTURES / "replays/teleport-wait.txt", 2469);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectUnsolved(r);
}

}  // namespace
