#pragma once
// Times the engine's way and a bare way of the same work in one run: each iteration runs both, the
// first of the two alternating, so that the machine's load falls on both alike.

#include <benchmark/benchmark.h>

#include <chrono>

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

}  // namespace bench
