// The anchor physics scene: 1,000 dynamic 1 x 1 m boxes in a walled box of 86.4 x 48 m, gravity 10,
// steps of 0.01 s with 3 velocity and 3 position iterations, continuous physics off, 100 warm-up
// steps. Stepped once through the engine's world (contact listener and keys, group filter, the
// owners' contact tables, the screen rectangle pass) and once with the bare library on the same
// bodies; the run ends with the milliseconds per step of each and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "actors/physics/BodyOwner.h"
#include "actors/physics/PhysicsWorld.h"
#include "io/GameModel.h"

namespace {

using namespace zentrel;

constexpr double WIDTH = 86.4, HEIGHT = 48;
constexpr int BOXES = 1000, COLUMNS = 40;
constexpr int WARM_UP = 100;
constexpr int64_t STEPS = 1000;

// Per run: milliseconds per step of the engine's world and of the bare world.
bench::Results results;

// The body of every box and wall, in the same order for both worlds.
struct Placement {
    bool wall;
    double x, y, hw, hh;
};

std::vector<Placement> scene() {
    std::vector<Placement> out = {
        {true, WIDTH / 2, HEIGHT + 0.5, WIDTH / 2 + 1, 0.5},
        {true, WIDTH / 2, -0.5, WIDTH / 2 + 1, 0.5},
        {true, -0.5, HEIGHT / 2, 0.5, HEIGHT / 2},
        {true, WIDTH + 0.5, HEIGHT / 2, 0.5, HEIGHT / 2},
    };
    for (int i = 0; i < BOXES; ++i)
        out.push_back({false, 2.5 + (i % COLUMNS) * 2.1, 4.0 + (i / COLUMNS) * 1.6, 0.5, 0.5});
    return out;
}

class Owner : public BodyOwner {
public:
    Owner() {
        contacts = std::make_unique<IntHashTable<Contact>>(16);
        regionContacts = std::make_unique<IntHashTable<Contact>>(16);
    }
    bool isRecycledOwner() const override { return false; }
    bool dropCollision(const Contact&) override { return false; }
};

// The engine's world with its owners.
struct EngineScene {
    EngineScene() : world({0, 10}) {
        GameModel::collisionMap.assign(4, std::vector<bool>(4, true));
        PhysicsWorld::continuousPhysics = false;
        world.setScreenBounds({{0, 0}, {WIDTH, HEIGHT}});
        for (const Placement& p : scene()) {
            owners.push_back(std::make_unique<Owner>());
            BodyDef def;
            def.type = p.wall ? BodyType::Static : BodyType::Dynamic;
            def.position = {p.x, p.y};
            def.groupID = p.wall ? GameModel::TERRAIN_ID : GameModel::ACTOR_ID;
            PhysicsBody body = world.createBody(def, owners.back().get());
            FixtureDef f;
            f.shape = PolygonDef{{{-p.hw, -p.hh}, {p.hw, -p.hh}, {p.hw, p.hh}, {-p.hw, p.hh}}};
            f.density = 1;
            f.groupID = GameModel::INHERIT_ID;
            body.createFixture(f, owners.back().get());
            body.setOrigin({-p.hw, -p.hh});
            body.setSize({2 * p.hw, 2 * p.hh});
            if (p.wall) body.setAlwaysActive(true);
            bodies.push_back(body);
        }
    }
    void step() {
        world.step(0.01, 3, 3);
        world.clearForces();
    }
    PhysicsWorld world;
    std::vector<std::unique_ptr<Owner>> owners;
    std::vector<PhysicsBody> bodies;
};

// The bare library world with the same bodies in the same order.
struct BareScene {
    BareScene() : world(b2Vec2(0, 10)) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetWarmStarting(true);
        b2BodyDef groundDef;
        world.CreateBody(&groundDef);
        for (const Placement& p : scene()) {
            b2BodyDef def;
            def.type = p.wall ? b2_staticBody : b2_dynamicBody;
            def.position.Set(static_cast<float>(p.x), static_cast<float>(p.y));
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            const b2Vec2 corners[4] = {{static_cast<float>(-p.hw), static_cast<float>(-p.hh)},
                                       {static_cast<float>(p.hw), static_cast<float>(-p.hh)},
                                       {static_cast<float>(p.hw), static_cast<float>(p.hh)},
                                       {static_cast<float>(-p.hw), static_cast<float>(p.hh)}};
            shape.Set(corners, 4);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = 0.2f;
            body->CreateFixture(&fd);
            bodies.push_back(body);
        }
    }
    void step() {
        world.Step(0.01f, 3, 3);
        world.ClearForces();
    }
    b2World world;
    std::vector<b2Body*> bodies;
};

// Both worlds step in turn, which one first alternating, so that the machine's load falls on both
// alike; each step is timed on its own.
void AnchorScene(benchmark::State& state) {
    EngineScene engine;
    BareScene bare;
    for (int i = 0; i < WARM_UP; ++i) {
        engine.step();
        bare.step();
    }
    const bench::SideBySide times = bench::runSideBySide(
        state, [&] { engine.step(); }, [&] { bare.step(); });
    // The same bodies move the same way in both worlds: the engine's additions change no result.
    bool same = engine.bodies.size() == bare.bodies.size();
    for (size_t i = 0; same && i < engine.bodies.size(); ++i) {
        const Vec2 p = engine.bodies[i].getPosition();
        same = p.x == bare.bodies[i]->GetPosition().x && p.y == bare.bodies[i]->GetPosition().y;
    }
    int touching = 0;
    for (const auto& o : engine.owners) touching += o->contactCount;
    state.counters["same_state"] = same ? 1 : 0;
    state.counters["touching"] = touching / 2;
    bench::record(state, times, results);
}

BENCHMARK(AnchorScene)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printMedians(results, "engine world", "bare world");
    return 0;
}
