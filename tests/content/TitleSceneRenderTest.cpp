// The real program on the game's own data, watched through the headless harness: the title scene
// fades in from black, and once the fade is over the screen shows the scene's tiles and, where
// no tile lies, its background wall, pixel for pixel as the art files have them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../fixtures/FixtureLibrary.h"
#include "../platform/StageFixture.h"
#include "ScratchFolder.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/EngineConfig.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/SharedObject.h"

namespace fs = std::filesystem;
using namespace zentrel;

namespace {

using contenttest::SOURCE;
using testsupport::rgbOf;

class TitleSceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorrim-title-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A player's save: the first start, which switches to full screen, is behind them.
        ::setenv("VORRIM_SAVE_DIR", (dir / "save").c_str(), 1);
        auto save = platform::SharedObject::getLocal("mySave");
        save->data.set("first time", false);
        save->data.set("fullscreen", false);
        save->flush();
        ::unsetenv("VORRIM_SAVE_DIR");
    }
    void TearDown() override {
        fs::remove_all(dir);
        Data::reset();
        platform::Assets::reset();
    }
    fs::path dir;
};

}  // namespace

TEST_F(TitleSceneRender, TheTitleSceneFadesInFromBlackToItsTilesAndBackground) {
    // 70 frames at 65 per second: the half-second fade-in is over after about 33.
    const std::string cmd = std::string(ZENTREL_BINARY_DIR) + "/tools/vorrim-playtest --data '" +
                            (fs::path(ZENTREL_BINARY_DIR) / "game").string() +
                            "' --frames 70 --shot 0 --shot 69 --out '" + dir.string() + "' --save-dir '" +
                            (dir / "save").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto first = platform::BitmapData::load((dir / "frame-0000.png").string());
    auto late = platform::BitmapData::load((dir / "frame-0069.png").string());
    ASSERT_TRUE(first && late);
    ASSERT_EQ(late->width(), 864);
    ASSERT_EQ(late->height(), 480);

    int lit = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) lit += rgbOf(first->getPixel32(x, y)) != 0;
    EXPECT_EQ(lit, 0) << "the first frame is covered by the fade's black";

    // What the screen should show, from the game data and the art files themselves.
    Data::reset();
    fixtures::installLibrary(SOURCE);
    EngineConfig::IMG_BASE = "1x";
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    auto* found = model.scenes.find(10);
    ASSERT_TRUE(found && *found);
    Scene& scene = **found;
    ASSERT_TRUE(scene.load());
    const SceneTileLayer* tiles = nullptr;
    int backgroundID = -1;
    for (const LayerDef& l : scene.layers) {
        if (l.kind == LayerDef::Kind::Tiles) tiles = l.tiles.get();
        if (l.kind == LayerDef::Kind::Background) backgroundID = l.resourceID;
    }
    ASSERT_TRUE(tiles);
    auto wall = platform::BitmapData::load(
        (SOURCE / ("assets/graphics/1x/background-" + std::to_string(backgroundID) + "-0.png")).string());
    ASSERT_TRUE(wall);

    // The boxes of the scene's placed actors, which are drawn over the tiles and the wall.
    struct Box {
        int x, y, w, h;
    };
    std::vector<Box> actorBoxes;
    for (const auto& entry : scene.actors) {
        const ActorInstance& a = entry.second;
        ASSERT_TRUE(a.actorType) << "placement " << a.elementID;
        auto* sprite = dynamic_cast<Sprite*>(data.findResource(a.actorType->spriteID));
        ASSERT_TRUE(sprite) << "actor type " << a.actorID;
        actorBoxes.push_back({a.x, a.y, sprite->width, sprite->height});
    }
    // The title's script makes the cursor too; with no input the pointer rests at the top left.
    auto* cursor = dynamic_cast<Sprite*>(data.findResource(77));
    ASSERT_TRUE(cursor);
    actorBoxes.push_back({0, 0, cursor->width, cursor->height});
    const auto underAnActor = [&](int x, int y) {
        for (const Box& b : actorBoxes)
            if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return true;
        return false;
    };

    // Sample the middle of every cell that no actor covers: a still tile must show its picture
    // from the tileset image, an empty cell the wall repeated from the top left.
    int tileCells = 0, tileMatches = 0, wallCells = 0, wallMatches = 0;
    for (int row = 0; row < tiles->numRows; ++row)
        for (int col = 0; col < tiles->numCols; ++col) {
            const int x = col * scene.tileWidth + scene.tileWidth / 2 + 1;
            const int y = row * scene.tileHeight + scene.tileHeight / 2 + 1;
            if (underAnActor(x, y)) continue;
            const uint32_t shown = rgbOf(late->getPixel32(x, y));
            const Tile* t = tiles->at(row, col).tile;
            if (!t) {
                ++wallCells;
                wallMatches += shown == rgbOf(wall->getPixel32(x % wall->width(), y % wall->height()));
                continue;
            }
            // Animated and autotiled cells change or are cut from pieces; the still ones are exact.
            if (t->durations.size() > 1 || t->autotileFormat || !t->parent || !t->parent->pixels) continue;
            const Tileset& set = *t->parent;
            const int sx = (t->frameIndex % set.framesAcross) * set.tileWidth + set.tileWidth / 2 + 1;
            const int sy = (t->frameIndex / set.framesAcross) * set.tileHeight + set.tileHeight / 2 + 1;
            const uint32_t art = set.pixels->getPixel32(sx, sy);
            if ((art >> 24) != 0xFF) continue;  // a see-through pixel shows what lies behind
            ++tileCells;
            tileMatches += shown == rgbOf(art);
        }
    EXPECT_GT(tileCells, 100);
    EXPECT_GT(wallCells, 100);
    EXPECT_EQ(tileMatches, tileCells) << "cells showing their tile's picture";
    EXPECT_EQ(wallMatches, wallCells) << "empty cells showing the background wall";
}
