// Scene-wide collision dispatch: which lists of type and group keys a record runs, in which
// order and with which record, and that a pair of actors is dispatched once per step however
// many records the two report about each other.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../actors/WorldFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr int OFF = 1000000;  // Actor::GROUP_OFFSET

class StepEngine : public Engine {
public:
    StepEngine(platform::DisplayObjectContainer& root, bool begin) : Engine(root, begin) {}
    using Engine::updateWorld;
};

class CollisionDispatchTest : public WorldFixture<StepEngine> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        savedScreen = {Engine::screenWidth, Engine::screenHeight};
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Engine::screenWidth = savedScreen.first;
        Engine::screenHeight = savedScreen.second;
    }
    // An actor without shapes; its records name no fixture, so its group key is its own group.
    Actor& plain(int type, int group) {
        ActorArgs a;
        a.engine = engine.get();
        a.ID = static_cast<int>(actors.size());
        a.typeID = type;
        a.groupID = group;
        a.physicsMode = 2;
        actors.push_back(std::make_shared<Actor>(a));
        return *actors.back();
    }
    // A listener under [first][second] that logs its name and the record's actor; made the way
    // the scripting interface registers one (both inner tables made).
    ListenerList<Collision&>::Handle on(int first, int second, const std::string& name) {
        engine->collisionListeners[second];
        auto& list = engine->collisionListeners[first][second];
        if (!list) list = std::make_shared<ListenerList<Collision&>>();
        return list->add([this, name](Collision& c, ListenerList<Collision&>&) {
            seen.push_back(name + "<-" + std::to_string(c.thisActor->ID));
        });
    }
    // The record that `from` reports about `to`, as the physics mode makes it.
    std::shared_ptr<Collision> record(Actor& from, Actor& to) {
        auto c = std::make_shared<Collision>();
        c->thisActor = c->actorA = &from;
        c->otherActor = c->actorB = &to;
        c->thisFromBottom = true;
        c->otherFromTop = true;
        return c;
    }

    std::vector<std::string> seen;
    std::pair<int, int> savedScreen;
};

}  // namespace

TEST_F(CollisionDispatchTest, TheDispatchTable) {
    struct Case {
        const char* name;
        int typeA, groupA, typeB, groupB;
        bool terrain;  // the other side is a terrain region
        bool pairs;    // the engine keeps pair bookkeeping
        // Who reports, step by step: 'A', 'B', and '|' for the next step.
        const char* reports;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"same type, same group", 1, 3, 1, 3, false, true, "AB", {"t11<-0", "g33<-0"}},
        {"same group, types differ", 1, 3, 2, 3, false, true, "AB", {"t12<-0", "t21<-1", "g33<-0"}},
        {"types and groups differ", 1, 3, 2, 4, false, true, "AB", {"t12<-0", "t21<-1", "g34<-0", "g43<-1"}},
        {"B reports first", 1, 3, 2, 4, false, true, "BA", {"t21<-1", "t12<-0", "g43<-1", "g34<-0"}},
        {"two steps", 1, 3, 1, 3, false, true, "A|BA", {"t11<-0", "g33<-0", "t11<-1", "g33<-1"}},
        {"terrain on the other side", 1, 3, 2, 4, true, true, "AB", {"t21<-1", "g34<-0", "g43<-1"}},
        {"no type ids", -1, 3, -1, 3, false, true, "AB", {"g33<-0"}},
        {"one type id", -1, 3, 2, 3, false, true, "A", {"t-12<-0", "t2-1<-1", "g33<-0"}},
        {"no pair bookkeeping",
         1,
         3,
         2,
         4,
         false,
         false,
         "AB",
         {"t12<-0", "t21<-1", "g34<-0", "g43<-1", "t21<-1", "t12<-0", "g43<-1", "g34<-0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actors.clear();
        seen.clear();
        engine->collisionListeners.clear();
        engine->collisionPairs = c.pairs ? std::make_unique<IntHashTable<int>>(32) : nullptr;
        const int types[] = {1, 2, -1};
        for (int t1 : types)
            for (int t2 : types) on(t1, t2, "t" + std::to_string(t1) + std::to_string(t2));
        for (int g1 : {3, 4})
            for (int g2 : {3, 4}) on(g1 + OFF, g2 + OFF, "g" + std::to_string(g1) + std::to_string(g2));
        Actor& a = plain(c.typeA, c.groupA);
        Actor& b = plain(c.typeB, c.groupB);
        auto fromA = record(a, b), fromB = record(b, a);
        fromA->otherCollidedWithTerrain = c.terrain;
        fromB->thisCollidedWithTerrain = c.terrain;
        for (const char* r = c.reports; *r; ++r) {
            if (*r == '|')
                engine->clearCollisionPairs();
            else if (*r == 'A')
                engine->handleCollision(&a, *fromA);
            else
                engine->handleCollision(&b, *fromB);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// The reverse direction receives a mirror from the pool, linked to the event; the event keeps
// the link it had, so a record linked to its partner stays so.
TEST_F(CollisionDispatchTest, TheMirrorSeesTheOtherSideAndLeavesTheEventsLink) {
    Actor& a = plain(1, 3);
    Actor& b = plain(2, 3);
    auto event = record(a, b);
    auto partner = std::make_shared<Collision>();
    event->switchData(partner.get());
    std::vector<std::string> sides;
    Collision* mirrorLink = nullptr;
    auto list = std::make_shared<ListenerList<Collision&>>();
    list->add([&](Collision& m, ListenerList<Collision&>&) {
        sides.push_back(std::to_string(m.thisActor->ID) + (m.thisFromTop ? " top" : "") +
                        (m.otherFromBottom ? " other bottom" : ""));
        mirrorLink = m.linked();
        EXPECT_EQ(m.points, event->points);
    });
    engine->collisionListeners[2][1] = list;
    engine->collisionListeners[1];
    engine->handleCollision(&a, *event);
    EXPECT_EQ(sides, std::vector<std::string>{"1 top other bottom"});
    EXPECT_EQ(mirrorLink, event.get());
    EXPECT_EQ(event->linked(), partner.get());
    EXPECT_EQ(partner->linked(), event.get());
}

// Listeners that all remove themselves run once each; the emptied list leaves its inner table,
// and the inner tables stay.
TEST_F(CollisionDispatchTest, AListEmptiedByItsListenersIsRemoved) {
    Actor& a = plain(1, 3);
    Actor& b = plain(2, 3);
    int runs = 0;
    auto& list = engine->collisionListeners[1][2];
    engine->collisionListeners[2];
    list = std::make_shared<ListenerList<Collision&>>();
    for (int i = 0; i < 3; ++i)
        list->add([&runs](Collision&, ListenerList<Collision&>& l) {
            ++runs;
            l.remove(l.at(0));
        });
    engine->handleCollision(&a, *record(a, b));
    EXPECT_EQ(runs, 3);
    ASSERT_TRUE(engine->collisionListeners.contains(1));
    EXPECT_FALSE(engine->collisionListeners[1].contains(2));
    EXPECT_TRUE(engine->collisionListeners.contains(2));
    // A text thrown by a listener is logged and the walk goes on.
    platform::LogCapture log;
    on(1, 2, "after");
    engine->collisionListeners[1][2]->entries.insert(
        engine->collisionListeners[1][2]->entries.begin(),
        std::make_shared<ListenerList<Collision&>::Function>(
            [](Collision&, ListenerList<Collision&>&) { throw ScriptError("bad listener"); }));
    engine->clearCollisionPairs();
    engine->handleCollision(&a, *record(a, b));
    EXPECT_TRUE(log.contains("bad listener"));
    EXPECT_EQ(seen, std::vector<std::string>{"after<-0"});
}

// Where the group keys come from: the fixture's own group, its body's actor's for a fixture of
// INHERIT_ID (0 for a body without an actor), the actor's without a fixture, and the record's
// groups in the no-physics mode.
TEST_F(CollisionDispatchTest, GroupKeysComeFromTheFixtures) {
    Actor& a = plain(-1, 3);
    Actor& b = plain(-1, 5);
    auto fixtureOn = [](PhysicsBody body, BodyOwner* owner, int group) {
        FixtureDef f;
        f.shape = PolygonDef{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        f.groupID = group;
        body.createFixture(f, owner);
        return body.getFixture(0);
    };
    BodyDef def;
    PhysicsBody ownBody = engine->world->createBody(def, &a);
    const PhysicsFixture own2 = fixtureOn(ownBody, &a, 2);
    PhysicsBody inheritBody = engine->world->createBody(def, &b);
    const PhysicsFixture inherits = fixtureOn(inheritBody, &b, GameModel::INHERIT_ID);
    const PhysicsFixture onGround = fixtureOn(engine->world->getGroundBody(), nullptr, GameModel::INHERIT_ID);

    struct Case {
        const char* name;
        PhysicsFixture thisShape, otherShape;
        bool noPhysics;
        std::vector<std::string> expected;  // the forward list, then the mirrored one
    };
    const Case cases[] = {
        {"own group and inherited group", own2, inherits, false, {"g25<-0", "g52<-1"}},
        {"no fixtures: the actors' groups", {}, {}, false, {"g35<-0", "g53<-1"}},
        {"a body without an actor", onGround, own2, false, {"g02<-0", "g20<-1"}},
        {"no-physics mode: the record's groups", own2, inherits, true, {"g47<-0", "g74<-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        engine->collisionListeners.clear();
        engine->clearCollisionPairs();
        for (int g1 : {0, 2, 3, 4, 5, 7})
            for (int g2 : {0, 2, 3, 4, 5, 7})
                on(g1 + OFF, g2 + OFF, "g" + std::to_string(g1) + std::to_string(g2));
        Engine::NO_PHYSICS = c.noPhysics;
        auto rec = record(a, b);
        rec->thisShape = c.thisShape;
        rec->otherShape = c.otherShape;
        rec->groupA = 4;
        rec->groupB = 7;
        engine->handleCollision(&a, *rec);
        Engine::NO_PHYSICS = false;
        EXPECT_EQ(seen, c.expected);
    }
}

// End to end through the engine's actor pass: a box resting on a floor, both with their own
// collision listeners, so both report the contact in every step; each scene-wide list runs once
// per step, the reverse one with the floor as its record's actor.
TEST_F(CollisionDispatchTest, EachPairIsDispatchedOncePerStep) {
    engine->world->setGravity({0, 10});
    Engine::screenWidth = 1000;
    Engine::screenHeight = 1000;
    auto make = [&](int type, double y, double hw, bool still) -> Actor& {
        ActorArgs a;
        a.engine = engine.get();
        a.ID = 10 + static_cast<int>(actors.size());
        a.typeID = type;
        a.groupID = 3;
        a.y = y;
        a.isStationary = still;
        a.shape = ShapeDef(PolygonDef{{{-hw, -1}, {hw, -1}, {hw, 1}, {-hw, 1}}});
        actors.push_back(std::make_shared<Actor>(a));
        Actor& actor = *actors.back();
        engine->allActors.set(actor.ID, &actor);
        actor.collisionListenerCount = 1;
        actor.collisionListeners.add([](Collision&, ListenerList<Collision&>&) {});
        return actor;
    };
    make(2, 3, 20, true);
    Actor& box = make(1, 1.02, 1, false);
    on(1, 2, "box on floor");
    on(2, 1, "floor under box");
    on(3 + OFF, 3 + OFF, "group");
    for (int i = 0; i < 20; ++i) {
        engine->world->step(0.01, 3, 3);
        engine->updateWorld(10);
    }
    ASSERT_EQ(box.collisionsCount, 1);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        engine->world->step(0.01, 3, 3);
        engine->updateWorld(10);
    }
    // The floor comes first in the actor table: its report is the one dispatched, the box's
    // reports of the same contact run nothing.
    const std::vector<std::string> once = {"floor under box<-10", "box on floor<-11", "group<-10"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(seen, expected);
}
