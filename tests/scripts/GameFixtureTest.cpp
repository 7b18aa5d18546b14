// The fixture the game's rules are tested on: a scene of the game's data runs one step a frame and
// hands the pointer to the scripts as the stage would.

#include "GameFixture.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"

namespace {

using gamerules::GameFixture;

TEST_F(GameFixture, OneStepAFrameAndThePointerReachesTheScripts) {
    enter(gamerules::kPlainScene);
    int fired = 0;
    zentrel::Script::runLater(
        50, [&](zentrel::TimedTask&) { ++fired; }, nullptr);
    frames(4);
    EXPECT_EQ(fired, 0);
    frame();
    EXPECT_EQ(fired, 1) << "a 50 ms task runs on the fifth 10 ms step";
    pointer(100, 50);
    frame();
    EXPECT_DOUBLE_EQ(zentrel::Script::getMouseX(), 100);
    EXPECT_DOUBLE_EQ(zentrel::Script::getMouseY(), 50);
}

}  // namespace
