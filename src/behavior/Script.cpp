/*
 * Implements what scripts share: access to their fields by name, and helpers for scene behaviours,
 * game attributes, saved games, timed tasks, transitions and colour filters. A display name is
 * turned into a field name by toInternalName, and getField and setField then find the member in
 * the table of the script's class. Some helpers use the script's own engine pointer and others the
 * global Engine::engine; both are tested for null before use. Saving and loading report through an
 * optional callback before they return.
 */
#include "behavior/Script.h"

#include <cmath>
#include <exception>

#include "behavior/ScriptNumbers.h"
#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "core/utils/ColorMatrix.h"
#include "core/ScriptError.h"
#include "models/Behavior.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"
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

std::string_view Script::toInternalName(std::string_view name) const {
    const auto map = nameMap.mapRef();
    // A name without a text entry comes back unchanged, so callers may pass field names as well as
    // display names. In that case the view refers to the caller's own characters, which must
    // outlive it.
    if (!map) return name;
    const platform::Value* v = map->find(name);
    if (!v || !v->isString()) return name;
    return v->asString();
}

// BehaviorManager::deliver ends here when no method took the message; the base ignores it.
void Script::forwardMessage(const std::string&) {}

void Script::disableThisBehavior() {
    // This version looks in the scene's behaviours, while ActorScript overrides it to look in its
    // actor's.
    if (wrapper && engine && engine->behaviors) engine->behaviors->disableBehavior(wrapper->name);
}

void Script::tweenNumber(const std::string& attributeName, double value, std::optional<double> duration,
                         std::shared_ptr<motion::IEasing> easing) {
    // The tween addresses the property by its field name, so a display name has to be translated
    // first. The name is copied because the record below needs a string key.
    const std::string field(toInternalName(attributeName));
    platform::Value properties = platform::Value::record();
    properties.mapRef()->set(field, value);
    // A missing duration counts as 1, and a missing easing becomes the linear one in the next
    // line.
    auto actuator = motion::Actuate::tween(motion::TweenTarget(this), duration.value_or(1), properties, true);
    if (actuator) actuator->ease(easing ? std::move(easing) : motion::Linear::easeNone());
}

std::string Script::internalName(const std::string& name) const {
    // Returns an owned string instead of a view; the member table offers this one to scripts as
    // "toInternalName".
    return std::string(toInternalName(name));
}

platform::Value Script::getField(std::string_view name) {
    const platform::Member* m = memberTable().find(name);
    if (!m) return {};
    // A getter is preferred to a method, and a member with neither reads as empty, just like an
    // unknown name.
    if (m->get) return m->get(*this);
    if (m->call) {
        auto call = m->call;
        // The returned function refers to this script without keeping it alive, so it must not be
        // called after the script is gone. It holds its own copy of the call.
        return platform::Value::function(
            [this, call](const platform::ValueList& args) { return call(*this, args); });
    }
    return {};
}

void Script::setField(std::string_view name, const platform::Value& value) {
    const platform::Member* m = memberTable().find(name);
    // Writing is stricter than reading: an unknown name, or a member without a setter such as an
    // operation, raises an error. initAttributes relies on this to log a bad attribute and go on.
    if (!m || !m->set) throw ScriptError("Invalid field:" + std::string(name));
    m->set(*this, value);
}

const platform::MemberTable& Script::members() {
    // Created on first use and then shared by all scripts; ActorScript builds its own table on top
    // of it.
    static const platform::MemberTable table(
        platform::MemberObject::members(),
        {
            platform::field<&Script::wrapper>("wrapper"),
            platform::field<&Script::propertyChangeListeners>("propertyChangeListeners"),
            platform::field<&Script::equalityPairs>("equalityPairs"),
            platform::field<&Script::checkProperties>("checkProperties"),
            platform::field<&Script::nameMap>("nameMap"),
            platform::field<&Script::scriptInit>("scriptInit"),
            platform::operation<&Script::internalName>("toInternalName"),
            platform::operation<&Script::forwardMessage>("forwardMessage"),
            platform::operation<&Script::init>("init"),
            platform::operation<&Script::disableThisBehavior>("disableThisBehavior"),
        });
    return table;
}

platform::Value Script::sayToScene(const std::string& behaviorName, const std::string& message,
                                   const platform::ValueList& args) {
    return engine ? engine->say(behaviorName, message, args) : platform::Value();
}

platform::Value Script::shoutToScene(const std::string& message, const platform::ValueList& args) {
    return engine ? engine->shout(message, args) : platform::Value();
}

platform::Value Script::getValueForScene(const std::string& behaviorName, const std::string& attributeName) {
    return engine ? engine->getValue(behaviorName, attributeName) : platform::Value();
}

void Script::setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                              const platform::Value& value) {
    if (engine) engine->setValue(behaviorName, attributeName, value);
}

void Script::enableBehaviorForScene(const std::string& behaviorName) {
    // Both pointers are tested because an engine may have no behaviour manager; the request is
    // then dropped.
    if (engine && engine->behaviors) engine->behaviors->enableBehavior(behaviorName);
}

void Script::disableBehaviorForScene(const std::string& behaviorName) {
    if (engine && engine->behaviors) engine->behaviors->disableBehavior(behaviorName);
}

bool Script::isBehaviorEnabledForScene(const std::string& behaviorName) {
    // False stands for a disabled behaviour, an unknown name and a missing engine alike;
    // sceneHasBehavior can tell the first two apart.
    return engine && engine->behaviors && engine->behaviors->isBehaviorEnabled(behaviorName);
}

bool Script::sceneHasBehavior(const std::string& behaviorName) {
    return engine && engine->behaviors && engine->behaviors->hasBehavior(behaviorName);
}

platform::Value Script::getGameAttribute(const std::string& name) {
    // Game attributes come from the global engine, not from the script's own engine pointer.
    if (!Engine::engine) return {};
    return Engine::engine->getGameAttribute(name);
}

void Script::setGameAttribute(const std::string& name, platform::Value value) {
    if (Engine::engine) Engine::engine->setGameAttribute(name, std::move(value));
}

void Script::saveGame(const std::string& name, const Completion& onComplete) {
    // The attributes are written over whatever the save already holds, so keys the game no longer
    // has stay in it. If the save holds "coins" and "level" and the game has just "level", "coins"
    // survives.
    std::unique_ptr<platform::SharedObject> so = platform::SharedObject::getLocal(name);
    if (Engine::engine)
        for (const auto& [key, value] : Engine::engine->gameAttributes) so->data.set(key, value);
    platform::SharedObjectFlushStatus status;
    // Saving can fail in two ways, by an exception or by a status other than FLUSHED. Either one
    // logs the failure, reports false and returns, so the callback is called once at most.
    try {
        status = so->flush();
    } catch (const std::exception& e) {
        platform::trace("Error: Failed to save - " + name + " - " + e.what());
        if (onComplete) onComplete(false);
        return;
    }
    platform::trace(platform::flushStatusName(status));
    // A save that was not written is a failed save: the caller hears of it rather than waiting
    // for an answer that never comes.
    if (status != platform::SharedObjectFlushStatus::FLUSHED) {
        platform::trace("Error: Failed to save - " + name + " - not written");
        if (onComplete) onComplete(false);
        return;
    }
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
    // Loading merges rather than replaces: with a = 1 and b = 2 in the game and b = 5 in the save,
    // the result is a = 1 and b = 5. To start from the save alone, the attributes must be cleared
    // beforehand.
    for (const auto& [key, value] : so->data) {
        platform::trace(key + " - " + value.toString());
        if (Engine::engine) Engine::engine->gameAttributes.set(key, value);
    }
    if (onComplete) onComplete(true);
}

std::string Script::keepSavedGameAside(const std::string& name) {
    return platform::SharedObject::getLocal(name)->keepCopy();
}

bool Script::isFullScreen() {
    return Engine::engine && Engine::engine->isFullScreen;
}

std::shared_ptr<TimedTask> Script::runLater(double delay, std::function<void(TimedTask&)> toExecute,
                                            ActorBase* actor) {
    // The false marks a task that runs once, where runPeriodically passes true. The engine has to
    // be given the task, and the caller receives the same shared object to keep hold of it.
    auto task = std::make_shared<TimedTask>(std::move(toExecute), truncatedInt(delay), false, actor);
    if (Engine::engine) Engine::engine->addTask(task);
    return task;
}

std::shared_ptr<TimedTask> Script::runPeriodically(double interval, std::function<void(TimedTask&)> toExecute,
                                                   ActorBase* actor) {
    // Without a global engine the task is still created and returned, but it is not registered
    // with one.
    auto task = std::make_shared<TimedTask>(std::move(toExecute), truncatedInt(interval), true, actor);
    if (Engine::engine) Engine::engine->addTask(task);
    return task;
}

int Script::getStepSize() {
    return Engine::STEP_SIZE;
}

std::shared_ptr<Transition> Script::createFadeOut(double duration, std::optional<int32_t> color) {
    // A colour left out becomes black, here and in the fade-in, rectangle and blinds makers.
    return std::make_shared<FadeOutTransition>(duration, color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createFadeIn(double duration, std::optional<int32_t> color) {
    return std::make_shared<FadeInTransition>(duration, color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createCrossfadeTransition(double duration) {
    // The transition is made even without an engine, with a null root.
    return std::make_shared<CrossfadeTransition>(engine ? engine->root : nullptr, duration);
}

std::shared_ptr<Transition> Script::createSlideTransition(double duration, const std::string& direction) {
    // The two layers are passed as plain pointers, so the engine goes on owning them; without an
    // engine both are null. The four directional makers below end up here and differ just in the
    // direction text.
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
    // In and out differ by the order of the two sizes: without a given size this passes 15 then 1,
    // and createPixelizeOut passes 1 then 15.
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
    // The optional colour is passed on as it is, so the transition class decides what a missing
    // one means. The bubbles makers do the same, unlike the rectangle and blinds ones.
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
    // Both blinds makers must keep the same count of 10 if they are to match; they differ in the
    // IN or OUT mode.
    return std::make_shared<BlindsTransition>(Transition::IN, duration, 10,
                                              color.value_or(ShapeTransition::BLACK));
}

std::shared_ptr<Transition> Script::createBlindsOut(double duration, std::optional<int32_t> color) {
    return std::make_shared<BlindsTransition>(Transition::OUT, duration, 10,
                                              color.value_or(ShapeTransition::BLACK));
}

namespace {
platform::Value filterList(const char* name, ColorMatrix& matrix) {
    // Has to come before the size is read and the numbers are copied below.
    matrix.toArray(matrix.matrix);
    platform::ValueList items;
    // One extra place for the name, which goes in front of the numbers: a matrix of 20 values
    // gives a list of 21. A reader of the list finds the kind of filter in item 0 and the matrix
    // from item 1 on.
    items.reserve(matrix.matrix.size() + 1);
    items.emplace_back(std::string(name));
    for (double v : matrix.matrix) items.emplace_back(v);
    return platform::Value::list(std::move(items));
}
}  // namespace

platform::Value Script::createBrightnessFilter(double amount) {
    ColorMatrix matrix;
    // Scripts give a percentage and the matrix takes a fraction: 50 becomes 0.5.
    matrix.adjustBrightness(amount / 100);
    return filterList("BrightnessFilter", matrix);
}

platform::Value Script::createHueFilter(double degrees) {
    ColorMatrix matrix;
    matrix.adjustHue(degrees);
    // The angle above goes in unscaled. The 1.0 here equals what createSaturationFilter passes for
    // an amount of 100.
    matrix.adjustSaturation(1.0);
    return filterList("HueFilter", matrix);
}

platform::Value Script::createSaturationFilter(double amount) {
    ColorMatrix matrix;
    // A percentage again: 100 becomes 1.0 and 0 stays 0.
    matrix.adjustSaturation(amount / 100);
    return filterList("SaturationFilter", matrix);
}

}  // namespace zentrel
