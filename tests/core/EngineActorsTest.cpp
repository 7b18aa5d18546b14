// The engine's actors on the fixture game's type 30 (a 32 × 32 physics actor): ids, the per-type
// pools and their reuse, retiring and removing, the HUD table, and the teardown that ends every
// actor and body once. Box2D works in float: positions compare within 1e-3 pixels.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../io/DataFixture.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "input/Input.h"
#include "io/MyAssets.h"
#include "models/ActorInstance.h"
#include "models/Group.h"
#include "models/Sprite.h"
#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr double kPixels = 1e-3;

// A region that keeps the actors it counts inside.
class TestRegion : public Actor {
public:
    using Actor::Actor;
    void regionAddActor(BodyOwner& a) override { inside.push_back(&a); }
    // exits counts each call, even for an actor that is not inside, so a second exit report for
    // the same actor would show.
    void regionRemoveActor(BodyOwner& a) override {
        std::erase(inside, &a);
        ++exits;
    }
    std::vector<BodyOwner*> inside;
    int exits = 0;
};

// The teardown seams as cleanup calls them, without a scene to unload.
class TeardownEngine : public Engine {
public:
    using Engine::Engine;
    // Phases 15 to 18 of a step, and the frame end.
    void actorPass(double elapsed = STEP_SIZE) {
        updateWorld(elapsed);
        updateAfterActors();
    }
    // Opens the protected frame end to the tests. This is where drawn positions follow the real
    // ones and where dying or dead actors are finally destroyed.
    void frameEnd() { updateActorsForDrawing(); }
    // Must stand being run twice: a test may call it itself, and TearDown calls it again on what
    // is left.
    void tearActorsDown() {
        destroyCamera();
        destroyWorldContents();
        destroyPooledActors();
        destroyLiveActors();
    }
};

class EngineActorsTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // These statics are shared by all engines in the process, so they are set anew before the
        // data is loaded and the engine is built.
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        load();
        engine = std::make_unique<TeardownEngine>(root, false);
        engine->hudLayer = std::make_shared<platform::Sprite>();
        engine->world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        engine->world->setScreenBounds({{-1e6, -1e6}, {1e6, 1e6}});
        // The type belongs to the loaded data and is only borrowed here. The cast gives null if
        // resource 30 is missing or is not an actor type, and the ASSERT then stops the test
        // before its body runs.
        type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        ASSERT_NE(type, nullptr);
        // Drops what loading has logged, so a test's search of the log finds only its own
        // messages.
        log.clear();
    }
    void TearDown() override {
        // Actors own bodies in the world, so they are ended while the world still exists; the
        // world goes next and the engine after it.
        engine->tearActorsDown();
        engine->world.reset();
        engine.reset();
        DataFixture::TearDown();
    }
    // Builds a placement of type 30 with the same scale on both axes. An id of Utils::INTEGER_MAX
    // asks the engine to choose the id itself.
    ActorInstance placement(int id, int x = 0, int y = 0, int angle = 0, double scale = 1, int group = 0) {
        return ActorInstance(id, x, y, scale, scale, 1, angle, group, 30, std::nullopt, false);
    }
    Actor* place(int id) { return engine->createActor(placement(id), true); }
    Actor* made() { return engine->createActorOfType(type, 0, 0, 1); }
    // Counts the table's entries under the actor's id. One actor can have several, so this is not
    // a yes or no answer.
    int pairsOf(Actor* a) { return engine->hudActors.count(a->ID); }

    platform::Sprite root;
    std::unique_ptr<TeardownEngine> engine;
    ActorType* type = nullptr;
};

// A chosen id is one above the highest seen so far. For the placements {fresh, 5, fresh} the first
// gets 1, the 5 raises the highest to 5, the next fresh one gets 6, and the two run-time actors
// get 7 and 8.
TEST_F(EngineActorsTest, IdsComeFromPlacementsAndTheHighestSeen) {
    struct Case {
        std::vector<int> placed;  // placement ids, then two actors made at run time
        std::vector<int> ids;     // the ids every actor got, in that order
    };
    const int fresh = Utils::INTEGER_MAX;
    const Case cases[] = {
        {{3, 7}, {3, 7, 8, 9}},
        {{7, 3}, {7, 3, 8, 9}},  // a lower id leaves the highest as it was
        {{fresh, 5, fresh}, {1, 5, 6, 7, 8}},
        {{}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.placed));
        // Each case starts without actors and with nextID at 0, so its ids follow from its own
        // placements alone.
        engine->tearActorsDown();
        engine->allActors.clear();
        engine->nextID = 0;
        std::vector<Actor*> all;
        for (int id : c.placed) all.push_back(place(id));
        all.push_back(made());
        all.push_back(made());
        std::vector<int> ids;
        for (Actor* a : all) {
            ASSERT_NE(a, nullptr);
            ids.push_back(a->ID);
            EXPECT_EQ(engine->getActor(a->ID), a);
        }
        EXPECT_EQ(ids, c.ids);
        // nextID holds the last id given out, or the highest placed, and not the next free one:
        // after ids 1 and 2 it is 2.
        EXPECT_EQ(engine->nextID, c.ids.back());
        EXPECT_EQ(engine->getActorsOfType(type).size(), all.size());
        ASSERT_NE(engine->getRecycledActorsOfType(type), nullptr);
        // The table of recycled actors lists live ones too, from the moment they are created. The
        // recycled flag on the actor, not its presence here, says whether it is free for reuse.
        EXPECT_EQ(engine->getRecycledActorsOfType(type)->size(), all.size());
    }
}

// Angle 0 and scale 1 are compared exactly, since a neutral placement must leave no trace of a
// rotation or scaling. The second actor proves that other values do arrive.
TEST_F(EngineActorsTest, PlacementAngleAndScaleOnlyWhenNotNeutral) {
    Actor* plain = engine->createActor(placement(1, 40, 50), true);
    Actor* turned = engine->createActor(placement(2, 40, 50, 90, 2), true);
    ASSERT_TRUE(plain && turned);
    EXPECT_EQ(plain->getAngleInDegrees(), 0);
    EXPECT_EQ(plain->realScaleX, 1);
    EXPECT_NEAR(turned->getAngleInDegrees(), 90, 1e-3);
    EXPECT_EQ(turned->realScaleX, 2);
    EXPECT_EQ(turned->getName(), type->name);
    EXPECT_NEAR(plain->getX(false), 40, kPixels);
    EXPECT_NEAR(plain->getY(false), 50, kPixels);
}

// Modes 0 and 1 put the actor into its group's list and mode 2 does not, while the type's list
// takes the actor in every mode.
TEST_F(EngineActorsTest, GroupMembershipOnlyForActorsWithShapes) {
    engine->groups.set(4, std::make_unique<Group>(4, "Fours"));
    Group& group = **engine->groups.find(4);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // Actors from earlier rounds stay alive, so the list is emptied to make its size speak for
        // this round's actor alone.
        group.list.clear();
        type->physicsMode = mode;
        Actor* a = engine->createActor(placement(Utils::INTEGER_MAX, 0, 0, 0, 1, 4), true);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(group.list.size(), mode < 2 ? 1u : 0u);
        EXPECT_EQ(engine->getActorsOfType(type).back(), a);
    }
}

// Leaves marks on the first actor that a second life must not inherit: a registry value, an angle,
// a scale, an alpha and an animation.
TEST_F(EngineActorsTest, ReuseTakesTheOldestRetiredActorAndResetsIt) {
    Actor* first = made();
    Actor* second = made();
    ASSERT_TRUE(first && second);
    first->registry.set("coins", platform::Value(3));
    first->setAngle(45, false);
    first->growTo(2, 2, 0, nullptr);
    first->alpha = 0.5;
    first->switchAnimation("Idle");
    // They are retired in reverse order on purpose. The pool is searched in order of creation, so
    // the first actor, with ID 1, must come back before the second although it was retired last.
    engine->recycleActor(second);
    engine->recycleActor(first);

    Actor* again = engine->getRecycledActorOfTypeOnLayer(type, 100, 60, 1);
    EXPECT_EQ(again, first);
    // The actor keeps its old id and is found under it again, so reuse does not consume a new
    // number.
    EXPECT_EQ(again->ID, 1);
    EXPECT_FALSE(again->recycled);
    EXPECT_EQ(engine->getActor(1), first);
    EXPECT_EQ(again->getAngleInDegrees(), 0);
    EXPECT_EQ(again->realScaleX, 1);
    EXPECT_EQ(again->realScaleY, 1);
    EXPECT_EQ(again->alpha, 1);
    EXPECT_EQ(again->currAnimationName, again->defaultAnim);
    EXPECT_FALSE(again->registry.has("coins"));
    EXPECT_TRUE(again->drawActor);
    EXPECT_EQ(again->layerID, 1);
    EXPECT_NEAR(again->getX(false), 100, kPixels);
    EXPECT_NEAR(again->getY(false), 60, kPixels);
    // The collision box moves with the actor at once, without waiting for a step.
    EXPECT_EQ(again->colX, 100);

    EXPECT_EQ(engine->getRecycledActorOfType(type, 0, 0, 1), second);
    // Both retired actors are back in play by now, so this request has to create one, and it gets
    // the next id, 3.
    Actor* third = engine->getRecycledActorOfType(type, 0, 0, 1);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->ID, 3);
    // Reuse never lists an actor twice.
    EXPECT_EQ(engine->getActorsOfType(type).size(), 3u);
    EXPECT_EQ(engine->getRecycledActorsOfType(type)->size(), 3u);
}

// A retired actor is kept but out of the way: its body is switched off and no longer counted by
// the world, it is not drawn, and its id no longer finds it.
TEST_F(EngineActorsTest, RetiringParksTheActorAndUnlinksItsBody) {
    Actor* a = made();
    Actor* b = made();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(engine->world->getBodyCount(), 2);
    engine->recycleActor(a);
    EXPECT_EQ(engine->world->getBodyCount(), 1);
    EXPECT_EQ(engine->getActor(a->ID), nullptr);
    EXPECT_TRUE(a->recycled);
    EXPECT_FALSE(a->drawActor);
    // The parking place is a million pixels out on both axes. The tolerance is a whole pixel
    // because a float carries only about seven decimal digits.
    EXPECT_NEAR(a->getX(false), 1000000, 1);
    EXPECT_NEAR(a->getY(false), 1000000, 1);
    EXPECT_FALSE(a->body.isEnabled());
    const auto& listed = engine->getActorsOfType(type);
    // The type's list keeps the actor while it is retired, so code that walks this list meets
    // retired actors as well.
    EXPECT_NE(std::find(listed.begin(), listed.end(), a), listed.end());
    // Reuse puts the same body back into the world, which takes the count from 1 to 2 again.
    engine->getRecycledActorOfType(type, 0, 0, 1);
    EXPECT_EQ(engine->world->getBodyCount(), 2);
    EXPECT_TRUE(a->body.isEnabled());
}

// The region must hear of the exit during recycleActor itself, and the next world step must not
// report it a second time.
TEST_F(EngineActorsTest, RetiredActorHasLeftItsRegion) {
    ActorArgs args;
    args.engine = engine.get();
    args.ID = 500;
    args.groupID = GameModel::REGION_ID;
    args.isSensor = true;
    // A box of 5 to each side of the region's origin, which the actor made at (0, 0) overlaps once
    // it has a shape.
    args.shape = ShapeDef(PolygonDef{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}});
    auto region = std::make_shared<TestRegion>(args);
    region->isRegion = true;
    Actor* a = made();
    ASSERT_NE(a, nullptr);
    a->addRectangularShape(0, 0, 32, 32);  // the type's pictures carry no shapes
    // Overlaps are found by stepping the world, so the region knows nothing of the actor before
    // this.
    for (int i = 0; i < 2; ++i) engine->world->step(0.01, 3, 3);
    ASSERT_EQ(region->inside, std::vector<BodyOwner*>{a});
    engine->recycleActor(a);
    EXPECT_TRUE(region->inside.empty());
    EXPECT_EQ(region->exits, 1);
    engine->world->step(0.01, 3, 3);
    EXPECT_EQ(region->exits, 1);
    // The region was built directly and not through the engine's create calls, so the test ends
    // its body itself while the world still exists.
    engine->world->destroyBody(region->body);
}

// Covers two ways of retiring an actor twice. A call made from within its own killed listener is
// ignored silently, because the retirement is already under way. A call made afterwards is ignored
// too, but leaves a log line. In both cases each listener has run once.
TEST_F(EngineActorsTest, KilledListenersRunOnceAlsoWhenTheyRecycleAgain) {
    Actor* a = made();
    ASSERT_NE(a, nullptr);
    int killed = 0, typeDied = 0, groupDied = 0;
    a->whenKilledListeners.add([&](ListenerList<>&) {
        ++killed;
        engine->recycleActor(a);  // a nested retirement must not start
    });
    auto typeList = std::make_shared<ListenerList<Actor*>>();
    typeList->add([&](Actor* who, ListenerList<Actor*>&) {
        EXPECT_EQ(who, a);
        ++typeDied;
    });
    engine->whenTypeGroupDiesListeners[type] = typeList;
    // The group's listeners are looked up by the object getGroup() returns, so group 0 is put in
    // place before that pointer is used as a key. Types and groups share this one table.
    engine->groups.set(0, std::make_unique<Group>(0, "Actors"));
    auto groupList = std::make_shared<ListenerList<Actor*>>();
    groupList->add([&](Actor*, ListenerList<Actor*>&) { ++groupDied; });
    engine->whenTypeGroupDiesListeners[a->getGroup()] = groupList;

    engine->recycleActor(a);
    EXPECT_FALSE(log.contains("is recycled already"));  // the listener's nested call is silent
    engine->recycleActor(a);
    EXPECT_TRUE(log.contains("Actor 1 is recycled already"));
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(typeDied, 1);
    EXPECT_EQ(groupDied, 1);
    EXPECT_EQ(engine->world->getBodyCount(), 0);
    // Its own lists are emptied: a second life does not run the old listeners.
    EXPECT_TRUE(a->whenKilledListeners.empty());
}

// The table counts requests: adding the same actor twice makes two pairs, and one removal takes
// away just one of them. Retiring or removing the actor has to clear every pair at once.
TEST_F(EngineActorsTest, HudPairsPerCallAndNoneLeftBehind) {
    Actor* a = made();
    ASSERT_NE(a, nullptr);
    engine->addHUDActor(a);
    engine->addHUDActor(a);
    EXPECT_EQ(pairsOf(a), 2);
    engine->removeHUDActor(a);
    EXPECT_EQ(pairsOf(a), 1);
    engine->removeHUDActor(a);

    struct Case {
        const char* how;
        bool recycle;
    };
    for (Case c : {Case{"recycled", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.how);
        Actor* both = made();
        ASSERT_NE(both, nullptr);
        // Anchoring and simulating each add a pair of their own, so the actor stands in the table
        // twice. Anchoring also moves it under the HUD layer.
        both->anchorToScreen();
        both->makeAlwaysSimulate();
        EXPECT_EQ(pairsOf(both), 2);
        EXPECT_EQ(both->parent(), engine->hudLayer.get());
        if (c.recycle)
            engine->recycleActor(both);
        else
            engine->removeActor(both);
        EXPECT_EQ(pairsOf(both), 0);
        EXPECT_EQ(both->isHUD, !c.recycle);  // removing leaves the actor's flags alone
        EXPECT_EQ(engine->hudLayer->numChildren(), 0);
    }
}

// Retired actors are destroyed and leave both lists, while the live one stays in both and keeps
// its body.
TEST_F(EngineActorsTest, OptimizePoolDestroysEveryRetiredActor) {
    Actor* a = made();
    Actor* b = made();
    Actor* live = made();
    engine->recycleActor(a);
    engine->recycleActor(b);
    engine->optimizePool();
    // The flags are read after the destruction, so the test relies on the engine keeping destroyed
    // actors allocated for now.
    EXPECT_TRUE(a->destroyed);
    EXPECT_TRUE(b->destroyed);
    EXPECT_FALSE(live->destroyed);
    EXPECT_EQ(engine->getActorsOfType(type), std::vector<Actor*>{live});
    EXPECT_EQ(*engine->getRecycledActorsOfType(type), std::vector<Actor*>{live});
    EXPECT_EQ(engine->world->getBodyCount(), 1);
    EXPECT_NE(engine->getRecycledActorOfType(type, 0, 0, 1), a);
}

// Retiring has already taken the body out of the world, so removing the actor afterwards must not
// lower the count again: the 1 that remains is the body of keep. The next actor is a new one with
// ID 3, and ID 1 is not handed out again.
TEST_F(EngineActorsTest, RemovedActorIsNeverReusedAndRemovingTwiceChangesNothing) {
    Actor* a = made();
    Actor* keep = made();
    engine->recycleActor(a);
    engine->removeActor(a);  // straight out of the pool, not through optimizePool
    engine->removeActor(a);
    EXPECT_TRUE(a->destroyed);
    EXPECT_FALSE(a->body);
    EXPECT_EQ(engine->world->getBodyCount(), 1);
    EXPECT_EQ(engine->getActorsOfType(type), std::vector<Actor*>{keep});
    Actor* next = engine->getRecycledActorOfType(type, 0, 0, 1);
    EXPECT_NE(next, a);
    EXPECT_EQ(next->ID, 3);
    // A script that still holds the removed actor and retires it gets a log line.
    engine->recycleActor(a);
    EXPECT_TRUE(log.contains("Actor 1 was removed and cannot be recycled"));
    EXPECT_FALSE(a->recycled);
}

// One actor in each state goes through the teardown: in play, retired, removed and on the HUD. The
// body count of 2 beforehand is the live and the HUD actor, since the other two have left the
// world.
TEST_F(EngineActorsTest, TeardownEndsEveryActorAndBodyOnce) {
    Actor* live = made();
    Actor* retired = made();
    Actor* removed = made();
    Actor* hud = made();
    hud->anchorToScreen();
    engine->recycleActor(retired);
    engine->removeActor(removed);
    EXPECT_EQ(engine->world->getBodyCount(), 2);
    // Weak pointers observe the display objects without keeping them alive. Once they have
    // expired, no layer, list or pool still owns one of them.
    std::vector<std::weak_ptr<platform::DisplayObject>> watched;
    for (Actor* a : {live, retired, removed, hud}) watched.push_back(a->getDisplayObject());
    engine->tearActorsDown();
    EXPECT_EQ(engine->world->getBodyCount(), 0);
    EXPECT_TRUE(engine->hudActors.isEmpty());
    EXPECT_TRUE(engine->actorsOfType.empty());
    EXPECT_TRUE(engine->recycledActorsOfType.empty());
    // Cleanup empties the layers itself before the seams run.
    engine->hudLayer->removeChildren();
    for (auto& w : watched) EXPECT_TRUE(w.expired());
}

TEST_F(EngineActorsTest, BadRequestsAreLoggedAndPlayGoesOn) {
    ActorInstance missing(5, 0, 0, 1, 1, 1, 0, 0, 999, std::nullopt, false);
    EXPECT_EQ(engine->createActor(missing, true), nullptr);
    EXPECT_TRUE(log.contains("Placement 5 names no actor type (999)"));
    EXPECT_EQ(engine->createActorOfType(nullptr, 0, 0, 1), nullptr);
    EXPECT_TRUE(log.contains("Tried to create actor with null or invalid type."));
    EXPECT_TRUE(engine->getActorsOfType(nullptr).empty());
    EXPECT_TRUE(log.contains("Error: getActorsOfType was passed a null type"));
    EXPECT_EQ(engine->getRecycledActorOfType(nullptr, 0, 0, 0), nullptr);
    // Before the first actor of a type exists, this lookup gives null, whereas getActorsOfType
    // gives an empty list. Callers have to check the pointer.
    EXPECT_EQ(engine->getRecycledActorsOfType(type), nullptr);
    made();
    // With one actor made, only ID 1 is valid. The cases are a negative id, the first one past the
    // end and one far beyond it.
    for (int id : {-1, 2, 100000}) {
        SCOPED_TRACE(id);
        log.clear();
        EXPECT_EQ(engine->getActor(id), nullptr);
        EXPECT_TRUE(log.contains("Actor ID " + std::to_string(id) + " is out of range"));
    }
    // Null is accepted by both calls, which have nothing to do then.
    engine->recycleActor(nullptr);
    engine->removeActor(nullptr);
}

// The request is only stored, with its type and position, and the current scene gets no actor from
// it.
TEST_F(EngineActorsTest, NextSceneRequestsWaitForTheNextScene) {
    engine->createActorInNextScene(type, 10, 20, 1);
    EXPECT_TRUE(engine->getActorsOfType(type).empty());
    ASSERT_EQ(engine->actorsToCreateInNextScene.size(), 1u);
    EXPECT_EQ(engine->actorsToCreateInNextScene[0].type, type);
    EXPECT_EQ(engine->actorsToCreateInNextScene[0].x, 10);
}

}  // namespace

namespace {

// The step's actor pass on simple actors (mode 1) of a 32 × 32 box on an 864 × 480 screen with
// tolerances of 20 pixels each side.
class ActorPassTest : public EngineActorsTest {
protected:
    // The base class runs first because it loads the type, and the mode is changed before a test
    // makes its first actor. Screen size, tolerances and camera are statics of Engine, so they
    // have to be put back afterwards.
    void SetUp() override {
        EngineActorsTest::SetUp();
        saved = {Engine::screenWidth, Engine::screenHeight, Engine::paddingLeft, Engine::paddingRight};
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        Engine::paddingLeft = Engine::paddingRight = Engine::paddingTop = Engine::paddingBottom = 20;
        Engine::cameraX = Engine::cameraY = 0;
        type->physicsMode = 1;
    }
    void TearDown() override {
        Engine::screenWidth = saved[0];
        Engine::screenHeight = saved[1];
        Engine::paddingLeft = Engine::paddingRight = Engine::paddingTop = Engine::paddingBottom = 0;
        EngineActorsTest::TearDown();
    }
    // An actor whose box is at (x, y) and that counts its per-step updates.
    Actor* at(double x, double y, int& updates) {
        Actor* a = made();
        // Writes the position of the collision box directly, without moving the actor through
        // setX, because the on-screen test works on this box.
        a->colX = x;
        a->colY = y;
        // The counter is held by reference, so it has to live for as long as the actor may still
        // be stepped.
        a->whenUpdatedListeners.add([&updates](double, ListenerList<double>&) { ++updates; });
        return a;
    }
    std::vector<int> saved;
};

// The range is inclusive on the left and exclusive on the right. A box at -52 has its right edge
// at -52 + 32 = -20, exactly on the tolerance, and counts; at -53 it does not. On the other side
// 883 counts and 884, which is 864 + 20, does not.
TEST_F(ActorPassTest, TheBoxOnTheWidenedScreenIsUpdated) {
    struct Case {
        const char* what;
        double x, y;
        bool updated;
    };
    const Case cases[] = {
        {"inside", 100, 100, true},
        {"right edge of the box on the left tolerance", -20 - 32, 100, true},
        {"one pixel further left", -20 - 32 - 1, 100, false},
        {"beyond the right edge within the tolerance", 864 + 19, 100, true},
        {"at the right end of the tolerance", 864 + 20, 100, false},
        {"at the bottom end of the tolerance", 100, 480 + 20, false},
        {"above the top tolerance", 100, -20 - 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int updates = 0;
        Actor* a = at(c.x, c.y, updates);
        engine->actorPass();
        EXPECT_EQ(updates, c.updated ? 1 : 0);
        EXPECT_EQ(a->isOnScreenCache, c.updated);
        // Removes the actor while this round's updates still exists, because its listener refers
        // to that variable.
        engine->removeActor(a);
    }
}

// All three actors stand far outside the screen. Being on the HUD or being simulated at all times
// replaces the position test, and the third actor shows what happens without either.
TEST_F(ActorPassTest, HudAndAlwaysSimulatedActorsAreUpdatedAnywhere) {
    int hudUpdates = 0, simUpdates = 0, awayUpdates = 0;
    Actor* hud = at(5000, 5000, hudUpdates);
    hud->anchorToScreen();
    at(5000, 5000, simUpdates)->makeAlwaysSimulate();
    at(5000, 5000, awayUpdates);
    for (int i = 0; i < 3; ++i) engine->actorPass();
    EXPECT_EQ(hudUpdates, 3);
    EXPECT_EQ(simUpdates, 3);
    EXPECT_EQ(awayUpdates, 0);
    // A script's own update leaves them to the engine.
    hud->update(10);
    EXPECT_EQ(hudUpdates, 3);
}

// The actor starts outside and has not been on the screen, yet the first pass retires it, and does
// so before its update listeners could run.
TEST_F(ActorPassTest, KillOnLeaveRecyclesOffScreenActorsInTheFirstStep) {
    int awayUpdates = 0, hudUpdates = 0;
    Actor* away = at(2000, 100, awayUpdates);
    away->killSelfAfterLeavingScreen();
    Actor* hud = at(2000, 100, hudUpdates);
    hud->anchorToScreen();
    engine->actorPass();
    EXPECT_TRUE(away->recycled);
    EXPECT_EQ(awayUpdates, 0);
    EXPECT_FALSE(hud->recycled);
    EXPECT_EQ(hudUpdates, 1);
    // Taken back into play on screen, it stays.
    EXPECT_EQ(engine->getRecycledActorOfTypeOnLayer(type, 100, 100, 1), away);
    engine->actorPass();
    EXPECT_FALSE(away->recycled);
}

TEST_F(ActorPassTest, ASwitchedOffBodyIsNotUpdatedUnlessAlwaysSimulated) {
    // Goes back to mode 0, since the fixture's simple actors are not what this test is about: it
    // concerns the switched-off body of a physics actor.
    type->physicsMode = 0;
    int plain = 0, simulated = 0;
    Actor* off = at(100, 100, plain);
    Actor* always = at(100, 100, simulated);
    always->makeAlwaysSimulate();
    off->body.setEnabled(false);
    always->body.setEnabled(false);
    engine->actorPass();
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(simulated, 1);
    // The box lies in the middle of the screen, but a disabled body counts as off screen here.
    EXPECT_FALSE(off->isOnScreenCache);
}

// Death during the walk over the actors is handled in two stages. The pass only switches
// collisions off and notes the actor in disableCollisionList; destroying it waits for the frame
// end, after the walk.
TEST_F(ActorPassTest, AnActorThatDiesInItsUpdateStopsCollidingAndIsRemovedAtTheFrameEnd) {
    int updates = 0;
    Actor* a = at(100, 100, updates);
    a->whenUpdatedListeners.add([a](double, ListenerList<double>&) { a->dead = true; });
    Actor* recycledFirst = at(100, 100, updates);
    // The first actor retires the second before the walk may reach it.
    a->whenUpdatedListeners.add([&](double, ListenerList<double>&) { engine->recycleActor(recycledFirst); });
    engine->actorPass();
    EXPECT_FALSE(a->handlesCollisions);
    EXPECT_EQ(engine->disableCollisionList, std::vector<Actor*>{a});
    // Both actors share this counter, so 1 means that the retired one was not updated.
    EXPECT_EQ(updates, 1);
    engine->frameEnd();
    EXPECT_TRUE(a->destroyed);
    EXPECT_EQ(engine->getActor(a->ID), nullptr);
}

// The box covers 100 to 132 on both axes, so a pointer at 110 is over it and one at 300 is not.
// The states read: 1 arrived, 3 pressed, 4 held, 5 released, -1 left, and 0 for each step away.
// The listener runs in every step, also when nothing changes.
TEST_F(ActorPassTest, MouseStatesOverFiveStepsAndAfter) {
    Actor* a = made();
    a->colX = 100;
    a->colY = 100;
    std::vector<int> states;
    a->mouseOverListeners.add([&](int state, ListenerList<int>&) { states.push_back(state); });
    struct Step {
        double x;
        bool pressed, down, released;
    };
    // Arrives, presses, holds, releases, leaves, then stays away.
    const Step steps[] = {{110, false, false, false}, {110, true, true, false},   {110, false, true, false},
                          {110, false, false, true},  {300, false, false, false}, {300, false, false, false},
                          {300, false, false, false}};
    for (const Step& s : steps) {
        Input::mouseX = s.x;
        Input::mouseY = 110;
        Input::mousePressed = s.pressed;
        Input::mouseDown = s.down;
        Input::mouseReleased = s.released;
        engine->actorPass();
    }
    // The input fields are statics, so they go back to rest for the tests that follow.
    Input::mousePressed = Input::mouseDown = Input::mouseReleased = false;
    Input::mouseX = Input::mouseY = 0;
    EXPECT_EQ(states, (std::vector<int>{1, 3, 4, 5, -1, 0, 0}));
}

// Checks the bare state function, which needs no engine. Besides the sequence above it covers
// state 2, the pointer resting on the actor after its arrival, and a press elsewhere, which leaves
// state 0 alone.
TEST(ActorMouseStateTest, Transitions) {
    struct Case {
        int current;
        bool over, pressed, down, released;
        int next;
    };
    const Case cases[] = {
        {0, true, true, true, false, 1},  // a press as the pointer arrives is an arrival
        {-1, true, false, false, false, 1},  {1, true, false, false, false, 2},
        {2, true, true, true, false, 3},     {3, true, false, true, false, 4},
        {4, true, true, true, true, 5},  // a release wins over a press in the same step
        {5, false, false, false, false, -1}, {-1, false, false, false, false, 0},
        {0, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " over " << c.over);
        EXPECT_EQ(Actor::nextMouseState(c.current, c.over, c.pressed, c.down, c.released), c.next);
    }
}

// A step is a quarter of the distance, but at least 3 and without overshooting, and a distance
// above 100 is covered at once. From 0 to 8 a quarter is 2, so the step is 3; from 0 to 40 it is
// 10; to 101 the position jumps. Negative distances mirror this.
TEST_F(ActorPassTest, SmoothedDrawingClosesTheDistance) {
    Actor* a = made();
    a->minMove = 3;
    a->maxMove = 100;
    a->moveMultiplier = 0.25;
    struct Case {
        double drawn, real, next;
    };
    const Case cases[] = {
        {0, 2, 2},                       // within the minimum: at once
        {0, -3, -3},                     // the minimum itself
        {0, 8, 3},                       // a quarter is below the minimum: the minimum
        {0, -8, -3},     {0, 40, 10},    // a quarter of the distance
        {0, -40, -10},   {0, 101, 101},  // beyond the snap distance: at once
        {0, -101, -101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real);
        EXPECT_DOUBLE_EQ(a->smoothedStep(c.drawn, c.real), c.next);
    }
    // Through the frame end: the drawn position follows over several frames.
    a->smoothMove = true;
    a->firstMove = false;
    a->resetReal(100, 100);
    a->updateMatrix = true;
    engine->frameEnd();
    EXPECT_EQ(a->drawX, 100);
    // From 100 towards 140 the first frame covers 40 × 0.25 = 10 and reaches 110. The second
    // covers 30 × 0.25 = 7.5 and reaches 117.5.
    a->resetReal(140, 100);
    engine->frameEnd();
    EXPECT_DOUBLE_EQ(a->drawX, 110);
    engine->frameEnd();
    EXPECT_DOUBLE_EQ(a->drawX, 117.5);
}

TEST_F(ActorPassTest, APausedActorIsNeitherUpdatedNorRedrawnUntilItGoesOn) {
    type->pausable = true;
    int updates = 0;
    Actor* a = at(100, 100, updates);
    // The speed would move the actor in a step if the pause did not hold it, which gives the check
    // of realX its meaning.
    a->xSpeed = 10;
    a->pause();
    const double x = a->realX;
    engine->actorPass();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(a->realX, x);
    // Moves the actor during the pause. The request to redraw must survive the frame end, or the
    // new position would not be drawn after unpause().
    a->resetReal(300, 100);
    a->updateMatrix = true;
    engine->frameEnd();
    EXPECT_TRUE(a->updateMatrix);  // kept for when it goes on
    a->unpause();
    engine->frameEnd();
    EXPECT_FALSE(a->updateMatrix);
    EXPECT_EQ(a->drawX, 300);
}

}  // namespace

namespace {

// Each check reports changes since the last one, so an unchanged position gives four times false.
// The listeners are still called then, in the order own, group, type.
TEST_F(ActorPassTest, ScreenAndSceneStatesAreReportedOnChange) {
    // The scene is larger than the screen so that the two can be left separately: 900 is beyond
    // the screen and its tolerance, at 884, but inside the scene, while 3000 is outside both.
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 1000;
    Actor* a = made();
    a->setX(100, false, true);
    a->setY(100, false, true);
    using Flags = std::vector<bool>;
    std::vector<std::string> order;
    Flags last;
    a->positionListeners.add([&](bool es, bool xs, bool ec, bool xc, ListenerList<bool, bool, bool, bool>&) {
        order.push_back("own");
        last = {es, xs, ec, xc};
    });
    // The listener above was added straight to the list, so the count that the step goes by is set
    // by hand.
    a->positionListenerCount = 1;
    auto listFor = [&](const char* name) {
        auto list = std::make_shared<ListenerList<Actor*, bool, bool, bool, bool>>();
        list->add([&order, name, a](Actor* who, bool, bool, bool, bool, auto&) {
            EXPECT_EQ(who, a);
            order.push_back(name);
        });
        return list;
    };
    engine->typeGroupPositionListeners[type->ID] = listFor("type");
    // Types and groups share one table with integer keys. The offset moves the group ids into a
    // range of their own, apart from the type ids.
    engine->typeGroupPositionListeners[a->groupID + Actor::GROUP_OFFSET] = listFor("group");
    struct Case {
        const char* what;
        double x;
        Flags flags;  // entered screen, left screen, entered scene, left scene
    };
    const Case cases[] = {
        {"first check on screen", 100, {true, false, true, false}},
        {"still there", 100, {false, false, false, false}},
        {"off screen, in the scene", 900, {false, true, false, false}},
        {"out of the scene", 3000, {false, false, false, true}},
        {"back on screen", 100, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        order.clear();
        a->setX(c.x, false, true);
        a->checkScreenState();
        EXPECT_EQ(last, c.flags);
        EXPECT_EQ(order, (std::vector<std::string>{"own", "group", "type"}));
    }
    // The step checks only while someone listens.
    order.clear();
    engine->actorPass();
    EXPECT_EQ(order.size(), 3u);
    engine->typeGroupPositionListeners.clear();
    // The actor's own listener is still in its list. With the count at 0 and the shared table
    // empty, the step skips the check altogether.
    a->positionListenerCount = 0;
    order.clear();
    engine->actorPass();
    EXPECT_TRUE(order.empty());
    Engine::sceneWidth = Engine::sceneHeight = 0;
}

// die() runs the listeners at once but only marks the actor as dying, so it can still be found by
// its id until the frame end destroys it. The order here is own, type, group; the position
// listeners above run the group before the type.
TEST_F(ActorPassTest, DyingRunsTheActorsListenersFirstAndTheFrameEndTakesItOut) {
    Actor* a = made();
    std::vector<std::string> order;
    a->whenKilledListeners.add([&](ListenerList<>&) { order.push_back("own"); });
    auto list = [&](const char* name) {
        auto l = std::make_shared<ListenerList<Actor*>>();
        l->add([&order, name](Actor*, ListenerList<Actor*>&) { order.push_back(name); });
        return l;
    };
    engine->groups.set(0, std::make_unique<Group>(0, "Actors"));
    engine->whenTypeGroupDiesListeners[type] = list("type");
    engine->whenTypeGroupDiesListeners[a->getGroup()] = list("group");
    a->die();
    EXPECT_EQ(order, (std::vector<std::string>{"own", "type", "group"}));
    EXPECT_TRUE(a->dying);
    EXPECT_FALSE(a->dead);
    EXPECT_EQ(engine->getActor(a->ID), a);
    engine->frameEnd();
    EXPECT_TRUE(a->destroyed);
    EXPECT_EQ(engine->getActor(a->ID), nullptr);
}

// destroy() has to end the contacts itself and clear lastCollided, which would otherwise still
// point to the destroyed actor. A second call and a further step must not lower the other actor's
// count again.
TEST_F(EngineActorsTest, DestroyingAnActorEndsItsContactsForTheOtherOnce) {
    const auto savedMap = GameModel::collisionMap;
    // Lets groups 0 to 4 collide with one another. The map is a static of GameModel, hence the
    // copy that is put back at the end.
    GameModel::collisionMap.assign(5, std::vector<bool>(5, true));
    Actor* a = made();
    Actor* b = made();
    a->addRectangularShape(0, 0, 32, 32);
    b->addRectangularShape(0, 0, 32, 32);
    engine->world->step(0.01, 3, 3);
    ASSERT_GT(b->contactCount, 0);
    Actor::lastCollided = a;
    a->destroy();
    EXPECT_EQ(b->contactCount, 0);
    EXPECT_EQ(Actor::lastCollided, nullptr);
    EXPECT_EQ(engine->world->getBodyCount(), 1);
    a->destroy();
    EXPECT_EQ(engine->world->getBodyCount(), 1);
    engine->world->step(0.01, 3, 3);
    EXPECT_EQ(b->contactCount, 0);
    GameModel::collisionMap = savedMap;
}

}  // namespace

namespace {

// Position and angle tweens on a simple actor, the tween service on a fake clock.
class ActorTweenTest : public ActorPassTest {
protected:
    void SetUp() override {
        ActorPassTest::SetUp();
        // The fake clock is in place before a test starts a tween, so start times and steps come
        // from the same clock.
        clock.install();
        a = made();
        a->setX(100, false, true);
        a->setY(50, false, true);
    }
    void TearDown() override {
        // Drops tweens still running before the base class destroys the actor they move.
        motion::Actuate::reset();
        ActorPassTest::TearDown();
    }
    // Steps of 10 ms, the tweens moved first as the engine's step does.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(10);
            motion::SimpleActuator::stage_onEnterFrame();
            engine->actorPass();
        }
    }
    platform::FakeClock clock{1000};
    Actor* a = nullptr;
};

// Both moves start at 100, so the actor ends at 110 and not at 120. The 15 steps make 150 ms, past
// the 100 ms duration. The count of active tweens must return to 0 although the first tween was
// replaced instead of finishing.
TEST_F(ActorTweenTest, ASecondMoveReplacesTheFirstAndTheActorIsFreeAfterwards) {
    a->moveBy(10, 0, 0.1);
    a->moveBy(10, 0, 0.1);  // from the same start: the first has not moved it yet
    steps(15);
    EXPECT_NEAR(a->getX(false), 110, 1e-9);
    EXPECT_EQ(a->activePositionTweens, 0);
    // Nothing holds it at the tween's end any more.
    a->setX(300, false, true);
    steps(2);
    EXPECT_NEAR(a->getX(false), 300, 1e-9);
}

// A zero and a negative duration are treated alike: the target is reached within the call and no
// tween is left to count. The later setX to 200 would be undone by the next step if one still ran.
TEST_F(ActorTweenTest, ADurationOfZeroMovesAtOnceAndHoldsNothing) {
    struct Case {
        double duration;
    };
    for (Case c : {Case{0}, Case{-1}}) {
        SCOPED_TRACE(c.duration);
        a->setX(100, false, true);
        a->moveTo(40, 20, c.duration);
        EXPECT_NEAR(a->getX(false), 40, 1e-9);
        EXPECT_NEAR(a->getY(false), 20, 1e-9);
        EXPECT_EQ(a->activePositionTweens, 0);
        a->spinTo(30, c.duration);
        EXPECT_NEAR(a->realAngle, 30, 1e-9);
        EXPECT_EQ(a->activeAngleTweens, 0);
        a->setX(200, false, true);
        steps(1);
        EXPECT_NEAR(a->getX(false), 200, 1e-9);
    }
}

// After 5 steps, 50 of the move's 200 ms have passed, so the position lies strictly between start
// and end. At 30 steps, 300 ms, both tweens are over.
TEST_F(ActorTweenTest, MoveAndSpinTogetherReachTheirEnds) {
    a->moveTo(200, 150, 0.2);
    a->spinBy(90, 0.1);
    steps(5);
    EXPECT_GT(a->getX(false), 100);
    EXPECT_LT(a->getX(false), 200);
    EXPECT_EQ(a->activePositionTweens, 1);
    steps(25);
    EXPECT_NEAR(a->getX(false), 200, 1e-9);
    EXPECT_NEAR(a->getY(false), 150, 1e-9);
    EXPECT_NEAR(a->realAngle, 90, 1e-9);
    EXPECT_EQ(a->activePositionTweens + a->activeAngleTweens, 0);
    // Cancelling with no tween active has to be harmless.
    a->cancelTweens();
}

}  // namespace

namespace {

// With the defaults a distance of 10 gives 3.3, while 5 would give 1.65 and is raised to the
// minimum of 3. A distance of 2 is covered at once, and so is 100000, as it exceeds 99999.
TEST_F(ActorPassTest, DefaultSmoothingAndTheDrawingTransform) {
    Actor* a = made();
    struct Case {
        double real, next;  // from a drawn position of 0, with the defaults 0.33, 3 and 99999
    };
    for (Case c : {Case{10, 3.3}, Case{5, 3}, Case{2, 2}, Case{-10, -3.3}, Case{100000, 100000}}) {
        SCOPED_TRACE(c.real);
        EXPECT_NEAR(a->smoothedStep(0, c.real), c.next, 1e-12);
    }

    // Pivot at the frame's top-left corner, scale (2, 1), a quarter turn, drawn at (100.4, 50):
    // the corner (-16, -16) from the centre scales to (32, 16), turns to (-16, 32), then moves.
    a->currOrigin = {0, 0};
    a->realScaleX = 2;
    a->realAngle = 90;
    a->realX = 100.4;
    a->realY = 50;
    struct Snap {
        bool on;
        double x, y;
    };
    // Without snapping the drawn corner is at 100.4 - 16 = 84.4 and 50 + 32 = 82. With it the
    // fraction disappears and the corner is at 84.
    for (Snap s : {Snap{false, 84.4, 82}, Snap{true, 84, 82}}) {
        SCOPED_TRACE(s.on);
        MyAssets::pixelsnap = s.on;
        a->updateDrawingMatrix();
        EXPECT_NEAR(a->transformMatrix.tx, s.x, 1e-9);
        EXPECT_NEAR(a->transformMatrix.ty, s.y, 1e-9);
        // The display object draws with exactly that transform.
        const platform::Matrix shown = a->localMatrix();
        const platform::Matrix& m = a->transformMatrix;
        for (auto [got, want] : {std::pair{shown.a, m.a},
                                 {shown.b, m.b},
                                 {shown.c, m.c},
                                 {shown.d, m.d},
                                 {shown.tx, m.tx},
                                 {shown.ty, m.ty}})
            EXPECT_NEAR(got, want, 1e-9);
    }
    // The switch is a static, so leaving it on would shift the drawing in later tests.
    MyAssets::pixelsnap = false;
}

// The pointer is over the box in the first pass, yet the state stays 0 because no one listens. The
// pointer leaves before the listener's first pass, so both calls report 0 and no arrival is made
// up afterwards.
TEST_F(ActorPassTest, WithoutMouseListenersTheMouseStateStays) {
    Actor* a = made();
    a->colX = a->colY = 100;
    Input::mouseX = Input::mouseY = 110;
    engine->actorPass();
    EXPECT_EQ(a->mouseState, 0);
    int calls = 0;
    a->mouseOverListeners.add([&](int, ListenerList<int>&) { ++calls; });
    Input::mouseX = Input::mouseY = 500;
    engine->actorPass();
    engine->actorPass();
    EXPECT_EQ(calls, 2);  // every step, also with state 0
    EXPECT_EQ(a->mouseState, 0);
    Input::mouseX = Input::mouseY = 0;
}

}  // namespace
