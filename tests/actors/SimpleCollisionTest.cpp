// Mask-mode queries and records: the coarse box test, the group scans, one record per pair of
// masks in each actor refreshed under its key, responses, sides, delivery and its guards.

#include <gtest/gtest.h>

#include "SimpleCollisionFixture.h"

using namespace zentrel;

namespace {

// Drives the steps of a collision one at a time, without a move, so each can be checked alone.
// collideTypes gathers the actors met into collidedList, getAllCollisionInfo turns that list into
// linked records in both actors' simpleCollisions, and handleCollisionsSimple passes the records
// to the listeners. clearCollisionInfoList only marks records, so a later scan can refresh them
// under the same key. The calls must come in that order; a test that enters halfway sets colMask
// or collidedList by hand first.
class SimpleCollisionTest : public SimpleCollisionFixture {};

TEST_F(SimpleCollisionTest, TouchingBoxesPassTheCoarseTestAndUnmaskedActorsMeetByIt) {
    Actor& a = actor(0, 0);
    Actor& b = actor(10, 0);  // shares a's right edge
    a.set_shape(nullptr);
    b.set_shape(nullptr);
    EXPECT_EQ(a.collide(3, a.realX, a.realY), &b);
    // The hit came from the box test alone, so there is no mask to report.
    EXPECT_EQ(a.colMask, nullptr);
    EXPECT_EQ(a.collide(3, a.realX - 1, a.realY), nullptr);
    // With masks the strict test decides: a shared edge is no overlap.
    Actor& c = actor(100, 0);
    Actor& d = actor(110, 0);
    EXPECT_EQ(c.collide(3, c.realX, c.realY), nullptr);
    // One pixel to the right, c spans 1 to 11 and overlaps d, which begins at 110 against c's new
    // right edge of 111.
    EXPECT_EQ(c.collide(3, c.realX + 1, c.realY), &d);
    EXPECT_EQ(c.colMask, d._mask);
}

// All four others overlap the 30 x 30 box, so what is left out is left out by its flags, not by
// its place.
TEST_F(SimpleCollisionTest, GroupOrderAndNoDuplicates) {
    Actor& me = actor(0, 0, 30, 30);
    Actor& first = actor(5, 5);
    Actor& second = actor(15, 15);
    Actor& retired = actor(10, 10);
    retired.recycled = true;
    Actor& ghost = actor(12, 12);
    ghost.collidable = false;
    EXPECT_EQ(me.collide(3, me.realX, me.realY), &first);
    // The list starts with the second actor, so collideInto may append only the first; a result in
    // group order would mean the list had been rebuilt.
    std::vector<Actor*> found{&second};
    me.collideInto(3, me.realX, me.realY, found);
    EXPECT_EQ(found, (std::vector<Actor*>{&second, &first}));
    // The text is read up to its leading number, so group 3 is scanned. The return value is the
    // last actor newly added to collidedList, not the first one met.
    EXPECT_EQ(me.collideTypes("3 and more", me.realX, me.realY), &second);
    EXPECT_EQ(me.collidedList, (std::vector<Actor*>{&first, &second}));
    EXPECT_EQ(me.collideTypes("  3", me.realX, me.realY), nullptr);  // nothing new
    EXPECT_EQ(me.collideWith(&second, me.realX, me.realY), &second);
    EXPECT_EQ(me.collideWith(&ghost, me.realX, me.realY), nullptr);
}

TEST_F(SimpleCollisionTest, TestsPutTheActorBack) {
    Actor& me = actor(0, 0);
    actor(50, 50);
    const double x = me.realX, y = me.realY, cx = me.colX, cy = me.colY;
    // Centred on (55, 55) the box covers 50 to 60 and meets the other actor, so these queries are
    // real hits made away from where the actor stands.
    me.collide(3, 55, 55);
    std::vector<Actor*> into;
    me.collideInto(3, 55, 55, into);
    me.collideWith(actors.back().get(), 55, 55);
    me.collideTypes(nullptr, 55, 55);
    EXPECT_EQ(into.size(), 1u);
    EXPECT_EQ(std::tuple(me.realX, me.realY, me.colX, me.colY), std::tuple(x, y, cx, cy));
}

TEST_F(SimpleCollisionTest, APairKeepsOneRecordUnderOneKeyInEachActor) {
    Actor& me = actor(0, 0);
    Actor& wall = actor(8, 0, 10, 10, 5);
    Collision::recycledCollisions.clear();
    for (int move = 0; move < 3; ++move) {
        me.clearCollisionInfoList();
        // Without this the wall would still be listed from the previous round, and collideTypes
        // would return null because it found nothing new.
        me.clearCollidedList();
        ASSERT_NE(me.collideTypes(nullptr, me.realX, me.realY), nullptr);
        Collision* hit = me.getAllCollisionInfo(1, 0);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->solidCollision);
        ASSERT_EQ(me.simpleCollisions.toKeyArray(), std::vector<int>{0}) << "move " << move;
        ASSERT_EQ(wall.simpleCollisions.toKeyArray(), std::vector<int>{0});
        EXPECT_EQ(me.simpleCollisions.get(0)->linked(), wall.simpleCollisions.get(0).get());
        EXPECT_EQ(wall.simpleCollisions.get(0)->thisActor, &wall);
        EXPECT_FALSE(wall.simpleCollisions.get(0)->remove);
        // The record each refresh replaced went back to the pool.
        EXPECT_EQ(Collision::recycledCollisions.size(), move == 0 ? 0u : 1u);
        // Emptied every round, so the size checked above counts the records of a single move.
        Collision::recycledCollisions.clear();
    }
    EXPECT_EQ(me.collisionsCount, 1);
    EXPECT_EQ(wall.collisionsCount, 1);
}

TEST_F(SimpleCollisionTest, ResponsesOverrideTheMasks) {
    struct Case {
        const char* response;
        bool solidMasks;
        bool solid, sensor;
    } cases[] = {
        {nullptr, true, true, false},
        {nullptr, false, false, true},
        {"sensor", true, false, true},
        {"block", false, true, false},
    };
    for (const Case& c : cases) {
        // The responses are static and outlive a case, so an entry left behind would decide the
        // next one.
        Collision::collisionResponses.clear();
        if (c.response) Collision::collisionResponses[3][5] = c.response;
        Actor& me = actor(0, 0, 10, 10, 3, c.solidMasks);
        Actor& other = actor(5, 0, 10, 10, 5, c.solidMasks);
        // fillCollisionInfo is called without a scan here, so the mask that was hit has to be set
        // by hand.
        me.colMask = other._mask;
        ASSERT_TRUE(me._mask->collide(*other._mask));
        Collision info;
        ASSERT_TRUE(me.fillCollisionInfo(info, &other, 1, 0));
        EXPECT_EQ(info.solidCollision, c.solid) << (c.response ? c.response : "none");
        EXPECT_EQ(info.thisCollidedWithSensor, c.sensor) << (c.response ? c.response : "none");
        EXPECT_EQ(info.groupA, 3);
        EXPECT_EQ(info.groupB, 5);
        EXPECT_TRUE(info.useBounds);
        EXPECT_EQ(info.bounds.x, other.colX);
    }
}

// The boxes overlap by 7 across (3 to 10) and 5 down (5 to 10), and the move is right and down.
// Only the vertical contact is kept: my bottom against the other's top.
TEST_F(SimpleCollisionTest, AMoveInBothAxesLeavesTheVerticalSides) {
    Actor& me = actor(0, 0);
    Actor& below = actor(3, 5);
    me.colMask = below._mask;
    me._mask->collide(*below._mask);
    Collision info;
    me.fillCollisionInfo(info, &below, 1, 1);
    EXPECT_FALSE(info.thisFromLeft || info.thisFromRight || info.otherFromLeft || info.otherFromRight);
    EXPECT_FALSE(info.thisFromTop);
    EXPECT_TRUE(info.thisFromBottom);
    EXPECT_TRUE(info.otherFromTop);
    EXPECT_FALSE(info.otherFromBottom);
}

TEST_F(SimpleCollisionTest, MarkedRecordsAreNotDelivered) {
    Actor& me = actor(0, 0);
    actor(5, 0);
    int delivered = 0;
    me.collisionListeners.add([&](Collision& c, auto&) {
        ++delivered;
        EXPECT_EQ(Actor::lastCollided, c.otherActor);
    });
    me.collideTypes(nullptr, me.realX, me.realY);
    me.getAllCollisionInfo(1, 0);
    me.handleCollisionsSimple();
    EXPECT_EQ(delivered, 1);
    // Marks the record but leaves it in place; the second delivery must pass over it, so the count
    // stays at 1.
    me.clearCollisionInfoList();
    me.handleCollisionsSimple();
    EXPECT_EQ(delivered, 1);
}

// A region met by the collision scan takes the actor in and leaves no record: a record without
// its other actor would reach the listeners with nobody on the other side.
TEST_F(SimpleCollisionTest, ARegionTakesTheActorInWithoutARecord) {
    Actor& me = actor(0, 0);
    RecordingRegion& zone = region(0, 0, 50, 50);
    // Stands in for the scan: getAllCollisionInfo works from this list.
    me.collidedList = {&zone};
    EXPECT_EQ(me.getAllCollisionInfo(1, 0), nullptr);
    EXPECT_EQ(zone.entered, std::vector<Actor*>{&me});
    EXPECT_TRUE(me.simpleCollisions.isEmpty());
    EXPECT_EQ(me.collisionsCount, 0);
    // A record missing an actor, however it got there, is not delivered.
    int delivered = 0;
    me.collisionListeners.add([&](Collision&, auto&) { ++delivered; });
    auto orphan = Collision::get();
    me.simpleCollisions.set(0, orphan);
    // The count has to agree with the record put in by hand, or the check could pass merely
    // because the list looked empty.
    me.collisionsCount = 1;
    me.handleCollisionsSimple();
    EXPECT_EQ(delivered, 0);
}

// The scene-wide dispatch fills a mirror of its own with switchData, which relinks the record.
class MirroringEngine : public Engine {
public:
    using Engine::Engine;
    void handleCollision(Actor*, Collision& event) override {
        // The mirror is kept in the vector so that the record event is relinked to stays alive for
        // the checks after the dispatch.
        mirrors.push_back(Collision::get());
        event.switchData(mirrors.back().get());
    }
    std::vector<std::shared_ptr<Collision>> mirrors;
};

TEST_F(SimpleCollisionTest, TheDispatchLeavesThePairLinked) {
    platform::Sprite stage;
    MirroringEngine mirroring(stage, false);
    for (int id : {3, 5}) mirroring.groups.set(id, std::make_unique<Group>(id, ""));
    ActorArgs a = args(3, 10, 10);
    a.engine = &mirroring;
    auto me = Actor::create(a);
    a.ID = 99;
    a.groupID = 5;
    auto wall = Actor::create(a);
    place(me, 0, 0, 10, 10);
    place(wall, 5, 0, 10, 10);
    // place() files both actors in the fixture engine's groups, so those lists are emptied and
    // only the wall is added to the mirroring engine, where the scan must find it.
    engine.getGroup(3)->list.clear();
    engine.getGroup(5)->list.clear();
    mirroring.getGroup(5)->addChild(wall.get());
    me->collideTypes(nullptr, me->realX, me->realY);
    me->getAllCollisionInfo(1, 0);
    // Taken before the dispatch, as the link to compare with afterwards.
    Collision* partner = me->simpleCollisions.get(0)->linked();
    ASSERT_EQ(partner, wall->simpleCollisions.get(0).get());
    me->handleCollisionsSimple();
    ASSERT_EQ(mirroring.mirrors.size(), 1u);
    EXPECT_EQ(me->simpleCollisions.get(0)->linked(), partner);
    // So the partner's record is marked when the pair is no longer hit.
    me->clearCollisionInfoList();
    EXPECT_TRUE(partner->remove);
}

TEST_F(SimpleCollisionTest, AdjustByTheBoxThatHit) {
    Actor& me = actor(0, 0, 20, 10);
    // The box spans 3 to 9 across and 2 to 6 down inside the 20 x 10 actor, whose centre is (10,
    // 5). Being off centre, it gives a different result for each side.
    auto box = std::make_shared<Hitbox>(6, 4, 3, 2, true, 3);
    auto list = std::make_shared<Masklist>(std::vector<std::shared_ptr<Mask>>{box}, &me);
    me.set_shape(list);
    EXPECT_EQ(me.adjustByWidth(true), 10);  // nothing hit yet: half the width
    Actor& other = actor(0, 0, 20, 10);
    ASSERT_TRUE(me._mask->collide(*other._mask));
    // After a hit the results are distances from the centre to the edges of the box. The right
    // edge at 9 lies left of the centre at 10, giving -1, and the left edge at 3 gives 7.
    // Downwards, the bottom edge at 6 gives 1 and the top edge at 2 gives 3.
    EXPECT_EQ(me.adjustByWidth(true), 10 - (20 - 9));
    EXPECT_EQ(me.adjustByWidth(false), 10 - 3);
    EXPECT_EQ(me.adjustByHeight(true), 5 - (10 - 6));
    EXPECT_EQ(me.adjustByHeight(false), 5 - 2);
}

}  // namespace
