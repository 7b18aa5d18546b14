// The simple-collision move: a clear destination is reached in one jump (through thin obstacles
// on the way), an overlapping one is swept pixel by pixel and stops flush against the first solid
// obstacle; regions are entered only by a sweep.

#include <gtest/gtest.h>

#include "SimpleCollisionFixture.h"

using namespace zentrel;

namespace {

class SimpleMoveTest : public SimpleCollisionFixture {
protected:
    const std::vector<int> groups{3, 5};
};

TEST_F(SimpleMoveTest, NoMoveKeepsTheRecords) {
    Actor& me = actor(0, 0);
    actor(5, 0, 10, 10, 5);
    me.collideTypes(nullptr, me.realX, me.realY);
    me.getAllCollisionInfo(1, 0);
    me.moveActorBy(0, 0, &groups);
    EXPECT_FALSE(me.simpleCollisions.get(0)->remove);
    EXPECT_EQ(me.collidedList.size(), 1u);
}

TEST_F(SimpleMoveTest, WithoutGroupsOrCollisionTheMoveGoesThroughEverything) {
    for (bool noGroups : {true, false}) {
        Actor& me = actor(0, 0);
        actor(12, 0, 10, 10, 5);
        RecordingRegion& zone = region(20, 0, 10, 10);
        me.collidable = noGroups;
        me.xSpeed = 4;
        me.moveActorBy(30.5, 0, noGroups ? nullptr : &groups, true);
        EXPECT_EQ(me.realX, 5 + 30.5);
        EXPECT_EQ(me.colX, 30.5);
        EXPECT_EQ(me.xSpeed, 4);
        EXPECT_TRUE(zone.entered.empty());
    }
}

// From x = 0 (box 10 wide): whole-pixel test columns 1, 2, 3 for steps of 1, 1 and 0.5.
TEST_F(SimpleMoveTest, SweepStepsAndTheSnap) {
    struct Case {
        double wallX;
        bool bounds;
        double endX;
    } cases[] = {
        {12.3, true, 2.3},                   // the half step's test column 3 meets it: flush against it
        {12.3, false, 2},                    // no box to snap to: where the last free step left it
        {11.5, true, 1.5},                   // the second step's column 2 meets it
        {11.5, false, 1},  {13, true, 2.5},  // a shared edge at most: the whole move
    };
    for (const Case& c : cases) {
        Actor& me = actor(0, 0);
        Actor& wall = actor(c.wallX, 0, 10, 10, 5);
        // Without a mask of its own the wall blocks only by a response.
        Collision::collisionResponses.clear();
        if (!c.bounds) {
            unmask(wall);
            Collision::collisionResponses[3][5] = "block";
        }
        me.xSpeed = 3;
        me.moveActorBy(2.5, 0, &groups, true);
        EXPECT_DOUBLE_EQ(me.colX, c.endX) << "wall at " << c.wallX << (c.bounds ? "" : " without box");
        EXPECT_EQ(me.xSpeed, c.endX == 2.5 ? 3 : 0);
        engine.getGroup(5)->list.clear();
        engine.getGroup(3)->list.clear();
    }
}

TEST_F(SimpleMoveTest, AThinObstacleIsJumpedUnlessSwept) {
    for (bool sweep : {false, true}) {
        Actor& me = actor(0, 0);
        actor(15, 0, 2, 10, 5);  // a 2-pixel post between here and the destination
        me.moveActorBy(20, 0, &groups, sweep);
        EXPECT_EQ(me.colX, sweep ? 5 : 20) << (sweep ? "swept" : "jumped");
        engine.getGroup(5)->list.clear();
        engine.getGroup(3)->list.clear();
    }
    // A destination inside the obstacle is swept anyway.
    Actor& me = actor(0, 0);
    actor(15, 0, 10, 10, 5);
    me.moveActorBy(12, 0, &groups);
    EXPECT_EQ(me.colX, 5);
    // Leftwards and upwards the snap is to the far side of the obstacle.
    Actor& back = actor(40, 40);
    actor(20, 40, 10, 10, 5);
    back.moveActorBy(-15, 0, &groups);
    EXPECT_EQ(back.colX, 30);
    Actor& up = actor(80, 40);
    actor(80, 20, 10, 10, 5);
    up.moveActorBy(0, -15, &groups);
    EXPECT_EQ(up.colY, 30);
}

TEST_F(SimpleMoveTest, AHorizontalBlockLeavesTheVerticalMove) {
    Actor& me = actor(0, 0);
    actor(12, 0, 10, 40, 5);  // a wall on the right
    actor(0, 20, 10, 10, 5);  // a floor block below the start
    actor(2, 20, 10, 10, 5);  // and one below where the blocked x ends
    me.xSpeed = me.ySpeed = 1;
    me.moveActorBy(5, 15, &groups);
    EXPECT_EQ(me.colX, 2);   // flush against the wall
    EXPECT_EQ(me.colY, 10);  // flush on the blocks, tested at the new x
    EXPECT_EQ(me.xSpeed, 0);
    EXPECT_EQ(me.ySpeed, 0);
    // The records of the move: one per block met, delivered with their sides.
    int fromRight = 0, fromBottom = 0;
    for (const auto& c : records(me)) {
        fromRight += c->thisFromRight;
        fromBottom += c->thisFromBottom;
    }
    EXPECT_EQ(fromRight, 1);
    EXPECT_GE(fromBottom, 1);
}

TEST_F(SimpleMoveTest, RegionsAreEnteredBySweepsOnly) {
    Actor& me = actor(0, 0);
    RecordingRegion& passed = region(14, 0, 4, 10);
    actor(30, 0, 10, 10, 5);  // blocks further on
    me.moveActorBy(30, 0, &groups);
    EXPECT_EQ(me.colX, 20);
    ASSERT_FALSE(passed.entered.empty());
    EXPECT_EQ(std::count(passed.entered.begin(), passed.entered.end(), &me), passed.entered.size());
    EXPECT_TRUE(me.simpleCollisions.size() >= 1);
    // A free move over a region, not swept: no entry.
    Actor& free = actor(0, 100);
    RecordingRegion& skipped = region(14, 100, 4, 10);
    free.moveActorBy(30, 0, &groups);
    EXPECT_TRUE(skipped.entered.empty());
    EXPECT_EQ(free.colX, 30);
}

TEST_F(SimpleMoveTest, TowardsAPoint) {
    Actor& me = actor(0, 0);
    me.moveActorTowards(me.realX, me.realY, 5, &groups);
    EXPECT_EQ(me.colX, 0);
    me.moveActorTowards(me.realX + 3, me.realY + 4, 10, &groups);
    EXPECT_DOUBLE_EQ(me.colX, 6);
    EXPECT_DOUBLE_EQ(me.colY, 8);
    me.moveActorTo(100, 50, nullptr);
    EXPECT_EQ(me.realX, 100);
    EXPECT_EQ(me.realY, 50);
    me.moveActorBy(std::nan(""), 0, &groups);
    EXPECT_EQ(me.realX, 100);
    EXPECT_TRUE(log.contains("is ignored"));
}

}  // namespace

namespace {

// A region's box in the no-physics mode meets any actor's boxes (its group is in no row of the
// matrix), and tells the region when an actor inside has left it.
TEST_F(SimpleMoveTest, ARegionBoxWithoutPhysics) {
    Actor& me = actor(0, 0);
    ActorArgs a = args(GameModel::REGION_ID, 31.4, 10.6);
    auto zone = std::make_shared<RecordingRegion>(a);
    zone->isRegion = true;
    zone->installRegionHitbox(31.4, 10.6);
    auto* box = dynamic_cast<Hitbox*>(zone->HITBOX.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(zone->_mask, zone->HITBOX);
    EXPECT_EQ(box->_width, 31);
    EXPECT_EQ(box->_height, 10);
    EXPECT_FALSE(box->solid);
    EXPECT_TRUE(zone->isTerrain);
    zone->cacheWidth = 31;
    zone->cacheHeight = 10;
    zone->resetReal(40, 5);  // (25, 0) to (56, 10)
    engine.getGroup(GameModel::REGION_ID)->addChild(zone.get());
    actor(40, 0, 10, 10, 5);  // the region group has no row in the matrix
    me.moveActorBy(35, 0, &groups);
    ASSERT_FALSE(zone->entered.empty());
    EXPECT_TRUE(zone->regionStillHolds(me));
    me.moveActorBy(-30, 0, nullptr);
    EXPECT_FALSE(zone->regionStillHolds(me));
}

}  // namespace
