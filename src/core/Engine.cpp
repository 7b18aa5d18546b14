#include "core/Engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"
#include "core/Universal.h"
#include "core/debug/Stats.h"
#include "core/utils/PolyDecompBayazit.h"
#include "core/utils/Utils.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "graphics/fonts/FontBuilder.h"
#include "input/Input.h"
#include "input/QuorGestureAgent.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "io/MyAssets.h"
#include "io/SceneReader.h"
#include "models/Atlas.h"
#include "models/EngineConfig.h"
#include "models/Group.h"
#include "models/GroupDef.h"
#include "models/Scene.h"
#include "models/SceneView.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "transitions/FadeInTransition.h"

namespace zentrel {

namespace {

std::unique_ptr<Engine>& ownedEngine() {
    static std::unique_ptr<Engine> e;
    return e;
}

// Int of a Float the way the step mouse position takes it: toward zero; NaN and values out of
// range keep 0 rather than being undefined.
double truncOrZero(double v) {
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return 0;
    return static_cast<double>(static_cast<int32_t>(v));
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void Engine::install() {
    Universal::createEngine = [](Universal& root) { create(root); };
}

Engine& Engine::create(platform::DisplayObjectContainer& root) {
    if (platform::Stage* s = root.stage()) stage = s;
    ownedEngine().reset();
    // Published before begin runs (the constructor sets Engine::engine), owned from here.
    ownedEngine().reset(new Engine(root, false));
    Engine& e = *ownedEngine();
    try {
        e.begin(MyAssets::initSceneID);
    } catch (...) {
        destroy();
        throw;
    }
    root.addChild(e.shaderLayer);
    return e;
}

void Engine::destroy() {
    ownedEngine().reset();
    // The game data the first start loaded goes with the engine, in this order, rather than at
    // exit where the order of static destruction is not ours.
    Data::reset();
}

Engine::Engine(platform::DisplayObjectContainer& rootObject, bool startNow) {
    isFullScreen = false;
    keyPollOccurred = false;
    shaderLayer = std::make_shared<platform::Sprite>();
    // Input is read from the stage, not through the root.
    rootObject.mouseChildren = false;
    rootObject.mouseEnabled = false;
    if (MyAssets::debugDraw) DEBUG_DRAW = true;
    engine = this;
    Script::engine = this;
    root = &rootObject;
    screenScaleX = rootObject.scaleX;
    screenScaleY = rootObject.scaleY;
    screenOffsetX = static_cast<int>(truncOrZero(rootObject.x));
    screenOffsetY = static_cast<int>(truncOrZero(rootObject.y));
    if (stage) {
        fittedWidth = stage->stageWidth();
        fittedHeight = stage->stageHeight();
    }
    NO_PHYSICS = MyAssets::physicsMode == 1;
    EngineConfig::NO_PHYSICS = NO_PHYSICS;
    installDataHooks();
    if (dynamic_cast<Universal*>(&rootObject)) takeScreenFit();
    installInputHooks();
    subscribeToStage();
    if (startNow) {
        begin(MyAssets::initSceneID);
        root->addChild(shaderLayer);
    }
}

Engine::~Engine() {
    // The stage may already be gone (then Stage::current() no longer names it).
    if (stage && platform::Stage::current() == stage) {
        for (const StageLink& l : stageLinks) stage->removeEventListener(l.type, l.id);
        for (const StageLink& l : inputLinks) stage->removeEventListener(l.type, l.id);
    }
    if (gestureAgent) {
        root->removeEventListener(QuorGestureEvent::GESTURE_SWIPE, swipeLink);
        gestureAgent.reset();
    }
    // The service's handlers went with the stage links; a later engine enables it afresh.
    Input::resetState();
    MyAssets::defineControl = nullptr;
    // The channels stop their playbacks and fades before the tween library and the mixer go.
    channels.clear();
    if (SoundChannel::engine.channel) SoundChannel::engine = {};
    if (engine == this) engine = nullptr;
    if (Script::engine == this) Script::engine = nullptr;
    // What this engine made is gone with it; a later engine's scripts must not reach it.
    Script::lastCreatedActor = nullptr;
    Script::lastCreatedRegion = nullptr;
    Script::lastCreatedTerrainRegion = nullptr;
    // The drawer belongs to this engine's world, which goes with it.
    if (world) debugDrawer = nullptr;
}

// The data readers and the drawing code sit below the engine; they reach what lives here through
// these hooks. Set before the first data load, which builds fonts and splits scene outlines.
void Engine::installDataHooks() {
    FontBuilder::install();
    SceneReader::decomposePolygon = [](const std::vector<Vec2>& outline,
                                       const SceneReader::PieceCallback& piece) {
        std::vector<Point> points;
        points.reserve(outline.size());
        for (const Vec2& v : outline) points.push_back({v.x, v.y});
        return PolyDecompBayazit(std::move(points)).decompose([&](const PolyDecompBayazit& p) {
            std::vector<Vec2> out;
            out.reserve(p.points.size());
            for (const Point& q : p.points) out.push_back({q.x, q.y});
            piece(out);
        });
    };
    G::cameraOffset = [] { return platform::Point{cameraX, cameraY}; };
    SceneView::source = [] {
        SceneView v{screenWidth, screenHeight, sceneWidth, sceneHeight, 0, 0};
        if (engine && engine->scene) {
            v.tileWidth = engine->scene->tileWidth;
            v.tileHeight = engine->scene->tileHeight;
        }
        return v;
    };
}

void Engine::createChannels() {
    channels.clear();
    for (int i = 0; i < SoundChannel::CHANNELS; ++i) channels.push_back(std::make_unique<SoundChannel>(i));
    SoundChannel::engine.soundFinished = [this](int n) { soundFinished(n); };
    SoundChannel::engine.channel = [this](int i) -> SoundChannel* {
        return i >= 0 && static_cast<size_t>(i) < channels.size() ? channels[i].get() : nullptr;
    };
}

// The asset scale and device flags that the root object's screen fitting chose.
void Engine::takeScreenFit() {
    const ScreenFit& fit = Universal::lastFit();
    SCALE = fit.SCALE;
    IMG_BASE = fit.IMG_BASE;
    EngineConfig::SCALE = SCALE;
    EngineConfig::IMG_BASE = IMG_BASE;
    const DeviceFlags& f = Universal::deviceFlags();
    isStandardIOS = f.isStandardIOS;
    isExtendedIOS = f.isExtendedIOS;
    isIPhone6 = f.isIPhone6;
    isIPhone6Plus = f.isIPhone6Plus;
    isTabletIOS = f.isTabletIOS;
}

void Engine::subscribeToStage() {
    if (!stage) return;
    stageLinks.push_back(
        {platform::Event::ENTER_FRAME,
         stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onUpdate(); })});
    stageLinks.push_back(
        {platform::Event::DEACTIVATE,
         stage->addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) { onFocusLost(); })});
    stageLinks.push_back(
        {platform::Event::ACTIVATE,
         stage->addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) { onFocus(); })});
    stageLinks.push_back(
        {platform::Event::RESIZE,
         stage->addEventListener(platform::Event::RESIZE, [this](platform::Event&) { onStageResize(); })});
}

// The input service's handlers on the stage, and the engine lists it runs.
bool Engine::attachInputToStage() {
    if (!stage) return false;
    auto key = [this](const char* type, void (*handler)(const KeyEvent&)) {
        inputLinks.push_back({type, stage->addEventListener(
                                        type,
                                        [handler](platform::Event& e) {
                                            auto& k = static_cast<platform::KeyboardEvent&>(e);
                                            handler(KeyEvent{k.keyCode, k.charCode});
                                        },
                                        2)});
    };
    auto mouse = [this](const char* type, void (*handler)(double, double)) {
        inputLinks.push_back({type, stage->addEventListener(
                                        type,
                                        [handler](platform::Event& e) {
                                            auto& m = static_cast<platform::MouseEvent&>(e);
                                            handler(m.stageX, m.stageY);
                                        },
                                        2)});
    };
    key(platform::KeyboardEvent::KEY_DOWN, &Input::onKeyDown);
    key(platform::KeyboardEvent::KEY_UP, &Input::onKeyUp);
    mouse(platform::MouseEvent::MOUSE_DOWN, &Input::onMouseDown);
    mouse(platform::MouseEvent::MOUSE_UP, &Input::onMouseUp);
    inputLinks.push_back(
        {platform::MouseEvent::MOUSE_WHEEL,
         stage->addEventListener(
             platform::MouseEvent::MOUSE_WHEEL,
             [](platform::Event& e) { Input::onMouseWheel(static_cast<platform::MouseEvent&>(e).delta); },
             2)});
    mouse(platform::MouseEvent::RIGHT_MOUSE_DOWN, &Input::onRightMouseDown);
    mouse(platform::MouseEvent::RIGHT_MOUSE_UP, &Input::onRightMouseUp);
    mouse(platform::MouseEvent::MIDDLE_MOUSE_DOWN, &Input::onMiddleMouseDown);
    mouse(platform::MouseEvent::MIDDLE_MOUSE_UP, &Input::onMiddleMouseUp);
    // The pointer's position between presses, which each step rescales.
    mouse(platform::MouseEvent::MOUSE_MOVE, &Input::onMouseMove);
    // Swipes come from the gesture recogniser on the root, driven by the mouse (and touch).
    gestureAgent = std::make_unique<QuorGestureAgent>(root, QuorGestureAgent::GESTURE);
    swipeLink = root->addEventListener(QuorGestureEvent::GESTURE_SWIPE, [](platform::Event& e) {
        if (const platform::Point* v = static_cast<QuorGestureEvent&>(e).point()) Input::onSwipe(v->x, v->y);
    });
    return true;
}

bool Engine::attachTouchToStage() {
    if (!stage || !platform::Stage::supportsTouchEvents()) return false;
    auto touch = [this](const char* type, void (*handler)(const platform::TouchEvent&)) {
        inputLinks.push_back({type, stage->addEventListener(type, [handler](platform::Event& e) {
                                  handler(static_cast<platform::TouchEvent&>(e));
                              })});
    };
    touch(platform::TouchEvent::TOUCH_BEGIN, &Input::onTouchBegin);
    touch(platform::TouchEvent::TOUCH_MOVE, &Input::onTouchMove);
    touch(platform::TouchEvent::TOUCH_END, &Input::onTouchEnd);
    return true;
}

bool Engine::attachJoystickToStage() {
    if (!stage) return false;
    auto pad = [this](const char* type, void (*handler)(const platform::JoystickEvent&)) {
        inputLinks.push_back(
            {type,
             stage->addEventListener(
                 type, [handler](platform::Event& e) { handler(static_cast<platform::JoystickEvent&>(e)); },
                 2)});
    };
    pad(platform::JoystickEvent::AXIS_MOVE, &Input::onJoyAxisMove);
    pad(platform::JoystickEvent::BALL_MOVE, &Input::onJoyBallMove);
    pad(platform::JoystickEvent::HAT_MOVE, &Input::onJoyHatMove);
    pad(platform::JoystickEvent::BUTTON_DOWN, &Input::onJoyButtonDown);
    pad(platform::JoystickEvent::BUTTON_UP, &Input::onJoyButtonUp);
    stage->enableGameControllers();
    return true;
}

void Engine::installInputHooks() {
    Input::Hooks h;
    h.attachToStage = [this] { return attachInputToStage(); };
    h.anyKeyPressed = [this](const KeyEvent& e) { invokeListeners(whenAnyKeyPressedListeners, e); };
    h.anyKeyReleased = [this](const KeyEvent& e) { invokeListeners(whenAnyKeyReleasedListeners, e); };
    h.keyStateChanged = [this](const std::string& control, bool pressed, bool released) {
        // Simulated keys reach the key-state listeners only once this step's poll has run.
        if (!keyPollOccurred) return;
        auto it = whenKeyPressedListeners.find(control);
        if (it == whenKeyPressedListeners.end() || !it->second) return;
        std::shared_ptr<ListenerList<bool, bool>> list = it->second;
        invokeListeners(*list, pressed, released);
    };
    h.swiped = [this] { invokeListeners(whenSwipedListeners); };
    h.attachTouch = [this] { return attachTouchToStage(); };
    h.attachJoystick = [this] { return attachJoystickToStage(); };
    h.anyGamepadPressed = [this](const std::string& id) {
        invokeListeners(whenAnyGamepadPressedListeners, id);
    };
    h.anyGamepadReleased = [this](const std::string& id) {
        invokeListeners(whenAnyGamepadReleasedListeners, id);
    };
    h.saveMap = [](const platform::ValueMap& map, const std::string& name) { Utils::saveMap(map, name); };
    h.loadMap = [](platform::ValueMap& map, const std::string& name) { Utils::loadMap(map, name); };
    h.touchBegan = [this](const platform::TouchEvent& e) { invokeListeners(whenMTStartListeners, e); };
    h.touchMoved = [this](const platform::TouchEvent& e) { invokeListeners(whenMTDragListeners, e); };
    h.touchEnded = [this](const platform::TouchEvent& e) { invokeListeners(whenMTEndListeners, e); };
    h.screenMapping = [] {
        return Input::ScreenMapping{screenOffsetX, screenOffsetY, screenScaleX, screenScaleY};
    };
    Input::setHooks(std::move(h));
    MyAssets::defineControl = [](const std::string& name, const std::vector<int>& codes) {
        Input::define(name, std::vector<int32_t>(codes.begin(), codes.end()));
    };
}

// ---- listener walks -------------------------------------------------------------------------

void Engine::invokeListeners(const std::string& text) {
    platform::trace(text);
}
void Engine::invokeListeners2(const std::string& text) {
    platform::trace(text);
}
void Engine::invokeListeners3(const std::string& text) {
    platform::trace(text);
}
void Engine::invokeListeners4(const std::string& text) {
    platform::trace(text);
}
void Engine::invokeListeners5(const std::string& text) {
    platform::trace(text);
}
void Engine::invokeListeners6(const std::string& text) {
    platform::trace(text);
}

void Engine::reportListenerError(int values, const std::string& text) {
    switch (values) {
        case 0:
            invokeListeners(text);
            break;
        case 1:
            invokeListeners2(text);
            break;
        case 2:
            invokeListeners3(text);
            break;
        case 3:
            invokeListeners4(text);
            break;
        case 4:
            invokeListeners5(text);
            break;
        default:
            invokeListeners6(text);
            break;
    }
}

// ---- first start ----------------------------------------------------------------------------

void Engine::begin(int initSceneID) {
    loadedAtlases.clear();
    atlasesToLoad.clear();
    atlasesToUnload.clear();
    Input::enable();
    Input::define(INTERNAL_SHIFT, {16});
    Input::define(INTERNAL_CTRL, {17});
    landscape = MyAssets::landscape;
    screenWidth = MyAssets::stageWidth;
    screenHeight = MyAssets::stageHeight;
    screenWidthHalf = static_cast<int>(MyAssets::stageWidth * 0.5);
    screenHeightHalf = static_cast<int>(MyAssets::stageHeight * 0.5);

    // The first data load; a game whose data cannot be read stops here with the loader's error.
    Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();
    for (const auto& [id, atlas] : model.atlases)
        if (atlas && atlas->active) atlasesToLoad.set(id, id);
    g = std::make_unique<G>();

    started = true;
    shakeIntensity = 0.01;
    tileUpdated = false;
    shakeTimer = 0;
    isShaking = false;
    leave.reset();
    enter.reset();
    cameraX = cameraY = 0;
    acc = 0;
    lastTime = platform::getTimer();
    sceneWidth = MyAssets::stageWidth;
    sceneHeight = MyAssets::stageHeight;

    colorLayer = std::make_shared<platform::Shape>();
    master = std::make_shared<platform::Sprite>();
    hudLayer = std::make_shared<platform::Sprite>();
    transitionLayer = std::make_shared<platform::Sprite>();
    root->addChild(colorLayer);
    root->addChild(master);
    root->addChild(hudLayer);
    root->addChild(transitionLayer);
    transitionBitmapLayer = std::make_shared<platform::Sprite>();
    debugLayer = std::make_shared<platform::Sprite>();
    root->addChild(debugLayer);

    gameAttributes.clear();
    if (MyAssets::showConsole) {
        stats = std::make_shared<Stats>();
        if (stage) stage->addChild(stats);
    }

    // Shared with the game model: a list or map attribute is the same object in both.
    for (const auto& [name, value] : model.gameAttributes) gameAttributes.set(name, value);

    createChannels();

    // The first start fades in from opaque black over half a second.
    if (!createFadeIn) createFadeIn = [] { return std::make_unique<FadeInTransition>(0.5); };
    enter = createFadeIn();
    if (enter) enter->start();

    sceneToEnter = initSceneID;
    loadScene(initSceneID);
}

bool Engine::isInFullScreen() const {
    return stage && stage->displayState() == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

void Engine::toggleFullscreen(bool forceWindowed) {
    if (forceWindowed) isFullScreen = true;
    int fittedToWidth = 0, fittedToHeight = 0;
    if (isFullScreen) {
        isFullScreen = false;
        if (stage) stage->setDisplayState(platform::StageDisplayState::NORMAL);
        root->scaleX = root->scaleY = 1;
        root->x = root->y = 0;
        // That is the fit of a window of the game's own size; a window left at another size is
        // fitted when the next frame finds it so.
        fittedToWidth = static_cast<int>(MyAssets::stageWidth * MyAssets::gameScale);
        fittedToHeight = static_cast<int>(MyAssets::stageHeight * MyAssets::gameScale);
    } else {
        auto* universal = dynamic_cast<Universal*>(root);
        if (!universal) throw ScriptError("toggleFullscreen: the engine's root is not the root object");
        isFullScreen = true;
        if (stage) stage->setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
        universal->initScreen(true);
        takeScreenFit();
        if (stage) {
            fittedToWidth = stage->stageWidth();
            fittedToHeight = stage->stageHeight();
        }
    }
    placeForStage(fittedToWidth, fittedToHeight);
}

void Engine::placeForStage(int fittedToWidth, int fittedToHeight) {
    screenScaleX = root->scaleX;
    screenScaleY = root->scaleY;
    screenOffsetX = static_cast<int>(truncOrZero(root->x));
    screenOffsetY = static_cast<int>(truncOrZero(root->y));
    fittedWidth = fittedToWidth;
    fittedHeight = fittedToHeight;
    if (stats && stage) {
        stats->x = stage->stageWidth() - Stats::GRAPH_WIDTH;
        stats->y = 0;
    }
    resetShaders();
}

// The window system's answer to a full-screen switch may come after the switch, differ from the
// monitor or never come: the game is fitted again to whatever the stage has become, in the display
// state it is in (the mouse mapping reads the screen statics, so it follows).
void Engine::onStageResize() {
    auto* universal = dynamic_cast<Universal*>(root);
    if (!universal || !stage) return;
    if (stage->stageWidth() == fittedWidth && stage->stageHeight() == fittedHeight) return;
    universal->initScreen(isInFullScreen());
    takeScreenFit();
    placeForStage(stage->stageWidth(), stage->stageHeight());
}

// ---- scenes ---------------------------------------------------------------------------------

void Engine::resetSceneListeners() {
    whenKeyPressedListeners.clear();
    hasKeyPressedListeners = false;
    whenAnyKeyPressedListeners.clear();
    whenAnyKeyReleasedListeners.clear();
    whenAnyGamepadPressedListeners.clear();
    whenAnyGamepadReleasedListeners.clear();
    soundListeners.reset();
    whenUpdatedListeners.clear();
    whenMousePressedListeners.clear();
    whenMouseReleasedListeners.clear();
    whenMouseMovedListeners.clear();
    whenMouseDraggedListeners.clear();
    whenPausedListeners.clear();
    whenSwipedListeners.clear();
    whenMTStartListeners.clear();
    whenMTDragListeners.clear();
    whenMTEndListeners.clear();
    whenDrawingListeners.clear();
    whenFocusChangedListeners = std::make_shared<ListenerList<bool>>();
}

void Engine::switchScene(int sceneID, std::shared_ptr<Transition> leaveWith,
                         std::shared_ptr<Transition> enterWith) {
    // A change under way is not interrupted; the request is dropped.
    if (isTransitioning()) return;
    // The target's description is read here, once, and kept for the load. A scene it would have
    // refused is not entered: the game stays where it is instead of going on in an empty scene
    // with no way out; the line is the one the load writes. An engine without game data has no
    // scene to read (an unknown id loads the default scene, read then).
    std::optional<SceneDescription> description;
    const GameModel* model = GameModel::instance();
    if (const std::unique_ptr<Scene>* target = model ? model->scenes.find(sceneID) : nullptr;
        target && *target) {
        description = SceneReader::readDescription(sceneID);
        if (std::optional<std::string> refused = SceneReader::refusal(*description)) {
            platform::trace(*refused);
            return;
        }
    }
    platform::trace("Switching to scene " + std::to_string(sceneID));
    if (leaveWith && leaveWith->isComplete()) leaveWith->reset();
    // A duration not above 0 (negative or NaN included) means no effect: such a tween would
    // never report its end.
    if (!leaveWith || !(leaveWith->duration > 0)) leaveWith = std::make_shared<Transition>(0);
    // Duration 1: never started, never complete, shows nothing.
    if (!enterWith || !(enterWith->duration > 0)) enterWith = std::make_shared<Transition>(1);
    leave = std::move(leaveWith);
    enter = std::move(enterWith);
    if (!leave->isComplete()) leave->start();
    sceneToEnter = sceneID;
    sceneToEnterDescription = std::move(description);
}

void Engine::enterScene() {
    // The enter transition goes up over the old scene before it is torn down (a crossfade copies
    // it).
    if (enter && !enter->isComplete()) enter->start();
    // The leave transition's drawing comes down in every case: with an enter transition that was
    // complete already it would otherwise cover every later scene.
    if (leave) leave->cleanup();
    leave.reset();
    cleanup();
    loadScene(sceneToEnter);
    // The scene left heard of the loss, but could not pause while it was being left (a loss in the
    // frame after the restart key), or held a pause that went with it: nobody watches the new one.
    if (focusAway) focusChanged(true);
}

void Engine::loadScene(int sceneID) {
    paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
    clearTasks();
    scene = nullptr;

    GameModel& model = GameModel::get();
    std::unique_ptr<Scene>* found = sceneID == -1 ? nullptr : model.scenes.find(sceneID);
    if (!found || !*found) found = model.scenes.find(model.defaultSceneID);
    if (!found || !*found) {
        // Without a scene nothing can run: end the game with the error instead of leaving a
        // frozen window behind.
        platform::trace("Could not load scene: " + std::to_string(sceneID));
        if (stage && platform::Stage::current() == stage) {
            for (const StageLink& l : stageLinks)
                if (l.type == platform::Event::ENTER_FRAME) stage->removeEventListener(l.type, l.id);
        }
        throw SceneError("Could not load scene: " + std::to_string(sceneID));
    }
    scene = found->get();
    // Built from the description its switch read, when there was one for this scene; else (the
    // first start, a load by name) the files are read now. A description that cannot be read has
    // been logged with its file; the scene goes on with what was read (at worst an empty scene),
    // so the game keeps running.
    const std::optional<SceneDescription> description = std::exchange(sceneToEnterDescription, std::nullopt);
    if (description && description->sceneID == scene->ID)
        scene->load(*description);
    else
        scene->load();

    updateAtlases();
    sceneWidth = scene->sceneWidth;
    sceneHeight = scene->sceneHeight;
    makeSceneBehaviors();
    makeGroups();

    resetSceneListeners();
    allActors.clear();
    actorsPerLayer.clear();
    animatedTiles.clear();
    nextID = 0;

    if (!NO_PHYSICS) initPhysics();
    gravityX = scene->gravityX;
    gravityY = scene->gravityY;

    loadTerrain();
    loadRegions();
    loadTerrainRegions();
    loadActors();
    loadCamera();
    loadJoints();
    loadDeferredActors();
    initSceneBehaviors();
    initActorScripts();
    // Memory of the old scene: freed deterministically by its owners during cleanup.
}

void Engine::updateAtlases() {
    GameModel& model = GameModel::get();
    std::vector<int> wanted;
    auto want = [&wanted](int id) {
        if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) wanted.push_back(id);
    };
    for (const auto& [id, unused] : loadedAtlases) {
        const std::unique_ptr<Atlas>* atlas = model.atlases.find(id);
        if (scene->retainsAtlases || (atlas && *atlas && (*atlas)->allScenes)) want(id);
    }
    if (!scene->retainsAtlases)
        for (int id : scene->atlases) want(id);
    for (const auto& [id, unused] : atlasesToLoad) want(id);
    for (const auto& [id, unused] : atlasesToUnload) std::erase(wanted, id);

    Data* data = Data::instance();
    std::vector<int> drop;
    for (const auto& [id, unused] : loadedAtlases)
        if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) drop.push_back(id);
    for (int id : drop) {
        if (data) data->unloadAtlas(id);
        loadedAtlases.remove(id);
    }
    for (int id : wanted) {
        if (loadedAtlases.find(id)) continue;
        if (data) data->loadAtlas(id);
        loadedAtlases.set(id, id);
    }
    atlasesToLoad.clear();
    atlasesToUnload.clear();
}

void Engine::makeGroups() {
    groups.clear();
    reverseGroups.clear();
    auto add = [this](int id, const std::string& name) {
        auto group = std::make_unique<Group>(id, name);
        reverseGroups[name] = group.get();
        groups.set(id, std::move(group));
    };
    for (const GroupDef& def : GameModel::get().groups) add(def.ID, def.name);
    // Made last, so that it replaces any group of that id or name.
    add(GameModel::REGION_ID, "Regions");
    // A name whose group was replaced under its id must not point at the freed group.
    for (auto it = reverseGroups.begin(); it != reverseGroups.end();) {
        std::unique_ptr<Group>* g = groups.find(it->second->ID);
        if (!g || g->get() != it->second)
            it = reverseGroups.erase(it);
        else
            ++it;
    }
}

void Engine::loadTerrain() {
    initLayers();
    loadTerrainOutlines();
}

void Engine::cleanup() {
    clearDebugDrawing();
    if (master) Utils::removeAllChildren(*master);
    if (hudLayer) Utils::removeAllChildren(*hudLayer);
    destroyBehaviors();
    // Also the containers of layers taken out of the stack, which actors could still be put in.
    for (auto& [id, container] : actorsPerLayer)
        if (container) Utils::removeAllChildren(*container);
    destroyCamera();
    destroyWorldContents();
    destroyPooledActors();
    for (const std::shared_ptr<Layer>& layer : interactiveLayers)
        if (layer && layer->tiles) layer->tiles->clearBitmap();
    destroyLiveActors();
    allActors.clear();
    if (scene) scene->unload();

    clearLayers();
    groups.clear();
    reverseGroups.clear();
    clearTasks();
    resetSceneListeners();
    scene = nullptr;
    Script::lastCreatedActor = nullptr;
    Script::lastCreatedJoint = {};
    joints.clear();
    Script::lastCreatedRegion = nullptr;
    Script::lastCreatedTerrainRegion = nullptr;
    dynamicTiles.clear();
    nativeListeners.clear();
    // The old scene's input edges do not reach the new one; what still waits for a step is
    // applied, so the held keys and buttons stay as the player left them.
    Input::flush();
    debugDrawer = nullptr;
    world.reset();
}

// A switch is under way from its request until the frame that enters the new scene, also when
// its leave transition takes no time (complete at once): a second request in the steps left of
// that frame would be taken as another switch (one restart key press reloading a level twice).
bool Engine::isTransitioning() const {
    return (enter && enter->isActive()) || isTransitioningOut();
}

bool Engine::isTransitioningOut() const {
    return leave != nullptr;
}

// ---- frame loop -----------------------------------------------------------------------------

void Engine::onUpdate() {
    const double t = platform::getTimer();
    double elapsed = t - lastTime;
    if (elapsed >= 200) elapsed = 200;
    acc += elapsed;
    elapsedTime = elapsed;
    if (leave) {
        motion::SimpleActuator::stage_onEnterFrame();
        if (leave->isComplete()) {
            leave->deactivate();
            enterScene();
        }
    } else if (enter && enter->isComplete()) {
        enter->deactivate();
        enter->cleanup();
        enter.reset();
    }
    postUpdate(t);
}

void Engine::postUpdate(double currTime) {
    while (acc > STEP_SIZE) {
        update(STEP_SIZE);
        acc -= STEP_SIZE;
        Input::update();
    }
    lastTime = currTime;
    updateActorsForDrawing();
    draw();
}

void Engine::update(double elapsed) {
    if (!scene) return;
    motion::SimpleActuator::stage_onEnterFrame();
    if (!NO_PHYSICS) updatePhysicsBounds();

    const double x = truncOrZero(Input::mouseX / SCALE);
    const double y = truncOrZero(Input::mouseY / SCALE);
    mouseHeldByPause = paused;
    // A click in the window says the player is there, as the focus back does.
    if (Input::mouseReleased) focusAway = false;
    // A release whose press the paused game kept from the level (a press on the pause menu, held
    // while the menu closed) is nobody's once the pause is over: the level never heard the click
    // begin, so it hears no end of it either.
    if (Input::mousePressed)
        pressHeldByPause = paused;
    else if (Input::mouseReleased && !paused && pressHeldByPause)
        Input::mouseReleased = false;
    if (Input::mousePressed) {
        Script::mpx = x;
        Script::mpy = y;
        invokeListeners(whenMousePressedListeners);
    }
    if (Input::mouseReleased) {
        Script::mrx = x;
        Script::mry = y;
        invokeListeners(whenMouseReleasedListeners);
    }
    if (x != mx || y != my) {
        mx = x;
        my = y;
        invokeListeners(whenMouseMovedListeners);
        if (Input::mouseDown && !Input::mousePressed) invokeListeners(whenMouseDraggedListeners);
    }

    runTasks();
    if (hasKeyPressedListeners) runKeyStates();
    invokeListeners(whenUpdatedListeners, elapsed);
    if (!NO_PHYSICS) stepPhysics();

    updateWorld(elapsed);
    keyPollOccurred = false;
    updateAfterActors();
    updateAnimatedTiles(elapsed);
    if (leave && leave->isActive())
        leave->update(elapsed);
    else if (enter && enter->isActive())
        enter->update(elapsed);
    updateView(elapsed);
}

void Engine::runTasks() {
    // A callback may remove its own task or others, or empty the list: what leaves it lives
    // until the walk ends, so the task is updated through a plain pointer.
    DeferredRelease<std::shared_ptr<TimedTask>>::Walk walk(releasedTasks);
    size_t i = 0;
    while (i < tasks.size()) {
        TimedTask* t = tasks[i].get();
        if (!t || t->done) {
            removeTask(t);
            continue;
        }
        t->update(STEP_SIZE);
        if (t->done)
            removeTask(t);
        else
            ++i;
    }
}

void Engine::clearTasks() {
    releasedTasks.releaseAll(tasks);
}

void Engine::runKeyStates() {
    // Each control's list is held while it runs; the walk over the names goes on from the name
    // it reached, so listeners may add or drop names.
    auto it = whenKeyPressedListeners.begin();
    while (it != whenKeyPressedListeners.end()) {
        const std::string control = it->first;
        std::shared_ptr<ListenerList<bool, bool>> list = it->second;
        const bool p = Input::pressed(control);
        const bool r = Input::released(control);
        if (list && (p || r)) invokeListeners(*list, p, r);
        it = whenKeyPressedListeners.upper_bound(control);
    }
    keyPollOccurred = true;
}

void Engine::focusChanged(bool lost) {
    focusAway = lost;
    if (!whenFocusChangedListeners) return;
    std::shared_ptr<ListenerList<bool>> list = whenFocusChangedListeners;
    invokeListeners(*list, lost);
}

// ---- sounds, tasks --------------------------------------------------------------------------

void Engine::soundFinished(int channelNum) {
    if (channelNum < 0 || static_cast<size_t>(channelNum) >= channels.size() || !channels[channelNum]) return;
    SoundChannel& channel = *channels[channelNum];
    // A listener may start the next sound on this channel; that playback must stay on it.
    const std::shared_ptr<platform::SoundChannel> finished = channel.currentSound;
    if (soundListeners) {
        // Both lists are found (and held) before either runs.
        std::shared_ptr<ListenerList<>> byChannel, bySound;
        if (auto it = soundListeners->byChannel.find(channelNum); it != soundListeners->byChannel.end())
            byChannel = it->second;
        if (auto it = soundListeners->bySound.find(channel.currentClip); it != soundListeners->bySound.end())
            bySound = it->second;
        if (byChannel) invokeListeners(*byChannel);
        if (bySound) invokeListeners(*bySound);
    }
    if (channel.currentSound == finished) channel.currentSound.reset();
}

void Engine::addTask(std::shared_ptr<TimedTask> task) {
    tasks.push_back(std::move(task));
}

void Engine::removeTask(const std::shared_ptr<TimedTask>& task) {
    removeTask(task.get());
}

void Engine::removeTask(const TimedTask* task) {
    for (auto it = tasks.begin(); it != tasks.end(); ++it) {
        if (it->get() == task) {
            releasedTasks.release(std::move(*it));
            tasks.erase(it);
            return;
        }
    }
}

// ---- pause ----------------------------------------------------------------------------------

void Engine::pause() {
    // Only the scene being left is beyond pausing. Under an enter transition the new scene is
    // already loaded and running, and a menu or a focus loss there must stop it like any other.
    if (isTransitioningOut()) return;
    paused = true;
    if (!allActors.isEmpty()) {
        auto keys = allActors.keys();
        while (keys->hasNext())
            if (ActorBase* a = allActors.get(keys->next())) a->pause();
    }
    invokeListeners(whenPausedListeners, true);
}

void Engine::unpause() {
    paused = false;
    if (!allActors.isEmpty()) {
        auto keys = allActors.keys();
        while (keys->hasNext())
            if (ActorBase* a = allActors.get(keys->next())) a->unpause();
    }
    invokeListeners(whenPausedListeners, false);
}

Group* Engine::getGroup(int ID, const ActorBase* actor) {
    if (ID == GameModel::INHERIT_ID && actor) ID = actor->getGroupID();
    std::unique_ptr<Group>* g = groups.find(ID);
    return g ? g->get() : nullptr;
}

Group* Engine::getGroupByName(std::string_view name) {
    if (auto it = reverseGroups.find(name); it != reverseGroups.end() && it->second) return it->second;
    return getGroup(GameModel::ACTOR_ID);
}

void Engine::setOffscreenTolerance(int top, int left, int bottom, int right) {
    paddingTop = top;
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
}

}  // namespace zentrel
