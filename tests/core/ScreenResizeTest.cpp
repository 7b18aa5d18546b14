// The engine keeps the game fitted to the stage it is shown on: switching to full screen fits it
// to the size the switch was granted, a size that arrives later is fitted when it comes, and the
// picture drawn, the screen statics and the mouse mapping all follow the fit.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "EngineStageFixture.h"
#include "core/Engine.h"
#include "core/Transition.h"
#include "core/Universal.h"
#include "input/Input.h"
#include "io/Data.h"
#include "io/MyAssets.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

constexpr int kGameWidth = 864, kGameHeight = 480;
constexpr uint32_t kGame = 0x3366CC;  // the colour the whole game area is painted

class ScreenResizeTest : public coretest::EngineStageTest {
protected:
    void SetUp() override {
        coretest::EngineStageTest::SetUp();
        if (!stage) return;
        clock.set(0);
        // No fade-in over the first scene: the picture shows the game's area at once.
        Engine::createFadeIn = []() -> std::unique_ptr<Transition> { return nullptr; };
        // The root object fits itself to the window when it is put on the stage.
        auto made = std::make_shared<Universal>();
        root = made.get();
        stage->addChild(made);
        engine = &Engine::create(*root);
        // The game's area, painted over the scene, so that the picture shows where it went.
        auto paint = std::make_shared<platform::Shape>();
        paint->graphics.beginFill(kGame);
        paint->graphics.drawRect(0, 0, kGameWidth, kGameHeight);
        paint->graphics.endFill();
        engine->hudLayer->addChild(paint);
    }
    void TearDown() override {
        coretest::EngineStageTest::TearDown();
        Universal::createEngine = nullptr;
    }
    SDL_Window* window() const { return static_cast<SDL_Window*>(stage->nativeWindow()); }

    // The game fitted to the stage as it is now: scaled to fit, centred between bars, the screen
    // statics and the mouse mapping with it, and the picture drawn that way.
    void expectFittedToTheStage() {
        const int W = stage->stageWidth(), H = stage->stageHeight();
        const double scale = std::min(double(W) / kGameWidth, double(H) / kGameHeight);
        const double x = (W - kGameWidth * scale) / 2, y = (H - kGameHeight * scale) / 2;
        EXPECT_DOUBLE_EQ(root->scaleX, scale);
        EXPECT_DOUBLE_EQ(root->scaleY, scale);
        EXPECT_DOUBLE_EQ(root->x, x);
        EXPECT_DOUBLE_EQ(root->y, y);
        EXPECT_DOUBLE_EQ(Engine::screenScaleX, scale);
        EXPECT_DOUBLE_EQ(Engine::screenScaleY, scale);
        EXPECT_EQ(Engine::screenOffsetX, static_cast<int>(x));
        EXPECT_EQ(Engine::screenOffsetY, static_cast<int>(y));

        // The pointer at the game's centre on the screen is at the game's centre.
        stage->injectMouse(platform::MouseEvent::MOUSE_MOVE, x + kGameWidth / 2 * scale,
                           y + kGameHeight / 2 * scale);
        stage->runFrame();
        Input::update();
        EXPECT_NEAR(Input::mouseX, kGameWidth / 2, 1);
        EXPECT_NEAR(Input::mouseY, kGameHeight / 2, 1);

        const auto picture = stage->readPixels();
        ASSERT_EQ(picture->width(), W);
        ASSERT_EQ(picture->height(), H);
        auto at = [&](double px, double py) {
            return picture->getPixel32(static_cast<int>(px), static_cast<int>(py)) & 0xFFFFFF;
        };
        // The game's four corners, just inside.
        const std::pair<int, int> corners[] = {
            {1, 1}, {kGameWidth - 2, 1}, {1, kGameHeight - 2}, {kGameWidth - 2, kGameHeight - 2}};
        for (auto [gx, gy] : corners)
            EXPECT_EQ(at(x + (gx + 0.5) * scale, y + (gy + 0.5) * scale), kGame) << gx << "," << gy;
        // The bars, where there are any.
        if (y >= 1) {
            EXPECT_EQ(at(W / 2, 0), 0u);
            EXPECT_EQ(at(W / 2, H - 1), 0u);
        }
        if (x >= 1) {
            EXPECT_EQ(at(0, H / 2), 0u);
            EXPECT_EQ(at(W - 1, H / 2), 0u);
        }
    }

    Universal* root = nullptr;
    Engine* engine = nullptr;
};

TEST_F(ScreenResizeTest, FullScreenFitsTheGameToTheGrantedScreenAndLeavingRestoresTheWindow) {
    expectFittedToTheStage();
    engine->toggleFullscreen();
    ASSERT_TRUE(engine->isInFullScreen());
    EXPECT_EQ(stage->stageWidth(), static_cast<int>(platform::Stage::screenResolutionX()));
    EXPECT_EQ(stage->stageHeight(), static_cast<int>(platform::Stage::screenResolutionY()));
    expectFittedToTheStage();

    engine->toggleFullscreen();
    ASSERT_FALSE(engine->isInFullScreen());
    EXPECT_EQ(stage->stageWidth(), kGameWidth);
    EXPECT_EQ(stage->stageHeight(), kGameHeight);
    EXPECT_EQ(root->scaleX, 1);
    expectFittedToTheStage();
}

TEST_F(ScreenResizeTest, ASizeThatArrivesLaterIsFittedWhenItComes) {
    // As a window system that gives the window its size after the game placed itself: the stage
    // has the new size at once, and the game is fitted to it by the next frame.
    struct Case {
        int width, height;
        const char* shape;
    } cases[] = {{1296, 720, "the game's own shape"},
                 {1000, 700, "bars above and below"},
                 {1200, 480, "bars left and right"},
                 {640, 360, "smaller than the game"},
                 {kGameWidth, kGameHeight, "the game's own size again"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        SDL_SetWindowSize(window(), c.width, c.height);
        ASSERT_EQ(stage->stageWidth(), c.width);
        ASSERT_EQ(stage->stageHeight(), c.height);
        stage->runFrame();
        expectFittedToTheStage();
    }

    // Full screen from a window of another size, and back: the window gets its size and its fit
    // again (fitted at the next frame, as any size that comes).
    SDL_SetWindowSize(window(), 1296, 720);
    stage->runFrame();
    expectFittedToTheStage();
    engine->toggleFullscreen();
    ASSERT_TRUE(engine->isInFullScreen());
    expectFittedToTheStage();
    engine->toggleFullscreen();
    ASSERT_FALSE(engine->isInFullScreen());
    EXPECT_EQ(stage->stageWidth(), 1296);
    EXPECT_EQ(stage->stageHeight(), 720);
    stage->runFrame();
    expectFittedToTheStage();
}

}  // namespace
