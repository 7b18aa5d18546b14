/*
 * Puts a shape on the transition layer and tweens its alpha, with the shape itself as the tween's
 * target. showFill() builds a solid shape and passes it to show(); rect then keeps hold of it, so
 * that stopTween() can look up the tween and cleanup() can take the shape down. The tween's
 * callback holds a bare this, so the tween must not outlive the object.
 */
#include "transitions/ShapeTransition.h"

#include "core/Engine.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"
#include "platform/Sprite.h"

namespace zentrel {

ShapeTransition::~ShapeTransition() {
    // A tween still running would call stop() on a transition that is gone.
    stopTween();
}

double ShapeTransition::screenWidth() {
    return Engine::screenWidth * Engine::SCALE;
}

double ShapeTransition::screenHeight() {
    return Engine::screenHeight * Engine::SCALE;
}

void ShapeTransition::show(std::shared_ptr<TransitionShape> shape, double toAlpha) {
    active = true;
    // Has to come before rect is replaced: stopTween() looks the tween up by the old shape and
    // could no longer find it, leaving its callback to end the new run early.
    stopTween();
    if (rect && rect->parent()) rect->parent()->removeChild(rect.get());
    rect = std::move(shape);
    // Without an engine or a layer the shape is not shown, but the tween still runs and ends the
    // transition.
    if (Engine::engine && Engine::engine->transitionLayer) Engine::engine->transitionLayer->addChild(rect);
    motion::Actuate::tween(rect, duration, motion::Actuate::properties({{"alpha", platform::Value(toAlpha)}}))
        ->ease(motion::Linear::easeNone())
        ->onComplete([this] { stop(); });
}

void ShapeTransition::showFill(int32_t color, double fromAlpha, double toAlpha) {
    auto shape = std::make_shared<TransitionShape>();
    shape->alpha = fromAlpha;
    shape->graphics.beginFill(static_cast<uint32_t>(color), 1);
    shape->graphics.drawRect(0, 0, screenWidth(), screenHeight());
    shape->graphics.endFill();
    show(std::move(shape), toAlpha);
}

void ShapeTransition::cleanup() {
    if (!rect) return;
    stopTween();
    if (Engine::engine && Engine::engine->transitionLayer)
        Engine::engine->transitionLayer->removeChild(rect.get());
    else if (rect->parent())
        rect->parent()->removeChild(rect.get());
    rect.reset();
}

void ShapeTransition::stopTween() {
    if (!rect) return;
    // Asking for a target's tweens registers a library for it: only stop tweens that exist.
    motion::TweenTarget target(rect);
    if (motion::Actuate::targetLibraries.count(target.id())) motion::Actuate::stop(target, {}, false, false);
}

}  // namespace zentrel
