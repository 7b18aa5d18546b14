// The actor's collision events in a real physics world: records made from contacts with their
// sides, kinds and points, delivered once per step to the actor's own listeners while the
// contact lives, and dropped with their contact. Box2D works in float: points are compared
// within 0.05 physics units.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/physics/B2ContactListener.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

// What one delivery showed a listener.
struct Seen {
    Collision* record;
    Actor* lastCollided;
    bool fromTop, fromLeft, fromBottom, fromRight;
    bool otherFromTop, otherFromBottom;
    bool withActor;
    size_t points;
};

class ActorCollisionsTest : public WorldFixture<> {
protected:
    // An actor of group 3 with one fixture per shape at (x, y) physics units.
    Actor& make(double x, double y, std::vector<PolygonDef> shapes, bool still = false) {
        ActorArgs a;
        a.engine = engine.get();
        a.ID = static_cast<int>(actors.size());
        a.groupID = 3;
        a.typeID = 7;
        a.x = x;
        a.y = y;
        a.isStationary = still;
        a.shape = ShapeDef(shapes.front());
        auto actor = std::make_shared<Actor>(a);
        for (size_t i = 1; i < shapes.size(); ++i) {
            FixtureDef f;
            f.shape = shapes[i];
            f.density = 1;
            actor->body.createFixture(f, actor.get());
        }
        actor->body.setFixedRotation(true);
        actors.push_back(actor);
        return *actor;
    }
    Actor& boxActor(double x, double y, double hw, double hh, bool still = false) {
        return make(x, y, {boxAt(0, 0, hw, hh)}, still);
    }
    // The actor's own listener, counted as a script's registration counts it.
    ListenerList<Collision&>::Handle listen(Actor& a, std::vector<Seen>& into) {
        ++a.collisionListenerCount;
        return a.collisionListeners.add([&into](Collision& c, ListenerList<Collision&>&) {
            into.push_back({&c, Actor::lastCollided, c.thisFromTop, c.thisFromLeft, c.thisFromBottom,
                            c.thisFromRight, c.otherFromTop, c.otherFromBottom, c.thisCollidedWithActor,
                            c.points->size()});
        });
    }
    // One fixed step as the engine runs it: the world, then each actor's update.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->world->step(0.01, 3, 3);
            for (auto& a : actors)
                if (!a->destroyed) a->innerUpdate(10, false);
        }
    }
};

}  // namespace

// A box falling on the ground reports its bottom, and the ground its top; the record lives as
// long as the contact and is handed out once in every step.
TEST_F(ActorCollisionsTest, AFallingBoxReportsItsBottomAndTheGroundItsTop) {
    engine->world->setGravity({0, 10});
    Actor& ground = boxActor(0, 5, 10, 1, true);
    Actor& falling = boxActor(0.5, 0, 1, 1);
    std::vector<Seen> onBox, onGround;
    listen(falling, onBox);
    listen(ground, onGround);
    int steps = 0;
    while (onBox.empty() && steps++ < 300) step();
    ASSERT_FALSE(onBox.empty()) << "the box never landed";
    ASSERT_EQ(onGround.size(), 1u);

    const Seen first = onBox.front();
    EXPECT_TRUE(first.fromBottom);
    EXPECT_FALSE(first.fromTop || first.fromLeft || first.fromRight);
    EXPECT_TRUE(first.otherFromTop);
    EXPECT_FALSE(first.otherFromBottom);
    EXPECT_TRUE(first.withActor);
    EXPECT_EQ(first.lastCollided, &ground);
    EXPECT_EQ(first.record->thisActor, &falling);
    EXPECT_EQ(first.record->otherActor, &ground);
    EXPECT_TRUE(onGround.front().fromTop);
    EXPECT_TRUE(onGround.front().otherFromBottom);
    EXPECT_EQ(onGround.front().lastCollided, &falling);

    // Two points on the ground's top, y = 4, with the normal along y; the pair keeps the order
    // of the contact in both records.
    const Collision& rec = *first.record;
    ASSERT_EQ(rec.points->size(), 2u);
    for (const CollisionPoint& p : *rec.points) {
        EXPECT_NEAR(p.y, 4, 0.05);
        EXPECT_EQ(p.normalX, 0);
        EXPECT_EQ(std::abs(p.normalY), 1);
    }
    EXPECT_EQ(rec.actorA, onGround.front().record->actorA);
    EXPECT_EQ(rec.actorB, onGround.front().record->actorB);
    EXPECT_EQ(rec.thisShape, falling.body.getFixture(0));
    EXPECT_EQ(rec.otherShape, ground.body.getFixture(0));
    EXPECT_EQ(falling.collisionsCount, 1);

    // Resting: the same record, delivered once per step, its points refreshed.
    onBox.clear();
    step(5);
    ASSERT_EQ(onBox.size(), 5u);
    for (const Seen& s : onBox) {
        EXPECT_EQ(s.record, first.record);
        EXPECT_EQ(s.points, 2u);
    }

    // Lifted away: the contact ends, the record goes, nothing more is delivered.
    falling.setLocation(0, -200);
    step(2);
    onBox.clear();
    step(2);
    EXPECT_TRUE(onBox.empty());
    EXPECT_EQ(falling.collisionsCount, 0);
    EXPECT_TRUE(falling.collisions.isEmpty());
}

// The side flags follow the normal of the contact for both actors, whichever fixture the
// contact lists first.
TEST_F(ActorCollisionsTest, SidesFollowTheDirectionOfTheHit) {
    struct Case {
        const char* name;
        Vec2 velocity;  // of the moving box, which starts 4 units from the wall's centre
        bool top, left, bottom, right;
    };
    const Case cases[] = {
        {"down onto a floor", {0, 20}, false, false, true, false},
        {"up into a ceiling", {0, -20}, true, false, false, false},
        {"right into a wall", {20, 0}, false, false, false, true},
        {"left into a wall", {-20, 0}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's bodies leave the world with their actors.
        for (auto& a : actors) a->destroy();
        actors.clear();
        Actor& wall = boxActor(c.velocity.x > 0   ? 4
                               : c.velocity.x < 0 ? -4
                                                  : 0,
                               c.velocity.y > 0   ? 4
                               : c.velocity.y < 0 ? -4
                                                  : 0,
                               1, 1, true);
        Actor& mover = boxActor(0, 0, 1, 1);
        mover.body.setLinearVelocity(c.velocity);
        std::vector<Seen> seen, seenByWall;
        listen(mover, seen);
        listen(wall, seenByWall);
        for (int i = 0; i < 100 && seen.empty(); ++i) step();
        ASSERT_FALSE(seen.empty());
        ASSERT_FALSE(seenByWall.empty());
        const Seen& s = seen.front();
        EXPECT_EQ(s.fromTop, c.top);
        EXPECT_EQ(s.fromLeft, c.left);
        EXPECT_EQ(s.fromBottom, c.bottom);
        EXPECT_EQ(s.fromRight, c.right);
        // The wall sees the opposite side.
        const Seen& w = seenByWall.front();
        EXPECT_EQ(w.fromTop, c.bottom);
        EXPECT_EQ(w.fromBottom, c.top);
        EXPECT_EQ(w.fromLeft, c.right);
        EXPECT_EQ(w.fromRight, c.left);
    }
}

// Records are built only while somebody listens: the actor itself, or the engine under the
// actor's type or group key.
TEST_F(ActorCollisionsTest, RecordsAreBuiltOnlyForActorsSomebodyListensTo) {
    Actor& ground = boxActor(0, 2, 10, 1, true);
    Actor& resting = boxActor(0, 0.02, 1, 1);
    step(3);
    ASSERT_EQ(resting.contactCount, 1);
    EXPECT_EQ(resting.collisionsCount, 0);
    EXPECT_EQ(ground.collisionsCount, 0);

    struct Case {
        const char* name;
        int key;
    };
    for (const Case& c : {Case{"type", 7}, Case{"group", 3 + Actor::GROUP_OFFSET}}) {
        SCOPED_TRACE(c.name);
        engine->collisionListeners.clear();
        resting.collisions.clear();
        resting.collisionsCount = 0;
        engine->collisionListeners[c.key];
        EXPECT_TRUE(resting.wantsCollisionEvents());
        step();
        EXPECT_EQ(resting.collisionsCount, 1);
    }
}

// Two fixtures of one actor touching two fixtures of another: two contacts, two records, two
// calls of the actor's listener per step.
TEST_F(ActorCollisionsTest, EachContactHasItsOwnRecord) {
    make(0, 2, {boxAt(-2, 0, 0.9, 1), boxAt(2, 0, 0.9, 1)}, true);
    Actor& top = make(0, 0.02, {boxAt(-2, 0, 0.9, 1), boxAt(2, 0, 0.9, 1)});
    std::vector<Seen> seen;
    listen(top, seen);
    step(3);
    ASSERT_EQ(top.contactCount, 2);
    EXPECT_EQ(top.collisionsCount, 2);
    seen.clear();
    step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].record, seen[1].record);
}

// The walk of the actor's listeners: one that removes itself does not make the next one be
// skipped; an event whose other actor stopped handling collisions is not delivered.
TEST_F(ActorCollisionsTest, DeliveryWalkAndActorsThatStoppedHandlingCollisions) {
    Actor& ground = boxActor(0, 2, 10, 1, true);
    Actor& resting = boxActor(0, 0.02, 1, 1);
    int firstRuns = 0, secondRuns = 0;
    resting.collisionListenerCount = 2;
    resting.collisionListeners.add([&](Collision&, ListenerList<Collision&>& list) {
        ++firstRuns;
        list.remove(list.at(0));
    });
    resting.collisionListeners.add([&](Collision&, ListenerList<Collision&>&) { ++secondRuns; });
    step(3);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 3);

    ground.handlesCollisions = false;
    step(2);
    EXPECT_EQ(secondRuns, 3);
    ground.handlesCollisions = true;
    step();
    EXPECT_EQ(secondRuns, 4);
}

// A listener that ends the contact it is told about (the other actor destroyed) leaves a
// dropped record that is still whole until the delivery is over.
TEST_F(ActorCollisionsTest, AListenerMayEndTheContactBeingDelivered) {
    Actor& ground = boxActor(0, 2, 10, 1, true);
    Actor& resting = boxActor(0, 0.02, 1, 1);
    std::vector<Actor*> others;
    resting.collisionListenerCount = 1;
    resting.collisionListeners.add([&](Collision& c, ListenerList<Collision&>&) {
        others.push_back(c.otherActor);
        c.otherActor->destroy();
        others.push_back(c.otherActor);
    });
    step(3);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[1], &ground);
    EXPECT_TRUE(ground.destroyed);
    EXPECT_EQ(resting.collisionsCount, 0);
    EXPECT_EQ(resting.contactCount, 0);
}

// Every valid point of the manifold is kept, also one that lies exactly on x = 0: the box's left
// edge sits on the world's y axis.
TEST_F(ActorCollisionsTest, APointOnTheAxisIsKept) {
    boxActor(0, 2, 10, 1, true);
    Actor& resting = boxActor(1, 0.02, 1, 1);
    std::vector<Seen> seen;
    listen(resting, seen);
    step(3);
    ASSERT_FALSE(seen.empty());
    const Collision& rec = *seen.back().record;
    ASSERT_EQ(rec.points->size(), 2u);
    bool onAxis = false;
    for (const CollisionPoint& p : *rec.points) onAxis |= p.x == 0;
    EXPECT_TRUE(onAxis) << "the fixture no longer puts a point on x = 0";
    EXPECT_TRUE(seen.back().fromBottom);
}

// Two live contacts that share a key after the numbering wrapped: ending one drops its own
// record, not the other's.
TEST_F(ActorCollisionsTest, EndingAContactDropsItsOwnRecordWhenKeysAreShared) {
    Actor& ground = boxActor(0, 2, 10, 1, true);
    Actor& resting = boxActor(0, 0.02, 1, 1);
    std::vector<Seen> seen;
    listen(resting, seen);
    step(3);
    ASSERT_EQ(resting.collisionsCount, 1);
    const int key = resting.contacts->toKeyArray().front();
    const int savedKey = B2ContactListener::KEY_LOCK;
    B2ContactListener::KEY_LOCK = key;
    Actor& side = boxActor(2.02, 0, 1, 0.5, true);
    step(2);
    B2ContactListener::KEY_LOCK = savedKey;
    ASSERT_EQ(resting.contacts->count(key), 2);
    ASSERT_EQ(resting.collisions.count(key), 2);

    std::vector<Contact> both;
    resting.contacts->getAll(key, both);
    const Contact onSide = both[0].getOwnerA() == &side || both[0].getOwnerB() == &side ? both[0] : both[1];

    side.destroy();
    EXPECT_EQ(resting.collisionsCount, 1);
    ASSERT_EQ(resting.collisions.count(key), 1);
    EXPECT_EQ(resting.collisions.get(key)->otherActor, &ground);
    // Ended once, dropped once.
    EXPECT_FALSE(resting.dropCollision(onSide));
    EXPECT_EQ(resting.collisionsCount, 1);
    seen.clear();
    step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].record->otherActor, &ground);
}
