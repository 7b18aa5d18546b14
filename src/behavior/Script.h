#pragma once
// The base of every game script and the scripting interface the scripts program against. A
// script belongs to one behaviour (`wrapper`); the engine makes it by class name and then reaches
// its attribute fields, its event methods and its custom events by name only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Listeners.h"
#include "models/SoundChannel.h"
#include "platform/Members.h"
#include "platform/Value.h"

class b2Joint;

namespace zentrel::motion {
class IEasing;
}

namespace zentrel {

class Actor;
class ActorBase;
class Behavior;
class Collision;
class G;
class Region;
class Sound;
struct KeyEvent;
class Terrain;
class Engine;
class TimedTask;
class Transition;

class Script : public platform::MemberObject {
public:
    Script() = default;
    ~Script() override = default;
    std::string className() const override { return "Script"; }

    Behavior* wrapper = nullptr;  // the owning behaviour; set right after creation
    platform::Value propertyChangeListeners = platform::Value::map();  // field name -> listeners
    platform::Value equalityPairs = platform::Value::map();
    bool checkProperties = false;
    // Attribute display name -> field name; filled by the game script's constructor.
    platform::Value nameMap = platform::Value::map();
    bool scriptInit = false;  // true once init returned without error

    // The field name for an attribute's display name; the name itself when the map has none.
    // The view refers to the map's text or to `name`.
    virtual std::string_view toInternalName(std::string_view name) const;
    // Receives a message whose method the script lacks.
    virtual void forwardMessage(const std::string& message);
    // The script's start: a game script registers its listeners here.
    virtual void init() {}
    // Disables the behaviour of this script's name in the scene's behaviour manager.
    virtual void disableThisBehavior();
    // Tweens the attribute field of that name (display or field name) to `value` over
    // `duration` seconds (1 when absent), replacing running tweens of this script; linear when
    // no easing is given.
    virtual void tweenNumber(const std::string& attributeName, double value,
                             std::optional<double> duration = {},
                             std::shared_ptr<motion::IEasing> easing = nullptr);

    // Reads a member by name: a field's value, or an operation as a callable bound to this
    // script; null for a name the class does not know.
    platform::Value getField(std::string_view name);
    // Writes a field by name; ScriptError "Invalid field:" + name when the class has none.
    void setField(std::string_view name, const platform::Value& value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    static constexpr int FRONT = 0, MIDDLE = 1, BACK = 2;    // layer constants
    static constexpr int CHANNELS = SoundChannel::CHANNELS;  // numbered sound channels

    static inline Engine* engine = nullptr;
    // Step mouse positions (whole unscaled game pixels, relative to the screen) of the last
    // press and the last release.
    static inline double mpx = 0, mpy = 0, mrx = 0, mry = 0;
    // The last actor, joint, region and terrain region made; a scene's teardown clears them.
    static inline Actor* lastCreatedActor = nullptr;
    static inline b2Joint* lastCreatedJoint = nullptr;
    static inline Region* lastCreatedRegion = nullptr;
    static inline Terrain* lastCreatedTerrainRegion = nullptr;

    using Completion = std::function<void(bool)>;

    // The game attribute of that name; null when absent.
    static platform::Value getGameAttribute(const std::string& name);
    static void setGameAttribute(const std::string& name, platform::Value value);
    // Writes every game attribute into the store `name` (fields saved before and no longer
    // attributes stay) and flushes it; onComplete(true) when written, (false) with a log line
    // when it could not be. A null onComplete is allowed.
    static void saveGame(const std::string& name, const Completion& onComplete);
    // Copies every field of the store `name` into the game attributes (others keep their
    // values); onComplete(true), also when no such store exists. A store whose file cannot be
    // read reports false and loads nothing (the file is kept beside it as ".bad").
    static void loadGame(const std::string& name, const Completion& onComplete);

    // A task run once after `delay` ms (truncated toward zero), added to the engine's tasks.
    static std::shared_ptr<TimedTask> runLater(double delay, std::function<void(TimedTask&)> toExecute,
                                               ActorBase* actor = nullptr);
    // A task run every `interval` ms.
    static std::shared_ptr<TimedTask> runPeriodically(double interval,
                                                      std::function<void(TimedTask&)> toExecute,
                                                      ActorBase* actor = nullptr);
    static int getStepSize();

    // Scene transitions for switchScene; durations in seconds, colours 0xAARRGGBB (none: opaque
    // black).
    static std::shared_ptr<Transition> createFadeOut(double duration,
                                                     std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createFadeIn(double duration,
                                                    std::optional<int32_t> color = std::nullopt);
    // Dissolves the whole screen as it shows when the transition starts.
    static std::shared_ptr<Transition> createCrossfadeTransition(double duration);
    // Slides over the engine's scene layers and colour layer: "up", "down", "left" or "right".
    static std::shared_ptr<Transition> createSlideTransition(double duration, const std::string& direction);
    static std::shared_ptr<Transition> createSlideUpTransition(double duration);
    static std::shared_ptr<Transition> createSlideDownTransition(double duration);
    static std::shared_ptr<Transition> createSlideLeftTransition(double duration);
    static std::shared_ptr<Transition> createSlideRightTransition(double duration);
    // Mosaics from cell size `pixelSize` (none: 15) down to 1, and from 1 up to it.
    static std::shared_ptr<Transition> createPixelizeIn(double duration,
                                                        std::optional<int32_t> pixelSize = std::nullopt);
    static std::shared_ptr<Transition> createPixelizeOut(double duration,
                                                         std::optional<int32_t> pixelSize = std::nullopt);
    // A centred rectangular or round window onto the scene in a colour (none: opaque black),
    // opening (in) or closing (out).
    static std::shared_ptr<Transition> createRectangleIn(double duration,
                                                         std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createRectangleOut(double duration,
                                                          std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createCircleIn(double duration,
                                                      std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createCircleOut(double duration,
                                                       std::optional<int32_t> color = std::nullopt);
    // 50 bubbles and 10 blinds in a colour (none: opaque black).
    static std::shared_ptr<Transition> createBubblesIn(double duration,
                                                       std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBubblesOut(double duration,
                                                        std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBlindsIn(double duration,
                                                      std::optional<int32_t> color = std::nullopt);
    static std::shared_ptr<Transition> createBlindsOut(double duration,
                                                       std::optional<int32_t> color = std::nullopt);

    // Colour filters for Actor::setFilter: the filter's name, then the twenty coefficients of
    // its colour matrix row by row. Amounts in percent, the hue in degrees.
    static platform::Value createBrightnessFilter(double amount);
    static platform::Value createHueFilter(double degrees);
    static platform::Value createSaturationFilter(double amount);

    // Messages and values for the scene's behaviours (the engine's behaviour manager).
    static platform::Value sayToScene(const std::string& behaviorName, const std::string& message,
                                      const platform::ValueList& args = {});
    static platform::Value shoutToScene(const std::string& message, const platform::ValueList& args = {});
    static platform::Value getValueForScene(const std::string& behaviorName,
                                            const std::string& attributeName);
    static void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                                 const platform::Value& value);
    static void enableBehaviorForScene(const std::string& behaviorName);
    static void disableBehaviorForScene(const std::string& behaviorName);
    static bool isBehaviorEnabledForScene(const std::string& behaviorName);
    static bool sceneHasBehavior(const std::string& behaviorName);

    // ---- listener registration --------------------------------------------------------------
    // Each appends the listener to its owner's list and answers its handle (null when nothing
    // was added); an actor script also records it with its own actor, which takes it out again
    // when it dies or is recycled. A list's listeners get the event's values and then the list.
    using Listener = ListenerList<>::Function;
    using StepListener = ListenerList<double>::Function;  // elapsed ms
    using DrawingListener = ListenerList<G&, double, double>::Function;
    using PositionListener = ListenerList<bool, bool, bool, bool>::Function;
    using MouseOverListener = ListenerList<int>::Function;  // the actor's mouse state
    using CollisionListener = ListenerList<Collision&>::Function;
    using KeyStateListener = ListenerList<bool, bool>::Function;  // pressed, released
    using KeyListener = ListenerList<const KeyEvent&>::Function;
    using GamepadListener = ListenerList<const std::string&>::Function;
    using FlagListener = ListenerList<bool>::Function;
    using ActorListener = ListenerList<Actor*>::Function;
    using ActorPositionListener = ListenerList<Actor*, bool, bool, bool, bool>::Function;

    // On an actor's own lists; a null actor adds nothing and is logged.
    ListenerList<>::Handle addWhenCreatedListener(Actor* actor, Listener listener);
    ListenerList<>::Handle addWhenKilledListener(Actor* actor, Listener listener);
    ListenerList<bool, bool, bool, bool>::Handle addActorPositionListener(Actor* actor,
                                                                          PositionListener listener);
    ListenerList<int>::Handle addMouseOverActorListener(Actor* actor, MouseOverListener listener);
    ListenerList<Collision&>::Handle addCollisionListener(Actor* actor, CollisionListener listener);
    // A null actor means this actor script's own actor, or the engine's list for a scene script.
    ListenerList<double>::Handle addWhenUpdatedListener(Actor* actor, StepListener listener);
    ListenerList<G&, double, double>::Handle addWhenDrawingListener(Actor* actor, DrawingListener listener);
    // On the engine's lists.
    ListenerList<>::Handle addMousePressedListener(Listener listener);
    ListenerList<>::Handle addMouseReleasedListener(Listener listener);
    ListenerList<>::Handle addMouseMovedListener(Listener listener);
    ListenerList<>::Handle addMouseDraggedListener(Listener listener);
    ListenerList<bool, bool>::Handle addKeyStateListener(const std::string& control,
                                                         KeyStateListener listener);
    ListenerList<const KeyEvent&>::Handle addAnyKeyPressedListener(KeyListener listener);
    ListenerList<const KeyEvent&>::Handle addAnyKeyReleasedListener(KeyListener listener);
    ListenerList<const std::string&>::Handle addAnyGamepadPressedListener(GamepadListener listener);
    ListenerList<const std::string&>::Handle addAnyGamepadReleasedListener(GamepadListener listener);
    ListenerList<>::Handle addSwipeListener(Listener listener);
    ListenerList<bool>::Handle addFocusChangeListener(FlagListener listener);  // true: focus lost
    ListenerList<bool>::Handle addPauseListener(FlagListener listener);        // true: paused
    // Keyed by the ActorType or Group object.
    ListenerList<Actor*>::Handle addWhenTypeGroupCreatedListener(const void* typeOrGroup,
                                                                 ActorListener listener);
    ListenerList<Actor*>::Handle addWhenTypeGroupKilledListener(const void* typeOrGroup,
                                                                ActorListener listener);
    // Keyed by a type's ID or a group's ID + Actor::GROUP_OFFSET; a key that is not a number is 0.
    ListenerList<Actor*, bool, bool, bool, bool>::Handle addActorTypeGroupPositionListener(
        const platform::Value& key, ActorPositionListener listener);
    // When a channel finishes: by its number, or by the sound it played.
    ListenerList<>::Handle addSoundListener(int channel, Listener listener);
    ListenerList<>::Handle addSoundListener(const Sound* sound, Listener listener);
    // No touch points reach scripts on this platform: nothing is added.
    void addMultiTouchStartListener(const platform::Value&) {}
    void addMultiTouchMoveListener(const platform::Value&) {}
    void addMultiTouchEndListener(const platform::Value&) {}

    // The script's own watchers of its attribute fields: `listener` (a function value) is
    // called with (new value, list) by propertyChanged for field1, and for field2 when given.
    void addPropertyChangeListener(const std::string& field1, const std::string& field2,
                                   const platform::Value& listener);
    // Called by game scripts after they change an attribute field; a test of one flag while
    // nothing watches.
    void propertyChanged(const std::string& field, const platform::Value& value);
    void clearListeners();

private:
    std::string internalName(const std::string& name) const;
    // The actor that records this script's registrations: an actor script's own.
    virtual Actor* recordingActor() const { return nullptr; }
    template <class... A>
    typename ListenerList<A...>::Handle listen(ListenerList<A...>& list,
                                               typename ListenerList<A...>::Function listener);
    // Logs the missing owner of an actor's or a region's list.
    void nullOwner(const char* kind) const;
};

}  // namespace zentrel
