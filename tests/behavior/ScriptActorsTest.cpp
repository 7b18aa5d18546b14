// The scripting interface's actors, scenes, camera and game flow on the fixture game (scene 10:
// interactive layers Front 2 at the top, Ground 1 in the middle, Empty 7 at the bottom; actor
// type 30 "Hero", a physics actor).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../core/SwitchFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Font.h"
#include "models/Scene.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

// The actor type is fetched once per test, after the base fixture has loaded the game. The log is
// then emptied so that a test's log checks see only lines written by its own calls.
class ScriptActorsTest : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        type = Script::getActorType(30);
        // Stops a test early if the type is missing, since nearly all of them create actors from
        // it.
        ASSERT_NE(type, nullptr);
        log.clear();
    }
    void TearDown() override {
        // These are static members shared by every test in the program. Without the reset, a
        // scale, camera position, pause or padding set in one test would change the results of the
        // next.
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::paused = false;
        Engine::paddingTop = Engine::paddingLeft = Engine::paddingBottom = Engine::paddingRight = 0;
        // makeActorNotPassThroughTerrain raises this flag for the whole world, even when it is
        // called with a null actor, so it is lowered here too.
        PhysicsWorld::continuousPhysics = false;
        SwitchTest::TearDown();
    }
    ActorType* type = nullptr;
};

TEST_F(ScriptActorsTest, LayerConstantPicksTheTopMiddleOrBottomLayer) {
    // The layer ids are deliberately not in drawing order (2 at the top, 1 in the middle, 7 at the
    // bottom), so a constant mistaken for an id would not match by luck. These checks make sure of
    // that before the cases rely on it.
    ASSERT_EQ(engine->getTopLayer(), 2);
    ASSERT_EQ(engine->getMiddleLayer(), 1);
    ASSERT_EQ(engine->getBottomLayer(), 7);
    struct Case {
        int constant;
        int layerID;
    };
    // The last case passes 7, which is none of the three constants but is the id of the bottom
    // layer. It must give the middle layer, 1: the argument is not read as a layer id, and an
    // unknown constant falls back to the middle.
    for (const Case& c :
         {Case{Script::FRONT, 2}, Case{Script::BACK, 7}, Case{Script::MIDDLE, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.constant);
        Actor* made = Script::createActor(type, 10, 20, c.constant);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->layerID, c.layerID);
        EXPECT_EQ(Script::getLastCreatedActor(), made);
        // Both ways of creating an actor must pick the same layer, and each must replace the last
        // created actor.
        Actor* reused = Script::createRecycledActor(type, 10, 20, c.constant);
        ASSERT_NE(reused, nullptr);
        EXPECT_EQ(reused->layerID, c.layerID);
        EXPECT_EQ(Script::getLastCreatedActor(), reused);
    }
}

TEST_F(ScriptActorsTest, RecycledActorIsTakenBackFromThePool) {
    Actor* first = Script::createRecycledActor(type, 0, 0, Script::MIDDLE);
    ASSERT_NE(first, nullptr);
    // Recycling does not destroy the actor. It is marked as recycled and can no longer be found by
    // its ID, but the pointer stays usable, which the comparison below depends on.
    Script::recycleActor(first);
    EXPECT_TRUE(first->recycled);
    EXPECT_EQ(Script::getActor(first->ID), nullptr);
    // The pool holds one free actor of this type, so the request must return that same object
    // rather than build a second one. It also has to be registered again under its ID and listed
    // among the actors of its type.
    Actor* again = Script::createRecycledActor(type, 64, 32, Script::MIDDLE);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->recycled);
    EXPECT_EQ(Script::getActor(again->ID), again);
    const std::vector<Actor*> ofType = Script::getActorsOfType(type);
    EXPECT_NE(std::find(ofType.begin(), ofType.end(), again), ofType.end());
}

TEST_F(ScriptActorsTest, LayerReferenceIsAnIdForKindZeroElseAName) {
    // The names are crossed on purpose: layer 3 is named "5" and layer 5 is named "3". The text
    // "3" therefore gives layer 3 when read as an id and layer 5 when read as a name, and mixing
    // up the two kinds would show at once.
    loadLayers({{3, "5", 0}, {5, "3", 1}});
    Actor* byID = Script::createRecycledActorOnLayer(type, 0, 0, 0, "3");
    ASSERT_NE(byID, nullptr);
    EXPECT_EQ(byID->layerID, 3);
    Actor* byName = Script::createRecycledActorOnLayer(type, 0, 0, 1, "3");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->layerID, 5);
    EXPECT_EQ(Script::getLastCreatedActor(), byName);

    log.clear();
    // A failed creation also clears the last created actor. It does not leave the earlier one in
    // place, so a script cannot go on to change the wrong actor.
    EXPECT_EQ(Script::createRecycledActorOnLayer(type, 0, 0, 1, "nowhere"), nullptr);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_TRUE(log.contains("no layer named nowhere"));
}

TEST_F(ScriptActorsTest, LastCreatedActorIsForgottenAtASceneChange) {
    Actor* made = Script::createActor(type, 0, 0, Script::FRONT);
    ASSERT_NE(made, nullptr);
    Script::createActorInNextScene(type, 5, 5, Script::FRONT);
    EXPECT_EQ(Script::getLastCreatedActor(), made);  // a queued request is not a creation
    // The switch is only requested here. It is carried out by the next frame(), so the scene id is
    // checked after that call.
    Script::switchScene(24);
    frame();
    ASSERT_EQ(sceneID(), 24);
    // The queued actor was made by the new scene's load, and only it.
    ASSERT_NE(Script::getLastCreatedActor(), nullptr);
    // Compared by type, since the actor was made during the load and the test has no pointer to
    // it.
    EXPECT_EQ(Script::getLastCreatedActor()->typeID, 30);
    // Nothing is queued for this second change, so the new scene makes no actor and the last
    // created one is empty again.
    Script::switchScene(10);
    frame();
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_EQ(Script::getLastCreatedRegion(), nullptr);
}

TEST_F(ScriptActorsTest, TypesAndScenesAreFoundByTheirExactName) {
    EXPECT_EQ(Script::getActorTypeByName("Hero"), type);
    // The comparison respects case, and an empty name finds nothing.
    EXPECT_EQ(Script::getActorTypeByName("hero"), nullptr);
    EXPECT_EQ(Script::getActorTypeByName(""), nullptr);
    const std::vector<ActorType*> all = Script::getAllActorTypes();
    EXPECT_NE(std::find(all.begin(), all.end(), type), all.end());

    EXPECT_EQ(Script::getIDForScene("level select"), 53);
    EXPECT_EQ(Script::getIDForScene("Level Select"), 0);
    // A name that is only the beginning of a real one does not match either. For scenes "not
    // found" is 0, not a negative number.
    EXPECT_EQ(Script::getIDForScene("level selec"), 0);
    EXPECT_EQ(Script::getIDForScene("nowhere"), 0);

    EXPECT_EQ(Script::getCurrentScene(), 10);
    EXPECT_EQ(Script::getCurrentSceneName(), "title yo");
    EXPECT_EQ(Script::getScene(), engine->scene);
    // The scene's size is in pixels: at 16 pixels a tile, 64 × 48 is 4 × 3 tiles.
    EXPECT_EQ(Script::getSceneWidth(), 64);
    EXPECT_EQ(Script::getSceneHeight(), 48);
    EXPECT_EQ(Script::getTileWidth(), 16);
    EXPECT_EQ(Script::getTileHeight(), 16);
    EXPECT_FALSE(Script::isTransitioning());
}

TEST_F(ScriptActorsTest, WrongKindsAndMissingThingsGiveNoneAndALogLine) {
    // 63 is a tileset, 14 a font, 30 an actor type; 999 names nothing.
    EXPECT_EQ(Script::getActorType(63), nullptr);
    EXPECT_TRUE(log.contains("resource 63 is not an actor type"));
    EXPECT_EQ(Script::getActorType(999), nullptr);
    EXPECT_EQ(Script::getFont(30), nullptr);
    EXPECT_TRUE(log.contains("resource 30 is not a font"));
    EXPECT_NE(Script::getFont(14), nullptr);
    EXPECT_EQ(Script::getFont(-5), nullptr);

    log.clear();
    // A null type is refused by both creation calls, and the last created actor is empty
    // afterwards.
    EXPECT_EQ(Script::createActor(nullptr, 0, 0, Script::FRONT), nullptr);
    EXPECT_EQ(Script::createRecycledActor(nullptr, 0, 0, Script::FRONT), nullptr);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_TRUE(log.contains("Tried to create actor with null or invalid type."));
    Script::createActorInNextScene(nullptr, 0, 0, Script::FRONT);
    // A null type must not get into the queue, where it would only be met later, during the next
    // scene's load.
    EXPECT_TRUE(engine->actorsToCreateInNextScene.empty());
    // These two calls have no result to check. They are here because a null actor must not crash
    // them.
    Script::recycleActor(nullptr);
    Script::makeActorNotPassThroughTerrain(nullptr);
    EXPECT_EQ(Script::getActor(-7), nullptr);
    EXPECT_EQ(Script::getActor(123456), nullptr);
    EXPECT_TRUE(Script::getActorsOfType(nullptr).empty());
    EXPECT_EQ(Script::getActorGroup(4242), nullptr);
}

TEST_F(ScriptActorsTest, ScreenPositionIsTheCameraScrollWithoutSign) {
    Engine::SCALE = 2;
    Engine::cameraX = -320;
    Engine::cameraY = -40;
    // The camera holds negative scroll in image pixels: 320 / 2 = 160 and 40 / 2 = 20 game pixels,
    // with the sign turned round.
    EXPECT_DOUBLE_EQ(Script::getScreenX(), 160);
    EXPECT_DOUBLE_EQ(Script::getScreenY(), 20);
    // The centre adds half the screen's size in game pixels, which is not divided by the scale
    // again.
    EXPECT_DOUBLE_EQ(Script::getScreenXCenter(), 160 + Engine::screenWidth * 0.5);
    EXPECT_DOUBLE_EQ(Script::getScreenYCenter(), 20 + Engine::screenHeight * 0.5);
    EXPECT_EQ(Script::getScreenWidth(), Engine::screenWidth);
    // Without a window the stage is the screen at the asset scale.
    EXPECT_EQ(Script::getStageWidth(), Engine::screenWidth * 2);
    // There is no window to take a picture of, so the result is null.
    EXPECT_EQ(Script::captureScreenshot(), nullptr);
    EXPECT_EQ(Script::getCamera(), engine->camera);
}

TEST_F(ScriptActorsTest, ShakeDefaultsAndToleranceTruncation) {
    Script::startShakingScreen();
    // The values used when the call is given no arguments.
    EXPECT_DOUBLE_EQ(engine->shakeIntensity, 0.05);
    EXPECT_EQ(engine->shakeTimer, 500);
    Script::stopShakingScreen();
    EXPECT_FALSE(engine->isShaking);

    // The arguments come in the order top, left, bottom, right. Fractions are cut towards zero, so
    // 10.9 becomes 10 and -3.7 becomes -3, not -4.
    Script::setOffscreenTolerance(10.9, -3.7, 0, 5);
    EXPECT_EQ(Engine::paddingTop, 10);
    EXPECT_EQ(Engine::paddingLeft, -3);
    EXPECT_EQ(Engine::paddingBottom, 0);
    EXPECT_EQ(Engine::paddingRight, 5);
    // Converting a double outside the int range, or a NaN, is undefined in C++, so such values
    // have to be caught before the conversion. A NaN gives 0.
    Script::setOffscreenTolerance(1e300, std::nan(""), -1e300, 0);  // no undefined conversion
    EXPECT_EQ(Engine::paddingLeft, 0);
}

TEST_F(ScriptActorsTest, PauseAllOnlyRaisesTheFlag) {
    Actor* actor = Script::createActor(type, 0, 0, Script::FRONT);
    ASSERT_NE(actor, nullptr);
    int pauseCalls = 0;
    // Counts the engine's pause notices. The lambda refers to a local variable, so pausing has to
    // happen within this test's body.
    engine->whenPausedListeners.add([&](bool, auto&) { ++pauseCalls; });

    // Raises only the static flag: the actor is not paused and the listeners hear nothing. The
    // pause() call further down does all three, which is the difference being tested.
    Script::pauseAll();
    EXPECT_TRUE(Engine::paused);
    EXPECT_FALSE(actor->isPaused());
    EXPECT_EQ(pauseCalls, 0);
    Script::unpauseAll();
    EXPECT_FALSE(Engine::paused);

    Script::pause();
    EXPECT_TRUE(Engine::paused);
    EXPECT_TRUE(actor->isPaused());
    EXPECT_EQ(pauseCalls, 1);
    Script::unpause();
    EXPECT_FALSE(actor->isPaused());

    Script::setTimeScale(0.5);
    EXPECT_DOUBLE_EQ(Engine::timeScale, 0.5);
    // Put back by hand, because TearDown above does not reset the time scale.
    Script::setTimeScale(1);
}

TEST_F(ScriptActorsTest, NotPassingThroughTerrainMakesABulletAndSwitchesTheWorld) {
    PhysicsWorld::continuousPhysics = false;
    // Without an actor there is no body to change, but the world is still switched to continuous
    // physics.
    Script::makeActorNotPassThroughTerrain(nullptr);
    EXPECT_TRUE(PhysicsWorld::continuousPhysics);

    // Lowered again so that the last check proves what the second call did and not what the first
    // one left behind.
    PhysicsWorld::continuousPhysics = false;
    Actor* actor = Script::createActor(type, 0, 0, Script::FRONT);
    ASSERT_NE(actor, nullptr);
    ASSERT_TRUE(actor->body);
    // Cleared first, so that a true value below can only come from the call under test and not
    // from how the actor was created.
    actor->body.setBullet(false);
    Script::makeActorNotPassThroughTerrain(actor);
    EXPECT_TRUE(actor->body.isBullet());
    EXPECT_TRUE(PhysicsWorld::continuousPhysics);
}

TEST_F(ScriptActorsTest, ReloadSwitchesToTheSameScene) {
    Script::reloadCurrentScene();
    frame();
    // A reload takes the same path as any scene change: the old scene is cleaned up, scene 10 is
    // loaded, and then the frame's step runs, in that order.
    EXPECT_EQ(take(), (std::vector<std::string>{"cleanup", "load 10", "step"}));
    EXPECT_EQ(sceneID(), 10);
}

}  // namespace
