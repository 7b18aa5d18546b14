// The display settings scene (51) on the real engine, the game's data and a real window: its keys
// reach it through the stage, and the window's size, full screen, the root's scale and the screen
// effect are read back from the window and the engine after each step.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../GameFixture.h"
#include "core/Engine.h"
#include "core/Universal.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace {

using zentrel::Engine;

constexpr int kDisplayScene = 51;
using gamerules::kKeyX;
using gamerules::kKeyZ;

// The game as the program starts it: the root object fitted to the window, the engine on the
// stage's frames and input. Scene 51 is entered straight away.
class DisplaySettings : public gamerules::GameFixture {
protected:
    void SetUp() override {
        using namespace zentrel;
        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr);
        Data::reset();
        Input::resetState();
        fixtures::installLibrary(ZENTREL_SOURCE_DIR);
        EngineConfig::IMG_BASE = "1x";
        platform::Random::seed(1);
        clock.install();
        Engine::stage = stage.get();  // the engine takes the window's frames and input
        Engine::paused = false;
        Engine::createFadeIn = [] { return nullptr; };
        Universal::createEngine = [](Universal&) {};  // the engine is made below
        auto made = std::make_shared<Universal>();
        universal = made.get();
        stage->addChild(made);
        engine = std::make_unique<Engine>(*universal, false);
        engine->begin(kDisplayScene);
        universal->addChild(engine->shaderLayer);  // as the program's start puts it
        tick();
        ASSERT_EQ(engine->scene->ID, kDisplayScene);
    }
    void TearDown() override {
        engine.reset();
        Engine::stage = nullptr;
        GameFixture::TearDown();
        zentrel::Universal::createEngine = nullptr;
    }

    // One frame of the window: its events, then the engine's step on the fake clock.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advance(engine->acc > 0 ? 10 : 11);
            stage->runFrame();
        }
    }
    void key(int code, bool down) {
        stage->injectKey(down, code);
        tick(2);
    }
    void tap(int code) {
        key(code, true);
        key(code, false);
    }
    void clickAt(double x, double y) {
        stage->injectMouse(platform::MouseEvent::MOUSE_DOWN, x, y);
        tick();
        stage->injectMouse(platform::MouseEvent::MOUSE_UP, x, y);
        tick(2);
    }
    bool big() const { return zentrel::Script::getValueForScene("SceneEvents_51", "_big").asBool(); }
    size_t passes() const { return engine->shaders ? engine->shaders->size() : 0; }

    zentrel::Universal* universal = nullptr;
};

struct Step {
    const char* what;
    int key;            // tapped, or let go when it is held
    int width, height;  // the window's size afterwards; 0: the screen's (full screen)
    double scale;       // the root's scale and the engine's screen scale; 0: the engine's fit
    bool big;
};

TEST_F(DisplaySettings, ItsKeysSwitchTheWindowsSizeScaleAndFullScreen) {
    const int W = static_cast<int>(platform::Stage::screenResolutionX());
    const int H = static_cast<int>(platform::Stage::screenResolutionY());
    ASSERT_GT(W, 0);
    EXPECT_TRUE(big()) << "the scene starts in the large mode whatever the window";
    // Held down, action1 does nothing yet.
    key(kKeyZ, true);
    tick(5);
    EXPECT_TRUE(big());
    EXPECT_DOUBLE_EQ(universal->scaleX, 1.0);
    const Step steps[] = {
        {"the release selects the small mode, though the window has that size", kKeyZ, 864, 480, 1.0, false},
        {"the next, the large one", kKeyZ, 1296, 720, 1.5, true},
        {"action2 in the large mode: full screen", kKeyX, 0, 0, 0, true},
        {"again: the large window back", kKeyX, 1296, 720, 1.5, true},
        {"action1: small", kKeyZ, 864, 480, 1.0, false},
        {"action2 in the small mode: small, then full screen", kKeyX, 0, 0, 0, false},
        {"again: the small window back", kKeyX, 864, 480, 1.0, false},
    };
    bool held = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (held)
            key(s.key, false);
        else
            tap(s.key);
        held = false;
        tick(2);  // the window's own resize reaches the engine
        EXPECT_EQ(big(), s.big);
        const bool full = s.width == 0;
        EXPECT_EQ(engine->isInFullScreen(), full);
        EXPECT_EQ(stage->displayState() == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE, full);
        EXPECT_EQ(stage->stageWidth(), full ? W : s.width);
        EXPECT_EQ(stage->stageHeight(), full ? H : s.height);
        if (!full) {
            EXPECT_DOUBLE_EQ(universal->scaleX, s.scale);
            EXPECT_DOUBLE_EQ(universal->scaleY, s.scale);
            EXPECT_DOUBLE_EQ(Engine::screenScaleX, s.scale);
            EXPECT_DOUBLE_EQ(Engine::screenScaleY, s.scale);
            // The picture is the window's, the whole game scaled into it.
            const auto picture = stage->readPixels();
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), s.width);
            EXPECT_EQ(picture->height(), s.height);
            EXPECT_EQ(picture->getPixel32(s.width - 2, s.height - 2) & 0xFFFFFF, 0x0B0A10u)
                << "the scene's fill reaches the window's far corner";
        }
    }
}

TEST_F(DisplaySettings, ClicksPutOneGreyPassOverTheScreen) {
    auto centre = [&] { return stage->readPixels()->getPixel32(432, 240) & 0xFFFFFF; };
    EXPECT_EQ(passes(), 0u);
    EXPECT_EQ(centre(), 0x0B0A10u) << "the scene's own fill";
    clickAt(400, 240);
    EXPECT_EQ(passes(), 1u);
    // Luma of (11, 10, 16) with the weights 0.299, 0.587, 0.114: 11.
    EXPECT_EQ(centre(), 0x0B0B0Bu);
    clickAt(100, 100);
    EXPECT_EQ(passes(), 1u) << "a second click replaces the pass rather than stacking one";
    EXPECT_EQ(centre(), 0x0B0B0Bu);
}

}  // namespace
