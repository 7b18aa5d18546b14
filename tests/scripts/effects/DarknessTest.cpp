// The darkness after a spawn and at the last kill, on the game's own data: black over the scene and
// its margin but for the light's picture, a soft disc, cut out with its middle on the given point
// wherever on the screen that lies; shown again, it takes the place of the darkness before.

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "graphics/BitmapWrapper.h"
#include "graphics/Layer.h"
#include "platform/BitmapData.h"
#include "scripts/effects/Darkness.h"

namespace {

using scripts::Darkness;
using zentrel::Script;

// What a script that shows the darkness keeps of it.
struct Owner {
    Script::Image _LightImage;
    Script::AttachedImage _StoredLight;
    Script::Image _BaseImage;
    Script::AttachedImage _BaseInstance;
};

class DarknessTest : public gamerules::GameFixture {
protected:
    void SetUp() override { enter(gamerules::kPlainScene); }

    // How dark the darkness is over the scene pixel (x, y), 0 (clear) to 255 (black); -1 beyond
    // the darkness.
    static int darkAt(const Owner& o, int x, int y) {
        const int ix = x + Darkness::MARGIN, iy = y + Darkness::MARGIN;
        if (ix < 0 || iy < 0 || ix >= o._BaseImage->width() || iy >= o._BaseImage->height()) return -1;
        return static_cast<int>(o._BaseImage->getPixel32(ix, iy) >> 24);
    }
    // The images on the layer "top".
    static int imagesOnTop() {
        zentrel::RegularLayer* top = Script::getLayer(1, "top");
        int n = 0;
        for (int i = 0; top && i < top->numChildren(); ++i)
            n += dynamic_cast<zentrel::BitmapWrapper*>(top->getChildAt(i)) != nullptr;
        return n;
    }
};

// Some three cells across (a cell is 32 pixels), opaque in the middle and clear at the corners, and
// soft: from the middle out, the light fades through many steps, never growing back.
TEST_F(DarknessTest, TheLightIsASoftDiscSomeThreeCellsAcross) {
    Owner o;
    Darkness::showAround(o, 400, 240);
    ASSERT_TRUE(o._LightImage);
    const auto& light = *o._LightImage;
    EXPECT_EQ(light.width(), light.height());
    EXPECT_GE(light.width(), 80);
    EXPECT_LE(light.width(), 112);
    const int half = light.width() / 2;
    EXPECT_EQ(light.getPixel32(half, half) >> 24, 0xFFu);
    EXPECT_EQ(light.getPixel32(0, 0) >> 24, 0u);
    std::set<uint32_t> steps;
    uint32_t last = 0xFF;
    for (int x = half; x < light.width(); ++x) {
        const uint32_t a = light.getPixel32(x, half) >> 24;
        EXPECT_LE(a, last) << "at " << x;
        last = a;
        if (a != 0 && a != 0xFF) steps.insert(a);
    }
    EXPECT_EQ(last, 0u) << "the light ends within its picture";
    EXPECT_GE(steps.size(), 8u) << "a hard-edged hole";
}

// Wherever the point lies, also on the screen's edges and between pixels: black all over but for
// the light's square round the point; clear at the point, as dark on one side of it as on the
// other, black half a light's width beyond it.
TEST_F(DarknessTest, TheLightsMiddleLiesOnThePointWhereverThatIs) {
    struct Case {
        double x, y;
    };
    const Case cases[] = {{100, 50}, {431, 250}, {0, 0}, {864, 480}, {20, 470}, {431.6, 250.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        Owner o;
        Darkness::showAround(o, c.x, c.y);
        ASSERT_TRUE(o._BaseImage && o._LightImage && o._StoredLight && o._BaseInstance);
        EXPECT_EQ(o._BaseImage->width(), Script::getSceneWidth() + 2 * Darkness::MARGIN);
        EXPECT_EQ(o._BaseImage->height(), Script::getSceneHeight() + 2 * Darkness::MARGIN);
        EXPECT_TRUE(o._BaseInstance->parent()) << "shown";
        EXPECT_EQ(o._BaseInstance->x, -Darkness::MARGIN);
        EXPECT_EQ(o._BaseInstance->y, -Darkness::MARGIN);

        const int px = static_cast<int>(std::lround(c.x)), py = static_cast<int>(std::lround(c.y));
        const int half = o._LightImage->width() / 2;
        EXPECT_EQ(darkAt(o, px, py), 0);
        for (int r : {8, 16, 24, 32, 40}) {
            SCOPED_TRACE(testing::Message() << r << " pixels away");
            const int dirs[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
            for (const auto& d : dirs) {
                // The point is a pixel's corner: the pixel r over from it is mirrored by the one
                // r + 1 back.
                const int a = darkAt(o, px + r * d[0], py + r * d[1]);
                const int b = darkAt(o, px - 1 - r * d[0], py - 1 - r * d[1]);
                if (a >= 0 && b >= 0) {
                    EXPECT_NEAR(a, b, 2);
                }
            }
        }
        for (const auto& d : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int beyond = darkAt(o, px + (half + 1) * d.first, py + (half + 1) * d.second);
            if (beyond >= 0) {
                EXPECT_EQ(beyond, 255);
            }
        }
        int lit = 0, litAway = 0;
        for (int y = -Darkness::MARGIN; y < Script::getSceneHeight() + Darkness::MARGIN; ++y)
            for (int x = -Darkness::MARGIN; x < Script::getSceneWidth() + Darkness::MARGIN; ++x) {
                if (darkAt(o, x, y) == 255) continue;
                ++lit;
                litAway += std::abs(x - px) > half || std::abs(y - py) > half;
            }
        EXPECT_GT(lit, half * half) << "a speck of light";
        EXPECT_EQ(litAway, 0);
    }
}

// Shown again, the darkness takes the place of the one before: one on the screen, round the new
// point.
TEST_F(DarknessTest, ShownAgainItReplacesTheDarknessBefore) {
    Owner o;
    Darkness::showAround(o, 100, 100);
    const auto first = o._BaseInstance;
    Darkness::showAround(o, 600, 300);
    EXPECT_FALSE(first->parent());
    EXPECT_TRUE(o._BaseInstance->parent());
    EXPECT_EQ(imagesOnTop(), 1);
    EXPECT_EQ(darkAt(o, 600, 300), 0);
    EXPECT_EQ(darkAt(o, 100, 100), 255);
}

// The image is the scene and its margins at the screen's scale, held to the largest image the game
// can use whatever the scene's size and the scale: never an overflow, never gigabytes.
TEST(DarknessImage, IsTheSceneAndItsMarginsUpToTheLargestImage) {
    const int most = platform::BitmapData::maxImageSide;
    struct Case {
        int sceneSide;
        double scale;
        int side;
    };
    const Case cases[] = {
        {864, 1, 864 + 2 * Darkness::MARGIN},
        {480, 1.5, 840},
        {864, 4, 3776},
        {most - 2 * Darkness::MARGIN, 1, most},
        {most, 1, most},
        {most, 4, most},
        {2147483647, 1, most},
        {864, 1e300, most},
        {0, 1, 2 * Darkness::MARGIN},
        {-2 * Darkness::MARGIN, 1, 0},
        {-2147483647 - 1, 1, 0},
        {864, 0, 0},
        {864, std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sceneSide << " at scale " << c.scale);
        EXPECT_EQ(Darkness::imageSide(c.sceneSide, c.scale), c.side);
    }
}

}  // namespace
