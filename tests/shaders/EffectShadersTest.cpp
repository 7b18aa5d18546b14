// Each screen effect drawn over a known frame on the real GL context, read back and compared
// with the effect's formula worked out here, within 2 of 255 per channel (the 8-bit capture and
// the GPU's float precision).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "ShaderStageFixture.h"
#include "shaders/BloomShader.h"
#include "shaders/BlurShader.h"
#include "shaders/CSBShader.h"
#include "shaders/GrainShader.h"
#include "shaders/GrayscaleShader.h"
#include "shaders/HueShader.h"
#include "shaders/InvertShader.h"
#include "shaders/ScanlineShader.h"
#include "shaders/SepiaShader.h"
#include "shaders/ShaderFactory.h"
#include "shaders/SharpenShader.h"
#include "shaders/TintShader.h"

using namespace zentrel;
using namespace shaderstage;
using testsupport::colorNear;

namespace {

using testsupport::kTolerance;
// The expected hue turns are worked out in radians, while HueShader's constructor is given
// degrees.
constexpr double PI = 3.141592653589793;

class EffectShadersTest : public ShaderStageTest {};

// The hue turn worked out as the program does, in YIQ space.
uint32_t hueTurned(uint32_t c, double hue) {
    // Channels are shares from 0 to 1 here, not bytes.
    const double r = red(c), g = green(c), b = blue(c);
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    const double i = 0.595716 * r - 0.274453 * g - 0.321263 * b;
    const double q = 0.211456 * r - 0.522591 * g + 0.311135 * b;
    // Colour strength is the length of (i, q) and hue is its direction, so a turn changes only the
    // direction. Brightness y and the strength stay as they were.
    const double chroma = std::sqrt(i * i + q * q);
    // The i weights add up to 0 and so do the q weights, so a grey has no strength. Its angle then
    // has no effect, and a grey stays grey whatever the turn.
    const double angle = (chroma > 0 ? std::atan2(q, i) : 0) + hue;
    const double i2 = chroma * std::cos(angle), q2 = chroma * std::sin(angle);
    // A turn can push a channel out of range: orange (200, 100, 50) turned 90 degrees gives a blue
    // of about 1.017.
    return rgb(y + 0.9563 * i2 + 0.6210 * q2, y - 0.2721 * i2 - 0.6474 * q2, y - 1.1070 * i2 + 1.7046 * q2);
}

// The order matters: brightness scales the channels first, then saturation mixes them with their
// grey, and contrast comes last, spreading the result around 0.5.
uint32_t csb(uint32_t c, double contrast, double brightness, double saturation) {
    double p[3] = {red(c) * brightness, green(c) * brightness, blue(c) * brightness};
    // The grey is taken from the brightened channels. Its weights differ from the 0.299, 0.587,
    // 0.114 of the grayscale effect, so the two greys must not be swapped.
    const double i = 0.2125 * p[0] + 0.7154 * p[1] + 0.0721 * p[2];
    // Contrast 0 gives 0.5 whatever the colour, and contrast 1 adds no offset. For orange at (1.2,
    // 0.9, 0.5) red is 0.706 after brightness and the grey is 0.415; they mix to 0.561, and -0.1 +
    // 0.561 * 1.2 gives 0.573, about 146 of 255.
    for (double& v : p) v = 0.5 * (1 - contrast) + (i * (1 - saturation) + v * saturation) * contrast;
    return rgb(p[0], p[1], p[2]);
}

// On a flat frame each neighbour equals the pixel itself, so effects that sample around a pixel
// can be checked with one expected colour too.
TEST_F(EffectShadersTest, ColourEffectsOverAFlatColour) {
    constexpr uint32_t kOrange = 0xC86432;  // (200, 100, 50)
    struct Case {
        const char* what;
        uint32_t frame;
        // A maker instead of a finished effect: each effect is built inside the loop, after the
        // old pass is gone and the new frame is painted.
        std::function<std::shared_ptr<BasicShader>()> make;
        uint32_t expected;
    };
    const double r = red(kOrange), g = green(kOrange), b = blue(kOrange);
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    // Rows expecting the frame's own colour check neutral settings; the others follow the formula.
    // Invert turns (200, 100, 50) into (55, 155, 205), and the dark grey's bloom is 0.2 + 0.069 =
    // 0.269, about 69 of 255.
    const std::vector<Case> cases = {
        {"grayscale of a known colour", kOrange, [] { return std::make_shared<GrayscaleShader>(); },
         rgb(luma, luma, luma)},
        {"grayscale leaves a grey", 0x808080, [] { return std::make_shared<GrayscaleShader>(); }, 0x808080},
        {"sepia", kOrange, [] { return std::make_shared<SepiaShader>(); },
         rgb(0.393 * r + 0.769 * g + 0.189 * b, 0.349 * r + 0.686 * g + 0.168 * b,
             0.272 * r + 0.534 * g + 0.131 * b)},
        // (1.351, 1.203, 0.937) before the target clamps it.
        {"sepia of white", 0xFFFFFF, [] { return std::make_shared<SepiaShader>(); }, rgb(1, 1, 0.937)},
        {"invert", kOrange, [] { return std::make_shared<InvertShader>(); }, rgb(1 - r, 1 - g, 1 - b)},
        {"hue turned 90 degrees", kOrange, [] { return std::make_shared<HueShader>(90); },
         hueTurned(kOrange, PI / 2)},
        {"hue turned 180 degrees", kOrange, [] { return std::make_shared<HueShader>(180); },
         hueTurned(kOrange, PI)},
        {"hue keeps a grey grey", 0x646464, [] { return std::make_shared<HueShader>(123); }, 0x646464},
        {"hue 0 keeps the colour", kOrange, [] { return std::make_shared<HueShader>(0); }, kOrange},
        {"tint half way to blue", kOrange, [] { return std::make_shared<TintShader>(0x0000FF, 0.5); },
         rgb(r * 0.5, g * 0.5, b * 0.5 + 0.5)},
        {"tint amount 0 keeps the colour", kOrange,
         [] { return std::make_shared<TintShader>(0x00FF00, 0.0); }, kOrange},
        {"tint amount 1 in pure red", kOrange, [] { return std::make_shared<TintShader>(0xFF0000, 1.0); },
         0xFF0000},
        {"CSB saturation 0 greys with its own weights", kOrange,
         [] { return CSBShader::create("saturation", 0); }, csb(kOrange, 1, 1, 0)},
        {"CSB brightness by any other name", 0x402010, [] { return CSBShader::create("shine", 2); },
         0x804020},
        {"CSB no name and 0: contrast 0 is mid grey", kOrange,
         [] { return CSBShader::create(std::nullopt, 0); }, rgb(0.5, 0.5, 0.5)},
        {"CSB all at 1 keeps the colour", kOrange, [] { return std::make_shared<CSBShader>(); }, kOrange},
        {"CSB all three", kOrange, [] { return std::make_shared<CSBShader>(1.2, 0.9, 0.5); },
         csb(kOrange, 1.2, 0.9, 0.5)},
        {"sharpen over one flat colour", kOrange, [] { return std::make_shared<SharpenShader>(); }, kOrange},
        {"blur over one flat colour", kOrange, [] { return std::make_shared<BlurShader>(3); }, kOrange},
        {"blur radius 0", kOrange, [] { return std::make_shared<BlurShader>(0); }, kOrange},
        {"grain amount 0", kOrange, [] { return std::make_shared<GrainShader>(0.0); }, kOrange},
        {"grain with luminance amount 0 adds nothing", kOrange,
         [] { return std::make_shared<GrainShader>(0.5, true, 0.6, 1.6, 0.0); }, kOrange},
        // 8 x 6 samples of a quarter each: 12 c, squared, times the low multiplier, plus c.
        {"bloom of a dark grey", 0x333333, [] { return std::make_shared<BloomShader>(); },
         rgb(0.2 + 144 * 0.04 * 0.012, 0.2 + 144 * 0.04 * 0.012, 0.2 + 144 * 0.04 * 0.012)},
        {"bloom of a bright grey", 0xCCCCCC, [] { return std::make_shared<BloomShader>(); }, 0xFFFFFF},
        {"bloom with no samples", kOrange, [] { return std::make_shared<BloomShader>(0.25, 0.004, 0.9, 3); },
         kOrange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes out the previous row's pass, so enable below starts from an empty list.
        engine->clearShaders();
        paint(c.frame);
        auto effect = c.make();
        ASSERT_TRUE(effect && effect->model);
        effect->enable();
        // Without this check the rows that keep the colour would succeed even if no effect were
        // drawn.
        ASSERT_EQ(passes(), 1u);
        const auto image = shot();
        // The centre and two points near opposite corners show that the pass covers the whole
        // screen.
        for (auto [x, y] : {std::pair{10, 10}, {432, 240}, {850, 470}})
            EXPECT_TRUE(colorNear(image->getPixel32(x, y), c.expected, kTolerance)) << x << "," << y;
    }
}

TEST_F(EffectShadersTest, BlurSpreadsASingleBrightPixelWithItsWeights) {
    // On black, what a pixel shows is just the share it takes from the single white dot.
    paint(0x000000);
    dot(0xFFFFFF, 400, 240);
    auto blur = std::make_shared<BlurShader>(1, 1, 0);  // along x, one pixel between taps
    blur->enable();
    const auto image = shot();
    // The centre weight counts once and the others twice, once on each side, which adds up to 1.
    // That is why a flat colour comes through a blur unchanged.
    const double weights[] = {0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162};
    for (int k = -4; k <= 4; ++k) {
        // The dot is white, so the weight itself is the expected grey: about 58 of 255 at the
        // centre and 4 at the fourth pixel, still above the tolerance.
        const double w = weights[std::abs(k)];
        EXPECT_TRUE(colorNear(image->getPixel32(400 + k, 240), rgb(w, w, w), kTolerance)) << "tap " << k;
    }
    // The fifth pixel is past the last tap and takes nothing from the dot, so it must be exactly
    // black.
    EXPECT_TRUE(colorNear(image->getPixel32(405, 240), 0, 0));
    EXPECT_TRUE(colorNear(image->getPixel32(400, 239), 0, 0)) << "nothing across";

    // Down the screen instead: the step is a share of the width on both axes, so a radius of
    // 3.6 puts the taps two rows apart on the 864 x 480 screen.
    blur->setRadius(3.6);
    // The setters act on the pass already enabled. The x direction has to be cleared, or the taps
    // would run diagonally.
    blur->setDirectionX(0);
    blur->setDirectionY(1);
    const auto down = shot();
    EXPECT_TRUE(colorNear(down->getPixel32(400, 240), rgb(weights[0], weights[0], weights[0]), kTolerance));
    // 3.6 / 864 of the 480 rows is 2 rows, so the first tap beside the centre reaches row 242 with
    // weight 0.195, about 50 of 255.
    EXPECT_TRUE(colorNear(down->getPixel32(400, 242), rgb(weights[1], weights[1], weights[1]), kTolerance));
    EXPECT_TRUE(colorNear(down->getPixel32(400, 241), 0, kTolerance)) << "between taps";
    EXPECT_TRUE(colorNear(down->getPixel32(401, 240), 0, 0));
}

// The scale is the height of a band in rows. A row is black when row / scale, rounded down, is
// even: at scale 3, row 6 is in band 2 and black, row 9 in band 3 and shown.
TEST_F(EffectShadersTest, ScanlinesBlackOutEverySecondBandFromTheBottom) {
    paint(0x40C080);
    auto scanlines = std::make_shared<ScanlineShader>();
    scanlines->enable();
    struct Case {
        double scale;
        std::vector<int> blackRowsFromBottom, shownRowsFromBottom;
    };
    for (const Case& c : {Case{1, {0, 2, 4, 100}, {1, 3, 5, 101}}, Case{2, {0, 1, 4, 5}, {2, 3, 6, 7}},
                          Case{3, {0, 1, 2, 6}, {3, 4, 5, 9}}}) {
        SCOPED_TRACE(c.scale);
        scanlines->setScale(c.scale);
        const auto image = shot();
        // The bands count up from the bottom, but the image's rows count down from the top, so row
        // 0 is read at y 479.
        for (int row : c.blackRowsFromBottom)
            EXPECT_TRUE(colorNear(image->getPixel32(300, 479 - row), 0x000000, 0)) << "row " << row;
        for (int row : c.shownRowsFromBottom)
            EXPECT_TRUE(colorNear(image->getPixel32(300, 479 - row), 0x40C080, 1)) << "row " << row;
    }
}

TEST_F(EffectShadersTest, SharpenLiftsAPixelAgainstItsNeighbours) {
    paint(0x202020);
    dot(0x404040, 200, 200);
    auto sharpen = std::make_shared<SharpenShader>(1.0);
    sharpen->enable();
    const auto image = shot();
    // The dot is 64 and its surroundings 32. Each side neighbour adds the full difference and each
    // vertical one 480 / 864 of it: 64 + 3.11 * 32 is about 164.
    const double c = 0x40 / 255.0, n = 0x20 / 255.0;
    // The vertical neighbours are one width-pixel away too, 480 / 864 of a row: filtered.
    const double centre = c + (2 + 2 * 480.0 / 864) * (c - n);
    // One step more is allowed, as the sum multiplies small errors in the samples.
    EXPECT_TRUE(colorNear(image->getPixel32(200, 200), rgb(centre, centre, centre), kTolerance + 1));
    // Beside the dot only one neighbour differs, so the pixel drops by that difference: 32 - 32 =
    // 0.
    EXPECT_TRUE(
        colorNear(image->getPixel32(201, 200), rgb(n - (c - n), n - (c - n), n - (c - n)), kTolerance));
    // Two pixels away the dot is out of reach.
    EXPECT_TRUE(colorNear(image->getPixel32(202, 200), 0x202020, kTolerance));
    // At the border the outside samples repeat the edge: a flat edge stays as it is.
    EXPECT_TRUE(colorNear(image->getPixel32(0, 0), 0x202020, kTolerance));
    EXPECT_TRUE(colorNear(image->getPixel32(863, 479), 0x202020, kTolerance));
}

TEST_F(EffectShadersTest, BloomGlowsNearABrightSpot) {
    paint(0x000000);
    rect(0xFFFFFF, 400, 200, 8, 8);
    auto bloom = std::make_shared<BloomShader>();
    bloom->enable();
    const auto image = shot();
    // Far away nothing reaches; just beside the spot the dark pixel takes the strongest glow.
    EXPECT_TRUE(colorNear(image->getPixel32(100, 100), 0x000000, 0));
    // Two pixels left of the spot, which begins at x 400. The glow of a white spot is grey, so one
    // channel is enough.
    const int glow = testsupport::channel(image->getPixel32(398, 204), 16);
    EXPECT_GT(glow, 5);
    // Glow is only added, and white cannot get brighter.
    EXPECT_TRUE(colorNear(image->getPixel32(404, 204), 0xFFFFFF, 0));
}

TEST_F(EffectShadersTest, GrainMovesWithTimeAndStandsStillAtTimeScale0) {
    paint(0x808080);
    auto grain = std::make_shared<GrainShader>(0.3);
    grain->enable();
    auto first = shot();
    int changed = 0;
    // 108 pixels are sampled along one row. Grain may leave some of them unchanged, so only a
    // count above 50 is asked for.
    for (int x = 0; x < 864; x += 8)
        if ((first->getPixel32(x, 240) & 0xFFFFFF) != 0x808080) ++changed;
    EXPECT_GT(changed, 50) << "mid-grey takes the most grain";
    auto second = shot();
    EXPECT_NE(first->pixels(), second->pixels()) << "the pattern follows the pass's clock";
    grain->setTimeScale(0);
    auto still = shot();
    // Both pictures compared here are drawn after the clock was stopped.
    EXPECT_EQ(still->pixels(), shot()->pixels());
}

TEST_F(EffectShadersTest, TintMadeByNameWithoutArgumentsTurnsTheScreenBlack) {
    paint(0xC86432);
    auto made = std::dynamic_pointer_cast<BasicShader>(
        ShaderFactory::create("com.zentrel.graphics.shaders.TintShader", {}));
    // Catches both a name the factory cannot make and an object that is no screen effect.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getProperty("amount"), 1.0);
    made->enable();
    // At amount 1 nothing of the frame is left, so the black is exact.
    EXPECT_TRUE(colorNear(framePixel(432, 240), 0x000000, 0));
}

}  // namespace
