// The first start on the fixture data set and a real (offscreen) stage, and the stage's events
// reaching the engine through the input service.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "EngineStageFixture.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/debug/Stats.h"
#include "graphics/G.h"
#include "input/Input.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "io/MyAssets.h"
#include "io/SceneReader.h"
#include "models/Scene.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

class EngineStartTest : public coretest::EngineStageTest {
protected:
    void SetUp() override {
        coretest::EngineStageTest::SetUp();
        if (!stage) return;
        root = std::make_shared<platform::Sprite>();
        stage->addChild(root);
    }
    Engine& start() { return Engine::create(*root); }
    // Loads a scene and tells which one was built.
    int load(Engine& e, int sceneID) {
        e.loadScene(sceneID);
        return e.scene ? e.scene->ID : -100;
    }

    std::shared_ptr<platform::Sprite> root;
};

}  // namespace

TEST_F(EngineStartTest, StateAfterTheFirstStart) {
    Engine& e = start();
    EXPECT_EQ(Engine::engine, &e);
    EXPECT_EQ(Script::engine, &e);
    EXPECT_TRUE(Engine::started);

    // The root's children, back to front; the bitmap layer of the transitions is not attached.
    ASSERT_EQ(root->numChildren(), 6);
    EXPECT_EQ(root->getChildAt(0), e.colorLayer.get());
    EXPECT_EQ(root->getChildAt(1), e.master.get());
    EXPECT_EQ(root->getChildAt(2), e.hudLayer.get());
    EXPECT_EQ(root->getChildAt(3), e.transitionLayer.get());
    EXPECT_EQ(root->getChildAt(4), e.debugLayer.get());
    EXPECT_EQ(root->getChildAt(5), e.shaderLayer.get());
    EXPECT_EQ(e.transitionBitmapLayer->parent(), nullptr);
    // The root stops taking mouse events while the engine builds, then the input service's
    // gesture recogniser takes them again on it (its children stay out).
    EXPECT_TRUE(root->mouseEnabled);
    EXPECT_FALSE(root->mouseChildren);

    ASSERT_EQ(e.channels.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(e.channels[i]->channelNum, i);
    EXPECT_EQ(e.leave, nullptr);
    EXPECT_EQ(e.acc, 0);
    EXPECT_EQ(e.lastTime, 500);
    EXPECT_EQ(e.shakeIntensity, 0.01);
    EXPECT_EQ(Engine::screenWidth, 864);
    EXPECT_EQ(Engine::screenHeightHalf, 240);
    EXPECT_EQ(Engine::sceneWidth, 64);  // the first scene's

    // The atlases active at start (0 for all scenes, 2 by its start flag; 1's allScenes="false"
    // decides over its start flag) and the first scene's own (1, 3, 2), each loaded once and
    // mapped to itself; the request is used up.
    std::vector<std::pair<int, int>> loaded(e.loadedAtlases.begin(), e.loadedAtlases.end());
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(e.atlasesToLoad.empty());

    // Every game attribute of the game model, the containers shared with it.
    const platform::ValueMap& initial = GameModel::get().gameAttributes;
    ASSERT_EQ(e.gameAttributes.size(), initial.size());
    for (const auto& [name, value] : initial) EXPECT_EQ(e.gameAttributes.get(name), value) << name;
    e.getGameAttribute("level status").listRef()->push_back(platform::Value("changed"));
    EXPECT_EQ(initial.get("level status").listRef()->back(), platform::Value("changed"));

    // Controls: the two internal ones and the manifest's.
    const Input::ControlMap& controls = Input::getControlMap();
    EXPECT_EQ(controls.at("iSHIFT"), (std::vector<int32_t>{16}));
    EXPECT_EQ(controls.at("iCTRL"), (std::vector<int32_t>{17}));
    EXPECT_EQ(controls.at("the menu"), (std::vector<int32_t>{32, 13, 27}));
    EXPECT_TRUE(Input::isEnabled());

    // The first scene was built, and its focus list exists.
    ASSERT_NE(e.scene, nullptr);
    EXPECT_EQ(e.scene->ID, 10);
    EXPECT_NE(e.whenFocusChangedListeners, nullptr);
}

TEST_F(EngineStartTest, TheFirstStartStartsTheFadeIn) {
    class Fade : public Transition {
    public:
        Fade() : Transition(0.5) {}
        void start() override { active = true; }
    };
    Engine::createFadeIn = [] { return std::make_unique<Fade>(); };
    Engine& e = start();
    ASSERT_NE(e.enter, nullptr);
    EXPECT_TRUE(e.enter->isActive());
    EXPECT_EQ(e.enter->duration, 0.5);
    EXPECT_TRUE(e.isTransitioning());
    e.pause();  // the first scene runs under the fade-in, and pauses
    EXPECT_TRUE(e.isPaused());
    e.unpause();
}

TEST_F(EngineStartTest, UnknownScenesFallBackToTheDefaultAndAMissingDefaultIsFatal) {
    Engine& e = start();
    EXPECT_EQ(load(e, 999), 10);
    EXPECT_EQ(load(e, -1), 10);
    EXPECT_EQ(load(e, 53), 53);

    GameModel::get().scenes.remove(10);
    log.clear();
    EXPECT_THROW(e.loadScene(999), SceneError);
    EXPECT_TRUE(log.contains("Could not load scene: 999"));
    EXPECT_EQ(e.scene, nullptr);
}

TEST_F(EngineStartTest, TheStageDrivesTheFrameLoop) {
    Engine& e = Engine::create(*root);
    clock.advance(50);
    EXPECT_TRUE(stage->runFrame());
    EXPECT_EQ(e.acc, 10);
}

TEST_F(EngineStartTest, StageEventsReachTheEngineThroughTheInputService) {
    Engine& e = start();
    std::vector<std::string> heard;
    e.whenMousePressedListeners.add(
        [&](auto&) { heard.push_back("pressed " + std::to_string(int(Script::mpx))); });
    e.whenAnyKeyPressedListeners.add(
        [&](const KeyEvent& k, auto&) { heard.push_back("any key " + std::to_string(k.keyCode)); });
    e.whenFocusChangedListeners->add([&](bool lost, auto&) { heard.push_back(lost ? "lost" : "back"); });
    auto jump = std::make_shared<ListenerList<bool, bool>>();
    jump->add([&](bool p, bool r, auto&) {
        heard.push_back(std::string("up ") + (p ? "p" : "") + (r ? "r" : ""));
    });
    e.whenKeyPressedListeners["up"] = jump;
    e.hasKeyPressedListeners = true;

    stage->injectMouse("mouseMove", 300, 200);
    clock.advance(11);
    ASSERT_TRUE(stage->runFrame());  // one step; its end rescales the pointer
    stage->injectMouse("mouseDown", 300, 200);
    stage->injectKey(true, 38);
    clock.advance(30);  // three steps: the edges are seen by the first only
    ASSERT_TRUE(stage->runFrame());
    platform::Event lost(platform::Event::DEACTIVATE);
    stage->dispatchEvent(lost);
    platform::Event back(platform::Event::ACTIVATE);
    stage->dispatchEvent(back);
    EXPECT_EQ(heard, (std::vector<std::string>{"any key 38", "pressed 300", "up p", "lost", "back"}));
    EXPECT_FALSE(e.isPaused());
}

TEST_F(EngineStartTest, SimulatedKeysReachKeyStateListenersOnlyAfterTheStepsPoll) {
    Engine& e = start();
    int runs = 0;
    auto list = std::make_shared<ListenerList<bool, bool>>();
    list->add([&](bool p, bool r, auto&) { ++runs; });
    e.whenKeyPressedListeners["up"] = list;
    e.keyPollOccurred = false;
    Input::simulateKeyPress("up");
    EXPECT_EQ(runs, 0);
    Input::update();  // the release reaches a later step than the press
    e.keyPollOccurred = true;
    Input::simulateKeyRelease("up");
    EXPECT_EQ(runs, 1);
}

TEST_F(EngineStartTest, ForcedWindowedToggleResetsTheRootAndTheScreenStatics) {
    Engine& e = start();
    root->scaleX = root->scaleY = 2;
    root->x = 30;
    e.toggleFullscreen(true);
    EXPECT_FALSE(e.isFullScreen);
    EXPECT_FALSE(e.isInFullScreen());
    EXPECT_EQ(root->scaleX, 1);
    EXPECT_EQ(root->x, 0);
    EXPECT_EQ(Engine::screenScaleX, 1);
    EXPECT_EQ(Engine::screenScaleY, 1);
    EXPECT_EQ(Engine::screenOffsetX, 0);
    EXPECT_EQ(Engine::screenOffsetY, 0);
    // Going to full screen refits the root object; any other root is an error.
    EXPECT_THROW(e.toggleFullscreen(), ScriptError);
}

// The readers and the drawing context below the engine reach it through hooks the engine sets
// before the first data load: scene outlines are split into convex pieces, fonts have glyphs,
// and the drawing context follows the camera.
TEST_F(EngineStartTest, TheEngineInstallsTheHooksOfTheCodeBelowIt) {
    Engine& e = start();
    ASSERT_TRUE(SceneReader::decomposePolygon);
    // An L shape: one reflex corner, so two convex pieces covering its area of 3 unit squares.
    const std::vector<Vec2> ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_TRUE(SceneReader::decomposePolygon(ell, [&](const std::vector<Vec2>& p) { pieces.push_back(p); }));
    ASSERT_EQ(pieces.size(), 2u);
    double area = 0;
    for (const auto& p : pieces)
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2& a = p[i];
            const Vec2& b = p[(i + 1) % p.size()];
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    EXPECT_DOUBLE_EQ(std::abs(area), 300);

    ASSERT_NE(e.g, nullptr);
    ASSERT_NE(e.g->defaultFont, nullptr);
    Engine::cameraX = -30;
    Engine::cameraY = -12;
    ASSERT_TRUE(G::cameraOffset);
    EXPECT_EQ(G::cameraOffset().x, -30);
    EXPECT_EQ(G::cameraOffset().y, -12);
    Engine::cameraX = Engine::cameraY = 0;
}

TEST_F(EngineStartTest, TogglingShadersForTheHUDSwapsItWithThePassesAndBack) {
    Engine& e = start();
    std::vector<platform::DisplayObject*> before;
    for (int i = 0; i < root->numChildren(); ++i) before.push_back(root->getChildAt(i));
    e.toggleShadersForHUD();
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), e.hudLayer.get()) << "the HUD above everything";
    EXPECT_EQ(root->getChildAt(2), e.shaderLayer.get());
    e.toggleShadersForHUD();
    for (int i = 0; i < root->numChildren(); ++i) EXPECT_EQ(root->getChildAt(i), before[i]) << i;
}

TEST_F(EngineStartTest, ThePerformanceOverlayExistsOnlyWhenTheConsoleIsShown) {
    Engine& off = start();
    EXPECT_EQ(off.stats, nullptr);
    EXPECT_TRUE(off.getProperty("stats").isNull());
    Engine::destroy();

    MyAssets::showConsole = true;
    Engine& on = start();
    MyAssets::showConsole = false;
    ASSERT_NE(on.stats, nullptr);
    EXPECT_TRUE(on.stats->alignRight);
    // Over the game's own display objects: the stage's last child.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), on.stats.get());
    EXPECT_EQ(on.getProperty("stats").objectRef().get(), on.stats.get());
    on.stats->y = 33;
    on.toggleFullscreen(true);
    EXPECT_EQ(on.stats->x, stage->stageWidth() - Stats::GRAPH_WIDTH);
    EXPECT_EQ(on.stats->y, 0);
}

TEST_F(EngineStartTest, SdlFingerEventsReachTheMultiTouchListeners) {
    struct Case {
        bool supported;
        const char* name;
    } cases[] = {{true, "touch device"}, {false, "no touch device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Stage::assumeTouchSupport(c.supported);
        Engine& e = start();
        platform::Stage::assumeTouchSupport(false);
        std::vector<std::string> seen;
        auto record = [&](const char* what) {
            return [&seen, what](const platform::TouchEvent& t, auto&) {
                seen.push_back(std::string(what) + " " + std::to_string(t.touchPointID) + " " +
                               std::to_string(static_cast<int>(t.stageX)));
            };
        };
        e.whenMTStartListeners.add(record("start"));
        e.whenMTDragListeners.add(record("drag"));
        e.whenMTEndListeners.add(record("end"));
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.tfinger.fingerId = 3;
            ev.tfinger.x = 0.5f;
            ev.tfinger.y = 0.25f;
            stage->handleSDLEvent(&ev);
        }
        const std::string x = std::to_string(stage->stageWidth() / 2);
        if (c.supported) {
            EXPECT_EQ(seen, (std::vector<std::string>{"start 3 " + x, "drag 3 " + x, "end 3 " + x}));
            EXPECT_TRUE(Input::multiTouchPoints.has_value());
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_FALSE(Input::multiTouchPoints.has_value());
        }
        EXPECT_EQ(Input::numTouches, 0);
        Engine::destroy();
        Input::resetState();
    }
}

TEST_F(EngineStartTest, AQuickMouseDragOverTheGameIsASwipe) {
    start();
    ASSERT_TRUE(Input::isEnabled());
    auto send = [&](Uint32 type, int x, int ms) {
        clock.set(ms);
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = 200;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = 200;
        }
        stage->handleSDLEvent(&ev);
    };
    send(SDL_MOUSEBUTTONDOWN, 400, 1000);
    send(SDL_MOUSEMOTION, 380, 1020);
    send(SDL_MOUSEMOTION, 360, 1040);
    send(SDL_MOUSEMOTION, 340, 1060);
    send(SDL_MOUSEBUTTONUP, 340, 1065);
    EXPECT_EQ(Input::swipeDirection, 0);  // left
    Input::update();
    EXPECT_TRUE(Input::swipedLeft);
}

TEST_F(EngineStartTest, AVirtualGameControllerDrivesMappedControlsAndTheMappingIsSaved) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorrim-pads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ::setenv("VORRIM_SAVE_DIR", dir.c_str(), 1);
    Engine& e = start();
    // The offscreen window never has the focus that gamepad events otherwise need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Input::enableJoystick();
    ASSERT_TRUE(Input::_joystickEnabled);
    Input::define("jump", {32});
    Input::define("down", {40});
    Input::mapJoystickButton("0, 0", "jump");        // the first button
    Input::mapJoystickButton("0, +axis 1", "down");  // the left stick pushed down
    std::vector<std::string> pressed;
    e.whenAnyGamepadPressedListeners.add([&](const std::string& id, auto&) { pressed.push_back(id); });

    SDL_JoystickSetVirtualButton(pad, 0, 1);
    SDL_JoystickSetVirtualAxis(pad, 1, 16384);
    SDL_JoystickUpdate();
    clock.advance(11);  // a step sees the presses, so the release below is not held back for one
    ASSERT_TRUE(stage->runFrame());
    EXPECT_TRUE(Input::check("jump"));
    EXPECT_TRUE(Input::check("down"));
    EXPECT_NEAR(Input::getButtonPressure("down"), 0.5, 0.001);
    EXPECT_EQ(pressed, (std::vector<std::string>{"0, +axis 1", "0, 0"}));  // SDL sends the axis first
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    SDL_JoystickUpdate();
    ASSERT_TRUE(stage->runFrame());
    EXPECT_FALSE(Input::check("jump"));

    // The mapping goes through the save storage and comes back.
    Input::setJoySensitivity(0.25);
    Input::saveJoystickConfig("pad");
    Input::clearJoystickConfig();
    Input::loadJoystickConfig("pad");
    EXPECT_EQ(Input::_joyControlMap,
              (std::map<std::string, std::string>{{"0, 0", "jump"}, {"0, +axis 1", "down"}}));
    EXPECT_EQ(Input::joySensitivity, 0.25);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ::unsetenv("VORRIM_SAVE_DIR");
    std::filesystem::remove_all(dir);
}
