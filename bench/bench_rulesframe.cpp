// One frame of a busy level of the game, through the real program on an 864 × 480 offscreen
// stage: 20 archaeologists (half walking their rounds), 6 soldiers with their sight probes and 6
// boulders, the Vorrim spawned deep in the ground by a rage statue that its spawn wakes, and shots
// in flight: as many as the six soldiers' volleys would fire, two a soldier every 500 ms, fired
// from along the top of the screen so that they home on the Vorrim until they burst on the ground
// above it. Every rule script runs. A frame is the game's
// frame: its steps on the game clock, then the drawing, ended with glFinish so the rasteriser's work counts.
// Printed beside the frame budget at 65 frames a second, as the fraction of it used.

#include <benchmark/benchmark.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <vector>

#include "PlayedSave.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/ApplicationMain.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Stage.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1000.0 / 65;

// From the title through the intro and the hub to level 1 (the crowded level), then the Vorrim spawns in the
// bottom-right corner of the ground, out of every archaeologist's reach. 10 ms a frame.
constexpr const char* kToTheLevel = R"(31 mousemove 432 240
31 mousedown 432 240
32 mouseup 432 240
360 mousedown 432 240
361 mouseup 432 240
370 mousedown 432 240
371 mouseup 432 240
380 mousedown 432 240
381 mouseup 432 240
390 mousedown 432 240
391 mouseup 432 240
400 mousedown 432 240
401 mouseup 432 240
410 mousedown 432 240
411 mouseup 432 240
420 mousedown 432 240
421 mouseup 432 240
862 mousemove 90 116
877 mousedown 90 116
882 mouseup 90 116
1093 mousemove 848 464
1108 mousedown 848 464
1113 mouseup 848 464
)";
constexpr int kSetupFrames = 1269;  // the spawn's flash is over and the Vorrim steers

// The game, started once for the process and played into the level.
struct RunningGame {
    RunningGame() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        bench::writePlayedSave(fs::temp_directory_path() /
                               ("bench-rules-save-" + std::to_string(::getpid())));
        platform::Random::seed(1);
        clock.install();
        zentrel::AppOptions app;
        app.gameDir = ZENTREL_RULES_GAME_DIR;
        try {
            zentrel::ApplicationMain::main(app);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the game did not start: %s\n", e.what());
            return;
        }
        stage = zentrel::ApplicationMain::stage();
        if (!stage) return;
        const auto input = platform::InputScript::parse(kToTheLevel, "the way to the level");
        for (int frame = 0; frame < kSetupFrames; ++frame) {
            now = frame * 10.0;
            clock.set(static_cast<int32_t>(now));
            input.inject(*stage, frame);
            stage->runFrame();
        }
    }
    // One frame a budget's length after the last.
    void frame() {
        now += kBudgetMs;
        clock.set(static_cast<int32_t>(std::lround(now)));
        if (now >= nextVolley) volley();
        stage->runFrame();
        glFinish();
    }
    // Outside the measured time: how many shots are alive after the frame.
    void countShots() {
        for (zentrel::Actor* a : zentrel::Script::getActorsOfType(zentrel::Script::getActorType(kShot)))
            if (a && !a->dead && !a->recycled) ++shotFrames;
        ++frames;
    }
    // As many shots as six soldiers' volleys put in the air, spread along the top of the screen.
    void volley() {
        nextVolley = now + kVolleyMs;
        zentrel::ActorType* shot = zentrel::Script::getActorType(kShot);
        for (int k = 0; k < kShotsPerVolley; ++k)
            zentrel::Script::createRecycledActor(shot, 36 + 72 * k, 40, zentrel::Script::FRONT);
    }
    static constexpr int kShot = 139, kShotsPerVolley = 12;
    static constexpr double kVolleyMs = 500;
    double nextVolley = 0;
    long shotFrames = 0, frames = 0;  // shots alive summed over the measured frames
    platform::LogCapture quiet;
    platform::FakeClock clock{0};
    platform::Stage* stage = nullptr;
    double now = 0;
};

// Started at the first use; shut down by main before the program's statics go.
RunningGame* running = nullptr;
RunningGame& game() {
    if (!running) running = new RunningGame;
    return *running;
}

// This thread's CPU time in seconds: the game's own work, without the rasteriser's threads.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and game-thread milliseconds a frame, the mean of each repetition.
std::vector<double> frameMs, threadMs;

void RulesLevelFrame(benchmark::State& state) {
    RunningGame& g = game();
    if (!g.stage) {
        state.SkipWithError("no stage (SDL or OpenGL did not start)");
        return;
    }
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        const double c = threadSeconds();
        g.frame();
        cpu += threadSeconds() - c;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        g.countShots();
    }
    const double n = static_cast<double>(state.iterations());
    const double ms = seconds * 1e3 / n;
    state.counters["frame_ms"] = ms;
    state.counters["thread_ms"] = cpu * 1e3 / n;
    state.counters["budget_used_%"] = 100 * ms / kBudgetMs;
    frameMs.push_back(ms);
    threadMs.push_back(cpu * 1e3 / n);
}
BENCHMARK(RulesLevelFrame)->Iterations(300)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (running && running->frames > 0) {
        const platform::Value captured = zentrel::Script::getGameAttribute("captured");
        std::printf("shots alive in a frame: %.1f on average; the Vorrim %s\n",
                    static_cast<double>(running->shotFrames) / static_cast<double>(running->frames),
                    captured.isBool() && captured.asBool() ? "was captured" : "stayed free");
    }
    if (running) {
        if (running->stage) zentrel::ApplicationMain::shutdown();
        delete running;
    }
    if (frameMs.empty()) return 0;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double ms = median(frameMs), thread = median(threadMs);
    std::printf(
        "rules level frame: %.3f ms of the %.1f ms budget, %.1f %% used; the game's thread %.3f ms, "
        "%.1f %% (medians of %zu runs)\n",
        ms, kBudgetMs, 100 * ms / kBudgetMs, thread, 100 * thread / kBudgetMs, frameMs.size());
    return 0;
}
