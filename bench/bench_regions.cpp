// 100 regions (a 10 x 10 grid of 64 x 32 pixel boxes over an 864 x 480 scene) and 1,000 actors
// (8 x 8 pixel boxes, not colliding with each other) crossing them to the right at 300 pixels a
// second, wrapping round at the scene's edge. Per step: the engine's world step (contact
// listener, region contacts) and every region's report, beside the same world and actors without
// regions; the run ends with the milliseconds per step of each, their difference and the entries
// and exits reported per step.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "actors/Region.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Sprite.h"

namespace {

using namespace zentrel;

constexpr int REGIONS_ACROSS = 10, REGIONS_DOWN = 10, ACTORS = 1000;
constexpr double WIDTH = 86.4, HEIGHT = 48;  // physics units
constexpr int WARM_UP = 100;

struct Crossing {
    explicit Crossing(bool withRegions) {
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        // Actors pass through each other; only regions sense them.
        GameModel::collisionMap.assign(4, std::vector<bool>(4, false));
        engine = std::make_unique<Engine>(root, false);
        engine->world = std::make_unique<PhysicsWorld>(Vec2{0, 0});
        engine->world->setScreenBounds({{-10, -10}, {WIDTH + 10, HEIGHT + 10}});
        if (withRegions)
            for (int i = 0; i < REGIONS_ACROSS * REGIONS_DOWN; ++i) {
                auto region = Region::create(engine.get(), 0, 0, {Actor::createBox(64, 32)});
                region->setLocation(20 + (i % REGIONS_ACROSS) * 84, 20 + (i / REGIONS_ACROSS) * 46);
                region->whenActorEntersListeners.add([this](Actor*, auto&) { ++entries; });
                region->whenActorExitsListeners.add([this](Actor*, auto&) { ++exits; });
                region->ID = i;
                regions.push_back(std::move(region));
            }
        for (int i = 0; i < ACTORS; ++i) {
            ActorArgs a;
            a.engine = engine.get();
            a.ID = i;
            a.groupID = GameModel::ACTOR_ID;
            a.x = (i * 7.3);
            while (a.x >= WIDTH) a.x -= WIDTH;
            a.y = 0.5 + (i % 97) * (HEIGHT - 1) / 97;
            a.width = a.height = 8;
            auto actor = Actor::create(a);
            actor->setXVelocity(30);
            actors.push_back(std::move(actor));
        }
        for (int i = 0; i < WARM_UP; ++i) step();
        entries = exits = 0;
    }
    ~Crossing() {
        for (auto& a : actors) a->destroy();
        for (auto& r : regions) r->destroy();
        engine->world.reset();
    }
    void step() {
        engine->world->step(0.01, 3, 3);
        for (auto& r : regions) r->innerUpdate(10, true);
        for (auto& a : actors) {
            const Vec2 p = a->body.getPosition();
            if (p.x > WIDTH) a->body.setPosition({p.x - WIDTH, p.y});
        }
    }

    platform::Sprite root;
    std::unique_ptr<Engine> engine;
    std::vector<std::shared_ptr<Region>> regions;
    std::vector<std::shared_ptr<Actor>> actors;
    long entries = 0, exits = 0;
};

double perStep[2];
double reportsPerStep[2];

void run(benchmark::State& state, bool withRegions) {
    Crossing scene(withRegions);
    for (auto _ : state) scene.step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["entries/step"] = static_cast<double>(scene.entries) / steps;
    state.counters["exits/step"] = static_cast<double>(scene.exits) / steps;
    reportsPerStep[withRegions] = static_cast<double>(scene.entries + scene.exits) / steps;
}

void BM_CrossingWithRegions(benchmark::State& state) {
    run(state, true);
}
void BM_CrossingWithoutRegions(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_CrossingWithRegions)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CrossingWithoutRegions)->Unit(benchmark::kMillisecond)->MinTime(2);

class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool with = r.benchmark_name().find("WithRegions") != std::string::npos;
            perStep[with] = r.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "per step: %.3f ms with 100 regions, %.3f ms without, %.3f ms for the regions; %.1f reports a step\n",
        perStep[1], perStep[0], perStep[1] - perStep[0], reportsPerStep[1]);
    benchmark::Shutdown();
    return 0;
}
