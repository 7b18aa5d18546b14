#pragma once
// An engine with a physics world of its own (no gravity, a wide screen rectangle) for regions,
// terrain regions and the actors that meet them. Box2D works in float: positions are compared
// within kUnits physics units, pixel sizes within kPixels.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "actors/Region.h"
#include "actors/Terrain.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace areatest {

using namespace zentrel;

constexpr double kUnits = 1e-5;
constexpr double kPixels = 1e-4;

// A box polygon of half sizes hw, hh (physics units) centred on (x, y).
inline PolygonDef box(double hw, double hh, double x = 0, double y = 0) {
    return PolygonDef{{{x - hw, y - hh}, {x + hw, y - hh}, {x + hw, y + hh}, {x - hw, y + hh}}};
}

class AreaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        savedMap = GameModel::collisionMap;
        GameModel::collisionMap.assign(8, std::vector<bool>(8, true));
        engine = std::make_unique<Engine>(root, false);
        engine->world = std::make_unique<PhysicsWorld>(Vec2{0, gravity});
        engine->world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
    }
    void TearDown() override {
        for (auto& a : actors) a->destroy();
        actors.clear();
        engine->world.reset();
        engine.reset();
        GameModel::collisionMap = savedMap;
    }
    template <class A>
    A& keep(std::shared_ptr<A> made) {
        A& ref = *made;
        actors.push_back(std::move(made));
        return ref;
    }
    // A dynamic 16 × 16 pixel box actor with the ID, its centre at (x, y) physics units.
    Actor& mover(int ID, double x, double y) {
        ActorArgs a;
        a.engine = engine.get();
        a.ID = ID;
        a.groupID = 3;
        a.x = x;
        a.y = y;
        a.width = a.height = 16;
        return keep(Actor::create(a));
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->world->step(0.01, 3, 3);
    }

    double gravity = 0;
    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::vector<bool>> savedMap;
    platform::LogCapture log;
};

}  // namespace areatest
