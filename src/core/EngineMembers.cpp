// The engine's members and statics by name: what scripts and reflection-driven code read,
// write and call.

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "actors/Actor.h"
#include "actors/Region.h"
#include "actors/Terrain.h"
#include "behavior/BehaviorManager.h"
#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "core/debug/Stats.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "models/ActorInstance.h"
#include "models/Background.h"
#include "models/DeferredActor.h"
#include "models/Group.h"
#include "models/Scene.h"
#include "models/Sound.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "shaders/PostProcess.h"

namespace zentrel {

using platform::Member;
using platform::MemberObject;
using platform::Value;
using platform::ValueList;

namespace {

// The cast is unchecked, so it may be used only from entries of Engine's own member table, where
// getField passes the engine itself as the object.
Engine& self(MemberObject& o) {
    return static_cast<Engine&>(o);
}

// A missing argument reads as one shared null value, so operations need no length check of their
// own. The result refers into args or to that static value; it must not be kept longer than args.
const Value& arg(const ValueList& args, size_t i) {
    static const Value none;
    return i < args.size() ? args[i] : none;
}

// A message's arguments: a list value, or none.
ValueList listArg(const ValueList& args, size_t i) {
    // The list is copied, so changes to the copy's length or order do not reach the list the
    // script passed. A missing argument and a value that is no list both give an empty list.
    const Value& v = arg(args, i);
    return v.isList() ? *v.listRef() : ValueList{};
}

// One operation of the engine, called with its arguments as values.
Member op(std::string_view name, Value (*call)(MemberObject&, const ValueList&)) {
    // Neither get nor set is filled: getField therefore hands the operation out as a function
    // value, and setField refuses to write it.
    Member m{name};
    m.call = call;
    return m;
}

// ---- the engine's collections by name: lists and string-keyed maps of values, made at each
// read; objects in them are references, listeners callable values.

std::string keyText(const std::string& k) {
    return k;
}
// Maps given to scripts are keyed by text, so the integer key 12 is found under "12".
std::string keyText(int k) {
    return std::to_string(k);
}

// The general case, for values the platform's conversion knows. The overloads after it take the
// kinds that need a form of their own. They have to stay declared ahead of listOf and mapOf: those
// call element unqualified, and argument-dependent lookup does not reach into this unnamed
// namespace, so an overload added further down would not be chosen there.
template <class T>
Value element(const T& x) {
    return platform::detail::toValue<T>(x);
}

// A listener as a callable value: its arguments converted to the list's, then its own list.
template <class... A, size_t... I>
void callListener(const typename ListenerList<A...>::Function& f, ListenerList<A...>& list,
                  const ValueList& args, std::index_sequence<I...>) {
    f(platform::detail::argument<A>(arg(args, I))..., list);
}

// `owner` keeps a list that the engine holds by reference alive while a listener value exists.
template <class... A>
Value listeners(ListenerList<A...>& list, std::shared_ptr<ListenerList<A...>> owner = nullptr) {
    ValueList out;
    for (const auto& h : list.entries) {
        // An empty entry becomes a null value instead of being dropped, so that an index in the
        // script's list matches the one in the engine's entries.
        if (!h) {
            out.emplace_back();
            continue;
        }
        // The list is captured as a bare pointer, and only owner can keep it alive. A list that is
        // a direct member of the engine comes without an owner, so listener values made from it
        // must not be called once the engine is gone.
        out.push_back(Value::function([h, l = &list, owner](const ValueList& args) {
            callListener<A...>(*h, *l, args, std::index_sequence_for<A...>{});
            return Value();
        }));
    }
    return Value::list(std::move(out));
}

// Serves tables whose entries are lists of objects: each pointer is converted in turn and the
// order is kept. The result is a separate list, so adding to it or removing from it leaves the
// engine's vector alone.
template <class T>
Value element(const std::vector<T*>& items) {
    ValueList out;
    for (T* x : items) out.push_back(platform::detail::toValue<T*>(x));
    return Value::list(std::move(out));
}

// A request for the next scene: its actor type, place and layer.
Value element(const DeferredActor& request) {
    // DeferredActor is turned into a record of four named fields, since it is given to scripts as
    // plain data. The record is a copy: writing to it does not alter the waiting request.
    platform::ValueMap out;
    out.set("type", platform::detail::toValue(request.type));
    out.set("x", Value(request.x));
    out.set("y", Value(request.y));
    out.set("layer", Value(request.layer));
    return Value::record(std::move(out));
}

template <class... A>
Value element(const std::shared_ptr<ListenerList<A...>>& list) {
    // Passes the shared pointer along as the owner too, so each listener value made here keeps the
    // list alive even after the engine has dropped it from its table. A null pointer reads as
    // null, not as an empty list.
    return list ? listeners(*list, list) : Value();
}

// Works for any container that a range-for can walk. Each item goes through element, so nested
// lists of objects and listener lists are converted as well.
template <class C>
Value listOf(const C& items) {
    ValueList out;
    for (const auto& x : items) out.push_back(element(x));
    return Value::list(std::move(out));
}

template <class M>
Value mapOf(const M& items) {
    platform::ValueMap out;
    // Keys go through keyText and values through element, so one template serves tables keyed by
    // strings and by integers, with any of the value kinds above.
    for (const auto& [k, v] : items) out.set(keyText(k), element(v));
    return Value::map(std::move(out));
}

// The more specialised overload for IntHashTable, which is read by its keys and a get for each of
// them, not by walking pairs.
template <class T>
Value mapOf(const IntHashTable<T>& table) {
    platform::ValueMap out;
    for (int k : table.toKeyArray()) out.set(keyText(k), element(table.get(k)));
    return Value::map(std::move(out));
}

// The byName overloads choose the form of a collection by the type of the engine's member, so a
// table entry names only the member. They have to be declared before collection, for the same
// reason of lookup as the element overloads. A ValueMap holds values already and needs no
// conversion of its entries.
Value byName(platform::ValueMap& m) {
    return Value::map(m);
}
template <class T>
Value byName(std::vector<T>& items) {
    return listOf(items);
}
template <class K, class V, class C>
Value byName(std::map<K, V, C>& items) {
    return mapOf(items);
}
template <class K, class V>
Value byName(OrderedTable<K, V>& items) {
    return mapOf(items);
}
template <class T>
Value byName(IntHashTable<T>& table) {
    return mapOf(table);
}
// For a list held directly in the engine; no owner is passed, as there is no shared pointer to
// hold.
template <class... A>
Value byName(ListenerList<A...>& list) {
    return listeners(list);
}
// Leaves the choice to element: a shared listener list becomes a list of callable values, and a
// pointer to anything else goes through the platform's conversion.
template <class T>
Value byName(std::shared_ptr<T>& p) {
    return element(p);
}
template <class T>
Value byName(std::unique_ptr<T>& p) {
    return element(p);
}
// Null until the first sound listener is registered; keyed by channel number and by the sound.
Value byName(std::unique_ptr<Engine::SoundListeners>& sounds) {
    // Chosen over the template for unique_ptr because a plain function wins over a template on an
    // equal match. Without it the pointer itself would be handed to element.
    if (!sounds) return {};
    platform::ValueMap out;
    for (const auto& [channel, list] : sounds->byChannel) out.set(keyText(channel), element(list));
    // Channels and sounds go into one map, sounds after channels, each under its text. An entry
    // with a null sound has no text to serve as its key and is passed over.
    for (const auto& [sound, list] : sounds->bySound)
        if (sound) out.set(sound->toString(), element(list));
    return Value::map(std::move(out));
}

// A collection or owned object of the engine, read as above; it cannot be written by name.
template <auto P>
Member collection(std::string_view name) {
    Member m{name};
    // The getter receives a const object while the byName overloads take plain references, hence
    // the cast; they only read the member. As set stays empty, setField throws for the name.
    m.get = [](const MemberObject& o) {
        return byName(const_cast<Engine&>(static_cast<const Engine&>(o)).*P);
    };
    return m;
}

// A field read through F (Value (*)(Engine&)); it cannot be written by name.
template <Value (*F)(Engine&)>
Member view(std::string_view name) {
    // For members whose script form is worked out by a function and not by their type. As with
    // collection, no setter is given, so a write by name ends in setField's ScriptError.
    Member m{name};
    m.get = [](const MemberObject& o) { return F(const_cast<Engine&>(static_cast<const Engine&>(o))); };
    return m;
}

// A field of a kind this engine does not hold yet: it reads as null, or as an empty list or map.
Value none(Engine&) {
    return {};
}
Value statsOf(Engine& e) {
    // The cast shares ownership with the engine's pointer, so the value stays valid after the
    // engine lets go of its stats.
    return e.stats ? Value(std::static_pointer_cast<platform::Object>(e.stats)) : Value();
}
// Makes a new list at each read, so whatever a script adds to it is not seen by the next read;
// emptyMap does the same with a map.
Value emptyList(Engine&) {
    return Value::list();
}
Value emptyMap(Engine&) {
    return Value::map();
}
Value regionsOf(Engine& e) {
    // The engine holds this table through a pointer. Following it here selects the overload for
    // the table itself, which gives a map of the regions; collection would pass on the pointer.
    // The getRegions operation uses the same function, so both names give the same result.
    return byName(*e.regions);
}

// An object field: reads a reference; a write takes an object of the field's class, or null.
template <auto P>
Member object(std::string_view name) {
    // Starts from the platform's plain field and replaces only its setter, so reading works as for
    // other fields.
    Member m = platform::field<P>(name);
    m.set = [](MemberObject& o, const Value& v) {
        auto& field = static_cast<Engine&>(o).*P;
        using F = std::remove_cvref_t<decltype(field)>;
        // The conversion is finished and checked before the field is touched, so a refused write
        // leaves the old object in place. A null result is an error only when the given value was
        // not null itself; writing null empties the field.
        F converted = platform::detail::fromValue<F>(v);
        if (!v.isNull() && !converted)
            throw std::invalid_argument("an object of another class: " + v.toString());
        field = std::move(converted);
    };
    return m;
}

// A 2-D vector given by name (an object with x and y, or a map with them) converted in place
// by the engine's own conversion of one number, and returned.
template <double (*Convert)(double)>
Value convertVector(const ValueList& args) {
    const Value& v = arg(args, 0);
    // Objects with x and y as properties are tried first, maps second. A value that is neither,
    // null included, is returned as it came. The caller's own vector is changed, not a copy, so
    // passing the same one twice converts it twice.
    if (auto* o = dynamic_cast<MemberObject*>(v.objectRef().get())) {
        o->setProperty("x", Value(Convert(o->getProperty("x").asFloat())));
        o->setProperty("y", Value(Convert(o->getProperty("y").asFloat())));
    } else if (auto m = v.mapRef()) {
        m->set("x", Value(Convert(m->get("x").asFloat())));
        m->set("y", Value(Convert(m->get("y").asFloat())));
    }
    return v;
}
Value vectorToPhysicalUnits(const ValueList& args) {
    return convertVector<&Engine::toPhysicalUnits>(args);
}
Value vectorToPixelUnits(const ValueList& args) {
    return convertVector<&Engine::toPixelUnits>(args);
}

// A walk by name: the list is a list value of callable values, each called with the values and
// then the list. A listener is held for its call, as a script may change the list it walks.
template <int Values>
Value invokeByName(const ValueList& args) {
    const Value& listValue = arg(args, 0);
    // Holding the shared pointer keeps the list alive for the whole walk, even if a listener drops
    // the script's last reference to it. Null and every other value that is no list end in the
    // ScriptError below.
    std::shared_ptr<ValueList> list = listValue.listRef();
    if (!list) throw ScriptError("invokeListeners: not a list: " + listValue.toString());
    ValueList callArgs;
    // Values is the number of arguments besides the list. With Values at 2, the call (list, a, b)
    // reaches each listener as (a, b, list). Values left out become null, so the listeners still
    // get the same number of arguments.
    for (size_t i = 1; i <= Values; ++i) callArgs.push_back(arg(args, i));
    callArgs.push_back(listValue);
    // walkEntries is given three functions: the first gets the callable of an entry, the second
    // calls it, and the third passes the text of an error to the engine's report together with the
    // number of values.
    walkEntries(
        *list, [](const Value& e) { return e.functionRef(); },
        [&](const Value& e) {
            const Value held = e;
            (*held.functionRef())(callArgs);
        },
        [](const std::string& text) { Engine::reportListenerError(Values, text); });
    return {};
}

// initBehaviors by name: (manager, values, parent, game, initialize). The values are a map from
// key to a record of one attachment: behaviorID, values (attribute id to value) and enabled (true
// when absent); an entry that is no record is skipped, and null values attach nothing.
Value initBehaviorsByName(const ValueList& args) {
    // Builds the attachment table in the form the scene's loader uses, then calls the same
    // initBehaviors, so behaviours attached by a script go through the same checks for enabled and
    // for an unknown ID.
    auto& manager = platform::detail::argument<BehaviorManager&>(arg(args, 0));
    const std::shared_ptr<platform::ValueMap> entries = arg(args, 1).mapRef();
    OrderedTable<std::string, BehaviorInstance> values;
    if (entries) {
        for (const auto& [key, entry] : *entries) {
            const std::shared_ptr<platform::ValueMap> fields = entry.mapRef();
            if (!fields) continue;
            const std::shared_ptr<platform::ValueMap> attributes = fields->get("values").mapRef();
            // A record without a map under "values" gives an instance with no attributes.
            // Otherwise the map is copied, so the instance does not share the script's own map.
            BehaviorInstance instance(fields->get("behaviorID").asInt(),
                                      attributes ? *attributes : platform::ValueMap{});
            // The true here is the default for a missing flag. Without it, an attachment that says
            // nothing of enabled could be skipped by initBehaviors.
            instance.enabled = fields->get("enabled").asBool(true);
            values.set(key, std::move(instance));
        }
    }
    // Null values are passed on as a null pointer, on which initBehaviors returns before it runs
    // any scripts. An empty map is different: nothing is attached, but with initialize true the
    // manager's initScripts still runs.
    Engine::initBehaviors(manager, entries ? &values : nullptr, arg(args, 2).objectRef().get(),
                          platform::detail::fromValue<Engine*>(arg(args, 3)), arg(args, 4).asBool());
    return {};
}

// The access to one static by name. Both members are plain function pointers, so the lambdas that
// fill them may capture nothing; what an entry works on has to be a template argument or a static
// of the engine.
struct StaticEntry {
    Value (*get)();
    void (*set)(const Value&);  // null for the constants
};

// Reads and writes the static itself at the time of the call; nothing is stored in the table. A
// written value is converted to the type of the variable, with reference and const taken off.
template <auto* P>
StaticEntry variable() {
    using T = std::remove_cvref_t<decltype(*P)>;
    return {[] { return platform::detail::toValue<T>(*P); },
            [](const Value& v) { *P = platform::detail::fromValue<T>(v); }};
}

// The null setter is what makes it a constant for scripts: setStatic tests for it and throws.
template <auto* P>
StaticEntry constant() {
    using T = std::remove_cvref_t<decltype(*P)>;
    return {[] { return platform::detail::toValue<T>(*P); }, nullptr};
}

// A static operation of one number, read as a function value; it cannot be written.
template <double (*F)(double)>
StaticEntry staticOperation() {
    return {[] { return Value::function([](const ValueList& a) { return Value(F(arg(a, 0).asFloat())); }); },
            nullptr};
}

// A static operation on values, read as a function value.
template <Value (*F)(const ValueList&)>
StaticEntry function() {
    return {[] { return Value::function(F); }, nullptr};
}

// A static field of a kind this engine does not hold yet: reads null, and a write is accepted
// and dropped.
StaticEntry absent() {
    // The setter is present but does nothing, which differs from a null one: setStatic succeeds
    // here, so a script that assigns such a field runs on where a constant would throw.
    return {[] { return Value(); }, [](const Value&) {}};
}

// Built on the first call and shared by getStatic and setStatic. The keys are views of string
// literals, which last as long as the program; a key made from a temporary string would not.
const std::unordered_map<std::string_view, StaticEntry>& statics() {
    // In the invokeListeners names the number counts the list along with the values, and the
    // template argument counts the values alone: invokeListeners has 0 values, invokeListeners2
    // has 1, and so on up to invokeListeners6 with 5. A new name has to keep that distance of one.
    // Names left out of this table read as null and cannot be written.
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
        {"engine",
         {[] { return platform::detail::toValue(Engine::engine); },
          [](const Value& v) { Engine::engine = platform::detail::fromValue<Engine*>(v); }}},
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
        {"events", absent()},
        {"ITERATIONS", variable<&Engine::ITERATIONS>()},
        {"physicsScale", variable<&Engine::physicsScale>()},
        {"paddingLeft", variable<&Engine::paddingLeft>()},
        {"paddingRight", variable<&Engine::paddingRight>()},
        {"paddingTop", variable<&Engine::paddingTop>()},
        {"paddingBottom", variable<&Engine::paddingBottom>()},
        {"ngID", variable<&Engine::ngID>()},
        {"ngKey", variable<&Engine::ngKey>()},
        {"movieClip", variable<&Engine::movieClip>()},
        {"stage",
         {[] { return platform::detail::toValue(Engine::stage); },
          [](const Value& v) { Engine::stage = platform::detail::fromValue<platform::Stage*>(v); }}},
        {"STEP_SIZE", constant<&Engine::STEP_SIZE>()},
        {"MS_PER_SEC", constant<&Engine::MS_PER_SEC>()},
        {"elapsedTime", variable<&Engine::elapsedTime>()},
        {"timeScale", variable<&Engine::timeScale>()},
        {"debug", variable<&Engine::debug>()},
        {"debugDraw", variable<&Engine::debugDraw>()},
        {"debugDrawer", absent()},
        {"initBehaviors", function<&initBehaviorsByName>()},
        {"toPhysicalUnits", staticOperation<&Engine::toPhysicalUnits>()},
        {"toPixelUnits", staticOperation<&Engine::toPixelUnits>()},
        {"vToPhysicalUnits", function<&vectorToPhysicalUnits>()},
        {"vToPixelUnits", function<&vectorToPixelUnits>()},
        {"invokeListeners", function<&invokeByName<0>>()},
        {"invokeListeners2", function<&invokeByName<1>>()},
        {"invokeListeners3", function<&invokeByName<2>>()},
        {"invokeListeners4", function<&invokeByName<3>>()},
        {"invokeListeners5", function<&invokeByName<4>>()},
        {"invokeListeners6", function<&invokeByName<5>>()},
    };
    return table;
}

}  // namespace

const platform::MemberTable& Engine::members() {
    // Made once and shared, starting from the members of MemberObject and adding the engine's own.
    // The kind of entry decides what a script may do: object entries take checked writes,
    // collection and view entries are read only, and op entries are calls. A view on none,
    // emptyList or emptyMap does not show the engine's state: joints reads as an empty map here
    // even while the engine's own table holds joints.
    static const platform::MemberTable table(
        MemberObject::members(),
        {
            view<&none>("world"),
            platform::field<&Engine::gravityX>("gravityX"),
            platform::field<&Engine::gravityY>("gravityY"),
            platform::field<&Engine::physicalWidth>("physicalWidth"),
            platform::field<&Engine::physicalHeight>("physicalHeight"),
            object<&Engine::leave>("leave"),
            object<&Engine::enter>("enter"),
            platform::field<&Engine::sceneToEnter>("sceneToEnter"),
            platform::field<&Engine::shakeTimer>("shakeTimer"),
            platform::field<&Engine::shakeIntensity>("shakeIntensity"),
            platform::field<&Engine::isShaking>("isShaking"),
            object<&Engine::scene>("scene"),
            object<&Engine::camera>("camera"),
            collection<&Engine::channels>("channels"),
            collection<&Engine::tasks>("tasks"),
            view<&regionsOf>("regions"),
            collection<&Engine::terrainRegions>("terrainRegions"),
            view<&emptyMap>("joints"),
            object<&Engine::defaultGroup>("defaultGroup"),
            object<&Engine::root>("root"),
            object<&Engine::colorLayer>("colorLayer"),
            object<&Engine::master>("master"),
            object<&Engine::hudLayer>("hudLayer"),
            object<&Engine::transitionBitmapLayer>("transitionBitmapLayer"),
            object<&Engine::transitionLayer>("transitionLayer"),
            object<&Engine::debugLayer>("debugLayer"),
            collection<&Engine::g>("g"),
            collection<&Engine::groups>("groups"),
            collection<&Engine::reverseGroups>("reverseGroups"),
            collection<&Engine::allActors>("allActors"),
            platform::field<&Engine::nextID>("nextID"),
            collection<&Engine::actorsPerLayer>("actorsPerLayer"),
            collection<&Engine::hudActors>("hudActors"),
            collection<&Engine::actorsOfType>("actorsOfType"),
            collection<&Engine::recycledActorsOfType>("recycledActorsOfType"),
            collection<&Engine::actorsToCreateInNextScene>("actorsToCreateInNextScene"),
            collection<&Engine::layers>("layers"),
            collection<&Engine::layersByName>("layersByName"),
            collection<&Engine::interactiveLayers>("interactiveLayers"),
            collection<&Engine::backgroundLayers>("backgroundLayers"),
            view<&emptyMap>("dynamicTiles"),
            collection<&Engine::animatedTiles>("animatedTiles"),
            platform::field<&Engine::topLayer>("topLayer"),
            platform::field<&Engine::bottomLayer>("bottomLayer"),
            platform::field<&Engine::middleLayer>("middleLayer"),
            collection<&Engine::layersToDraw>("layersToDraw"),
            platform::field<&Engine::tileUpdated>("tileUpdated"),
            collection<&Engine::loadedAtlases>("loadedAtlases"),
            collection<&Engine::atlasesToLoad>("atlasesToLoad"),
            collection<&Engine::atlasesToUnload>("atlasesToUnload"),
            collection<&Engine::actorsToCreate>("actorsToCreate"),
            collection<&Engine::gameAttributes>("gameAttributes"),
            collection<&Engine::behaviors>("behaviors"),
            platform::field<&Engine::lastTime>("lastTime"),
            platform::field<&Engine::acc>("acc"),
            platform::field<&Engine::mx>("mx"),
            platform::field<&Engine::my>("my"),
            view<&emptyMap>("collisionPairs"),
            view<&emptyList>("disableCollisionList"),
            platform::field<&Engine::keyPollOccurred>("keyPollOccurred"),
            collection<&Engine::whenKeyPressedListeners>("whenKeyPressedListeners"),
            platform::field<&Engine::hasKeyPressedListeners>("hasKeyPressedListeners"),
            collection<&Engine::whenAnyKeyPressedListeners>("whenAnyKeyPressedListeners"),
            collection<&Engine::whenAnyKeyReleasedListeners>("whenAnyKeyReleasedListeners"),
            collection<&Engine::whenAnyGamepadPressedListeners>("whenAnyGamepadPressedListeners"),
            collection<&Engine::whenAnyGamepadReleasedListeners>("whenAnyGamepadReleasedListeners"),
            view<&emptyMap>("whenTypeGroupCreatedListeners"),
            view<&emptyMap>("whenTypeGroupDiesListeners"),
            view<&emptyMap>("typeGroupPositionListeners"),
            view<&emptyMap>("collisionListeners"),
            collection<&Engine::soundListeners>("soundListeners"),
            collection<&Engine::whenUpdatedListeners>("whenUpdatedListeners"),
            collection<&Engine::whenDrawingListeners>("whenDrawingListeners"),
            collection<&Engine::whenMousePressedListeners>("whenMousePressedListeners"),
            collection<&Engine::whenMouseReleasedListeners>("whenMouseReleasedListeners"),
            collection<&Engine::whenMouseMovedListeners>("whenMouseMovedListeners"),
            collection<&Engine::whenMouseDraggedListeners>("whenMouseDraggedListeners"),
            collection<&Engine::whenPausedListeners>("whenPausedListeners"),
            collection<&Engine::whenSwipedListeners>("whenSwipedListeners"),
            collection<&Engine::whenMTStartListeners>("whenMTStartListeners"),
            collection<&Engine::whenMTDragListeners>("whenMTDragListeners"),
            collection<&Engine::whenMTEndListeners>("whenMTEndListeners"),
            collection<&Engine::whenFocusChangedListeners>("whenFocusChangedListeners"),
            view<&emptyList>("nativeListeners"),
            view<&none>("shader"),
            object<&Engine::shaderLayer>("shaderLayer"),
            view<&emptyList>("shaders"),
            platform::field<&Engine::isFullScreen>("isFullScreen"),
            view<&statsOf>("stats"),
            platform::operation<&Engine::isInFullScreen>("isInFullScreen"),
            platform::operation<&Engine::toggleFullscreen>("toggleFullscreen"),
            op("addShader",
               [](MemberObject& o, const ValueList& a) {
                   // The display flag left out is true, as in a call from code.
                   const bool addToDisplayTree = arg(a, 1).isNull() || arg(a, 1).asBool();
                   // Written out with op because the second argument has a default when it is left
                   // out; a null reads as left out too. The shader argument is converted to a
                   // shared pointer, and the script gets null back.
                   self(o).addShader(platform::detail::fromValue<std::shared_ptr<PostProcess>>(arg(a, 0)),
                                     addToDisplayTree);
                   return Value();
               }),
            platform::operation<&Engine::clearShaders>("clearShaders"),
            platform::operation<&Engine::toggleShadersForHUD>("toggleShadersForHUD"),
            platform::operation<&Engine::resetShaders>("resetShaders"),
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
                   // y stays empty when the third argument is missing or null, and setScrollFactor
                   // then uses x for both axes: (2, 0.5) sets 0.5 and 0.5, while (2, 0.5, 1) sets
                   // 0.5 and 1.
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
                   // The message's arguments arrive as one list in the third place. Left out, they
                   // become an empty list, so a message without arguments can be sent with two
                   // strings.
                   return self(o).say(arg(a, 0).asString(), arg(a, 1).asString(), listArg(a, 2));
               }),
            op("shout",
               [](MemberObject& o, const ValueList& a) {
                   // One string fewer than say, so the list of arguments is in the second place.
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
            platform::operation<&Engine::onKeyDown>("onKeyDown"),
            platform::operation<&Engine::initPhysics>("initPhysics"),
            platform::operation<&Engine::loadActors>("loadActors"),
            platform::operation<&Engine::loadDeferredActors>("loadDeferredActors"),
            platform::operation<&Engine::initActorScripts>("initActorScripts"),
            platform::operation<&Engine::loadCamera>("loadCamera"),
            platform::operation<&Engine::loadRegions>("loadRegions"),
            platform::operation<&Engine::loadTerrainRegions>("loadTerrainRegions"),
            platform::operation<&Engine::loadJoints>("loadJoints"),
            platform::operation<&Engine::loadTerrain>("loadTerrain"),
            platform::operation<&Engine::setColorBackground>("setColorBackground"),
            platform::operation<&Engine::removeActorFromLayer>("removeActorFromLayer"),
            platform::operation<&Engine::optimizePool>("optimizePool"),
            platform::operation<&Engine::createActorInNextScene>("createActorInNextScene"),
            platform::operation<&Engine::createActor>("createActor"),
            platform::operation<&Engine::removeActor>("removeActor"),
            platform::operation<&Engine::recycleActor>("recycleActor"),
            platform::operation<&Engine::getRecycledActorOfType>("getRecycledActorOfType"),
            platform::operation<&Engine::getRecycledActorOfTypeOnLayer>("getRecycledActorOfTypeOnLayer"),
            platform::operation<&Engine::createActorOfType>("createActorOfType"),
            platform::operation<&Engine::getActor>("getActor"),
            op("getActorsOfType",
               [](MemberObject& o, const ValueList& a) {
                   // The script gets its own list of the actors, so creating or removing actors
                   // while walking it does not shift the entries it has yet to visit.
                   return element(
                       self(o).getActorsOfType(platform::detail::fromValue<ActorType*>(arg(a, 0))));
               }),
            op("getRecycledActorsOfType",
               [](MemberObject& o, const ValueList& a) {
                   // The engine answers with a pointer here, which may be null: a type without a
                   // pool reads as null, and a pool with nothing in it as an empty list.
                   auto* pool =
                       self(o).getRecycledActorsOfType(platform::detail::fromValue<ActorType*>(arg(a, 0)));
                   return pool ? element(*pool) : Value();
               }),
            platform::operation<&Engine::addHUDActor>("addHUDActor"),
            platform::operation<&Engine::removeHUDActor>("removeHUDActor"),
            platform::operation<&Engine::moveActorToLayer>("moveActorToLayer"),
            platform::operation<&Engine::addTask>("addTask"),
            platform::operation<static_cast<void (Engine::*)(const TimedTask*)>(&Engine::removeTask)>(
                "removeTask"),
            platform::operation<&Engine::cameraFollow>("cameraFollow"),
            platform::operation<&Engine::draw>("draw"),
            platform::operation<&Engine::getLayer>("getLayer"),
            platform::operation<&Engine::moveToLayer>("moveToLayer"),
            platform::operation<&Engine::sendToBack>("sendToBack"),
            platform::operation<&Engine::sendBackward>("sendBackward"),
            platform::operation<&Engine::bringToFront>("bringToFront"),
            platform::operation<&Engine::bringForward>("bringForward"),
            platform::operation<&Engine::insertLayer>("insertLayer"),
            platform::operation<&Engine::removeLayer>("removeLayer"),
            platform::operation<&Engine::enableGlobalSleeping>("enableGlobalSleeping"),
            platform::operation<&Engine::disableGlobalSleeping>("disableGlobalSleeping"),
            platform::operation<&Engine::getGroup>("getGroup"),
            platform::operation<&Engine::getGroupByName>("getGroupByName"),
            platform::operation<&Engine::createBoxRegion>("createBoxRegion"),
            platform::operation<&Engine::createCircularRegion>("createCircularRegion"),
            platform::operation<&Engine::addRegion>("addRegion"),
            platform::operation<&Engine::removeRegion>("removeRegion"),
            platform::operation<&Engine::getRegion>("getRegion"),
            op("getRegions", [](MemberObject& o, const ValueList&) { return regionsOf(self(o)); }),
            platform::operation<&Engine::nextRegionID>("nextRegionID"),
            platform::operation<&Engine::isInRegion>("isInRegion"),
            platform::operation<&Engine::createBoxTerrainRegion>("createBoxTerrainRegion"),
            platform::operation<&Engine::createCircularTerrainRegion>("createCircularTerrainRegion"),
            platform::operation<&Engine::addTerrainRegion>("addTerrainRegion"),
            platform::operation<&Engine::removeTerrainRegion>("removeTerrainRegion"),
            platform::operation<&Engine::getTerrainRegion>("getTerrainRegion"),
            op("getTerrainRegions", [](MemberObject& o, const ValueList&) { return byName(self(o).terrainRegions); }),
            platform::operation<&Engine::nextTerrainRegionID>("nextTerrainRegionID"),
        });
    return table;
}

Value Engine::getField(std::string_view name) {
    const Member* m = memberTable().find(name);
    // Reading an unknown name gives null, where setField throws for it; a script can therefore
    // probe for a field by reading it.
    if (!m) return {};
    // A getter goes before a call, so a member that had both would read as its value.
    if (m->get) return m->get(*this);
    if (m->call) {
        auto call = m->call;
        // The function value is bound to this engine by a bare pointer and must not be called
        // after the engine is destroyed. The call pointer is copied out first, so the function
        // does not depend on the table entry.
        return Value::function([this, call](const ValueList& args) { return call(*this, args); });
    }
    return {};
}

void Engine::setField(std::string_view name, const Value& value) {
    const Member* m = memberTable().find(name);
    // An unknown name, a read-only collection or view and an operation all end in the same error,
    // as none of them has a setter.
    if (!m || !m->set) throw ScriptError("Invalid field:" + std::string(name));
    // Only invalid_argument is caught, to put the field's name in front of the text: the setter
    // made by object is shared by many fields and does not know its name. Other exceptions pass
    // through as they are.
    try {
        m->set(*this, value);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("Engine field " + std::string(name) + " takes no " + e.what());
    }
}

Value Engine::getStatic(std::string_view name) {
    auto it = statics().find(name);
    // Runs the entry's getter at each read, so the static's present value is returned. An unknown
    // name gives null, as in getField.
    return it == statics().end() ? Value() : it->second.get();
}

void Engine::setStatic(std::string_view name, const Value& value) {
    auto it = statics().find(name);
    // Unknown names and entries with a null setter, which are the constants and the functions, are
    // refused before anything is written. The fields made by absent pass this test, and their
    // value is dropped.
    if (it == statics().end() || !it->second.set) throw ScriptError("Invalid field:" + std::string(name));
    it->second.set(value);
}

}  // namespace zentrel
