// Background resources (tiling, fills) and background layers with their scrolling bitmaps.

#include <gtest/gtest.h>

#include "TileTestSupport.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/ScrollingBitmap.h"
#include "models/Background.h"
#include "platform/Log.h"

using namespace zentrel;
using namespace tiletest;

namespace {

std::shared_ptr<platform::BitmapData> image(int w, int h, uint32_t colour = 0xFF336699) {
    return std::make_shared<platform::BitmapData>(w, h, true, colour);
}

// A background resource of the fake data with the given frames (key ID-i.png).
template <class T, class... Extra>
T& addBackground(FakeData& data, int ID, std::vector<int> durations,
                 std::vector<std::shared_ptr<platform::BitmapData>> frames, double px, double py,
                 bool repeats, Extra... extra) {
    for (size_t i = 0; i < frames.size(); ++i)
        data.images[std::to_string(ID) + "-" + std::to_string(i) + ".png"] = frames[i];
    auto r = std::make_unique<T>(ID, -1, "bg", std::move(durations), px, py, repeats, extra...);
    r->loadGraphics();
    T& ref = *r;
    data.resources[ID] = std::move(r);
    return ref;
}

std::shared_ptr<BackgroundLayer> backgroundLayer(int resourceID, bool customScroll = false, double fx = 0,
                                                 double fy = 0) {
    return std::make_shared<BackgroundLayer>(2, "back", 1, fx, fy, 1, std::nullopt, resourceID, customScroll);
}

}  // namespace

// Tiling to the next multiple of the image above the screen size, copies clipped at the edges.
TEST(ImageBackgroundTiling, DrawRepeatedSizes) {
    struct Case {
        int w, h, screenW, screenH;
        int outW, outH;
    } cases[] = {
        {300, 200, 864, 480, 900, 600},
        {1000, 100, 864, 480, 1000, 500},
        {100, 100, 900, 480, 1000, 500},  // an exact multiple still gets one more
        {900, 500, 864, 480, 900, 500},   // covers the screen already: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ImageBackground bg(1, -1, "", {100}, 0, 0, true);
        auto source = image(c.w, c.h);
        source->setPixel32(0, 0, 0xFFFF0000);
        source->setPixel32(c.w - 1, c.h - 1, 0xFF00FF00);
        bg.img = source;
        bg.drawRepeated(nullptr, c.screenW, c.screenH);
        EXPECT_TRUE(bg.repeated);
        ASSERT_EQ(bg.img->width(), c.outW);
        ASSERT_EQ(bg.img->height(), c.outH);
        // Every copy starts with the source's first pixel.
        for (int y = 0; y < c.outH; y += c.h)
            for (int x = 0; x < c.outW; x += c.w)
                EXPECT_EQ(bg.img->getPixel32(x, y), 0xFFFF0000u) << x << "," << y;
        EXPECT_EQ(bg.img->getPixel32(c.w - 1, c.h - 1), 0xFF00FF00u);
        if (c.outW == c.w && c.outH == c.h) {
            EXPECT_EQ(bg.img, source);  // nothing copied
        }
    }
    // An empty image is left alone (no division by zero).
    ImageBackground empty(1, -1, "", {100}, 0, 0, true);
    empty.img = image(0, 0);
    empty.drawRepeated(nullptr, 864, 480);
    EXPECT_EQ(empty.img->width(), 0);
}

// Loading a repeating background tiles every frame to the screen; a missing frame stays null.
TEST(ImageBackgroundTiling, LoadTilesEachFrame) {
    ViewGuard view({864, 480, 0, 0, 16, 16}, 1);
    FakeData data;
    data.images["4-0.png"] = image(300, 200);
    data.images["4-2.png"] = image(1000, 1000);
    ImageBackground bg(4, -1, "", {100, 100, 100}, 0, 0, true);
    bg.loadGraphics();
    ASSERT_EQ(bg.frames.size(), 3u);
    EXPECT_EQ(bg.frames[0]->width(), 900);
    EXPECT_EQ(bg.frames[1], nullptr);
    EXPECT_EQ(bg.frames[2]->width(), 1000);
    EXPECT_EQ(bg.img, bg.frames[0]);

    bg.unloadGraphics();
    EXPECT_EQ(bg.img->width(), 1);
    EXPECT_FALSE(bg.repeated);
    EXPECT_EQ(bg.frames.size(), 3u);
    EXPECT_EQ(data.removed, (std::vector<std::string>{"4-0.png", "4-1.png", "4-2.png"}));
}

TEST(ColourBackgrounds, DrawFillsOrLeavesTheGraphics) {
    platform::Graphics g;
    ColorBackground white(ColorBackground::WHITE);
    EXPECT_EQ(white.bgColor, 0xFFFFFF);
    white.draw(g, 0, 0, 864, 480);
    EXPECT_FALSE(g.empty());
    ColorBackground none(ColorBackground::TRANSPARENT);
    none.draw(g, 0, 0, 864, 480);
    EXPECT_FALSE(g.empty());  // the previous fill stays
    GradientBackground gradient(0xFF0000, 0x0000FF);
    gradient.draw(g, 0, 0, 0, 480);  // nothing to fill, and no division by a zero size
    EXPECT_TRUE(g.empty());
    gradient.draw(g, 0, 0, 864, 480);
    EXPECT_FALSE(g.empty());
}

// Automatic scroll factors: an image between the screen and the scene in size reaches its far
// edge with the camera; any other size stays fixed.
TEST(BackgroundLayer, AutomaticFactors) {
    struct Case {
        int imageW;
        double scale;
        double fx;
    } cases[] = {{1296, 1, 0.5}, {864, 1, 0}, {1728, 1, 0}, {500, 1, 0}, {2592, 2, 0.5}, {1296, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.imageW) + " at scale " + std::to_string(c.scale));
        ViewGuard view({864, 480, 1728, 480, 16, 16}, c.scale);
        FakeData data;
        addBackground<ImageBackground>(data, 9, {100}, {image(c.imageW, 10)}, 0, 0, false);
        auto layer = backgroundLayer(9, false, 0.7, 0.7);
        layer->load();
        EXPECT_DOUBLE_EQ(layer->scrollFactorX, c.fx);
        EXPECT_EQ(layer->scrollFactorY, 0);
        EXPECT_EQ(layer->bgChild, layer->bitmap);
        EXPECT_EQ(layer->cacheWidth, c.imageW);
        layer->updatePosition(-101, -50, 10);
        EXPECT_EQ(layer->x, static_cast<int>(c.fx * -101));
    }
}

TEST(BackgroundLayer, ChildKinds) {
    ViewGuard view({864, 480, 1728, 480, 16, 16}, 1);
    FakeData data;
    addBackground<ScrollingBackground>(data, 1, {100}, {image(1000, 600)}, 0.25, 0, false, 30.0, 0.0);
    addBackground<ImageBackground>(data, 2, {100}, {image(400, 300)}, 0.5, 0, true);
    {
        auto layer = backgroundLayer(1);
        layer->load();
        auto* s = dynamic_cast<ScrollingBitmap*>(layer->getBitmap().get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->numChildren(), 1);  // not repeating: one image
        EXPECT_EQ(s->xVelocity, 30);
        // Automatic: 1000 lies between the screen (864) and the scene (1728).
        EXPECT_DOUBLE_EQ(s->parallaxX, 1 - (1728.0 - 1000) / (1728 - 864));
        EXPECT_EQ(s->parallaxY, 0);
        EXPECT_EQ(s->backgroundID, 1);
    }
    {
        auto layer = backgroundLayer(2);
        layer->load();
        auto* s = dynamic_cast<ScrollingBitmap*>(layer->getBitmap().get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->numChildren(), 9);
        EXPECT_EQ(s->parallaxX, 0.5);  // a repeating image takes the resource's factors
        // The image was tiled to 1200 × 600 for the 864 × 480 screen; -500 lies within one width.
        EXPECT_EQ(s->cacheWidth, 1200);
        layer->updatePosition(-1000, 0, 10);
        EXPECT_EQ(s->xPos, -500);
        EXPECT_EQ(s->images[1]->x, -1700);
        EXPECT_EQ(layer->x, 0);  // the layer itself stays
    }
}

TEST(BackgroundLayer, MissingResourceOrImageLeavesTheLayerEmpty) {
    FakeData data;
    data.resources[3] = std::make_unique<ColorBackground>(0x123456);
    platform::LogCapture log;
    auto noResource = backgroundLayer(77);
    noResource->load();
    EXPECT_EQ(noResource->bgChild, nullptr);
    EXPECT_EQ(noResource->numChildren(), 0);
    EXPECT_TRUE(log.contains("Warning: Could not load a background. Ignoring..."));

    auto notAnImage = backgroundLayer(3);
    EXPECT_EQ(notAnImage->model, nullptr);
    EXPECT_TRUE(log.contains("resource 3 is not an image background"));

    log.clear();
    ImageBackground& frameless = addBackground<ImageBackground>(data, 5, {100}, {}, 0, 0, false);
    EXPECT_EQ(frameless.img, nullptr);
    auto noImage = backgroundLayer(5);
    noImage->load();
    EXPECT_EQ(noImage->bgChild, nullptr);
    EXPECT_FALSE(noImage->isAnimated);
    EXPECT_TRUE(log.contains("Warning: Could not load a background. Ignoring..."));
    noImage->updatePosition(-10, 0, 10);  // only moves the empty layer
    noImage->setImage(image(2, 2));       // no model: nothing happens
}

// Durations [100, 200] with 10-ms steps: the frame changes after 10 steps, then 20, then 10;
// the excess is dropped. The shown bitmap follows.
TEST(BackgroundLayer, AnimationTiming) {
    ViewGuard view({864, 480, 864, 480, 16, 16}, 1);
    FakeData data;
    auto f0 = image(10, 10, 0xFF000001), f1 = image(10, 10, 0xFF000002);
    addBackground<ImageBackground>(data, 6, {100, 200}, {f0, f1}, 0, 0, false);
    auto layer = backgroundLayer(6);
    layer->load();
    ASSERT_TRUE(layer->isAnimated);
    std::vector<int> changes;
    int last = 0;
    for (int step = 1; step <= 45; ++step) {
        layer->updatePosition(0, 0, 10);
        if (layer->currIndex != last) changes.push_back(step);
        last = layer->currIndex;
    }
    EXPECT_EQ(changes, (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(layer->bitmap->bitmapData, layer->currIndex == 0 ? f0 : f1);

    // One long step advances one frame only and drops the excess.
    auto other = backgroundLayer(6);
    other->load();
    other->updateAnimation(1000);
    EXPECT_EQ(other->currIndex, 1);
    EXPECT_EQ(other->currTime, 0);
}

// A frame without a duration advances on the next update.
TEST(BackgroundLayer, FramesWithoutDurationsAdvanceAtOnce) {
    ViewGuard view({864, 480, 864, 480, 16, 16}, 1);
    FakeData data;
    ImageBackground& bg =
        addBackground<ImageBackground>(data, 6, {100, 100}, {image(4, 4), image(4, 4)}, 0, 0, false);
    auto layer = backgroundLayer(6);
    layer->load();
    bg.durations = {100};
    layer->currIndex = 1;
    layer->updateAnimation(1);
    EXPECT_EQ(layer->currIndex, 0);
}

TEST(BackgroundLayer, FromImageAndReload) {
    ViewGuard view({864, 480, 864, 480, 16, 16}, 1);
    FakeData data;
    addBackground<ImageBackground>(data, 8, {100}, {image(20, 20)}, 0, 0, false);
    auto layer = backgroundLayer(8);
    layer->loadFromImg(image(50, 50), false);
    ASSERT_NE(dynamic_cast<ScrollingBitmap*>(layer->bgChild.get()), nullptr);
    EXPECT_EQ(layer->numChildren(), 1);
    layer->setScrollFactor(0.3, 0.4);
    layer->setScrollSpeed(5, 6);
    auto* s = dynamic_cast<ScrollingBitmap*>(layer->bgChild.get());
    EXPECT_EQ(s->parallaxX, 0.3);
    EXPECT_EQ(s->yVelocity, 6);
    EXPECT_FALSE(s->scrolling);  // flags are not recomputed
    layer->reload(8);
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(layer->bgChild, layer->bitmap);
    EXPECT_EQ(layer->resourceID, 8);
}

// Self-scrolling at 30 → 3 px a step; a repeating 100-px image wraps once past its size.
TEST(ScrollingBitmap, ScrollsAndWraps) {
    struct Case {
        double velocity;
        std::vector<double> offsets;  // xPos after each update
    } cases[] = {
        {30, {3, 6}},
        {-30, {-3, -6}},
    };
    ViewGuard view({}, 1);
    for (const Case& c : cases) {
        ScrollingBitmap s(image(100, 100), c.velocity, 0);
        for (double expected : c.offsets) {
            s.update(0, 0, 10);
            EXPECT_EQ(s.xPos, expected);
        }
    }
    ScrollingBitmap right(image(100, 100), 30, 0);
    std::vector<double> seen;
    for (int i = 0; i < 35; ++i) {
        right.update(0, 0, 10);
        seen.push_back(right.xPos);
    }
    EXPECT_EQ(seen[32], 99);
    EXPECT_EQ(seen[33], 0);  // 102 is past 100: reset in the same update
    EXPECT_EQ(seen[34], 3);
    EXPECT_EQ(right.images[2]->x, 103);  // image3 to the right of image1

    // Exactly the size is not wrapped; -102 is.
    ScrollingBitmap exact(image(100, 100), 0, 0);
    exact.scrolling = true;
    exact.xVelocity = 1000;
    exact.update(0, 0, 10);
    EXPECT_EQ(exact.xP, 100);
    ScrollingBitmap left(image(100, 100), -30, 0);
    for (int i = 0; i < 34; ++i) left.update(0, 0, 10);
    EXPECT_EQ(left.xP, 0);

    // A non-repeating image just moves away.
    ScrollingBitmap once(image(100, 100), 30, 0, 0, 0, 0, false);
    for (int i = 0; i < 40; ++i) once.update(0, 0, 10);
    EXPECT_EQ(once.xPos, 120);
}

TEST(ScrollingBitmap, StopAndStart) {
    ViewGuard view({}, 1);
    ScrollingBitmap s(image(100, 100), 30, 0);
    for (int i = 0; i < 5; ++i) s.update(0, 0, 10);
    EXPECT_EQ(s.images[0]->x, 15);
    s.stop();
    for (int i = 0; i < 5; ++i) s.update(0, 0, 10);
    EXPECT_EQ(s.images[0]->x, 15);  // stays where it was last laid out
    s.start();
    s.update(0, 0, 10);
    EXPECT_EQ(s.images[0]->x, 18);  // continues from the kept offset

    // With parallax it follows the camera while stopped, without its own offset.
    ScrollingBitmap p(image(400, 100), 30, 0, 0.5, 0);
    p.update(0, 0, 10);
    p.stop();
    p.update(-1000, 0, 10);
    EXPECT_EQ(p.xPos, -100);  // fmod(-500, 400)
}

// Scripts read and write the resources' fields by name and drive a background layer by name.
TEST(Backgrounds, FieldsAndOperationsByName) {
    ViewGuard view({864, 480, 864, 480, 16, 16}, 1);
    FakeData data;
    auto& scrolling = addBackground<ScrollingBackground>(data, 4, {100, 200}, {image(20, 20), image(20, 20)},
                                                         0.5, 0.25, false, 30.0, -10.0);
    EXPECT_EQ(scrolling.className(), "com.zentrel.models.background.ScrollingBackground");
    EXPECT_EQ(scrolling.getProperty("parallaxX").asFloat(), 0.5);
    EXPECT_EQ(scrolling.getProperty("xVelocity").asFloat(), 30);
    EXPECT_FALSE(scrolling.getProperty("repeats").asBool());
    EXPECT_TRUE(scrolling.setProperty("yVelocity", platform::Value(4.5)));
    EXPECT_EQ(scrolling.yVelocity, 4.5);
    // Tiling by name, with the screen size as the last two arguments.
    scrolling.callMethod("drawRepeated", {platform::Value(), platform::Value(50), platform::Value(30)});
    EXPECT_TRUE(scrolling.getProperty("repeated").asBool());
    EXPECT_EQ(scrolling.img->width(), 60);
    EXPECT_EQ(scrolling.img->height(), 40);

    ColorBackground colour(0x123456);
    EXPECT_EQ(colour.getProperty("bgColor").asInt(), 0x123456);
    GradientBackground gradient(1, 2);
    EXPECT_TRUE(gradient.setProperty("bottomColor", platform::Value(0xABCDEF)));
    EXPECT_EQ(gradient.bottomColor, 0xABCDEF);
    EXPECT_EQ(gradient.getProperty("topColor").asInt(), 1);

    auto layer = backgroundLayer(4);
    layer->callMethod("load", {});
    auto* s = dynamic_cast<ScrollingBitmap*>(layer->bgChild.get());
    ASSERT_NE(s, nullptr);
    layer->callMethod("setScrollFactor", {platform::Value(0.3), platform::Value(0.4)});
    EXPECT_EQ(s->parallaxY, 0.4);
    layer->callMethod("setScrollSpeed", {platform::Value(7), platform::Value(8)});
    EXPECT_EQ(s->xVelocity, 7);
    layer->callMethod("updateAnimation", {platform::Value(100)});
    EXPECT_EQ(layer->currIndex, 1);
    data.resources[5] = std::make_unique<ImageBackground>(5, -1, "still", std::vector<int>{100}, 0, 0, false);
    data.images["5-0.png"] = image(10, 10);
    data.resources[5]->loadGraphics();
    layer->callMethod("reload", {platform::Value(5)});
    EXPECT_EQ(layer->resourceID, 5);
    EXPECT_EQ(layer->bgChild, layer->bitmap);
}
