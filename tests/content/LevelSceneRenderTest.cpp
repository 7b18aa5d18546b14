// The hub and the four tutorial levels on the game's own data, entered in a running engine and
// drawn headless: every placed actor's sprite shows at its placement, and every cell of the tile
// layer shows its tile's picture, as the level's map puts them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "../scripts/GameFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

using testsupport::rgbOf;

struct Box {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class LevelSceneRender : public gamerules::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { enter(GetParam()); }
};

TEST_P(LevelSceneRender, ActorsAndTilesShowWhereTheMapPutsThem) {
    const Scene& scene = *engine->scene;
    Data& data = Data::get();

    // Each placement's box (the corner it was placed at and its sprite's size), and its actor.
    std::vector<Box> boxes;
    for (const auto& [id, placement] : scene.actors) {
        ASSERT_TRUE(placement.actorType) << "placement " << placement.elementID;
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(placement.actorType->spriteID));
        ASSERT_TRUE(sprite) << "actor type " << placement.actorID;
        boxes.push_back({placement.x, placement.y, sprite->width, sprite->height});
    }
    ASSERT_FALSE(boxes.empty());

    const auto withActors = stage->readPixels();
    // Kept for a look at the level as drawn: <build>/level-shots/scene-N.png.
    const std::filesystem::path shots = std::filesystem::path(ZENTREL_BINARY_DIR) / "level-shots";
    std::filesystem::create_directories(shots);
    if (withActors) withActors->savePNG((shots / ("scene-" + std::to_string(GetParam()) + ".png")).string());
    std::vector<Actor*> shown;
    for (const auto& actor : engine->sceneActors)
        if (actor->visible && actor->typeID >= 0) {
            actor->visible = false;
            shown.push_back(actor.get());
        }
    const auto bare = stage->readPixels();
    for (Actor* a : shown) a->visible = true;
    ASSERT_TRUE(withActors && bare);

    // An actor is drawn where it was placed: a good part of its box differs from the scene drawn
    // without actors (sprites have see-through corners, and some lie over ground of their colour).
    int drawnActors = 0;
    for (const Box& b : boxes) {
        int differ = 0, inside = 0;
        for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, 480); ++y)
            for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, 864); ++x) {
                ++inside;
                differ += withActors->getPixel32(x, y) != bare->getPixel32(x, y);
            }
        drawnActors += inside > 0 && differ * 5 >= inside;
    }
    // The hub's locked page buttons hide their pictures.
    constexpr int PAGE_BUTTON = 94;
    int hidden = 0;
    for (const auto& actor : engine->sceneActors) hidden += actor->typeID == PAGE_BUTTON && !actor->drawsImage();
    EXPECT_EQ(drawnActors, static_cast<int>(boxes.size()) - hidden) << "placements drawn at their place";

    // Every still, opaque tile of every tile layer shows its picture in the middle of its cell.
    int tileCells = 0, tileMatches = 0;
    for (const LayerDef& l : scene.layers) {
        if (l.kind != LayerDef::Kind::Tiles || !l.tiles) continue;
        const SceneTileLayer* tiles = l.tiles.get();
        for (int row = 0; row < tiles->numRows; ++row)
            for (int col = 0; col < tiles->numCols; ++col) {
                const Tile* t = tiles->at(row, col).tile;
                if (!t || t->durations.size() > 1 || t->autotileFormat || !t->parent || !t->parent->pixels)
                    continue;
                const int x = col * scene.tileWidth + scene.tileWidth / 2 + 1;
                const int y = row * scene.tileHeight + scene.tileHeight / 2 + 1;
                const Tileset& set = *t->parent;
                const int sx = (t->frameIndex % set.framesAcross) * set.tileWidth + set.tileWidth / 2 + 1;
                const int sy = (t->frameIndex / set.framesAcross) * set.tileHeight + set.tileHeight / 2 + 1;
                const uint32_t art = set.pixels->getPixel32(sx, sy);
                if ((art >> 24) != 0xFF) continue;  // a see-through pixel shows what lies behind
                ++tileCells;
                tileMatches += rgbOf(bare->getPixel32(x, y)) == rgbOf(art);
            }
    }
    EXPECT_GT(tileCells, 20);
    EXPECT_EQ(tileMatches, tileCells) << "cells showing their tile's picture";
}

// The hub and the tutorial levels 1 to 4.
INSTANTIATE_TEST_SUITE_P(GameScenes, LevelSceneRender, ::testing::Values(53, 24, 22, 26, 2));

}  // namespace
