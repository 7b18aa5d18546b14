// End to end: the fixture game's actor type, built in the world the engine makes at scene load,
// falls under the scene's gravity onto a terrain outline of the scene while the engine's fixed
// step runs on the fake clock. Box2D works in float: resting places are compared within 0.03
// physics units; two runs in one process are compared exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../io/DataFixture.h"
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

class ActorFallTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        saved = {Engine::SCALE, Engine::screenWidth, Engine::screenHeight};
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::DEBUG_DRAW = false;
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        // The fixture data with three changes: the hero's group 3 collides with the terrain
        // group 1; its two animations carry the same single 32 × 32 box; the scene's first
        // outline is a floor 64 × 2 physics units whose top is at y = 40, listed from its
        // lower left corner so that the edge the reader repeats is the left one, not the top.
        std::string game = fixtureText("assets/data/game.xml");
        setFile("assets/data/game.xml",
                replaced(game, "<cgroups>", "<cgroups>\n    <pair g1=\"3\" g2=\"1\"/>"));
        std::string res = fixtureText("assets/data/resources.xml");
        const std::string box =
            R"(<poly id="0" gid="3" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1" fric="0.5" rest="0"/>)";
        res = replaced(
            res,
            R"(<circle id="1" gid="-1000" sensor="true" data="8,8,8" density="0" fric="0.2" rest="0.5"/>)",
            "");
        res = replaced(
            res,
            R"(<wireframe id="2" gid="3" sensor="false" data="3,0,0,10,0,0,10" density="0" fric="0" rest="0"/>)",
            "");
        res = replaced(res, R"(durations="50"/>)", R"(durations="50">)" + box + "</anim>");
        setFile("assets/data/resources.xml", res);
        setFile("assets/data/scene-10.xml",
                replaced(fixtureText("assets/data/scene-10.xml"),
                         R"(<outline x="10" y="20" pts="3,0,0,10,0,0,10"/>)",
                         R"(<outline x="100" y="400" pts="4,0,20,0,0,640,0,640,20"/>)"));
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
        DataFixture::TearDown();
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

        const Wireframe& outline = scene->wireframes.front();
        ActorArgs ta;
        ta.engine = &engine;
        ta.ID = 100000000;
        ta.groupID = GameModel::TERRAIN_ID;
        ta.x = outline.x;
        ta.y = outline.y;
        ta.width = std::trunc(outline.width);
        ta.height = std::trunc(outline.height);
        ta.isStationary = true;
        ta.shape = outline.shape;
        auto terrain = Actor::create(ta);
        terrain->name = "Terrain";
        terrain->typeID = -1;
        terrain->visible = false;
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

TEST_F(ActorFallTest, TheTypesActorFallsOntoTheOutlineAndRestsTheSameEveryRun) {
    const Outcome first = run();
    const Outcome second = run();
    ASSERT_EQ(first.values.size(), 7u);
    EXPECT_EQ(first, second);
}

}  // namespace
