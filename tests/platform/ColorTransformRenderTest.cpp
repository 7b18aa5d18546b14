// Colour transforms drawn through GL and read back, and the display objects' named members
// that tweens and by-name access reach them through.
//
// Tolerance: 2 per 8-bit channel. Offsets reach GL in 127ths of the full channel (within one
// step of 255 of the value asked), and every blend rounds once more.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StageFixture.h"
#include "platform/ColorTransform.h"
#include "platform/SoundTransformObject.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "platform/Transform.h"

using namespace platform;
using testsupport::colorNear;

namespace {

using testsupport::kTolerance;

class ColorTransformRender : public testsupport::StageTest {};

// The transform applies to the object's own drawing and its children's, the child's own first
// and then the parent's; the alpha multiplies with the object's alpha.
TEST_F(ColorTransformRender, AppliesDownTheTreeChildFirst) {
    struct Case {
        const char* name;
        ColorTransform parent, child;
        double childAlpha;
        uint32_t fill;      // the child's fill, drawn on black
        uint32_t expected;  // the child's pixel
    };
    const std::vector<Case> cases = {
        {"identity draws the fill", {}, {}, 1, 0x336699, 0x336699},
        {"multipliers scale each channel", {}, {0.5, 1, 0, 1}, 1, 0xFFFFFF, 0x80FF00},
        // Child first: 128 × 0.5 + 100 = 164 red. The other order would give (128 + 100) × 0.5.
        {"offsets of the parent after the child's multipliers",
         {1, 1, 1, 1, 100},
         {0.5, 0.5, 0.5, 1},
         1,
         0x808080,
         0xA44040},
        {"offsets of the child scaled by the parent's multipliers",
         {0.5, 0.5, 0.5, 1},
         {1, 1, 1, 1, 0, 200},
         1,
         0x000000,
         0x006400},
        {"a negative offset takes a channel away", {}, {1, 1, 1, 1, 0, 0, -255}, 1, 0xFFFFFF, 0xFFFF00},
        {"alpha multiplier and alpha multiply", {1, 1, 1, 0.5}, {}, 0.5, 0xFFFFFF, 0x404040},
        {"offsets show through a transparent multiplier",
         {},
         {1, 1, 1, 0, 0, 0, 0, 255},
         1,
         0xFF0000,
         0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto parent = std::make_shared<Sprite>();
        parent->colorTransform = c.parent;
        auto child = std::make_shared<Sprite>();
        child->colorTransform = c.child;
        child->alpha = c.childAlpha;
        child->graphics.beginFill(c.fill);
        child->graphics.drawRect(10, 10, 20, 20);
        parent->addChild(child);
        stage->addChild(parent);
        EXPECT_TRUE(colorNear(stage->readPixels()->getPixel32(20, 20), c.expected, kTolerance));
    }
}

// Tiles of a sheet (a textured batch) take the transform as fills do. Objects under different
// transforms share draw calls: one for those without colour offsets, one for those with.
TEST_F(ColorTransformRender, TexturedTilesAreTransformedInOneBatch) {
    auto sheet = std::make_shared<Tilesheet>(std::make_shared<BitmapData>(4, 4, true, 0xFF80C0FF));
    sheet->addTileRect({0, 0, 4, 4});
    const std::vector<double> tile{0, 0, 0};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Sprite>();
        sheet->drawTiles(s->graphics, tile);
        s->x = 10 + i * 10;
        s->y = 10;
        stage->addChild(s);
        sprites.push_back(s);
    }
    sprites[1]->colorTransform = ColorTransform(0, 1, 0.5, 1, 50);
    sprites[2]->colorTransform = ColorTransform(1, 1, 1, 1, 0, -64);
    auto pixels = stage->readPixels();
    EXPECT_EQ(stage->drawCalls(), 2);
    EXPECT_TRUE(colorNear(pixels->getPixel32(11, 11), 0x80C0FF, kTolerance));
    EXPECT_TRUE(colorNear(pixels->getPixel32(21, 11), 0x32C080, kTolerance));
    EXPECT_TRUE(colorNear(pixels->getPixel32(31, 11), 0x8080FF, kTolerance));
}

TEST(DisplayObjectMembers, TransformHandsOutCopiesAndAppliesWhatIsAssigned) {
    auto sprite = std::make_shared<Sprite>();
    Value transform = sprite->getProperty("transform");
    auto* t = dynamic_cast<Transform*>(transform.objectRef().get());
    ASSERT_NE(t, nullptr);
    Value first = t->getProperty("colorTransform");
    auto* ct = dynamic_cast<ColorTransform*>(first.objectRef().get());
    ASSERT_NE(ct, nullptr);
    ct->setProperty("redOffset", Value(40.0));
    EXPECT_EQ(sprite->colorTransform.redOffset, 0) << "a read is a copy";
    EXPECT_TRUE(t->setProperty("colorTransform", first));
    EXPECT_EQ(sprite->colorTransform.redOffset, 40);
    ct->setProperty("redOffset", Value(90.0));
    EXPECT_EQ(sprite->colorTransform.redOffset, 40) << "an assignment is a copy";

    sprite.reset();
    EXPECT_TRUE(t->getProperty("colorTransform").isNull()) << "the object is gone";
    t->setProperty("colorTransform", first);  // does nothing, touches nothing
}

TEST(DisplayObjectMembers, SoundTransformAndFiltersAreCopiedInAndOut) {
    Sprite sprite;  // not shared-owned: by-name access works all the same
    Value sound = sprite.getProperty("soundTransform");
    auto* st = dynamic_cast<SoundTransformObject*>(sound.objectRef().get());
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->getProperty("volume"), Value(1.0));
    st->setProperty("pan", Value(-0.5));
    EXPECT_EQ(sprite.soundTransform.pan, 0);
    sprite.setProperty("soundTransform", sound);
    EXPECT_EQ(sprite.soundTransform.pan, -0.5);
    sprite.setProperty("soundTransform", Value(3.0));  // not a sound transform: ignored
    EXPECT_EQ(sprite.soundTransform.pan, -0.5);

    sprite.setProperty("filters", Value::list({Value(1), Value(2)}));
    ASSERT_EQ(sprite.filters.size(), 2u);
    Value read = sprite.getProperty("filters");
    read.listRef()->push_back(Value(3));
    EXPECT_EQ(sprite.filters.size(), 2u) << "a read is a copy";
    sprite.setProperty("filters", Value());
    EXPECT_TRUE(sprite.filters.empty());

    Value viaTransform = sprite.transform()->getProperty("colorTransform");
    ASSERT_NE(viaTransform.objectRef(), nullptr);
    EXPECT_TRUE(sprite.isDisplayObject());
}

}  // namespace
