// The engine's members and statics by name: what scripts and reflection-driven code read,
// write and call.

#include <unordered_map>

#include "core/Engine.h"

namespace zentrel {

using platform::Member;
using platform::MemberObject;
using platform::Value;
using platform::ValueList;

namespace {

Engine& self(MemberObject& o) {
    return static_cast<Engine&>(o);
}

const Value& arg(const ValueList& args, size_t i) {
    static const Value none;
    return i < args.size() ? args[i] : none;
}

// A message's arguments: a list value, or none.
ValueList listArg(const ValueList& args, size_t i) {
    const Value& v = arg(args, i);
    return v.isList() ? *v.listRef() : ValueList{};
}

// One operation of the engine, called with its arguments as values.
Member op(std::string_view name, Value (*call)(MemberObject&, const ValueList&)) {
    Member m{name};
    m.call = call;
    return m;
}

struct StaticEntry {
    Value (*get)();
    void (*set)(const Value&);  // null for the constants
};

template <auto* P>
StaticEntry variable() {
    using T = std::remove_cvref_t<decltype(*P)>;
    return {[] { return platform::detail::toValue<T>(*P); },
            [](const Value& v) { *P = platform::detail::fromValue<T>(v); }};
}

template <auto* P>
StaticEntry constant() {
    using T = std::remove_cvref_t<decltype(*P)>;
    return {[] { return platform::detail::toValue<T>(*P); }, nullptr};
}

// A static operation of one number, read as a function value; it cannot be written.
template <double (*F)(double)>
StaticEntry operation() {
    return {[] { return Value::function([](const ValueList& a) { return Value(F(arg(a, 0).asFloat())); }); },
            nullptr};
}

const std::unordered_map<std::string_view, StaticEntry>& statics() {
    static const std::unordered_map<std::string_view, StaticEntry> table = {
        {"DOODAD", variable<&Engine::DOODAD>()},
        {"INTERNAL_SHIFT", constant<&Engine::INTERNAL_SHIFT>()},
        {"INTERNAL_CTRL", constant<&Engine::INTERNAL_CTRL>()},
        {"NO_PHYSICS", variable<&Engine::NO_PHYSICS>()},
        {"DEBUG_DRAW", variable<&Engine::DEBUG_DRAW>()},
        {"IMG_BASE", variable<&Engine::IMG_BASE>()},
        {"SCALE", variable<&Engine::SCALE>()},
        {"isStandardIOS", variable<&Engine::isStandardIOS>()},
        {"isExtendedIOS", variable<&Engine::isExtendedIOS>()},
        {"isIPhone6", variable<&Engine::isIPhone6>()},
        {"isIPhone6Plus", variable<&Engine::isIPhone6Plus>()},
        {"isTabletIOS", variable<&Engine::isTabletIOS>()},
        {"landscape", variable<&Engine::landscape>()},
        {"cameraX", variable<&Engine::cameraX>()},
        {"cameraY", variable<&Engine::cameraY>()},
        {"screenScaleX", variable<&Engine::screenScaleX>()},
        {"screenScaleY", variable<&Engine::screenScaleY>()},
        {"screenOffsetX", variable<&Engine::screenOffsetX>()},
        {"screenOffsetY", variable<&Engine::screenOffsetY>()},
        {"screenWidth", variable<&Engine::screenWidth>()},
        {"screenHeight", variable<&Engine::screenHeight>()},
        {"sceneWidth", variable<&Engine::sceneWidth>()},
        {"sceneHeight", variable<&Engine::sceneHeight>()},
        {"screenWidthHalf", variable<&Engine::screenWidthHalf>()},
        {"screenHeightHalf", variable<&Engine::screenHeightHalf>()},
        {"paused", variable<&Engine::paused>()},
        {"started", variable<&Engine::started>()},
        {"ITERATIONS", variable<&Engine::ITERATIONS>()},
        {"physicsScale", variable<&Engine::physicsScale>()},
        {"paddingLeft", variable<&Engine::paddingLeft>()},
        {"paddingRight", variable<&Engine::paddingRight>()},
        {"paddingTop", variable<&Engine::paddingTop>()},
        {"paddingBottom", variable<&Engine::paddingBottom>()},
        {"ngID", variable<&Engine::ngID>()},
        {"ngKey", variable<&Engine::ngKey>()},
        {"STEP_SIZE", constant<&Engine::STEP_SIZE>()},
        {"MS_PER_SEC", constant<&Engine::MS_PER_SEC>()},
        {"elapsedTime", variable<&Engine::elapsedTime>()},
        {"timeScale", variable<&Engine::timeScale>()},
        {"debug", variable<&Engine::debug>()},
        {"debugDraw", variable<&Engine::debugDraw>()},
        {"toPhysicalUnits", operation<&Engine::toPhysicalUnits>()},
        {"toPixelUnits", operation<&Engine::toPixelUnits>()},
    };
    return table;
}

}  // namespace

const platform::MemberTable& Engine::members() {
    static const platform::MemberTable table(
        MemberObject::members(),
        {
            platform::field<&Engine::gravityX>("gravityX"),
            platform::field<&Engine::gravityY>("gravityY"),
            platform::field<&Engine::physicalWidth>("physicalWidth"),
            platform::field<&Engine::physicalHeight>("physicalHeight"),
            platform::field<&Engine::sceneToEnter>("sceneToEnter"),
            platform::field<&Engine::shakeTimer>("shakeTimer"),
            platform::field<&Engine::shakeIntensity>("shakeIntensity"),
            platform::field<&Engine::isShaking>("isShaking"),
            platform::field<&Engine::nextID>("nextID"),
            platform::field<&Engine::tileUpdated>("tileUpdated"),
            platform::field<&Engine::lastTime>("lastTime"),
            platform::field<&Engine::acc>("acc"),
            platform::field<&Engine::mx>("mx"),
            platform::field<&Engine::my>("my"),
            platform::field<&Engine::keyPollOccurred>("keyPollOccurred"),
            platform::field<&Engine::hasKeyPressedListeners>("hasKeyPressedListeners"),
            platform::field<&Engine::isFullScreen>("isFullScreen"),
            platform::operation<&Engine::isInFullScreen>("isInFullScreen"),
            platform::operation<&Engine::toggleFullscreen>("toggleFullscreen"),
            platform::operation<&Engine::toggleShadersForHUD>("toggleShadersForHUD"),
            platform::operation<&Engine::begin>("begin"),
            platform::operation<&Engine::loadScene>("loadScene"),
            platform::operation<&Engine::switchScene>("switchScene"),
            platform::operation<&Engine::cleanup>("cleanup"),
            platform::operation<&Engine::initLayers>("initLayers"),
            platform::operation<&Engine::refreshLayers>("refreshLayers"),
            platform::operation<&Engine::getTopLayer>("getTopLayer"),
            platform::operation<&Engine::getMiddleLayer>("getMiddleLayer"),
            platform::operation<&Engine::getBottomLayer>("getBottomLayer"),
            platform::operation<&Engine::getNumberOfLayers>("getNumberOfLayers"),
            platform::operation<&Engine::getOrderOfLayer>("getOrderOfLayer"),
            platform::operation<&Engine::getNumberOfActorsWithinLayer>("getNumberOfActorsWithinLayer"),
            platform::operation<&Engine::getNextLayerID>("getNextLayerID"),
            platform::operation<&Engine::moveLayerToOrder>("moveLayerToOrder"),
            op("setScrollFactor",
               [](MemberObject& o, const ValueList& a) {
                   std::optional<double> y;
                   if (a.size() > 2 && !arg(a, 2).isNull()) y = arg(a, 2).asFloat();
                   self(o).setScrollFactor(arg(a, 0).asInt(), arg(a, 1).asFloat(), y);
                   return Value();
               }),
            platform::operation<&Engine::enterScene>("enterScene"),
            platform::operation<&Engine::isTransitioning>("isTransitioning"),
            platform::operation<&Engine::isTransitioningOut>("isTransitioningOut"),
            platform::operation<&Engine::update>("update"),
            platform::operation<&Engine::onUpdate>("onUpdate"),
            platform::operation<&Engine::postUpdate>("postUpdate"),
            platform::operation<&Engine::onFocus>("onFocus"),
            platform::operation<&Engine::onFocusLost>("onFocusLost"),
            platform::operation<&Engine::focusChanged>("focusChanged"),
            platform::operation<&Engine::soundFinished>("soundFinished"),
            op("say",
               [](MemberObject& o, const ValueList& a) {
                   return self(o).say(arg(a, 0).asString(), arg(a, 1).asString(), listArg(a, 2));
               }),
            op("shout",
               [](MemberObject& o, const ValueList& a) {
                   return self(o).shout(arg(a, 0).asString(), listArg(a, 1));
               }),
            platform::operation<&Engine::getValue>("getValue"),
            platform::operation<&Engine::setValue>("setValue"),
            platform::operation<&Engine::shakeScreen>("shakeScreen"),
            platform::operation<&Engine::stopShakingScreen>("stopShakingScreen"),
            platform::operation<&Engine::moveCamera>("moveCamera"),
            platform::operation<&Engine::pause>("pause"),
            platform::operation<&Engine::unpause>("unpause"),
            platform::operation<&Engine::isPaused>("isPaused"),
            platform::operation<&Engine::getPhysicalWidth>("getPhysicalWidth"),
            platform::operation<&Engine::getPhysicalHeight>("getPhysicalHeight"),
            platform::operation<&Engine::setGameAttribute>("setGameAttribute"),
            platform::operation<&Engine::getGameAttribute>("getGameAttribute"),
            platform::operation<&Engine::setOffscreenTolerance>("setOffscreenTolerance"),
        });
    return table;
}

Value Engine::getField(std::string_view name) {
    const Member* m = memberTable().find(name);
    if (!m) return {};
    if (m->get) return m->get(*this);
    if (m->call) {
        auto call = m->call;
        return Value::function([this, call](const ValueList& args) { return call(*this, args); });
    }
    return {};
}

void Engine::setField(std::string_view name, const Value& value) {
    const Member* m = memberTable().find(name);
    if (!m || !m->set) throw ScriptError("Invalid field:" + std::string(name));
    m->set(*this, value);
}

Value Engine::getStatic(std::string_view name) {
    auto it = statics().find(name);
    return it == statics().end() ? Value() : it->second.get();
}

void Engine::setStatic(std::string_view name, const Value& value) {
    auto it = statics().find(name);
    if (it == statics().end() || !it->second.set) throw ScriptError("Invalid field:" + std::string(name));
    it->second.set(value);
}

}  // namespace zentrel
