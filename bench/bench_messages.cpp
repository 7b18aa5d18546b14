// Messages and values by name beside the direct calls they stand for: 100,000 say, getValue
// and setValue calls to one scene behaviour, and shout over 20 behaviours. The ratio of by-name
// to direct time is printed, and so are the allocations per by-name call, which must be 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "behavior/BehaviorManager.h"
#include "behavior/SceneScript.h"
#include "behavior/ScriptRegistry.h"

namespace {

// Compares calls by name through a BehaviorManager with the same work done straight on the script
// object. The replaced global operator new counts allocations here; manager() builds the
// behaviours, script() gives the direct path to them, and compare() times both loops and reads the
// counter around the by-name one. Names, messages and values are made before the loops, so that
// their own construction is not counted.
std::atomic<long> allocations{0};

}  // namespace

// The replaced operators pair malloc with free; GCC takes the pairing of a replaced new with free
// for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Plain array new ends up here too, so strings and containers are counted. A request for zero
// bytes asks for one, because malloc(0) may return null, which would be taken for a failure.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace zentrel;
using platform::Value;

class Counter : public SceneScript {
public:
    // Lets GetValue ask for "Speed" while the member table knows the field as "_Speed"; SetValue
    // passes the field name itself.
    Counter() { nameMap.mapRef()->set("Speed", "_Speed"); }
    static std::shared_ptr<Script> create(Actor*) { return std::make_shared<Counter>(); }
    void bump() { ++count; }

    double _Speed = 1;
    int count = 0;

    // Built once, on the first call, on top of the base class's table; later calls return the same
    // object.
    static const platform::MemberTable& members() {
        static const platform::MemberTable table(SceneScript::members(),
                                                 {
                                                     platform::field<&Counter::_Speed>("_Speed"),
                                                     platform::operation<&Counter::bump>("bump"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

// A manager of `n` started behaviours "B0".."Bn-1" of the Counter class.
std::unique_ptr<BehaviorManager> manager(int n) {
    // Each benchmark calls manager(), but the static initialiser adds the class to the registry
    // only once per process.
    static const bool registered = [] {
        ScriptRegistry::add({"scripts.BenchCounter", &Counter::create});
        return true;
    }();
    (void)registered;
    auto m = std::make_unique<BehaviorManager>();
    for (int i = 0; i < n; ++i) {
        Behavior definition(nullptr, nullptr, i, "B" + std::to_string(i), "scripts.BenchCounter", true, true,
                            {}, "scene", false);
        m->add(BehaviorManager::createBehavior(definition, BehaviorInstance(i, {}), nullptr, nullptr));
    }
    m->initScripts();
    return m;
}

// The cast holds only because manager() gives every behaviour the Counter class. The index must be
// below the manager's count, and the reference must not outlive the manager.
Counter& script(BehaviorManager& m, int i) {
    return static_cast<Counter&>(*m.list()[static_cast<size_t>(i)]->script);
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

constexpr int kCalls = 100000;

// Times `byName` and `direct`, each run kCalls times per iteration, and reports their ratio and
// the allocations per by-name call.
template <class ByName, class Direct>
void compare(benchmark::State& state, ByName byName, Direct direct) {
    // Totals over all iterations. The benchmark's own time column covers both loops together, so
    // the ratio counter is the figure to read.
    double nameTime = 0, directTime = 0;
    long allocs = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) byName();
        nameTime += seconds(t);
        // Read before the direct loop starts, so only allocations made during the by-name loop are
        // added.
        allocs += allocations.load() - before;
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) direct();
        directTime += seconds(t);
    }
    state.counters["ratio"] = directTime > 0 ? nameTime / directTime : 0;
    // With 10 iterations this divides by 1,000,000 calls; in floating point even a single stray
    // allocation shows, as 0.000001.
    state.counters["allocs_per_call"] =
        static_cast<double>(allocs) / (static_cast<double>(state.iterations()) * kCalls);
}

void Say(benchmark::State& state) {
    auto m = manager(1);
    Counter& c = script(*m, 0);
    const std::string name = "B0", message = "bump";
    const platform::ValueList none;
    compare(
        state, [&] { benchmark::DoNotOptimize(m->call2(name, message, none)); },
        [&] {
            c.bump();
            // Makes the compiler store the count on each pass; otherwise it could fold the whole
            // loop into one addition.
            benchmark::ClobberMemory();
        });
}

void GetValue(benchmark::State& state) {
    auto m = manager(1);
    Counter& c = script(*m, 0);
    const std::string name = "B0", attribute = "Speed";
    compare(
        state, [&] { benchmark::DoNotOptimize(m->getAttribute(name, attribute)); },
        [&] {
            benchmark::DoNotOptimize(c._Speed);
            benchmark::ClobberMemory();
        });
}

void SetValue(benchmark::State& state) {
    auto m = manager(1);
    Counter& c = script(*m, 0);
    const std::string name = "B0", field = "_Speed";
    // Made once outside the loop, so the by-name side is not charged for building it.
    const Value v(2.5);
    compare(
        state, [&] { m->setAttribute(name, field, v); },
        [&] {
            c._Speed = 2.5;
            benchmark::ClobberMemory();
        });
}

void Shout20(benchmark::State& state) {
    auto m = manager(20);
    const std::string message = "bump";
    const platform::ValueList none;
    compare(
        state, [&] { benchmark::DoNotOptimize(m->call(message, none)); },
        [&] {
            // One shout is set against 20 direct calls, so the ratio is per shout, and the direct
            // side includes finding each script in the list.
            for (int i = 0; i < 20; ++i) script(*m, i).bump();
            benchmark::ClobberMemory();
        });
}

// The fixed count skips the library's search for a suitable number of iterations: each side makes
// 10 × 100,000 calls.
BENCHMARK(Say)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(GetValue)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(SetValue)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Shout20)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
