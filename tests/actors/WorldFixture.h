#pragma once
// An engine without its first start that holds a physics world of its own (no gravity, a screen
// rectangle wide enough for every test), with every pair of groups 0..5 colliding, and the actors
// a test makes. The actors are destroyed before the world goes, as the engine's teardown does.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Sprite.h"

// A box of half-extents hw and hh about (x, y), as a fixture's shape.
inline zentrel::PolygonDef boxAt(double x, double y, double hw, double hh) {
    return zentrel::PolygonDef{{{x - hw, y - hh}, {x + hw, y - hh}, {x + hw, y + hh}, {x - hw, y + hh}}};
}

template <class E = zentrel::Engine>
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace zentrel;
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        savedMap = GameModel::collisionMap;
        GameModel::collisionMap.assign(6, std::vector<bool>(6, true));
        engine = std::make_unique<E>(root, false);
        engine->world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        engine->world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
        PhysicsWorld::continuousPhysics = false;
    }
    void TearDown() override {
        using namespace zentrel;
        // Destroying an actor also forgets it as the last collided one.
        for (auto& a : actors) a->destroy();
        actors.clear();
        engine->world.reset();
        engine.reset();
        GameModel::collisionMap = savedMap;
        PhysicsWorld::continuousPhysics = false;
        Engine::NO_PHYSICS = false;
    }

    platform::Sprite root;
    std::unique_ptr<E> engine;
    std::vector<std::shared_ptr<zentrel::Actor>> actors;
    std::vector<std::vector<bool>> savedMap;
};
