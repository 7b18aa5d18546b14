// Registering and removing the listeners of 1,000 actor scripts: each script puts one listener on
// its actor's step list and one on each of the engine's mouse-pressed and mouse-released lists,
// between which the scene adds listeners of its own; every actor then takes its scripts'
// listeners out again, as when the actors die, and the scene's stay.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "behavior/ActorScript.h"
#include "core/Engine.h"
#include "platform/Sprite.h"

namespace {

using namespace zentrel;

constexpr int kActors = 1000;

struct Scene {
    Scene() : engine(root, false) {
        for (int i = 0; i < kActors; ++i) {
            ActorArgs a;
            a.ID = i;
            a.physicsMode = 2;
            actors.push_back(Actor::create(a));
            scripts.push_back(std::make_unique<ActorScript>(actors.back().get()));
        }
    }
    platform::Sprite root;
    Engine engine;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::unique_ptr<ActorScript>> scripts;
    int runs = 0;
};

void registerAll(Scene& s) {
    for (auto& script : s.scripts) {
        script->addWhenUpdatedListener(nullptr, [&s](double, auto&) { ++s.runs; });
        script->addMousePressedListener([&s](auto&) { ++s.runs; });
        s.engine.whenMousePressedListeners.add([&s](auto&) { ++s.runs; });  // the scene's own
        script->addMouseReleasedListener([&s](auto&) { ++s.runs; });
    }
}

void removeAll(Scene& s) {
    for (auto& a : s.actors) a->removeAllListeners();
}

void clearScene(Scene& s) {
    s.engine.whenMousePressedListeners.clear();
}

void RegisterListeners(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        registerAll(s);
        state.PauseTiming();
        removeAll(s);
        clearScene(s);
        state.ResumeTiming();
    }
    state.counters["listeners"] = 3 * kActors;
}

void RemoveListenersOnDeath(benchmark::State& state) {
    Scene s;
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        registerAll(s);
        state.ResumeTiming();
        removeAll(s);
        state.PauseTiming();
        left = s.engine.whenMousePressedListeners.size() + s.engine.whenMouseReleasedListeners.size();
        clearScene(s);
        state.ResumeTiming();
    }
    state.counters["scene_listeners_left"] = static_cast<double>(left);  // 1,000: the scene's
}

BENCHMARK(RegisterListeners)->Unit(benchmark::kMicrosecond);
BENCHMARK(RemoveListenersOnDeath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
