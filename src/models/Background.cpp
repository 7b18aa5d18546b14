/*
 * Loads and tiles image backgrounds, fills scenes with a colour or gradient, and exposes fields of
 * these kinds by name. loadGraphics, run by the constructor when the atlas is active, uses img as
 * the work slot for drawRepeated and ends by pointing it at the first frame. unloadGraphics swaps
 * the frames for a blank image and drops the cached files, so a later load reads them again. The
 * colour and gradient kinds keep no image between draws.
 */
#include "models/Background.h"

#include <algorithm>

#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "models/SceneView.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace zentrel {

ImageBackground::ImageBackground(int ID, int atlasID, std::string name, std::vector<int> durations,
                                 double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID),
      durations(std::move(durations)),
      parallaxX(parallaxX),
      parallaxY(parallaxY),
      repeats(repeats) {
    // Must follow the initialisers, because loadGraphics reads durations and repeats. Called from
    // a constructor, it is this class's version even when a derived object is being built.
    if (isAtlasActive()) loadGraphics();
    // Clears the flag that drawRepeated may have set during the load, so a new object starts with
    // false even when its frames are already tiled.
    repeated = false;
}

void ImageBackground::loadGraphics() {
    DataAccess* data = DataAccess::current();
    if (!data) return;
    const SceneView view = SceneView::current();
    const int sw = static_cast<int>(view.screenWidth * EngineConfig::SCALE);
    const int sh = static_cast<int>(view.screenHeight * EngineConfig::SCALE);
    frames.clear();
    for (size_t i = 0; i < frameFileCount(); ++i) {
        std::string n = std::to_string(ID) + "-" + std::to_string(i) + ".png";
        std::shared_ptr<platform::BitmapData> frame =
            data->getGraphicAsset(n, "assets/graphics/" + EngineConfig::IMG_BASE + "/background-" + n);
        // A missing frame stays missing (null) rather than being tiled.
        if (repeats && frame) {
            // drawRepeated works on img, so each frame is lent to it there and taken back
            // afterwards, tiled or unchanged.
            img = frame;
            drawRepeated(nullptr, sw, sh);
            frame = img;
        }
        frames.push_back(frame);
    }
    img = frames.empty() ? nullptr : frames.front();
}

void ImageBackground::drawRepeated(const void*, int screenWidth, int screenHeight) {
    if (!img) return;
    const int w = img->width(), h = img->height();
    // Both dimensions must cover the screen; an image that is wide enough but too short still gets
    // extra rows.
    if (w >= screenWidth && h >= screenHeight) {
        repeated = true;
        return;
    }
    // An empty image cannot be tiled (and the modulo below would divide by zero).
    if (w <= 0 || h <= 0) return;
    // Rounds up to whole tiles: w = 100 on a 250 wide screen gives 250 + 100 - 50 = 300. An exact
    // multiple gains a spare tile, 200 becoming 300. A dimension that already covers the screen is
    // left alone, and the max below then uses the image's own size.
    if (w < screenWidth) screenWidth += w - screenWidth % w;
    if (h < screenHeight) screenHeight += h - screenHeight % h;
    auto tiled =
        std::make_shared<platform::BitmapData>(std::max(screenWidth, w), std::max(screenHeight, h), true, 0);
    const platform::Rectangle whole{0, 0, static_cast<double>(w), static_cast<double>(h)};
    for (int r = 0; r <= screenHeight / h; ++r)
        for (int c = 0; c <= screenWidth / w; ++c)
            tiled->copyPixels(*img, whole, {static_cast<double>(c * w), static_cast<double>(r * h)});
    // The tiles went into a new bitmap, so the source image, which the asset cache may also hold,
    // is not modified.
    img = tiled;
    repeated = true;
}

void ColorBackground::draw(platform::Graphics& g, int, int, int width, int height) {
    // Tested before clear, which would otherwise wipe what g already holds.
    if (bgColor == TRANSPARENT) return;
    g.clear();
    g.beginFill(static_cast<uint32_t>(bgColor), 1);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void GradientBackground::draw(platform::Graphics& g, int, int, int width, int height) {
    // A linear top-to-bottom gradient: a one-pixel-wide ramp image, smoothed and stretched over
    // the rectangle (the ramp's end pixels are the two colours, so the edges show them exactly).
    constexpr int steps = 256;
    auto ramp = std::make_shared<platform::BitmapData>(1, steps, false);
    auto channel = [](int colour, int shift) { return (static_cast<uint32_t>(colour) >> shift) & 0xFF; };
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes t exactly 0 in the first row and exactly 1 in the last.
        const double t = i / static_cast<double>(steps - 1);
        uint32_t argb = 0xFF000000;
        for (int shift : {16, 8, 0}) {
            const double v = channel(topColor, shift) * (1 - t) + channel(bottomColor, shift) * t;
            // Adding 0.5 rounds to nearest: from 0 to 200, row 99 gives 77.65 and stores 78. A
            // blend of two bytes never exceeds 255, so no channel spills into its neighbour.
            argb |= static_cast<uint32_t>(v + 0.5) << shift;
        }
        ramp->setPixel32(0, i, argb);
    }
    g.clear();
    // Comes after clear, so an empty area still removes the previous drawing.
    if (width <= 0 || height <= 0) return;
    // Maps the ramp's pixel centres 0.5 .. steps - 0.5 onto 0 .. height.
    const double sy = steps > 1 ? height / static_cast<double>(steps - 1) : 1;
    platform::Matrix m;
    m.a = width;
    m.d = sy;
    // For height 510, sy is 2 and ty is -1: ramp position 0.5 maps to 0 and 255.5 maps to 510.
    m.ty = -0.5 * sy;
    g.beginBitmapFill(ramp, m, false, true);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void ImageBackground::unloadGraphics() {
    // img and the frame slots share one transparent pixel, which releases this object's hold on
    // the loaded bitmaps.
    img = std::make_shared<platform::BitmapData>(1, 1, true, 0);
    currFrame = 0;
    repeated = false;
    frames.assign(durations.size(), img);
    if (DataAccess* data = DataAccess::current())
        for (size_t i = 0; i < frameFileCount(); ++i)
            data->removeAsset(std::to_string(ID) + "-" + std::to_string(i) + ".png");
}

platform::Value ImageBackground::drawRepeatedByName(const platform::ValueList& args) {
    // Argument 0 is the unused layer. A missing size counts as 0, which an existing image already
    // covers, so such a call only sets repeated.
    auto number = [&](size_t i) { return i < args.size() ? args[i].asInt() : 0; };
    drawRepeated(nullptr, number(1), number(2));
    return {};
}

const platform::MemberTable& ImageBackground::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&ImageBackground::currFrame>("currFrame"),
                                       field<&ImageBackground::currTime>("currTime"),
                                       field<&ImageBackground::parallaxX>("parallaxX"),
                                       field<&ImageBackground::parallaxY>("parallaxY"),
                                       field<&ImageBackground::repeats>("repeats"),
                                       field<&ImageBackground::repeated>("repeated"),
                                       method<&ImageBackground::drawRepeatedByName>("drawRepeated"),
                                   });
    return table;
}

const platform::MemberTable& ScrollingBackground::members() {
    using namespace platform;
    // Chains to the image table, so a scrolling background also answers to names such as parallaxX
    // and drawRepeated.
    static const MemberTable table(ImageBackground::members(),
                                   {
                                       field<&ScrollingBackground::xVelocity>("xVelocity"),
                                       field<&ScrollingBackground::yVelocity>("yVelocity"),
                                   });
    return table;
}

const platform::MemberTable& ColorBackground::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(), {field<&ColorBackground::bgColor>("bgColor")});
    return table;
}

const platform::MemberTable& GradientBackground::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(),
                                   {
                                       field<&GradientBackground::topColor>("topColor"),
                                       field<&GradientBackground::bottomColor>("bottomColor"),
                                   });
    return table;
}

}  // namespace zentrel
