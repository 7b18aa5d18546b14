// Bitmap animations: the frame cell copied into the animation's own bitmap, the shared frame
// clock driving it, the one-frame case, the live frame image, and grids of no columns or rows.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TileTestSupport.h"
#include "graphics/BitmapAnimation.h"

using namespace zentrel;

namespace {

// 3 × 2 frames of 32 × 32, frame i filled with colour 0xFF0000i0 + i.
std::shared_ptr<platform::BitmapData> frames() {
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 6; ++i) colours.push_back(0xFF000000u | (i + 1) << 4);
    return tiletest::solidTiles(3, 2, 32, 32, colours);
}

uint32_t frameColour(int i) {
    return 0xFF000000u | static_cast<uint32_t>(i + 1) << 4;
}

}  // namespace

TEST(BitmapAnimation, ShowsTheCellOfTheCurrentFrame) {
    tiletest::ViewGuard view({864, 480, 864, 480, 0, 0}, 1);
    const std::vector<int> durations{100, 100, 100, 100, 100, 100};
    BitmapAnimation anim(frames(), 6, 3, 2, &durations, true, nullptr);
    EXPECT_EQ(anim.frameWidth, 32);
    EXPECT_EQ(anim.frameHeight, 32);
    EXPECT_EQ(anim.x, -16);
    EXPECT_EQ(anim.y, -16);
    EXPECT_FALSE(anim.isFinished());
    auto image = anim.getCurrentImage();
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->getPixel32(31, 31), frameColour(0));

    anim.setFrame(4);
    EXPECT_TRUE(anim.needsBitmapUpdate());
    anim.updateBitmap();
    EXPECT_FALSE(anim.needsBitmapUpdate());
    EXPECT_EQ(anim.region.x, 32);
    EXPECT_EQ(anim.region.y, 32);
    EXPECT_EQ(anim.getCurrentImage(), image);  // the same live image
    EXPECT_EQ(image->getPixel32(0, 0), frameColour(4));

    // The clock: 100 ms stays, the next update moves on; past the last frame it loops.
    anim.setFrame(5);
    anim.update(100);
    EXPECT_EQ(anim.getCurrentFrame(), 5);
    anim.update(1);
    EXPECT_EQ(anim.getCurrentFrame(), 0);
    anim.updateBitmap();
    EXPECT_EQ(image->getPixel32(5, 5), frameColour(0));
    // Own durations on the first write; the shared list stays.
    anim.setFrameDuration(0, 7);
    EXPECT_EQ(anim.getFrameDurations()[0], 7);
    EXPECT_EQ(durations[0], 100);
}

TEST(BitmapAnimation, OneFrameIsFinishedAtOnceAndBadGridsDoNotFail) {
    tiletest::ViewGuard view({864, 480, 864, 480, 0, 0}, 1);
    const std::vector<int> one{50};
    BitmapAnimation single(frames(), 1, 1, 1, &one, false, nullptr);
    EXPECT_TRUE(single.isFinished());
    single.reset();
    EXPECT_FALSE(single.isFinished());

    struct Case {
        const char* name;
        std::shared_ptr<platform::BitmapData> image;
        int across, down;
    } cases[] = {{"no columns", frames(), 0, 2}, {"no rows", frames(), 3, 0}, {"no image", nullptr, 3, 2}};
    for (const Case& c : cases) {
        BitmapAnimation anim(c.image, 6, c.across, c.down, &one, true, nullptr);
        anim.setFrame(0);
        anim.update(60);
        anim.updateBitmap();
        EXPECT_NE(anim.getCurrentImage(), nullptr) << c.name;
    }
}
