/*
 * Shows one background image as a scene layer and moves it with the camera. load() builds the
 * layer's child from the model: either a ScrollingBitmap, which does its own scrolling, or a plain
 * Bitmap, for which the layer itself is moved. The later setters and updates ask scrollingChild()
 * which case holds. The constructor only looks the model up, so load() or loadFromImg() has to run
 * before the child exists; from then on updatePosition() places the background and steps its
 * frames.
 */
#include "graphics/BackgroundLayer.h"

#include "graphics/Numbers.h"
#include "io/MyAssets.h"
#include "models/Background.h"
#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "models/SceneView.h"
#include "platform/Log.h"

namespace zentrel {

using namespace platform;

BackgroundLayer::BackgroundLayer(int ID, std::string layerName, int order, double scrollFactorX,
                                 double scrollFactorY, double opacity, std::optional<BlendMode> blendMode,
                                 int resourceID, bool customScroll)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      resourceID(resourceID),
      customScroll(customScroll) {
    lookUpModel();
}

BackgroundLayer::~BackgroundLayer() = default;

// Leaves model null when there is no data, no such resource or one of another kind, and load()
// then only warns. Of these, just the wrong kind is traced here.
void BackgroundLayer::lookUpModel() {
    DataAccess* data = DataAccess::current();
    Resource* r = data ? data->findResource(resourceID) : nullptr;
    // Colour and gradient fills are the engine's scene background, not a layer's.
    model = dynamic_cast<ImageBackground*>(r);
    if (r && !model)
        trace("Background layer " + std::to_string(ID) + " (\"" + layerName + "\"): resource " +
              std::to_string(resourceID) + " is not an image background");
}

namespace {

// View sizes come in game pixels and are scaled before load() compares them with image sizes.
int screenPixels(int gamePixels) {
    return truncToInt(gamePixels * EngineConfig::SCALE);
}

}  // namespace

void BackgroundLayer::load() {
    if (!model || !model->img) {
        trace("Warning: Could not load a background. Ignoring...");
        return;
    }
    bitmap = std::make_shared<Bitmap>(model->img, MyAssets::antialias);
    currTime = 0;
    currIndex = 0;
    frameCount = static_cast<int>(model->frames.size());
    isAnimated = frameCount > 1;
    const SceneView view = SceneView::current();
    const int S = screenPixels(view.screenWidth), SH = screenPixels(view.screenHeight);
    if (model->repeats && !model->repeated) model->drawRepeated(this, S, SH);
    const std::shared_ptr<BitmapData>& image = model->img;

    // The layer's own factors come first, then those of a repeating model, and only then the
    // automatic ones.
    double fx = 0, fy = 0;
    if (customScroll) {
        fx = scrollFactorX;
        fy = scrollFactorY;
    } else if (model->repeats) {
        fx = model->parallaxX;
        fy = model->parallaxY;
    } else if (image) {
        // An image between the screen and the scene in size reaches its far edge together with
        // the camera; any other size stays fixed on the screen.
        auto automatic = [](double W, int screen, int scene) {
            // With a screen of 600, an image of 1000 and a scene of 1600 the factor is 1 - 600 /
            // 1000 = 0.4. Over a camera travel of 1000 that makes 400, just the part of the image
            // beyond the screen. The strict comparisons also keep the divisor above zero.
            return screen < W && W < scene ? 1 - (scene - W) / static_cast<double>(scene - screen) : 0.0;
        };
        fx = automatic(image->width(), S, screenPixels(view.sceneWidth));
        fy = automatic(image->height(), SH, screenPixels(view.sceneHeight));
    }

    if (auto* scrolling = dynamic_cast<ScrollingBackground*>(model)) {
        bgChild = std::make_shared<ScrollingBitmap>(image, scrolling->xVelocity, scrolling->yVelocity, fx, fy,
                                                    resourceID, scrolling->repeats);
    } else if (model->repeats) {
        bgChild = std::make_shared<ScrollingBitmap>(image, 0, 0, fx, fy, resourceID);
    } else {
        cacheWidth = image ? image->width() : 0;
        cacheHeight = image ? image->height() : 0;
        // updatePosition() moves a plain bitmap by the layer's factors, so the computed ones are
        // stored there.
        scrollFactorX = fx;
        scrollFactorY = fy;
        bgChild = bitmap;
    }
    addChild(bgChild);
}

void BackgroundLayer::loadFromImg(std::shared_ptr<BitmapData> img, bool repeats) {
    // The layer owns this model, and model merely points to it. Its single frame means no
    // animation, and its type makes load() create a ScrollingBitmap even when repeats is false.
    ownModel = std::make_unique<ScrollingBackground>(-1, -1, "", std::vector<int>{100}, 0, 0, repeats, 0, 0);
    ownModel->img = img;
    ownModel->frames = {img};
    model = ownModel.get();
    load();
}

void BackgroundLayer::reload(int id) {
    // The old child goes first because load() adds a new one. If the new resource cannot be
    // loaded, the layer is left without a child.
    if (bgChild) {
        removeChild(bgChild.get());
        bgChild.reset();
    }
    resourceID = id;
    lookUpModel();
    load();
}

void BackgroundLayer::setImage(std::shared_ptr<BitmapData> img) {
    if (!model) return;
    if (!bitmap) bitmap = std::make_shared<Bitmap>(nullptr, MyAssets::antialias);
    bitmap->bitmapData = std::move(img);
    currTime = 0;
    currIndex = 0;
    frameCount = static_cast<int>(model->frames.size());
    isAnimated = frameCount > 1;
}

void BackgroundLayer::setScrollFactor(double x, double y) {
    scrollFactorX = x;
    scrollFactorY = y;
    // The layer's fields move a plain child and the bitmap's own fields a scrolling one, so both
    // are set.
    if (ScrollingBitmap* s = scrollingChild()) {
        s->parallaxX = x;
        s->parallaxY = y;
    }
}

void BackgroundLayer::setScrollSpeed(double x, double y) {
    if (ScrollingBitmap* s = scrollingChild()) {
        s->xVelocity = x;
        s->yVelocity = y;
    }
}

void BackgroundLayer::updatePosition(double x, double y, double elapsed) {
    if (ScrollingBitmap* s = scrollingChild()) {
        s->update(x, y, elapsed);
    } else {
        this->x = truncToInt(scrollFactorX * x);
        this->y = truncToInt(scrollFactorY * y);
    }
    if (isAnimated) updateAnimation(elapsed);
}

void BackgroundLayer::updateAnimation(double elapsed) {
    currTime += elapsed;
    // isAnimated can outlast the model: reload() with an unknown id leaves it set while model is
    // null.
    if (!model) return;
    const auto& durations = model->durations;
    const double d =
        currIndex >= 0 && static_cast<size_t>(currIndex) < durations.size() ? durations[currIndex] : 0;
    if (currTime < d) return;
    // Time beyond the duration is dropped, so a call advances one frame at most: two calls of 60
    // against a duration of 100 make one step, and counting resumes from 0, not 20.
    currTime = 0;
    currIndex += 1;
    if (currIndex >= frameCount) currIndex = 0;
    const auto& frames = model->frames;
    std::shared_ptr<BitmapData> frame =
        currIndex >= 0 && static_cast<size_t>(currIndex) < frames.size() ? frames[currIndex] : nullptr;
    if (ScrollingBitmap* s = scrollingChild()) {
        // drawRepeated is handed the layer, so currIndex is put aside before the call and restored
        // after it, whatever the call does to it.
        cacheIndex = currIndex;
        if (model->repeats) {
            const SceneView view = SceneView::current();
            model->drawRepeated(this, screenPixels(view.screenWidth), screenPixels(view.screenHeight));
        }
        currIndex = cacheIndex;
        // A repeating bitmap gets the frame in all of its images, any other only in the first.
        const size_t count = model->repeats ? s->images.size() : 1;
        for (size_t i = 0; i < count; ++i)
            if (s->images[i]) s->images[i]->bitmapData = frame;
    } else if (bitmap) {
        bitmap->bitmapData = frame;
    }
}

const MemberTable& BackgroundLayer::members() {
    static const MemberTable table(RegularLayer::members(),
                                   {
                                       field<&BackgroundLayer::resourceID>("resourceID"),
                                       field<&BackgroundLayer::customScroll>("customScroll"),
                                       field<&BackgroundLayer::isAnimated>("isAnimated"),
                                       field<&BackgroundLayer::frameCount>("frameCount"),
                                       field<&BackgroundLayer::currIndex>("currIndex"),
                                       field<&BackgroundLayer::currTime>("currTime"),
                                       field<&BackgroundLayer::cacheIndex>("cacheIndex"),
                                       field<&BackgroundLayer::cacheWidth>("cacheWidth"),
                                       field<&BackgroundLayer::cacheHeight>("cacheHeight"),
                                       operation<&BackgroundLayer::load>("load"),
                                       operation<&BackgroundLayer::setScrollFactor>("setScrollFactor"),
                                       operation<&BackgroundLayer::setScrollSpeed>("setScrollSpeed"),
                                       operation<&BackgroundLayer::reload>("reload"),
                                       operation<&BackgroundLayer::updateAnimation>("updateAnimation"),
                                   });
    return table;
}

}  // namespace zentrel
