#include "behavior/Script.h"

#include <cmath>
#include <exception>

#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "core/utils/ColorMatrix.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/SharedObject.h"
#include "platform/Sprite.h"
#include "transitions/BlindsTransition.h"
#include "transitions/BubblesTransition.h"
#include "transitions/CircleTransition.h"
#include "transitions/CrossfadeTransition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"
#include "transitions/PixelizeTransition.h"
#include "transitions/RectangleTransition.h"
#include "transitions/SlideTransition.h"

namespace zentrel {

namespace {

int truncatedDelay(double ms) {
    if (!std::isfinite(ms)) return 0;
    if (ms >= 2147483647.0) return 2147483647;
    if (ms <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(ms);
}

}  // namespace

platform::Value Script::getGameAttribute(const std::string& name) {
    if (!Engine::engine) return {};
    return Engine::engine->getGameAttribute(name);
}

void Script::setGameAttribute(const std::string& name, platform::Value value) {
    if (Engine::engine) Engine::engine->setGameAttribute(name, std::move(value));
}

void Script::saveGame(const std::string& name, const Completion& onComplete) {
    std::unique_ptr<platform::SharedObject> so = platform::SharedObject::getLocal(name);
    if (Engine::engine)
        for (const auto& [key, value] : Engine::engine->gameAttributes) so->data.set(key, value);
    platform::SharedObjectFlushStatus status;
    try {
        status = so->flush();
    } catch (const std::exception& e) {
        platform::trace("Error: Failed to save - " + name + " - " + e.what());
        if (onComplete) onComplete(false);
        return;
    }
    platform::trace(platform::flushStatusName(status));
    // The store writes synchronously and always answers FLUSHED.
    if (status != platform::SharedObjectFlushStatus::FLUSHED) return;
    platform::trace("Saved Game: " + name);
    if (onComplete) onComplete(true);
}

void Script::loadGame(const std::string& name, const Completion& onComplete) {
    std::unique_ptr<platform::SharedObject> so = platform::SharedObject::getLocal(name);
    if (so->unreadable) {
        // getLocal has logged the fault and kept the file as ".bad"; loading nothing is not a
        // successful load.
        platform::trace("Could not load save: " + name);
        if (onComplete) onComplete(false);
        return;
    }
    platform::trace("Loaded Save: " + name);
    for (const auto& [key, value] : so->data) {
        platform::trace(key + " - " + value.toString());
        if (Engine::engine) Engine::engine->gameAttributes.set(key, value);
    }
    if (onComplete) onComplete(true);
}

std::shared_ptr<TimedTask> Script::runLater(double delay, std::function<void(TimedTask&)> toExecute,
                                            ActorBase* actor) {
    auto task = std::make_shared<TimedTask>(std::move(toExecute), truncatedDelay(delay), false, actor);
    if (Engine::engine) Engine::engine->addTask(task);
    return task;
}

std::shared_ptr<TimedTask> Script::runPeriodically(double interval, std::function<void(TimedTask&)> toExecute,
                                                   ActorBase* actor) {
    auto task = std::make_shared<TimedTask>(std::move(toExecute), truncatedDelay(interval), true, actor);
    if (Engine::engine) Engine::engine->addTask(task);
    return task;
}

int Script::getStepSize() {
    return Engine::STEP_SIZE;
}

std::shared_ptr<Transition> Script::createFadeOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<FadeOutTransition>(duration, color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createFadeIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<FadeInTransition>(duration, color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createCrossfadeTransition(double duration) {
    return std::make_shared<CrossfadeTransition>(engine ? engine->root : nullptr, duration);
}

std::shared_ptr<Transition> Script::createSlideTransition(double duration, const std::string& direction) {
    return std::make_shared<SlideTransition>(engine ? engine->master.get() : nullptr,
                                             engine ? engine->colorLayer.get() : nullptr, duration,
                                             direction);
}

std::shared_ptr<Transition> Script::createSlideUpTransition(double duration) {
    return createSlideTransition(duration, SlideTransition::SLIDE_UP);
}

std::shared_ptr<Transition> Script::createSlideDownTransition(double duration) {
    return createSlideTransition(duration, SlideTransition::SLIDE_DOWN);
}

std::shared_ptr<Transition> Script::createSlideLeftTransition(double duration) {
    return createSlideTransition(duration, SlideTransition::SLIDE_LEFT);
}

std::shared_ptr<Transition> Script::createSlideRightTransition(double duration) {
    return createSlideTransition(duration, SlideTransition::SLIDE_RIGHT);
}

std::shared_ptr<Transition> Script::createPixelizeIn(double duration, std::optional<int32_t> pixelSize) {
    return std::make_shared<PixelizeTransition>(duration, pixelSize.value_or(15), 1);
}

std::shared_ptr<Transition> Script::createPixelizeOut(double duration, std::optional<int32_t> pixelSize) {
    return std::make_shared<PixelizeTransition>(duration, 1, pixelSize.value_or(15));
}

std::shared_ptr<Transition> Script::createRectangleIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<RectangleTransition>(Transition::IN, duration,
                                                 color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createRectangleOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<RectangleTransition>(Transition::OUT, duration,
                                                 color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createCircleIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<CircleTransition>(Transition::IN, duration, color);
}

std::shared_ptr<Transition> Script::createCircleOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<CircleTransition>(Transition::OUT, duration, color);
}

std::shared_ptr<Transition> Script::createBubblesIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<BubblesTransition>(Transition::IN, duration, 50, color);
}

std::shared_ptr<Transition> Script::createBubblesOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<BubblesTransition>(Transition::OUT, duration, 50, color);
}

std::shared_ptr<Transition> Script::createBlindsIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<BlindsTransition>(Transition::IN, duration, 10,
                                              color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createBlindsOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<BlindsTransition>(Transition::OUT, duration, 10,
                                              color.value_or(ShapeTransition::BLACK));
}

namespace {
platform::Value filterList(const char* name, ColorMatrix& matrix) {
    matrix.toArray(matrix.matrix);
    platform::ValueList items;
    items.reserve(matrix.matrix.size() + 1);
    items.emplace_back(std::string(name));
    for (double v : matrix.matrix) items.emplace_back(v);
    return platform::Value::list(std::move(items));
}
}  // namespace

platform::Value Script::createBrightnessFilter(double amount) {
    ColorMatrix matrix;
    matrix.adjustBrightness(amount / 100);
    return filterList("BrightnessFilter", matrix);
}

platform::Value Script::createHueFilter(double degrees) {
    ColorMatrix matrix;
    matrix.adjustHue(degrees);
    matrix.adjustSaturation(1.0);
    return filterList("HueFilter", matrix);
}

platform::Value Script::createSaturationFilter(double amount) {
    ColorMatrix matrix;
    matrix.adjustSaturation(amount / 100);
    return filterList("SaturationFilter", matrix);
}

}  // namespace zentrel
