// The time from a scene switch request to the first frame of the new scene: a scene of four
// tile layers of 100 × 100 tiles each, switched to from another like it (no transitions), the
// frame rendered offscreen. Scene files are read, the layers and their tile grids built, the old
// scene torn down.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/fixtures/FixtureLibrary.h"
#include "core/Engine.h"
#include "graphics/Layer.h"
#include "graphics/TileLayer.h"
#include "io/Data.h"
#include "models/Scene.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

// The fixture folder, by the absolute path the build gives.
std::filesystem::path fixtureRoot() {
    return std::filesystem::path(ZENTREL_FIXTURES) / "game";
}

constexpr int kLayers = 4;
constexpr int kCells = 100;  // per side

std::string be32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}
std::string be16(int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    return {char(u >> 8), char(u)};
}

// Four tile layers, every cell holding tile 2 of the fixture's tileset 63.
void addBigScene(fixtures::FixtureLibrary& lib, int sceneID) {
    std::string layersXml, table, blocks;
    for (int i = 0; i < kLayers; ++i) {
        layersXml += "<layer id=\"" + std::to_string(i) + "\" name=\"L" + std::to_string(i) + "\" order=\"" +
                     std::to_string(i) +
                     R"(" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL"/>)";
        const std::string block = be32(i) + be32(i) + be16(0) + be16(63) + be16(2) + be16(kCells * kCells);
        table += be32(static_cast<int32_t>(block.size()));
        blocks += block;
    }
    const std::string size = std::to_string(kCells * 16);
    const std::string id = std::to_string(sceneID);
    lib.overrides["assets/data/scene-" + id + ".xml"] =
        "<scene depth=\"" + std::to_string(kLayers) + "\" width=\"" + size + "\" height=\"" + size +
        R"(" tilew="16" tileh="16" gravx="0" gravy="0"><actors/><snippets/><joints/><regions/>)"
        R"(<terrainRegions/><terrain/><layers>)" +
        layersXml + R"(</layers><atlases retainAtlases="true"/></scene>)";
    lib.overrides["assets/data/scene-" + id + ".scn"] = table + blocks;
}

void BM_SwitchToFirstFrame(benchmark::State& state) {
    platform::LogCapture quiet;
    platform::FakeClock clock{1000};
    clock.install();
    fixtures::FixtureLibrary& lib = fixtures::installLibrary(fixtureRoot());
    addBigScene(lib, 24);
    addBigScene(lib, 53);
    platform::StageOptions options;
    std::unique_ptr<platform::Stage> stage = platform::Stage::create(options);
    if (!stage) {
        state.SkipWithError("no stage: SDL or OpenGL did not start");
        return;
    }
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    Engine::stage = stage.get();
    Engine::createFadeIn = [] { return nullptr; };
    Engine& engine = Engine::create(*root);
    int next = 24;
    for (auto _ : state) {
        engine.switchScene(next, nullptr, nullptr);
        clock.advance(17);
        stage->runFrame();
        next = next == 24 ? 53 : 24;
        if (next == 24) quiet.clear();
    }
    // The scene must really be the big one, or the timing says nothing.
    const bool whole = engine.interactiveLayers.size() == kLayers && engine.interactiveLayers[0]->tiles &&
                       engine.interactiveLayers[0]->tiles->getTileAt(kCells - 1, kCells - 1) != nullptr;
    if (!whole) {
        const std::vector<std::string> lines = quiet.texts();
        state.SkipWithError(
            ("the scene did not load whole: " + (lines.empty() ? "" : lines.front())).c_str());
    }
    Engine::destroy();
    Engine::createFadeIn = nullptr;
    Engine::stage = nullptr;
    stage->removeChildren();
    stage.reset();
    platform::Assets::reset();
}
BENCHMARK(BM_SwitchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
