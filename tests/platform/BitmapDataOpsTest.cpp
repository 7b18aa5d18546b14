// CPU-side image operations: clipping, alpha merging, copies and disposal.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

using namespace platform;

namespace {

// The rectangle covers columns -2 to 1 and rows 1 to 10, so on the 4 × 3 image only columns 0 and
// 1 of rows 1 and 2 are written. On an opaque image the alpha byte of the colour gives way to
// 0xFF: 0x00123456 is stored as 0xFF123456.
TEST(BitmapDataOps, FillRectClipsToTheImageAndKeepsOpaqueImagesOpaque) {
    BitmapData img(4, 3, true, 0);
    img.fillRect({-2, 1, 4, 10}, 0x80FF0000);
    EXPECT_EQ(img.getPixel32(0, 0), 0u);
    EXPECT_EQ(img.getPixel32(1, 2), 0x80FF0000u);
    EXPECT_EQ(img.getPixel32(2, 1), 0u);
    BitmapData opaque(2, 2, false, 0);
    opaque.fillRect({0, 0, 1, 1}, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
    // Nonsense rectangles change nothing and do not crash.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    uint64_t before = img.version();
    img.fillRect({nan, 0, 2, 2}, 0xFFFFFFFF);
    img.fillRect({0, 0, -3, 2}, 0xFFFFFFFF);
    img.fillRect({inf, -inf, inf, inf}, 0xFFFFFFFF);
    EXPECT_EQ(img.getPixel32(3, 0), 0u);
    // A fill that writes no pixel must leave the version alone, so that the number moves only with
    // a real change.
    EXPECT_EQ(img.version(), before);
}

TEST(BitmapDataOps, CopyPixelsClipsTheSourceToBothImages) {
    // The source is smaller than the area asked for (a placeholder smaller than its frame grid).
    BitmapData src(2, 2, true, 0xFF00FF00);
    src.setPixel32(1, 1, 0xFFFF0000);
    BitmapData dst(4, 4, true, 0xFF000000);
    // Source (0, 0) lands at 1 - (-1) = 2 in both directions. Cutting the rectangle's left and top
    // edges must move the target point by the same amount, or the pixels would start at (1, 1).
    dst.copyPixels(src, {-1, -1, 8, 8}, {1, 1});
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF000000u);  // (-1, -1) of the source does not exist
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFFFF0000u);
    // Past the destination's edges: only the overlap is written.
    dst.copyPixels(src, {0, 0, 2, 2}, {-1, 3});
    EXPECT_EQ(dst.getPixel32(0, 3), 0xFF00FF00u);  // source (1, 0)
    EXPECT_EQ(dst.getPixel32(1, 3), 0xFF000000u);  // source (2, 0) does not exist
}

TEST(BitmapDataOps, CopyPixelsReplacesOrMergesAlpha) {
    BitmapData src(1, 1, true, 0x80FF0000);
    BitmapData dst(2, 1, true, 0xFF0000FF);
    dst.copyPixels(src, {0, 0, 1, 1}, {0, 0});
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    // With alpha 0x80 over opaque blue, red becomes 255 × 128/255 = 128 and blue keeps the
    // remaining 127. The tolerance of 1 below leaves room for rounding.
    dst.copyPixels(src, {0, 0, 1, 1}, {1, 0}, true);
    uint32_t merged = dst.getPixel32(1, 0);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((merged >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(merged & 0xFF), 127, 1);
    // Merging onto transparent keeps the source's colour, not a darkened one.
    BitmapData clear(1, 1, true, 0);
    clear.copyPixels(src, {0, 0, 1, 1}, {0, 0}, true);
    EXPECT_EQ(clear.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapDataOps, CopyWithinOneImageHandlesOverlap) {
    BitmapData img(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) img.setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    // Shifted right by one, a plain left-to-right copy would read pixels it had just written and
    // spread pixel 0 over the whole row.
    img.copyPixels(img, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(img.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(img.getPixel32(2, 0), 0xFF000001u);
    EXPECT_EQ(img.getPixel32(3, 0), 0xFF000002u);
}

TEST(BitmapDataOps, CloneIsIndependentAndDisposeEmpties) {
    BitmapData img(3, 2, true, 0xFF112233);
    auto copy = img.clone();
    EXPECT_NE(copy->serial(), img.serial());
    copy->setPixel32(0, 0, 0);
    EXPECT_EQ(img.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(copy->width(), 3);

    std::vector<uint64_t> released;
    // The listener is static and holds a reference to the local vector, so it is cleared again
    // before the vector goes out of scope.
    BitmapData::setReleaseListener([&](uint64_t s) { released.push_back(s); });
    uint64_t before = img.version();
    img.dispose();
    BitmapData::setReleaseListener(nullptr);
    EXPECT_EQ(img.width(), 0);
    EXPECT_EQ(img.height(), 0);
    EXPECT_GT(img.version(), before);
    EXPECT_EQ(img.getPixel32(0, 0), 0u);
    // Exactly one report is expected, and the serial can still be read after disposal.
    EXPECT_EQ(released, std::vector<uint64_t>{img.serial()});
    img.fillRect({0, 0, 5, 5}, 0xFFFFFFFF);  // harmless on a disposed image
}

TEST(BitmapDataOps, SavingAnEmptyImageOrToABadPathFailsWithALogLine) {
    BitmapData empty(0, 0);
    EXPECT_FALSE(empty.savePNG("/tmp/never-written.png"));
    BitmapData img(1, 1);
    // This image does have a pixel, so the missing folder is the only reason left to fail.
    EXPECT_FALSE(img.savePNG("/nonexistent-folder/x.png"));
}

}  // namespace
