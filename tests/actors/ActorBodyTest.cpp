// The actor's body in a real physics world: how it is made, animation switches that keep or
// rebuild its fixtures, scaling, the pivot, positions, velocities and forces. Box2D works in
// float: positions and sizes are compared within 1e-5 physics units, masses within 1e-4.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "WorldFixture.h"
#include "actors/Actor.h"
#include "actors/physics/B2ContactListener.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr double kUnits = 1e-5;
constexpr double kMass = 1e-4;

// A region that keeps the actors it counts inside.
class TestRegion : public Actor {
public:
    using Actor::Actor;
    void regionAddActor(BodyOwner& a) override { inside.insert(&a); }
    void regionRemoveActor(BodyOwner& a) override {
        inside.erase(&a);
        ++exits;
    }
    std::set<BodyOwner*> inside;
    int exits = 0;
};

FixtureDef fixture(ShapeDef shape, double density = 1) {
    FixtureDef f;
    f.shape = std::move(shape);
    f.density = density;
    return f;
}

class ActorBodyTest : public WorldFixture<> {
protected:
    ActorArgs args(double x = 0, double y = 0) {
        ActorArgs a;
        a.engine = engine.get();
        a.ID = static_cast<int>(actors.size());
        a.groupID = 3;
        a.x = x;
        a.y = y;
        return a;
    }
    template <class A = Actor>
    A& make(const ActorArgs& a) {
        auto actor = std::make_shared<A>(a);
        A& ref = *actor;
        actors.push_back(std::move(actor));
        return ref;
    }
    // An actor with animations "a" and "b" (one identical 32 × 32 box each) and "two" (two boxes).
    // A still square sensor region of side `side` (physics units) at (x, 0).
    TestRegion& makeRegion(double x, double side) {
        ActorArgs a = args(x, 0);
        a.isStationary = true;
        a.isSensor = true;
        a.shape = ShapeDef(boxAt(0, 0, side, side));
        TestRegion& r = make<TestRegion>(a);
        r.isRegion = true;
        return r;
    }

    Actor& animated(double x, double y) {
        Actor& actor = make(args(x, y));
        OrderedTable<int, FixtureDef> one, two;
        one.set(0, fixture(boxAt(0, 0, 1.6, 1.6)));
        two.set(0, fixture(boxAt(-0.8, 0, 0.8, 1.6)));
        two.set(1, fixture(boxAt(0.8, 0, 0.8, 1.6)));
        static const std::vector<int> durations{100};
        for (const char* n : {"a", "b"})
            actor.addAnim(0, n, nullptr, 1, 16, 16, 1, 1, 8, 8, &durations, true, &one);
        actor.addAnim(1, "two", nullptr, 1, 16, 16, 1, 1, 8, 8, &durations, true, &two);
        actor.switchAnimation("a");
        return actor;
    }
    // An actor whose animations carry the given shape lists, showing the first.
    Actor& withShapes(double x, double y,
                      const std::vector<std::pair<std::string, std::vector<FixtureDef>>>& anims) {
        Actor& actor = make(args(x, y));
        static const std::vector<int> durations{100};
        for (const auto& [n, list] : anims) {
            OrderedTable<int, FixtureDef> table;
            for (size_t i = 0; i < list.size(); ++i) table.set(static_cast<int>(i), list[i]);
            actor.addAnim(0, n, nullptr, 1, 16, 16, 1, 1, 8, 8, &durations, true, &table);
        }
        actor.switchAnimation(anims.front().first);
        return actor;
    }
    // A static box of half sizes hw, hh at (x, y).
    Actor& wall(double x, double y, double hw, double hh) {
        ActorArgs a = args(x, y);
        a.isStationary = true;
        a.shape = ShapeDef(boxAt(0, 0, hw, hh));
        return make(a);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->world->step(0.01, 3, 3);
    }
};

TEST_F(ActorBodyTest, AllDefaultsActorHasOneBoxFixture) {
    Actor& actor = make(args());
    ASSERT_TRUE(actor.body);
    EXPECT_EQ(actor.physicsMode, 0);
    EXPECT_EQ(actor.body.getType(), BodyType::Dynamic);
    EXPECT_TRUE(actor.body.isFixedRotation());
    ASSERT_EQ(actor.body.getFixtureCount(), 1);
    const ShapeDef shape = actor.body.getFixtureShape(0);
    auto* polygon = std::get_if<PolygonDef>(&shape);
    ASSERT_NE(polygon, nullptr);
    double minX = 1e9, maxX = -1e9;
    for (Vec2 v : polygon->vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(minX, -1.6, kUnits);
    EXPECT_NEAR(maxX, 1.6, kUnits);
    EXPECT_NEAR(actor.getFriction(), 1, kUnits);
    EXPECT_NEAR(actor.body.getMass(), 0.1 * 3.2 * 3.2, kMass);
    // Made from a shape: no mass of its own, scale (1, 1), the body's group.
    EXPECT_EQ(actor.getMass(), 0);
    EXPECT_EQ(actor.bodyScale.x, 1);
    EXPECT_EQ(actor.getGroupID(), 3);
    EXPECT_EQ(actor.body.getFixtureGroupID(0), GameModel::INHERIT_ID);
}

TEST_F(ActorBodyTest, BodyDefinitionGivesPlaceholderBoxMassAndBullet) {
    struct Case {
        bool bullet;
        bool continuous;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        PhysicsWorld::continuousPhysics = false;
        ActorArgs a = args();
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.bullet = c.bullet;
        def.mass = 2.5;
        def.aMass = 0.75;
        a.bodyDef = def;
        Actor& actor = make(a);
        EXPECT_EQ(PhysicsWorld::continuousPhysics, c.continuous);
        ASSERT_EQ(actor.body.getFixtureCount(), 1);
        EXPECT_NEAR(actor.getMass(), 2.5, kMass);
        EXPECT_NEAR(actor.body.getMass(), 2.5, kMass);
        EXPECT_NEAR(actor.getAngularMass(), 0.75, kMass);
    }
}

TEST_F(ActorBodyTest, EqualShapesKeepContactsOtherShapesRebuild) {
    Actor& ground = make([&] {
        ActorArgs a = args(0, 3.2);
        a.isStationary = true;
        a.shape = ShapeDef(boxAt(0, 0, 5, 1.6));
        return a;
    }());
    Actor& actor = animated(0, 0.05);
    step(3);
    ASSERT_EQ(actor.contactCount, 1);
    ASSERT_EQ(ground.contactCount, 1);

    // The same single box, sensor flag and group: nothing ends, nothing is rebuilt.
    actor.switchAnimation("b");
    EXPECT_EQ(actor.contactCount, 1);
    EXPECT_EQ(ground.contactCount, 1);
    EXPECT_EQ(actor.body.getFixtureCount(), 1);

    // A custom mass survives rebuilds.
    actor.setMass(5);
    // Two shapes rebuild on every switch: every contact is ended on both sides.
    actor.switchAnimation("two");
    EXPECT_EQ(actor.body.getFixtureCount(), 2);
    EXPECT_EQ(actor.contactCount, 0);
    EXPECT_EQ(ground.contactCount, 0);
    EXPECT_NEAR(actor.body.getMass(), 5, kMass);
    EXPECT_NEAR(actor.getMass(), 5, kMass);
    step(2);
    EXPECT_GE(actor.contactCount, 1);
    actor.switchAnimation("a");
    EXPECT_EQ(actor.body.getFixtureCount(), 1);
    EXPECT_EQ(ground.contactCount, 0);
    EXPECT_NEAR(actor.body.getMass(), 5, kMass);
}

// Which switches keep the fixtures, and with them the contact with the ground: only a single
// shape of the same class and geometry, sensor flag and group. Density does not count; the
// vertex lists are compared in order.
TEST_F(ActorBodyTest, OnlyAnEqualSingleShapeKeepsTheFixtures) {
    const FixtureDef square = fixture(boxAt(0, 0, 1.6, 1.6));
    const FixtureDef ball = fixture(CircleDef{1.6, {0, 0}});
    auto changed = [](FixtureDef f, auto change) {
        change(f);
        return f;
    };
    struct Case {
        const char* what;
        std::vector<FixtureDef> from, to;
        bool keeps;
    };
    const Case cases[] = {
        {"the same box", {square}, {square}, true},
        {"the same box of another density",
         {square},
         {changed(square, [](FixtureDef& f) { f.density = 7; })},
         true},
        {"the box as a sensor", {square}, {changed(square, [](FixtureDef& f) { f.isSensor = true; })}, false},
        {"the box in another group",
         {square},
         {changed(square, [](FixtureDef& f) { f.groupID = 4; })},
         false},
        {"a corner moved",
         {square},
         {changed(square, [](FixtureDef& f) { std::get<PolygonDef>(f.shape).vertices[2].x += 1e-9; })},
         false},
        {"the corners listed from another start",
         {square},
         {changed(square,
                  [](FixtureDef& f) {
                      auto& v = std::get<PolygonDef>(f.shape).vertices;
                      std::rotate(v.begin(), v.begin() + 1, v.end());
                  })},
         false},
        {"a circle for the box", {square}, {ball}, false},
        {"the same circle", {ball}, {ball}, true},
        {"a larger circle",
         {ball},
         {changed(ball, [](FixtureDef& f) { std::get<CircleDef>(f.shape).radius = 1.7; })},
         false},
        {"a circle moved",
         {ball},
         {changed(ball, [](FixtureDef& f) { std::get<CircleDef>(f.shape).p.x = 0.5; })},
         false},
        {"the same two boxes", {square, square}, {square, square}, false},
        {"no shapes", {square}, {}, false},
    };
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20;
        Actor& ground = wall(x, 3.2, 5, 1.6);
        Actor& actor = withShapes(x, 0.05, {{"from", c.from}, {"to", c.to}});
        step(3);
        const int before = actor.contactCount;
        ASSERT_GE(before, 1);
        const int key = actor.contacts->toKeyArray().front();
        actor.switchAnimation("to");
        EXPECT_EQ(actor.currAnimationName, "to");
        EXPECT_EQ(actor.contactCount, c.keeps ? before : 0);
        EXPECT_EQ(ground.contactCount, c.keeps ? before : 0);
        EXPECT_EQ(ground.contacts->hasKey(key), c.keeps);
        EXPECT_EQ(actor.body.getFixtureCount(), static_cast<int>(c.keeps ? c.from.size() : c.to.size()));
    }
}

// A rebuild that leaves a region reports the exit once, at the switch; the step after it
// reports nothing more.
TEST_F(ActorBodyTest, ARebuildAwayFromARegionReportsTheExitOnce) {
    TestRegion& region = makeRegion(0, 5);
    Actor& actor = withShapes(
        0, 0, {{"here", {fixture(boxAt(0, 0, 1.6, 1.6))}}, {"far", {fixture(boxAt(20, 0, 1, 1))}}});
    step(2);
    ASSERT_EQ(region.inside.count(&actor), 1u);
    actor.switchAnimation("far");
    EXPECT_EQ(region.inside.count(&actor), 0u);
    EXPECT_EQ(region.exits, 1);
    EXPECT_TRUE(actor.regionContacts->isEmpty());
    step(2);
    EXPECT_EQ(region.exits, 1);
}

// Forgetting a contact changes only this actor's tables and takes exactly that contact, also
// when the key numbering wrapped and another contact holds the same key.
TEST_F(ActorBodyTest, ForgettingAContactTakesOnlyThatContactFromThisActor) {
    Actor& ground = wall(0, 3.2, 5, 1.6);
    Actor& actor = animated(0, 0.05);
    step(3);
    ASSERT_EQ(actor.contactCount, 1);
    const int key = actor.contacts->toKeyArray().front();
    const Contact onGround = actor.contacts->get(key);
    // The next contact, with a wall touching the actor's right side, takes the same key.
    const int savedKey = B2ContactListener::KEY_LOCK;
    B2ContactListener::KEY_LOCK = key;
    Actor& side = wall(2.05, -0.5, 0.5, 0.5);
    step(1);
    B2ContactListener::KEY_LOCK = savedKey;
    ASSERT_EQ(actor.contactCount, 2);
    ASSERT_EQ(actor.contacts->count(key), 2);
    std::vector<Contact> both;
    actor.contacts->getAll(key, both);
    const Contact onSide = both[0] == onGround ? both[1] : both[0];

    actor.removeContact(onSide);
    EXPECT_EQ(actor.contactCount, 1);
    ASSERT_EQ(actor.contacts->count(key), 1);
    EXPECT_EQ(actor.contacts->get(key), onGround);
    EXPECT_EQ(side.contactCount, 1);
    EXPECT_EQ(ground.contactCount, 1);
    // Forgotten once, forgotten: a second call changes nothing.
    actor.removeContact(onSide);
    EXPECT_EQ(actor.contactCount, 1);

    // A region contact forgotten on the actor's side: the region reports no exit.
    TestRegion& region = makeRegion(0, 3);
    step(1);
    ASSERT_EQ(actor.regionContacts->size(), 1);
    const Contact inRegion = actor.regionContacts->get(actor.regionContacts->toKeyArray().front());
    actor.removeRegionContact(inRegion);
    EXPECT_TRUE(actor.regionContacts->isEmpty());
    EXPECT_EQ(region.exits, 0);
    EXPECT_EQ(region.inside.count(&actor), 1u);
}

TEST_F(ActorBodyTest, RegionStillOverlappedAfterRebuildKeepsTheActor) {
    TestRegion& region = makeRegion(0, 5);
    // A region just beside the actor: their boxes overlap in the broad phase, their shapes never
    // touch, so the contact exists without ever beginning.
    TestRegion& beside = makeRegion(6.65, 5);
    Actor& actor = animated(0, 0);
    step(2);
    ASSERT_EQ(region.inside.count(&actor), 1u);
    ASSERT_EQ(actor.body.getContactEdges().size(), 2u);
    ASSERT_EQ(beside.inside.count(&actor), 0u);
    actor.switchAnimation("two");
    EXPECT_EQ(region.inside.count(&actor), 1u);
    EXPECT_EQ(beside.exits, 0);
    step(2);
    EXPECT_EQ(region.inside.count(&actor), 1u);
    EXPECT_EQ(beside.exits, 0);
}

TEST_F(ActorBodyTest, ScaleBodyMirrorsTheGeometry) {
    ActorArgs a = args();
    const PolygonDef triangle{{{0, 0}, {2, 0}, {0, 3}}};
    a.shape = ShapeDef(triangle);
    Actor& actor = make(a);
    const Vec2 c = actor.body.getLocalCenter();
    // Expected vertex set after each scale, compared without regard to order.
    struct Case {
        double sx, sy;
        double mx, my;  // factors on the original offsets from the centre
    };
    const Case cases[] = {{-1, 1, -1, 1}, {-1, -1, -1, -1}, {2, -1, 2, -1}, {1, 1, 1, 1}};
    for (const Case& k : cases) {
        actor.scaleBody(k.sx, k.sy);
        EXPECT_EQ(actor.bodyScale.x, k.sx);
        const ShapeDef shape = actor.body.getFixtureShape(0);
        auto* polygon = std::get_if<PolygonDef>(&shape);
        ASSERT_NE(polygon, nullptr);
        ASSERT_EQ(polygon->vertices.size(), 3u);
        for (Vec2 v : triangle.vertices) {
            const Vec2 want{c.x + (v.x - c.x) * k.mx, c.y + (v.y - c.y) * k.my};
            const bool found = std::any_of(polygon->vertices.begin(), polygon->vertices.end(), [&](Vec2 got) {
                return std::abs(got.x - want.x) < kUnits && std::abs(got.y - want.y) < kUnits;
            });
            EXPECT_TRUE(found) << k.sx << "," << k.sy << " misses " << want.x << "," << want.y;
        }
    }
    // A zero scale leaves the body alone.
    actor.scaleBody(0, 1);
    EXPECT_EQ(actor.bodyScale.x, 1);

    ActorArgs round = args();
    round.shape = ShapeDef(CircleDef{0.5, {0, 0}});
    Actor& ball = make(round);
    ball.scaleBody(2, 3);
    const ShapeDef shape = ball.body.getFixtureShape(0);
    auto* circle = std::get_if<CircleDef>(&shape);
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->radius, 1.0, kUnits);
}

// A circle off the centre of mass moves with the scale, mirrored by a sign change; its radius
// follows the x factor only. A rebuild puts the scale back to (1, 1).
TEST_F(ActorBodyTest, ScaleBodyMovesAnOffCentreCircleAndARebuildResetsTheScale) {
    const CircleDef round{0.5, {2, 1}};
    Actor& actor = withShapes(
        0, 0,
        {{"both", {fixture(boxAt(0, 0, 1, 1)), fixture(round)}}, {"one", {fixture(boxAt(0, 0, 1, 1))}}});
    ASSERT_EQ(actor.body.getFixtureCount(), 2);
    const Vec2 c = actor.body.getLocalCenter();
    ASSERT_GT(c.x, 0);  // the circle pulls the centre of mass off the body origin
    auto circle = [&]() -> std::optional<CircleDef> {
        for (int i = 0; i < actor.body.getFixtureCount(); ++i) {
            const ShapeDef shape = actor.body.getFixtureShape(i);
            if (auto* found = std::get_if<CircleDef>(&shape)) return *found;
        }
        return std::nullopt;
    };
    struct Case {
        double sx, sy;
    };
    // Each scale is applied after the one before; expected values are from the original.
    for (const Case& k : {Case{-1, 1}, Case{-2, 1}, Case{-2, -3}, Case{1, 1}}) {
        actor.scaleBody(k.sx, k.sy);
        const auto got = circle();
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->p.x, c.x + (round.p.x - c.x) * k.sx, kUnits) << k.sx << "," << k.sy;
        EXPECT_NEAR(got->p.y, c.y + (round.p.y - c.y) * k.sy, kUnits) << k.sx << "," << k.sy;
        EXPECT_NEAR(got->radius, 0.5 * std::abs(k.sx), kUnits) << k.sx << "," << k.sy;
    }
    actor.scaleBody(-1, 2);
    actor.switchAnimation("one");
    EXPECT_EQ(actor.body.getFixtureCount(), 1);
    EXPECT_EQ(actor.bodyScale.x, 1);
    EXPECT_EQ(actor.bodyScale.y, 1);
}

// Degrees and radians convert by the engine's own factors, 57.29577951308402 and
// 0.01745329251994278 (not 180 / pi), with a body and without one.
TEST_F(ActorBodyTest, AnglesConvertByTheEnginesOwnFactors) {
    constexpr double toDeg = 57.29577951308402, toRad = 0.01745329251994278;
    auto asFloat = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    struct Case {
        const char* what;
        int mode;
        std::function<std::pair<double, double>(Actor&)> run;  // (got, expected)
    };
    const Case cases[] = {
        {"setAngle in radians", 2,
         [&](Actor& a) {
             a.setAngle(1);
             return std::pair{a.realAngle, 1 * toDeg};
         }},
        {"getAngle of degrees", 2,
         [&](Actor& a) {
             a.setAngle(90, false);
             return std::pair{a.getAngle(), 90 * toRad};
         }},
        {"rotate in radians", 2,
         [&](Actor& a) {
             a.rotate(0.5);
             return std::pair{a.realAngle, 0.5 * toDeg};
         }},
        {"angular velocity set", 2,
         [&](Actor& a) {
             a.setAngularVelocity(2);
             return std::pair{a.rSpeed, 2 * toDeg};
         }},
        {"angular velocity read", 2,
         [&](Actor& a) {
             a.rSpeed = 45;
             return std::pair{a.getAngularVelocity(), 45 * toRad};
         }},
        {"body angle in degrees", 0,
         [&](Actor& a) {
             a.setAngle(1);
             return std::pair{a.getAngleInDegrees(), 1 * toDeg};
         }},
        {"body angle of degrees", 0,
         [&](Actor& a) {
             a.setAngle(30, false);
             return std::pair{a.getAngle(), asFloat(30 * toRad)};
         }},
        {"body rotated by degrees", 0,
         [&](Actor& a) {
             a.rotate(30, false);
             return std::pair{a.getAngleInDegrees(), asFloat(30 * toRad) * toDeg};
         }},
    };
    for (const Case& c : cases) {
        ActorArgs a = args();
        a.physicsMode = c.mode;
        Actor& actor = make(a);
        ASSERT_EQ(static_cast<bool>(actor.body), c.mode == 0) << c.what;
        const auto [got, want] = c.run(actor);
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST_F(ActorBodyTest, PositionsVelocitiesAndForces) {
    Actor& actor = animated(0, 0);
    ASSERT_EQ(actor.cacheWidth, 16);
    // A 32-pixel frame: setX puts the body's centre at (16 + 100) / 10.
    actor.cacheWidth = 32;
    actor.currOffset = {0, 0};
    actor.setX(100);
    EXPECT_NEAR(actor.body.getPosition().x, 11.6, kUnits);
    EXPECT_NEAR(actor.getX(), 100, 1e-3);
    actor.isRegion = true;
    actor.setX(100);
    EXPECT_NEAR(actor.body.getPosition().x, 10, kUnits);
    actor.isRegion = false;

    actor.setVelocity(90, 5);
    EXPECT_NEAR(actor.getXVelocity(), 0, kUnits);
    EXPECT_NEAR(actor.getYVelocity(), 5, kUnits);
    actor.setAngularVelocity(2);
    actor.setX(50, true);
    EXPECT_EQ(actor.getYVelocity(), 0);
    EXPECT_NEAR(actor.getAngularVelocity(), 2, kUnits);
    actor.setAngularVelocity(0);

    // A zero push applies no force; a push moves along its direction.
    actor.push(0, 0, 100);
    step();
    EXPECT_EQ(actor.getXVelocity(), 0);
    EXPECT_EQ(actor.getYVelocity(), 0);
    actor.push(3, 4, 100);
    step();
    EXPECT_GT(actor.getXVelocity(), 0);
    EXPECT_NEAR(actor.getYVelocity() / actor.getXVelocity(), 4.0 / 3.0, 1e-4);

    actor.setFriction(0.3);
    actor.setBounciness(0.6);
    EXPECT_NEAR(actor.getFriction(), 0.3, kUnits);
    EXPECT_NEAR(actor.getBounciness(), 0.6, kUnits);
    actor.setIgnoreGravity(true);
    EXPECT_TRUE(actor.ignoresGravity());
    EXPECT_TRUE(actor.body.isIgnoringGravity());
}

// Extra shapes in pixels: boxes and polygon vertices from the frame's top-left corner (less half
// the frame and the origin offset), circles about the body origin; each a new fixture. Without a
// body nothing changes, but a vertex is still listed.
TEST_F(ActorBodyTest, ExtraShapesInPixelsBecomeFixtures) {
    struct Box {
        double left, top, right, bottom;
    };
    auto bounds = [](const ShapeDef& shape) {
        Box b{1e9, 1e9, -1e9, -1e9};
        if (const auto* p = std::get_if<PolygonDef>(&shape))
            for (Vec2 v : p->vertices)
                b = {std::min(b.left, v.x), std::min(b.top, v.y), std::max(b.right, v.x),
                     std::max(b.bottom, v.y)};
        return b;
    };
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        ActorArgs a = args();
        a.physicsMode = mode;
        Actor& actor = make(a);
        actor.cacheWidth = 32;
        actor.cacheHeight = 21;
        actor.currOffset = {2, -3};
        const int before = actor.body.getFixtureCount();

        actor.addRectangularShape(4, 6, 10, 8);
        actor.addCircularShape(5, 6, 7);
        std::vector<Vec2> vertices;
        actor.addVertex(vertices, 0, 0);
        actor.addVertex(vertices, 20, 0);
        actor.addVertex(vertices, 0, 30);
        ASSERT_EQ(vertices.size(), 3u);
        EXPECT_NEAR(vertices[1].x, 0.2, 1e-12);  // (20 − 16 − 2) / 10
        EXPECT_NEAR(vertices[2].y, 2.3, 1e-12);  // (30 − 10 + 3) / 10
        actor.addPolygonShape(vertices);
        if (mode != 0) {
            EXPECT_FALSE(actor.body);
            continue;
        }
        ASSERT_EQ(actor.body.getFixtureCount(), before + 3);
        // Newest first: the polygon, the circle, the box.
        const Box triangle = bounds(actor.body.getFixtureShape(0));
        EXPECT_NEAR(triangle.left, -1.8, kUnits);
        EXPECT_NEAR(triangle.right, 0.2, kUnits);
        EXPECT_NEAR(triangle.top, -0.7, kUnits);
        EXPECT_NEAR(triangle.bottom, 2.3, kUnits);
        const ShapeDef round = actor.body.getFixtureShape(1);
        ASSERT_TRUE(std::holds_alternative<CircleDef>(round));
        EXPECT_NEAR(std::get<CircleDef>(round).radius, 0.7, kUnits);
        EXPECT_NEAR(std::get<CircleDef>(round).p.x, 0.5, kUnits);
        EXPECT_NEAR(std::get<CircleDef>(round).p.y, 0.6, kUnits);
        const Box rect = bounds(actor.body.getFixtureShape(2));
        EXPECT_NEAR(rect.left, -1.4, kUnits);  // (4 − 16 − 2) / 10
        EXPECT_NEAR(rect.top, -0.1, kUnits);   // (6 − 10 + 3) / 10
        EXPECT_NEAR(rect.right, -0.4, kUnits);
        EXPECT_NEAR(rect.bottom, 0.7, kUnits);
    }
}

TEST_F(ActorBodyTest, OriginPointMovesTheBodyByTheOffsetChange) {
    Actor& actor = animated(5, 5);
    const Vec2 before = actor.body.getPosition();
    const double xBefore = actor.getX(false);
    actor.setOriginPoint(0, 0);
    EXPECT_NEAR(actor.body.getPosition().x - before.x, -0.8, kUnits);
    EXPECT_NEAR(actor.body.getPosition().y - before.y, -0.8, kUnits);
    EXPECT_EQ(actor.currOffset.x, -8);
    EXPECT_NEAR(actor.getX(false), xBefore, 1e-3);
}

}  // namespace
