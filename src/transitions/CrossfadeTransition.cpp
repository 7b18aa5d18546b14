/*
 * Takes its picture once in start(), fills a full-screen shape with it and leaves the fade to
 * show(), which tweens the alpha to 0.
 */
#include "transitions/CrossfadeTransition.h"

#include <algorithm>

#include "platform/DisplayObject.h"

namespace zentrel {

CrossfadeTransition::CrossfadeTransition(platform::DisplayObject* oldImg, double duration)
    : ShapeTransition(duration), oldImg(oldImg) {}

void CrossfadeTransition::start() {
    // Truncated toward zero; a screen of no size gives an empty picture, not a negative one.
    const int w = std::max(0, static_cast<int>(screenWidth()));
    const int h = std::max(0, static_cast<int>(screenHeight()));
    bitmap = std::make_shared<platform::BitmapData>(w, h);
    // Copied before show() adds the new shape, which would otherwise be part of the picture when
    // oldImg is the root.
    if (oldImg) bitmap->draw(*oldImg);
    auto shape = std::make_shared<TransitionShape>();
    shape->graphics.beginBitmapFill(bitmap, platform::Matrix{}, true, false);
    shape->graphics.drawRect(0, 0, screenWidth(), screenHeight());
    shape->graphics.endFill();
    show(std::move(shape), 0);
}

void CrossfadeTransition::cleanup() {
    oldImg = nullptr;
    bitmap.reset();
    ShapeTransition::cleanup();
}

}  // namespace zentrel
