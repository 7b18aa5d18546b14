// An actor's blend mode, colour filters and order among the children of its layer. Filters are
// checked on the pixels of the actor's sheet images; other actors sharing the image keep theirs.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../io/DataFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/SheetAnimation.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "platform/Value.h"

using namespace zentrel;
using platform::Value;
using platform::ValueList;

namespace {

// A sheet animation of its own kind, which the actor's blends and filters leave alone.
class OwnSheetAnimation : public SheetAnimation {
public:
    using SheetAnimation::SheetAnimation;
};

// One duration for each of the two frames. The sheets get the address of this vector, so it has
// static storage and outlives each of them.
const std::vector<int> durations{100, 100};

// Wraps the entries as one filter inside the outer list that setFilter takes:
// filter({"NegativeFilter"}) is a list holding the list ["NegativeFilter"]. So filter({}) is not
// an empty list but a list with one empty filter in it.
ValueList filter(ValueList entries) {
    return {Value::list(std::move(entries))};
}

// Gives one actor two animations over the same image: a plain sheet animation, which looks apply
// to, and one of a derived kind, which they must leave alone. Comparing the two shows both halves
// of the rule in one test.
class ActorLooksTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Engine::SCALE = 1;
        fresh();
    }
    // A new actor over a new image: two 2 × 2 frames side by side.
    void fresh() {
        // Opaque black, 4 pixels wide, so the second frame starts at x = 2.
        image = std::make_shared<platform::BitmapData>(4, 2, true, 0xFF000000);
        ActorArgs a;
        a.physicsMode = 2;
        actor = Actor::create(a);
        sheet = SheetAnimation::create(image, 2, 2, 1, &durations, false, nullptr);
        actor->addAnimation("walk", sheet);
        // It has a tilesheet of its own but the same image object, so a filter writing into the
        // shared pixels would show here too.
        other = std::make_shared<OwnSheetAnimation>(std::make_shared<platform::Tilesheet>(image), &durations,
                                                    2, 2, false, nullptr);
        actor->addAnimation("other", other);
    }
    // Reads through the sheet's current bitmap, which is the shared image at first and the actor's
    // own copy once a pixel filter has run. The point (1, 1) lies in the first frame.
    uint32_t pixel() { return sheet->getBitmap()->getPixel32(1, 1); }

    std::shared_ptr<platform::BitmapData> image;
    std::shared_ptr<Actor> actor;
    std::shared_ptr<SheetAnimation> sheet;
    std::shared_ptr<OwnSheetAnimation> other;
};

// Runs each filter on one pixel of a fresh actor, then checks that the result went into a copy
// with the same frame layout while the shared image kept its pixel.
TEST_F(ActorLooksTest, PixelFiltersRewriteTheActorsOwnCopy) {
    struct Case {
        const char* what;
        ValueList filter;
        uint32_t before, after;
    };
    // The negative takes each colour channel from 255: 0x10, 0x20, 0x30 give 0xEF, 0xDF, 0xCF. The
    // grey of 10, 20, 60 is 90 / 3 = 30, or 0x1E. A matrix row has five entries, the fifth being
    // an amount added to the channel.
    const Case cases[] = {
        {"negative", {"NegativeFilter"}, 0xFF102030, 0xFFEFDFCF},
        {"negative keeps the alpha", {"NegativeFilter"}, 0x80000000, 0x80FFFFFF},
        {"an invisible pixel is never changed", {"NegativeFilter"}, 0x00102030, 0x00102030},
        // Grayscale is the mean of the channels: a grey stays itself, white stays white.
        {"grayscale of a grey", {"GrayscaleFilter"}, 0xFF646464, 0xFF646464},
        {"grayscale of white", {"GrayscaleFilter"}, 0xFFFFFFFF, 0xFFFFFFFF},
        {"grayscale of a colour", {"GrayscaleFilter"}, 0xFF0A143C, 0xFF1E1E1E},
        // Red 200 + 54.5 = 254.5 gives 255; green 0.9 gives 0; blue 1.0 gives 1.
        {"matrix cut-offs",
         {"ColorMatrixFilter", 1, 0, 0, 0, 54.5, 0, 0, 0, 0, 0.9, 0, 0, 0, 0, 1.0},
         0xFFC80000,
         0xFFFF0001},
        // Every row reads the channels as they were before the filter: a swap of red and blue.
        {"matrix rows read the old pixel",
         {"ColorMatrixFilter", 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
         0xFF102030,
         0xFF302010},
        {"absent matrix entries are 0", {"ColorMatrixFilter", 0.5}, 0xFF806040, 0xFF400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filters add up on one actor, so each case needs a new one.
        fresh();
        // Written after the sheet was built, yet the filter sees it, because the sheet still holds
        // this very image.
        image->setPixel32(1, 1, c.before);
        actor->setFilter(filter(c.filter));
        EXPECT_EQ(pixel(), c.after);
        EXPECT_NE(sheet->getBitmap(), image);
        EXPECT_EQ(image->getPixel32(1, 1), c.before) << "the shared image is untouched";
        EXPECT_EQ(other->getBitmap(), image) << "another kind of animation keeps its sheet";
        // The copy must be cut into the same frames: two tiles, the second at x = 2.
        EXPECT_EQ(sheet->tilesheet->numTiles(), 2);
        EXPECT_EQ(sheet->tilesheet->tileRect(1).x, 2);
    }
}

// Each filter works on the result of the one before. 0x102030 becomes 0xEFDFCF, whose mean is (239
// + 223 + 207) / 3 = 223 = 0xDF, and its negative is 0x20. A grayscale taken from the original
// pixel would give 0x20 already at the second step.
TEST_F(ActorLooksTest, PixelFiltersAddUpAndClearFiltersUndoesThem) {
    image->setPixel32(1, 1, 0xFF102030);
    actor->setFilter(filter({"NegativeFilter"}));
    actor->setFilter(filter({"GrayscaleFilter"}));
    EXPECT_EQ(pixel(), 0xFFDFDFDF);
    actor->setFilter(filter({"NegativeFilter"}));
    EXPECT_EQ(pixel(), 0xFF202020);
    actor->clearFilters();
    EXPECT_EQ(pixel(), 0xFF102030);
    // Clearing restores the pixels but leaves the backup flag set.
    EXPECT_TRUE(actor->animsBackedUp);
}

TEST_F(ActorLooksTest, TintAndBlend) {
    struct Case {
        const char* what;
        ValueList tint;
        double r, g, b;
    };
    // The expected values fit colour + (1 - amount), capped at 1. For red 0.8 at amount 0.75 that
    // is 1.05, cut to 1, while green and blue become 0.25. At amount 0 each channel reaches 1.
    const Case cases[] = {
        {"amount 0 is no tint", {"TintFilter", 0.8, 0.0, 0.2, 0.0}, 1, 1, 1},
        {"amount 1 is the plain colour", {"TintFilter", 0.8, 0.0, 0.2, 1.0}, 0.8, 0.0, 0.2},
        {"three-quarter red", {"TintFilter", 0.8, 0.0, 0.0, 0.75}, 1, 0.25, 0.25},
        {"absent entries are 0", {"TintFilter"}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        image->setPixel32(1, 1, 0xFF102030);
        actor->setFilter(filter(c.tint));
        EXPECT_TRUE(actor->tint);
        EXPECT_TRUE(sheet->tint);
        EXPECT_DOUBLE_EQ(sheet->redValue, c.r);
        EXPECT_DOUBLE_EQ(sheet->greenValue, c.g);
        EXPECT_DOUBLE_EQ(sheet->blueValue, c.b);
        EXPECT_FALSE(other->tint);
        EXPECT_EQ(sheet->getBitmap(), image) << "a tint leaves the sheet alone";
        EXPECT_EQ(pixel(), 0xFF102030u);
    }
    // Blends apply to untinted drawing only: the tinted record keeps its colours.
    actor->setBlendMode("ADD");
    // The last case left a tint of 1, 1, 1. It alters no colour but still counts as a tint, so the
    // blend name changes while the tint flag stays.
    EXPECT_EQ(sheet->blendName, "ADD");
    EXPECT_EQ(other->blendName, "NORMAL");
    actor->resetBlendMode();
    EXPECT_EQ(sheet->blendName, "NORMAL");
    EXPECT_TRUE(sheet->tint);
    EXPECT_DOUBLE_EQ(sheet->data[3], 1);
    actor->clearFilters();
    EXPECT_FALSE(actor->tint) << "no tint is applied any more";
    // Looked up by name, the member must agree with the field after the clear.
    const platform::Member* byName = actor->memberTable().find("tint");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->get(*actor), Value(false));
    actor->setBlendMode("MULTIPLY");
    EXPECT_FALSE(sheet->tint);
    EXPECT_EQ(SheetAnimation::blendFlags(sheet->blendName), 0x20004);
}

// Three malformed shapes: no filter at all, an entry that is a number instead of a list, and a
// filter list without a name.
TEST_F(ActorLooksTest, AFilterListWithoutAFilterIsLoggedAndChangesNothing) {
    for (const ValueList& bad : {ValueList{}, ValueList{Value(3)}, filter({})}) {
        // Emptied in each round, so that every bad list has to log its own message.
        log.clear();
        actor->setFilter(bad);
        EXPECT_FALSE(actor->tint);
        // Still false, so the list is turned down before any backup is made.
        EXPECT_FALSE(actor->animsBackedUp);
        EXPECT_EQ(sheet->getBitmap(), image);
        EXPECT_TRUE(log.contains("setFilter"));
    }
}

TEST_F(ActorLooksTest, OrderAmongTheLayersActors) {
    struct Case {
        const char* what;
        int start;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*move)(Actor&);
        int end;
    };
    const Case cases[] = {
        {"to the bottom", 2, [](Actor& a) { a.moveToBottom(); }, 0},
        {"to the top", 1, [](Actor& a) { a.moveToTop(); }, 3},
        {"down", 2, [](Actor& a) { a.moveDown(); }, 1},
        {"down from the bottom stays", 0, [](Actor& a) { a.moveDown(); }, 0},
        {"up", 1, [](Actor& a) { a.moveUp(); }, 2},
        {"up from the top stays", 3, [](Actor& a) { a.moveUp(); }, 3},
        {"a negative index is the back", 2, [](Actor& a) { a.setZIndex(-3); }, 0},
        {"a large index is the front", 1, [](Actor& a) { a.setZIndex(99); }, 3},
        {"an index within", 0, [](Actor& a) { a.setZIndex(2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Sprite layer;
        for (int i = 0; i < 4; ++i) layer.addChild(std::make_shared<platform::Sprite>());
        layer.addChildAt(actor, c.start);
        // With the actor there are five children. The last is dropped to leave four, and as no
        // case starts beyond index 3, it is always one of the plain sprites.
        layer.removeChildAt(4);
        c.move(*actor);
        EXPECT_EQ(actor->getZIndex(), c.end);
        EXPECT_EQ(layer.numChildren(), 4);
    }
    auto loose = Actor::create(ActorArgs{});
    loose->moveToTop();  // no parent: nothing to order
    // Without a parent the index is -1, and moveToTop has returned without effect.
    EXPECT_EQ(loose->getZIndex(), -1);
}

}  // namespace
