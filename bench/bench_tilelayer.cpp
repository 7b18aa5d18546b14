// A scene of four interactive layers of 200 × 200 tiles of 32 pixels (scroll factors 1, 0.75,
// 0.5 and 0.25), scrolled 3 pixels right and 1 down every frame and rendered offscreen
// (SDL_VIDEODRIVER=offscreen). Each iteration is one whole frame ending with glFinish:
// - BM_TileLayersScrolled: as the engine does it, a layer redraws its tiles only when the camera
//   entered another cell;
// - BM_TileLayersRedrawnEveryFrame: every layer redraws every frame (the worst case: an animated
//   tile changing frame on every frame).

#include <benchmark/benchmark.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <memory>
#include <vector>

#include "graphics/Layer.h"
#include "models/EngineConfig.h"
#include "models/Scene.h"
#include "models/SceneView.h"
#include "models/Tileset.h"
#include "BenchStage.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

constexpr int kCells = 200;
constexpr int kTile = 32;
constexpr int kLayers = 4;

// Owns what the frames need. Layers and tiles refer to the scene and tileset by raw pointer, which
// stays valid when a World is moved because both live on the heap. The layers are declared last
// and so are released first.
struct World {
    std::unique_ptr<platform::Stage> stage;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Tileset> tileset;
    std::vector<std::shared_ptr<Layer>> layers;
};

World& world() {
    // Built on the first call and kept until the process ends: the library calls a benchmark
    // function several times while it settles on an iteration count, and filling 160,000 cells
    // each time would be slow.
    static World w = [] {
        World sc;
        sc.stage = bench::offscreenStage();
        EngineConfig::SCALE = 1;
        // A view of 864 × 480 pixels over a scene of 6400 × 6400.
        SceneView::source = [] { return SceneView{864, 480, kCells * kTile, kCells * kTile, kTile, kTile}; };
        sc.scene = std::make_unique<Scene>(1, "bench");
        sc.scene->tileWidth = sc.scene->tileHeight = kTile;
        sc.tileset = std::make_unique<Tileset>(1, -1, "bench", 4, 4, kTile, kTile);
        auto image = std::make_shared<platform::BitmapData>(4 * kTile, 4 * kTile, true, 0);
        // An opaque gradient over 128 × 128 pixels. Doubling the coordinate gives at most 254, so
        // red and green each stay within their byte.
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                image->setPixel32(x, y,
                                  0xFF000000u | static_cast<uint32_t>((x * 2) << 16 | (y * 2) << 8 | 0x40));
        sc.tileset->pixels = image;
        for (int i = 0; i < 16; ++i)
            sc.tileset->tiles.push_back(std::make_unique<Tile>(i, -1, "", i, std::vector<int>{100}, nullptr,
                                                               std::nullopt, sc.tileset.get()));
        sc.tileset->setupTilesheet();
        // Ordered from back to front, as the layers are added to the stage in this order.
        const double factors[kLayers] = {0.25, 0.5, 0.75, 1};
        for (int l = 0; l < kLayers; ++l) {
            auto tiles = std::make_shared<TileLayer>(l, l, sc.scene.get(), kCells, kCells);
            // Back layers full, front layers with gaps, as a level would be.
            for (int r = 0; r < kCells; ++r)
                for (int c = 0; c < kCells; ++c)
                    if (l < 2 || (r * 7 + c * 3 + l) % 4 != 0)
                        tiles->setTileAt(r, c, sc.tileset->tiles[(r + c + l) % 16].get(), false);
            auto layer =
                std::make_shared<Layer>(l, "layer", l, factors[l], factors[l], 1, std::nullopt, tiles);
            sc.stage->addChild(layer);
            sc.layers.push_back(layer);
        }
        return sc;
    }();
    return w;
}

void runFrames(benchmark::State& state, bool everyFrame) {
    World& w = world();
    if (!w.stage) {
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    double cameraX = 0, cameraY = 0;
    int64_t redraws = 0, cells = 0;
    for (auto _ : state) {
        cameraX -= 3;
        cameraY -= 1;
        // The x limit is -5536, passed on frame 1846 at -5538. By then y is at -1846, far from its
        // own end at -5920, so testing x is enough.
        if (cameraX < -(kCells * kTile - 864)) cameraX = cameraY = 0;
        for (auto& layer : w.layers) {
            // Each layer moves by its own factor: at 3 pixels a frame the front layer crosses a
            // 32-pixel column about every 11 frames, the one at 0.25 about every 43.
            layer->updatePosition(cameraX, cameraY, 10);
            if (everyFrame || layer->cameraMoved) {
                // The casts cut towards zero: factor 0.25 with the camera at -15 gives -3.75 and
                // draws at -3.
                layer->tiles->draw(static_cast<int>(layer->scrollFactorX * cameraX),
                                   static_cast<int>(layer->scrollFactorY * cameraY));
                // Lowered after the draw, so the scrolled run does not redraw for the same move
                // twice.
                layer->cameraMoved = false;
                ++redraws;
                cells += layer->tiles->cellsDrawn;
            }
        }
        w.stage->runFrame();
        glFinish();
    }
    // Exactly 4 when every layer redraws each frame.
    state.counters["redraws/frame"] = benchmark::Counter(static_cast<double>(redraws) / state.iterations());
    // Guards the division for a run in which no layer was redrawn.
    state.counters["cells/redraw"] = benchmark::Counter(redraws ? static_cast<double>(cells) / redraws : 0);
    state.counters["draw calls"] = w.stage->drawCalls();
}

void BM_TileLayersScrolled(benchmark::State& state) {
    runFrames(state, false);
}
void BM_TileLayersRedrawnEveryFrame(benchmark::State& state) {
    runFrames(state, true);
}

}  // namespace

// Wall-clock time also counts rasteriser work done on threads other than this one.
BENCHMARK(BM_TileLayersScrolled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TileLayersRedrawnEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
