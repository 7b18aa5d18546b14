// The collision record on its own: clearing, the mirror image and its link, the pool, and the
// response table between groups.

#include <gtest/gtest.h>

#include <memory>

#include "actors/Collision.h"
#include "models/Sprite.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

// The sixteen side and kind flags in declaration order: the eight of this side, then the eight
// of the other side, in the same order.
bool Collision::*const kFlags[16] = {
    &Collision::thisFromTop,
    &Collision::thisFromLeft,
    &Collision::thisFromBottom,
    &Collision::thisFromRight,
    &Collision::thisCollidedWithActor,
    &Collision::thisCollidedWithTile,
    &Collision::thisCollidedWithSensor,
    &Collision::thisCollidedWithTerrain,
    &Collision::otherFromTop,
    &Collision::otherFromLeft,
    &Collision::otherFromBottom,
    &Collision::otherFromRight,
    &Collision::otherCollidedWithActor,
    &Collision::otherCollidedWithTile,
    &Collision::otherCollidedWithSensor,
    &Collision::otherCollidedWithTerrain,
};

// The pool and the response table are static members shared by the whole process. Each test starts
// with both empty, and what was there before is put back afterwards.
class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPool = std::move(Collision::recycledCollisions);
        // A moved-from container is valid but its content is unspecified, so it is cleared
        // explicitly.
        Collision::recycledCollisions.clear();
        savedResponses = std::move(Collision::collisionResponses);
        Collision::collisionResponses.clear();
    }
    void TearDown() override {
        Collision::recycledCollisions = std::move(savedPool);
        Collision::collisionResponses = std::move(savedResponses);
    }
    // Stand-ins for actors and masks: records only compare these pointers.
    Actor* actor(int i) { return reinterpret_cast<Actor*>(&fakes[i]); }
    // Masks start at slot 4, so no mask pointer ever equals an actor pointer and a mix-up of the
    // two would show.
    Mask* mask(int i) { return reinterpret_cast<Mask*>(&fakes[4 + i]); }

    // A record with everything set to something that is not its cleared value.
    std::shared_ptr<Collision> filled() {
        auto c = std::make_shared<Collision>();
        // Flags 1, 4, 7, 10 and 13 stay false. The pattern differs between the two halves, for
        // instance flag 1 is false and flag 9 true, so a mirror that copied without swapping sides
        // would be caught.
        for (int i = 0; i < 16; ++i) (*c).*kFlags[i] = i % 3 != 1;
        c->points->emplace_back(1, 2, 0, -1);
        c->thisActor = actor(0);
        c->otherActor = actor(1);
        c->actorA = actor(0);
        c->actorB = actor(1);
        c->maskA = mask(0);
        c->maskB = mask(1);
        c->groupA = 3;
        c->groupB = 5;
        c->bounds = {1, 2, 3, 4};
        c->useBounds = c->remove = c->solidCollision = true;
        return c;
    }

    // Only the addresses matter; the slots are never read as actors or masks.
    long fakes[8] = {};
    std::vector<std::shared_ptr<Collision>> savedPool;
    std::map<int, std::map<int, std::string>> savedResponses;
};

// Leaves the groups out, because clear keeps them; tests that care check them separately. The
// point list must exist and be empty, not be null.
void expectCleared(const Collision& c) {
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(c.*kFlags[i]) << "flag " << i;
    EXPECT_TRUE(c.points->empty());
    EXPECT_EQ(c.thisActor, nullptr);
    EXPECT_EQ(c.otherActor, nullptr);
    EXPECT_FALSE(c.thisShape);
    EXPECT_FALSE(c.otherShape);
    EXPECT_EQ(c.actorA, nullptr);
    EXPECT_EQ(c.actorB, nullptr);
    EXPECT_EQ(c.maskA, nullptr);
    EXPECT_EQ(c.maskB, nullptr);
    EXPECT_EQ(c.bounds.x, 0);
    EXPECT_EQ(c.bounds.y, 0);
    EXPECT_EQ(c.bounds.width, 0);
    EXPECT_EQ(c.bounds.height, 0);
    EXPECT_FALSE(c.useBounds);
    EXPECT_FALSE(c.remove);
    EXPECT_FALSE(c.solidCollision);
    EXPECT_EQ(c.linked(), nullptr);
}

}  // namespace

// Construction gives the same state as clear, and in addition both groups are 0.
TEST_F(CollisionTest, ANewRecordIsClearedWithGroupsZero) {
    Collision c;
    expectCleared(c);
    EXPECT_EQ(c.groupA, 0);
    EXPECT_EQ(c.groupB, 0);
    EXPECT_EQ(c.className(), "Collision");
    const CollisionPoint p(1.5, -2, 0.6, 0.8);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.normalX, 0.6);
    EXPECT_EQ(p.normalY, 0.8);
}

TEST_F(CollisionTest, ClearKeepsTheGroupsAndEmptiesThePointListInPlace) {
    auto c = filled();
    auto other = std::make_shared<Collision>();
    c->switchData(other.get());
    // Holding a second reference keeps the old list alive, so the comparison after clear proves
    // that it is the same list and not a new one at the same address.
    const auto list = c->points;
    c->clear();
    expectCleared(*c);
    EXPECT_EQ(c->groupA, 3);
    EXPECT_EQ(c->groupB, 5);
    EXPECT_EQ(c->points, list);
    // The mirror shares the list, so it is emptied for both; the mirror keeps its own link.
    EXPECT_TRUE(other->points->empty());
    // Clearing unlinks one side only: c no longer points at its mirror, but the mirror still
    // points back at c.
    EXPECT_EQ(other->linked(), c.get());
}

// The target becomes the same contact seen from the other actor: what concerns this side and the
// other side is swapped, what concerns the pair as a whole is copied, and the point list is
// shared.
TEST_F(CollisionTest, SwitchDataWritesTheMirrorAndLinksBoth) {
    auto a = filled();
    auto b = std::make_shared<Collision>();
    // The target's bounds and remove flag are set to differ from those in a, so that an unwanted
    // copy would show below.
    b->bounds = {9, 9, 9, 9};
    b->remove = false;
    b->useBounds = false;
    ASSERT_EQ(a->switchData(b.get()), b.get());
    // Field for field: this-side from the other side and the other way round.
    for (int i = 0; i < 8; ++i) {
        // For example a's flag 1 is false and its flag 9 true, so the mirror has flag 1 true and
        // flag 9 false.
        EXPECT_EQ((*b).*kFlags[i], (*a).*kFlags[i + 8]) << "flag " << i;
        EXPECT_EQ((*b).*kFlags[i + 8], (*a).*kFlags[i]) << "flag " << i + 8;
    }
    EXPECT_EQ(b->thisActor, a->otherActor);
    EXPECT_EQ(b->otherActor, a->thisActor);
    EXPECT_EQ(b->thisShape, a->otherShape);
    EXPECT_EQ(b->otherShape, a->thisShape);
    // The pair's fixed order and the shared fields are the same in both.
    EXPECT_EQ(b->actorA, a->actorA);
    EXPECT_EQ(b->actorB, a->actorB);
    EXPECT_EQ(b->maskA, a->maskA);
    EXPECT_EQ(b->maskB, a->maskB);
    EXPECT_EQ(b->groupA, 3);
    EXPECT_EQ(b->groupB, 5);
    EXPECT_TRUE(b->useBounds);
    EXPECT_TRUE(b->solidCollision);
    // Compares the pointers: both records hold one list, and a point added through either is seen
    // by both.
    EXPECT_EQ(b->points, a->points);
    // Its own bounds and remove flag stay.
    EXPECT_EQ(b->bounds.x, 9);
    // It is true in a, so false here means it was not copied.
    EXPECT_FALSE(b->remove);
    EXPECT_EQ(a->linked(), b.get());
    EXPECT_EQ(b->linked(), a.get());
}

// A null target returns null and leaves the record filled and unlinked.
TEST_F(CollisionTest, SwitchDataWithoutATargetChangesNothing) {
    auto a = filled();
    EXPECT_EQ(a->switchData(nullptr), nullptr);
    EXPECT_EQ(a->linked(), nullptr);
    EXPECT_EQ(a->points->size(), 1u);
    EXPECT_TRUE(a->thisFromTop);
}

// The link does not own the mirror. When the inner scope ends, b's last owner is gone and the
// record is destroyed, and linked() then gives null instead of a stale pointer.
TEST_F(CollisionTest, ALinkToAFreedMirrorReadsNull) {
    auto a = filled();
    {
        auto b = std::make_shared<Collision>();
        a->switchData(b.get());
        ASSERT_EQ(a->linked(), b.get());
    }
    EXPECT_EQ(a->linked(), nullptr);
}

TEST_F(CollisionTest, ThePoolIsLastInFirstOut) {
    // SetUp emptied the pool, so this record is newly made and nothing is left in the pool
    // afterwards.
    auto fresh = Collision::get();
    ASSERT_NE(fresh, nullptr);
    expectCleared(*fresh);
    EXPECT_TRUE(Collision::recycledCollisions.empty());

    auto r1 = filled(), r2 = filled();
    Collision::recycle(r1);
    Collision::recycle(r2);
    expectCleared(*r1);
    EXPECT_EQ(r1->groupA, 3);  // recycling clears, and clearing keeps the groups
    // r2 went in last and comes out first.
    EXPECT_EQ(Collision::get(), r2);
    EXPECT_EQ(Collision::get(), r1);
    EXPECT_TRUE(Collision::recycledCollisions.empty());
    // The test still holds r1, so a new record cannot have its address.
    EXPECT_NE(Collision::get(), r1);

    // Recycled twice, in the pool twice.
    Collision::recycle(r1);
    Collision::recycle(r1);
    EXPECT_EQ(Collision::recycledCollisions.size(), 2u);
    // The pool does not look for duplicates, so both calls hand out the same record. A caller must
    // therefore recycle a record once only, or two users end up sharing it.
    EXPECT_EQ(Collision::get(), r1);
    EXPECT_EQ(Collision::get(), r1);
}

// Responses are kept per group, not per type, and are written in both directions, so a lookup
// works whichever group comes first.
TEST_F(CollisionTest, ResponsesAreStoredForBothGroupsAndTheLastWins) {
    auto type = [](int id, int group) {
        return ActorType(id, 0, "t", group, 0, {}, {}, 0, true, true, false);
    };
    // Types 1 and 3 share group 4; type 2 is alone in group 7.
    const ActorType t1 = type(1, 4), t2 = type(2, 7), t3 = type(3, 4);
    Collision::addResponse(&t1, &t2, "sensor");
    EXPECT_EQ(Collision::collisionResponses[4][7], "sensor");
    EXPECT_EQ(Collision::collisionResponses[7][4], "sensor");
    // Given in the reverse order, it still replaces both entries of the earlier call.
    Collision::addResponse(&t2, &t1, "solid");
    EXPECT_EQ(Collision::collisionResponses[4][7], "solid");
    EXPECT_EQ(Collision::collisionResponses[7][4], "solid");
    // Two types of one group: one entry, g → g.
    Collision::addResponse(&t1, &t3, "sensor");
    // Group 4 now has an entry for 7 and one for itself.
    EXPECT_EQ(Collision::collisionResponses[4].size(), 2u);
    EXPECT_EQ(Collision::collisionResponses[4][4], "sensor");

    platform::LogCapture log;
    Collision::addResponse(nullptr, &t2, "sensor");
    EXPECT_TRUE(log.contains("an actor type is missing"));
    // Still just groups 4 and 7: the call with a missing type logs and stores nothing. The
    // subscripts above add no keys, since they name only groups already present.
    EXPECT_EQ(Collision::collisionResponses.size(), 2u);
}

// Reaches the same fields and methods through their names, and checks each write on the real
// member and each read against it.
TEST_F(CollisionTest, FieldsAndOperationsByName) {
    auto a = filled();
    a->thisActor = a->otherActor = a->actorA = a->actorB = nullptr;  // stand-ins are no objects
    EXPECT_EQ(a->getProperty("thisFromTop").asBool(), a->thisFromTop);
    EXPECT_EQ(a->getProperty("groupB").asInt(), 5);
    ASSERT_TRUE(a->setProperty("otherFromLeft", true));
    EXPECT_TRUE(a->otherFromLeft);
    ASSERT_TRUE(a->setProperty("groupA", 9));
    EXPECT_EQ(a->groupA, 9);
    // The points come out as a list of maps keyed by field name; 2 and -1 are the y and normalY
    // that filled() gave its one point.
    const auto points = a->getProperty("points").listRef();
    ASSERT_TRUE(points && points->size() == 1u);
    EXPECT_EQ((*points)[0].mapRef()->get("y").asFloat(), 2);
    EXPECT_EQ((*points)[0].mapRef()->get("normalY").asFloat(), -1);

    auto b = std::make_shared<Collision>();
    const platform::Value returned =
        a->callMethod("switchData", {platform::Value(std::shared_ptr<platform::Object>(b))});
    EXPECT_EQ(returned.objectRef().get(), b.get());
    // The group set by name above is carried to the mirror like one set directly.
    EXPECT_EQ(b->groupA, 9);
    EXPECT_EQ(a->getProperty("linkedCollision").objectRef().get(), b.get());
    // Assigning an empty value by name removes the link.
    ASSERT_TRUE(a->setProperty("linkedCollision", platform::Value()));
    EXPECT_EQ(a->linked(), nullptr);
    a->callMethod("clear", {});
    EXPECT_FALSE(a->thisFromTop);
    EXPECT_EQ(a->groupA, 9);
}
