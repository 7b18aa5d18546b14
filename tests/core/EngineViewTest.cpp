// The camera's clamping to the scene and the screen shake's timing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "core/Engine.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

class ViewEngine : public Engine {
public:
    explicit ViewEngine(platform::DisplayObjectContainer& root) : Engine(root, false) {
        master = std::make_shared<platform::Sprite>();
        debugLayer = std::make_shared<platform::Sprite>();
    }
    using Engine::updateView;
};

class EngineViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = {Engine::screenWidth, Engine::screenHeight, Engine::sceneWidth, Engine::sceneHeight};
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        Engine::screenWidthHalf = 432;
        Engine::screenHeightHalf = 240;
        Engine::SCALE = 1;
        engine = std::make_unique<ViewEngine>(root);
    }
    void TearDown() override {
        engine.reset();
        Engine::screenWidth = saved[0];
        Engine::screenHeight = saved[1];
        Engine::sceneWidth = saved[2];
        Engine::sceneHeight = saved[3];
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::DEBUG_DRAW = false;
    }
    std::array<int, 4> saved{};
    platform::Sprite root;
    std::unique_ptr<ViewEngine> engine;
};

}  // namespace

TEST_F(EngineViewTest, TheCameraCentresTheViewAndStaysInsideTheScene) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int sceneW, sceneH;
        double scale, x, y;
        double cameraX, cameraY;
    } cases[] = {
        {2000, 1000, 1, 0, 0, 0, 0},                // top-left corner: no offset
        {2000, 1000, 1, 1000, 500, -568, -260},     // inside: centred
        {2000, 1000, 1, -1000, -500, -568, -260},   // the sign of the point is dropped
        {2000, 1000, 1, 2000, 1000, -1136, -520},   // bottom-right corner: clamped to the edge
        {2000, 1000, 1, 5000, 5000, -1136, -520},   // beyond the scene
        {2000, 1000, 2, 1000, 500, -1136, -520},    // offsets are in scaled pixels
        {2000, 1000, 2, 2000, 1000, -2272, -1040},  //
        {864, 480, 1, 700, 400, 0, 0},              // the screen's size: never moves
        {500, 300, 1, 400, 250, 0, 0},              // smaller than the screen: from its top-left
        {2000, 1000, 1, nan, nan, 0, 0},            // not a number: no offset
    };
    for (const Case& c : cases) {
        Engine::sceneWidth = c.sceneW;
        Engine::sceneHeight = c.sceneH;
        Engine::SCALE = c.scale;
        engine->moveCamera(c.x, c.y);
        EXPECT_EQ(Engine::cameraX, c.cameraX) << c.sceneW << " " << c.scale << " " << c.x;
        EXPECT_EQ(Engine::cameraY, c.cameraY) << c.sceneH << " " << c.scale << " " << c.y;
    }
}

TEST_F(EngineViewTest, TheCameraActorIsPlacedAtThePoint) {
    enginetest::TestActor cam;
    engine->camera = &cam;
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 1000;
    engine->moveCamera(-300, 720);
    EXPECT_EQ(cam.realX, -300);
    EXPECT_EQ(cam.realY, 720);
    engine->camera = nullptr;
}

// The view centres on the actor's box, not on its corner, and is clamped like any camera move.
TEST_F(EngineViewTest, FollowingAnActorCentresTheViewOnItsBox) {
    enginetest::TestActor cam, hero;
    engine->camera = &cam;
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 1000;
    struct Case {
        double colX, colY, w, h;
        double cameraX, cameraY;
    } cases[] = {
        {980, 480, 40, 40, -568, -260},      // centre (1000, 500)
        {1000, 500, 0, 0, -568, -260},       // no size: the corner is the centre
        {1900, 900, 100, 100, -1136, -520},  // near the far corner: clamped
        {0, 0, 32, 32, 0, 0},                // near the origin: no offset
    };
    for (const Case& c : cases) {
        hero.colX = c.colX;
        hero.colY = c.colY;
        hero.cacheWidth = c.w;
        hero.cacheHeight = c.h;
        engine->cameraFollow(&hero, false, true);
        EXPECT_EQ(Engine::cameraX, c.cameraX) << c.colX;
        EXPECT_EQ(Engine::cameraY, c.cameraY) << c.colY;
        EXPECT_EQ(cam.realX, c.colX + c.w / 2);
        EXPECT_EQ(cam.realY, c.colY + c.h / 2);
    }
    Engine::cameraX = -7;
    engine->cameraFollow(nullptr);
    EXPECT_EQ(Engine::cameraX, -7);
    engine->camera = nullptr;
}

// Scripts reach the camera and the shake by name.
TEST_F(EngineViewTest, TheViewOperationsAnswerByName) {
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 1000;
    engine->callMethod("moveCamera", {platform::Value(1000.0), platform::Value(500)});
    EXPECT_EQ(Engine::cameraX, -568);
    EXPECT_EQ(Engine::cameraY, -260);
    engine->callMethod("shakeScreen", {platform::Value(0.1), platform::Value(0.25)});
    EXPECT_TRUE(engine->isShaking);
    EXPECT_EQ(engine->shakeTimer, 250);
    EXPECT_EQ(engine->shakeIntensity, 0.1);
    engine->master->x = 5;
    engine->callMethod("stopShakingScreen", {});
    EXPECT_FALSE(engine->isShaking);
    EXPECT_EQ(engine->master->x, 0);
}

TEST_F(EngineViewTest, AShakeMovesTheSceneLayersForItsTimeThenPutsThemBack) {
    // (duration s, steps that move the layers before the one that ends the shake)
    struct Case {
        double duration;
        int movingSteps;
    } cases[] = {{0.05, 4}, {0.25, 24}, {0.055, 5}, {0.01, 0}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        engine->shakeScreen(0.05, c.duration);
        EXPECT_EQ(engine->shakeTimer, static_cast<int>(1000 * c.duration));
        for (int s = 0; s < c.movingSteps; ++s) {
            engine->updateView(10);
            ASSERT_TRUE(engine->isShaking) << c.duration << " step " << s;
            EXPECT_LE(std::abs(engine->master->x), 0.05 * 864);
            EXPECT_LE(std::abs(engine->master->y), 0.05 * 480);
        }
        engine->master->x = engine->master->y = 7;  // the ending step must put them back
        engine->updateView(10);
        EXPECT_FALSE(engine->isShaking) << c.duration;
        EXPECT_EQ(engine->master->x, 0);
        EXPECT_EQ(engine->master->y, 0);
        EXPECT_EQ(engine->shakeTimer, 0);
    }
}

TEST_F(EngineViewTest, AShakeIsScaledAndCanBeStoppedOrReplaced) {
    Engine::SCALE = 2;
    engine->shakeScreen(0.5, 10);
    double largest = 0;
    for (int s = 0; s < 200; ++s) {
        engine->updateView(10);
        EXPECT_LE(std::abs(engine->master->x), 0.5 * 864 * 2);
        largest = std::max(largest, std::abs(engine->master->x));
    }
    // Scaled offsets reach beyond the unscaled bound in 200 uniform draws.
    EXPECT_GT(largest, 0.5 * 864);

    engine->shakeScreen(0.1, 0.02);  // replaces the running one
    EXPECT_EQ(engine->shakeTimer, 20);
    EXPECT_EQ(engine->shakeIntensity, 0.1);
    engine->stopShakingScreen();
    EXPECT_FALSE(engine->isShaking);
    EXPECT_EQ(engine->master->x, 0);
    EXPECT_EQ(engine->master->y, 0);
}

TEST_F(EngineViewTest, TheDebugLayerFollowsTheCameraOnlyWhenDebugDrawingWithPhysics) {
    Engine::cameraX = -40;
    Engine::cameraY = -25;
    engine->updateView(10);
    EXPECT_EQ(engine->debugLayer->x, 0);
    Engine::DEBUG_DRAW = true;
    Engine::NO_PHYSICS = true;
    engine->updateView(10);
    EXPECT_EQ(engine->debugLayer->x, 0);
    Engine::NO_PHYSICS = false;
    engine->updateView(10);
    EXPECT_EQ(engine->debugLayer->x, -40);
    EXPECT_EQ(engine->debugLayer->y, -25);
}
