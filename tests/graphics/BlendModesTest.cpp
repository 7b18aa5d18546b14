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
class BlendRender : public testsupport::StageTest {};

TEST_F(BlendRender, NamedModesDrawWithTheirBlendFunctions) {
    struct Case {
        const char* name;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"normal", 0x806040}, {"add", 0xC0A0C0},        {"subtract", 0x000040},  {"multiply", 0x201820},
        {"screen", 0xA088A0}, {"darken", 0x404040},     {"lighten", 0x806080},   {"erase", 0x000000},
        {"invert", 0xBFBF7F}, {"difference", 0x806040}, {"hardlight", 0x806040}, {"overlay", 0x806040},
        {"alpha", 0x404080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto below = std::make_shared<platform::Shape>();
        below->graphics.beginFill(0x404080);
        below->graphics.drawRect(0, 0, 40, 40);
        auto above = std::make_shared<platform::Shape>();
        above->graphics.beginFill(c.name == std::string("invert") ? 0xFFFFFF : 0x806040);
        above->graphics.drawRect(10, 10, 20, 20);
        above->blendMode = *BlendModes::get(c.name);
        stage->addChild(below);
        stage->addChild(above);
        auto pixels = stage->readPixels();
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(20, 20), c.expected, 2));
        EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(5, 5), 0x404080, 2));
    }
}

}  // namespace
