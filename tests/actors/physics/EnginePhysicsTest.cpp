// The engine's physics seams: the world made at scene load, its screen rectangle moved with the
// camera, and the step in its place in the fixed step.

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "actors/physics/B2DebugDraw.h"
#include "core/Engine.h"
#include "models/Scene.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

namespace zentrel::test {
namespace {

// Lifts initPhysics and updatePhysicsBounds to public, so a test can make the world and move its
// rectangle without loading a scene through the engine.
class PhysicsEngine : public Engine {
public:
    explicit PhysicsEngine(platform::DisplayObjectContainer& root) : Engine(root, false) {}
    using Engine::initPhysics;
    using Engine::updatePhysicsBounds;
};

// The camera, scale and screen settings are static and outlive each engine, so SetUp saves them
// before it puts in known values and TearDown writes them back.
class EnginePhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = {Engine::SCALE, Engine::cameraX, Engine::cameraY, Engine::screenWidth, Engine::screenHeight};
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::DEBUG_DRAW = false;
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        savedMap = GameModel::collisionMap;
        // Groups 0 to 4 all collide with each other; a body in a higher group would index past
        // this table.
        GameModel::collisionMap.assign(5, std::vector<bool>(5, true));
        clock.install();
        engine = std::make_unique<PhysicsEngine>(root);
        // Starts the engine's time at the fake clock's, so the first onUpdate counts only what the
        // test advances.
        engine->lastTime = clock.time();
        engine->debugLayer = std::make_shared<platform::Sprite>();
        scene.gravityX = 0;
        scene.gravityY = 10;
        // The engine gets a plain pointer to the fixture's scene, which must outlive it; TearDown
        // destroys the engine while the scene still stands.
        engine->scene = &scene;
    }
    void TearDown() override {
        engine.reset();
        GameModel::collisionMap = savedMap;
        Engine::SCALE = saved.scale;
        Engine::cameraX = saved.cx;
        Engine::cameraY = saved.cy;
        Engine::screenWidth = saved.w;
        Engine::screenHeight = saved.h;
        Engine::paddingLeft = Engine::paddingRight = Engine::paddingTop = Engine::paddingBottom = 0;
        Engine::DEBUG_DRAW = false;
    }
    // A 1 x 1 box falling from (10, 10) in the engine's world.
    PhysicsBody dropBox(TestOwner& owner) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = {10, 10};
        PhysicsBody body = engine->world->createBody(def, &owner);
        body.createFixture(boxFixture(0.5, 0.5), &owner);
        // Origin and size describe the same square as the fixture: from half a unit before the
        // position to half a unit after it, on both axes.
        body.setOrigin({-0.5, -0.5});
        body.setSize({1, 1});
        return body;
    }
    // SetUp fills this by position from a braced list, so the order of the fields must match that
    // list.
    struct Saved {
        double scale, cx, cy;
        int w, h;
    } saved{};
    std::vector<std::vector<bool>> savedMap;
    platform::FakeClock clock{1000};
    platform::Sprite root;
    Scene scene{10, "physics scene"};
    std::unique_ptr<PhysicsEngine> engine;
};

TEST_F(EnginePhysicsTest, SceneLoadMakesAWorldWithTheScenesGravityAndTheScreenRectangle) {
    scene.gravityX = 2;
    scene.gravityY = -3;
    // Switched on beforehand, so the check below shows that initPhysics itself turns it off.
    PhysicsWorld::continuousPhysics = true;
    engine->initPhysics();
    ASSERT_TRUE(engine->world);
    EXPECT_EQ(engine->world->getGravity().x, 2);
    EXPECT_EQ(engine->world->getGravity().y, -3);
    EXPECT_FALSE(engine->world->getAllowSleeping());
    EXPECT_FALSE(PhysicsWorld::continuousPhysics);
    EXPECT_TRUE(engine->world->raw()->GetWarmStarting());
    const AABB& box = engine->world->getScreenBounds();
    EXPECT_DOUBLE_EQ(box.lower.x, 0);
    // Ten pixels make one unit at scale 1: 864 pixels give 86.4 and 480 give 48.
    EXPECT_DOUBLE_EQ(box.upper.x, 86.4);
    EXPECT_DOUBLE_EQ(box.upper.y, 48);
    ASSERT_TRUE(Engine::debugDrawer);
    EXPECT_EQ(Engine::debugDrawer->getSprite(), engine->debugLayer.get());
    EXPECT_EQ(Engine::debugDrawer->getFlags(), B2DebugDraw::e_shapeBit | B2DebugDraw::e_jointBit);
    EXPECT_EQ(engine->world->getGroundBody().getType(), BodyType::Static);
    engine->enableGlobalSleeping();
    EXPECT_TRUE(engine->world->getAllowSleeping());
    engine->disableGlobalSleeping();
    EXPECT_FALSE(engine->world->getAllowSleeping());
}

TEST_F(EnginePhysicsTest, TheScreenRectangleFollowsTheCameraScaleAndPaddings) {
    struct Case {
        double scale, cameraX, cameraY;
        int left, right, top, bottom;
        AABB box;
    };
    // An edge is the negated camera divided by 10 and by the scale: -640 at scale 2 gives 32,
    // while the width stays 86.4. Paddings widen the box: in the fourth row left is 32 - 4 = 28,
    // right is 118.4 + 6 = 124.4, top is 0 - 1 = -1 and bottom is 48 + 2 = 50. The last row shows
    // that fractions of a unit are kept.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 0, {{0, 0}, {86.4, 48}}},
        {1, -320, -96, 0, 0, 0, 0, {{32, 9.6}, {118.4, 57.6}}},
        {2, -640, -192, 0, 0, 0, 0, {{32, 9.6}, {118.4, 57.6}}},
        {1, -320, 0, 40, 60, 10, 20, {{28, -1}, {124.4, 50}}},
        {1, -5, 0, 0, 0, 0, 0, {{0.5, 0}, {86.9, 48}}},
    };
    engine->initPhysics();
    for (const Case& c : cases) {
        Engine::SCALE = c.scale;
        Engine::cameraX = c.cameraX;
        Engine::cameraY = c.cameraY;
        // The call takes top, left, bottom, right, unlike the order of the fields in Case; the
        // four unequal paddings of the fourth row would expose a swap.
        engine->setOffscreenTolerance(c.top, c.left, c.bottom, c.right);
        engine->updatePhysicsBounds();
        const AABB& box = engine->world->getScreenBounds();
        EXPECT_NEAR(box.lower.x, c.box.lower.x, 1e-12) << c.cameraX;
        EXPECT_NEAR(box.lower.y, c.box.lower.y, 1e-12) << c.cameraX;
        EXPECT_NEAR(box.upper.x, c.box.upper.x, 1e-12) << c.cameraX;
        EXPECT_NEAR(box.upper.y, c.box.upper.y, 1e-12) << c.cameraX;
    }
}

TEST_F(EnginePhysicsTest, EachFixedStepStepsTheWorldOnceByOneHundredthOfASecond) {
    engine->initPhysics();
    TestOwner owner;
    PhysicsBody body = dropBox(owner);

    // A step lasts 10 ms, so 11 ms yields exactly one.
    clock.advance(11);
    engine->onUpdate();  // one step
    // Semi-implicit Euler: v = g dt, then y += v dt.
    EXPECT_NEAR(body.getLinearVelocity().y, 0.1, 1e-6);
    // One step gives v = 10 * 0.01 = 0.1, and the box moves 0.1 * 0.01 = 0.001 down from 10.
    EXPECT_NEAR(body.getPosition().y, 10.001, 1e-6);
    clock.advance(30);
    engine->onUpdate();  // three more
    EXPECT_NEAR(body.getLinearVelocity().y, 0.4, 1e-5);

    // The camera moved away: the next step leaves the body outside the rectangle and off.
    Engine::cameraX = -2000;
    // At this camera the rectangle begins at x = 200, far right of the box at x = 10. onUpdate
    // moves the rectangle itself, with no call to updatePhysicsBounds here.
    clock.advance(10);
    engine->onUpdate();
    EXPECT_FALSE(body.isEnabled());

    Engine::NO_PHYSICS = true;
    const double y = body.getPosition().y;
    clock.advance(10);
    engine->onUpdate();
    // The flag is static and TearDown does not reset it, so it is cleared before the check.
    Engine::NO_PHYSICS = false;
    EXPECT_EQ(body.getPosition().y, y);
}

TEST_F(EnginePhysicsTest, DebugDrawingDrawsIntoTheDebugLayerOnlyWhenSwitchedOn) {
    engine->initPhysics();
    TestOwner owner;
    dropBox(owner);
    clock.advance(11);
    engine->onUpdate();
    EXPECT_TRUE(engine->debugLayer->graphics.empty());
    Engine::DEBUG_DRAW = true;
    // Setting the flag draws nothing by itself; the layer fills during the next update.
    clock.advance(10);
    engine->onUpdate();
    EXPECT_FALSE(engine->debugLayer->graphics.empty());
    // Cleanup empties the layer, frees the world and nulls the static drawer, which would
    // otherwise outlast the layer it draws into. TearDown then destroys an engine that has no
    // world.
    engine->cleanup();
    EXPECT_TRUE(engine->debugLayer->graphics.empty());
    EXPECT_FALSE(engine->world);
    EXPECT_EQ(Engine::debugDrawer, nullptr);
}

}  // namespace
}  // namespace zentrel::test
