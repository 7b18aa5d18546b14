// The colour filter values the scripting interface builds, applied to an actor: each kind is
// understood, and the pixels come out as the filter's numbers say.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../io/DataFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "graphics/SheetAnimation.h"
#include "platform/BitmapData.h"

using namespace zentrel;

namespace {

const std::vector<int> filterDurations{100};

class ScriptFiltersOnActorTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Engine::SCALE = 1;
    }
    // The pixel `before` after the filter, through a new actor's one-frame sheet.
    uint32_t filtered(uint32_t before, const platform::Value& filter) {
        auto image = std::make_shared<platform::BitmapData>(1, 1, true, before);
        ActorArgs a;
        a.physicsMode = 2;
        auto actor = Actor::create(a);
        sheet = SheetAnimation::create(image, 1, 1, 1, &filterDurations, false, nullptr);
        actor->addAnimation("still", sheet);
        actor->setFilter({filter});
        return sheet->getBitmap()->getPixel32(0, 0);
    }
    std::shared_ptr<SheetAnimation> sheet;
};

TEST_F(ScriptFiltersOnActorTest, PixelFiltersOfEveryKind) {
    struct Case {
        const char* what;
        platform::Value filter;
        uint32_t before, after;
    };
    const Case cases[] = {
        {"negative", Script::createNegativeFilter(), 0xFF102030, 0xFFEFDFCF},
        {"grayscale", Script::createGrayscaleFilter(), 0xFF0A143C, 0xFF1E1E1E},
        // Sepia of grey 100: each row sums to 1, plus 30 red and 20 green.
        {"sepia", Script::createSepiaFilter(), 0xFF646464, 0xFF827864},
        {"sepia keeps alpha", Script::createSepiaFilter(), 0x80646464, 0x80827864},
        {"saturation 0 of white", Script::createSaturationFilter(0), 0xFFFFFFFF, 0xFFFFFFFF},
        {"brightness 100 of black", Script::createBrightnessFilter(100), 0xFF000000, 0xFFFFFFFF},
        {"an invisible pixel is never changed", Script::createSepiaFilter(), 0x00000000, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filtered(c.before, c.filter), c.after) << c.what;
    }
}

TEST_F(ScriptFiltersOnActorTest, TintColourAndAmount) {
    filtered(0xFFFFFFFF, Script::createTintFilter(0xFF8000));
    EXPECT_TRUE(sheet->tint);
    EXPECT_DOUBLE_EQ(sheet->redValue, 1);
    EXPECT_DOUBLE_EQ(sheet->greenValue, 128 / 255.0);
    EXPECT_DOUBLE_EQ(sheet->blueValue, 0);
    // Half the amount lifts every channel by a half, up to 1.
    filtered(0xFFFFFFFF, Script::createTintFilter(0xFF4000, 0.5));
    EXPECT_DOUBLE_EQ(sheet->redValue, 1);
    EXPECT_DOUBLE_EQ(sheet->greenValue, 64 / 255.0 + 0.5);
    EXPECT_DOUBLE_EQ(sheet->blueValue, 0.5);
}

}  // namespace
