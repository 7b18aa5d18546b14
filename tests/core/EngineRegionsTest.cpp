// The engine's region and terrain-region operations: boxes and circles placed by their top-left
// corner, IDs handed out after the greatest in use, duplicates under one ID, removal and the
// inside test.

#include <gtest/gtest.h>

#include "../actors/AreaFixture.h"

using namespace areatest;

namespace {

class EngineRegionsTest : public AreaFixture {
protected:
    // A region made in code, under the given ID.
    Region& regionWithID(int ID) {
        Region& r = keep(Region::create(engine.get(), 0, 0, {box(1, 1)}));
        r.ID = ID;
        engine->addRegion(&r);
        return r;
    }
};

TEST_F(EngineRegionsTest, ABoxRegionStandsOnItsTopLeftCorner) {
    Region* r = engine->createBoxRegion(100, 50, 40, 20);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getX(), 100);
    EXPECT_EQ(r->getY(), 50);
    EXPECT_EQ(r->getWidth(), 40);
    EXPECT_EQ(r->getHeight(), 20);
    ASSERT_GE(r->body.getFixtureCount(), 1);
    const ShapeDef shape = r->body.getFixtureShape(0);
    ASSERT_TRUE(std::holds_alternative<PolygonDef>(shape));
    for (Vec2 v : std::get<PolygonDef>(shape).vertices) {
        EXPECT_NEAR(std::abs(v.x), 2, kUnits);
        EXPECT_NEAR(std::abs(v.y), 1, kUnits);
    }
    EXPECT_EQ(r->ID, 0);
    EXPECT_EQ(engine->getRegion(0), r);

    Region* round = engine->createCircularRegion(10, 20, 16);
    EXPECT_TRUE(round->isCircle);
    EXPECT_EQ(round->getX(), 10);
    EXPECT_EQ(round->getY(), 20);
    EXPECT_EQ(round->getWidth(), 32);
    EXPECT_EQ(round->ID, 1);
}

// Without physics a region is its box mask: the script's pixel sizes are its size (they once
// arrived in physics units and made it ten times too small).
TEST_F(EngineRegionsTest, WithoutPhysicsARegionHasTheSizeItWasAskedFor) {
    Engine::NO_PHYSICS = true;
    Region* r = engine->createBoxRegion(100, 50, 40, 20);
    Region* round = engine->createCircularRegion(10, 20, 16);
    Engine::NO_PHYSICS = false;
    ASSERT_TRUE(r && round);
    EXPECT_FALSE(r->body);
    EXPECT_EQ(r->getX(), 100);
    EXPECT_EQ(r->getY(), 50);
    EXPECT_EQ(r->getWidth(), 40);
    EXPECT_EQ(r->getHeight(), 20);
    EXPECT_EQ(round->getWidth(), 32);
    EXPECT_EQ(round->getHeight(), 32);
}

TEST_F(EngineRegionsTest, NextIDsFollowTheGreatestInUse) {
    EXPECT_EQ(engine->nextRegionID(), 0);
    for (int id : {0, 3, 7}) regionWithID(id);
    EXPECT_EQ(engine->nextRegionID(), 8);
    engine->removeRegion(7);
    EXPECT_EQ(engine->nextRegionID(), 4);
    EXPECT_EQ(engine->getRegion(7), nullptr);
    Region* made = engine->createBoxRegion(0, 0, 10, 10);
    EXPECT_EQ(made->ID, 4);
    // An ID that names nothing changes nothing.
    engine->removeRegion(99);
    EXPECT_EQ(engine->getRegions().size(), 3);
}

TEST_F(EngineRegionsTest, TwoRegionsUnderOneIDAreBothKeptFirstFirst) {
    Region& first = regionWithID(5);
    Region& second = regionWithID(5);
    EXPECT_EQ(engine->getRegions().size(), 2);
    EXPECT_EQ(engine->getRegion(5), &first);
    engine->removeRegion(5);
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(second.destroyed);
    EXPECT_EQ(engine->getRegion(5), &second);
}

TEST_F(EngineRegionsTest, InsideTestOfRegisteredRegionsOnly) {
    Region* r = engine->createBoxRegion(0, 0, 40, 40);
    Actor& a = mover(3, 2, 2);
    step(2);
    EXPECT_TRUE(engine->isInRegion(&a, r));
    EXPECT_FALSE(log.contains("Region does not exist."));
    engine->removeRegion(r->ID);
    EXPECT_FALSE(engine->isInRegion(&a, r));
    EXPECT_TRUE(log.contains("Region does not exist."));
    log.clear();
    EXPECT_FALSE(engine->isInRegion(&a, nullptr));
    EXPECT_TRUE(log.contains("Region does not exist."));
}

TEST_F(EngineRegionsTest, TerrainRegionsTheirGroupsAndIDs) {
    Terrain* t = engine->createBoxTerrainRegion(10, 20, 40, 20);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getGroupID(), GameModel::TERRAIN_ID);
    EXPECT_EQ(t->getX(), 10);
    EXPECT_EQ(t->getY(), 20);
    EXPECT_EQ(t->ID, 0);
    Terrain* round = engine->createCircularTerrainRegion(0, 0, 5, 4);
    EXPECT_EQ(round->getGroupID(), 4);
    EXPECT_EQ(round->getWidth(), 10);
    EXPECT_EQ(round->ID, 1);
    EXPECT_EQ(engine->nextTerrainRegionID(), 2);
    EXPECT_EQ(engine->getTerrainRegion(1), round);
    engine->removeTerrainRegion(0);
    EXPECT_TRUE(t->destroyed);
    EXPECT_EQ(engine->getTerrainRegion(0), nullptr);
    EXPECT_EQ(engine->nextTerrainRegionID(), 2);
    // The same ID again replaces the entry.
    Terrain& other = keep(Terrain::create(engine.get(), 0, 0, {box(1, 1)}, 1));
    other.ID = 1;
    engine->addTerrainRegion(&other);
    EXPECT_EQ(engine->getTerrainRegion(1), &other);
    EXPECT_EQ(engine->getTerrainRegions().size(), 1u);
    engine->removeTerrainRegion(42);
}

}  // namespace
