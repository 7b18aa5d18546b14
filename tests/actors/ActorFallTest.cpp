// End to end: the fixture game's actor type, built in the world the engine makes at scene load,
// falls under the scene's gravity onto a terrain outline of the scene while the engine's fixed
// step runs on the fake clock. Box2D works in float: resting places are compared within 0.03
// physics units; two runs in one process are compared exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FloorFixture.h"
#include "TypeArgs.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

class FallEngine : public Engine {
public:
    explicit FallEngine(platform::DisplayObjectContainer& root) : Engine(root, false) {}
    using Engine::initPhysics;
};

// What a run leaves behind, compared between runs.
struct Outcome {
    std::vector<double> values;
    bool operator==(const Outcome&) const = default;
};

// The lowest point of the actor's first fixture, in world coordinates (physics units).
double bottom(const Actor& actor) {
    const ShapeDef shape = actor.body.getFixtureShape(0);
    double low = -1e9;
    if (const auto* polygon = std::get_if<PolygonDef>(&shape))
        for (Vec2 v : polygon->vertices) low = std::max(low, v.y);
    return actor.body.getPosition().y + low;
}

class ActorFallTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        saved = {Engine::SCALE, Engine::screenWidth, Engine::screenHeight};
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::DEBUG_DRAW = false;
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        useFloorData();
        load();
        std::unique_ptr<Scene>* found = GameModel::get().scenes.find(10);
        ASSERT_TRUE(found && *found);
        scene = found->get();
        scene->load();
        ASSERT_FALSE(scene->wireframes.empty());
        clock.install();
    }
    void TearDown() override {
        Engine::SCALE = saved.scale;
        Engine::screenWidth = saved.w;
        Engine::screenHeight = saved.h;
        PhysicsWorld::continuousPhysics = false;
        FloorFixture::TearDown();
    }

    // One run: a new engine loads the scene's physics, makes the terrain of the scene's first
    // outline as the engine's terrain loading does, and the hero above it; then 300 fixed
    // steps, with the checks of the fall along the way.
    Outcome run() {
        platform::Sprite root;
        FallEngine engine(root);
        engine.lastTime = clock.time();
        engine.debugLayer = std::make_shared<platform::Sprite>();
        engine.scene = scene;
        engine.initPhysics();
        EXPECT_EQ(engine.world->getGravity().y, 9.5);

        auto terrain = makeFloor(engine, *scene);
        EXPECT_EQ(terrain->body.getType(), BodyType::Static);
        // Four corners make five edges, the first repeated.
        EXPECT_EQ(terrain->body.getFixtureCount(), 5);
        EXPECT_EQ(terrain->body.getFixtureGroupID(0), GameModel::TERRAIN_ID);

        auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        EXPECT_NE(type, nullptr);
        if (!type) return {};
        ActorArgs ha = typeArgs(engine, *type, 1, 40, 30);
        auto hero = Actor::create(ha);
        EXPECT_EQ(hero->currAnimationName, "Walk");
        EXPECT_EQ(hero->body.getFixtureCount(), 1);
        EXPECT_NEAR(hero->getMass(), 1.5, 1e-4);

        // The fixed step: 10 ms of the clock is one step (the first frame has 1 ms over).
        auto frame = [&](int ms) {
            clock.advance(ms);
            engine.onUpdate();
        };
        frame(11);
        for (int i = 1; i < 200; ++i) frame(10);

        // Landed and resting on the floor's top edge: one contact, recorded on both sides.
        EXPECT_EQ(hero->contactCount, 1);
        EXPECT_EQ(terrain->contactCount, 1);
        EXPECT_NEAR(bottom(*hero), 40, 0.03);
        EXPECT_NEAR(hero->body.getLinearVelocity().y, 0, 1e-3);
        EXPECT_EQ(hero->getY(), 368);
        EXPECT_EQ(hero->getX(), 400);
        int key = -1;
        if (auto it = hero->contacts->iterator(); it->hasNext()) key = it->next().getKey();
        EXPECT_TRUE(terrain->contacts->hasKey(key));

        // The other animation has an equal box: the body keeps its fixture and its contact.
        hero->switchAnimation("Idle");
        EXPECT_EQ(hero->currAnimationName, "Idle");
        EXPECT_EQ(hero->contactCount, 1);
        EXPECT_EQ(terrain->contactCount, 1);
        EXPECT_TRUE(hero->contacts->hasKey(key));
        EXPECT_TRUE(terrain->contacts->hasKey(key));

        for (int i = 0; i < 100; ++i) frame(10);
        EXPECT_EQ(hero->contactCount, 1);
        EXPECT_TRUE(hero->contacts->hasKey(key));

        Outcome out;
        const Vec2 p = hero->body.getPosition();
        const Vec2 v = hero->body.getLinearVelocity();
        out.values = {p.x, p.y, v.x, v.y, hero->body.getAngle(), hero->getX(false), hero->getY(false)};
        engine.world.reset();
        return out;
    }

    struct Saved {
        double scale;
        int w, h;
    } saved{};
    Scene* scene = nullptr;
    platform::FakeClock clock{1000};
};

// Paused in its fall, the actor hangs where it is, its body pinned, and falls on from there at the
// speed it had when it goes on.
TEST_F(ActorFallTest, APausedActorHangsInItsFallAndFallsOnWhenItGoesOn) {
    platform::Sprite root;
    FallEngine engine(root);
    engine.lastTime = clock.time();
    engine.debugLayer = std::make_shared<platform::Sprite>();
    engine.scene = scene;
    engine.initPhysics();
    auto terrain = makeFloor(engine, *scene);
    auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
    ASSERT_NE(type, nullptr);
    const bool pausable = type->pausable;
    type->pausable = true;
    ActorArgs ha = typeArgs(engine, *type, 1, 40, 30);
    auto hero = Actor::create(ha);
    auto frame = [&] {
        clock.advance(10);
        engine.onUpdate();
    };
    clock.advance(1);
    for (int i = 0; i < 20; ++i) frame();
    const Vec2 falling = hero->body.getLinearVelocity();
    ASSERT_GT(falling.y, 0.5) << "it falls";
    hero->pause();
    const Vec2 held = hero->body.getPosition();
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(hero->body.getPosition().x, held.x);
    EXPECT_EQ(hero->body.getPosition().y, held.y);
    hero->unpause();
    EXPECT_NEAR(hero->body.getLinearVelocity().y, falling.y, 1e-6);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_NEAR(bottom(*hero), 40, 0.03) << "it landed after all";
    type->pausable = pausable;
    engine.world.reset();
}

TEST_F(ActorFallTest, TheTypesActorFallsOntoTheOutlineAndRestsTheSameEveryRun) {
    const Outcome first = run();
    const Outcome second = run();
    ASSERT_EQ(first.values.size(), 7u);
    EXPECT_EQ(first, second);
}

}  // namespace
