// The hub and the four tutorial levels on the game's own data, entered in a running engine and
// drawn headless: every placed actor's sprite shows at its placement, and every cell of the tile
// layer shows its tile's picture, as the level's map puts them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/FixtureLibrary.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/EngineConfig.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "motion/Actuate.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFF;
}

struct Box {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class LevelSceneRender : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.frameRate = 65;
        o.backgroundColor = 0x000000;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        Data::reset();
        Input::resetState();
        fixtures::installLibrary(ZENTREL_SOURCE_DIR);
        EngineConfig::IMG_BASE = "1x";
        clock.install();
        Engine::stage = nullptr;
        Engine::paused = false;
        Engine::NO_PHYSICS = false;
        Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<Engine>(root, false);
        engine->begin(GetParam());
        frame();
        ASSERT_TRUE(engine->scene);
        ASSERT_EQ(engine->scene->ID, GetParam());
        // The fixture owns the root; the stage only shows it.
        stage->addChild(std::shared_ptr<platform::DisplayObject>(std::shared_ptr<void>(), &root));
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        engine.reset();
        motion::Actuate::reset();
        Engine::createFadeIn = nullptr;
        Data::reset();
        Input::resetState();
        platform::Assets::reset();
    }
    void frame() {
        clock.advance(engine->acc > 0 ? 10 : 11);
        engine->onUpdate();
    }

    platform::FakeClock clock{1000};
    platform::LogCapture log;  // the game's scripts are not all there yet: their lines are kept here
    platform::Sprite root;
    std::unique_ptr<platform::Stage> stage;
    std::unique_ptr<Engine> engine;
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
    EXPECT_EQ(drawnActors, static_cast<int>(boxes.size())) << "placements drawn at their place";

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
                tileMatches += rgb(bare->getPixel32(x, y)) == rgb(art);
            }
    }
    EXPECT_GT(tileCells, 20);
    EXPECT_EQ(tileMatches, tileCells) << "cells showing their tile's picture";
}

// The hub and the tutorial levels 1 to 4.
INSTANTIATE_TEST_SUITE_P(GameScenes, LevelSceneRender, ::testing::Values(53, 24, 22, 26, 2));

}  // namespace
