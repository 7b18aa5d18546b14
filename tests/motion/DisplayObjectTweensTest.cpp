// Colour, sound and filter tweens on the platform's own display objects: a colour tween on a
// sprite changes the pixels drawn (offscreen, read back).

#include <memory>

#include "../platform/StageFixture.h"
#include "TweenFixture.h"
#include "motion/EffectsOptions.h"
#include "motion/TransformOptions.h"
#include "motion/easing/Linear.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace tweentest {

namespace {

using testsupport::colorNear;

// A bitmap filter with one numeric member, as a filter list holds them.
struct Blur : platform::MemberObject {
    double blurX = 0;
    std::string className() const override { return "BlurFilter"; }
    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(),
                                                 {platform::field<&Blur::blurX>("blurX")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

class DisplayObjectTweens : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        stage = testsupport::sharedStage();
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        stage->removeChildren();
        stage->backgroundColor = 0;
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        TweenTest::TearDown();
    }
    uint32_t pixel(int x, int y) { return stage->readPixels()->getPixel32(x, y); }
    platform::Stage* stage = nullptr;
};

// A white square tinted towards red over one second: half way, multipliers 0.5 and a red offset
// of 127.5; at the end, multipliers 0 and the red offset 255. A child square inside it is
// tinted too, and the sprite's alpha is left alone.
TEST_F(DisplayObjectTweens, ColourTweenOnASpriteChangesItsPixels) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->graphics.beginFill(0xFFFFFF);
    sprite->graphics.drawRect(10, 10, 20, 20);
    auto child = std::make_shared<platform::Sprite>();
    child->graphics.beginFill(0x808080);
    child->graphics.drawRect(50, 10, 20, 20);
    sprite->addChild(child);
    stage->addChild(sprite);
    ASSERT_TRUE(colorNear(pixel(20, 20), 0xFFFFFF, 0));

    Actuate::transform(sprite, 1).color(0xFF0000, 1)->ease(Linear::easeNone());
    struct Case {
        int ms;
        uint32_t square, child;
    };
    const Case cases[] = {
        {1000, 0xFFFFFF, 0x808080},  // not started
        {1500, 0xFF8080, 0xC04040},  // 255 × 0.5 + 127.5 (red); 128 × 0.5 + 127.5, 128 × 0.5
        {2000, 0xFF0000, 0xFF0000},  // multipliers 0, offsets the colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        at(c.ms);
        EXPECT_TRUE(colorNear(pixel(20, 20), c.square, 2));
        EXPECT_TRUE(colorNear(pixel(60, 20), c.child, 2));
    }
    EXPECT_EQ(sprite->alpha, 1);
    EXPECT_EQ(sprite->colorTransform.redOffset, 255);
    EXPECT_TRUE(child->colorTransform.isIdentity()) << "the child draws under its parent's, keeping its own";
}

TEST_F(DisplayObjectTweens, ColourAlphaFadesThroughTheColourTransform) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->graphics.beginFill(0xFFFFFF);
    sprite->graphics.drawRect(10, 10, 20, 20);
    stage->addChild(sprite);
    Actuate::transform(sprite, 1).color(0xFFFFFF, 0, 0.5)->ease(Linear::easeNone());
    at(2000);
    EXPECT_EQ(sprite->colorTransform.alphaMultiplier, 0.5);
    EXPECT_TRUE(colorNear(pixel(20, 20), 0x808080, 2));
    EXPECT_EQ(sprite->alpha, 1);
}

TEST_F(DisplayObjectTweens, SoundTweenMovesTheSpritesSoundTransform) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->soundTransform = {0.8, 0.5};
    Actuate::transform(sprite, 1).sound(0.2)->ease(Linear::easeNone());
    at(1500);
    EXPECT_DOUBLE_EQ(sprite->soundTransform.volume, 0.5);
    EXPECT_EQ(sprite->soundTransform.pan, 0) << "a member not tweened keeps a new transform's value";
    at(2000);
    EXPECT_DOUBLE_EQ(sprite->soundTransform.volume, 0.2);
}

TEST_F(DisplayObjectTweens, FilterTweenWritesTheFilterBackIntoTheList) {
    auto sprite = std::make_shared<platform::Sprite>();
    auto blur = std::make_shared<Blur>();
    sprite->filters = {Value(std::static_pointer_cast<platform::Object>(blur))};
    Actuate::effects(sprite, 1)
        .filter(Value("BlurFilter"), props({{"blurX", Value(10.0)}}))
        ->ease(Linear::easeNone());
    at(1500);
    ASSERT_EQ(sprite->filters.size(), 1u);
    auto* held = dynamic_cast<Blur*>(sprite->filters[0].objectRef().get());
    ASSERT_NE(held, nullptr);
    EXPECT_DOUBLE_EQ(held->blurX, 5);
}

}  // namespace

}  // namespace tweentest
