#pragma once
// The one object that runs the game: the frame loop and its fixed 10 ms steps, the engine-wide
// listener lists, pause and focus, the game attributes, the timed tasks, the sound channels and
// the display layers under the root object. Exactly one exists per run (Engine::engine).
//
// Parts of a step that belong to subsystems built later (physics, regions, the actor pass,
// animated tiles, layers, drawing, the scene's content) are the virtual seams below; the
// engine calls them in their place in the step and they do nothing until those land.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/physics/PhysicsJoint.h"
#include "core/ActorBase.h"
#include "core/BehaviorManagerBase.h"
#include "core/Listeners.h"
#include "core/Transition.h"
#include "core/event/EventMaster.h"
#include "core/event/NativeListener.h"
#include "ds/IntHashTable.h"
#include "input/KeyEvent.h"
#include "io/SceneDescription.h"
#include "models/DeferredActor.h"
#include "models/EngineConfig.h"
#include "models/OrderedTable.h"
#include "models/Shapes.h"
#include "models/SoundChannel.h"
#include "platform/EventDispatcher.h"
#include "platform/Members.h"
#include "platform/Value.h"

namespace platform {
class DisplayObjectContainer;
class Shape;
class Sprite;
class Stage;
class Event;
class TouchEvent;
}  // namespace platform

namespace zentrel {

class G;
class Stats;
class QuorGestureAgent;
class Background;
class BackgroundLayer;
class BehaviorManager;
struct BehaviorInstance;
class Group;
class Layer;
class Collision;
class RegularLayer;
class Scene;
class Tile;
class Sound;
class TimedTask;
class Universal;
class PhysicsWorld;
class B2DebugDraw;
class Actor;
class ActorType;
class ActorInstance;
class Collision;
class Region;
class Terrain;
class PostProcess;

// The first scene, or a scene switched to, exists neither under its id nor as the game's
// default scene: the game cannot go on.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Engine : public platform::MemberObject {
public:
    // ---- statics -------------------------------------------------------------------------
    static inline std::string DOODAD;
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline bool NO_PHYSICS = false;
    static inline bool DEBUG_DRAW = false;
    static inline std::string IMG_BASE;
    static inline double SCALE = 1.0;
    static inline bool isStandardIOS = false, isExtendedIOS = false, isIPhone6 = false, isIPhone6Plus = false,
                       isTabletIOS = false;
    static inline Engine* engine = nullptr;
    static inline bool landscape = false;
    static inline double cameraX = 0, cameraY = 0;
    static inline double screenScaleX = 0, screenScaleY = 0;
    static inline int screenOffsetX = 0, screenOffsetY = 0;
    static inline int screenWidth = 0, screenHeight = 0;
    static inline int sceneWidth = 0, sceneHeight = 0;
    static inline int screenWidthHalf = 0, screenHeightHalf = 0;
    static inline bool paused = false;
    // Whether the step began in a paused game: its mouse edges are the pause's (the menu's, the
    // click that ends a focus loss) and none of the level's, for the whole step. Set before the
    // mouse listeners run, so a click or a key that ends the pause in this step does not hand its
    // release to the level as well: not to its mouse listeners, not to its actors.
    static inline bool mouseHeldByPause = false;
    static inline bool started = false;
    static inline int ITERATIONS = 3;
    static inline double physicsScale = 10.0;
    static inline int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    static inline std::string ngID, ngKey;
    static inline std::shared_ptr<platform::Object> movieClip;  // held for scripts; the engine never reads it
    static inline platform::Stage* stage = nullptr;
    static constexpr int STEP_SIZE = EngineConfig::STEP_MS;
    static constexpr int MS_PER_SEC = 1000;
    static inline double elapsedTime = 0;  // capped ms of the current frame, not of a step
    static inline double timeScale = 1.0;
    static inline bool debug = false;
    static inline bool debugDraw = false;
    // The physics debug drawer that initPhysics makes (owned by the world); null without a world.
    static inline B2DebugDraw* debugDrawer = nullptr;

    // ---- seams filled by the subsystems that make these objects ----------------------------
    // Makes the first start's fade-in; begin() sets the 0.5 s fade from opaque black when none
    // is set. A maker that returns null gives a first scene that shows at once.
    static inline std::function<std::unique_ptr<Transition>()> createFadeIn;

    // Makes Universal::createEngine build the engine, so the program's start-up creates it.
    static void install();
    // Builds the engine on the root and starts the first scene; the engine lives until
    // destroy(). Subscribes to the root's stage (or, off stage, to Engine::stage).
    static Engine& create(platform::DisplayObjectContainer& root);
    // Drops the engine made by create() and the game data it loaded; call before the stage goes.
    static void destroy();

    // With begin false the first start is left to the caller (tests drive begin, or the
    // frame loop alone on a hand-made state).
    explicit Engine(platform::DisplayObjectContainer& root, bool begin = true);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- listener walks --------------------------------------------------------------------
    // Each runs the list by the one walk rule; a text thrown by a listener is logged with the
    // position of the operation passing that many values.
    template <class... A>
    static void invokeListeners(ListenerList<A...>& list, std::type_identity_t<A>... values);
    // Logs a listener's text error from the walk operation that passes `values` values.
    static void reportListenerError(int values, const std::string& text);

    // ---- fields (declaration order of the engine's own state) -----------------------------
    // The scene's physics world, made by initPhysics at every scene load; null in the no-physics
    // mode and between scenes.
    std::unique_ptr<PhysicsWorld> world;
    double gravityX = 0, gravityY = 0;
    double physicalWidth = 0, physicalHeight = 0;
    // Shared with the scripts that made them: a transition object may be handed to several
    // switches.
    std::shared_ptr<Transition> leave;
    std::shared_ptr<Transition> enter;
    int sceneToEnter = 0;
    // The description of sceneToEnter as its switch read it, for the load to build from; none
    // when the switch found no such scene.
    std::optional<SceneDescription> sceneToEnterDescription;
    int shakeTimer = 0;
    double shakeIntensity = 0;
    bool isShaking = false;
    Scene* scene = nullptr;  // owned by the game model
    std::vector<std::unique_ptr<SoundChannel>> channels;
    // Changed through addTask and removeTask (and emptied by the scene load and teardown), which
    // keep a task that leaves the list alive while the list is run.
    std::vector<std::shared_ptr<TimedTask>> tasks;
    platform::DisplayObjectContainer* root = nullptr;
    std::shared_ptr<platform::Shape> colorLayer;
    std::shared_ptr<platform::Sprite> master;
    std::shared_ptr<platform::Sprite> hudLayer;
    std::shared_ptr<platform::Sprite> transitionBitmapLayer;
    std::shared_ptr<platform::Sprite> transitionLayer;
    std::shared_ptr<platform::Sprite> debugLayer;
    // The performance overlay, on the stage over everything when MyAssets::showConsole; else null.
    std::shared_ptr<Stats> stats;
    // The scene's actor groups by id and by name; built by the scene load.
    OrderedTable<int, std::unique_ptr<Group>> groups;
    std::map<std::string, Group*, std::less<>> reverseGroups;
    // Live actors by id (not owned). Each walk gets its own iterator: an actor's update may walk the
    // actors again (pause, lookups by type), and a shared iterator would restart the outer walk.
    IntHashTable<ActorBase*> allActors{256};
    int nextID = 0;
    OrderedTable<int, int> loadedAtlases, atlasesToLoad, atlasesToUnload;
    bool tileUpdated = false;
    platform::ValueMap gameAttributes;
    // The behaviours of the current scene; null while the scene has none.
    std::unique_ptr<BehaviorManagerBase> behaviors;
    double lastTime = 0;
    double acc = 0;
    double mx = 0, my = 0;
    bool keyPollOccurred = false;
    // Whether the mouse button's latest press came while the game was paused.
    bool pressHeldByPause = false;
    // The window's focus went, and neither the focus nor a click has come back since: a scene
    // entered now hears of the loss as it starts, as the one it replaces did.
    bool focusAway = false;

    std::map<std::string, std::shared_ptr<ListenerList<bool, bool>>, std::less<>> whenKeyPressedListeners;
    bool hasKeyPressedListeners = false;
    ListenerList<const KeyEvent&> whenAnyKeyPressedListeners;
    ListenerList<const KeyEvent&> whenAnyKeyReleasedListeners;
    ListenerList<const std::string&> whenAnyGamepadPressedListeners;
    ListenerList<const std::string&> whenAnyGamepadReleasedListeners;
    // Sound listeners, by channel number and by the Sound resource playing; null until the
    // scripting interface registers the first one.
    struct SoundListeners {
        std::map<int, std::shared_ptr<ListenerList<>>> byChannel;
        std::map<const Sound*, std::shared_ptr<ListenerList<>>> bySound;
    };
    std::unique_ptr<SoundListeners> soundListeners;
    ListenerList<double> whenUpdatedListeners;
    ListenerList<> whenMousePressedListeners;
    ListenerList<> whenMouseReleasedListeners;
    ListenerList<> whenMouseMovedListeners;
    ListenerList<> whenMouseDraggedListeners;
    ListenerList<bool> whenPausedListeners;
    ListenerList<> whenSwipedListeners;
    // Multi-touch: each listener gets the touch event of its point.
    ListenerList<const platform::TouchEvent&> whenMTStartListeners;
    ListenerList<const platform::TouchEvent&> whenMTDragListeners;
    ListenerList<const platform::TouchEvent&> whenMTEndListeners;
    // The scene's drawing listeners: (drawing context, 0, 0) every frame, on the transition layer.
    ListenerList<G&, double, double> whenDrawingListeners;
    // Null until the first scene is loaded.
    std::shared_ptr<ListenerList<bool>> whenFocusChangedListeners;

    std::shared_ptr<platform::Sprite> shaderLayer;
    // ---- post-processing passes (EngineShaders.cpp) -----------------------------------------
    // The active passes in the order added; none until the first addShader. The first captures
    // the frame, each draws into the next or onto the screen.
    std::optional<std::vector<std::shared_ptr<PostProcess>>> shaders;
    // Appends the pass (and puts it on top of the shader layer unless addToDisplayTree is false).
    // A pass that draws onto the screen, added while another listed pass does too, first clears
    // every pass (logged): screen effects replace each other.
    virtual void addShader(std::shared_ptr<PostProcess> pass, bool addToDisplayTree = true);
    // Empties the shader layer and the list; the passes keep their state.
    virtual void clearShaders();
    // Every listed pass makes its attachments anew at the current size.
    virtual void resetShaders();
    // The last step of a frame's drawing: the first pass that can take the frame captures it.
    void captureFrame();
    bool isFullScreen = false;
    // The one drawing context handed to drawing listeners; made by the first start.
    std::unique_ptr<G> g;

    // ---- the scene's layers (made by initLayers at every load, emptied by cleanup) ----------
    IntHashTable<std::shared_ptr<RegularLayer>> layers{16};  // by layer id
    std::map<std::string, std::shared_ptr<RegularLayer>, std::less<>> layersByName;
    std::map<int, std::shared_ptr<RegularLayer>> layersToDraw;  // by draw position, 0 at the back
    std::vector<std::shared_ptr<Layer>> interactiveLayers;      // as found or inserted
    std::vector<std::shared_ptr<BackgroundLayer>> backgroundLayers;
    // Draw positions of the back-most, middle and front-most interactive layer; -1 when the
    // scene has none.
    int bottomLayer = -1, middleLayer = -1, topLayer = -1;
    // Each interactive layer's actor container by layer id; kept for a removed layer.
    std::map<int, std::shared_ptr<platform::DisplayObjectContainer>> actorsPerLayer;
    // Where actors go whose layer id names no interactive layer: the front-most interactive
    // layer's container, or a stand-in layer on top of the scene when it has none.
    std::shared_ptr<platform::DisplayObjectContainer> defaultGroup;
    std::vector<Tile*> animatedTiles;  // the scene's (owned by the tilesets)

    // ---- the scene's actors (made anew by every scene load) ---------------------------------
    // Every actor made in the scene, owned here until the scene ends, so a pointer kept by a list
    // or a script never dangles: a removed actor is destroyed, not freed.
    std::vector<std::shared_ptr<Actor>> sceneActors;
    // Per actor type id: every actor made for it until removeActor takes it out, retired ones too.
    std::map<int, std::vector<Actor*>> actorsOfType;
    // Per actor type id, the pool: every actor made for it; reusable while `recycled` is set.
    std::map<int, std::vector<Actor*>> recycledActorsOfType;
    // Actors anchored to the screen or always simulated, one pair per addHUDActor.
    IntHashTable<Actor*> hudActors{64};
    std::vector<DeferredActor> actorsToCreateInNextScene;
    // The actors made from the scene's placements, whose scripts start once the scene is built.
    std::vector<Actor*> actorsToCreate;
    // The actors that died during this step's actor pass; they stop handling collisions after it.
    std::vector<Actor*> disableCollisionList;
    // Created and death listeners of an actor type or a group, keyed by that object; each
    // listener receives (the actor, the list).
    std::map<const void*, std::shared_ptr<ListenerList<Actor*>>> whenTypeGroupCreatedListeners;
    std::map<const void*, std::shared_ptr<ListenerList<Actor*>>> whenTypeGroupDiesListeners;
    // Screen and scene listeners of an actor type (by its id) or a group (by its id +
    // Actor::GROUP_OFFSET); each receives (the actor, entered screen, left screen, entered scene,
    // left scene, the list).
    std::map<int, std::shared_ptr<ListenerList<Actor*, bool, bool, bool, bool>>> typeGroupPositionListeners;

    // ---- scene-wide collision dispatch (EngineCollisions.cpp) ---------------------------------
    // Scene-wide collision listeners under [first key][second key]; a key is an actor type id, or
    // a group id + Actor::GROUP_OFFSET. Each listener receives (the record, the list). Emptied
    // with the scene.
    std::map<int, std::map<int, std::shared_ptr<ListenerList<Collision&>>>> collisionListeners;
    // The pairs of actor ids dispatched in the current step, under the lower id; emptied before
    // every actor pass. Null: no pair bookkeeping, every record is dispatched.
    std::unique_ptr<IntHashTable<int>> collisionPairs = std::make_unique<IntHashTable<int>>(32);
    // Runs the scene-wide listeners of the two actors' types and then of their groups, each pair
    // of keys in both directions (the reverse direction with a mirror record), once per pair of
    // actors and step. actor reported the record after its own listeners ran.
    virtual void handleCollision(Actor* actor, Collision& event);
    // True when collisionListeners has lists under the first key `key`.
    bool hasCollisionListeners(int key) const { return collisionListeners.contains(key); }
    // Phase 14: every pair of the step forgotten.
    void clearCollisionPairs();
    // ---- regions and terrain regions (made anew by every scene load) -------------------------
    // Both are owned by sceneActors like every actor of the scene; these tables only find them.
    // Regions by ID; a second region under a present ID is kept behind the first. Every walk of
    // the table shares its one iterator.
    std::unique_ptr<IntHashTable<Region*>> regions = newRegionTable();
    std::map<int, Terrain*> terrainRegions;  // one per ID

    // The box and circle operations take pixels, with (x, y) the top-left corner of the box (of
    // the circle's bounding square); createRegion and createTerrainRegion take physics units and
    // with offset place the region's top-left corner there, else its centre. Each registers
    // what it made and returns it.
    virtual Region* createRegion(double x, double y, const ShapeDef& shape, bool offset = false);
    virtual Region* createBoxRegion(double x, double y, double w, double h);
    virtual Region* createCircularRegion(double x, double y, double r);
    // Gives a region of ID -1 the next free ID and files it under its ID.
    virtual void addRegion(Region* region);
    // Takes the first region of the ID out and destroys it; its actors get no exit report. An ID
    // that names nothing changes nothing.
    virtual void removeRegion(int ID);
    virtual Region* getRegion(int ID);
    IntHashTable<Region*>& getRegions() { return *regions; }
    // One more than the greatest ID in use; 0 for none.
    virtual int nextRegionID();
    // Whether the actor is inside the region; a region that is not registered is logged and false.
    virtual bool isInRegion(Actor* actor, Region* region);
    virtual Terrain* createTerrainRegion(double x, double y, const ShapeDef& shape, bool offset = false,
                                         int groupID = 1);
    virtual Terrain* createBoxTerrainRegion(double x, double y, double w, double h, int groupID = 1);
    virtual Terrain* createCircularTerrainRegion(double x, double y, double r, int groupID = 1);
    // Gives a terrain region of ID -1 the next free ID; replaces an entry of the same ID.
    virtual void addTerrainRegion(Terrain* terrain);
    virtual void removeTerrainRegion(int ID);
    virtual Terrain* getTerrainRegion(int ID);
    std::map<int, Terrain*>& getTerrainRegions() { return terrainRegions; }
    virtual int nextTerrainRegionID();
    // ---- placed tiles' collision actors and the native event queues --------------------------
    // The hidden terrain actor of each tile placed by a script in physics mode, by its cell's
    // key (Script::dynamicTileKey); the actors are in sceneActors. Emptied by cleanup.
    std::map<std::string, Actor*, std::less<>> dynamicTiles;
    // The one queue of native service events for the run; nothing in this program posts any.
    static inline std::shared_ptr<EventMaster> events = std::make_shared<EventMaster>();
    // The scripts' subscriptions to those events for the current scene; emptied by cleanup.
    std::vector<std::shared_ptr<NativeListener>> nativeListeners;

    // ---- first start ----------------------------------------------------------------------
    void onKeyDown() {}
    bool isInFullScreen() const;
    void toggleFullscreen(bool forceWindowed = false);
    // The first start with the first scene's id.
    virtual void begin(int initSceneID);

    // ---- scenes ---------------------------------------------------------------------------
    // Asks for scene sceneID: the leave transition plays over the old scene, then the frame
    // loop enters the new one under the enter transition. Null (or a duration not above 0)
    // means no effect. Ignored while a transition runs.
    virtual void switchScene(int sceneID, std::shared_ptr<Transition> leave = nullptr,
                             std::shared_ptr<Transition> enter = nullptr);
    // Called by the frame once the leave transition is complete: starts the enter transition,
    // takes the leave transition down, tears the old scene down and loads sceneToEnter.
    virtual void enterScene();
    // Builds scene sceneID (-1 or an unknown id: the game's default scene). A scene that
    // exists under neither id raises SceneError. A description that cannot be read is logged
    // with its file by the game data and the scene runs with what was read.
    virtual void loadScene(int sceneID);
    // Tears the current scene down: display children of the scene and HUD layers, actors,
    // physics, per-scene collections and listener lists. Leaves the transition layer alone.
    virtual void cleanup();
    // A scene switch is under way: its leave transition runs or its scene waits for the next
    // frame (isTransitioningOut), or the enter transition runs.
    bool isTransitioning() const;
    bool isTransitioningOut() const;
    // Let the physics world's resting bodies sleep, or keep every body awake; nothing without a
    // world.
    virtual void enableGlobalSleeping();
    virtual void disableGlobalSleeping();
    // Draws the background (a colour or gradient fill) into the colour layer over the screen;
    // null changes nothing.
    virtual void setColorBackground(Background* background);

    // ---- layers ---------------------------------------------------------------------------
    // A layer reference is (type, text): type 0 names a layer id (a text that is not a number
    // reads as 0), any other type a layer name.
    //
    // Builds the scene's layer stack from its description: the scene's order 0 is the front;
    // afterwards order and draw position count from the back.
    virtual void initLayers();
    // Rebuilds the draw positions from the scene layer container's children.
    virtual void refreshLayers();
    // Ids of the front-most, middle and back-most interactive layer; -1 when there is none.
    virtual int getTopLayer() const;
    virtual int getMiddleLayer() const;
    virtual int getBottomLayer() const;
    // The layer, or null.
    virtual RegularLayer* getLayer(int refType, const std::string& ref);
    virtual int getNumberOfLayers() const;
    // The layer's order (its draw position at load); -1 for a missing layer.
    virtual int getOrderOfLayer(int refType, const std::string& ref);
    // Actors in an interactive layer's container; 0 for a missing or background layer.
    virtual int getNumberOfActorsWithinLayer(int refType, const std::string& ref);
    virtual int getNextLayerID();
    // Puts a layer at a draw position (clamped to the stack).
    virtual void insertLayer(std::shared_ptr<RegularLayer> layer, int position);
    virtual void removeLayer(RegularLayer* layer);
    // Moves a layer to a draw position (clamped); nothing when its order is that position.
    virtual void moveLayerToOrder(int refType, const std::string& ref, int position);
    // y defaults to x. Nothing for a missing layer.
    virtual void setScrollFactor(int layerID, double x, std::optional<double> y = std::nullopt);
    // Adds the actor on top of the layer's actors (of defaultGroup, with a log line, when the id
    // names no interactive layer); its layerID becomes the id either way.
    virtual void moveActorToLayer(ActorBase& actor, int layerID);
    virtual void removeActorFromLayer(ActorBase& actor, int layerID);
    // To another interactive layer; a background, missing or the actor's own layer changes
    // nothing.
    virtual void moveToLayer(ActorBase& actor, int refType, const std::string& ref);
    virtual void bringToFront(ActorBase& actor);
    virtual void sendToBack(ActorBase& actor);
    // To the next interactive layer in front of (behind) the actor's own; nothing when none.
    virtual void bringForward(ActorBase& actor);
    virtual void sendBackward(ActorBase& actor);

    // ---- joints (EngineJoints.cpp) ------------------------------------------------------------
    // The scene's joints by id, emptied at every scene load and teardown. A joint that died with
    // one of its bodies leaves a null handle behind, which counts as no joint.
    std::map<int, PhysicsJoint> joints;
    // One more than the greatest id among the live joints; 0 when there is none.
    virtual int nextJointID();
    // Gives the joint the next id (whatever it had) and stores it under it.
    virtual void addJoint(PhysicsJoint joint);
    // The joint under the id; null when there is none or it has died.
    virtual PhysicsJoint getJoint(int ID);
    // The entry under the joint's id goes, then the joint.
    virtual void destroyJoint(PhysicsJoint joint);
    // Each make returns the new joint, stored under jointID (or under the next id for -1); a null
    // handle, logged, when there is no world (the no-physics mode) or the definition is unusable.
    //
    // A stick (distance joint) between the two local centres (a static body's actor: the middle
    // of its box); the rest length is their distance. Frequency 0 is rigid.
    virtual PhysicsJoint createStickJoint(PhysicsBody one, PhysicsBody two, int jointID = -1,
                                          bool collide = false, double damping = 0, double frequency = 0);
    // A rigid stick between two points in pixels, each in its body's own frame; always a new id.
    virtual PhysicsJoint createCustomStickJoint(PhysicsBody one, double x1, double y1, PhysicsBody two,
                                                double x2, double y2);
    // A hinge at point (pixels, in one's frame; default one's local centre) to two (default the
    // world's ground body). Angles in radians, torque and speed unscaled.
    virtual PhysicsJoint createHingeJoint(PhysicsBody one, PhysicsBody two = {},
                                          std::optional<Vec2> point = {}, int jointID = -1,
                                          bool collide = false, bool limit = false, bool motor = false,
                                          double lower = 0, double upper = 0, double torque = 0,
                                          double speed = 0);
    // A slider along axis (normalised; default (1, 0)) through one's world centre (a static
    // body's actor: the point half its size into the body's frame), rotation free. Limits and
    // speed in pixels, force unscaled.
    virtual PhysicsJoint createSlidingJoint(PhysicsBody one, PhysicsBody two = {},
                                            std::optional<Vec2> axis = {}, int jointID = -1,
                                            bool collide = false, bool limit = false, bool motor = false,
                                            double lower = 0, double upper = 0, double force = 0,
                                            double speed = 0);

    // ---- actors: creation and pools ----------------------------------------------------------
    // Builds, registers and places the actor of a placement; its scripts do not run. A placement
    // without an actor type, or whose type has no sprite, is logged and gives null.
    virtual Actor* createActor(const ActorInstance& placement, bool ignored = true);
    // A new actor at (x, y) pixels on the layer, its scripts and created listeners run; null
    // (logged) for a null type.
    virtual Actor* createActorOfType(ActorType* type, double x, double y, int layerID);
    // Queued for the next scene, created there after its placed actors.
    virtual void createActorInNextScene(ActorType* type, double x, double y, int layerID);
    // The earliest-made retired actor of the type made live again, else a new one. The layer
    // constant: 0 front, 2 back, anything else the middle interactive layer.
    virtual Actor* getRecycledActorOfType(ActorType* type, double x, double y, int layerConstant);
    virtual Actor* getRecycledActorOfTypeOnLayer(ActorType* type, double x, double y, int layerID);
    // The type's pool list itself; null when the type has none.
    virtual std::vector<Actor*>* getRecycledActorsOfType(ActorType* type);
    // The live actor under the id, or null.
    virtual Actor* getActor(int ID);
    // The type's list itself (later changes show in it); an empty list when there is none.
    virtual std::vector<Actor*>& getActorsOfType(ActorType* type);
    // Destroys every retired actor, taking it out of the pool lists and the per-type lists.
    virtual void optimizePool();

    // ---- actors: removal, recycling and the HUD ------------------------------------------------
    // Retires the actor into its type's pool after its killed listeners ran (once, also when a
    // listener retires it again). Nothing for null or a retired actor; a destroyed one is logged.
    virtual void recycleActor(Actor* actor);
    // Takes the actor out for good and destroys it; no listener runs. A second call changes
    // nothing more.
    virtual void removeActor(Actor* actor);
    virtual void addHUDActor(Actor* actor);
    // The first pair of the actor's id goes.
    virtual void removeHUDActor(Actor* actor);
    // Looks up the actor type's and the group's list of the table, runs `first` (the actor's own
    // listeners), then the type's list and the group's.
    void runTypeGroupListeners(std::map<const void*, std::shared_ptr<ListenerList<Actor*>>>& table,
                               Actor& actor, const std::function<void()>& first = {});

    // ---- frame loop -----------------------------------------------------------------------
    // One fixed step of elapsedTime ms (always STEP_SIZE from the loop).
    virtual void update(double elapsedTime);
    // The stage's "enterFrame" handler.
    virtual void onUpdate();
    // The step loop and the frame end, with the clock reading onUpdate took.
    virtual void postUpdate(double currTime);

    void onFocus() { focusChanged(false); }
    void onFocusLost() { focusChanged(true); }
    virtual void focusChanged(bool lost);

    // ---- sounds, tasks --------------------------------------------------------------------
    // A one-shot sound on channel `channelNum` played to its end (delivered on the main thread).
    virtual void soundFinished(int channelNum);
    // Makes the 32 numbered channels and gives them their way back to the engine.
    void createChannels();
    void addTask(std::shared_ptr<TimedTask> task);
    void removeTask(const std::shared_ptr<TimedTask>& task);
    void removeTask(const TimedTask* task);

    // Adds to `manager` a live behaviour of `parent` for every enabled attachment of `values`
    // whose definition exists (others are logged), then starts them when `initialize` is set.
    static void initBehaviors(BehaviorManager& manager,
                              const OrderedTable<std::string, BehaviorInstance>* values,
                              platform::Object* parent, Engine* game, bool initialize);
    // The scene's new, empty behaviour manager.
    virtual void makeSceneBehaviors();

    // ---- messages to the scene's behaviours ------------------------------------------------
    // The method `message` of the behaviour of that name, called with args: its result, or null
    // when the behaviour, or the scene's behaviours, do not exist.
    platform::Value say(const std::string& behaviorName, const std::string& message,
                        const platform::ValueList& args = {});
    // The same for every behaviour of the scene: the result of the last method called, or null.
    platform::Value shout(const std::string& message, const platform::ValueList& args = {});
    // A behaviour's attribute; a behaviour that does not exist is logged and reads null.
    platform::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName,
                  const platform::Value& value);

    // ---- pause ----------------------------------------------------------------------------
    virtual void pause();
    virtual void unpause();
    bool isPaused() const { return paused; }

    // ---- groups ---------------------------------------------------------------------------
    // The group under ID; with GameModel::INHERIT_ID and an actor, the actor's group. Null when
    // there is none.
    Group* getGroup(int ID, const ActorBase* actor = nullptr);
    // The group of that name, or else the group of ordinary actors (GameModel::ACTOR_ID).
    Group* getGroupByName(std::string_view name);

    // ---- camera and screen shake ---------------------------------------------------------
    // Centres the view on the scene point (x, y), clamped so it never shows beyond the scene's
    // edges; sets cameraX and cameraY (0 or negative, scaled), which layers read when placed.
    virtual void moveCamera(double x, double y);
    // Centres the view on the actor's box (moveCamera); the two lock flags are accepted and not
    // read. Nothing for a null actor.
    virtual void cameraFollow(const ActorBase* actor, bool lockX = true, bool lockY = true);
    // Shakes the scene layers by up to intensity × the screen size for duration seconds; a
    // running shake is replaced.
    virtual void shakeScreen(double intensity, double duration);
    // Ends the shake and puts the scene layers back at once.
    virtual void stopShakingScreen();
    // Swaps the HUD layer and the post-processing layer among the root's children: the HUD is
    // then drawn above the passes (not post-processed); a second call restores the order.
    virtual void toggleShadersForHUD();

    // The camera actor (not owned); made by the scene load with the actors, null until then.
    ActorBase* camera = nullptr;

    // ---- game attributes, sizes, units -----------------------------------------------------
    double getPhysicalWidth() const { return physicalWidth; }
    double getPhysicalHeight() const { return physicalHeight; }
    platform::Value getGameAttribute(const std::string& name) const { return gameAttributes.get(name); }
    void setGameAttribute(const std::string& name, platform::Value value) {
        gameAttributes.set(name, std::move(value));
    }
    void setOffscreenTolerance(int top, int left, int bottom, int right);
    static double toPhysicalUnits(double v) { return v / physicsScale; }
    static double toPixelUnits(double v) { return v * physicsScale; }
    // Converts a 2-D vector (anything with x and y) in place and returns it.
    template <class V>
    static V& vToPhysicalUnits(V& v) {
        v.x /= physicsScale;
        v.y /= physicsScale;
        return v;
    }
    template <class V>
    static V& vToPixelUnits(V& v) {
        v.x *= physicsScale;
        v.y *= physicsScale;
        return v;
    }

    // ---- access by name -------------------------------------------------------------------
    // A field's value, or an operation bound to this engine as a function value; null for
    // any other name.
    platform::Value getField(std::string_view name);
    // Stores into a field, converted to its type; an operation's name or an unknown name raises
    // ScriptError "Invalid field:" + name.
    void setField(std::string_view name, const platform::Value& value);
    // The statics by name: every static field reads and writes; an unknown name reads null and
    // raises "Invalid field:" + name on a write.
    static platform::Value getStatic(std::string_view name);
    static void setStatic(std::string_view name, const platform::Value& value);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "Engine"; }

    // The hooks the data readers below the engine call (fonts, outline splitting, the camera and
    // scene view); set by the constructor, and by tools that read the game data without an engine.
    static void installDataHooks();

protected:
    // ---- step seams (the subsystems that own these phases fill them) -----------------------
    // Phase 3: the physics world's screen rectangle.
    virtual void updatePhysicsBounds();
    // Phase 11: the physics step of 0.01 s with 3 and 3 iterations, forces cleared, debug draw.
    virtual void stepPhysics();
    // Phase 12: every registered region reports its entries and exits.
    virtual void updateRegions(double elapsedTime);
    // Phases 12 to 16: regions, the collision lists, the shared animation timers, the actor pass.
    virtual void updateWorld(double elapsedTime);
    // Phase 18: collisions off for the actors that died in the pass.
    virtual void updateAfterActors();
    // Phase 19: the scene's animated tiles advance; tileUpdated is raised when a picture changed.
    virtual void updateAnimatedTiles(double elapsedTime);
    // Phases 21 to 23: layer positions, the debug layer, the screen shake.
    virtual void updateView(double elapsedTime);
    // Frame end: drawing data of the actors and removal of the dead ones.
    virtual void updateActorsForDrawing();
    // Frame end: overlays cleared, the actors' drawing, tiles redrawn where the camera crossed a
    // cell or a tile changed, the scene's drawing listeners, the running transition.
    virtual void draw();
    // Draw step 2 and 3: the HUD sweep and the actors' drawing listeners (with the actors).
    virtual void drawActors();

    // ---- scene seams (the subsystems that own these objects fill them) -----------------------
    // Load, in this order after the collections exist: the physics world (not in the
    // no-physics mode); the layers (initLayers) and the terrain outline actors; regions; terrain
    // regions; the placed actors; the camera actor; the joints; the actors queued for this
    // scene; the scene's behaviours; the placed actors' behaviours.
    virtual void initPhysics();
    virtual void loadTerrain();
    // In the no-physics mode, an interactive layer's simple collision grid: built from the
    // layer's tiles that have a collision shape and carried by a hidden actor of the terrain
    // group (EngineSimpleCollision.cpp).
    virtual void mountCollisionGrid(Layer& layer);
    virtual void loadTerrainOutlines();
    // Scene regions and terrain regions, placed by their top-left corners.
    virtual void loadRegions();
    virtual void loadTerrainRegions();
    virtual void loadActors();
    virtual void loadCamera();
    virtual void loadJoints();
    virtual void loadDeferredActors();
    // The scene's behaviours made from its attachments and started.
    virtual void initSceneBehaviors();
    virtual void initActorScripts();
    // Teardown, in the order cleanup calls them: the physics debug drawing; the scene's
    // behaviours; the camera actor; the world's joints and bodies (each destroyed once); the
    // per-type and pooled actors; the live actors.
    virtual void clearDebugDrawing();
    virtual void destroyBehaviors();
    virtual void destroyCamera();
    virtual void destroyWorldContents();
    virtual void destroyPooledActors();
    virtual void destroyLiveActors();

private:
    static std::unique_ptr<IntHashTable<Region*>> newRegionTable();
    // Registers a region or terrain region made here as an actor of the scene.
    template <class A>
    A* keep(std::shared_ptr<A> made);
    // Made, stored under jointID (-1: the next id) and returned; null (logged) without a world.
    PhysicsJoint storeNewJoint(PhysicsBody one, PhysicsBody two, bool collide, const JointSpec& spec,
                               int jointID);
    // Names the joint in log lines while the loader builds it; empty for a script's joint.
    std::string jointLabel;
    void subscribeToStage();
    void takeScreenFit();
    // The screen statics, the overlay's place and the passes for the root as it is placed now,
    // which fits a stage of the given size.
    void placeForStage(int fittedToWidth, int fittedToHeight);
    // Fits the game again when the stage's size is not the one the root was placed for.
    void onStageResize();
    int fittedWidth = 0, fittedHeight = 0;  // the stage size the root was placed for
    void installInputHooks();
    void resetSceneListeners();
    void updateAtlases();
    void makeGroups();
    void clearLayers();
    // The interactive layer's container for the id, else defaultGroup after the two log lines.
    platform::DisplayObjectContainer* actorContainerFor(int layerID, const char* fallbackLine);
    void changeActorLayer(ActorBase& actor, int layerID);
    void moveForwardOrBackward(ActorBase& actor, int step);
    void runTasks();
    void clearTasks();
    void runKeyStates();
    bool attachInputToStage();
    // Adds the stage's touch handlers when the platform has touch events; returns whether it does.
    bool attachTouchToStage();
    // Adds the stage's gamepad handlers and starts the game controllers; false without a stage.
    bool attachJoystickToStage();
    // The log positions of the six walk operations (by the number of values passed).
    static void invokeListeners(const std::string& text);
    static void invokeListeners2(const std::string& text);
    static void invokeListeners3(const std::string& text);
    static void invokeListeners4(const std::string& text);
    static void invokeListeners5(const std::string& text);
    static void invokeListeners6(const std::string& text);

    struct StageLink {
        std::string type;
        platform::ListenerId id;
    };
    std::vector<StageLink> stageLinks;  // removed again when the engine goes
    std::vector<StageLink> inputLinks;
    // The gesture recogniser on the root and its swipe listener there.
    std::unique_ptr<QuorGestureAgent> gestureAgent;
    platform::ListenerId swipeLink = 0;
    DeferredRelease<std::shared_ptr<TimedTask>> releasedTasks;
    // The step's test: whether any part of the actor's box overlaps the screen widened by the
    // off-screen tolerances; a physics actor whose body the world switched off is off screen.
    static bool boxOnScreen(const Actor& actor);
    std::vector<Actor*> recyclingNow;  // actors whose killed listeners are running
    std::vector<Actor*> noActors;      // handed out by getActorsOfType for a type without actors
};

template <class... A>
void Engine::invokeListeners(ListenerList<A...>& list, std::type_identity_t<A>... values) {
    walkListeners(
        list, [](const std::string& text) { reportListenerError(sizeof...(A), text); }, values...);
}

}  // namespace zentrel
