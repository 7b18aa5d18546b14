// The effect base with the engine's list of passes: effects replace each other on the screen,
// chains read left to right, disable clears every pass, the clock's scale, and the setters'
// values as the passes hold them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../platform/StageFixture.h"
#include "ShaderStageFixture.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Sprite.h"
#include "shaders/BasicShader.h"
#include "shaders/BloomShader.h"
#include "shaders/CSBShader.h"
#include "shaders/GrainShader.h"
#include "shaders/GrayscaleShader.h"
#include "shaders/HueShader.h"
#include "shaders/InvertShader.h"
#include "shaders/SepiaShader.h"
#include "shaders/ShaderFactory.h"
#include "shaders/TintShader.h"

using namespace zentrel;
using namespace shaderstage;

namespace {

constexpr const char* kReplaced =
    "Enabling a shader over an existing shader. Clearing existing shader first.";

class BasicShaderTest : public ShaderStageTest {
protected:
    size_t replacedLines() const {
        size_t n = 0;
        for (const auto& t : log.texts()) n += t.find(kReplaced) != std::string::npos;
        return n;
    }
};

TEST_F(BasicShaderTest, EffectsReplaceEachOther) {
    GrayscaleShader a;
    SepiaShader b;
    log.clear();
    a.enable();
    EXPECT_EQ(replacedLines(), 0u);
    b.enable();
    EXPECT_EQ(replacedLines(), 1u);
    ASSERT_EQ(passes(), 1u);
    EXPECT_EQ((*engine->shaders)[0], b.model);
    EXPECT_EQ(engine->shaderLayer->numChildren(), 1);
    EXPECT_EQ(engine->shaderLayer->getChildAt(0), b.model.get());

    // Enabled again on its own: cleared and added again, still alone.
    b.enable();
    EXPECT_EQ(replacedLines(), 2u);
    EXPECT_EQ(passes(), 1u);
}

TEST_F(BasicShaderTest, ChainsReadLeftToRight) {
    GrayscaleShader a;
    InvertShader b;
    TintShader c(0xFF0000, 0.5);
    log.clear();
    EXPECT_EQ(a.combine(&b), &b);
    EXPECT_EQ(b.combine(&c), &c);
    c.enable();
    EXPECT_EQ(replacedLines(), 0u);
    ASSERT_EQ(passes(), 3u);
    EXPECT_EQ(a.model->renderTo, b.model->framebuffer);
    EXPECT_EQ(b.model->renderTo, c.model->framebuffer);
    EXPECT_EQ(c.model->renderTo, 0u);

    // Two inverts in a chain give the captured colours back.
    engine->clearShaders();
    paint(0x3C78B4);
    InvertShader first, second;
    first.combine(&second)->enable();
    EXPECT_TRUE(testsupport::colorNear(framePixel(300, 300), 0x3C78B4, 1));
}

TEST_F(BasicShaderTest, DisableClearsEveryPass) {
    GrayscaleShader a;
    InvertShader b;
    a.combine(&b)->enable();
    a.disable();
    EXPECT_EQ(passes(), 0u);
    EXPECT_EQ(a.model->parent(), nullptr);
    EXPECT_EQ(b.model->parent(), nullptr);

    // Right after enable, without error; the pass keeps its values for the next time.
    TintShader t(0x00FF00, 0.25);
    t.enable();
    t.disable();
    EXPECT_EQ(passes(), 0u);
    EXPECT_EQ(t.getProperty("amount"), 0.25);
}

TEST_F(BasicShaderTest, TimeScaleFreezesAndResumesTheClock) {
    GrainShader g;
    g.enable();
    shot();
    shot();
    const double running = g.model->time;
    EXPECT_GT(running, 0);
    g.setTimeScale(0);
    shot();
    EXPECT_EQ(g.model->time, running);
    g.setTimeScale(1);
    shot();
    EXPECT_GT(g.model->time, running);
}

TEST_F(BasicShaderTest, PropertiesByName) {
    TintShader t(0x336699, 0.5);
    EXPECT_EQ(t.getProperty("never"), -1.0);
    t.tweenProperty("never", 3.0);
    EXPECT_EQ(t.getProperty("never"), -1.0);

    // The top byte of a colour is ignored.
    TintShader withTop(0xFF336699), without(0x336699);
    for (const char* name : {"red", "green", "blue"})
        EXPECT_EQ(withTop.getProperty(name), without.getProperty(name));
    EXPECT_FLOAT_EQ(static_cast<float>(t.getProperty("red")), 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.getProperty("blue")), 0x99 / 255.0f);

    // Hue in degrees, in radians, converted once by the constructor.
    HueShader hue(90);
    EXPECT_FLOAT_EQ(static_cast<float>(hue.getProperty("hue")), static_cast<float>(M_PI / 2));
    hue.setHue(180);
    const double degrees = hue.getProperty("hue");
    hue.setHue(M_PI, false);
    EXPECT_EQ(hue.getProperty("hue"), degrees);

    // CSBShader.create: which setting a name gives.
    struct Case {
        std::optional<std::string> name;
        std::optional<double> value;
        double contrast, brightness, saturation;
    };
    for (const Case& c : {Case{"contrast", 0.3, 0.3, 1, 1}, Case{"saturation", 0.3, 1, 1, 0.3},
                          Case{"brightness", 0.3, 1, 0.3, 1}, Case{"Contrast", 0.3, 1, 0.3, 1},
                          Case{std::nullopt, 0.3, 0.3, 1, 1}, Case{"saturation", std::nullopt, 1, 1, 1}}) {
        SCOPED_TRACE(c.name.value_or("(none)"));
        auto csb = CSBShader::create(c.name, c.value);
        EXPECT_FLOAT_EQ(static_cast<float>(csb->getProperty("contrast")), static_cast<float>(c.contrast));
        EXPECT_FLOAT_EQ(static_cast<float>(csb->getProperty("brightness")), static_cast<float>(c.brightness));
        EXPECT_FLOAT_EQ(static_cast<float>(csb->getProperty("saturation")), static_cast<float>(c.saturation));
    }

    // Grain sets its uniforms in order, and only exactly 1 colours it.
    GrainShader grain(0.1, true, 0.7, 2.0, 0.9);
    EXPECT_EQ(grain.getProperty("colored"), 1.0);
    EXPECT_FLOAT_EQ(static_cast<float>(grain.getProperty("grainsize")), 2.0f);
    grain.disableColor();
    EXPECT_EQ(grain.getProperty("colored"), 0.0);

    // Bloom holds its nine values by name.
    BloomShader bloom;
    EXPECT_FLOAT_EQ(static_cast<float>(bloom.getProperty("sampleX")), 4.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(bloom.getProperty("highMultiplier")), 0.0075f);

    // Operations by name, as scripts call them.
    const platform::Member* setHue = hue.memberTable().find("setHue");
    ASSERT_NE(setHue, nullptr);
    setHue->call(hue, {platform::Value(180.0)});
    EXPECT_EQ(hue.getProperty("hue"), degrees);
    auto made = std::dynamic_pointer_cast<BasicShader>(
        ShaderFactory::createCSB({platform::Value(std::string("saturation")), platform::Value(0.0)}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getProperty("saturation"), 0.0);
}

TEST_F(BasicShaderTest, TheBaseAloneHasNoPass) {
    BasicShader base;
    log.clear();
    base.enable();
    base.setProperty("x", 1);
    EXPECT_EQ(base.getProperty("x"), -1.0);
    EXPECT_EQ(passes(), 0u);
    EXPECT_TRUE(log.contains("no pass"));
}

}  // namespace
