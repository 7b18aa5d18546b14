// The scripting interface's regions, scene-wide collision listeners, the group of a colliding
// shape and the tile behind a collision, on the fixture game's scene 10 with physics.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../core/SwitchFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/CollisionPoint.h"
#include "actors/Region.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "models/Group.h"
#include "models/Tileset.h"

using namespace zentrel;

namespace {

// Drives the static Script calls on an engine that the base fixture has already brought up, then
// reads the outcome back through Script again, from the region itself, or straight from the
// engine's collisionListeners table. The looked-up actor type is shared by the tests that need
// actors. Messages are checked through the inherited log, which is emptied at the end of SetUp so
// that a match can only come from the test body.
class ScriptRegionsTest : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        type = Script::getActorType(30);
        ASSERT_NE(type, nullptr);
        log.clear();
    }
    ActorType* type = nullptr;
};

TEST_F(ScriptRegionsTest, RegionsAreMadeFoundListedAndRemovedThroughTheEngine) {
    Region* box = Script::createBoxRegion(100, 50, 40, 20);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Script::getLastCreatedRegion(), box);
    Region* round = Script::createCircularRegion(300, 50, 10);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(Script::getLastCreatedRegion(), round);
    EXPECT_EQ(Script::getRegion(box->ID), box);

    std::vector<Region*> all = Script::getAllRegions();
    EXPECT_NE(std::find(all.begin(), all.end(), box), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), round), all.end());

    Actor* a = Script::createActor(type, 110, 55, Script::FRONT);
    Actor* b = Script::createActor(type, 500, 300, Script::FRONT);
    ASSERT_TRUE(a && b);
    // Membership comes from addActor, not from position: b stands at (500, 300), far outside the
    // box. It also goes in ahead of a, so a list kept in order of arrival can be told from one
    // sorted by id.
    box->addActor(b);
    box->addActor(a);
    EXPECT_TRUE(Script::isInRegion(a, box));
    EXPECT_FALSE(Script::isInRegion(a, round));
    // By ascending actor id, whatever the order they came in.
    std::vector<Actor*> inside = Script::getActorsInRegion(box);
    std::vector<Actor*> byID = {a, b};
    std::sort(byID.begin(), byID.end(), [](Actor* x, Actor* y) { return x->ID < y->ID; });
    EXPECT_EQ(inside, byID);
    EXPECT_TRUE(Script::getActorsInRegion(nullptr).empty());

    // The id is copied while the region still exists. After removeRegion the old pointer serves
    // only as a value to search for and must not be dereferenced.
    const int id = round->ID;
    Script::removeRegion(id);
    EXPECT_EQ(Script::getRegion(id), nullptr);
    all = Script::getAllRegions();
    EXPECT_EQ(std::find(all.begin(), all.end(), round), all.end());
}

TEST_F(ScriptRegionsTest, RegionListenersNeedARegion) {
    Script script;
    Region* region = Script::createBoxRegion(0, 0, 10, 10);
    ASSERT_NE(region, nullptr);
    std::vector<Actor*> entered;
    EXPECT_NE(script.addActorEntersRegionListener(region, [&](Actor* a, auto&) { entered.push_back(a); }),
              nullptr);
    EXPECT_EQ(script.addActorExitsRegionListener(nullptr, [](Actor*, auto&) {}), nullptr);
    EXPECT_TRUE(log.contains("Cannot add listener function to null region."));
    Actor* a = Script::createActor(type, 2, 2, Script::FRONT);
    region->addActor(a);
    // The check follows both addActor and an update, so it doesn't settle which of them calls the
    // listener. It does settle that one entry is reported exactly once.
    region->innerUpdate(10, true);
    EXPECT_EQ(entered, std::vector<Actor*>{a});
}

TEST_F(ScriptRegionsTest, SceneCollisionListenerMakesTablesUnderBothKeysAndListsUnderTheFirst) {
    Script script;
    EXPECT_NE(script.addSceneCollisionListener(5, 7, [](Collision&, auto&) {}), nullptr);
    // The keys are tested with contains before any indexing, since operator[] on a map would
    // insert a missing key and hide its absence.
    ASSERT_TRUE(engine->collisionListeners.contains(5));
    ASSERT_TRUE(engine->collisionListeners.contains(7));
    EXPECT_TRUE(engine->collisionListeners[5].contains(7));
    EXPECT_TRUE(engine->collisionListeners[7].empty());
    EXPECT_EQ(engine->collisionListeners[5][7]->size(), 1u);
}

TEST_F(ScriptRegionsTest, GroupOfACollidingShapeWithoutAShapeIsTheActorsOwn) {
    Actor* a = Script::createActor(type, 10, 10, Script::FRONT);
    ASSERT_NE(a, nullptr);
    // Only actorA is filled in, so the group has to come from the actor passed in rather than from
    // a shape.
    Collision event;
    event.actorA = a;
    EXPECT_EQ(Script::internalGetGroup(a, nullptr, event), a->getGroup());
    EXPECT_TRUE(log.contains("internalGetGroup - Warning - null shape passed in"));
}

TEST_F(ScriptRegionsTest, TileBehindACollisionUsesTheRecordsTileFlags) {
    loadLayers({{2, "tile", 0}, {6, "back", 1}}, 32, 320, 160);
    Script::setTileAt(0, 1, 0, "6", switchtest::kCaveTileset, 0);
    const Tile* tile = Script::getTileAt(0, 1, 0, "6");
    ASSERT_NE(tile, nullptr);
    Collision event;
    // At ten pixels to the unit this is pixel (64, 10): row 0, exactly where column 1 (32 to 63)
    // ends and column 2 begins. The point alone fits both cells; the normal decides for column 1,
    // where the tile was set.
    const CollisionPoint onTheBorder(6.4, 1.0, -1, 0);                     // x 64 px, the normal to the left
    EXPECT_EQ(Script::getTileForCollision(&event, onTheBorder), nullptr);  // no side is a tile
    event.otherCollidedWithTile = true;
    EXPECT_EQ(Script::getTileForCollision(&event, onTheBorder), tile);
    EXPECT_EQ(Script::getTileDataForCollision(&event, onTheBorder), tile->metadata);
    EXPECT_EQ(Script::getTileForCollision(nullptr, onTheBorder), nullptr);
    // The data reader answers an empty string where the tile reader answers null.
    EXPECT_EQ(Script::getTileDataForCollision(nullptr, onTheBorder), "");
}

}  // namespace
