// Which fixture pairs become contacts, decided by group and the collision matrix, in a real world.

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "actors/physics/B2ContactFilter.h"

namespace zentrel::test {
namespace {

// Steps a real world once with two overlapping boxes and checks whether their groups let a contact
// form, seen both in the body's contact edges and in the owners' own counts. PhysicsTest fills a 5
// by 5 matrix with true before a case runs and restores the old one afterwards, so a row lists
// just the entries it switches off. The last test asks the ray filter directly, without stepping.
struct FilterCase {
    const char* name;
    int fixtureA, bodyA, fixtureB, bodyB;
    // Matrix entries switched off for this case (both orders).
    std::vector<std::pair<int, int>> off;
    bool touches;
};

class FilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, OverlappingBoxesTouchOnlyWhenTheirGroupsMay) {
    const FilterCase& c = GetParam();
    // Both orders are cleared so that the result cannot depend on which fixture the library hands
    // to the filter first. Entries must lie in 0 to 4, the size of the matrix.
    for (auto [a, b] : c.off) GameModel::collisionMap[a][b] = GameModel::collisionMap[b][a] = false;
    TestOwner a, b;
    PhysicsBody bodyA = makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1, c.fixtureA, c.bodyA);
    makeBox(&b, BodyType::Static, {0.5, 0.5}, 1, 1, c.fixtureB, c.bodyB);
    steps(1);
    EXPECT_EQ(!bodyA.getContactEdges().empty(), c.touches);
    // Region contacts are kept in a table of their own, so a region on side A shows up there and
    // not in contactCount.
    EXPECT_EQ(a.contactCount + a.regionContacts->size() + b.contactCount > 0, c.touches);
}

// The matrix holds groups 0 to 4, so 5 is the first index past its end; it is tried on either
// side. A fixture group of -1000 gives way to the body's group, and -2 touches even where the
// matrix says no.
INSTANTIATE_TEST_SUITE_P(
    Groups, FilterTest,
    ::testing::Values(FilterCase{"SameGroupWithMatrixOn", 3, 3, 3, 3, {}, true},
                      FilterCase{"SameGroupWithMatrixOff", 3, 3, 3, 3, {{3, 3}}, false},
                      FilterCase{"InheritTakesBodyGroupOff", -1000, 0, 3, 3, {{0, 3}}, false},
                      FilterCase{"InheritTakesBodyGroupOn", -1000, 0, 3, 3, {{3, 3}}, true},
                      FilterCase{"RegionAgainstNothingGroup", -2, -2, -1, -1, {}, false},
                      FilterCase{"NothingGroupAgainstRegion", -1, -1, -2, -2, {}, false},
                      FilterCase{"RegionIgnoresMatrix", -2, -2, 4, 4, {{4, 4}, {3, 4}, {0, 4}}, true},
                      FilterCase{"InheritedRegionIgnoresMatrix", -1000, -2, 3, 3, {{3, 3}}, true},
                      FilterCase{"GroupAtMatrixSizeFirst", 5, 5, 3, 3, {}, false},
                      FilterCase{"GroupAtMatrixSizeSecond", 3, 3, 5, 5, {}, false},
                      FilterCase{"NegativeGroupOutsideMatrix", -7, -7, 3, 3, {}, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayCollideWithoutUserDataLetsEveryFixtureThrough) {
    GameModel::collisionMap.assign(5, std::vector<bool>(5, false));
    TestOwner a, b;
    PhysicsBody bodyA = makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1, 3, 3);
    PhysicsBody bodyB = makeBox(&b, BodyType::Static, {5, 0}, 1, 1, -1, -1);
    b2Fixture* fa = bodyA.raw()->GetFixtureList();
    b2Fixture* fb = bodyB.raw()->GetFixtureList();
    EXPECT_TRUE(B2ContactFilter::rayCollide(nullptr, fa));
    EXPECT_TRUE(B2ContactFilter::rayCollide(nullptr, fb));
    // Groups 3 and -1: with a real first fixture the groups count again, and this pair is stopped.
    EXPECT_FALSE(B2ContactFilter::rayCollide(fa, fb));
    GameModel::collisionMap[3][3] = true;
    EXPECT_TRUE(B2ContactFilter::rayCollide(fa, fa));
}

}  // namespace
}  // namespace zentrel::test
