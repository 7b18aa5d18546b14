#include "transitions/DrawnTransition.h"

#include <algorithm>

#include "core/Engine.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

DrawnTransition::~DrawnTransition() {
    // A tween still running would write into a transition that is gone.
    stopTween();
    motion::Actuate::unloadForTarget(motion::TweenTarget(this));
}

void DrawnTransition::putUp() {
    active = true;
    if (rect && rect->parent()) rect->parent()->removeChild(rect.get());
    rect = std::make_shared<TransitionShape>();
    if (Engine::engine && Engine::engine->transitionLayer) Engine::engine->transitionLayer->addChild(rect);
}

void DrawnTransition::tweenTo(const platform::Value& properties) {
    stopTween();
    motion::Actuate::tween(motion::TweenTarget(this), duration, properties)
        ->ease(motion::Linear::easeNone())
        ->onComplete([this] { stop(); });
}

void DrawnTransition::fillScreen(uint32_t color) {
    rect->graphics.beginFill(color, 1);
    rect->graphics.drawRect(0, 0, ShapeTransition::screenWidth(), ShapeTransition::screenHeight());
    rect->graphics.endFill();
}

std::shared_ptr<platform::BitmapData> DrawnTransition::screenPicture() {
    // Truncated toward zero; a screen of no size gives an empty picture, not a negative one.
    const int w = std::max(0, static_cast<int>(ShapeTransition::screenWidth()));
    const int h = std::max(0, static_cast<int>(ShapeTransition::screenHeight()));
    return std::make_shared<platform::BitmapData>(w, h);
}

void DrawnTransition::drawScene(platform::BitmapData& picture) {
    if (Engine::engine && Engine::engine->master) picture.draw(*Engine::engine->master);
}

void DrawnTransition::cleanup() {
    stopTween();
    if (!rect) return;
    if (rect->parent()) rect->parent()->removeChild(rect.get());
    rect.reset();
}

void DrawnTransition::stopTween() {
    // Asking for a target's tweens registers a library for it: only stop tweens that exist.
    motion::TweenTarget target(this);
    if (motion::Actuate::targetLibraries.count(target.id())) motion::Actuate::stop(target, {}, false, false);
}

}  // namespace zentrel
