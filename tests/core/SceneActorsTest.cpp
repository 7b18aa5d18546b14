// The actors of a loaded scene on the fixture game: placed actors (scene 10 places three of type
// 30 and one whose type is a background), the camera, the terrain
// outline, the actors queued for the next scene, and switching scenes many times.

#include <gtest/gtest.h>

#include <memory>

#include "../fixtures/FixtureLibrary.h"
#include "SwitchFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "graphics/G.h"
#include "io/Data.h"
#include "models/Group.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

class SceneActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::reset();
        Input::resetState();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        lib->overrides["assets/data/scene-24.xml"] = std::string(switchtest::kScene24);
        lib->overrides["assets/data/scene-24.scn"] = switchtest::kScene24Tiles;
        clock.install();
        Engine::stage = nullptr;
        Engine::paused = false;
        Engine::NO_PHYSICS = false;
        Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<Engine>(root, false);
        engine->begin(10);
        type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override {
        engine.reset();
        motion::Actuate::reset();
        Engine::createFadeIn = nullptr;
        Data::reset();
        Input::resetState();
        platform::Assets::reset();
    }
    // Switches without effects: the new scene is built at the next frame.
    void switchTo(int sceneID) {
        engine->switchScene(sceneID);
        clock.advance(11);
        engine->onUpdate();
        ASSERT_EQ(engine->scene ? engine->scene->ID : -1, sceneID);
    }

    platform::FakeClock clock{1000};
    platform::LogCapture log;
    fixtures::FixtureLibrary* lib = nullptr;
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    ActorType* type = nullptr;
};

TEST_F(SceneActorsTest, PlacementsBecomeActorsAndBadOnesAreLogged) {
    std::vector<int> ids;
    for (Actor* a : engine->getActorsOfType(type)) ids.push_back(a->ID);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(engine->nextID, 5);
    // Placement 3 names no resource at all, which the scene reader already leaves out.
    EXPECT_TRUE(log.contains("Placement 4 names no actor type (50)"));
    Actor* first = engine->getActor(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layerID, 1);
    EXPECT_NEAR(first->getAngleInDegrees(), 90, 1e-3);
    EXPECT_EQ(first->realScaleX, 2);
    EXPECT_EQ(engine->getActor(2)->layerID, 2);
    // Scripts started: the actors handle collisions, and the list of the load is done with.
    EXPECT_TRUE(first->handlesCollisions);
    EXPECT_TRUE(engine->actorsToCreate.empty());
    // Three placed actors, the camera, the terrain outline, four regions and three terrain regions
    // have bodies.
    EXPECT_EQ(engine->world->getBodyCount(), 12);
}

TEST_F(SceneActorsTest, CameraAndTerrainOutline) {
    auto* camera = dynamic_cast<Actor*>(engine->camera);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->ID, -1);
    EXPECT_TRUE(camera->isCamera);
    EXPECT_EQ(camera->getName(), "Camera");
    EXPECT_EQ(camera->getGroupID(), GameModel::DOODAD_ID);
    EXPECT_EQ(Engine::cameraX, 0);
    Group* terrain = engine->getGroup(GameModel::TERRAIN_ID);
    ASSERT_NE(terrain, nullptr);
    ASSERT_EQ(terrain->list.size(), engine->scene->wireframes.size());
    ASSERT_FALSE(terrain->list.empty());
    Actor* outline = terrain->list[0];
    EXPECT_EQ(outline->ID, Utils::INTEGER_MAX);
    EXPECT_EQ(outline->typeID, -1);
    EXPECT_EQ(outline->getName(), "Terrain");
    EXPECT_FALSE(outline->visible);
    ASSERT_TRUE(outline->body);
    EXPECT_EQ(outline->body.getFixtureCount(), static_cast<int>(engine->scene->wireframes[0].shape.size()));
}

TEST_F(SceneActorsTest, QueuedActorsAreMadeInTheNextScene) {
    engine->createActorInNextScene(type, 64, 32, 4);
    EXPECT_EQ(engine->getActorsOfType(type).size(), 3u);
    switchTo(24);
    ASSERT_EQ(engine->getActorsOfType(type).size(), 1u);
    Actor* made = engine->getActorsOfType(type)[0];
    EXPECT_EQ(Script::lastCreatedActor, made);
    EXPECT_EQ(made->ID, 1);
    EXPECT_EQ(made->layerID, 4);
    EXPECT_NEAR(made->getX(false), 64, 1e-3);
    EXPECT_TRUE(engine->actorsToCreateInNextScene.empty());
    switchTo(10);
    EXPECT_EQ(Script::lastCreatedActor, nullptr);
}

// Retired, removed and HUD actors at every teardown; the sanitizer run shows each body and actor
// is freed exactly once, and the counts show nothing accumulates.
TEST_F(SceneActorsTest, SwitchingBackAndForthEndsEveryActorOnce) {
    std::weak_ptr<platform::DisplayObject> firstScenes = engine->getActor(1)->getDisplayObject();
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        engine->recycleActor(engine->getActor(1));
        engine->removeActor(engine->getActor(2));
        if (Actor* hud = engine->getActor(5)) {
            hud->anchorToScreen();
            hud->makeAlwaysSimulate();
        }
        switchTo(i % 2 ? 10 : 24);
        if (engine->scene->ID == 10) {
            EXPECT_EQ(engine->sceneActors.size(), 12u);
            EXPECT_EQ(engine->world->getBodyCount(), 12);
        }
    }
    EXPECT_TRUE(firstScenes.expired());
}

}  // namespace

namespace {

// Scene 10's layers 1 and 2 are interactive, layer 3 is a background.
TEST_F(SceneActorsTest, DrawingListenersDrawOnTheirInteractiveLayerOnly) {
    struct Case {
        int layerID;
        bool draws;
    };
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{99, false}}) {
        SCOPED_TRACE(c.layerID);
        Actor* a = engine->createActorOfType(type, 40, 50, 1);
        ASSERT_NE(a, nullptr);
        a->layerID = c.layerID;  // as a layer move by id leaves it, whatever the id names
        std::vector<std::pair<double, double>> origins;
        a->whenDrawingListeners.add([&](G& g, double, double, ListenerList<G&, double, double>&) {
            origins.emplace_back(g.x, g.y);
            EXPECT_TRUE(g.drawActor);
            ASSERT_NE(g.actor, nullptr);
            EXPECT_EQ(g.actor->placement().colX, a->colX);
        });
        clock.advance(11);
        engine->onUpdate();
        if (c.draws) {
            ASSERT_EQ(origins.size(), 1u);
            EXPECT_EQ(origins[0].first, engine->g->scaleX * a->colX);
            EXPECT_EQ(origins[0].second, engine->g->scaleY * a->colY);
        } else {
            EXPECT_TRUE(origins.empty());
        }
        engine->removeActor(a);
    }
}

TEST_F(SceneActorsTest, TheFrameDropsHudPairsOfActorsThatLeftPlayAndRemovesTheDead) {
    Actor* hud = engine->getActor(1);
    Actor* dying = engine->getActor(2);
    hud->anchorToScreen();
    hud->recycled = true;  // as a script's direct write would leave it
    dying->dead = true;
    clock.advance(11);
    engine->onUpdate();
    EXPECT_EQ(engine->hudActors.count(1), 0);
    EXPECT_TRUE(dying->destroyed);
    EXPECT_EQ(engine->getActor(2), nullptr);
    hud->recycled = false;
}

// A host that starts the game again in one process gets a new engine: what the old one made
// is gone, and the scripts' "last created" must not lead to it.
TEST_F(SceneActorsTest, AnEngineThatGoesForgetsTheLastActorsItMade) {
    Script::createRecycledActor(type, 64, 32, Script::FRONT);
    Script::createBoxRegion(0, 0, 32, 32);
    ASSERT_NE(Script::lastCreatedActor, nullptr);
    ASSERT_NE(Script::lastCreatedRegion, nullptr);
    engine.reset();
    EXPECT_EQ(Script::lastCreatedActor, nullptr);
    EXPECT_EQ(Script::lastCreatedRegion, nullptr);
    EXPECT_EQ(Script::lastCreatedTerrainRegion, nullptr);
}

}  // namespace
