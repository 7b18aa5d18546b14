// The actor's body in a real physics world: how it is made, animation switches that keep or
// rebuild its fixtures, scaling, the pivot, positions, velocities and forces. Box2D works in
// float: positions and sizes are compared within 1e-5 physics units, masses within 1e-4.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "actors/Actor.h"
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

PolygonDef box(double x, double y, double hw, double hh) {
    return PolygonDef{{{x - hw, y - hh}, {x + hw, y - hh}, {x + hw, y + hh}, {x - hw, y + hh}}};
}

FixtureDef fixture(ShapeDef shape, double density = 1) {
    FixtureDef f;
    f.shape = std::move(shape);
    f.density = density;
    return f;
}

class ActorBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        savedMap = GameModel::collisionMap;
        GameModel::collisionMap.assign(5, std::vector<bool>(5, true));
        engine = std::make_unique<Engine>(root, false);
        engine->world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        engine->world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
        PhysicsWorld::continuousPhysics = false;
    }
    void TearDown() override {
        actors.clear();
        engine->world.reset();
        engine.reset();
        GameModel::collisionMap = savedMap;
        PhysicsWorld::continuousPhysics = false;
    }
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
    Actor& animated(double x, double y) {
        Actor& actor = make(args(x, y));
        OrderedTable<int, FixtureDef> one, two;
        one.set(0, fixture(box(0, 0, 1.6, 1.6)));
        two.set(0, fixture(box(-0.8, 0, 0.8, 1.6)));
        two.set(1, fixture(box(0.8, 0, 0.8, 1.6)));
        static const std::vector<int> durations{100};
        for (const char* n : {"a", "b"})
            actor.addAnim(0, n, nullptr, 1, 16, 16, 1, 1, 8, 8, &durations, true, &one);
        actor.addAnim(1, "two", nullptr, 1, 16, 16, 1, 1, 8, 8, &durations, true, &two);
        actor.switchAnimation("a");
        return actor;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->world->step(0.01, 3, 3);
    }

    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::vector<bool>> savedMap;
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
        a.shape = ShapeDef(box(0, 0, 5, 1.6));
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

TEST_F(ActorBodyTest, RegionStillOverlappedAfterRebuildKeepsTheActor) {
    TestRegion& region = make<TestRegion>([&] {
        ActorArgs a = args(0, 0);
        a.isStationary = true;
        a.isSensor = true;
        a.shape = ShapeDef(box(0, 0, 5, 5));
        return a;
    }());
    region.isRegion = true;
    // A region just beside the actor: their boxes overlap in the broad phase, their shapes never
    // touch, so the contact exists without ever beginning.
    TestRegion& beside = make<TestRegion>([&] {
        ActorArgs a = args(6.65, 0);
        a.isStationary = true;
        a.isSensor = true;
        a.shape = ShapeDef(box(0, 0, 5, 5));
        return a;
    }());
    beside.isRegion = true;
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
