// The scripting interface beside the engine: 1,000 actors taken from the pool and retired again
// through Script and through the engine directly; 1,000 tiles placed and removed through Script
// with their terrain bodies, beside the same tiles on the tile grid alone. The fixture game's scene
// 10 (type 30, a physics actor; tile layer 1 of 4 × 3 cells, tileset 63 whose tile 0 collides).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "FixtureScene.h"
#include "SideBySide.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "graphics/Layer.h"
#include "graphics/TileLayer.h"
#include "io/Data.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr int kOps = 1000;

using Scene = bench::FixtureScene;

void report(benchmark::State& state, const bench::SideBySide& r, const char* engineName,
            const char* bareName) {
    state.counters[engineName] = r.engineMs();
    state.counters[bareName] = r.bareMs();
    state.counters["ratio"] = r.bareMs() > 0 ? r.engineMs() / r.bareMs() : 0;
}

void BM_RecycleThroughScript(benchmark::State& state) {
    Scene s;
    if (!s.type) {
        state.SkipWithError("the fixture game has no actor type 30");
        return;
    }
    std::vector<Actor*> actors(kOps);
    const int layerID = s.engine->getMiddleLayer();
    const auto viaScript = [&] {
        for (Actor*& a : actors) a = Script::createRecycledActor(s.type, 64, 32, Script::MIDDLE);
        for (Actor* a : actors) Script::recycleActor(a);
    };
    const auto viaEngine = [&] {
        for (Actor*& a : actors) a = s.engine->getRecycledActorOfTypeOnLayer(s.type, 64, 32, layerID);
        for (Actor* a : actors) s.engine->recycleActor(a);
    };
    const bench::SideBySide r = bench::runSideBySide(state, viaScript, viaEngine);
    report(state, r, "script_ms", "engine_ms");
    if (s.engine->sceneActors.size() > static_cast<size_t>(kOps) + 20)
        state.SkipWithError("actors were built instead of reused");
    state.SetItemsProcessed(state.iterations() * kOps * 2);
}
BENCHMARK(BM_RecycleThroughScript)->Unit(benchmark::kMillisecond);

void BM_TilesWithTerrainBodies(benchmark::State& state) {
    Scene s;
    auto* layer = dynamic_cast<Layer*>(s.engine->getLayer(0, "1"));
    auto* tileset = dynamic_cast<Tileset*>(Data::get().findResource(63));
    if (!layer || !tileset || tileset->tiles.empty() || !tileset->tiles[0]) {
        state.SkipWithError("the fixture scene has no tile layer 1 or tileset 63 no tile 0");
        return;
    }
    if (!s.engine->world) {
        state.SkipWithError("the fixture scene has no physics world");
        return;
    }
    const int stepEvery = static_cast<int>(state.range(0));
    TileLayer& grid = *layer->tiles;
    Tile* tile = tileset->tiles[0].get();
    const int cells = grid.numRows * grid.numCols;
    const auto viaScript = [&] {
        for (int i = 0; i < kOps; ++i) {
            const int row = i % cells / grid.numCols, col = i % grid.numCols;
            Script::setTileAt(row, col, 0, "1", 63, 0);
            Script::removeTileAt(row, col, 0, "1");
            // The physics library scans its list of moved bodies, which only a step empties, at
            // every body it destroys.
            if (stepEvery > 0 && (i + 1) % stepEvery == 0) s.engine->world->step(0.01, 3, 3);
        }
    };
    const auto gridOnly = [&] {
        for (int i = 0; i < kOps; ++i) {
            const int row = i % cells / grid.numCols, col = i % grid.numCols;
            grid.setTileAt(row, col, tile);
            grid.setTileAt(row, col, nullptr);
        }
    };
    // Removed terrain actors stay owned until the scene ends; dropped between rounds.
    const bench::SideBySide r = bench::runSideBySide(state, viaScript, gridOnly, [&] {
        std::erase_if(s.engine->sceneActors, [](const std::shared_ptr<Actor>& a) { return a->destroyed; });
    });
    report(state, r, "script_ms", "grid_only_ms");
    if (!s.engine->dynamicTiles.empty()) state.SkipWithError("a terrain actor was left behind");
    state.SetItemsProcessed(state.iterations() * kOps * 2);
}
// The argument: set-and-remove pairs between physics steps (0: no step, as many in one step).
BENCHMARK(BM_TilesWithTerrainBodies)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
