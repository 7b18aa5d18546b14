// Pixel operations on the CPU: pixel and byte access, threshold, channel copies and drawing one
// image through a matrix with blend modes and smoothing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

using namespace platform;

namespace {

// A w × h image whose pixel (x, y) is 0xFF000000 | x << 16 | y << 8 | n, so every pixel differs.
BitmapData numbered(int w, int h, uint32_t n = 0x11) {
    // Coordinates must stay below 256, since a larger y would spill into the red byte. Pixel (2,
    // 1) with the default n is 0xFF020111.
    BitmapData img(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel32(x, y, 0xFF000000u | (uint32_t(x) << 16) | (uint32_t(y) << 8) | n);
    return img;
}

TEST(BitmapDataPixels, SetPixelKeepsAlphaAndGetPixelDropsIt) {
    BitmapData img(2, 1, true, 0x40102030);
    img.setPixel(0, 0, 0xFFABCDEF);  // the alpha byte of the argument is not used
    EXPECT_EQ(img.getPixel32(0, 0), 0x40ABCDEFu);
    EXPECT_EQ(img.getPixel(0, 0), 0xABCDEFu);
    EXPECT_EQ(img.getPixel(1, 0), 0x102030u);
    // Writes beside the row on either side are ignored. The check of (1, 0) below shows that they
    // did not land on a neighbour.
    img.setPixel(-1, 0, 0);
    img.setPixel(2, 0, 0);
    EXPECT_EQ(img.getPixel(5, 5), 0u);
    EXPECT_EQ(img.getPixel32(1, 0), 0x40102030u);
}

TEST(BitmapDataPixels, PixelBytesAreARGBRowByRowAndRoundTrip) {
    BitmapData img = numbered(3, 2);
    // Columns 1 and 2 of rows 0 and 1 come back as four bytes a pixel, alpha first, whatever the
    // byte order of the machine: (1, 0) gives FF 01 00 11.
    auto bytes = img.getPixels({1, 0, 2, 2});
    const std::vector<uint8_t> expected = {0xFF, 1, 0, 0x11, 0xFF, 2, 0, 0x11,
                                           0xFF, 1, 1, 0x11, 0xFF, 2, 1, 0x11};
    EXPECT_EQ(bytes, expected);
    // Clipped to the image: a rectangle reaching past it reads what is inside.
    EXPECT_EQ(img.getPixels({2, 1, 5, 5}).size(), 4u);
    // Column 3 is the first one outside a 3-pixel row, so the overlap is empty.
    EXPECT_TRUE(img.getPixels({3, 0, 1, 1}).empty());

    BitmapData copy(3, 2, true, 0);
    // The return value counts pixels, not bytes: 24 bytes make 6.
    EXPECT_EQ(copy.setPixels({0, 0, 3, 2}, img.getPixels({0, 0, 3, 2})), 6u);
    EXPECT_EQ(copy.pixels(), img.pixels());
}

TEST(BitmapDataPixels, SetPixelsWithTooFewBytesWritesWhatTheyHoldAndLogs) {
    LogCapture log;
    BitmapData img(2, 2, true, 0xFF000000);
    const std::vector<uint8_t> bytes = {0x80, 1, 2, 3, 0x7F, 4, 5, 6, 9};  // 2 pixels and a stray byte
    // Nine bytes hold 9 / 4 = 2 whole pixels. They fill the rectangle row by row, so the second
    // row keeps its old value and the ninth byte is dropped.
    EXPECT_EQ(img.setPixels({0, 0, 2, 2}, bytes), 2u);
    EXPECT_EQ(img.getPixel32(0, 0), 0x80010203u);
    EXPECT_EQ(img.getPixel32(1, 0), 0x7F040506u);
    EXPECT_EQ(img.getPixel32(0, 1), 0xFF000000u);
    EXPECT_TRUE(log.contains("setPixels"));
    EXPECT_EQ(img.setPixels({0, 0, 2, 2}, {}), 0u);
}

// Both the source pixel and the threshold are masked before they are compared. With mask
// 0x00FFFFFF the threshold 0xFFFF0000 becomes 0x00FF0000, which matches opaque and
// half-transparent red alike. The comparison is unsigned: as signed numbers, 0 would not be below
// 0x80000000. Pixels that fail the test keep the destination's value, or take the source's when
// copySource is set.
TEST(BitmapDataPixels, ThresholdComparesMaskedValues) {
    struct Case {
        const char* op;
        uint32_t threshold, mask;
        bool copySource;
        std::vector<uint32_t> expected;
    };
    // Source pixels: opaque red, half-transparent red, opaque blue, transparent.
    const std::vector<uint32_t> source = {0xFFFF0000, 0x80FF0000, 0xFF0000FF, 0x00000000};
    const uint32_t K = 0xFF00FF00, D = 0xFF777777;  // the new colour, what the destination held
    const Case cases[] = {
        {"==", 0xFFFF0000, 0xFFFFFFFF, false, {K, D, D, D}},
        {"==", 0xFFFF0000, 0x00FFFFFF, false, {K, K, D, D}},  // colour only
        {"!=", 0xFFFF0000, 0xFFFFFFFF, false, {D, K, K, K}},
        {"<", 0x80000000, 0xFF000000, false, {D, D, D, K}},
        {"<=", 0x80000000, 0xFF000000, false, {D, K, D, K}},
        {">", 0x80000000, 0xFF000000, false, {K, D, K, D}},
        {">=", 0x80000000, 0xFF000000, true, {K, K, K, 0x00000000}},
        {"==", 0xFFFF0000, 0xFFFFFFFF, true, {K, 0x80FF0000, 0xFF0000FF, 0}},
    };
    BitmapData src(4, 1, true, 0);
    // The vector is replaced as a whole, so it must hold exactly width × height values.
    src.mutablePixels() = source;
    for (const auto& c : cases) {
        BitmapData dst(4, 1, true, D);
        int expectedCount = 0;
        // Counting K gives the number of matches because K occurs neither in the source nor as the
        // old destination colour.
        for (uint32_t e : c.expected) expectedCount += e == K;
        EXPECT_EQ(dst.threshold(src, {0, 0, 4, 1}, {0, 0}, c.op, c.threshold, K, c.mask, c.copySource),
                  expectedCount)
            << c.op;
        EXPECT_EQ(dst.pixels(), c.expected) << c.op << " " << std::hex << c.threshold << " " << c.mask;
    }
}

TEST(BitmapDataPixels, ThresholdOnItselfAndBadOperations) {
    LogCapture log;
    BitmapData img(2, 2, true, 0xFF123456);
    img.setPixel32(1, 1, 0x80123456);
    // Only (1, 1) differs, and only in its alpha. A count of 3 therefore also shows that the mask
    // used when none is given covers the alpha byte.
    EXPECT_EQ(img.threshold(img, {0, 0, 2, 2}, {0, 0}, "==", 0xFF123456, 0xFFFFFFFF), 3);
    EXPECT_EQ(img.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(img.getPixel32(1, 1), 0x80123456u);
    EXPECT_EQ(img.threshold(img, {0, 0, 2, 2}, {0, 0}, "=~", 0, 0), 0);
    EXPECT_TRUE(log.contains("unknown operation \"=~\""));
    EXPECT_EQ(img.getPixel32(0, 0), 0xFFFFFFFFu);
    // Offsets past the image match nothing.
    EXPECT_EQ(img.threshold(img, {0, 0, 2, 2}, {5, 5}, "!=", 0, 0), 0);
}

TEST(BitmapDataPixels, CopyChannelMovesOneChannelAndKeepsTheOthers) {
    BitmapData mask(2, 1, true, 0);
    mask.mutablePixels() = {0x30FFFFFF, 0xC0000000};
    BitmapData img(3, 1, true, 0xFF112233);
    // The target point shifts the copy by one: alpha 0x30 goes to pixel 1, 0xC0 to pixel 2, and
    // pixel 0 lies outside the copied area.
    img.copyChannel(mask, {0, 0, 2, 1}, {1, 0}, BitmapData::ALPHA, BitmapData::ALPHA);
    EXPECT_EQ(img.pixels(), (std::vector<uint32_t>{0xFF112233, 0x30112233, 0xC0112233}));
    img.copyChannel(mask, {0, 0, 1, 1}, {0, 0}, BitmapData::RED, BitmapData::BLUE);
    EXPECT_EQ(img.getPixel32(0, 0), 0xFF1122FFu);
    // Source and destination may be the same image: the green byte 0x22 of pixel 0 replaces the
    // alpha 0xC0 of pixel 2.
    img.copyChannel(img, {0, 0, 1, 1}, {2, 0}, BitmapData::GREEN, BitmapData::ALPHA);
    EXPECT_EQ(img.getPixel32(2, 0), 0x22112233u);

    LogCapture log;
    const auto before = img.pixels();
    img.copyChannel(mask, {0, 0, 2, 1}, {0, 0}, 3, BitmapData::ALPHA);
    EXPECT_TRUE(log.contains("3 is not a channel"));
    EXPECT_EQ(img.pixels(), before);
    // An opaque image keeps its alpha.
    BitmapData opaque(1, 1, false, 0x00ABCDEF);
    // The mask's alpha here is 0x30, which would show up in the result if the opaque image
    // accepted it.
    opaque.copyChannel(mask, {0, 0, 1, 1}, {0, 0}, BitmapData::ALPHA, BitmapData::ALPHA);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);
}

TEST(BitmapDataPixels, DrawMapsPixelCentresThroughTheMatrix) {
    const BitmapData src = numbered(3, 2);
    struct Case {
        const char* what;
        Matrix matrix;
        int w, h;
        // Expected (x, y) of the source pixel at each target pixel, -1 where nothing is drawn.
        std::vector<int> sourceX, sourceY;
    };
    // The matrix leads from source to target, so the source pixel is found by taking a target
    // pixel's centre back through the inverse. Halved, target (0, 0) has its centre at 0.5, which
    // is 1.0 in the source and picks pixel (1, 1). Target (1, 0) goes back to x = 3.0, just past
    // the last column, and stays empty.
    const Case cases[] = {
        {"moved by (1, 1)",
         {1, 0, 0, 1, 1, 1},
         4,
         3,
         {-1, -1, -1, -1, -1, 0, 1, 2, -1, 0, 1, 2},
         {-1, -1, -1, -1, -1, 0, 0, 0, -1, 1, 1, 1}},
        {"mirrored left to right", {-1, 0, 0, 1, 3, 0}, 3, 2, {2, 1, 0, 2, 1, 0}, {0, 0, 0, 1, 1, 1}},
        {"mirrored top to bottom", {1, 0, 0, -1, 0, 2}, 3, 2, {0, 1, 2, 0, 1, 2}, {1, 1, 1, 0, 0, 0}},
        {"doubled",
         {2, 0, 0, 2, 0, 0},
         6,
         4,
         {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"halved", {0.5, 0, 0, 0.5, 0, 0}, 2, 1, {1, -1}, {1, -1}},
    };
    for (const auto& c : cases) {
        BitmapData dst(c.w, c.h, true, 0);
        dst.draw(src, c.matrix);
        for (int i = 0; i < c.w * c.h; ++i) {
            // The tables run row by row, hence the remainder for x and the quotient for y. Every
            // source pixel is opaque, so a 0 can only mean that nothing was drawn.
            uint32_t want = c.sourceX[i] < 0 ? 0u : src.getPixel32(c.sourceX[i], c.sourceY[i]);
            EXPECT_EQ(dst.getPixel32(i % c.w, i / c.w), want) << c.what << " pixel " << i;
        }
    }
}

TEST(BitmapDataPixels, DrawTurnsAQuarterAndSkipsSingularMatrices) {
    const BitmapData src = numbered(2, 1);
    BitmapData dst(1, 2, true, 0);
    Matrix turn;
    turn.rotate(std::numbers::pi / 2);  // (x, y) -> (-y, x)
    // The turn sends the centre (0.5, 0.5) to (-0.5, 0.5), and the move brings it back into column
    // 0. In the opposite order the image would end up left of the target.
    turn.translate(1, 0);
    dst.draw(src, turn);
    EXPECT_EQ(dst.getPixel32(0, 0), src.getPixel32(0, 0));
    EXPECT_EQ(dst.getPixel32(0, 1), src.getPixel32(1, 0));
    BitmapData untouched(2, 2, true, 0x12345678);
    untouched.draw(src, {0, 0, 0, 0, 0, 0});
    untouched.draw(src, {1, 0, 0, 1, NAN, 0});
    // This matrix does have an inverse, but its offset lies far beyond what an int can hold.
    untouched.draw(src, {1, 0, 0, 1, 1e300, 0});
    EXPECT_EQ(untouched.pixels(), std::vector<uint32_t>(4, 0x12345678));
}

TEST(BitmapDataPixels, DrawBlendModesCombineWithWhatIsBelow) {
    struct Case {
        BlendMode mode;
        uint32_t src, dst, expected;
    };
    // Colour channels are combined one by one and held within 0 to 255. For ADD, 0x80 + 0x10 is
    // 0x90 while 0xF0 + 0x20 stops at 0xFF; for SUBTRACT, 0x10 - 0x30 stops at 0. ERASE and ALPHA
    // use only the source's alpha, and a pixel that loses all its alpha becomes plain 0, colour
    // included.
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFF102030, 0xFF808080, 0xFF102030},
        {BlendMode::NORMAL, 0x00102030, 0xFF808080, 0xFF808080},
        {BlendMode::LAYER, 0xFF102030, 0xFF808080, 0xFF102030},
        {BlendMode::ADD, 0xFF102030, 0xFF80F0F0, 0xFF90FFFF},
        {BlendMode::SUBTRACT, 0xFF102030, 0xFF80F010, 0xFF70D000},
        {BlendMode::MULTIPLY, 0xFFFF8000, 0xFF80FF80, 0xFF808000},
        {BlendMode::SCREEN, 0xFF000000, 0xFF336699, 0xFF336699},
        {BlendMode::SCREEN, 0xFFFFFFFF, 0xFF336699, 0xFFFFFFFF},
        {BlendMode::DARKEN, 0xFF10F010, 0xFF808080, 0xFF108010},
        {BlendMode::LIGHTEN, 0xFF10F010, 0xFF808080, 0xFF80F080},
        {BlendMode::ERASE, 0xFF000000, 0xFF808080, 0x00000000},
        {BlendMode::ERASE, 0x00FFFFFF, 0xFF808080, 0xFF808080},
        {BlendMode::ALPHA, 0x00FFFFFF, 0xFF808080, 0x00000000},
        {BlendMode::INVERT, 0xFFFFFFFF, 0xFF00FF33, 0xFFFF00CC},
        {BlendMode::DIFFERENCE, 0xFFFFFFFF, 0xFF00FF33, 0xFFFF00CC},
    };
    for (const auto& c : cases) {
        BitmapData src(1, 1, true, c.src), dst(1, 1, true, c.dst);
        dst.draw(src, Matrix{}, c.mode);
        EXPECT_EQ(dst.getPixel32(0, 0), c.expected)
            << toString(c.mode) << " " << std::hex << c.src << " over " << c.dst;
    }
    // Half erased: the alpha halves, the colour stays.
    BitmapData half(1, 1, true, 0x80000000), img(1, 1, true, 0xFF406080);
    // The alpha left is 255 - 128 = 127, or 0x7F.
    img.draw(half, Matrix{}, BlendMode::ERASE);
    EXPECT_EQ(img.getPixel32(0, 0), 0x7F406080u);
}

TEST(BitmapDataPixels, SmoothingBlendsNeighboursWithoutBleedingTransparentColour) {
    BitmapData src(2, 1, true, 0);
    src.mutablePixels() = {0xFF000000, 0xFFFFFFFF};
    BitmapData sharp(4, 1, true, 0), smooth(4, 1, true, 0);
    sharp.draw(src, {2, 0, 0, 1, 0, 0});
    // The first centre, 0.25, lies left of the first source pixel's own centre at 0.5, so the edge
    // pixel is used alone. A quarter of 255 is 63.75 and rounds to 0x40.
    smooth.draw(src, {2, 0, 0, 1, 0, 0}, BlendMode::NORMAL, true);
    EXPECT_EQ(sharp.pixels(), (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}));
    // Centres at 0.25, 0.75, 1.25, 1.75 of the source: weights 0, 1/4, 3/4, 1 of the white pixel.
    EXPECT_EQ(smooth.pixels(), (std::vector<uint32_t>{0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}));
    // A transparent neighbour lowers the alpha but adds none of its colour.
    BitmapData edge(2, 1, true, 0);
    edge.mutablePixels() = {0xFFFF0000, 0x0000FF00};
    BitmapData out(4, 1, true, 0);
    out.draw(edge, {2, 0, 0, 1, 0, 0}, BlendMode::NORMAL, true);
    // Colours are weighted by their alpha: three quarters of opaque red give alpha 191 (0xBF) and
    // leave red at 0xFF. Averaging the raw bytes would mix in green.
    EXPECT_EQ(out.getPixel32(1, 0), 0xBFFF0000u);
    EXPECT_EQ(out.getPixel32(3, 0), 0u);
}

TEST(BitmapDataPixels, DrawOntoItselfReadsTheOldPixels) {
    BitmapData img = numbered(3, 1);
    const auto before = img.pixels();
    // Mirroring in place would fill pixel 0 first and then read it back for pixel 2, which would
    // keep its old value instead of taking that of pixel 0.
    img.draw(img, {-1, 0, 0, 1, 3, 0});
    EXPECT_EQ(img.pixels(), (std::vector<uint32_t>{before[2], before[1], before[0]}));
}

}  // namespace
