// The same scene stepped twice in one build ends in the same state, bit for bit.

#include <vector>

#include "PhysicsFixture.h"

namespace zentrel::test {
namespace {

struct State {
    std::vector<double> values;
    int contacts = 0;
    bool operator==(const State&) const = default;
};

// A walled box, a pyramid of boxes and a few circles, one body paused half way and the screen
// rectangle leaving some circles out, stepped 300 times.
State run() {
    GameModel::collisionMap.assign(5, std::vector<bool>(5, true));
    PhysicsWorld world({0, 10});
    world.setScreenBounds({{0, 0}, {25, 40}});
    std::vector<std::unique_ptr<TestOwner>> owners;
    auto add = [&](BodyType type, Vec2 at, const ShapeDef& shape) {
        owners.push_back(std::make_unique<TestOwner>());
        BodyDef def;
        def.type = type;
        def.position = at;
        PhysicsBody body = world.createBody(def, owners.back().get());
        body.setOrigin({-0.5, -0.5});
        body.setSize({1, 1});
        FixtureDef f;
        f.shape = shape;
        f.density = 1;
        body.createFixture(f, owners.back().get());
        return body;
    };
    auto box = [](double hw, double hh) { return PolygonDef{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}}; };
    add(BodyType::Static, {20, 30}, box(20, 1)).setAlwaysActive(true);
    add(BodyType::Static, {0, 15}, box(1, 15)).setAlwaysActive(true);
    add(BodyType::Static, {40, 15}, box(1, 15)).setAlwaysActive(true);
    std::vector<PhysicsBody> bodies;
    for (int row = 0; row < 8; ++row)
        for (int i = 0; i < 8 - row; ++i)
            bodies.push_back(
                add(BodyType::Dynamic, {10 + i * 1.05 + row * 0.5, 28 - row * 1.05}, box(0.5, 0.5)));
    for (int i = 0; i < 6; ++i)
        bodies.push_back(add(BodyType::Dynamic, {12 + i * 3.0, 5}, CircleDef{0.6, {0, 0}}));
    for (int s = 0; s < 300; ++s) {
        if (s == 150) bodies[3].setPaused(true);
        world.step(0.01, 3, 3);
    }
    State state;
    for (const PhysicsBody& b : bodies) {
        state.values.push_back(b.getPosition().x);
        state.values.push_back(b.getPosition().y);
        state.values.push_back(b.getAngle());
        state.values.push_back(b.getLinearVelocity().x);
        state.values.push_back(b.isEnabled() ? 1 : 0);
    }
    for (const auto& o : owners) state.contacts += o->contactCount;
    return state;
}

TEST(PhysicsDeterminism, TheSameSceneEndsInTheSameStateRunAfterRun) {
    const auto saved = GameModel::collisionMap;
    const State first = run();
    const State second = run();
    GameModel::collisionMap = saved;
    EXPECT_EQ(first.values, second.values);
    EXPECT_EQ(first.contacts, second.contacts);
    // The scene did something: bodies came to rest on each other.
    EXPECT_GT(first.contacts, 20);
}

}  // namespace
}  // namespace zentrel::test
