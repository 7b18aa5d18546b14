// Contact keys and the records the contact listener keeps in the owners' tables, in a real world.

#include <cmath>

#include "PhysicsFixture.h"
#include "actors/physics/B2ContactListener.h"

namespace zentrel::test {
namespace {

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world->setGravity({0, 0});
        savedKey = B2ContactListener::KEY_LOCK;
        B2ContactListener::KEY_LOCK = 0;
    }
    void TearDown() override {
        B2ContactListener::KEY_LOCK = savedKey;
        PhysicsTest::TearDown();
    }
    // The contact recorded under key in the owner's table that joins it to other, if any.
    static bool holds(const TestOwner& owner, int key, const BodyOwner* other) {
        std::vector<Contact> all;
        const int n = owner.contacts->getAll(key, all);
        for (int i = 0; i < n; ++i)
            if (all[i].getOwnerA() == other || all[i].getOwnerB() == other) return true;
        return false;
    }
    // A 1 x 1 box come to rest, under gravity 10, on a ground whose top is at y = 9.
    PhysicsBody restOnGround(TestOwner& box, TestOwner& ground) {
        world->setGravity({0, 10});
        PhysicsBody body = makeBox(&box, BodyType::Dynamic, {0, 8.45}, 0.5, 0.5);
        makeBox(&ground, BodyType::Static, {0, 10}, 10, 1);
        steps(30);
        return body;
    }
    int savedKey = 0;
};

TEST_F(ContactTest, KeysRunFromZeroTo5000AndStartAgain) {
    struct Case {
        int contactNumber;  // 1-based count of contacts since start
        int key;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {5000, 4999}, {5001, 5000}, {5002, 0}, {5003, 1}, {10003, 0}};
    int number = 0;
    for (const Case& c : cases) {
        int key = -1;
        while (number < c.contactNumber) {
            key = B2ContactListener::nextKey();
            ++number;
        }
        EXPECT_EQ(key, c.key) << "contact " << c.contactNumber;
    }
}

TEST_F(ContactTest, AContactBetweenTwoActorsIsCountedOnBothSidesAndRemovedAtItsEnd) {
    TestOwner a, b;
    PhysicsBody bodyA = makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1);
    makeBox(&b, BodyType::Static, {1.5, 0}, 1, 1);
    steps(1);
    ASSERT_EQ(a.contactCount, 1);
    EXPECT_EQ(b.contactCount, 1);
    EXPECT_TRUE(holds(a, 0, &b));
    EXPECT_TRUE(holds(b, 0, &a));
    // A collision record left under the reused key is dropped at the begin, on both sides.
    ASSERT_EQ(a.dropped.size(), 1u);
    EXPECT_EQ(a.dropped[0].getKey(), 0);
    EXPECT_EQ(b.dropped.size(), 1u);

    bodyA.setPosition({10, 0});
    steps(1);
    EXPECT_EQ(a.contactCount, 0);
    EXPECT_EQ(b.contactCount, 0);
    EXPECT_TRUE(a.contacts->isEmpty());
    EXPECT_TRUE(b.contacts->isEmpty());
}

TEST_F(ContactTest, AnEndReportedTwiceChangesNothingTheSecondTime) {
    TestOwner a, b;
    PhysicsBody bodyA = makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1);
    PhysicsBody bodyB = makeBox(&b, BodyType::Static, {1.5, 0}, 1, 1);
    steps(1);
    const std::vector<PhysicsBody::ContactEdge> edges = bodyA.getContactEdges();
    ASSERT_EQ(edges.size(), 1u);
    ASSERT_TRUE(edges[0].contact.began());
    world->endContact(edges[0].contact);
    world->endContact(edges[0].contact);
    EXPECT_EQ(a.contactCount, 0);
    EXPECT_EQ(b.contactCount, 0);
    // The library's own end, when the body goes, finds nothing left either.
    world->destroyBody(bodyB);
    EXPECT_EQ(a.contactCount, 0);
    EXPECT_EQ(b.contactCount, 0);
}

TEST_F(ContactTest, AContactThatNeverBeganIsNeverEnded) {
    TestOwner a, b;
    // Boxes 0.05 apart: their broad-phase boxes overlap, their shapes do not.
    PhysicsBody bodyA = makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1);
    makeBox(&b, BodyType::Static, {2.05, 0}, 1, 1);
    steps(1);
    const std::vector<PhysicsBody::ContactEdge> edges = bodyA.getContactEdges();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_FALSE(edges[0].touching);
    EXPECT_EQ(edges[0].contact.getKey(), -1);
    EXPECT_FALSE(edges[0].contact.began());
    world->endContact(edges[0].contact);
    EXPECT_EQ(a.contactCount, 0);
    EXPECT_TRUE(a.dropped.empty());
    EXPECT_EQ(B2ContactListener::KEY_LOCK, 0);
}

// An actor rebuilding its fixtures ends its contacts itself, then the library destroys the
// fixtures (its own ends find nothing), and the new fixtures begin new contacts under new keys.
TEST_F(ContactTest, ARebuildEndsEachContactOnceAndTheNewFixturesBeginAgain) {
    TestOwner actor, ground;
    PhysicsBody body = restOnGround(actor, ground);
    ASSERT_EQ(actor.contactCount, 1);
    const int oldKey = actor.contacts->toKeyArray().front();
    body.setMassData({3, {0, 0}, 2});

    for (const PhysicsBody::ContactEdge& e : body.getContactEdges()) world->endContact(e.contact);
    EXPECT_EQ(actor.contactCount, 0);
    EXPECT_EQ(ground.contactCount, 0);
    body.destroyFixtures();
    EXPECT_EQ(body.getFixtureCount(), 0);
    EXPECT_EQ(ground.contactCount, 0);
    EXPECT_EQ(world->getContactListener().liveContacts(), 0u);

    ASSERT_EQ(body.createFixture(box(0.5, 0.5), &actor), 1);
    body.setMassData({3, {0, 0}, 2});
    steps(1);
    ASSERT_EQ(actor.contactCount, 1);
    EXPECT_EQ(ground.contactCount, 1);
    EXPECT_NE(actor.contacts->toKeyArray().front(), oldKey);
    EXPECT_NEAR(body.getMass(), 3, 1e-6);
}

// A contact outlives 5001 newer ones and shares its key with a new one; whichever ends first
// takes only its own record.
TEST_F(ContactTest, AfterTheWrapEachEndRemovesItsOwnRecord) {
    for (bool olderEndsFirst : {false, true}) {
        SCOPED_TRACE(olderEndsFirst ? "older ends first" : "newer ends first");
        world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
        B2ContactListener::KEY_LOCK = 0;
        TestOwner a, older, newer;
        makeBox(&a, BodyType::Dynamic, {0, 0}, 1, 1);
        // Sensors, so that nothing pushes the actor out of either contact.
        PhysicsBody olderBody = makeBox(&older, BodyType::Static, {1.5, 0}, 1, 1, 3, 3, true);
        steps(1);
        ASSERT_TRUE(holds(a, 0, &older));
        // 5000 newer contacts take keys 1..5000; the 5001st takes 0 again.
        for (int i = 0; i < 5000; ++i) B2ContactListener::nextKey();

        PhysicsBody newerBody = makeBox(&newer, BodyType::Static, {-1.5, 0}, 1, 1, 3, 3, true);
        steps(1);
        ASSERT_TRUE(holds(a, 0, &newer));
        ASSERT_EQ(a.contacts->count(0), 2);
        ASSERT_EQ(a.contactCount, 2);

        world->destroyBody(olderEndsFirst ? olderBody : newerBody);
        const BodyOwner* gone = olderEndsFirst ? &older : &newer;
        const BodyOwner* kept = olderEndsFirst ? &newer : &older;
        EXPECT_EQ(a.contactCount, 1);
        EXPECT_EQ(a.contacts->count(0), 1);
        EXPECT_TRUE(holds(a, 0, kept));
        EXPECT_FALSE(holds(a, 0, gone));
        // Every record left belongs to a contact that is still alive.
        EXPECT_EQ(world->getContactListener().liveContacts(), 1u);
    }
}

// The points of a resting box and the normal from the first fixture to the second, y down.
TEST_F(ContactTest, AContactGivesOnlyItsValidPointsAndTheNormalFromAToB) {
    TestOwner box, ground;
    PhysicsBody boxBody = restOnGround(box, ground);
    ASSERT_EQ(box.contactCount, 1);
    const Contact c = box.contacts->get(box.contacts->toKeyArray().front());
    std::vector<Vec2> points(5, Vec2{7, 7});
    Vec2 normal;
    ASSERT_EQ(c.getWorldManifold(points, normal), 2);
    ASSERT_EQ(points.size(), 2u);
    for (const Vec2& p : points) {
        // The ground's top and the box's corners, within the shapes' skins (0.01 each) and slop.
        EXPECT_NEAR(p.y, 9, 0.03);
        EXPECT_NEAR(std::abs(p.x), 0.5, 0.03);
    }
    const double fromAToB = c.getOwnerA() == &box ? 1 : -1;
    EXPECT_NEAR(normal.x, 0, 1e-4);
    EXPECT_NEAR(normal.y, fromAToB, 1e-4);
    EXPECT_NEAR(boxBody.getPosition().y, 8.5, 0.03);

    // A circle touches at one point: the manifold's other slot is not reported.
    TestOwner ball;
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.position = {5, 8.5};
    PhysicsBody ballBody = world->createBody(def, &ball);
    FixtureDef round;
    round.shape = CircleDef{0.5, {0, 0}};
    round.density = 1;
    ballBody.createFixture(round, &ball);
    steps(30);
    ASSERT_EQ(ball.contactCount, 1);
    const Contact bc = ball.contacts->get(ball.contacts->toKeyArray().front());
    ASSERT_EQ(bc.getWorldManifold(points, normal), 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, 5, 0.01);
    EXPECT_NEAR(points[0].y, 9, 0.03);
}

class RegionContactTest : public ContactTest {
protected:
    // A region sensor over x in [0, 4], y in [-1, 1].
    PhysicsBody makeRegion(TestOwner& region) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = {2, 0};
        def.groupID = GameModel::REGION_ID;
        PhysicsBody body = world->createBody(def, &region);
        body.createFixture(box(2, 1, GameModel::INHERIT_ID, true), &region);
        return body;
    }
    // An actor with two small boxes at x − 1 and x + 1.
    PhysicsBody makeTwoFixtureActor(TestOwner& actor, double x) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = {x, 0};
        PhysicsBody body = world->createBody(def, &actor);
        FixtureDef left = box(0.4, 0.4), right = box(0.4, 0.4);
        body.createFixture(left, &actor, {-1, 0});
        body.createFixture(right, &actor, {1, 0});
        return body;
    }
};

TEST_F(RegionContactTest, TwoFixturesInOneRegionLeaveOnlyWhenTheSecondContactEnds) {
    TestOwner region(BodyOwner::Kind::Region), actor;
    makeRegion(region);
    PhysicsBody body = makeTwoFixtureActor(actor, 2);
    steps(1);
    EXPECT_EQ(region.entries, 1);
    EXPECT_EQ(actor.regionContacts->size(), 2);
    EXPECT_EQ(actor.contactCount, 0);

    body.setPosition({5, 0});  // the left box still overlaps the region's right edge
    steps(1);
    EXPECT_EQ(actor.regionContacts->size(), 1);
    EXPECT_EQ(region.exits, 0);

    body.setPosition({8, 0});
    steps(1);
    EXPECT_EQ(actor.regionContacts->size(), 0);
    EXPECT_EQ(region.exits, 1);
    EXPECT_TRUE(region.inside.empty());
}

TEST_F(RegionContactTest, ARecycledActorLeavesAtItsFirstEndingContact) {
    TestOwner region(BodyOwner::Kind::Region), actor;
    makeRegion(region);
    PhysicsBody body = makeTwoFixtureActor(actor, 2);
    steps(1);
    actor.recycled = true;
    body.setPosition({5, 0});
    steps(1);
    EXPECT_EQ(region.exits, 1);
}

// Where a beginning contact is recorded, by the kinds of its two owners, and that its end takes
// every record away again: only an ordinary actor meeting a region is kept on the actor's
// region table and makes the region count it; every other pair is counted on both sides.
TEST_F(RegionContactTest, EachPairOfKindsIsRecordedWhereItsEndFindsIt) {
    using K = BodyOwner::Kind;
    struct Case {
        K first, second;
        int contacts;        // on each side
        int regionContacts;  // on the ordinary actor
        int entries;         // the region's
    };
    const Case cases[] = {
        {K::Actor, K::Actor, 1, 0, 0},     {K::Region, K::Actor, 0, 1, 1},  {K::Actor, K::Region, 0, 1, 1},
        {K::Region, K::Region, 1, 0, 0},   {K::Terrain, K::Actor, 1, 0, 0}, {K::Region, K::Terrain, 1, 0, 0},
        {K::Terrain, K::Terrain, 1, 0, 0},
    };
    auto place = [&](TestOwner& owner, Vec2 at) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = at;
        const bool region = owner.kind == K::Region;
        def.groupID = region ? GameModel::REGION_ID : 3;
        PhysicsBody body = world->createBody(def, &owner);
        body.createFixture(box(1, 1, GameModel::INHERIT_ID, region), &owner);
        return body;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.first)) + "/" +
                     std::to_string(static_cast<int>(c.second)));
        world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
        TestOwner a(c.first), b(c.second);
        PhysicsBody bodyA = place(a, {0, 0});
        place(b, {1.5, 0});
        steps(1);
        TestOwner& region = c.first == K::Region ? a : b;
        TestOwner& ordinary = c.first == K::Region ? b : a;
        EXPECT_EQ(a.contactCount, c.contacts);
        EXPECT_EQ(b.contactCount, c.contacts);
        EXPECT_EQ(a.contacts->size(), c.contacts);
        EXPECT_EQ(b.contacts->size(), c.contacts);
        EXPECT_EQ(ordinary.regionContacts->size(), c.regionContacts);
        EXPECT_EQ(region.entries, c.entries);

        bodyA.setPosition({10, 0});
        steps(1);
        for (TestOwner* o : {&a, &b}) {
            EXPECT_EQ(o->contactCount, 0);
            EXPECT_TRUE(o->contacts->isEmpty());
            EXPECT_TRUE(o->regionContacts->isEmpty());
        }
        EXPECT_EQ(region.exits, c.entries);
        EXPECT_EQ(world->getContactListener().liveContacts(), 0u);
    }
}

// Region and terrain record their contact in both contact tables; its end takes both records
// away again (and does not ask the region to remove the terrain).
TEST_F(RegionContactTest, ARegionTerrainContactLeavesBothTablesAtItsEnd) {
    TestOwner region(BodyOwner::Kind::Region), terrain(BodyOwner::Kind::Terrain);
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.ignoreGravity = true;
    def.groupID = GameModel::REGION_ID;
    PhysicsBody regionBody = world->createBody(def, &region);
    regionBody.createFixture(box(1, 1, GameModel::INHERIT_ID, true), &region);
    makeBox(&terrain, BodyType::Static, {1.5, 0}, 1, 1, GameModel::TERRAIN_ID, GameModel::TERRAIN_ID);
    steps(1);
    EXPECT_EQ(region.contactCount, 1);
    EXPECT_EQ(terrain.contactCount, 1);
    EXPECT_EQ(region.entries, 0);

    regionBody.setPosition({10, 0});
    steps(1);
    EXPECT_EQ(region.contactCount, 0);
    EXPECT_EQ(terrain.contactCount, 0);
    EXPECT_TRUE(region.contacts->isEmpty());
    EXPECT_TRUE(terrain.contacts->isEmpty());
    EXPECT_EQ(region.exits, 0);
}

}  // namespace
}  // namespace zentrel::test
