// Retiring 100 actors of one type and taking them back into play, per step, beside constructing
// 100 new actors of that type and removing them for good. The fixture game's scene 10 and its
// actor type 30 (a physics actor), no stage.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "FixtureScene.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr int kActors = 100;

using Scene = bench::FixtureScene;

void BM_RecycleAndReuse(benchmark::State& state) {
    Scene s;
    if (!s.type) {
        state.SkipWithError("the fixture game has no actor type 30");
        return;
    }
    std::vector<Actor*> actors(kActors);
    const size_t placed = s.engine->sceneActors.size();
    for (auto _ : state) {
        for (Actor*& a : actors) a = s.engine->getRecycledActorOfTypeOnLayer(s.type, 64, 64, 1);
        for (Actor* a : actors) s.engine->recycleActor(a);
    }
    // Only the first round may build actors (beside those the scene placed): the rest must come
    // from the pool.
    if (s.engine->sceneActors.size() > placed + kActors)
        state.SkipWithError("actors were built instead of reused");
    state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_RecycleAndReuse)->Unit(benchmark::kMicrosecond);

void BM_ConstructAndRemove(benchmark::State& state) {
    Scene s;
    if (!s.type) {
        state.SkipWithError("the fixture game has no actor type 30");
        return;
    }
    std::vector<Actor*> actors(kActors);
    for (auto _ : state) {
        for (Actor*& a : actors) a = s.engine->createActorOfType(s.type, 64, 64, 1);
        for (Actor* a : actors) s.engine->removeActor(a);
        // Removed actors stay owned until the scene ends; drop them outside the timing so the
        // run does not grow without bound.
        state.PauseTiming();
        s.engine->recycledActorsOfType.clear();
        std::erase_if(s.engine->sceneActors, [](const std::shared_ptr<Actor>& a) { return a->destroyed; });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_ConstructAndRemove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
