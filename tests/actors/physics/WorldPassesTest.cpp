// What the world does to bodies after each step: the screen rectangle switches bodies off and on,
// paused bodies stay pinned, retired bodies stay out.

#include <box2d/box2d.h>

#include "PhysicsFixture.h"

namespace zentrel::test {
namespace {

// Fixture for the screen pass: every test starts with a 10 x 10 rectangle at the origin and bodies
// that stay where they are put, so a change of the enabled flag comes from the pass and not from
// drifting.
class ScreenPassTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The table below works with gaps of 0.1 at the edges; falling during a step would blur
        // them.
        world->setGravity({0, 0});
        world->setScreenBounds({{0, 0}, {10, 10}});
    }
    // A 1 x 1 body whose frame box is given by origin and size.
    PhysicsBody frameBody(TestOwner* owner, Vec2 at, Vec2 origin = {-0.5, -0.5}, Vec2 size = {1, 1}) {
        // The shape always has half extents of 0.5, whatever frame is asked for, so a test can
        // move the frame box away from the shape and see which of the two decides.
        PhysicsBody body = makeBox(owner, BodyType::Dynamic, at, 0.5, 0.5);
        body.setOrigin(origin);
        body.setSize(size);
        return body;
    }
};

TEST_F(ScreenPassTest, BodiesAreSwitchedByWhetherTheirFrameBoxMeetsTheRectangle) {
    struct Case {
        const char* name;
        Vec2 at, origin, size;
        bool enabled;
    };
    // The frame box starts at position plus origin and extends by size; edges count as inside.
    // Touching: 10.5 - 0.5 = 10, on. Just past: 10.6 - 0.5 = 10.1, off. Origin pulling in: 10.4 -
    // 1 = 9.4, on. Origin pushing out: 9.5 + 0.6 = 10.1, off. From the left: -3 + 3.5 = 0.5, on.
    // In the last case the shape itself would reach back to 9.7, but without a size only 10.2
    // counts.
    const Case cases[] = {
        {"inside", {5, 5}, {-0.5, -0.5}, {1, 1}, true},
        {"wholly right", {20, 5}, {-0.5, -0.5}, {1, 1}, false},
        {"wholly above", {5, -3}, {-0.5, -0.5}, {1, 1}, false},
        {"touching the right edge", {10.5, 5}, {-0.5, -0.5}, {1, 1}, true},
        {"just past the right edge", {10.6, 5}, {-0.5, -0.5}, {1, 1}, false},
        {"origin pulls the box in", {10.4, 5}, {-1, 0}, {1, 1}, true},
        {"origin pushes the box out", {9.5, 5}, {0.6, 0}, {1, 1}, false},
        {"size reaches in from the left", {-3, 5}, {0, 0}, {3.5, 1}, true},
        {"no size: the position alone", {10.2, 5}, {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        TestOwner owner;
        PhysicsBody body = frameBody(&owner, c.at, c.origin, c.size);
        // The pass runs as part of a step, so the flag can be read only after one.
        steps(1);
        EXPECT_EQ(body.isEnabled(), c.enabled) << c.name;
        // The owner dies with this iteration, so its body must leave the world before the next one
        // steps.
        world->destroyBody(body);
    }
}

TEST_F(ScreenPassTest, ABodyComesBackWhenItIsInsideAgain) {
    TestOwner owner;
    PhysicsBody body = frameBody(&owner, {20, 5});
    steps(1);
    ASSERT_FALSE(body.isEnabled());
    body.setPosition({5, 5});
    steps(1);
    EXPECT_TRUE(body.isEnabled());
    // The rectangle moves away (as with the camera): the body goes off again.
    world->getScreenBounds() = {{30, 0}, {40, 10}};
    steps(1);
    EXPECT_FALSE(body.isEnabled());
}

TEST_F(ScreenPassTest, AlwaysActiveRetiredAndSwitchedOffBodiesAreLeftAlone) {
    TestOwner a, r, s;
    PhysicsBody always = frameBody(&a, {20, 5});
    always.setAlwaysActive(true);
    PhysicsBody retired = frameBody(&r, {5, 5});
    world->retireBody(retired);
    PhysicsBody off = frameBody(&s, {5, 5});
    // Switched off by hand inside the rectangle. The pass must tell this from its own switching
    // off, or it would turn the body on again at the next step.
    off.setEnabled(false);
    steps(3);
    EXPECT_TRUE(always.isEnabled());
    EXPECT_FALSE(retired.isEnabled());
    EXPECT_FALSE(off.isEnabled());
    // Made always active while off screen: on at once.
    TestOwner late;
    PhysicsBody lateBody = frameBody(&late, {20, 5});
    steps(1);
    ASSERT_FALSE(lateBody.isEnabled());
    // No step follows: the setter itself has to undo what the pass did.
    lateBody.setAlwaysActive(true);
    EXPECT_TRUE(lateBody.isEnabled());
}

TEST_F(ScreenPassTest, SwitchingABodyOffEndsItsContactsOnBothSides) {
    TestOwner a, b;
    PhysicsBody bodyA = frameBody(&a, {5, 5});
    // The boxes overlap by 0.1: the first ends at x = 5.5, this one begins at 5.4. Being always
    // active, it stays on when the rectangle moves, so its count can drop only because the other
    // body went off.
    PhysicsBody bodyB = makeBox(&b, BodyType::Static, {5.9, 5}, 0.5, 0.5);
    bodyB.setAlwaysActive(true);
    steps(1);
    ASSERT_EQ(a.contactCount, 1);
    ASSERT_EQ(b.contactCount, 1);
    world->getScreenBounds() = {{30, 0}, {40, 10}};
    steps(1);
    ASSERT_FALSE(bodyA.isEnabled());
    EXPECT_EQ(a.contactCount, 0);
    EXPECT_EQ(b.contactCount, 0);
}

TEST_F(PhysicsTest, APausedBodyStaysPinnedAndKeepsItsContacts) {
    TestOwner ground, resting, falling;
    makeBox(&ground, BodyType::Static, {0, 10}, 10, 1);
    // The ground's top is at 10 - 1 = 9 and the box's bottom at 8.5 + 0.5 = 9, so the box starts
    // out resting; y grows downwards.
    PhysicsBody rest = makeBox(&resting, BodyType::Dynamic, {0, 8.5}, 0.5, 0.5);
    steps(100);
    ASSERT_EQ(resting.contactCount, 1);
    PhysicsBody fall = makeBox(&falling, BodyType::Dynamic, {5, 0}, 0.5, 0.5);
    fall.setLinearVelocity({1, 0});
    // One step of gravity gives the body a vertical velocity too, so both components can be
    // checked after the pause.
    steps(1);
    const Vec2 pinned = fall.getPosition();
    const Vec2 velocity = fall.getLinearVelocity();

    rest.setPaused(true);
    fall.setPaused(true);
    const Vec2 restAt = rest.getPosition();
    steps(100);
    // Put back to the float it was paused at: exact.
    EXPECT_EQ(fall.getPosition().x, pinned.x);
    EXPECT_EQ(fall.getPosition().y, pinned.y);
    EXPECT_EQ(fall.getLinearVelocity().y, 0);
    EXPECT_EQ(rest.getPosition().y, restAt.y);
    // Pausing is not switching off: the body stays enabled, which is why the contacts counted
    // below survive.
    EXPECT_TRUE(rest.isEnabled());
    EXPECT_EQ(resting.contactCount, 1);
    EXPECT_EQ(ground.contactCount, 1);

    // Unpaused: the velocities come back and gravity acts again.
    fall.setPaused(false);
    EXPECT_NEAR(fall.getLinearVelocity().x, velocity.x, 1e-6);
    EXPECT_NEAR(fall.getLinearVelocity().y, velocity.y, 1e-6);
    steps(10);
    EXPECT_GT(fall.getPosition().y, pinned.y + 0.01);
}

TEST_F(PhysicsTest, GravityIgnoredWhilePausedStaysIgnoredAfterwards) {
    TestOwner owner;
    PhysicsBody body = makeBox(&owner, BodyType::Dynamic, {0, 0}, 0.5, 0.5);
    body.setPaused(true);
    // Set during the pause, so unpausing must not put back the gravity state from before it. With
    // gravity acting, 50 steps would carry the body far beyond the tolerance.
    body.setIgnoreGravity(true);
    body.setPaused(false);
    steps(50);
    EXPECT_TRUE(body.isIgnoringGravity());
    EXPECT_NEAR(body.getPosition().y, 0, 1e-9);
}

TEST_F(PhysicsTest, ARetiredBodyIsUnlinkedAndComesBackWhenRelinked) {
    TestOwner ground, actor;
    makeBox(&ground, BodyType::Static, {0, 10}, 10, 1);
    PhysicsBody body = makeBox(&actor, BodyType::Dynamic, {0, 8.5}, 0.5, 0.5);
    ASSERT_EQ(world->getBodyCount(), 2);
    steps(10);
    ASSERT_EQ(actor.contactCount, 1);

    world->retireBody(body);
    // Retiring twice must unlink only once; the count below is 1, not 0.
    world->retireBody(body);
    EXPECT_EQ(world->getBodyCount(), 1);
    EXPECT_TRUE(body.isRetired());
    EXPECT_FALSE(body.isEnabled());
    EXPECT_FALSE(body.isAwake());
    EXPECT_EQ(actor.contactCount, 0);
    EXPECT_EQ(ground.contactCount, 0);
    const Vec2 at = body.getPosition();
    // The position is compared exactly: a retired body takes no part in the steps, so gravity does
    // not move it.
    steps(20);
    EXPECT_EQ(body.getPosition().y, at.y);

    world->relinkBody(body);
    EXPECT_EQ(world->getBodyCount(), 2);
    EXPECT_TRUE(body.isEnabled());
    // Relinking enables the body at once, but the contact is found again only by a step.
    steps(1);
    EXPECT_EQ(actor.contactCount, 1);

    // Destroying also empties the handle passed in, so it tests false afterwards, and it ends the
    // contact on the ground's side.
    world->destroyBody(body);
    EXPECT_FALSE(body);
    EXPECT_EQ(world->getBodyCount(), 1);
    EXPECT_EQ(ground.contactCount, 0);
}

TEST_F(PhysicsTest, TheContinuousSwitchReachesTheWorldBeforeEachStep) {
    // The switch is a static shared by all worlds, so it is set explicitly before each check.
    // Making a bullet body, by definition or by setter, turns it on.
    PhysicsWorld::continuousPhysics = false;
    TestOwner owner;
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.bullet = true;
    PhysicsBody body = world->createBody(def, &owner);
    EXPECT_TRUE(PhysicsWorld::continuousPhysics);
    PhysicsWorld::continuousPhysics = false;
    body.setBullet(true);
    EXPECT_TRUE(body.isBullet());
    EXPECT_TRUE(PhysicsWorld::continuousPhysics);
    steps(1);
    EXPECT_TRUE(world->raw()->GetContinuousPhysics());
    // The body is still a bullet here. The step copies the switch as it stands and does not work
    // it out again from the bodies.
    PhysicsWorld::continuousPhysics = false;
    steps(1);
    EXPECT_FALSE(world->raw()->GetContinuousPhysics());
}

}  // namespace
}  // namespace zentrel::test
