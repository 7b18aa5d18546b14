// The cost of one fixed step with 1,000 per-step listeners and 1,000 periodic timed tasks, beside
// a bare loop that calls the same closures and updates the same tasks without the engine's walk
// rules (re-reading the length, the presence check, the error handling, the task list upkeep).
// After the runs it prints the step's CPU time over the bare loop's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "models/Scene.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

constexpr int kListeners = 1000;
constexpr int kTasks = 1000;

struct StepWorld {
    StepWorld() : engine(root, false) {
        engine.scene = &scene;
        for (int i = 0; i < kListeners; ++i)
            engine.whenUpdatedListeners.add(
                [this](double elapsed, ListenerList<double>&) { sum += elapsed; });
        // Periods from 10 to 100 ms: every step fires about a fifth of them.
        for (int i = 0; i < kTasks; ++i)
            engine.addTask(
                std::make_shared<TimedTask>([this](TimedTask&) { ++fired; }, 10 + (i % 10) * 10, true));
    }
    platform::Sprite root;
    Scene scene{1, "bench"};
    Engine engine;
    double sum = 0;
    long fired = 0;
};

void BM_EngineStep(benchmark::State& state) {
    StepWorld w;
    for (auto _ : state) {
        w.engine.update(Engine::STEP_SIZE);
        benchmark::DoNotOptimize(w.sum);
    }
    state.counters["fired/step"] =
        benchmark::Counter(static_cast<double>(w.fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_BareLoopSameClosures(benchmark::State& state) {
    StepWorld w;
    ListenerList<double>& list = w.engine.whenUpdatedListeners;
    std::vector<std::shared_ptr<TimedTask>>& tasks = w.engine.tasks;
    for (auto _ : state) {
        for (auto& task : tasks) task->update(Engine::STEP_SIZE);
        for (auto& h : list.entries) (*h)(Engine::STEP_SIZE, list);
        benchmark::DoNotOptimize(w.sum);
    }
    state.counters["fired/step"] =
        benchmark::Counter(static_cast<double>(w.fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareLoopSameClosures)->Unit(benchmark::kMicrosecond);

// Reports as the console does and keeps each benchmark's CPU time per iteration: the mean of the
// repetitions when they are aggregated, else the last run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if (mean || r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark did not run (filtered out).
    double time(const std::string& name) const {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double step = reporter.time("BM_EngineStep");
    const double bare = reporter.time("BM_BareLoopSameClosures");
    if (step > 0 && bare > 0) std::printf("engine step / bare loop: %.2fx\n", step / bare);
    return 0;
}
