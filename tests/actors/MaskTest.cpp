// The simple collision masks: the strict box test, the dispatch between kinds, lists with their
// group filter and bookkeeping, pixel masks and the pooled projection record.

#include <gtest/gtest.h>

#include "MaskFixture.h"
#include "actors/CollisionInfo.h"
#include "actors/Grid.h"
#include "actors/Hitbox.h"
#include "actors/Mask.h"
#include "actors/Masklist.h"
#include "actors/Pixelmask.h"
#include "core/ScriptError.h"
#include "platform/BitmapData.h"

using namespace zentrel;

namespace {

class MaskTest : public MaskFixture {};

TEST_F(MaskTest, BoxesOverlapOnlyByAPositiveAmount) {
    struct Case {
        double qx, qy;
        bool hit;
    } cases[] = {
        {32, 0, false},     // P.left + P.width = Q.left: a shared edge
        {31.5, 0, true},    // half a pixel inside
        {0, 32, false},     // shared bottom edge
        {-32, -32, false},  // corners touch
        {-31, -31, true},  {10, 10, true},
    };
    Actor& p = owner(0, 0, 32, 32);
    for (const Case& c : cases) {
        Actor& q = owner(c.qx, c.qy, 32, 32);
        Mask a, b;
        a.assignTo(&p);
        b.assignTo(&q);
        EXPECT_EQ(a.collide(b), c.hit) << c.qx << ", " << c.qy;
        Hitbox ha(32, 32), hb(32, 32);
        ha.assignTo(&p);
        hb.assignTo(&q);
        EXPECT_EQ(ha.collide(hb), c.hit) << "hitboxes at " << c.qx << ", " << c.qy;
    }
    EXPECT_FALSE(Mask::overlap(0, 0, std::nan(""), 1, 0, 0, 1, 1));
}

TEST_F(MaskTest, APlainMaskMeetsAHitboxThroughTheHitboxsTest) {
    Actor& p = owner(0, 0, 20, 20);
    Actor& q = owner(10, 10, 40, 40);
    Mask plain;
    plain.assignTo(&p);
    Hitbox box(8, 8, 4, 2);  // (14, 12, 8, 8) in the scene
    box.assignTo(&q);
    ASSERT_TRUE(plain.collide(box));
    EXPECT_EQ(box.lastCheckedMask, &box);
    EXPECT_EQ(plain.lastCheckedMask, nullptr);
    // The hitbox records its own box: the obstacle the plain-masked actor meets.
    EXPECT_EQ(box.lastBounds.x, 14);
    EXPECT_EQ(box.lastBounds.y, 12);
    EXPECT_EQ(box.lastBounds.width, 8);
    // A hitbox against a plain mask is the same test from its own side.
    Hitbox far(4, 4, 30, 30);  // (40, 40): beyond the plain mask's box
    far.assignTo(&q);
    EXPECT_FALSE(plain.collide(far));
    EXPECT_FALSE(far.collide(plain));
}

TEST_F(MaskTest, AMaskWithoutParentThrows) {
    Mask loose, other;
    other.assignTo(&owner(0, 0, 1, 1));
    EXPECT_THROW(
        {
            try {
                loose.collide(other);
            } catch (const ScriptError& e) {
                EXPECT_STREQ(e.what(), "Mask must be attached to a parent Entity");
                throw;
            }
        },
        ScriptError);
}

TEST_F(MaskTest, AListRecordsTheMemberThatHitAndTheOtherGroup) {
    allowOnly(8, {{3, 5}});
    Actor& mine = owner(0, 0, 64, 64, 3);
    Actor& theirs = owner(40, 0, 32, 32, 5);
    auto first = std::make_shared<Hitbox>(8, 8, 0, 0, true, GameModel::INHERIT_ID);
    auto second = std::make_shared<Hitbox>(16, 16, 30, 4, true, 3);
    Masklist list({first, second}, &mine);
    // An inherited group is resolved when the member is added.
    EXPECT_EQ(first->groupID, 3);
    Hitbox target(32, 32, 0, 0, true, 5);
    target.assignTo(&theirs);
    ASSERT_TRUE(list.collide(target));
    EXPECT_EQ(list.lastCheckedMask, second.get());
    EXPECT_EQ(list.lastColID, 5);
    EXPECT_EQ(list.lastBounds.x, 30);
    EXPECT_EQ(list.lastBounds.y, 4);
    EXPECT_EQ(list.lastBounds.width, 16);
    // A member set to inherit later takes the group at the next list test.
    second->groupID = GameModel::INHERIT_ID;
    EXPECT_TRUE(list.collide(target));
    EXPECT_EQ(second->groupID, 3);
}

TEST_F(MaskTest, TheMatrixDecidesUnlessTheOtherIsAListOrARegion) {
    allowOnly(8, {{3, 5}});
    Actor& mine = owner(0, 0, 32, 32, 3);
    Actor& theirs = owner(0, 0, 32, 32, 4);
    Masklist list({std::make_shared<Hitbox>(32, 32, 0, 0, true, 3)}, &mine);
    Hitbox other(32, 32, 0, 0, true, 4);
    other.assignTo(&theirs);
    EXPECT_FALSE(list.collide(other));  // 3 and 4 do not meet, however the boxes overlap
    Hitbox region(32, 32, 0, 0, false, GameModel::REGION_ID);
    region.assignTo(&theirs);
    EXPECT_TRUE(list.collide(region));
    Masklist otherList({std::make_shared<Hitbox>(32, 32, 0, 0, true, 4)}, &theirs);
    // Member against member, no matrix: the list-to-list test.
    EXPECT_TRUE(list.collideMasklist(otherList));
    // Groups the matrix has no row or column for never meet, and nothing is read outside it.
    for (int group : {-5, 8, 1000}) {
        Masklist odd({std::make_shared<Hitbox>(32, 32, 0, 0, true, group)}, &mine);
        EXPECT_FALSE(odd.collide(other)) << group;
        other.groupID = group;
        EXPECT_FALSE(list.collide(other)) << group;
        other.groupID = 4;
    }
}

TEST_F(MaskTest, TwoListsMeetByAnyPairOfMembersWithoutTheMatrix) {
    allowOnly(8, {});
    Actor& a = owner(0, 0, 64, 64);
    Actor& b = owner(100, 0, 64, 64);
    auto a1 = std::make_shared<Hitbox>(10, 10, 0, 0);
    auto b1 = std::make_shared<Hitbox>(10, 10, 0, 0, true, 6);
    auto b2 = std::make_shared<Hitbox>(10, 10, 0, 20);
    Masklist la({a1}, &a), lb({b1, b2}, &b);
    EXPECT_FALSE(la.collideMasklist(lb));
    b.colX = 0;  // b1 now covers a1
    ASSERT_TRUE(la.collideMasklist(lb));
    EXPECT_EQ(lb.lastCheckedMask, b1.get());
    EXPECT_EQ(lb.lastColID, a1->groupID);
    Masklist empty({}, &a);
    EXPECT_FALSE(empty.collideMasklist(lb));
    EXPECT_FALSE(lb.collide(empty));
}

TEST_F(MaskTest, AnEmptyListNeverCollidesAndHasTheEmptyBox) {
    Actor& a = owner(0, 0, 32, 32);
    Masklist empty({}, &a);
    Mask plain;
    plain.assignTo(&owner(0, 0, 32, 32));
    EXPECT_FALSE(empty.collide(plain));
    EXPECT_FALSE(plain.collide(empty));
    empty.update();
    EXPECT_EQ(empty._x, 100000);
    EXPECT_EQ(empty._y, 100000);
    EXPECT_EQ(empty._width, -100000);
    EXPECT_EQ(empty._height, -100000);
    EXPECT_EQ(empty.getMask(0), nullptr);
    EXPECT_EQ(empty.getMask(-3), nullptr);
}

TEST_F(MaskTest, ListBookkeeping) {
    Actor& a = owner(0, 0, 32, 32);
    auto m0 = std::make_shared<Hitbox>(1, 1, 0, 0);
    auto m1 = std::make_shared<Hitbox>(1, 1, 5, 0);
    auto m2 = std::make_shared<Hitbox>(1, 1, 9, 0);
    Masklist list({m0, m1, m2}, &a);
    EXPECT_EQ(list._x, 0);
    EXPECT_EQ(list._width, 10);
    EXPECT_EQ(list.getMask(4), m1);
    EXPECT_EQ(list.getMask(-1), nullptr);  // the remainder takes the sign of the index
    list.removeAt(1);
    ASSERT_EQ(list._masks, (std::vector<std::shared_ptr<Mask>>{m2, m0}));
    EXPECT_EQ(list.get_count(), 2);
    EXPECT_EQ(m1->list, nullptr);
    EXPECT_EQ(m1->parent, &a);  // removeAt leaves the parent
    // Removing a mask that is no member changes nothing.
    EXPECT_EQ(list.remove(m1), m1);
    EXPECT_EQ(list.get_count(), 2);
    EXPECT_EQ(list.remove(m2), m2);
    EXPECT_EQ(m2->parent, nullptr);
    EXPECT_EQ(list._masks, std::vector<std::shared_ptr<Mask>>{m0});
    list.removeAll();
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_EQ(m0->list, nullptr);
}

TEST_F(MaskTest, SettersUpdateTheListOnlyOnAChange) {
    Actor& a = owner(0, 0, 32, 32);
    auto member = std::make_shared<Hitbox>(4, 4, 2, 2);
    Masklist list({member}, &a);
    ASSERT_EQ(list._x, 2);
    member->_x = 6;  // behind the list's back: its box is stale now
    member->set_x(6);
    EXPECT_EQ(list._x, 2);  // the same value: no update
    member->set_x(7);
    EXPECT_EQ(list._x, 7);
    // A list's own x is recomputed from its members at once.
    list.set_x(50);
    EXPECT_EQ(list._x, 7);
    // A negative size is refused with a log line.
    member->set_width(-3);
    EXPECT_EQ(member->_width, 0);
    Hitbox odd(-4, 5);
    EXPECT_EQ(odd._width, 0);
    EXPECT_EQ(odd._height, 5);
    EXPECT_TRUE(log.contains("Hitbox of negative width -4"));
}

TEST_F(MaskTest, AMemberThatIsNoBoxIsLeftOutOfTheBox) {
    Actor& a = owner(0, 0, 32, 32);
    Masklist list({std::make_shared<Mask>(), std::make_shared<Hitbox>(3, 3, 4, 5)}, &a);
    EXPECT_TRUE(log.contains("no box"));
    EXPECT_EQ(list._x, 4);
    EXPECT_EQ(list._width, 3);
}

TEST_F(MaskTest, DispatchPairs) {
    Actor& p = owner(0, 0, 32, 32);
    Actor& q = owner(0, 0, 32, 32);
    auto bitmap = std::make_shared<platform::BitmapData>(32, 32, true, 0xFFFFFFFF);
    Pixelmask pixels(bitmap);
    pixels.assignTo(&p);
    EXPECT_EQ(pixels._width, 32);
    Grid grid(64, 64, 32, 32), otherGrid(64, 64, 32, 32);
    grid.setTile(0, 0);
    otherGrid.setTile(0, 0);
    grid.assignTo(&q);
    otherGrid.assignTo(&p);
    Mask plain;
    plain.assignTo(&p);
    Hitbox box(32, 32);
    box.assignTo(&p);
    Masklist list({std::make_shared<Hitbox>(32, 32)}, &p);
    EXPECT_TRUE(plain.collide(grid));
    EXPECT_TRUE(box.collide(grid));
    EXPECT_TRUE(grid.collide(box));
    EXPECT_FALSE(grid.collide(otherGrid));  // no kind offers a test for grids
    for (Mask* m : std::initializer_list<Mask*>{&plain, &box, &list}) {
        EXPECT_FALSE(pixels.collide(*m)) << m->className();
        EXPECT_FALSE(m->collide(pixels)) << m->className();
    }
    log.clear();
    EXPECT_FALSE(grid.collide(pixels));
    EXPECT_TRUE(log.contains("hittest not being implemented"));
    EXPECT_THROW(Pixelmask(nullptr), ScriptError);
}

TEST_F(MaskTest, KindsAreMadeByName) {
    auto box = Mask::createByName("com.zentrel.models.collision.Hitbox", {3, 4, 1, 2});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->className(), "com.zentrel.models.collision.Hitbox");
    EXPECT_EQ(box->getProperty("width").asInt(), 3);
    EXPECT_EQ(box->getProperty("y").asInt(), 2);
    EXPECT_TRUE(box->setProperty("x", 9));
    EXPECT_EQ(std::static_pointer_cast<Hitbox>(box)->_x, 9);
    auto grid = Mask::createByName("com.zentrel.models.collision.Grid", {100, 50, 32, 32});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getProperty("columns").asInt(), 3);
    EXPECT_EQ(Mask::createByName("com.zentrel.models.collision.Grid", {100, 50, 32, 0}), nullptr);
    EXPECT_TRUE(log.contains("Illegal Grid, sizes cannot be 0."));
    EXPECT_EQ(Mask::createByName("com.zentrel.models.collision.Nothing", {}), nullptr);
}

TEST_F(MaskTest, CollisionInfoPoolAndProjection) {
    CollisionInfo::infoArray.clear();
    auto fresh = CollisionInfo::getCollisionInfo();
    EXPECT_TRUE(CollisionInfo::infoArray.empty());
    fresh->max = 7;
    CollisionInfo* r1 = fresh.get();
    auto other = std::make_unique<CollisionInfo>();
    CollisionInfo* r2 = other.get();
    CollisionInfo::recycle(std::move(fresh));
    CollisionInfo::recycle(std::move(other));
    EXPECT_EQ(CollisionInfo::getCollisionInfo().get(), r2);
    auto back = CollisionInfo::getCollisionInfo();
    EXPECT_EQ(back.get(), r1);
    EXPECT_EQ(back->max, 7);  // handed out as it was left
    Actor& a = owner(0, 0, 20, 10);
    a.originX = 5;
    a.originY = 5;
    Mask m;
    m.assignTo(&a);
    m.projectMask({1, 0}, *back);
    EXPECT_EQ(back->min, -5);
    EXPECT_EQ(back->max, 15);
    m.projectMask({0, 1}, *back);
    EXPECT_EQ(back->min, -5);
    EXPECT_EQ(back->max, 5);
}

}  // namespace
