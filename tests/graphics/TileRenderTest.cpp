// A small tile layer rendered offscreen and read back: still tiles from the padded sheet,
// an animated tile's current frame, autotile variants, an empty cell and the camera offset.

#include <gtest/gtest.h>

#include "../platform/StageFixture.h"
#include "TileTestSupport.h"
#include "graphics/Layer.h"
#include "models/Background.h"
#include "models/Scene.h"
#include "platform/Sprite.h"

using namespace zentrel;
using namespace tiletest;
using testsupport::colorNear;

namespace {

class TileRender : public testsupport::StageTest {};

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00,
                   kCyan = 0xFF00FFFF, kMagenta = 0xFFFF00FF;

}  // namespace

TEST_F(TileRender, VisibleCellsShowTheirPictures) {
    ViewGuard view({864, 480, 96, 48, 16, 16}, 1);
    Scene scene(1, "render");
    scene.tileWidth = scene.tileHeight = 16;

    auto ts = tileset(500, 2, 1, 16, 16, {0, 1});
    ts->pixels = solidTiles(2, 1, 16, 16, {kRed, kGreen});
    ts->setupTilesheet();
    Tile animated(2, -1, "", 0, {10, 10}, nullptr, std::nullopt, ts.get());
    animated.loadAnimationPixels(solidTiles(2, 1, 16, 16, {kBlue, kYellow}));
    animated.currFrame = 0;
    animated.update(11);  // to frame 1, yellow
    // Mask 255 (alone) shows cyan, every other neighbourhood magenta.
    auto alone = std::make_shared<Corners>(Vec2{}, Vec2{}, Vec2{}, Vec2{});
    auto joined = std::make_shared<Corners>(Vec2{}, Vec2{}, Vec2{}, Vec2{});
    std::vector<std::shared_ptr<Corners>> corners(256, joined);
    corners[255] = alone;
    AutotileFormat format("two", 1, 1, 1, corners);
    Tile autotile(3, -1, "", 0, {100}, &format, std::nullopt, ts.get());
    autotile.autotiles[format.animIndex[255]]->loadAnimationPixels(solidTiles(1, 1, 16, 16, {kCyan}));
    autotile.autotiles[format.animIndex[0]]->loadAnimationPixels(solidTiles(1, 1, 16, 16, {kMagenta}));

    auto tiles = std::make_shared<TileLayer>(1, 0, &scene, 6, 3);
    tiles->setTileAt(0, 0, ts->tiles[0].get());
    tiles->setTileAt(0, 1, ts->tiles[1].get());
    tiles->setTileAt(0, 2, &animated);
    tiles->setTileAt(0, 4, ts->tiles[0].get());
    tiles->setTileAt(1, 2, &autotile);
    tiles->setTileAt(2, 4, &autotile);
    tiles->setTileAt(2, 5, &autotile);
    auto layer = std::make_shared<Layer>(1, "tiles", 0, 1, 1, 1, std::nullopt, tiles);
    stage->addChild(layer);

    // One cell to the right: column 0 leaves the screen, column 1 starts at x 0.
    layer->updatePosition(-16, 0, 10);
    tiles->draw(-16, 0);
    auto pixels = stage->readPixels();
    struct Probe {
        int x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {0, 0, kGreen, "column 1, first pixel"},
        {15, 15, kGreen, "column 1, last pixel (no bleeding from the padding)"},
        {16, 8, kYellow, "the animated tile's second frame"},
        {40, 8, 0xFF000000, "the empty cell"},
        {56, 8, kRed, "column 4"},
        {24, 24, kCyan, "an autotile alone"},
        {56, 40, kMagenta, "autotiles side by side"},
        {72, 40, kMagenta, "autotiles side by side"},
        {90, 8, 0xFF000000, "beyond the layer"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(pixels->getPixel32(p.x, p.y), p.colour, 2)) << p.what;
}

// The scene fills: a solid colour, and a vertical gradient from the top colour at the top edge
// to the bottom colour at the bottom edge, even in between.
TEST_F(TileRender, ColourAndGradientFills) {
    auto solid = std::make_shared<platform::Sprite>();
    ColorBackground(0x336699).draw(solid->graphics, 0, 0, 100, 480);
    stage->addChild(solid);
    auto gradient = std::make_shared<platform::Sprite>();
    gradient->x = 100;
    GradientBackground(0xFF0000, 0x0000FF).draw(gradient->graphics, 0, 0, 200, 480);
    stage->addChild(gradient);
    auto pixels = stage->readPixels();
    EXPECT_TRUE(colorNear(pixels->getPixel32(50, 240), 0x336699, 2));
    EXPECT_TRUE(colorNear(pixels->getPixel32(150, 0), 0xFF0000, 3));
    EXPECT_TRUE(colorNear(pixels->getPixel32(150, 479), 0x0000FF, 3));
    EXPECT_TRUE(colorNear(pixels->getPixel32(299, 240), 0x800080, 4));
    EXPECT_TRUE(colorNear(pixels->getPixel32(150, 120), 0xBF0040, 4));
    EXPECT_TRUE(colorNear(pixels->getPixel32(301, 240), 0x000000, 0));  // nothing beyond the width
}
