// The game's title scene drawn offscreen (SDL_VIDEODRIVER=offscreen) frame by frame: plain, and
// through two chained post-processing passes (grey, then scanlines), in the same run, with the
// cost of one pass in ms per frame printed; then the frame cost of every transition kind, each
// held half way through as the leave transition over the title scene. Each frame ends with
// glFinish, so the times include the rasteriser's work.

#include <benchmark/benchmark.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tests/fixtures/FixtureLibrary.h"
#include "BenchStage.h"
#include "SideBySide.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "motion/Actuate.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "shaders/GrayscaleShader.h"
#include "shaders/ScanlineShader.h"

using namespace zentrel;

namespace {

constexpr int kFrameMs = 16;

// The engine on the stage, started on the game's title scene without its fade-in.
struct TitleScene {
    TitleScene() {
        clock.install();
        fixtures::installLibrary(ZENTREL_SOURCE_DIR);
        stage = bench::offscreenStage();
        if (!stage) return;
        stage->addChild(root);
        Engine::stage = stage.get();
        Engine::createFadeIn = [] { return nullptr; };
        engine = std::make_unique<Engine>(*root, false);
        engine->begin(10);
        root->addChild(engine->shaderLayer);
    }
    ~TitleScene() {
        engine.reset();
        motion::Actuate::reset();
        Engine::createFadeIn = nullptr;
        Engine::stage = nullptr;
        Data::reset();
        platform::Assets::reset();
        stage.reset();
    }
    bool ready() const { return engine && engine->scene; }
    // One frame of the engine and the stage, `ms` after the last.
    void frame(int ms = kFrameMs) {
        clock.advance(ms);
        stage->runFrame();
        glFinish();
    }

    platform::LogCapture quiet;
    platform::FakeClock clock{1000};
    std::unique_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::unique_ptr<Engine> engine;
};

struct PassResult {
    double plainMs, passesMs;
};
std::vector<PassResult> passResults;
std::vector<std::pair<std::string, double>> transitionResults;

// The plain frame and the frame through two chained passes, in turn: the passes are put on
// and taken off the engine between the two.
void TitleThroughTwoPasses(benchmark::State& state) {
    TitleScene title;
    if (!title.ready()) {
        state.SkipWithError("the title scene did not start (no stage, or no game data)");
        return;
    }
    GrayscaleShader gray;
    ScanlineShader scanlines(2);
    auto on = [&] { gray.combine(&scanlines)->enable(); };
    auto off = [&] { title.engine->clearShaders(); };
    for (int i = 0; i < 10; ++i) title.frame();
    const bench::SideBySide times = bench::runSideBySide(
        state,
        [&] {
            on();
            title.frame();
            off();
        },
        [&] { title.frame(); });
    state.counters["passes_ms"] = times.engineMs();
    state.counters["plain_ms"] = times.bareMs();
    state.counters["ms_per_pass"] = (times.engineMs() - times.bareMs()) / 2;
    passResults.push_back({times.bareMs(), times.engineMs()});
}

BENCHMARK(TitleThroughTwoPasses)
    ->Iterations(200)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A transition of 2 s over the title scene, held at 1 s (the clock then stands still).
void TransitionFrame(benchmark::State& state, const std::string& name,
                     const std::function<std::shared_ptr<Transition>()>& make) {
    TitleScene title;
    if (!title.ready()) {
        state.SkipWithError("the title scene did not start (no stage, or no game data)");
        return;
    }
    title.frame();
    title.engine->switchScene(10, make(), nullptr);
    title.frame(1000);
    if (!title.engine->isTransitioningOut()) {
        state.SkipWithError("the transition did not run");
        return;
    }
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        title.frame(0);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        ++frames;
    }
    const double ms = frames ? total * 1e3 / static_cast<double>(frames) : 0;
    state.counters["frame_ms"] = ms;
    transitionResults.push_back({name, ms});
}

const std::pair<const char*, std::shared_ptr<Transition> (*)()> kTransitions[] = {
    {"fade out", [] { return Script::createFadeOut(2.0); }},
    {"fade in", [] { return Script::createFadeIn(2.0); }},
    {"crossfade", [] { return Script::createCrossfadeTransition(2.0); }},
    {"slide", [] { return Script::createSlideUpTransition(2.0); }},
    {"pixelize", [] { return Script::createPixelizeOut(2.0); }},
    {"rectangle", [] { return Script::createRectangleOut(2.0); }},
    {"circle", [] { return Script::createCircleOut(2.0); }},
    {"bubbles", [] { return Script::createBubblesOut(2.0); }},
    {"blinds", [] { return Script::createBlindsOut(2.0); }},
};

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [name, make] : kTransitions) {
        const std::string label = std::string("Transition/") + name;
        auto maker = make;
        benchmark::RegisterBenchmark(
            label.c_str(),
            [name = std::string(name), maker](benchmark::State& s) { TransitionFrame(s, name, maker); })
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& r : passResults)
        std::printf("title frame %.3f ms, through two chained passes %.3f ms, %.3f ms per pass\n", r.plainMs,
                    r.passesMs, (r.passesMs - r.plainMs) / 2);
    for (const auto& [name, ms] : transitionResults)
        std::printf("transition %-10s %.3f ms per frame\n", name.c_str(), ms);
    return 0;
}
