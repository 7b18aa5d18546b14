// drawTiles throughput: 10,000 tiles of one 16×16-tile sheet per frame, drawn offscreen
// (SDL_VIDEODRIVER=offscreen), against the floor of the same quads drawn by bare GL from a
// prebuilt vertex buffer with one glDrawArrays. Each iteration is one whole frame and ends with
// glFinish, so the times include the rasteriser's work. The run ends with each drawTiles frame's
// time over the bare batch's.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchStage.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Tilesheet.h"

using namespace platform;

namespace {

constexpr int kTiles = 10000;
constexpr int kTileSize = 16;

struct Scene {
    std::unique_ptr<Stage> stage;
    std::shared_ptr<Tilesheet> sheet;
    std::vector<double> plain;  // x, y, id
    std::vector<double> full;   // x, y, id, scale, rotation, r, g, b, alpha
};

Scene& scene() {
    static Scene s = [] {
        Scene sc;
        sc.stage = bench::offscreenStage();
        auto image = std::make_shared<BitmapData>(64, 64, true, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                image->setPixel32(x, y,
                                  0xFF000000u | static_cast<uint32_t>((x * 4) << 16 | (y * 4) << 8 | 0x40));
        sc.sheet = std::make_shared<Tilesheet>(image);
        for (int i = 0; i < 16; ++i)
            sc.sheet->addTileRect({static_cast<double>(i % 4 * kTileSize),
                                   static_cast<double>(i / 4 * kTileSize), kTileSize, kTileSize});
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / 16777216.0;
        };
        for (int i = 0; i < kTiles; ++i) {
            double x = next() * (864 - kTileSize), y = next() * (480 - kTileSize), id = i % 16;
            sc.plain.insert(sc.plain.end(), {x, y, id});
            sc.full.insert(sc.full.end(), {x, y, id, 1.0, next() * 6.28, 1.0, 0.8, 0.6, 0.9});
        }
        return sc;
    }();
    return s;
}

void runTiles(benchmark::State& state, bool allFields) {
    Scene& sc = scene();
    if (!sc.stage) {
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    auto sprite = std::make_shared<Sprite>();
    sc.stage->addChild(sprite);
    const int flags =
        allFields
            ? (Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA)
            : 0;
    const std::vector<double>& data = allFields ? sc.full : sc.plain;
    for (auto _ : state) {
        // What a tile layer does each frame: rebuild its batch, then the stage draws it.
        sprite->graphics.clear();
        sc.sheet->drawTiles(sprite->graphics, data, false, flags);
        sc.stage->runFrame();
        glFinish();
    }
    state.counters["draw calls"] = sc.stage->drawCalls();
    state.SetItemsProcessed(state.iterations() * kTiles);
    sc.stage->removeChild(sprite.get());
}

void BM_DrawTiles(benchmark::State& state) {
    runTiles(state, false);
}
void BM_DrawTilesAllFields(benchmark::State& state) {
    runTiles(state, true);
}

// The floor: the same 10,000 quads already in a GL buffer, one draw call per frame.
void BM_BareGLQuads(benchmark::State& state) {
    Scene& sc = scene();
    if (!sc.stage) {
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    // Build the vertices once with the same code path, then keep them on the GPU.
    Graphics g;
    sc.sheet->drawTiles(g, sc.plain, false, 0);
    const Graphics::Vertices& v = g.batches().front().vertices;
    GLuint vbo = 0, tex = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const auto& img = *sc.sheet->bitmapData();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 img.pixels().data());
    glUseProgram(0);
    glViewport(0, 0, 864, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 864, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    auto* window = static_cast<SDL_Window*>(sc.stage->nativeWindow());
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vbo);
    glDeleteTextures(1, &tex);
    state.SetItemsProcessed(state.iterations() * kTiles);
}

}  // namespace

BENCHMARK(BM_DrawTiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawTilesAllFields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareGLQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The console report, keeping each benchmark's time per frame (wall clock and this thread's
// CPU) for the ratios against the bare batch: the median when the runs were repeated, else the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::pair<double, double> t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (r.run_type == Run::RT_Iteration)
                single[r.run_name.function_name] = t;
            else if (r.aggregate_name == "median")
                median[r.run_name.function_name] = t;
        }
    }

    void printRatios() const {
        const auto& times = median.empty() ? single : median;
        const auto bare = times.find("BM_BareGLQuads");
        if (bare == times.end() || bare->second.first <= 0 || bare->second.second <= 0) return;
        std::printf("\nTime per frame over the bare GL batch of the same quads (1 = as fast)\n");
        std::printf("%-24s %10s %10s\n", "benchmark", "real", "CPU");
        for (const char* name : {"BM_DrawTiles", "BM_DrawTilesAllFields"}) {
            const auto t = times.find(name);
            if (t == times.end()) continue;
            std::printf("%-24s %9.2fx %9.2fx\n", name, t->second.first / bare->second.first,
                        t->second.second / bare->second.second);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> single, median;  // real, CPU
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
