// drawTiles rendered through GL and read back.
//
// Tolerance: 2 per 8-bit channel. Colours and multipliers reach GL as bytes, and every blend
// happens in an 8-bit framebuffer, so each draw can round by one step; two steps leave room for
// the alpha and tint products without hiding a wrong formula (a wrong blend or a missing
// multiplier is off by tens of steps).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StageFixture.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

using namespace platform;
using testsupport::colorNear;

namespace {

using testsupport::kTolerance;
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

// An 8×4 sheet: tile 0 is solid red (0, 0, 4, 4); tile 1 is four 2×2 quadrants, red top left,
// green top right, blue bottom left, white bottom right (4, 0, 4, 4); tile 2 is tile 1 again
// with its centre point in the middle.
std::shared_ptr<Tilesheet> makeSheet() {
    auto image = std::make_shared<BitmapData>(8, 4, true, 0xFFFF0000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t c = y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE);
            image->setPixel32(4 + x, y, 0xFF000000 | c);
        }
    auto sheet = std::make_shared<Tilesheet>(image);
    sheet->addTileRect({0, 0, 4, 4});
    sheet->addTileRect({4, 0, 4, 4});
    sheet->addTileRect({4, 0, 4, 4}, Point{2, 2});
    return sheet;
}

struct Sample {
    int x, y;
    uint32_t rgb;
};

struct TileCase {
    const char* name;
    uint32_t background;
    int flags;
    std::vector<double> data;
    std::vector<Sample> samples;
};

class DrawTiles : public testsupport::StageTest {};

TEST_F(DrawTiles, RecordsDrawWithScaleRotationTransformAlphaTintAndBlend) {
    const double pi = std::acos(-1.0);
    const int S = Tilesheet::TILE_SCALE, R = Tilesheet::TILE_ROTATION, RGB = Tilesheet::TILE_RGB,
              A = Tilesheet::TILE_ALPHA, T = Tilesheet::TILE_TRANS_2x2;
    const std::vector<TileCase> cases = {
        {"scaled 8x, quadrants in place",
         0x000000,
         S,
         {100, 100, 1, 8},
         {{108, 108, RED},
          {124, 108, GREEN},
          {108, 124, BLUE},
          {124, 124, WHITE},
          {99, 99, 0},
          {133, 133, 0}}},
        {"rotated a quarter turn clockwise about the top-left corner",
         0x000000,
         S | R,
         {100, 100, 1, 8, pi / 2},
         {{92, 108, RED}, {92, 124, GREEN}, {76, 124, WHITE}, {76, 108, BLUE}, {108, 108, 0}}},
        {"rotated half a turn about the centre point",
         0x000000,
         S | R,
         {200, 200, 2, 8, pi},
         {{188, 188, WHITE}, {204, 188, BLUE}, {188, 204, GREEN}, {204, 204, RED}}},
        {"alpha 0.5 over grey",
         0x404040,
         S | A,
         {100, 100, 0, 8, 0.5},
         {{110, 110, 0xA02020}, {140, 110, 0x404040}}},
        {"tint multiplies the texel colour",
         0x000000,
         S | RGB,
         {100, 100, 1, 8, 0.5, 1.0, 0.25},
         {{124, 124, 0x80FF40}, {108, 108, 0x800000}, {124, 108, 0x00FF00}}},
        {"scale, rotation, tint and alpha together",
         0x000000,
         S | R | RGB | A,
         {300, 300, 2, 4, pi / 2, 1.0, 0.5, 1.0, 0.5},
         // 16×16 about the centre; a quarter turn brings the white quadrant to the bottom left.
         {{296, 304, 0x804080}, {304, 296, 0x800000}}},
        // With a matrix the scale and rotation flags add no numbers; tint and alpha follow it.
        {"mirrored by the matrix, then tint and alpha",
         0x000000,
         S | R | T | RGB | A,
         {200, 100, 1, -8, 0, 0, 8, 1.0, 0.5, 1.0, 0.5},
         {{192, 108, 0x800000},
          {176, 108, 0x004000},
          {192, 124, 0x000080},
          {176, 124, 0x804080},
          {201, 108, 0},
          {167, 108, 0}}},
        {"sheared by the matrix",
         0x000000,
         T,
         {300, 300, 0, 8, 0, 8, 8},
         {{320, 316, RED}, {310, 316, 0}, {330, 302, RED}, {340, 302, 0}}},
        {"add", 0x404040, S | Tilesheet::TILE_BLEND_ADD, {100, 100, 0, 8}, {{110, 110, 0xFF4040}}},
        {"add with alpha 0.5",
         0x404040,
         S | A | Tilesheet::TILE_BLEND_ADD,
         {100, 100, 1, 8, 0.5},
         {{108, 108, 0xC04040}, {124, 124, 0xC0C0C0}}},
        {"multiply",
         0x808040,
         S | Tilesheet::TILE_BLEND_MULTIPLY,
         {100, 100, 1, 8},
         {{108, 108, 0x800000}, {124, 108, 0x008000}, {124, 124, 0x808040}}},
        {"multiply with alpha 0.5 keeps half the background",
         0x808080,
         S | A | Tilesheet::TILE_BLEND_MULTIPLY,
         {100, 100, 0, 8, 0.5},
         {{110, 110, 0x804040}}},
        // Half red on half grey: add would saturate to 0xFF, screen gives 1 - 0.5·0.5 = 0.75.
        {"screen",
         0x808080,
         S | RGB | Tilesheet::TILE_BLEND_SCREEN,
         {100, 100, 0, 8, 0.5, 0.5, 0.5},
         {{110, 110, 0xC08080}}},
    };
    auto sheet = makeSheet();
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        stage->backgroundColor = c.background;
        auto sprite = std::make_shared<Sprite>();
        sheet->drawTiles(sprite->graphics, c.data, false, c.flags);
        stage->addChild(sprite);
        auto shot = stage->readPixels();
        ASSERT_EQ(shot->width(), 864);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(testing::Message() << "at " << s.x << "," << s.y);
            EXPECT_TRUE(colorNear(shot->getPixel32(s.x, s.y), s.rgb, kTolerance));
        }
    }
}

TEST_F(DrawTiles, NumbersAreCopiedAtCallTime) {
    auto sheet = makeSheet();
    auto sprite = std::make_shared<Sprite>();
    std::vector<double> data = {10, 10, 0, 8};
    sheet->drawTiles(sprite->graphics, data, false, Tilesheet::TILE_SCALE);
    data = {400, 400, 1, 1};  // the caller reuses its list at once
    stage->addChild(sprite);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(20, 20), RED, kTolerance));
    EXPECT_TRUE(colorNear(shot->getPixel32(400, 400), 0, 0));
}

TEST_F(DrawTiles, PartialRecordsCountAndUnknownTilesDrawNothing) {
    auto sheet = makeSheet();
    auto sprite = std::make_shared<Sprite>();
    // Stride 5 (rotation + alpha) over six numbers: one record, the sixth number is ignored.
    std::vector<double> sixOfStrideFive = {10, 10, 0, 0, 1, 99};
    sheet->drawTiles(sprite->graphics, sixOfStrideFive, false,
                     Tilesheet::TILE_ROTATION | Tilesheet::TILE_ALPHA);
    // `count` limits the numbers read: only the first record of two.
    std::vector<double> two = {50, 10, 0, 60, 10, 0};
    sheet->drawTiles(sprite->graphics, two, false, 0, 3);
    // Ids outside the sheet, negative or not a number: nothing, and no crash.
    std::vector<double> bad = {100, 10, 3, 110, 10, -1, 120, 10, std::nan(""), 130, 10, 1e300};
    sheet->drawTiles(sprite->graphics, bad, false, 0);
    stage->addChild(sprite);
    auto shot = stage->readPixels();
    EXPECT_TRUE(colorNear(shot->getPixel32(11, 11), RED, kTolerance));
    EXPECT_TRUE(colorNear(shot->getPixel32(51, 11), RED, kTolerance));
    EXPECT_TRUE(colorNear(shot->getPixel32(61, 11), 0, 0));
    for (int x : {101, 111, 121, 131}) EXPECT_TRUE(colorNear(shot->getPixel32(x, 11), 0, 0)) << x;
}

TEST_F(DrawTiles, SmoothingBlendsNeighbouringTexels) {
    auto sheet = makeSheet();
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "nearest");
        stage->removeChildren();
        auto sprite = std::make_shared<Sprite>();
        std::vector<double> rec = {100, 100, 1, 16};
        sheet->drawTiles(sprite->graphics, rec, smooth, Tilesheet::TILE_SCALE);
        stage->addChild(sprite);
        auto shot = stage->readPixels();
        // Just left of the red/green border on the top row of texels.
        uint32_t p = shot->getPixel32(131, 108);
        if (smooth) {
            EXPECT_GT(testsupport::channel(p, 8), 20);  // some green bleeds in
            EXPECT_GT(testsupport::channel(p, 16), 20);
        } else {
            EXPECT_TRUE(colorNear(p, RED, 0));
        }
    }
}

TEST_F(DrawTiles, OneDrawCallPerRunOfTextureAndBlend) {
    auto sheet = makeSheet();
    std::vector<double> rec = {0, 0, 0, 10, 0, 1, 20, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->y = 10.0 * i;
        sheet->drawTiles(sprite->graphics, rec, false, 0);
        stage->addChild(sprite);
    }
    stage->readPixels();
    EXPECT_EQ(stage->drawCalls(), 1);

    // A blended batch in the middle splits the run into three.
    auto added = std::make_shared<Sprite>();
    sheet->drawTiles(added->graphics, rec, false, Tilesheet::TILE_BLEND_ADD);
    stage->addChildAt(added, 1);
    stage->readPixels();
    EXPECT_EQ(stage->drawCalls(), 3);
}

}  // namespace
