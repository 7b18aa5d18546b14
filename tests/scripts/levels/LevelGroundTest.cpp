// The tutorial levels' ground holds what stands on it: the scene's collision outlines come from
// the solid cells of its map, so intruders and boulders come to rest on the ground (one placed
// over a pit drops to its floor) and nothing falls through it out of the screen.

#include "../GameFixture.h"

namespace {

class LevelGround : public gamerules::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelGround, PlacedActorsStandOnTheGround) {
    enter(GetParam());
    std::vector<zentrel::Actor*> placed;
    for (int type : {12, 125, 29})
        for (zentrel::Actor* a : live(type)) placed.push_back(a);
    ASSERT_FALSE(placed.empty());
    wait(1500);
    std::vector<double> settled;
    for (zentrel::Actor* a : placed) settled.push_back(a->getY());
    wait(500);
    for (size_t i = 0; i < placed.size(); ++i) {
        zentrel::Actor* a = placed[i];
        SCOPED_TRACE("actor " + std::to_string(a->ID) + " of type " + std::to_string(a->typeID));
        EXPECT_TRUE(a->isAlive());
        EXPECT_NEAR(a->getY(), settled[i], 1.0) << "still falling";
        EXPECT_LE(a->getY() + a->getHeight(), 480 - 32) << "below the bottom row of ground";
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialLevels, LevelGround, ::testing::Values(24, 22, 26, 2));

}  // namespace
