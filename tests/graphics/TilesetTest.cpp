// Tilesets and tiles: the padded sheet layout, sheet entries, tile animation timing, frame
// strips and autotile pieces.

#include <gtest/gtest.h>

#include "TileTestSupport.h"

using namespace zentrel;
using namespace tiletest;

namespace {

// Every pixel distinct: x in red, y in green, blue 0x55.
std::shared_ptr<platform::BitmapData> gradientImage(int w, int h) {
    auto image = std::make_shared<platform::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image->setPixel32(x, y, 0xFF000055u | (x << 16) | (y << 8));
    return image;
}

void expectRect(const platform::Rectangle& r, double x, double y, double w, double h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

}  // namespace

// 16 × 16 tiles in a 64 × 32 image: each tile moves to (c × 18 + 1, r × 18 + 1) of a 72 × 36
// image, its edge rows and columns are repeated into the border, and the border corners stay clear.
TEST(Tileset, PaddedLayoutRepeatsEachTilesEdges) {
    ViewGuard view({}, 1);
    auto ts = tileset(7, 4, 2, 16, 16, {});
    auto src = gradientImage(64, 32);
    auto out = ts->convertPixels(*src);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 72);
    EXPECT_EQ(out->height(), 36);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int x0 = c * 18 + 1, y0 = r * 18 + 1, sx = c * 16, sy = r * 16;
            SCOPED_TRACE("tile " + std::to_string(r) + "," + std::to_string(c));
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(out->getPixel32(x0 + i, y0 + i), src->getPixel32(sx + i, sy + i));
                EXPECT_EQ(out->getPixel32(x0 + i, y0 - 1), src->getPixel32(sx + i, sy));
                EXPECT_EQ(out->getPixel32(x0 + i, y0 + 16), src->getPixel32(sx + i, sy + 15));
                EXPECT_EQ(out->getPixel32(x0 - 1, y0 + i), src->getPixel32(sx, sy + i));
                EXPECT_EQ(out->getPixel32(x0 + 16, y0 + i), src->getPixel32(sx + 15, sy + i));
            }
            for (auto [x, y] :
                 {std::pair{x0 - 1, y0 - 1}, {x0 + 16, y0 - 1}, {x0 - 1, y0 + 16}, {x0 + 16, y0 + 16}})
                EXPECT_EQ(out->getPixel32(x, y), 0u);
        }
    }
    // Pixels beyond the last whole tile are dropped.
    auto ragged = ts->convertPixels(*gradientImage(70, 40));
    EXPECT_EQ(ragged->width(), 70 + 8);
    EXPECT_EQ(ragged->height(), 40 + 4);
    EXPECT_EQ(ragged->getPixel32(72 + 1, 5), 0u);
}

TEST(Tileset, ZeroTileSizeGivesNoSheetAndALogLine) {
    ViewGuard view({}, 1);
    platform::LogCapture log;
    auto ts = tileset(8, 1, 1, 0, 16, {0});
    ts->pixels = gradientImage(16, 16);
    ts->setupTilesheet();
    ASSERT_NE(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->tilesheet->bitmapData(), nullptr);
    EXPECT_TRUE(log.contains("Tileset 8.png has a tile size of 0 x 16"));
}

TEST(Tileset, SourceRectanglesInThePaddedImage) {
    struct Case {
        double scale;
        int id;
        double x, y, w, h;
    } cases[] = {
        {1, 5, 19, 19, 16, 16},  // column 1, row 1
        {2, 5, 35, 35, 32, 32},  // sizes scale, the padding does not
        {1, 0, 1, 1, 16, 16},    // first tile
        {1, 3, 55, 1, 16, 16},   // last column of row 0
        {1, 1, 0, 0, 16, 16},    // a null entry
        {1, 42, 0, 0, 16, 16},   // beyond the list
        {1, -1, 0, 0, 16, 16},   // negative id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " id " + std::to_string(c.id));
        ViewGuard view({}, c.scale);
        auto ts = tileset(7, 4, 2, 16, 16, {0, 3, 5});
        expectRect(ts->getImageSourceForTile(c.id, 16, 16), c.x, c.y, c.w, c.h);
    }
}

// Non-null tiles take consecutive sheet entries in id order; an unknown id draws entry 0.
TEST(Tileset, SheetEntriesNumberTheTilesThatExist) {
    ViewGuard view({}, 1);
    auto ts = tileset(7, 4, 2, 16, 16, {0, 2, 3});
    ts->pixels = gradientImage(64, 32);
    ts->setupTilesheet();
    ASSERT_NE(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->tilesheet->numTiles(), 3);
    EXPECT_EQ(ts->sheetIndex(0), 0);
    EXPECT_EQ(ts->sheetIndex(2), 1);
    EXPECT_EQ(ts->sheetIndex(3), 2);
    EXPECT_EQ(ts->sheetIndex(1), 0);
    EXPECT_EQ(ts->sheetIndex(99), 0);
    expectRect(ts->tilesheet->tileRect(2), 55, 1, 16, 16);
    // The sheet's image is the padded one.
    EXPECT_EQ(ts->tilesheet->bitmapData()->width(), 72);

    // Without an image there is no sheet.
    ts->pixels.reset();
    ts->tilesheet.reset();
    ts->setupTilesheet();
    EXPECT_EQ(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->sheetIndex(2), 0);
}

// The frame changes once the time on it is strictly above its duration; the surplus is kept, and
// at most one change happens per update.
TEST(Tile, AnimationTiming) {
    struct Case {
        const char* name;
        std::vector<int> durations;
        std::vector<double> steps;
        std::vector<int> framesAfter;  // currFrame after each step
        std::vector<int> timeAfter;    // currTime after each step
    } cases[] = {
        {"110 ms passes 100 and carries 10",
         {100, 100},
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20}},
        {"a long step changes once", {100, 100}, {250, 0, 0}, {1, 0, 0}, {150, 50, 50}},
        {"the last frame wraps to 0", {20, 30, 10}, {25, 35, 15}, {1, 2, 0}, {5, 10, 15}},
        {"fractions are dropped", {100, 100}, {9.9, 9.9}, {0, 0}, {9, 18}},
        {"one frame never changes", {100}, {500, 500}, {0, 0}, {0, 0}},
        {"a zero duration passes on any time", {0, 100}, {1, 1}, {1, 1}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = tileset(1, 1, 1, 16, 16, {});
        Tile tile(0, -1, "", 0, c.durations, nullptr, std::nullopt, ts.get());
        bool changed = false;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const int before = tile.currFrame;
            tile.updateSource = false;
            tile.update(c.steps[i]);
            EXPECT_EQ(tile.currFrame, c.framesAfter[i]) << "step " << i;
            EXPECT_EQ(tile.currTime, c.timeAfter[i]) << "step " << i;
            EXPECT_EQ(tile.updateSource, tile.currFrame != before) << "step " << i;
            changed = changed || tile.updateSource;
        }
        if (c.durations.size() == 1) {
            EXPECT_FALSE(changed);
        }
    }
}

// An out-of-range current frame (written by name, say) counts as a zero duration, not a crash.
TEST(Tile, OutOfRangeFrameCountsAsZeroDuration) {
    auto ts = tileset(1, 1, 1, 16, 16, {});
    Tile tile(0, -1, "", 0, {100, 100}, nullptr, std::nullopt, ts.get());
    tile.currFrame = 7;
    tile.update(10);
    EXPECT_EQ(tile.currFrame, 0);
    EXPECT_TRUE(tile.updateSource);
}

// A strip of three 16-pixel frames gets three sheet entries side by side, scaled with the assets.
TEST(Tile, FrameStripSheetEntries) {
    for (double scale : {1.0, 2.0}) {
        ViewGuard view({}, scale);
        auto ts = tileset(1, 1, 1, 16, 16, {});
        Tile tile(0, -1, "", 0, {100, 100, 100}, nullptr, std::nullopt, ts.get());
        tile.loadAnimationPixels(nullptr);
        EXPECT_EQ(tile.data, nullptr);
        tile.loadAnimationPixels(gradientImage(static_cast<int>(48 * scale), static_cast<int>(16 * scale)));
        ASSERT_NE(tile.data, nullptr);
        ASSERT_EQ(tile.data->numTiles(), 3);
        for (int i = 0; i < 3; ++i)
            expectRect(tile.data->tileRect(i), 16 * i * scale, 0, 16 * scale, 16 * scale);
        EXPECT_EQ(tile.currFrame, 2);  // left at the last frame it added
    }
}

TEST(Tile, AutotileGetsOneVariantPerFormatVariant) {
    std::vector<std::shared_ptr<Corners>> corners;
    for (int i = 0; i < 47; ++i)
        corners.push_back(std::make_shared<Corners>(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}));
    for (int i = 47; i < 256; ++i) corners.push_back(corners[static_cast<size_t>(i % 47)]);
    AutotileFormat format("47", 2, 1, 1, corners);
    ASSERT_EQ(format.autotileArrayLength, 47);
    auto ts = tileset(1, 1, 1, 16, 16, {});
    Tile tile(3, 4, "meta", 5, {100, 100}, &format, std::nullopt, ts.get());
    ASSERT_EQ(tile.autotiles.size(), 47u);
    for (const auto& v : tile.autotiles) {
        EXPECT_EQ(v->tileID, 3);
        EXPECT_EQ(v->autotileFormat, nullptr);
        EXPECT_EQ(v->parent, ts.get());
    }
    auto strips = tile.createAutotileAnimations(gradientImage(32, 16), format);
    ASSERT_EQ(strips.size(), 47u);
    EXPECT_EQ(strips[0]->width(), 32);  // cw × frames
    EXPECT_EQ(strips[0]->height(), 16);
}

// Two frames of a 2 × 1-cell block each: a variant's frame f takes its four quarters from frame
// f's block, at the pieces its corners name.
TEST(Tile, AutotilePiecesComeFromTheirFramesBlock) {
    std::vector<std::shared_ptr<Corners>> corners(256);
    auto swapped = std::make_shared<Corners>(Vec2{3, 1}, Vec2{0, 0}, Vec2{1, 1}, Vec2{2, 0});
    auto plain = std::make_shared<Corners>(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1});
    for (int m = 0; m < 256; ++m) corners[m] = m < 128 ? swapped : plain;
    AutotileFormat format("two", 3, 2, 1, corners);
    ASSERT_EQ(format.autotileArrayLength, 2);
    auto ts = tileset(1, 1, 1, 8, 8, {});
    Tile tile(0, -1, "", 0, {100, 100}, &format, std::nullopt, ts.get());
    auto image = gradientImage(32, 8);  // two frames, each a block of 2 × 1 cells of 8 × 8
    auto strips = tile.createAutotileAnimations(image, format);
    ASSERT_EQ(strips.size(), 2u);
    const auto& v = *strips[0];  // variant 0 = the corners of mask 0 = swapped
    ASSERT_EQ(v.width(), 16);
    ASSERT_EQ(v.height(), 8);
    for (int f = 0; f < 2; ++f) {
        const int off = 16 * f, x0 = 8 * f;
        EXPECT_EQ(v.getPixel32(x0 + 0, 0), image->getPixel32(off + 12, 4)) << f;  // tl from piece (3, 1)
        EXPECT_EQ(v.getPixel32(x0 + 4, 0), image->getPixel32(off + 0, 0)) << f;   // tr from (0, 0)
        EXPECT_EQ(v.getPixel32(x0 + 0, 4), image->getPixel32(off + 4, 4)) << f;   // bl from (1, 1)
        EXPECT_EQ(v.getPixel32(x0 + 7, 7), image->getPixel32(off + 11, 3)) << f;  // br from (2, 0)
    }
}

// With an odd cell size the quarters leave the last column and row at the fill, opaque white.
TEST(Tile, OddCellsLeaveWhiteEdges) {
    auto format = maskFormat();
    auto ts = tileset(1, 1, 1, 5, 5, {});
    Tile tile(0, -1, "", 0, {100}, format.get(), std::nullopt, ts.get());
    auto strips = tile.createAutotileAnimations(gradientImage(5, 5), *format);
    ASSERT_EQ(strips.size(), 256u);
    EXPECT_EQ(strips[0]->getPixel32(4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(strips[0]->getPixel32(0, 4), 0xFFFFFFFFu);
    EXPECT_NE(strips[0]->getPixel32(3, 3), 0xFFFFFFFFu);
}

// Images that cannot be cut give no strips rather than a division by zero.
TEST(Tile, UncuttableAutotileImagesGiveNoStrips) {
    auto format = maskFormat();
    auto ts = tileset(1, 1, 1, 16, 16, {});
    Tile noFrames(0, -1, "", 0, {}, format.get(), std::nullopt, ts.get());
    platform::LogCapture log;
    EXPECT_TRUE(noFrames.createAutotileAnimations(gradientImage(16, 16), *format).empty());
    EXPECT_TRUE(noFrames.createAutotileAnimations(nullptr, *format).empty());
    Tile tiny(0, -1, "", 0, {100, 100, 100}, format.get(), std::nullopt, ts.get());
    EXPECT_TRUE(tiny.createAutotileAnimations(gradientImage(2, 1), *format).empty());
    EXPECT_TRUE(log.contains("1-0.png"));
}

// Loading through the game data: the tileset image and the strips of animated tiles and
// autotiles; still tiles load nothing of their own. Unloading drops them and their keys.
TEST(Tileset, LoadsAndUnloadsItsPictures) {
    ViewGuard view({}, 1);
    FakeData data;
    auto format = maskFormat();
    data.images["9.png"] = gradientImage(32, 16);
    data.images["9-1.png"] = gradientImage(48, 16);
    data.images["9-2.png"] = gradientImage(16, 16);
    auto ts = tileset(9, 2, 1, 16, 16, {0});
    ts->tiles.resize(3);
    ts->tiles[1] =
        std::make_unique<Tile>(1, -1, "", 1, std::vector<int>{50, 50, 50}, nullptr, std::nullopt, ts.get());
    ts->tiles[2] =
        std::make_unique<Tile>(2, -1, "", 1, std::vector<int>{50}, format.get(), std::nullopt, ts.get());
    ts->loadGraphics();
    EXPECT_EQ(ts->pixels, data.images["9.png"]);
    ASSERT_NE(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->tilesheet->numTiles(), 3);
    EXPECT_EQ(ts->tiles[0]->pixels, nullptr);
    EXPECT_EQ(ts->tiles[1]->pixels, data.images["9-1.png"]);
    ASSERT_NE(ts->tiles[1]->data, nullptr);
    EXPECT_EQ(ts->tiles[1]->data->numTiles(), 3);
    EXPECT_EQ(ts->tiles[2]->pixels, nullptr);
    ASSERT_EQ(ts->tiles[2]->autotiles.size(), 256u);
    EXPECT_NE(ts->tiles[2]->autotiles[255]->data, nullptr);

    ts->unloadGraphics();
    EXPECT_EQ(ts->pixels, nullptr);
    EXPECT_EQ(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->tiles[1]->data, nullptr);
    EXPECT_EQ(ts->tiles[2]->autotiles[255]->data, nullptr);
    EXPECT_EQ(data.removed, (std::vector<std::string>{"9-1.png", "9-2.png", "9.png"}));
}

TEST(Tile, FieldsByName) {
    auto ts = tileset(1, 1, 1, 16, 16, {});
    Tile tile(4, 2, "ice", 3, {100, 100}, nullptr, std::nullopt, ts.get());
    EXPECT_EQ(tile.getProperty("metadata").asString(), "ice");
    EXPECT_EQ(tile.getProperty("collisionID").asInt(), 2);
    EXPECT_TRUE(tile.setProperty("currTime", platform::Value(95)));
    tile.callMethod("update", {platform::Value(10.0)});
    EXPECT_EQ(tile.currFrame, 1);
    EXPECT_EQ(tile.getProperty("currTime").asInt(), 5);
    EXPECT_EQ(ts->getProperty("tileWidth").asInt(), 16);
}
