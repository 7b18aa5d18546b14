// The bitmap wrapper: picture position apart from the pivot, origin changes and smoothing.

#include <gtest/gtest.h>

#include <memory>

#include "graphics/BitmapWrapper.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"

using namespace zentrel;

namespace {

// Checks how the wrapper splits a picture's position between itself and its bitmap. The wrapper's
// x and y hold the pivot, the child bitmap sits at minus the origin, and imgX and imgY are the sum
// of the two. Later tests take this helper's fresh 32 by 16 bitmap at origin 0 and repeat the
// arithmetic through members reached by name.
std::shared_ptr<BitmapWrapper> wrapper() {
    auto bmp = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(32, 16));
    return std::make_shared<BitmapWrapper>(bmp);
}

TEST(BitmapWrapper, HoldsItsBitmapAsTheOnlyChild) {
    auto w = wrapper();
    EXPECT_EQ(w->numChildren(), 1);
    EXPECT_EQ(w->getChildAt(0), w->img.get());
    EXPECT_EQ(w->img->x, 0);
    EXPECT_EQ(w->className(), "com.zentrel.graphics.BitmapWrapper");
    // A null bitmap still gives a wrapper that can be placed.
    BitmapWrapper empty(nullptr);
    ASSERT_NE(empty.img, nullptr);
    empty.set_smoothing(true);
    EXPECT_TRUE(empty.get_smoothing());
}

TEST(BitmapWrapper, OriginMovesThePivotButNotThePicture) {
    auto w = wrapper();
    w->set_imgY(40);
    EXPECT_EQ(w->set_imgX(100), 100);
    EXPECT_EQ(w->x, 100);
    EXPECT_EQ(w->img->x, 0);

    // Pivot and child move by opposite amounts: x goes 100 + 16 = 116 while the child goes to -16,
    // so imgX still reads 116 - 16 = 100.
    w->setOrigin(16, 8);
    EXPECT_EQ(w->x, 116);
    EXPECT_EQ(w->y, 48);
    EXPECT_EQ(w->img->x, -16);
    EXPECT_EQ(w->img->y, -8);
    EXPECT_EQ(w->get_imgX(), 100);
    EXPECT_EQ(w->get_imgY(), 40);
    // The picture's left edge in the parent is unchanged.
    EXPECT_EQ(w->x + w->img->x, 100);

    // With an origin set, the setter must add it back: 100 + 16 gives 116, not 100.
    EXPECT_EQ(w->set_imgX(100), 100);
    EXPECT_EQ(w->x, 116);
    // A second origin change moves by the difference only.
    w->setOrigin(4, 2);
    // From origin 16 to 4 is -12, so 116 becomes 104; vertically 48 + (2 - 8) = 42.
    EXPECT_EQ(w->x, 104);
    EXPECT_EQ(w->y, 42);
    EXPECT_EQ(w->x + w->img->x, 100);
    EXPECT_EQ(w->y + w->img->y, 40);
}

TEST(BitmapWrapper, SmoothingIsTheBitmapsOwn) {
    auto w = wrapper();
    EXPECT_FALSE(w->get_smoothing());
    EXPECT_TRUE(w->set_smoothing(true));
    EXPECT_TRUE(w->img->smoothing);
    // Written behind the wrapper's back, to show that the getter reads the bitmap and keeps no
    // copy.
    w->img->smoothing = false;
    EXPECT_FALSE(w->get_smoothing());
}

TEST(BitmapWrapper, MembersByNameGoThroughTheAccessors) {
    auto w = wrapper();
    w->setOrigin(10, 0);
    ASSERT_TRUE(w->setProperty("imgX", platform::Value(50.0)));
    // A plain field write would leave 50 here; the accessor adds the origin of 10.
    EXPECT_EQ(w->x, 60);
    EXPECT_EQ(w->getProperty("imgX").asFloat(), 50);
    ASSERT_TRUE(w->setProperty("smoothing", platform::Value(true)));
    EXPECT_TRUE(w->img->smoothing);
    EXPECT_EQ(w->getProperty("offsetX").asFloat(), 10);
    w->callMethod("setOrigin", {platform::Value(0.0), platform::Value(0.0)});
    EXPECT_EQ(w->x, 50);
    EXPECT_EQ(w->callMethod("get_imgX", {}).asFloat(), 50);
    EXPECT_NE(w->getProperty("img").objectRef(), nullptr);
}

}  // namespace
