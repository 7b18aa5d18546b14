// Terrain regions: the static body and sizes they take from their shapes, their location by the
// top-left corner, and resizes that keep both the corner and the solid fixtures in the group.

#include "AreaFixture.h"

using namespace areatest;

namespace {

class TerrainTest : public AreaFixture {
protected:
    // A 64 × 32 pixel terrain box of group 4 whose top-left corner is at (x, y) pixels.
    Terrain& boxTerrain(double x = 100, double y = 50) {
        Terrain& t = keep(Terrain::create(engine.get(), 0, 0, {box(3.2, 1.6)}, 4, 0x336699));
        t.setLocation(x, y);
        return t;
    }
};

TEST_F(TerrainTest, SizesAndFixturesComeFromTheShapes) {
    struct Case {
        const char* what;
        std::vector<ShapeDef> shapes;
        double width, height;
        int fixtures;
        bool circle;
    };
    const std::vector<Case> cases = {
        {"a 64 x 32 box: two fixtures for the first shape", {box(3.2, 1.6)}, 64, 32, 2, false},
        {"polygon widths round to whole pixels", {box(1.58, 1.58)}, 32, 32, 2, false},
        {"a circle keeps its exact diameter", {CircleDef{1.57, {}}}, 31.4, 31.4, 1, true},
        {"two polygons: their joint extent", {box(1, 1, -1, 0), box(1, 2, 1, 0)}, 40, 40, 3, false},
        {"no shape: no size, the construction's own box", {}, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terrain& t = keep(Terrain::create(engine.get(), 0, 0, c.shapes, 4, 0x123456));
        EXPECT_NEAR(t.regionWidth, c.width, kPixels);
        EXPECT_NEAR(t.regionHeight, c.height, kPixels);
        // The actor's own size follows, so its location and its resize agree.
        EXPECT_EQ(t.cacheWidth, t.regionWidth);
        EXPECT_EQ(t.cacheHeight, t.regionHeight);
        EXPECT_EQ(t.isCircle, c.circle);
        ASSERT_EQ(t.body.getFixtureCount(), c.fixtures);
        for (int i = 0; i < c.fixtures; ++i) EXPECT_FALSE(t.body.isFixtureSensor(i));
        EXPECT_EQ(t.body.getType(), BodyType::Static);
        EXPECT_EQ(t.getGroupID(), 4);
        EXPECT_TRUE(t.isTerrainRegion);
        EXPECT_FALSE(t.isRegion);
        EXPECT_TRUE(t.alwaysSimulate);
        EXPECT_EQ(t.getFillColor(), 0x123456);
        EXPECT_EQ(t.ID, Terrain::UNSET_ID);
    }
}

TEST_F(TerrainTest, LocationIsTheTopLeftCorner) {
    Terrain& t = boxTerrain(100, 50);
    EXPECT_NEAR(t.body.getPosition().x, 13.2, kUnits);
    EXPECT_NEAR(t.body.getPosition().y, 6.6, kUnits);
    EXPECT_EQ(t.getX(), 100);
    EXPECT_EQ(t.getY(), 50);
}

// A resize keeps the top-left corner, and the new fixture blocks as the old ones did: solid, in
// the terrain's group, of the construction's friction.
TEST_F(TerrainTest, ResizeKeepsTheCornerAndStaysSolidInItsGroup) {
    Terrain& t = boxTerrain(100, 50);
    t.setRegionSize(128, 32);
    EXPECT_EQ(t.getX(), 100);
    EXPECT_EQ(t.getY(), 50);
    EXPECT_EQ(t.getWidth(), 128);
    ASSERT_EQ(t.body.getFixtureCount(), 1);
    EXPECT_FALSE(t.body.isFixtureSensor(0));
    EXPECT_EQ(t.body.getFixtureGroupID(0), 4);
    EXPECT_NEAR(t.getFriction(), 1, kUnits);
    t.resetSize();
    EXPECT_EQ(t.getWidth(), 64);
    EXPECT_EQ(t.getX(), 100);
    EXPECT_TRUE(std::holds_alternative<PolygonDef>(t.body.getFixtureShape(0)));

    Terrain& round = keep(Terrain::create(engine.get(), 0, 0, {CircleDef{1, {}}}, 1));
    round.setRegionDiameter(40);
    ASSERT_EQ(round.body.getFixtureCount(), 1);
    EXPECT_NEAR(std::get<CircleDef>(round.body.getFixtureShape(0)).radius, 2, kUnits);
    EXPECT_EQ(round.getWidth(), 40);
}

// A box dropped onto the part a resize added comes to rest on it.
TEST_F(TerrainTest, AResizedTerrainStillCarriesWhatFallsOnIt) {
    engine->world->setGravity({0, 10});
    Terrain& t = boxTerrain(0, 200);
    t.setRegionSize(128, 32);
    Actor& falling = mover(1, 11, 15);  // centre at x 110 px: beyond the first 64 pixels
    step(200);
    // Its bottom edge (centre + 8 pixels) on the terrain's top edge.
    EXPECT_NEAR(falling.body.getPosition().y * 10 + 8, 200, 1);
}

TEST_F(TerrainTest, FollowCentresOnTheLeader) {
    Terrain& t = boxTerrain();
    Actor& leader = mover(1, 20, 10);
    t.follow(&leader);
    EXPECT_NEAR(t.body.getPosition().x * 10, leader.getXCenter(), kPixels);
    EXPECT_NEAR(t.body.getPosition().y * 10, leader.getYCenter(), kPixels);
    EXPECT_EQ(t.memberTable().find("getFillColor")->call(t, {}).asInt(), 0x336699);
    EXPECT_EQ(t.className(), "com.zentrel.models.Terrain");
}

}  // namespace
