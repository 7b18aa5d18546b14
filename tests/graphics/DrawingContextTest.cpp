// The drawing context G: where its operations put shapes, text and images (read from the
// triangles the platform Graphics keeps), the camera rule, the image alpha, and by-name access.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../fixtures/FixtureLibrary.h"
#include "graphics/G.h"
#include "graphics/SheetAnimation.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "models/EngineConfig.h"
#include "models/Font.h"

using namespace zentrel;
using platform::Graphics;
using platform::Point;

namespace {

struct Box {
    double left, top, right, bottom;
};

// Bounding box of the triangles of `g` whose colour is `rgb` (any colour when negative).
Box bounds(const Graphics& g, long rgb = -1) {
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const auto& batch : g.batches())
        for (const auto& v : batch.vertices) {
            long c = long{v.r} << 16 | long{v.g} << 8 | long{v.b};
            if (rgb >= 0 && c != rgb) continue;
            b.left = std::min<double>(b.left, v.x), b.top = std::min<double>(b.top, v.y);
            b.right = std::max<double>(b.right, v.x), b.bottom = std::max<double>(b.bottom, v.y);
        }
    return b;
}

size_t vertexCount(const Graphics& g) {
    size_t n = 0;
    for (const auto& batch : g.batches()) n += batch.vertices.size();
    return n;
}

#define EXPECT_BOX(box, l, t, r, b)         \
    do {                                    \
        EXPECT_NEAR((box).left, l, 1e-4);   \
        EXPECT_NEAR((box).top, t, 1e-4);    \
        EXPECT_NEAR((box).right, r, 1e-4);  \
        EXPECT_NEAR((box).bottom, b, 1e-4); \
    } while (0)

class FakeActor : public PlacedActor {
public:
    ActorPlacement p;
    ActorPlacement placement() const override { return p; }
};

class DrawingContext : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        g = std::make_unique<G>();
        g->graphics = &shapes;
        g->canvas = &canvas;
        G::cameraOffset = [this] { return camera; };
    }
    void TearDown() override {
        G::cameraOffset = nullptr;
        EngineConfig::SCALE = 1;
        platform::Assets::reset();
    }
    Graphics shapes;
    platform::Sprite canvas;
    Point camera{0, 0};
    std::unique_ptr<G> g;
};

TEST_F(DrawingContext, ShapesAreScaledAndPlacedAtTheOrigin) {
    g->scaleX = g->scaleY = 2;
    g->x = 10;
    g->y = 20;
    g->fillColor = 0x00FF00;
    g->fillRect(1, 2, 3, 4);
    EXPECT_BOX(bounds(shapes), 12, 24, 18, 32);
    EXPECT_EQ(vertexCount(shapes), 6u);  // no outline at stroke size 0

    shapes.clear();
    g->fillCircle(5, 5, 3);  // the radius scales by scaleX
    EXPECT_BOX(bounds(shapes), 14, 24, 26, 36);

    shapes.clear();
    g->strokeSize = 2;
    g->strokeColor = 0xFF0000;
    g->fillRect(1, 2, 3, 4);  // a filled shape gets the outline too, 2 pixels wide, centred
    EXPECT_BOX(bounds(shapes, 0x00FF00), 12, 24, 18, 32);
    EXPECT_BOX(bounds(shapes, 0xFF0000), 11, 23, 19, 33);

    shapes.clear();
    g->drawLine(0, 0, 10, 0);
    EXPECT_BOX(bounds(shapes, 0xFF0000), 10, 19, 30, 21);
    EXPECT_DOUBLE_EQ(g->x, 10);  // operations leave the origin where it was
}

// The corner radius goes to the platform unscaled (as the corner ellipse's width and height):
// at scale 2 a radius of 5 rounds each corner by 2.5 target pixels, not 5.
TEST_F(DrawingContext, RoundRectCornersAreNotScaled) {
    g->scaleX = g->scaleY = 2;
    g->fillRoundRect(0, 0, 20, 10, 5);
    EXPECT_BOX(bounds(shapes), 0, 0, 40, 20);
    double topOfLeftEdge = 1e9;
    for (const auto& batch : shapes.batches())
        for (const auto& v : batch.vertices)
            if (std::abs(v.x) < 1e-4) topOfLeftEdge = std::min<double>(topOfLeftEdge, v.y);
    EXPECT_NEAR(topOfLeftEdge, 2.5, 1e-4);
}

TEST_F(DrawingContext, FillPixelUsesTheAssetScaleTruncatedAndNoOutline) {
    EngineConfig::SCALE = 1.5;
    g->x = 100;
    g->y = 50;
    g->strokeSize = 3;
    g->fillPixel(3, 4);
    EXPECT_BOX(bounds(shapes), 104, 56, 105, 57);
    EXPECT_EQ(vertexCount(shapes), 6u);
}

TEST_F(DrawingContext, CameraAppliesDuringEachOperationForActorsNotOnTheHud) {
    camera = {-100, -7};
    FakeActor actor;
    actor.p.colX = 50;
    actor.p.colY = 60;
    struct Case {
        const char* name;
        bool hud;
        double shiftX, shiftY;
    };
    for (const Case& c : {Case{"scene actor", false, -100, -7}, Case{"HUD actor", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        actor.p.isHUD = c.hud;
        shapes.clear();
        g->translateToActor(&actor);
        EXPECT_DOUBLE_EQ(g->x, 50);
        g->fillRect(0, 0, 10, 10);
        EXPECT_BOX(bounds(shapes), 50 + c.shiftX, 60 + c.shiftY, 60 + c.shiftX, 70 + c.shiftY);
        EXPECT_DOUBLE_EQ(g->x, 50);
        EXPECT_DOUBLE_EQ(g->y, 60);
    }
    // Screen drawing never has the camera.
    g->translateToScreen();
    shapes.clear();
    g->fillRect(0, 0, 10, 10);
    EXPECT_BOX(bounds(shapes), 0, 0, 10, 10);
}

TEST_F(DrawingContext, OriginAtAnActorAndMoveTo) {
    FakeActor actor;
    actor.p.smoothMove = true;
    actor.p.drawX = 100;
    actor.p.drawY = 40;
    actor.p.cacheWidth = 31;  // half, rounded down: 15
    actor.p.cacheHeight = 10;
    actor.p.currOffsetX = 2;
    actor.p.currOffsetY = -1;
    g->scaleX = g->scaleY = 2;
    g->translateToActor(&actor);
    EXPECT_DOUBLE_EQ(g->x, 2 * (100 - 15 - 2));
    EXPECT_DOUBLE_EQ(g->y, 2 * (40 - 5 + 1));
    g->moveTo(3, 4);  // relative to the actor again, not to the current origin
    g->moveTo(3, 4);
    EXPECT_DOUBLE_EQ(g->x, 2 * (100 - 15 - 2) + 6);
    g->translateToScreen();
    g->moveTo(3, 4);
    EXPECT_DOUBLE_EQ(g->x, 6);
    EXPECT_DOUBLE_EQ(g->y, 8);
    g->translate(1, 1);
    EXPECT_DOUBLE_EQ(g->x, 8);
}

TEST_F(DrawingContext, PolygonsFillOrOutlineAndAOneVertexPolygonKeepsTheCamera) {
    g->fillColor = 0x0000FF;
    g->beginFillPolygon();
    g->addPointToPolygon(10, 10);
    g->addPointToPolygon(30, 10);
    g->addPointToPolygon(20, 30);
    g->endDrawingPolygon();
    EXPECT_BOX(bounds(shapes, 0x0000FF), 10, 10, 30, 30);

    shapes.clear();
    g->strokeSize = 1;
    g->strokeColor = 0xFF00FF;
    g->beginDrawPolygon();
    g->addPointToPolygon(0, 0);
    g->addPointToPolygon(10, 0);
    g->addPointToPolygon(10, 10);
    g->endDrawingPolygon();
    EXPECT_EQ(bounds(shapes, 0x0000FF).right, -1e9);  // outline only
    EXPECT_GT(vertexCount(shapes), 0u);

    // One vertex: the end does nothing, so the camera offset the begin added stays.
    camera = {-100, 0};
    FakeActor actor;
    g->translateToActor(&actor);
    g->beginFillPolygon();
    g->addPointToPolygon(1, 1);
    g->endDrawingPolygon();
    EXPECT_DOUBLE_EQ(g->x, -100);
}

// The image alpha reaches the tile batch as an opacity 0..1 (a packed colour there would draw
// the image invisible at alpha 1 and opaque at alpha 0.5).
TEST_F(DrawingContext, DrawImageAlphaIsAnOpacity) {
    auto image = std::make_shared<platform::BitmapData>(4, 2, true, 0xFFFFFFFF);
    for (double angle : {0.0, std::acos(-1.0) / 2}) {
        SCOPED_TRACE(angle);
        canvas.graphics.clear();
        g->alpha = 0.5;
        g->x = 10;
        g->scaleX = g->scaleY = 2;
        g->drawImage(image, 5, 3, angle);
        ASSERT_EQ(canvas.graphics.batches().size(), 1u);
        const auto& v = canvas.graphics.batches()[0].vertices;
        ASSERT_EQ(v.size(), 6u);
        for (const auto& vertex : v) EXPECT_EQ(vertex.a, 128);  // 0.5 of 255, rounded
        EXPECT_FLOAT_EQ(v[0].x, 20);                            // top-left corner at origin + scaled position
        EXPECT_FLOAT_EQ(v[0].y, 6);
        EXPECT_EQ(vertexCount(shapes), 0u);
    }
    g->drawImage(nullptr, 0, 0);  // nothing to draw
}

// An animation drawn through the context: its current frame at (x, y) of the vector target,
// turned and faded as asked, without the tint and without touching its own graphics.
TEST_F(DrawingContext, SheetAnimationDrawsItsFrameIntoTheContext) {
    const std::vector<int> durations{10, 10};
    auto anim = SheetAnimation::create(std::make_shared<platform::BitmapData>(8, 4), 2, 2, 1, &durations,
                                       true, nullptr);
    anim->setFrame(1);
    anim->tint = true;
    anim->redValue = 0;
    anim->updateBitmap();
    anim->setFrame(0);
    const auto ownBefore = anim->graphics.batches()[0].vertices;
    anim->draw(*g, 30, 40, std::acos(-1.0) / 2, 0.25);
    ASSERT_EQ(shapes.batches().size(), 1u);
    const auto& v = shapes.batches()[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, 30);  // turned a quarter clockwise about the tile's top-left corner
    EXPECT_FLOAT_EQ(v[0].y, 40);
    EXPECT_NEAR(v[1].x, 30, 1e-4);
    EXPECT_NEAR(v[1].y, 44, 1e-4);
    EXPECT_FLOAT_EQ(v[0].u, 0);              // frame 0
    EXPECT_EQ(v[0].r, 255);                  // no tint
    EXPECT_EQ(v[0].a, 64);                   // 0.25 of 255, rounded
    EXPECT_TRUE(anim->needsBitmapUpdate());  // left as it was
    EXPECT_EQ(anim->graphics.batches()[0].vertices.size(), ownBefore.size());
    EXPECT_EQ(anim->graphics.batches()[0].vertices[0].r, 0);
}

TEST_F(DrawingContext, DrawStringUsesTheFontNotTheFillColour) {
    // The fixture's default font has one glyph, A (5 × 6, advance 6).
    ASSERT_NE(g->defaultFont, nullptr);
    ASSERT_NE(g->defaultFont->font, nullptr);
    g->fillColor = 0xFF0000;
    g->alpha = 0.25;
    g->x = 10.9;
    g->drawString("AAB", 3, 4);
    ASSERT_EQ(g->drawData.size(), 18u);  // B has no glyph
    EXPECT_EQ(g->drawData[0], 13);       // truncated pen
    EXPECT_EQ(g->drawData[1], 4);
    EXPECT_EQ(g->drawData[9], 19);
    EXPECT_EQ(std::vector<double>(g->drawData.begin() + 5, g->drawData.begin() + 9),
              (std::vector<double>{1, 1, 1, 0.25}));
    EXPECT_EQ(vertexCount(shapes), 12u);
    // A null font falls back to the default font for good.
    g->font = nullptr;
    g->drawString("A", 0, 0);
    EXPECT_EQ(g->font, g->defaultFont.get());
}

TEST_F(DrawingContext, SettingsResetAndSetFont) {
    Font other(-1, 0, "", true);
    g->alpha = 0.3;
    g->strokeSize = 4;
    g->fillColor = 0x123456;
    g->strokeColor = 0x654321;
    g->setFont(&other);
    EXPECT_EQ(g->font, &other);
    g->setFont(nullptr);
    EXPECT_EQ(g->font, &other);
    g->resetGraphicsSettings();
    EXPECT_EQ(g->alpha, 1);
    EXPECT_EQ(g->strokeSize, 0);
    EXPECT_EQ(g->fillColor, 0);
    EXPECT_EQ(g->strokeColor, 0);
    EXPECT_EQ(g->font, g->defaultFont.get());
}

TEST(DrawingContextARGB, PacksInThirtyTwoBits) {
    struct Case {
        int32_t rgb, a, expected;
    };
    const std::vector<Case> cases = {
        {0xABCDEF, 255, static_cast<int32_t>(0xFFABCDEFu)},
        {0xABCDEF, 0, 0xABCDEF},
        {0, 127, 127 << 24},
        {0, 255, -16777216},
        {0x00FFFFFF, 256, 0x00FFFFFF},  // the alpha's ninth bit falls off
    };
    for (const auto& c : cases) {
        EXPECT_EQ(G::toARGB(c.rgb, c.a), c.expected);
        EXPECT_EQ(BitmapFont::toARGB(c.rgb, c.a), c.expected);
    }
}

TEST_F(DrawingContext, ScriptsReachFieldsAndOperationsByName) {
    EXPECT_TRUE(g->setProperty("strokeColor", platform::Value(0xFF0000)));
    EXPECT_TRUE(g->setProperty("strokeSize", platform::Value(2)));
    g->callMethod("drawLine",
                  {platform::Value(0), platform::Value(5), platform::Value(10), platform::Value(5)});
    EXPECT_BOX(bounds(shapes, 0xFF0000), 0, 4, 10, 6);
    EXPECT_EQ(g->callMethod("toARGB", {platform::Value(1), platform::Value(1)}).asInt(), (1 << 24) + 1);
    g->callMethod("drawString", {platform::Value("A"), platform::Value(0), platform::Value(0)});
    EXPECT_EQ(g->drawData.size(), 9u);
    g->callMethod("translateToScreen", {});
    EXPECT_FALSE(g->getProperty("drawActor").asBool());
    // Missing arguments read 0 rather than failing.
    g->callMethod("fillRect", {});
    // The draw records read as lists of numbers, and can be written as such.
    platform::Value records = g->getProperty("drawData");
    ASSERT_TRUE(records.isList());
    EXPECT_EQ(records.listRef()->size(), g->drawData.size());
    EXPECT_TRUE(g->setProperty("data", platform::Value::list({platform::Value(1), platform::Value(2.5)})));
    EXPECT_EQ(g->data, (std::vector<double>{1, 2.5}));
    EXPECT_TRUE(g->getProperty("fontCache").isNull());
}

}  // namespace
