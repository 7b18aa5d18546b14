// Every field, operation and static of the engine by name, on an engine after its first start
// with a scene loaded and something in each of its collections: each name answers, with a value
// of its kind; objects come back as references to the engine's own.

#include <algorithm>
#include <map>
#include <set>

#include "EngineFixture.h"
#include "SwitchFixture.h"
#include "actors/Actor.h"
#include "behavior/BehaviorManager.h"
#include "behavior/TimedTask.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "models/Group.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "shaders/PostProcess.h"

using namespace zentrel;
using platform::Value;
using Kind = Value::Kind;

namespace {

// An actor that a value can refer to.
class ObjectActor : public enginetest::TestActor, public platform::Object {};

// Satisfies the engine's pointer to a behaviour manager without running any behaviour: each call
// answers null or false, or does nothing. It also derives from platform::Object because the
// `behaviors` field is expected to read as an object value.
class BehaviorsStandIn : public BehaviorManagerBase, public platform::Object {
public:
    Value call2(const std::string&, const std::string&, const platform::ValueList&) override { return {}; }
    Value call(const std::string&, const platform::ValueList&) override { return {}; }
    Value getAttribute(const std::string&, const std::string&) override { return {}; }
    void setAttribute(const std::string&, const std::string&, const Value&) override {}
    void destroy() override {}
    bool hasBehavior(const std::string&) const override { return false; }
    void enableBehavior(const std::string&) override {}
    void disableBehavior(const std::string&) override {}
    bool isBehaviorEnabled(const std::string&) const override { return false; }
    void initScripts() override {}
};

// What a name reads as. For a list or map, `element` is the kind of its entries (every entry);
// Null there means the collection is empty, Record that its entries are of any kind.
struct Expect {
    const char* name;
    Kind kind;
    // The default lets scalars and empty collections be written with two values, as in `{"joints",
    // M}`. For a scalar the element kind has no effect on the result.
    Kind element = Kind::Null;
};
// Record is borrowed as a marker here: the per-entry kind check is skipped when a row carries it.
// A row therefore cannot demand that its entries really are records, only that there is at least
// one.
constexpr Kind kAnyKind = Kind::Record;

// The names whose types this engine does not hold yet: they answer, reading null or an empty
// collection.
const std::set<std::string> kNotYetFields = {
    "world",
    "joints",
    "dynamicTiles",
    "collisionPairs",
    "disableCollisionList",
    "whenTypeGroupCreatedListeners",
    "whenTypeGroupDiesListeners",
    "typeGroupPositionListeners",
    "collisionListeners",
    "whenMTStartListeners",
    "whenMTDragListeners",
    "whenMTEndListeners",
    "nativeListeners",
    "shader",
    "shaders",
    "stats",
};
// Reading one of these names must give something that is not a function. Each must also stand in
// kOperations, because the operations test counts the matches and compares the total with the size
// of this set.
const std::set<std::string> kNotYetOperations = {"handleCollision",
                                                 "nextJointID",
                                                 "addJoint",
                                                 "getJoint",
                                                 "destroyJoint",
                                                 "createStickJoint",
                                                 "createCustomStickJoint",
                                                 "createHingeJoint",
                                                 "createSlidingJoint",
                                                 "createRegion",
                                                 "createTerrainRegion"};
const std::set<std::string> kNotYetStatics = {"events", "debugDrawer"};

// The engine's operations, in their order.
const char* const kOperations[] = {"onKeyDown",
                                   "isInFullScreen",
                                   "toggleFullscreen",
                                   "addShader",
                                   "clearShaders",
                                   "toggleShadersForHUD",
                                   "resetShaders",
                                   "begin",
                                   "loadScene",
                                   "initPhysics",
                                   "loadActors",
                                   "loadDeferredActors",
                                   "initActorScripts",
                                   "loadCamera",
                                   "loadRegions",
                                   "loadTerrainRegions",
                                   "loadJoints",
                                   "loadTerrain",
                                   "initLayers",
                                   "setColorBackground",
                                   "optimizePool",
                                   "cleanup",
                                   "switchScene",
                                   "enterScene",
                                   "isTransitioning",
                                   "isTransitioningOut",
                                   "createActorInNextScene",
                                   "createActor",
                                   "removeActor",
                                   "removeActorFromLayer",
                                   "moveActorToLayer",
                                   "recycleActor",
                                   "getRecycledActorOfType",
                                   "getRecycledActorOfTypeOnLayer",
                                   "createActorOfType",
                                   "getTopLayer",
                                   "getBottomLayer",
                                   "getMiddleLayer",
                                   "update",
                                   "onUpdate",
                                   "postUpdate",
                                   "onFocus",
                                   "onFocusLost",
                                   "focusChanged",
                                   "handleCollision",
                                   "soundFinished",
                                   "addTask",
                                   "removeTask",
                                   "shakeScreen",
                                   "stopShakingScreen",
                                   "cameraFollow",
                                   "moveCamera",
                                   "pause",
                                   "unpause",
                                   "isPaused",
                                   "draw",
                                   "getValue",
                                   "setValue",
                                   "say",
                                   "shout",
                                   "getActor",
                                   "getActorsOfType",
                                   "getRecycledActorsOfType",
                                   "addHUDActor",
                                   "removeHUDActor",
                                   "getLayer",
                                   "moveToLayer",
                                   "sendToBack",
                                   "sendBackward",
                                   "bringToFront",
                                   "bringForward",
                                   "getNumberOfActorsWithinLayer",
                                   "getNumberOfLayers",
                                   "getOrderOfLayer",
                                   "moveLayerToOrder",
                                   "getNextLayerID",
                                   "insertLayer",
                                   "removeLayer",
                                   "refreshLayers",
                                   "getPhysicalWidth",
                                   "getPhysicalHeight",
                                   "enableGlobalSleeping",
                                   "disableGlobalSleeping",
                                   "getGroup",
                                   "getGroupByName",
                                   "nextJointID",
                                   "addJoint",
                                   "getJoint",
                                   "destroyJoint",
                                   "createStickJoint",
                                   "createCustomStickJoint",
                                   "createHingeJoint",
                                   "createSlidingJoint",
                                   "createRegion",
                                   "createBoxRegion",
                                   "createCircularRegion",
                                   "addRegion",
                                   "removeRegion",
                                   "getRegion",
                                   "getRegions",
                                   "nextRegionID",
                                   "isInRegion",
                                   "createTerrainRegion",
                                   "createBoxTerrainRegion",
                                   "createCircularTerrainRegion",
                                   "addTerrainRegion",
                                   "removeTerrainRegion",
                                   "getTerrainRegion",
                                   "getTerrainRegions",
                                   "nextTerrainRegionID",
                                   "setGameAttribute",
                                   "getGameAttribute",
                                   "setOffscreenTolerance",
                                   "setScrollFactor"};

// The base fixture provides `engine`, `root` and `log`; this class adds the objects to put into
// the engine. Filling is a separate call and not part of the set-up, so a test that needs an
// unfilled engine simply leaves it out, as the behaviour and shader tests do.
class EngineByNameTest : public switchtest::SwitchTest {
protected:
    // Something in every collection the engine holds, so that each reads with entries.
    void fill() {
        actor.layerID = 1;
        // The fixture's own actor is registered by hand under key 1 instead of being created by
        // the engine, so TearDown has to take it out by the same key.
        engine->allActors.set(1, &actor);
        // The same actor serves as the camera, which gives tests an easy way to get it as a value:
        // they read the `camera` field.
        engine->camera = &actor;
        engine->addTask(std::make_shared<TimedTask>([](TimedTask&) {}, 100, true));
        // The engine receives the address of the fixture's tile, not a new tile.
        engine->animatedTiles.push_back(&tile);
        engine->behaviors = std::make_unique<BehaviorsStandIn>();
        engine->gameAttributes.set("Lives", Value(3));
        engine->atlasesToLoad.set(2, 2);
        engine->atlasesToUnload.set(3, 3);
        // The field reads as a map from names to lists, so the entry has to be a whole listener
        // list, even for a single listener.
        auto keys = std::make_shared<ListenerList<bool, bool>>();
        keys->add([](bool, bool, auto&) {});
        engine->whenKeyPressedListeners["jump"] = keys;
        engine->soundListeners = std::make_unique<Engine::SoundListeners>();
        // An empty listener list is enough on this channel: the `soundListeners` row asks that the
        // map has an entry and that the entry is a list, not that the list holds anything.
        engine->soundListeners->byChannel[4] = std::make_shared<ListenerList<>>();
        engine->whenAnyKeyPressedListeners.add([](const KeyEvent&, auto&) {});
        engine->whenAnyKeyReleasedListeners.add([](const KeyEvent&, auto&) {});
        engine->whenAnyGamepadPressedListeners.add([](const std::string&, auto&) {});
        engine->whenAnyGamepadReleasedListeners.add([](const std::string&, auto&) {});
        // Unlike the other listeners here, this one leaves a trace: it stores its argument, so a
        // test can call the listener by name and see that this very function ran.
        engine->whenUpdatedListeners.add([this](double elapsed, auto&) { heardElapsed = elapsed; });
        engine->whenDrawingListeners.add([](G&, double, double, auto&) {});
        engine->whenMousePressedListeners.add([](auto&) {});
        engine->whenMouseReleasedListeners.add([](auto&) {});
        engine->whenMouseMovedListeners.add([](auto&) {});
        engine->whenMouseDraggedListeners.add([](auto&) {});
        engine->whenPausedListeners.add([](bool, auto&) {});
        engine->whenSwipedListeners.add([](auto&) {});
        engine->whenFocusChangedListeners->add([](bool, auto&) {});
        // The scene data must hold an actor type under id 30. The cast gives null both for a
        // missing resource and for one of another class, and the assertion stops the filling in
        // either case.
        type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        ASSERT_NE(type, nullptr);
        // Going through the engine, rather than constructing an actor directly, also enters it in
        // the engine's own lists by type; a later test finds it there as the first actor of that
        // type.
        made = engine->createActorOfType(type, 10, 20, engine->getMiddleLayer());
        ASSERT_NE(made, nullptr);
        engine->addHUDActor(made);
        engine->actorsToCreate.push_back(made);
        // This leaves one request queued for the next scene, which is why the test that queues
        // another by name expects two.
        engine->createActorInNextScene(type, 1, 2, 0);
    }
    void TearDown() override {
        // The engine can be null here: the shader fixture's SetUp stops before the base set-up
        // when no stage starts, and TearDown still runs after that.
        if (engine) {
            // The actor belongs to the fixture, so the engine's references to it are dropped
            // before the base class tears anything down.
            engine->allActors.clr(1);
            engine->camera = nullptr;
        }
        // The static pointer is cleared as well, so that nothing reached through it refers to this
        // test's engine afterwards.
        Engine::engine = nullptr;
        SwitchTest::TearDown();
    }

    ObjectActor actor;
    // Both pointers stay null until fill() has run, and tests that use them must call it first.
    ActorType* type = nullptr;
    Actor* made = nullptr;
    Tile tile{7, 0, "", 0, {}, nullptr, std::nullopt, nullptr};
    double heardElapsed = 0;
};

}  // namespace

// Walks one table of names and expectations, reading each field through getField. For every row it
// checks the kind of the value, the kind of the entries, and whether the value is empty when it
// should be.
TEST_F(EngineByNameTest, EveryFieldAnswersWithAValueOfItsKind) {
    fill();
    const Kind N = Kind::Null, I = Kind::Int, F = Kind::Float, B = Kind::Bool, O = Kind::Object,
               L = Kind::List, M = Kind::Map, Fn = Kind::Function;
    // The expectations hold for the state that fill() leaves. A new collection row with an element
    // kind needs an entry added there, while a row without one demands that the collection be
    // empty.
    const Expect fields[] = {
        {"world", N},
        {"gravityX", F},
        {"gravityY", F},
        {"physicalWidth", F},
        {"physicalHeight", F},
        {"leave", N},  // no transition runs
        {"enter", N},
        {"sceneToEnter", I},
        {"shakeTimer", I},
        {"shakeIntensity", F},
        {"isShaking", B},
        {"scene", O},
        {"camera", O},
        {"channels", L, O},
        {"tasks", L, O},
        {"regions", M, O},
        {"terrainRegions", M, O},
        {"joints", M},
        {"defaultGroup", O},
        {"root", O},
        {"colorLayer", O},
        {"master", O},
        {"hudLayer", O},
        {"transitionBitmapLayer", O},
        {"transitionLayer", O},
        {"debugLayer", O},
        {"g", O},
        {"groups", M, O},
        {"reverseGroups", M, O},
        {"allActors", M, O},
        {"nextID", I},
        {"actorsPerLayer", M, O},
        {"hudActors", M, O},
        {"actorsOfType", M, L},
        {"recycledActorsOfType", M, L},
        {"actorsToCreateInNextScene", L, kAnyKind},
        {"layers", M, O},
        {"layersByName", M, O},
        {"interactiveLayers", L, O},
        {"backgroundLayers", L, O},
        {"dynamicTiles", M},
        {"animatedTiles", L, O},
        {"topLayer", I},
        {"bottomLayer", I},
        {"middleLayer", I},
        {"layersToDraw", M, O},
        {"tileUpdated", B},
        {"loadedAtlases", M, I},
        {"atlasesToLoad", M, I},
        {"atlasesToUnload", M, I},
        {"actorsToCreate", L, O},
        {"gameAttributes", M, kAnyKind},
        {"behaviors", O},
        {"lastTime", F},
        {"acc", F},
        {"mx", F},
        {"my", F},
        {"collisionPairs", M},
        {"disableCollisionList", L},
        {"keyPollOccurred", B},
        {"whenKeyPressedListeners", M, L},
        {"hasKeyPressedListeners", B},
        {"whenAnyKeyPressedListeners", L, Fn},
        {"whenAnyKeyReleasedListeners", L, Fn},
        {"whenAnyGamepadPressedListeners", L, Fn},
        {"whenAnyGamepadReleasedListeners", L, Fn},
        {"whenTypeGroupCreatedListeners", M},
        {"whenTypeGroupDiesListeners", M},
        {"typeGroupPositionListeners", M},
        {"collisionListeners", M},
        {"soundListeners", M, L},
        {"whenUpdatedListeners", L, Fn},
        {"whenDrawingListeners", L, Fn},
        {"whenMousePressedListeners", L, Fn},
        {"whenMouseReleasedListeners", L, Fn},
        {"whenMouseMovedListeners", L, Fn},
        {"whenMouseDraggedListeners", L, Fn},
        {"whenPausedListeners", L, Fn},
        {"whenSwipedListeners", L, Fn},
        {"whenMTStartListeners", L},
        {"whenMTDragListeners", L},
        {"whenMTEndListeners", L},
        {"whenFocusChangedListeners", L, Fn},
        {"nativeListeners", L},
        {"shader", N},
        {"shaderLayer", O},
        {"shaders", L},
        {"isFullScreen", B},
        {"stats", N},
    };
    // Pins the number of rows, so a row dropped or added by accident is noticed before the loop
    // runs.
    ASSERT_EQ(std::size(fields), 89u);
    int missing = 0, notYet = 0;
    for (const Expect& f : fields) {
        // Puts the field's name into every failure message from this pass, since the checks below
        // are the same for all rows.
        SCOPED_TRACE(f.name);
        // The kind alone cannot vouch for a row that expects null, because an unknown name might
        // read as null too. Looking in the member table settles whether the engine really has the
        // name.
        if (!engine->memberTable().find(f.name)) ++missing;
        const Value v = engine->getField(f.name);
        EXPECT_EQ(v.kind(), f.kind);
        size_t size = 0;
        if (v.isList()) {
            // Size stays 0 for scalars, which does no harm: emptiness looks at it only for lists
            // and maps.
            size = v.listRef()->size();
            for (const Value& e : *v.listRef()) {
                // Each entry is checked, not just the first, so a single entry of the wrong kind
                // in a mixed collection fails the row.
                if (f.element != kAnyKind) {
                    EXPECT_EQ(e.kind(), f.element);
                }
            }
        } else if (v.isMap()) {
            size = v.mapRef()->size();
            for (const auto& [key, e] : *v.mapRef()) {
                if (f.element != kAnyKind) {
                    EXPECT_EQ(e.kind(), f.element) << key;
                }
            }
        }
        // An empty collection or a null is right only for what this engine does not hold yet.
        const bool empty = v.isNull() || ((v.isList() || v.isMap()) && size == 0);
        // `{"joints", M}` has the default element Null, so it must be empty; `{"tasks", L, O}`
        // must have entries; `{"gameAttributes", M, kAnyKind}` must too, since Record is not Null.
        // A row of kind Null counts as empty by itself.
        const bool expectedEmpty = f.kind == Kind::Null || ((f.kind == L || f.kind == M) && f.element == N);
        // Comparing the two flags catches both errors: a filled collection that reads as empty,
        // and one expected to be empty that has entries.
        EXPECT_EQ(empty, expectedEmpty);
        if (kNotYetFields.count(f.name)) {
            ++notYet;
            EXPECT_TRUE(empty);
        }
    }
    EXPECT_EQ(missing, 0);
    // The tally matches only if every name in the set has its row in the table. `leave` and
    // `enter` read null as well but are not in the set, because they are null only while no
    // transition runs.
    EXPECT_EQ(notYet, static_cast<int>(kNotYetFields.size()));
}

// Compares addresses, where the table test compares kinds, so a field that handed out a copy of
// the right class would fail here. The second half covers writing by name.
TEST_F(EngineByNameTest, ObjectFieldsAreTheEnginesOwnObjects) {
    fill();
    EXPECT_EQ(engine->getField("master").objectRef().get(), engine->master.get());
    EXPECT_EQ(engine->getField("scene").objectRef().get(), engine->scene);
    // The actor has two base classes, so its platform::Object part may lie at another address than
    // the actor itself. The cast makes both sides pointers to that same part.
    EXPECT_EQ(engine->getField("camera").objectRef().get(), static_cast<platform::Object*>(&actor));
    EXPECT_EQ(engine->getField("root").objectRef().get(), &root);
    EXPECT_EQ(engine->getField("g").objectRef().get(), engine->g.get());
    const Value layers = engine->getField("layersByName");
    ASSERT_TRUE(layers.isMap());
    // The same layer is reached in two ways, through the map read by name and through the engine's
    // own lookup, and both must lead to one object.
    EXPECT_EQ(layers.mapRef()->get("Ground").objectRef().get(), engine->getLayer(1, "Ground"));
    // An index past the first also shows that the list keeps the order of the engine's channels.
    EXPECT_EQ((*engine->getField("channels").listRef())[5].objectRef().get(), engine->channels[5].get());
    // Game attributes keep their values, lists and maps shared.
    const Value attributes = engine->getField("gameAttributes");
    // With the sizes equal, checking every engine entry against the map proves the two the same;
    // without this line an extra entry in the map would go unseen.
    ASSERT_EQ(attributes.mapRef()->size(), engine->gameAttributes.size());
    for (const auto& [name, value] : engine->gameAttributes) EXPECT_EQ(attributes.mapRef()->get(name), value);

    // A listener read by name runs the engine's own listener.
    const Value updated = engine->getField("whenUpdatedListeners");
    (*(*updated.listRef())[0].functionRef())({Value(10.0)});
    // The value was 0 before the call, so 10.0 can only come from the listener that fill() added.
    // The caller passes just the elapsed time; the listener's second parameter is supplied by the
    // wrapper.
    EXPECT_EQ(heardElapsed, 10.0);

    // Writes take an object of the field's class, or null; anything else is refused by name.
    auto sprite = std::make_shared<platform::Sprite>();
    // A value holds its object as a platform::Object, hence the cast up from the sprite class; the
    // field has to recover the sprite from it.
    engine->setField("hudLayer", Value(std::static_pointer_cast<platform::Object>(sprite)));
    EXPECT_EQ(engine->hudLayer, sprite);
    // Caught by hand rather than with EXPECT_THROW because the message matters too: it must
    // contain the name of the field that refused the object.
    try {
        engine->setField("hudLayer", engine->getField("colorLayer"));  // a Shape
        ADD_FAILURE() << "a Shape was taken as a Sprite";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("hudLayer"), std::string::npos) << e.what();
    }
    // A refused write must leave the field as it was, still holding the sprite from the accepted
    // write.
    EXPECT_EQ(engine->hudLayer, sprite);
    engine->setField("camera", Value());
    EXPECT_EQ(engine->camera, nullptr);
    // A collection is read, not replaced, by name.
    EXPECT_THROW(engine->setField("tasks", Value::list()), ScriptError);
}

// First checks for each name whether it reads as a function, then calls a selection of the
// operations and compares their effect with the engine's own state.
TEST_F(EngineByNameTest, EveryOperationAnswersAndConvertsItsObjects) {
    fill();
    ASSERT_EQ(std::size(kOperations), 114u);
    int notYet = 0;
    for (const char* name : kOperations) {
        SCOPED_TRACE(name);
        // A name listed as not yet built must not read as a function, so when one gets built this
        // test fails until the name is taken out of the set.
        const bool built = !kNotYetOperations.count(name);
        notYet += !built;
        EXPECT_EQ(engine->getField(name).isFunction(), built);
    }
    // Fails if a name in the set is misspelt or has no place in kOperations, since then the count
    // stays below the size of the set.
    EXPECT_EQ(notYet, static_cast<int>(kNotYetOperations.size()));

    // Looks the function up anew on each call and dereferences it directly, so it may only be
    // given names that read as functions.
    auto call = [&](const char* name, platform::ValueList args) {
        return (*engine->getField(name).functionRef())(args);
    };
    // fill() made the fixture's actor the camera, so this value refers to `actor`, and the effects
    // of the calls below can be read from it.
    const Value actorValue = engine->getField("camera");
    // Layers come back as the engine's layers, and actors go in as themselves.
    const Value front = call("getLayer", {Value(1), Value("Front")});
    EXPECT_EQ(front.objectRef().get(), engine->getLayer(1, "Front"));
    call("moveToLayer", {actorValue, Value(1), Value("Front")});
    EXPECT_EQ(actor.layerID, engine->getLayer(1, "Front")->ID);
    // A null where an actor is required is refused with an exception and not silently ignored.
    EXPECT_THROW(call("sendToBack", {Value()}), std::invalid_argument);
    // Groups by id and by name.
    const Value regions = call("getGroupByName", {Value("Regions")});
    ASSERT_TRUE(regions.isObject());
    EXPECT_EQ(dynamic_cast<Group*>(regions.objectRef().get())->name, "Regions");
    // Both lookups must return the same object and not merely groups that are alike.
    EXPECT_EQ(call("getGroup", {Value(GameModel::REGION_ID)}).objectRef(), regions.objectRef());
    // Tasks added and removed by name.
    auto task = std::make_shared<TimedTask>([](TimedTask&) {}, 50, false);
    // fill() has already added a task, so the checks count from the present size instead of from
    // zero.
    const size_t before = engine->tasks.size();
    call("addTask", {Value(std::static_pointer_cast<platform::Object>(task))});
    ASSERT_EQ(engine->tasks.size(), before + 1);
    // The task is appended at the end, and it is the same instance that went in as a value.
    EXPECT_EQ(engine->tasks.back(), task);
    call("removeTask", {Value(std::static_pointer_cast<platform::Object>(task))});
    EXPECT_EQ(engine->tasks.size(), before);
    // The camera follows an actor given by name.
    actor.colX = 2000;
    actor.colY = 2000;
    // The camera is put at 123 before each of the two calls. Without the second reset, the
    // position left by the direct call would satisfy the check even if the call by name did
    // nothing.
    Engine::cameraX = Engine::cameraY = 123;
    // The direct call provides the expected position, so the test need not know how the engine
    // works out or limits the camera's place.
    engine->cameraFollow(&actor);
    const double followedX = Engine::cameraX, followedY = Engine::cameraY;
    Engine::cameraX = Engine::cameraY = 123;
    call("cameraFollow", {actorValue});
    EXPECT_EQ(Engine::cameraX, followedX);
    EXPECT_EQ(Engine::cameraY, followedY);
}

// Reads each static and writes it back, then checks which static operations are functions, and
// finally runs two of them: a unit conversion and a walk over listeners.
TEST_F(EngineByNameTest, EveryStaticAnswers) {
    fill();
    struct StaticCase {
        const char* name;
        Kind kind;
    };
    const Kind N = Kind::Null, I = Kind::Int, F = Kind::Float, B = Kind::Bool, S = Kind::String,
               O = Kind::Object;
    const StaticCase statics[] = {
        {"DOODAD", S},          {"INTERNAL_SHIFT", S},   {"INTERNAL_CTRL", S}, {"NO_PHYSICS", B},
        {"DEBUG_DRAW", B},      {"IMG_BASE", S},         {"SCALE", F},         {"isStandardIOS", B},
        {"isExtendedIOS", B},   {"isIPhone6", B},        {"isIPhone6Plus", B}, {"isTabletIOS", B},
        {"engine", O},          {"landscape", B},        {"cameraX", F},       {"cameraY", F},
        {"screenScaleX", F},    {"screenScaleY", F},     {"screenOffsetX", I}, {"screenOffsetY", I},
        {"screenWidth", I},     {"screenHeight", I},     {"sceneWidth", I},    {"sceneHeight", I},
        {"screenWidthHalf", I}, {"screenHeightHalf", I}, {"paused", B},        {"started", B},
        {"events", N},          {"ITERATIONS", I},       {"physicsScale", F},  {"paddingLeft", I},
        {"paddingRight", I},    {"paddingTop", I},       {"paddingBottom", I}, {"ngID", S},
        {"ngKey", S},           {"movieClip", N},        {"stage", N},         {"STEP_SIZE", I},
        {"MS_PER_SEC", I},      {"elapsedTime", F},      {"timeScale", F},     {"debug", B},
        {"debugDraw", B},       {"debugDrawer", N},
    };
    ASSERT_EQ(std::size(statics), 46u);
    // Only these four refuse writes. Other names that look like constants, such as `SCALE` or
    // `ITERATIONS`, are expected to accept them.
    const char* const constants[] = {"INTERNAL_SHIFT", "INTERNAL_CTRL", "STEP_SIZE", "MS_PER_SEC"};
    for (const StaticCase& c : statics) {
        SCOPED_TRACE(c.name);
        const Value v = Engine::getStatic(c.name);
        EXPECT_EQ(v.kind(), c.kind);
        // A name the engine has accepts its own value back; only the constants refuse writes.
        const bool constant = std::find_if(std::begin(constants), std::end(constants), [&](const char* k) {
                                  // Both names are C strings, so comparing them directly would
                                  // compare addresses; the std::string makes it a comparison of
                                  // text.
                                  return std::string(k) == c.name;
                              }) != std::end(constants);
        if (constant) {
            EXPECT_THROW(Engine::setStatic(c.name, v), ScriptError);
        } else {
            // Writing back the value just read exercises the setter without disturbing the state
            // that later rows and tests depend on.
            EXPECT_NO_THROW(Engine::setStatic(c.name, v));
        }
    }
    // Checked after the loop, when `engine` has already been written back once, so this also shows
    // that the write kept the same object.
    EXPECT_EQ(Engine::getStatic("engine").objectRef().get(), engine.get());

    const char* const operations[] = {"initBehaviors",    "toPhysicalUnits",  "toPixelUnits",
                                      "vToPhysicalUnits", "vToPixelUnits",    "invokeListeners",
                                      "invokeListeners2", "invokeListeners3", "invokeListeners4",
                                      "invokeListeners5", "invokeListeners6"};
    for (const char* name : operations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Engine::getStatic(name).isFunction(), !kNotYetStatics.count(name));
    }

    // A vector is converted in place and returned; a walk by name follows the walk's rule.
    platform::ValueMap v;
    v.set("x", Value(15.0));
    v.set("y", Value(-30.0));
    const Value vector = Value::map(v);
    const Value converted = (*Engine::getStatic("vToPhysicalUnits").functionRef())({vector});
    // Equal references mean that the function returned the very map it was given, so the next two
    // lines can read the converted numbers from the argument.
    EXPECT_EQ(converted.mapRef(), vector.mapRef());
    // Physical units are a tenth of pixels here: 15.0 becomes 1.5 and, below, -30.0 becomes -3.0
    // with its sign kept.
    EXPECT_EQ(vector.mapRef()->get("x"), Value(1.5));
    EXPECT_EQ(vector.mapRef()->get("y"), Value(-3.0));

    std::vector<std::string> heard;
    // The list has to exist before the listeners are made, since each of them captures it by
    // reference to recognise the list it is handed.
    const Value list = Value::list();
    // Makes a listener that notes its name and arguments. The name and the flag are captured by
    // value because these parameters are gone once the factory returns; `heard` and `list` outlive
    // the listeners' calls and are captured by reference.
    auto listener = [&](std::string name, bool removeSelf) {
        return Value::function([&, name, removeSelf](const platform::ValueList& a) {
            // Recorded before anything else, so that a listener which then throws still shows up
            // as called.
            heard.push_back(name + ":" + a[0].toString() + "," + a[1].toString());
            EXPECT_EQ(a[2].listRef(), list.listRef());  // the list itself comes last
            // Erases the first entry, whichever it is, so the flag is right only for a listener
            // standing at the front. That is why A alone gets it.
            if (removeSelf) a[2].listRef()->erase(a[2].listRef()->begin());
            if (name == "B") throw ScriptError("B failed");
            return Value();
        });
    };
    // The walk meets A, B, a null and C. A removes itself, which moves B to index 0, and B must
    // still be called. B throws, then the null is met; each leaves a log line and the walk goes on
    // to C.
    list.listRef()->push_back(listener("A", true));
    list.listRef()->push_back(listener("B", false));
    list.listRef()->push_back(Value());
    list.listRef()->push_back(listener("C", false));
    // Created only now, so the capture holds just what the walk itself logs.
    platform::LogCapture walkLog;
    (*Engine::getStatic("invokeListeners3").functionRef())({list, Value(1), Value("x")});
    EXPECT_EQ(heard, (std::vector<std::string>{"A:1,x", "B:1,x", "C:1,x"}));
    EXPECT_EQ(walkLog.texts(), (std::vector<std::string>{"B failed", "Null Function Pointer"}));
    // Must be fatal, because the next line reads the first record.
    ASSERT_FALSE(walkLog.records().empty());
    // The record carries the name under which the walk was called, so a failing listener can be
    // traced to its kind of walk.
    EXPECT_EQ(walkLog.records()[0].method, "invokeListeners3");
}

// Drives initBehaviors with a real manager on an engine that has not been filled, then checks what
// got attached, what was skipped and when scripts start.
TEST_F(EngineByNameTest, BehavioursAreAttachedByName) {
    // An attachment as a value: its behaviour's id, attribute values and, when given, its switch.
    auto attachment = [](int id, const char* speed, Value enabled = Value()) {
        // Without a speed the attribute map stays empty, which gives an attachment that sets no
        // attributes.
        platform::ValueMap values;
        if (speed) values.set("0", speed);
        platform::ValueMap fields;
        fields.set("behaviorID", id);
        fields.set("values", Value::map(values));
        // The field is left out entirely when no switch is given, which is a different input from
        // a switch set to false: the disabled attachment below is skipped, while the same
        // behaviour without the switch is attached later.
        if (!enabled.isNull()) fields.set("enabled", enabled);
        return Value::record(fields);
    };
    platform::ValueMap values;
    // Of the four entries only this one ends up attached: 12 is switched off, 77 names no known
    // behaviour and is logged, and 3 is a plain number.
    values.set("7", attachment(7, "5"));
    values.set("12", attachment(12, nullptr, Value(false)));
    values.set("77", attachment(77, nullptr));
    values.set("3", Value(3));  // not an attachment
    auto manager = std::make_shared<BehaviorManager>();
    const Value managerValue(std::static_pointer_cast<platform::Object>(manager));
    const Value engineValue = Engine::getStatic("engine");
    const Value function = Engine::getStatic("initBehaviors");
    ASSERT_TRUE(function.isFunction());
    const auto initBehaviors = [&](platform::ValueList args) { return (*function.functionRef())(args); };

    // The last argument decides whether scripts start. It is false here, so the behaviour is
    // attached but its script stays null. The call itself returns null.
    EXPECT_EQ(initBehaviors({managerValue, Value::map(values), engineValue, engineValue, Value(false)}),
              Value());
    ASSERT_EQ(manager->list().size(), 1u);
    const Behavior& walker = *manager->list()[0];
    EXPECT_EQ(walker.name, "Walker");
    // The behaviour's parent is the engine itself, compared through its platform::Object part.
    EXPECT_EQ(walker.parent, static_cast<platform::Object*>(engine.get()));
    ASSERT_NE(walker.attributes.find("0"), nullptr);
    EXPECT_EQ(walker.attributes.find("0")->value, Value("5"));
    EXPECT_EQ(walker.script, nullptr) << "not started";
    EXPECT_TRUE(log.contains("Non-Existent Behavior ID (Init): 77"));

    // Null values attach nothing and start nothing; with the flag every behaviour starts.
    initBehaviors({managerValue, Value(), engineValue, engineValue, Value(true)});
    // The flag was true in that call, yet the walker attached earlier stays unstarted: with null
    // values the call does nothing at all.
    EXPECT_EQ(walker.script, nullptr);
    platform::ValueMap timer;
    timer.set("12", attachment(12, nullptr));
    initBehaviors({managerValue, Value::map(timer), engineValue, engineValue, Value(true)});
    ASSERT_EQ(manager->list().size(), 2u);
    EXPECT_EQ(manager->list()[1]->name, "Scene Timer");
    // Includes the walker from the first call, so starting covers everything the manager holds and
    // not just what this call attached.
    for (const auto& b : manager->list()) EXPECT_NE(b->script, nullptr) << b->name;

    // The values are usable here, so the refusal can only be due to the null manager.
    EXPECT_THROW(initBehaviors({Value(), Value::map(values), engineValue, engineValue, Value(false)}),
                 std::invalid_argument);
}

// The passes need a GL context: the engine's, here on a stage of the test's own.
class EngineShadersByNameTest : public EngineByNameTest {
protected:
    // The stage comes first so that a GL context exists before the engine is set up. If it cannot
    // be created, the fatal assertion returns early, the test body is not run, and `engine` stays
    // unset.
    void SetUp() override {
        platform::StageOptions o;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        EngineByNameTest::SetUp();
    }
    void TearDown() override {
        // Passes are dropped while the GL context still exists; the stage that provides it goes
        // last, after the engine's teardown.
        if (engine) engine->clearShaders();
        EngineByNameTest::TearDown();
        stage.reset();
    }
    std::unique_ptr<platform::Stage> stage;
};

// A pass that counts the rebuilds after its construction.
class CountingPass : public PostProcess {
public:
    using PostProcess::PostProcess;
    // A rebuild made by the base constructor cannot reach this override, since virtual calls
    // during construction stay in the class being constructed. The count therefore starts at 0 for
    // a finished pass.
    void rebuild() override {
        ++rebuilds;
        PostProcess::rebuild();
    }
    int rebuilds = 0;
};

// Follows two passes through adding, replacing, rebuilding and clearing, watching both the
// engine's list and the shader layer's children after the steps that change them.
TEST_F(EngineShadersByNameTest, PassesAreAddedClearedAndRebuiltByName) {
    for (const char* name : {"addShader", "clearShaders", "resetShaders"})
        ASSERT_TRUE(engine->getField(name).isFunction()) << name;
    auto call = [&](const char* name, platform::ValueList args) {
        return (*engine->getField(name).functionRef())(args);
    };
    // A fragment shader that outputs its input texture unchanged. Both passes share it, because
    // the test tells them apart by object and not by what they draw.
    const char* const copy =
        "varying vec2 vTexCoord; uniform sampler2D uImage0;"
        "void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }";
    auto first = std::make_shared<CountingPass>(copy, true);
    auto second = std::make_shared<CountingPass>(copy, true);
    auto value = [](const std::shared_ptr<CountingPass>& pass) {
        return Value(std::static_pointer_cast<platform::Object>(pass));
    };
    // The engine's list is optional; an unset one is shown as empty here so that it can be
    // compared directly.
    auto listed = [&] {
        return engine->shaders ? *engine->shaders : std::vector<std::shared_ptr<PostProcess>>{};
    };

    // Without the flag the pass goes on the shader layer too.
    EXPECT_EQ(call("addShader", {value(first)}), Value());
    EXPECT_EQ(listed(), (std::vector<std::shared_ptr<PostProcess>>{first}));
    EXPECT_EQ(first->parent(), engine->shaderLayer.get());
    // A second screen pass replaces the first; this one stays off the display.
    log.clear();
    call("addShader", {value(second), Value(false)});
    EXPECT_TRUE(log.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    EXPECT_EQ(listed(), (std::vector<std::shared_ptr<PostProcess>>{second}));
    // Zero children shows two things at once: clearing took the first pass off the layer, and the
    // false flag kept the second from being put there.
    EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
    // Something that is no pass adds nothing.
    call("addShader", {engine->getField("master")});
    // The argument is a real object of another class. The call neither throws nor disturbs the
    // pass already listed.
    EXPECT_EQ(listed().size(), 1u);

    // Only the listed pass is rebuilt.
    EXPECT_EQ(call("resetShaders", {}), Value());
    EXPECT_EQ(second->rebuilds, 1);
    EXPECT_EQ(first->rebuilds, 0);
    EXPECT_EQ(call("clearShaders", {}), Value());
    // After clearing, the list is set but empty, which the `listed` helper could not tell from
    // unset, so the optional is examined directly.
    ASSERT_TRUE(engine->shaders.has_value());
    EXPECT_TRUE(engine->shaders->empty());
}

// Takes one actor through its whole life by name: created, retired, reused, put on the HUD and off
// again, and finally removed. Each step relies on the state left by the one before.
TEST_F(EngineByNameTest, ActorsAreMadeFoundRetiredAndRemovedByName) {
    fill();
    auto call = [&](const char* name, platform::ValueList args) {
        return (*engine->getField(name).functionRef())(args);
    };
    const Value typeValue = platform::detail::toValue(type);
    ASSERT_TRUE(typeValue.isObject());
    const int layer = engine->getMiddleLayer();

    auto* a = dynamic_cast<Actor*>(
        call("createActorOfType", {typeValue, Value(40.0), Value(50.0), Value(layer)}).objectRef().get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(call("getActor", {Value(a->ID)}).objectRef().get(), static_cast<platform::Object*>(a));
    // Gives the addresses of the listed actors in order. A result that is not a list, such as
    // null, becomes an empty vector.
    auto listed = [&](const char* name) {
        std::vector<platform::Object*> out;
        const Value v = call(name, {typeValue});
        if (v.isList())
            for (const Value& e : *v.listRef()) out.push_back(e.objectRef().get());
        return out;
    };
    // The actor from fill() comes first and the new one second, so the order is that of creation.
    EXPECT_EQ(listed("getActorsOfType"), (std::vector<platform::Object*>{static_cast<platform::Object*>(made),
                                                                         static_cast<platform::Object*>(a)}));

    // Retired, then reused before a new one is made.
    call("recycleActor", {Value(std::static_pointer_cast<platform::Object>(a->shared_from_this()))});
    EXPECT_TRUE(a->recycled);
    // A retired actor can no longer be found by its ID, although the object itself still exists.
    EXPECT_EQ(call("getActor", {Value(a->ID)}), Value());
    // Two entries although only one actor was retired: the list also keeps actors of the type that
    // are in use, so its length does not say how many are free.
    EXPECT_EQ(listed("getRecycledActorsOfType").size(), 2u);
    const Value again =
        call("getRecycledActorOfTypeOnLayer", {typeValue, Value(0.0), Value(0.0), Value(layer)});
    // The same object comes back instead of a new one, so `a` and `again` refer to one actor from
    // here on.
    EXPECT_EQ(again.objectRef().get(), static_cast<platform::Object*>(a));
    EXPECT_FALSE(a->recycled);

    // HUD pairs by name: one per call.
    const Value actorValue = again;
    // Counted relative to the present number, so the check holds whatever the HUD count was: one
    // add raises it by one and one remove brings it back.
    const int before = engine->hudActors.count(a->ID);
    call("addHUDActor", {actorValue});
    EXPECT_EQ(engine->hudActors.count(a->ID), before + 1);
    call("removeHUDActor", {actorValue});
    EXPECT_EQ(engine->hudActors.count(a->ID), before);

    // Removed for good: destroyed, not listed, never reused.
    call("removeActor", {actorValue});
    EXPECT_TRUE(a->destroyed);
    EXPECT_EQ(listed("getActorsOfType"),
              (std::vector<platform::Object*>{static_cast<platform::Object*>(made)}));
    call("createActorInNextScene", {typeValue, Value(5.0), Value(6.0), Value(layer)});
    // One request comes from fill() and one from the call above; the new one is at the back.
    ASSERT_EQ(engine->actorsToCreateInNextScene.size(), 2u);
    EXPECT_EQ(engine->actorsToCreateInNextScene.back().x, 5.0);
    const Value requests = engine->getField("actorsToCreateInNextScene");
    // Index 1 is the request just queued. Its `type` entry must refer to the same type object that
    // was passed in.
    EXPECT_EQ((*requests.listRef())[1].mapRef()->get("type").objectRef(), typeValue.objectRef());
    // A type that is no type gets no list.
    EXPECT_EQ(call("getRecycledActorsOfType", {Value()}), Value());
}

// Here the methods are called on the actor by name and not on the engine. Actors anchored to the
// screen must ignore every layer change, while others must move.
TEST_F(EngineByNameTest, AnActorChangesLayerByNameUnlessItIsOnTheHud) {
    fill();
    const int front = engine->getLayer(1, "Front")->ID;
    const int back = engine->getBottomLayer();
    // If the two layers were the same, a move to the front could not be told from a move to the
    // back.
    ASSERT_NE(front, back);
    struct Case {
        const char* what;
        bool hud;
        const char* name;
        platform::ValueList args;
        int layer;  // -1: where the actor was
    };
    const Case cases[] = {
        {"to a named layer", false, "moveToLayer", {Value(1), Value("Front")}, front},
        {"to the back", false, "sendToBack", {}, back},
        {"a HUD actor stays: named layer", true, "moveToLayer", {Value(1), Value("Front")}, -1},
        {"a HUD actor stays: back", true, "sendToBack", {}, -1},
        {"a HUD actor stays: backward", true, "sendBackward", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh actor in the middle layer, so no result depends on where an
        // earlier case left one.
        Actor* a = engine->createActorOfType(type, 10, 20, engine->getMiddleLayer());
        ASSERT_NE(a, nullptr);
        if (c.hud) a->anchorToScreen();
        // Read after anchoring, so that a change made by anchoring itself is not mistaken for one
        // made by the call under test.
        const int before = a->layerID;
        auto* holder = a->parent();
        a->callMethod(c.name, c.args);
        // A negative layer stands for no change, so the HUD cases compare with the layer noted
        // just before the call.
        EXPECT_EQ(a->layerID, c.layer < 0 ? before : c.layer);
        if (c.hud) {
            // A HUD actor must also keep its place in the display tree; an unchanged layer number
            // alone would not show that it had been moved to another parent.
            EXPECT_EQ(a->parent(), holder);
        }
    }
}
