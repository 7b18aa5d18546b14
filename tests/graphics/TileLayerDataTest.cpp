// Tile layers built from the fixture game's scene files through the real data loader, including
// faulty input: unknown tiles in the tile file and a missing tileset image.

#include <gtest/gtest.h>

#include "../io/SceneTestData.h"
#include "TileTestSupport.h"
#include "graphics/Layer.h"
#include "graphics/LayerFactory.h"
#include "models/Tileset.h"

using namespace zentrel;

namespace {

std::shared_ptr<Layer> tileLayerOf(Scene& scene, int layerID) {
    const LayerDef* def = scene.findLayer(layerID);
    if (!def) return nullptr;
    return std::dynamic_pointer_cast<Layer>(makeLayer(scene, *def));
}

}  // namespace

// Scene 10's front layer names unknown tilesets and tiles: they are logged once for the layer,
// left empty, and the rest of the layer draws.
TEST_F(SceneFixture, UnknownTilesAreLoggedAndLeftEmpty) {
    tiletest::ViewGuard view({864, 480, 64, 48, 16, 16}, 1);
    Scene& s = scene(10);
    log.clear();
    ASSERT_TRUE(s.load());
    EXPECT_TRUE(log.contains("assets/data/scene-10.scn: layer 2: tile 0 of tileset 99 does not exist"))
        << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(log.contains("layer 1: tile"));
    auto front = tileLayerOf(s, 2);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->tiles->getTileAt(0, 2), nullptr);
    // Blend names in the data are lower case: the fixture's "ADD" names no blend.
    EXPECT_EQ(front->tiles->blendName, "null");
    front->tiles->draw(0, 0);
    EXPECT_EQ(front->tiles->cellsDrawn, 8);
}

// Without its image the tileset has no sheet; the layer's still tiles are skipped, not a crash.
TEST_F(DataFixture, MissingTilesetImageDrawsNothing) {
    tiletest::ViewGuard view({864, 480, 64, 48, 16, 16}, 1);
    setFile("assets/graphics/1x/tileset-63.png", std::nullopt);
    load();
    EXPECT_TRUE(log.contains("tileset-63.png")) << ::testing::PrintToString(log.texts());
    auto* ts = dynamic_cast<Tileset*>(Data::get().findResource(63));
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->pixels, nullptr);
    EXPECT_EQ(ts->tilesheet, nullptr);
    Scene& s = *GameModel::get().scenes.find(10)->get();
    ASSERT_TRUE(s.load());
    auto front = tileLayerOf(s, 2);
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->tiles->noTiles);
    front->tiles->draw(0, 0);
    EXPECT_EQ(front->tiles->cellsDrawn, 0);
}
