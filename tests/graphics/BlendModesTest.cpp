// Blend names of the game data and how each draws (rendered offscreen and read back).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/StageFixture.h"
#include "graphics/BlendModes.h"
#include "platform/Shape.h"

using namespace zentrel;
using platform::BlendMode;

namespace {

TEST(BlendModes, ThirteenLowerCaseNamesLookedUpExactly) {
    EXPECT_EQ(BlendModes::stringBlendMap().size(), 13u);
    for (const auto& [name, mode] : BlendModes::stringBlendMap()) {
        SCOPED_TRACE(name);
        // Every name is the lower-case form of the platform mode's own name.
        std::string upper(platform::toString(mode));
        for (char& ch : upper) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(upper, name);
        EXPECT_EQ(BlendModes::get(name), mode);
    }
    EXPECT_EQ(BlendModes::get("normal"), BlendMode::NORMAL);
    for (const char* unknown : {"layer", "Normal", "ADD", "", "add "})
        EXPECT_EQ(BlendModes::get(unknown), std::nullopt);
    EXPECT_EQ(BlendModes::nameOf(BlendModes::get("darken")), "DARKEN");
    EXPECT_EQ(BlendModes::nameOf(std::nullopt), "null");
}

// A 0x806040 square over a 0x404080 one, the top one drawn in the named mode.
// Tolerance 2 per channel: one rounding step of the 8-bit framebuffer per draw.
//
// Difference, hard light and overlay worked by hand from the channels 0x80, 0x60, 0x40 (top)
// and 0x40, 0x40, 0x80 (below), as fractions of 255: difference |below - top|; hard light
// 2 top below where top <= 0.5, else 1 - 2 (1 - top)(1 - below); overlay the same with the
// roles swapped. At alpha 0.5 the result is half the mode's colour and half the one below.
class BlendRender : public testsupport::StageTest {};

TEST_F(BlendRender, NamedModesDrawWithTheirBlendFunctions) {
    struct Case {
        const char* name;
        uint32_t expected;
        double alpha = 1;
    };
    const std::vector<Case> cases = {
        {"normal", 0x806040},     {"add", 0xC0A0C0},          {"subtract", 0x000040},
        {"multiply", 0x201820},   {"screen", 0xA088A0},       {"darken", 0x404040},
        {"lighten", 0x806080},    {"erase", 0x000000},        {"invert", 0xBFBF7F},
        {"difference", 0x402040}, {"hardlight", 0x413040},    {"overlay", 0x403041},
        {"alpha", 0x404080},      {"difference", 0x403060, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at alpha " + std::to_string(c.alpha));
        stage->removeChildren();
        auto below = std::make_shared<platform::Shape>();
        below->graphics.beginFill(0x404080);
        below->graphics.drawRect(0, 0, 40, 40);
        auto above = std::make_shared<platform::Shape>();
        above->graphics.beginFill(c.name == std::string("invert") ? 0xFFFFFF : 0x806040, c.alpha);
        above->graphics.drawRect(10, 10, 20, 20);
        above->blendMode = *BlendModes::get(c.name);
        // Drawn after the mode's shape: normal blending must be back.
        auto after = std::make_shared<platform::Shape>();
        after->graphics.beginFill(0x00FF00, 0.5);
        after->graphics.drawRect(0, 0, 4, 4);
        stage->addChild(below);
        stage->addChild(above);
        stage->addChild(after);
        auto pixels = stage->readPixels();
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(20, 20), c.expected, 2));
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(5, 5), 0x404080, 2));
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(2, 2), 0x20A040, 2));
    }
}

}  // namespace
