// The scripting interface's tiles, layers, backgrounds and atlases on a 320 × 160 scene of 32-pixel
// cells (10 columns, 5 rows): tile layers 2 "tile" (front) and 6 "back", background 9 "Sky".
// Tiles come from the fixture tileset 63: tile 0 (collision shape 0, animated), tile 2 (no
// collision, data "grass"), tile 5 (collision shape 1); it has no tile 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../core/SwitchFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "graphics/TileLayer.h"
#include "io/GameModel.h"
#include "models/Atlas.h"
#include "models/Background.h"
#include "models/Scene.h"
#include "models/Tileset.h"
#include "platform/BitmapData.h"
#include "platform/Shape.h"

using namespace zentrel;

namespace {

// The tests call the static Script functions and then read the result out of the engine: the tile
// map dynamicTiles, the flag tileUpdated, the number of physics bodies and the captured log. Cells
// are given as row, then column. The number after them says how the layer text is read: 0 takes it
// as a layer ID, 1 as a layer name, so (0, "2") and (1, "tile") reach the same layer. Each test
// starts on a freshly loaded scene.
class ScriptTilesTest : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        loadLayers({{2, "tile", 0}, {6, "back", 1}, {9, "Sky", 2, true}}, 32, 320, 160);
        // Loading may write messages of its own; they are dropped so that a test can expect an
        // empty log.
        log.clear();
    }
    // The cast gives null for an unknown ID. Callers here dereference the result at once, so they
    // pass only IDs that SetUp loaded.
    Layer* layer(int id) { return dynamic_cast<Layer*>(engine->getLayer(0, std::to_string(id))); }
    // Looks up with find because operator[] would insert an empty entry for a missing key and
    // spoil the size and empty checks on the map.
    Actor* dynamicTile(const std::string& key) {
        auto it = engine->dynamicTiles.find(key);
        return it == engine->dynamicTiles.end() ? nullptr : it->second;
    }
    // Answers -1 without a world, so a missing world cannot be mistaken for a world with no
    // bodies.
    int bodies() const { return engine->world ? engine->world->getBodyCount() : -1; }
};

TEST_F(ScriptTilesTest, CollidingTileFilesATerrainActorUnderItsCellKey) {
    // Bodies are counted relative to this starting value, so the test does not depend on what the
    // scene itself puts into the world.
    const int before = bodies();
    Script::setTileAt(3, 4, 0, "2", switchtest::kCaveTileset, 0);
    EXPECT_TRUE(engine->tileUpdated);
    EXPECT_EQ(Script::getTileIDAt(3, 4, 0, "2"), 0);
    ASSERT_EQ(engine->dynamicTiles.size(), 1u);
    // The key is built from the cell's left and top edge in pixels and the layer ID: column 4 × 32
    // = 128, row 3 × 32 = 96, layer 2. The column comes first here, although the call takes the
    // row first.
    Actor* terrain = dynamicTile("ID-128-96-2");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->name, "Terrain");
    EXPECT_FALSE(terrain->visible);
    // The actor carries the largest integer as its ID, so the cell key, not the ID, is what finds
    // it.
    EXPECT_EQ(terrain->ID, Utils::INTEGER_MAX);
    EXPECT_EQ(terrain->groupID, GameModel::TERRAIN_ID);
    EXPECT_EQ(terrain->layerID, 2);
    ASSERT_TRUE(terrain->body);
    EXPECT_EQ(bodies(), before + 1);
    // The animated tile joins the tiles the engine advances, once.
    Script::setTileAt(0, 0, 0, "2", switchtest::kCaveTileset, 0);
    // Two cells hold tile 0 by now, and the engine's list must still contain its pointer a single
    // time. A tile without pixels is expected not to be listed at all.
    const Tile* animated = Script::getTileAt(3, 4, 0, "2");
    EXPECT_EQ(std::count(engine->animatedTiles.begin(), engine->animatedTiles.end(), animated),
              animated->pixels ? 1 : 0);

    // setTileAt left the flag raised. Without this reset the check after the removal would pass
    // even if removeTileAt never touched it.
    engine->tileUpdated = false;
    Script::removeTileAt(3, 4, 0, "2");
    EXPECT_TRUE(engine->tileUpdated);
    EXPECT_FALSE(Script::tileExistsAt(3, 4, 0, "2"));
    EXPECT_EQ(dynamicTile("ID-128-96-2"), nullptr);
    // The pointer taken before the removal is read again here, so the test relies on the actor
    // object outliving its entry in the map.
    EXPECT_TRUE(terrain->destroyed);
    EXPECT_EQ(bodies(), before + 1);  // the tile at (0, 0) keeps its own
}

// Each case puts a colliding tile into row 1, column 1, replaces it, and compares the map and the
// body count. The old terrain actor must go in all four cases, even when the new tile collides as
// well.
TEST_F(ScriptTilesTest, ReplacingOrClearingATileTakesItsCollisionAlong) {
    const int before = bodies();
    struct Case {
        const char* what;
        double index;         // the tile put over a colliding tile
        bool collisionAfter;  // a terrain actor is filed for the cell afterwards
    };
    // The tileset has tiles 0, 2 and 5, so index 9 is beyond the last tile and index 1 falls into
    // a gap. Both must take the old collision away just as a tile without a shape does.
    const std::vector<Case> cases = {
        {"a colliding tile", 5, true},
        {"a tile without collision", 2, false},
        {"an index past the tiles", 9, false},
        {"an index with no tile", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layer is named here and addressed by ID further down. The key ends in the layer's ID
        // in either case: 1 × 32, 1 × 32 and 2 give ID-32-32-2.
        Script::setTileAt(1, 1, 1, "tile", switchtest::kCaveTileset, 0);
        Actor* first = dynamicTile("ID-32-32-2");
        ASSERT_NE(first, nullptr);
        Script::setTileAt(1, 1, 1, "tile", switchtest::kCaveTileset, c.index);
        EXPECT_TRUE(first->destroyed);
        Actor* now = dynamicTile("ID-32-32-2");
        EXPECT_EQ(now != nullptr, c.collisionAfter);
        // For tile 5 this means one body more than at the start, not two: the first tile's body is
        // gone before the count is taken.
        EXPECT_EQ(bodies(), before + (c.collisionAfter ? 1 : 0));
        EXPECT_EQ(Script::tileCollisionAt(1, 1, 0, "2"), c.collisionAfter);
        // Clears the cell whatever the case left in it, so the next case starts again from the
        // same body count and an empty map.
        Script::removeTileAt(1, 1, 0, "2");
        EXPECT_EQ(bodies(), before);
        EXPECT_TRUE(engine->dynamicTiles.empty());
    }
}

TEST_F(ScriptTilesTest, CellsAreTruncatedAndEmptyCellsReadAsNone) {
    Script::setTileAt(2, 1, 0, "2", switchtest::kCaveTileset, 2);
    // Fractions are cut off, not rounded: 2.9 is row 2 and 1.2 is column 1. Rounding would look in
    // row 3 and find nothing.
    EXPECT_EQ(Script::getTileIDAt(2.9, 1.2, 0, "2"), 2);
    EXPECT_EQ(Script::getTileDataAt(2.9, 1.2, 0, "2"), "grass");
    EXPECT_EQ(Script::getTilesetIDAt(2, 1, 0, "2"), switchtest::kCaveTileset);
    // Tile 2 exists but has no collision shape, and the answer is -1, the same as for an empty
    // cell below. Only getTileIDAt or getTileAt tells the two apart.
    EXPECT_EQ(Script::getTileColIDAt(2, 1, 0, "2"), -1);
    EXPECT_EQ(Script::getTileLayerAt(1, "tile"), layer(2)->tiles.get());
    EXPECT_TRUE(engine->dynamicTiles.empty());

    EXPECT_EQ(Script::getTileAt(0, 0, 0, "2"), nullptr);
    EXPECT_EQ(Script::getTileIDAt(0, 0, 0, "2"), -1);
    EXPECT_EQ(Script::getTileColIDAt(0, 0, 0, "2"), -1);
    EXPECT_EQ(Script::getTilesetIDAt(0, 0, 0, "2"), -1);
    EXPECT_EQ(Script::getTileDataAt(0, 0, 0, "2"), "");
    // Positions before the first and beyond the last cell read as empty instead of being clamped
    // to the border.
    EXPECT_EQ(Script::getTileAt(-1, 0, 0, "2"), nullptr);
    EXPECT_EQ(Script::getTileAt(99, 99, 0, "2"), nullptr);
    // Converting NaN or infinity to an integer is undefined in C++, so such coordinates have to be
    // caught before they are truncated.
    EXPECT_EQ(Script::getTileAt(std::nan(""), INFINITY, 0, "2"), nullptr);
    EXPECT_TRUE(log.texts().empty());  // empty cells are no fault

    EXPECT_EQ(Script::getTilesetIDByName("Cave"), switchtest::kCaveTileset);
    EXPECT_EQ(Script::getTilesetIDByName("Hero"), -1);
    EXPECT_EQ(Script::getTilesetIDByName("nothing"), -1);
}

TEST_F(ScriptTilesTest, TilePositionUsesTheWidthOnlyForAxisZero) {
    EXPECT_EQ(Script::getTilePosition(0, 95), 2);
    EXPECT_EQ(Script::getTilePosition(1, 96), 3);
    EXPECT_EQ(Script::getTilePosition(0, -1), -1);
    // Unequal cell sides show which one was used: 96 / 32 = 3 is the width, 96 / 16 = 6 the
    // height. Only a numeric 0 chooses the width; text, null and other numbers fall to the height.
    // The old height is put back at the end.
    engine->scene->tileHeight = 16;
    EXPECT_EQ(Script::getTilePosition(0.0, 96), 3);
    EXPECT_EQ(Script::getTilePosition(platform::Value("0"), 96), 6);  // a text is not the number 0
    EXPECT_EQ(Script::getTilePosition(platform::Value(), 96), 6);
    EXPECT_EQ(Script::getTilePosition(2, 96), 6);
    engine->scene->tileHeight = 32;
}

TEST_F(ScriptTilesTest, NegativeLayerIdAsksEveryInteractiveLayer) {
    // The colliding tile lies in the back layer and the harmless one in the front layer, so a
    // search that stopped at the front layer would fail the first check below.
    Script::setTileAt(0, 3, 0, "6", switchtest::kCaveTileset, 5);
    Script::setTileAt(0, 4, 0, "2", switchtest::kCaveTileset, 2);
    EXPECT_TRUE(Script::tileCollisionAt(0, 3, 0, "-1"));
    EXPECT_FALSE(Script::tileCollisionAt(0, 3, 0, "2"));
    EXPECT_TRUE(Script::tileCollisionAt(0, 3, 1, "back"));
    EXPECT_FALSE(Script::tileCollisionAt(0, 4, 0, "-1"));  // a tile there, but no collision
    EXPECT_FALSE(Script::tileCollisionAt(0, 5, 0, "-1"));
    // Kind 1 reads "-1" as a name, and no layer has it.
    EXPECT_FALSE(Script::tileCollisionAt(0, 3, 1, "-1"));
    EXPECT_TRUE(log.contains("there is no layer named \"-1\""));
}

// A contact point exactly on a border fits two cells, and the normal decides. If the other actor
// is the tile, the cell lies in the direction of the normal; if this actor is the tile, it lies
// against the normal.
TEST_F(ScriptTilesTest, PointOnACellBorderBelongsToTheCellTheNormalPointsInto) {
    // A colliding tile in column 1 (x 32 to 64) of row 0, nothing in column 2.
    Script::setTileAt(0, 1, 0, "6", switchtest::kCaveTileset, 0);
    const Tile* tile = Script::getTileAt(0, 1, 0, "6");
    ASSERT_NE(tile, nullptr);
    struct Case {
        const char* what;
        bool thisWithTile, otherWithTile;
        // One unit is ten pixels, so 6.4 is x = 64, the border between columns 1 and 2, while 5.0
        // is x = 50, well inside column 1, where the normal makes no difference.
        double x, nx;  // physics units
        bool found;
    };
    const std::vector<Case> cases = {
        {"normal to the left, the tile is the other", false, true, 6.4, -1, true},
        {"normal to the right from this actor's tile", true, false, 6.4, 1, true},
        {"normal to the right: column 2", false, true, 6.4, 1, false},
        {"inside column 1", false, true, 5.0, 1, true},
        {"no side is a tile", false, false, 5.0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The y of 1.0 is pixel 10, inside row 0, so only x and its normal decide the cell here.
        EXPECT_EQ(Script::getTileForContact(c.thisWithTile, c.otherWithTile, c.x, 1.0, c.nx, 0) == tile,
                  c.found);
    }
    // The same rule downward: y = 32 with an upward normal is row 0.
    EXPECT_EQ(Script::getTileForContact(false, true, 5.0, 3.2, 0, -1), tile);
    // With the normal pointing down, the same point belongs to row 1, which is empty.
    EXPECT_EQ(Script::getTileForContact(false, true, 5.0, 3.2, 0, 1), nullptr);
}

TEST_F(ScriptTilesTest, LayersThatAreMissingOrWithoutTilesAreLoggedAndLeftAlone) {
    EXPECT_EQ(Script::getTileAt(0, 0, 1, "Sky"), nullptr);
    EXPECT_TRUE(log.contains("layer named \"Sky\" has no tiles"));
    EXPECT_EQ(Script::getTileLayerAt(0, "77"), nullptr);
    EXPECT_TRUE(log.contains("there is no layer with ID 77"));

    log.clear();
    // Lowered first, so that the check after the failing calls shows that none of them marked the
    // tiles as changed.
    engine->tileUpdated = false;
    Script::setTileAt(0, 0, 1, "Sky", switchtest::kCaveTileset, 0);
    Script::setTileAt(0, 0, 0, "2", 30, 0);  // 30 is an actor type
    EXPECT_TRUE(log.contains("resource 30 is not a tileset"));
    // Five rows are numbered 0 to 4. Writing outside the layer is logged, whereas reading outside
    // it, as in getTileAt(99, 99), is silent.
    Script::setTileAt(5, 0, 0, "2", switchtest::kCaveTileset, 0);  // one row past the last
    EXPECT_TRUE(log.contains("lies outside layer"));
    Script::setTileAt(std::nan(""), 0, 0, "2", switchtest::kCaveTileset, 0);
    Script::removeTileAt(0, 0, 1, "nothing");
    EXPECT_FALSE(engine->tileUpdated);
    EXPECT_TRUE(engine->dynamicTiles.empty());

    // These calls name a missing layer or one of the wrong kind. They have to return without
    // acting: above all, removeBackground must not delete the tile layer it was pointed at.
    Script::showTileLayer(1, "nothing");
    Script::setDrawingLayer(1, "Sky");
    Script::setBlendModeForLayer(1, "Sky", platform::BlendMode::ADD);
    Script::changeBackgroundImage(1, "tile", std::make_shared<platform::BitmapData>(2, 2));
    Script::removeBackground(1, "tile");
    EXPECT_NE(Script::getLayer(1, "tile"), nullptr);
    EXPECT_TRUE(log.contains("layer named \"tile\" is not of the kind asked for"));
}

TEST_F(ScriptTilesTest, LayerOpacityBlendScrollAndDrawingTarget) {
    Layer* front = layer(2);
    Script::hideTileLayer(0, "2");
    EXPECT_EQ(front->alpha, 0);
    Script::showTileLayer(1, "tile");
    EXPECT_EQ(front->alpha, 1);

    Script::fadeTileLayerTo(0, "2", 0, 1);
    for (int i = 0; i < 50; ++i) frame();
    // A linear fade from 1 to 0 that is half done after 50 frames changes alpha by 0.01 a frame,
    // so the tolerance allows for two frames.
    EXPECT_NEAR(front->alpha, 0.5, 0.02);  // linear without an easing

    Script::setBlendModeForLayer(0, "2", platform::BlendMode::ADD);
    EXPECT_EQ(front->tiles->blendName, "ADD");
    Script::setScrollFactorForLayer(0, "6", 0.5, 0.25);
    EXPECT_EQ(layer(6)->scrollFactorX, 0.5);
    EXPECT_EQ(layer(6)->scrollFactorY, 0.25);

    Script::setDrawingLayer(0, "6");
    // The drawing target has two halves, the overlay's vector graphics and the bitmap canvas. Both
    // must move together, or shapes and images would land on different layers.
    EXPECT_EQ(engine->g->graphics, &layer(6)->overlay->graphics);
    EXPECT_EQ(engine->g->canvas, layer(6)->bitmapOverlay.get());
    Script::setDrawingLayerToSceneLayer();
    EXPECT_EQ(engine->g->graphics, &engine->transitionLayer->graphics);
    EXPECT_EQ(engine->g->canvas, engine->transitionBitmapLayer.get());
    Script::transitionToLayer(front);
    EXPECT_EQ(engine->g->canvas, front->bitmapOverlay.get());
    // A null actor has no layer to draw on; the target chosen before stays in place.
    Script::setDrawingLayerToActorLayer(nullptr);
    EXPECT_EQ(engine->g->canvas, front->bitmapOverlay.get());

    // Background 9 is in the scene too, yet the bottom layer is 6: only the tile layers take part
    // in this answer.
    EXPECT_EQ(Script::getTopLayer(), 2);
    EXPECT_EQ(Script::getBottomLayer(), 6);
}

TEST_F(ScriptTilesTest, BackgroundsAddedFromImagesAndResourcesAndRemoved) {
    // Asking for the next ID must not use it up, since the layer added afterwards is expected to
    // get exactly this number.
    const int nextID = engine->getNextLayerID();
    Script::addBackgroundFromImage(std::make_shared<platform::BitmapData>(4, 4), true, "stars", 0);
    auto* stars = dynamic_cast<BackgroundLayer*>(Script::getLayer(1, "stars"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->ID, nextID);
    EXPECT_EQ(stars->resourceID, -1);
    // The first text finds the resource and the second names the new layer. The layer records the
    // resource's own ID, 50, not the 9 of the scene layer called "Sky".
    Script::addBackground("Sky", "more sky", 1);
    auto* more = dynamic_cast<BackgroundLayer*>(Script::getLayer(1, "more sky"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->resourceID, 50);

    Script::addBackground("nothing", "none", 0);
    EXPECT_EQ(Script::getLayer(1, "none"), nullptr);
    EXPECT_TRUE(log.contains("there is no resource named \"nothing\""));
    Script::changeBackground(1, "stars", "nothing");
    EXPECT_TRUE(log.contains("no image background named \"nothing\""));

    Script::removeBackground(1, "stars");
    EXPECT_EQ(Script::getLayer(1, "stars"), nullptr);

    Script::setColorBackground(0xFF0000);
    // The colour is drawn into the colour layer's graphics, so whether they are empty shows
    // whether a background is painted. TRANSPARENT has to wipe the earlier fill, not paint over
    // it.
    EXPECT_FALSE(engine->colorLayer->graphics.empty());
    Script::setColorBackground(ColorBackground::TRANSPARENT);
    EXPECT_TRUE(engine->colorLayer->graphics.empty());
    Script::setColorBackground(0xFF0000, 0x0000FF);
    EXPECT_FALSE(engine->colorLayer->graphics.empty());
}

TEST_F(ScriptTilesTest, AtlasRequestsWaitForTheNextScene) {
    // Both calls only file the atlas ID in a list.
    Script::loadAtlas(3);
    Script::unloadAtlas(1);
    EXPECT_NE(engine->atlasesToLoad.find(3), nullptr);
    EXPECT_NE(engine->atlasesToUnload.find(1), nullptr);
    auto* atlas = GameModel::get().atlases.find(3);
    ASSERT_TRUE(atlas && *atlas);
    // atlasIsLoaded follows the model's active flag, which is set by hand here; the request filed
    // above does not count as loaded.
    for (bool active : {false, true}) {
        (*atlas)->active = active;
        EXPECT_EQ(Script::atlasIsLoaded(3), active);
    }
    EXPECT_FALSE(Script::atlasIsLoaded(77));
}

TEST_F(ScriptTilesTest, SceneChangeForgetsTheDynamicTiles) {
    Script::setTileAt(0, 0, 0, "2", switchtest::kCaveTileset, 0);
    ASSERT_EQ(engine->dynamicTiles.size(), 1u);
    Script::switchScene(10);
    // The change is carried out by the frame, not by switchScene itself. Entries kept beyond it
    // would refer to terrain of the scene that was left.
    frame();
    EXPECT_TRUE(engine->dynamicTiles.empty());
}

}  // namespace
