// Drawing rendered offscreen, read back and compared with golden PNGs (see GoldenImage.h).
//
// Tolerance: 2 steps per 8-bit channel, and at most 0.5% of the pixels beyond that. Colours
// reach GL as floats and each blend rounds once in the 8-bit framebuffer; the outlier share
// leaves room for the edge pixels of circles and slanted lines, whose coverage another GL
// implementation may decide differently. A wrong position, colour, tint or blend changes far
// more pixels than that.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "../platform/StageFixture.h"
#include "GoldenImage.h"
#include "graphics/G.h"
#include "graphics/SheetAnimation.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "models/EngineConfig.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

using namespace zentrel;
using testsupport::crop;
using testsupport::matchesGolden;

namespace {

constexpr int kTolerance = 2;
constexpr double kOutliers = 0.005;

class RenderGolden : public testsupport::StageTest {};

// Two 8 × 8 frames side by side. Frame 0 is solid grey; frame 1 has white, red, green and blue
// quadrants with a transparent 2 × 2 hole in the middle.
std::shared_ptr<platform::BitmapData> frameImage() {
    auto image = std::make_shared<platform::BitmapData>(16, 8, true, 0xFF808080);
    image->fillRect({8, 0, 4, 4}, 0xFFFFFFFF);
    image->fillRect({12, 0, 4, 4}, 0xFFFF0000);
    image->fillRect({8, 4, 4, 4}, 0xFF00FF00);
    image->fillRect({12, 4, 4, 4}, 0xFF0000FF);
    image->fillRect({11, 3, 2, 2}, 0);
    return image;
}

// Checked by eye: five 32 × 32 copies of frame 1 in a row on black, the last three on a
// 0x606060 grey band. 1: the plain quadrants (white, red / green, blue) with the black hole.
// 2: tinted (0.5, 1, 0.25): white turns lime (0x80FF40), red dark red, green stays green, blue
// dark navy; the hole stays black. 3: ADD on grey: white stays white, red pink (0xFF6060), green
// and blue pastel, the hole grey. 4: MULTIPLY on grey: white vanishes into the grey, red, green
// and blue become dark (0x600000, 0x006000, 0x000060). 5: SCREEN on grey: the same colours as
// ADD, as it must be for channels that are all 0 or 255. Frame 0 (solid grey) appears nowhere.
TEST_F(RenderGolden, TintedAndBlendedSheetFrames) {
    auto backdrop = std::make_shared<platform::Shape>();
    backdrop->graphics.beginFill(0x606060);
    backdrop->graphics.drawRect(84, 4, 120, 40);
    stage->addChild(backdrop);
    const std::vector<int> durations{100, 100};
    struct Look {
        bool tint;
        const char* blend;
    };
    const Look looks[] = {
        {false, "NORMAL"}, {true, "NORMAL"}, {false, "ADD"}, {false, "MULTIPLY"}, {false, "SCREEN"}};
    int x = 8;
    for (const Look& look : looks) {
        auto holder = std::make_shared<platform::Sprite>();
        holder->x = x + 16;  // the animation centres its frame on its parent's origin
        holder->y = 8 + 16;
        holder->scaleX = holder->scaleY = 4;
        auto anim = SheetAnimation::create(frameImage(), 2, 2, 1, &durations, true, nullptr);
        anim->setFrame(1);
        anim->tint = look.tint;
        anim->redValue = 0.5;
        anim->greenValue = 1;
        anim->blueValue = 0.25;
        anim->blendName = look.blend;
        anim->updateBitmap();
        holder->addChild(anim);
        stage->addChild(holder);
        x += 40;
    }
    auto pixels = stage->readPixels();
    // Spot checks that hold whatever the golden says.
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(12, 12), 0xFFFFFF, kTolerance));   // plain white
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(52, 12), 0x80FF40, kTolerance));   // tinted white
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(116, 12), 0xFF6060, kTolerance));  // red + grey
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(132, 12), 0x606060, kTolerance));  // white × grey
    EXPECT_TRUE(matchesGolden(*crop(*pixels, 0, 0, 208, 48), "sheet_frames", kTolerance, kOutliers));
}

// Checked by eye, left to right on black: a red filled rectangle with a half-transparent white
// rectangle over its right part (pink over red, grey over black); a green outlined rectangle; a
// yellow line 2 pixels thick from top left to bottom right; a filled blue circle; a cyan circle
// outline; a magenta rectangle with rounded corners (radius 5, unscaled) and an orange outline;
// an orange triangle pointing down; two 2 × 2 white squares, one above the other (fillPixel at
// asset scale 2, and fillRect at context scale 2). All of it lies inside 192 × 24.
TEST_F(RenderGolden, DrawingContextPrimitives) {
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    G g;
    g.graphics = &layer->graphics;
    g.fillColor = 0xFF0000;
    g.fillRect(4, 4, 20, 16);
    g.alpha = 0.5;
    g.fillColor = 0xFFFFFF;
    g.fillRect(14, 8, 14, 8);
    g.resetGraphicsSettings();
    g.strokeSize = 1;
    g.strokeColor = 0x00FF00;
    g.drawRect(32.5, 4.5, 16, 15);
    g.strokeSize = 2;
    g.strokeColor = 0xFFFF00;
    g.drawLine(54, 4, 70, 20);
    g.strokeSize = 0;
    g.fillColor = 0x0000FF;
    g.fillCircle(84, 12, 8);
    g.strokeSize = 1;
    g.strokeColor = 0x00FFFF;
    g.drawCircle(104, 12, 8);
    g.strokeColor = 0xFF8000;
    g.fillColor = 0xFF00FF;
    g.fillRoundRect(118, 4, 24, 16, 10);
    g.strokeSize = 0;
    g.fillColor = 0xFF8000;
    g.beginFillPolygon();
    g.addPointToPolygon(148, 4);
    g.addPointToPolygon(168, 4);
    g.addPointToPolygon(158, 20);
    g.endDrawingPolygon();
    g.fillColor = 0xFFFFFF;
    const double scale = EngineConfig::SCALE;
    EngineConfig::SCALE = 2;
    g.fillPixel(90, 3);  // at (180, 6), 2 × 2
    EngineConfig::SCALE = scale;
    g.scaleX = g.scaleY = 2;
    g.fillRect(90, 7, 1, 1);  // at (180, 14), 2 × 2
    auto pixels = stage->readPixels();
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(6, 12), 0xFF0000, kTolerance));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(20, 12), 0xFF8080, kTolerance));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(84, 12), 0x0000FF, kTolerance));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(181, 7), 0xFFFFFF, kTolerance));
    EXPECT_TRUE(matchesGolden(*crop(*pixels, 0, 0, 192, 24), "g_primitives", kTolerance, kOutliers));
}

// Images through the context: drawImage into the canvas and an animation frame drawn into the
// vector target. Checked by eye, left to right on black, each a 16 × 16 block of white, red /
// green, blue quadrants unless said otherwise: 1 at full strength; 2 at alpha 0.5, every
// quadrant half as bright (grey, dark red, dark green, navy), neither invisible nor opaque; 3
// turned a quarter clockwise about its top-left corner, so it lies left of that corner with
// green, white over blue, red; then an 8 × 8 sheet frame (the frame-1 quadrants with the black
// hole, untinted although the animation has a tint) and the same frame turned a quarter and at
// alpha 0.5. Nothing else is drawn.
TEST_F(RenderGolden, ImagesAndFramesThroughTheContext) {
    auto shapes = std::make_shared<platform::Sprite>();
    auto canvas = std::make_shared<platform::Sprite>();
    stage->addChild(shapes);
    stage->addChild(canvas);
    G g;
    g.graphics = &shapes->graphics;
    g.canvas = canvas.get();
    auto image = std::make_shared<platform::BitmapData>(16, 16, true, 0xFFFFFFFF);
    image->fillRect({8, 0, 8, 8}, 0xFFFF0000);
    image->fillRect({0, 8, 8, 8}, 0xFF00FF00);
    image->fillRect({8, 8, 8, 8}, 0xFF0000FF);
    const double quarter = std::acos(-1.0) / 2;
    g.drawImage(image, 4, 4);
    g.alpha = 0.5;
    g.drawImage(image, 26, 4);
    g.alpha = 1;
    g.drawImage(image, 64, 4, quarter);
    const std::vector<int> durations{100, 100};
    auto anim = SheetAnimation::create(frameImage(), 2, 2, 1, &durations, true, nullptr);
    anim->setFrame(1);
    anim->tint = true;
    anim->redValue = anim->greenValue = anim->blueValue = 0.25;
    anim->updateBitmap();
    anim->draw(g, 70, 4, 0, 1);
    anim->draw(g, 96, 4, quarter, 0.5);
    auto pixels = stage->readPixels();
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(6, 6), 0xFFFFFF, kTolerance));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(28, 6), 0x808080, kTolerance));   // half white
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(38, 6), 0x800000, kTolerance));   // half red
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(50, 6), 0x00FF00, kTolerance));   // turned: green
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(71, 5), 0xFFFFFF, kTolerance));   // untinted
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(95, 5), 0x808080, kTolerance));   // turned, half
    EXPECT_TRUE(matchesGolden(*crop(*pixels, 0, 0, 104, 24), "g_images", kTolerance, kOutliers));
}

// Checked by eye: on black, "ABBA" in the fixture font at scale 2 in orange 0xFF8040: four
// blocks 12 wide and 14 apart, A 16 high, B 14 high and 2 pixels lower (y offset 1 × 2); A's
// top-left 2 × 2 pixels are the page's magenta marker tinted (0xFF0040). Below, "AB" at scale 1 in the
// glyphs' own white (with the magenta marker on A), and "A~x0042" drawing the same two glyphs again to the
// right.
TEST_F(RenderGolden, TextInAFixtureBitmapFont) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(ZENTREL_FIXTURES "/game/assets/graphics/1x/font-14.fnt"));
    auto page = platform::BitmapData::load(ZENTREL_FIXTURES "/game/assets/graphics/1x/font-14.png");
    ASSERT_NE(page, nullptr);
    BitmapFont font;
    font.loadAngelCode(page, doc);
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    std::vector<double> data;
    font.render(data, "ABBA", 0xFF8040, 1, 4, 4, 0, 2);
    font.render(data, "AB", 0xFF8040, 1, 4, 24, 0, 1, 0, false);
    font.render(data, "A~x0042", 0, 1, 30, 24, 1, 1, 0, false);
    font.drawText(layer->graphics, data);
    auto pixels = stage->readPixels();
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(8, 8), 0xFF8040, kTolerance));
    EXPECT_TRUE(testsupport::colorNear(pixels->getPixel32(8, 27), 0xFFFFFF, kTolerance));
    EXPECT_TRUE(matchesGolden(*crop(*pixels, 0, 0, 64, 36), "bmfont_text", kTolerance, kOutliers));
}

// Checked by eye: three lines of the built-in pixel font on black, all legible: "The Vorrim 0123456789"
// in white, "!?@#$%&*()[]{}<>+-=_^~/|\;:,.'\"" in yellow, and "Hello, g/j/p/q/y!" at scale 2 in
// cyan with the descenders of g, j, p, q and y below the line. Letters are one pixel apart.
TEST_F(RenderGolden, TextInTheBuiltInFont) {
    auto font = DefaultFontGenerator::builtInFont();
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    std::vector<double> data;
    font->render(data, "The Vorrim 0123456789", 0xFFFFFF, 1, 2, 2, 0, 1);
    font->render(data, "!?@#$%&*()[]{}<>+-=_^~/|\\;:,.'\"", 0xFFFF00, 1, 2, 10, 0, 1);
    font->render(data, "Hello, g/j/p/q/y!", 0x00FFFF, 1, 2, 19, 0, 2);
    font->drawText(layer->graphics, data);
    auto pixels = stage->readPixels();
    EXPECT_TRUE(matchesGolden(*crop(*pixels, 0, 0, 160, 36), "builtin_text", kTolerance, kOutliers));
}

}  // namespace
