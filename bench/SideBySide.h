#pragma once
// Times the engine's way and a bare way of the same work in one run: each iteration runs both, the
// first of the two alternating, so that the machine's load falls on both alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

struct SideBySide {
    double engineSeconds = 0;
    double bareSeconds = 0;
    int64_t runs = 0;

    double engineMs() const { return runs ? engineSeconds * 1e3 / static_cast<double>(runs) : 0; }
    double bareMs() const { return runs ? bareSeconds * 1e3 / static_cast<double>(runs) : 0; }
};

// `between` runs after each iteration, outside both timings (e.g. to drop what a round left).
template <class Engine, class Bare, class Between = void (*)()>
SideBySide runSideBySide(
    benchmark::State& state, Engine&& engine, Bare&& bare, Between&& between = [] {}) {
    SideBySide out;
    const auto timed = [](auto& work, double& total) {
        const auto t = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    for (auto _ : state) {
        if (out.runs++ % 2 == 0) {
            timed(engine, out.engineSeconds);
            timed(bare, out.bareSeconds);
        } else {
            timed(bare, out.bareSeconds);
            timed(engine, out.engineSeconds);
        }
        between();
    }
    return out;
}

// Milliseconds per run of each way, one pair per benchmark run.
using Results = std::vector<std::pair<double, double>>;

// Puts the two times and their ratio on the benchmark's counters and keeps them for printMedians.
inline void record(benchmark::State& state, const SideBySide& times, Results& results) {
    const double engineMs = times.engineMs(), bareMs = times.bareMs();
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = engineMs / bareMs;
    results.push_back({engineMs, bareMs});
}

// After all runs: the median of each way and their ratio, on one line.
inline void printMedians(const Results& results, const char* engineName, const char* bareName) {
    if (results.empty()) return;
    std::vector<double> engine, bare;
    for (const auto& [e, b] : results) {
        engine.push_back(e);
        bare.push_back(b);
    }
    std::sort(engine.begin(), engine.end());
    std::sort(bare.begin(), bare.end());
    const double e = engine[engine.size() / 2], b = bare[bare.size() / 2];
    std::printf("%s %.4f ms/step, %s %.4f ms/step, ratio %.3f (medians of %zu runs)\n", engineName, e,
                bareName, b, e / b, engine.size());
}

}  // namespace bench
