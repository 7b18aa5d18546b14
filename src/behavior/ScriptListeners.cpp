// How scripts hand their listeners to the engine, to actors and to themselves. Everything an
// actor script registers, wherever it goes, is recorded with its own actor, so that the actor
// can take it out again when it dies or is recycled.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/Region.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/ScriptError.h"
#include "core/event/EventMaster.h"
#include "core/event/NativeListener.h"
#include "io/GameModel.h"
#include "models/Behavior.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Gives the list behind a slot, making it on first use, so callers can index a map with a new key
// and pass the resulting null slot straight in. The list lives behind the pointer, so the returned
// reference stays good even if the slot itself is moved.
template <class... A>
ListenerList<A...>& keyedList(std::shared_ptr<ListenerList<A...>>& slot) {
    if (!slot) slot = std::make_shared<ListenerList<A...>>();
    return *slot;
}

// The text under which equalityPairs holds a listener: its function's identity.
std::string listenerKey(const platform::Value& listener) {
    // Room to spare: a 64-bit address prints as at most 16 hex digits plus the terminator. A
    // function at 0x1A2B gets the key "1A2B", and every Value that refers to that same function
    // gets the same key.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRIxPTR, reinterpret_cast<uintptr_t>(listener.functionRef()));
    return buf;
}

// Linear search with the same equality that the actor's remover and the pair cleanup use, so all
// three agree on what counts as the same listener.
bool holds(const platform::ValueList& list, const platform::Value& listener) {
    for (const platform::Value& v : list)
        if (v == listener) return true;
    return false;
}

}  // namespace

// The common path for handle-based listeners. The list receives the listener first because its
// handle is what the actor needs to take it out later. The record goes to the script's own actor,
// which may differ from the one whose list is used: a script on actor A listening to actor B is
// recorded with A. With no recording actor, the listener is only in the list and the returned
// handle is the one way to reach it from here.
template <class... A>
typename ListenerList<A...>::Handle Script::listen(ListenerList<A...>& list,
                                                   typename ListenerList<A...>::Function listener) {
    auto handle = list.add(std::move(listener));
    if (Actor* own = recordingActor()) own->registerListener(list, handle);
    return handle;
}

// Only traces, so a script that passes a null target keeps running; the callers then return a null
// handle. The wrapper's class name is preferred when there is a wrapper.
void Script::nullOwner(const char* kind) const {
    platform::trace("Error in " + (wrapper ? wrapper->classname : className()) +
                    ": Cannot add listener function to null " + kind + ".");
}

ListenerList<>::Handle Script::addWhenCreatedListener(Actor* actor, Listener listener) {
    // The comma operator runs the trace and then yields nullptr as the empty handle.
    if (!actor) return nullOwner("actor"), nullptr;
    return listen(actor->whenCreatedListeners, std::move(listener));
}

ListenerList<>::Handle Script::addWhenKilledListener(Actor* actor, Listener listener) {
    if (!actor) return nullOwner("actor"), nullptr;
    return listen(actor->whenKilledListeners, std::move(listener));
}

ListenerList<bool, bool, bool, bool>::Handle Script::addActorPositionListener(Actor* actor,
                                                                              PositionListener listener) {
    if (!actor) return nullOwner("actor"), nullptr;
    auto handle = listen(actor->positionListeners, std::move(listener));
    // The count belongs to the actor being listened to, not to the script's own actor, and goes up
    // only after the list has taken the listener.
    ++actor->positionListenerCount;
    return handle;
}

ListenerList<int>::Handle Script::addMouseOverActorListener(Actor* actor, MouseOverListener listener) {
    if (!actor) return nullOwner("actor"), nullptr;
    return listen(actor->mouseOverListeners, std::move(listener));
}

ListenerList<Collision&>::Handle Script::addCollisionListener(Actor* actor, CollisionListener listener) {
    if (!actor) return nullOwner("actor"), nullptr;
    auto handle = listen(actor->collisionListeners, std::move(listener));
    ++actor->collisionListenerCount;
    return handle;
}

ListenerList<double>::Handle Script::addWhenUpdatedListener(Actor* actor, StepListener listener) {
    // The target is chosen in three steps: the actor passed in, else the script's own recording
    // actor, else the engine. A null actor is therefore no error here, unlike in the created and
    // killed variants. The engine's list is reached only when recordingActor() gave null, so
    // listen makes no actor record for it.
    if (!actor) actor = recordingActor();
    if (actor) return listen(actor->whenUpdatedListeners, std::move(listener));
    if (!engine) return nullptr;
    return listen(engine->whenUpdatedListeners, std::move(listener));
}

// Picks its target in the same order as addWhenUpdatedListener: given actor, own actor, engine.
ListenerList<G&, double, double>::Handle Script::addWhenDrawingListener(Actor* actor,
                                                                        DrawingListener listener) {
    if (!actor) actor = recordingActor();
    if (actor) return listen(actor->whenDrawingListeners, std::move(listener));
    if (!engine) return nullptr;
    return listen(engine->whenDrawingListeners, std::move(listener));
}

Script::Listener Script::heldByPause(Listener listener) const {
    // The pause menu's buttons are of types the pause leaves running; the level's actors and its
    // scene scripts are held, so a click on the menu never reaches the level under it.
    const Actor* owner = recordingActor();
    // Decided once, at registration: a later change in the owner's pausability does not alter a
    // listener already wrapped or passed through. A script without a recording actor answers for
    // itself through hearsTheMouseWhilePaused().
    const bool hears = owner ? !owner->isPausable() : hearsTheMouseWhilePaused();
    if (hears) return listener;
    // The flag is read on every event rather than at registration, so one wrapper falls silent
    // during a pause and works again afterwards without being added anew.
    return [listener = std::move(listener)](ListenerList<>& list) {
        if (!Engine::mouseHeldByPause) listener(list);
    };
}

// The list stores whatever heldByPause returns, which may be the wrapper rather than the function
// passed in. Removal therefore has to go through the handle. The other three mouse methods work
// the same way.
ListenerList<>::Handle Script::addMousePressedListener(Listener listener) {
    return engine ? listen(engine->whenMousePressedListeners, heldByPause(std::move(listener))) : nullptr;
}

ListenerList<>::Handle Script::addMouseReleasedListener(Listener listener) {
    return engine ? listen(engine->whenMouseReleasedListeners, heldByPause(std::move(listener))) : nullptr;
}

ListenerList<>::Handle Script::addMouseMovedListener(Listener listener) {
    return engine ? listen(engine->whenMouseMovedListeners, heldByPause(std::move(listener))) : nullptr;
}

ListenerList<>::Handle Script::addMouseDraggedListener(Listener listener) {
    return engine ? listen(engine->whenMouseDraggedListeners, heldByPause(std::move(listener))) : nullptr;
}

ListenerList<bool, bool>::Handle Script::addKeyStateListener(const std::string& control,
                                                             KeyStateListener listener) {
    if (!engine) return nullptr;
    // Indexing creates the entry for a control nobody has listened to yet, and keyedList fills it.
    // Later listeners for the same control join that list.
    auto& list = keyedList(engine->whenKeyPressedListeners[control]);
    engine->hasKeyPressedListeners = true;
    return listen(list, std::move(listener));
}

ListenerList<const KeyEvent&>::Handle Script::addAnyKeyPressedListener(KeyListener listener) {
    return engine ? listen(engine->whenAnyKeyPressedListeners, std::move(listener)) : nullptr;
}

ListenerList<const KeyEvent&>::Handle Script::addAnyKeyReleasedListener(KeyListener listener) {
    return engine ? listen(engine->whenAnyKeyReleasedListeners, std::move(listener)) : nullptr;
}

ListenerList<const std::string&>::Handle Script::addAnyGamepadPressedListener(GamepadListener listener) {
    return engine ? listen(engine->whenAnyGamepadPressedListeners, std::move(listener)) : nullptr;
}

ListenerList<const std::string&>::Handle Script::addAnyGamepadReleasedListener(GamepadListener listener) {
    return engine ? listen(engine->whenAnyGamepadReleasedListeners, std::move(listener)) : nullptr;
}

// Stored as given, like the key and gamepad listeners: heldByPause wraps only the four mouse
// events.
ListenerList<>::Handle Script::addSwipeListener(Listener listener) {
    return engine ? listen(engine->whenSwipedListeners, std::move(listener)) : nullptr;
}

// The engine keeps a single slot for focus changes, with no key, but it may still be empty, hence
// keyedList.
ListenerList<bool>::Handle Script::addFocusChangeListener(FlagListener listener) {
    return engine ? listen(keyedList(engine->whenFocusChangedListeners), std::move(listener)) : nullptr;
}

ListenerList<bool>::Handle Script::addPauseListener(FlagListener listener) {
    return engine ? listen(engine->whenPausedListeners, std::move(listener)) : nullptr;
}

// Keyed by address, so types and groups share one table without clashing, and a listener is found
// only through the very same object it was filed under.
ListenerList<Actor*>::Handle Script::addWhenTypeGroupCreatedListener(const void* typeOrGroup,
                                                                     ActorListener listener) {
    if (!engine) return nullptr;
    return listen(keyedList(engine->whenTypeGroupCreatedListeners[typeOrGroup]), std::move(listener));
}

ListenerList<Actor*>::Handle Script::addWhenTypeGroupKilledListener(const void* typeOrGroup,
                                                                    ActorListener listener) {
    if (!engine) return nullptr;
    return listen(keyedList(engine->whenTypeGroupDiesListeners[typeOrGroup]), std::move(listener));
}

ListenerList<Actor*, bool, bool, bool, bool>::Handle Script::addActorTypeGroupPositionListener(
    const platform::Value& key, ActorPositionListener listener) {
    if (!engine) return nullptr;
    // Only a number is a key; an object (a type or a group itself) files the listener under 0.
    const int k = key.isNumber() && std::isfinite(key.asFloat()) ? key.asInt() : 0;
    return listen(keyedList(engine->typeGroupPositionListeners[k]), std::move(listener));
}

ListenerList<>::Handle Script::addSoundListener(int channel, Listener listener) {
    if (!engine) return nullptr;
    // The holder of both sound tables is made by whichever overload is called first; the other
    // then finds it in place. Channels are keyed by number, sounds by address.
    if (!engine->soundListeners) engine->soundListeners = std::make_unique<Engine::SoundListeners>();
    return listen(keyedList(engine->soundListeners->byChannel[channel]), std::move(listener));
}

ListenerList<>::Handle Script::addSoundListener(const Sound* sound, Listener listener) {
    if (!engine) return nullptr;
    if (!engine->soundListeners) engine->soundListeners = std::make_unique<Engine::SoundListeners>();
    return listen(keyedList(engine->soundListeners->bySound[sound]), std::move(listener));
}

// ---- property-change listeners ---------------------------------------------------------------

void Script::addPropertyChangeListener(const std::string& field1, const std::string& field2,
                                       const platform::Value& listener) {
    auto table = propertyChangeListeners.mapRef();
    if (!table) {
        // The local table must be fetched again after this assignment, since the earlier reference
        // was null.
        propertyChangeListeners = platform::Value::map();
        table = propertyChangeListeners.mapRef();
    }
    // Returns the field's list, first storing an empty one if the field has none. The returned
    // value shares its storage with the table, so pushing to it below changes what propertyChanged
    // will read.
    const auto listOf = [&](const std::string& name) {
        if (!table->get(name).isList()) table->set(name, platform::Value::list());
        return table->get(name);
    };
    const platform::Value list1 = listOf(field1);
    const platform::Value list2 = field2.empty() ? platform::Value() : listOf(field2);
    list1.listRef()->push_back(listener);
    if (!field2.empty()) {
        list2.listRef()->push_back(listener);
        if (!equalityPairs.mapRef()) equalityPairs = platform::Value::map();
        // Ties the two fields together. Registering f for "x" and "y" leaves f in both lists and
        // stores [f, list of x, list of y] under f's key, which lets propertyChanged clear f from
        // y when it drops out of x.
        equalityPairs.mapRef()->set(listenerKey(listener), platform::Value::list({listener, list1, list2}));
    }
    if (Actor* own = recordingActor()) {
        // Every entry of the listener leaves the list, scanning from the back.
        const auto remover = [listener](const platform::Value& list) {
            return [list, listener] {
                auto& items = *list.listRef();
                // Going backwards, an erase shifts only entries already examined, so none is
                // skipped. The index is tested before it is decremented, which ends the loop
                // cleanly at 0 and on an empty list.
                for (size_t i = items.size(); i-- > 0;)
                    if (items[i] == listener) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            };
        };
        // The list's address identifies the registration to the actor, one registration for each
        // field.
        own->registerListener(list1.listRef().get(), remover(list1));
        if (!field2.empty()) own->registerListener(list2.listRef().get(), remover(list2));
    }
    // Until this is set, propertyChanged returns at once, which keeps property writes cheap for
    // scripts without such listeners.
    checkProperties = true;
}

void Script::propertyChanged(const std::string& field, const platform::Value& value) {
    if (!checkProperties) return;
    const auto table = propertyChangeListeners.mapRef();
    if (!table) return;
    // Both the value and the reference are held for the whole pass. If a listener calls
    // clearListeners, the table is replaced but this loop finishes on the old list.
    const platform::Value list = table->get(field);
    const auto items = list.listRef();
    if (!items) return;
    // The size is read again each time round, so a listener appended during the pass is called in
    // the same pass.
    for (size_t i = 0; i < items->size(); ++i) {
        // Held for the call: the listener may take itself out.
        const platform::Value listener = (*items)[i];
        try {
            const platform::Function* f = listener.functionRef();
            // Thrown to reach the catch below, so an entry without a callable function is traced
            // and the loop moves on to the next one.
            if (!f || !*f) throw ScriptError("Null Function Pointer");
            (*f)({value, list});
            if (holds(*items, listener)) continue;
            // The next entry has slid into this position. With [A, B, C] and B gone at i = 1, the
            // list is [A, C]; stepping back to 0 lets the loop's increment land on C. At i = 0 the
            // unsigned index wraps and the increment brings it back to 0.
            --i;
            // Gone from this list: gone from its paired list too.
            const auto pairs = equalityPairs.mapRef();
            const std::string key = listenerKey(listener);
            if (!pairs || !pairs->has(key)) continue;
            const platform::Value entry = pairs->get(key);
            // Starts at 1 because item 0 of the entry is the listener itself; the lists follow it.
            for (size_t j = 1; j < entry.listRef()->size(); ++j) {
                const auto other = (*entry.listRef())[j].listRef();
                // Skips the list being walked, which would otherwise be changed without the index
                // following. When both fields have the same name, both items are this list.
                if (!other || other == items) continue;
                auto at = std::find(other->begin(), other->end(), listener);
                if (at != other->end()) other->erase(at);
            }
            // Also lets go of the references the entry held to the listener and its lists.
            pairs->remove(key);
        } catch (const ScriptError& e) {
            platform::trace(e.what());
        }
    }
}

void Script::clearListeners() {
    // checkProperties stays as it was; propertyChanged then looks in the empty table, finds no
    // list and returns.
    propertyChangeListeners = platform::Value::map();
}

// The region owns the list, but the record goes to the script's own actor, as with listeners on
// other actors.
ListenerList<Actor*>::Handle Script::addActorEntersRegionListener(Region* region, ActorListener listener) {
    if (!region) return nullOwner("region"), nullptr;
    return listen(region->whenActorEntersListeners, std::move(listener));
}

ListenerList<Actor*>::Handle Script::addActorExitsRegionListener(Region* region, ActorListener listener) {
    if (!region) return nullOwner("region"), nullptr;
    return listen(region->whenActorExitsListeners, std::move(listener));
}

ListenerList<Collision&>::Handle Script::addSceneCollisionListener(int key1, int key2,
                                                                   CollisionListener listener) {
    if (!engine) return nullptr;
    auto& table = engine->collisionListeners;
    // This reference is used after table[key2] may have inserted an entry, so the table must be a
    // container whose references survive insertion. With keys 3 and 5 the listener is filed at
    // table[3][5], and table[5] merely exists.
    auto& under1 = table[key1];
    table[key2];  // both keys get a table, as the dispatch looks them up from either side
    auto handle = listen(keyedList(under1[key2]), std::move(listener));
    // No single actor is listened to here, so the count goes up on the script's own actor, whereas
    // addCollisionListener counts on its target.
    if (Actor* own = recordingActor()) ++own->collisionListenerCount;
    return handle;
}

// Goes straight into the engine's native list instead of through listen, so no handle comes back
// and no actor record is made. The ad and game center variants differ only in the event kind they
// pass.
void Script::addMobileKeyboardListener(int type, std::function<void(const std::string*)> listener) {
    if (engine)
        engine->nativeListeners.push_back(
            std::make_shared<NativeListener>(EventMaster::TYPE_KEYBOARD, type, std::move(listener)));
}

void Script::addMobileAdListener(int type, std::function<void(const std::string*)> listener) {
    if (engine)
        engine->nativeListeners.push_back(
            std::make_shared<NativeListener>(EventMaster::TYPE_ADS, type, std::move(listener)));
}

void Script::addGameCenterListener(int type, std::function<void(const std::string*)> listener) {
    if (engine)
        engine->nativeListeners.push_back(
            std::make_shared<NativeListener>(EventMaster::TYPE_GAMECENTER, type, std::move(listener)));
}

// Finds the group for one side of a collision. A group set on the shape wins; a shape that
// inherits takes the group of the actor owning its body. Null comes back without an engine, or
// when shape and actor are both absent.
Group* Script::internalGetGroup(Actor* actor, const PhysicsFixture* shape, const Collision& event) {
    if (!engine) return nullptr;
    // Without physics there are no shapes to ask, so the group comes from the event. Any actor
    // other than actorA, null included, is taken as side B.
    if (Engine::NO_PHYSICS) return engine->getGroup(actor == event.actorA ? event.groupA : event.groupB);
    // Covers both a null pointer and a fixture object that tests false; the actor's own group
    // stands in.
    if (!shape || !*shape) {
        platform::trace("internalGetGroup - Warning - null shape passed in");
        return actor ? actor->getGroup() : nullptr;
    }
    int g = shape->getGroupID();
    if (g == GameModel::INHERIT_ID) {
        if (shape->hasBody()) {
            // The owner may be something other than an Actor; the cast then gives null and the
            // lookup falls through to the last line with the shape's own ID.
            auto* owner = dynamic_cast<Actor*>(shape->getBodyOwner());
            if (owner) return engine->getGroup(owner->groupID);
        } else {
            platform::trace(
                "internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a "
                "body");
        }
    }
    return engine->getGroup(g);
}

}  // namespace zentrel
