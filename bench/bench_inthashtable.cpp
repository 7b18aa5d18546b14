// IntHashTable against std::unordered_map<int, T*> on the engine's operations. Every benchmark
// runs in pairs (Table / StdMap) at 1,000 and 100,000 entries; the "ns_per_entry" counter makes the
// ratio readable directly. The table is measured as the engine makes it (256 slots, the all-actors
// table, whose bucket count never changes) and with a slot count sized to the entry count.

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "ds/IntHashTable.h"

namespace {

struct Item {
    int id = 0;
};

std::vector<Item>& items() {
    static std::vector<Item> v = [] {
        std::vector<Item> out(100000);
        for (int i = 0; i < 100000; ++i) out[i].id = i;
        return out;
    }();
    return v;
}

int slotsFor(int n, bool sized) {
    if (!sized) return 256;
    int s = 1;
    while (s < n) s <<= 1;
    return s;
}

void report(benchmark::State& state, int n) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    state.counters["ns_per_entry"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Table = zentrel::IntHashTable<Item*>;
using StdMap = std::unordered_map<int, Item*>;

void fillTable(Table& t, int n) {
    auto& v = items();
    for (int i = 0; i < n; ++i) t.set(i, &v[i]);
}

void fillMap(StdMap& m, int n) {
    auto& v = items();
    for (int i = 0; i < n; ++i) m.emplace(i, &v[i]);
}

// ---- insert ----

void Insert_Table(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool sized = state.range(1) != 0;
    for (auto _ : state) {
        Table t(slotsFor(n, sized));
        fillTable(t, n);
        benchmark::DoNotOptimize(t.size());
    }
    report(state, n);
}

void Insert_StdMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StdMap m;
        fillMap(m, n);
        benchmark::DoNotOptimize(m.size());
    }
    report(state, n);
}

// ---- lookup ----

void Lookup_Table(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Table t(slotsFor(n, state.range(1) != 0));
    fillTable(t, n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(t.get(i));
    }
    report(state, n);
}

void Lookup_StdMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StdMap m;
    fillMap(m, n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(m.find(i)->second);
    }
    report(state, n);
}

// ---- remove (the fill before each round is not timed) ----

void Remove_Table(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool sized = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Table t(slotsFor(n, sized));
        fillTable(t, n);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) t.clr(i);
        benchmark::DoNotOptimize(t.size());
    }
    report(state, n);
}

void Remove_StdMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StdMap m;
        fillMap(m, n);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) m.erase(i);
        benchmark::DoNotOptimize(m.size());
    }
    report(state, n);
}

// ---- full walk over the values ----

void Walk_Table(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Table t(slotsFor(n, state.range(1) != 0));
    t.reuseIterator = true;
    fillTable(t, n);
    for (auto _ : state) {
        int sum = 0;
        auto it = t.iterator();
        while (it->hasNext()) sum += it->next()->id;
        benchmark::DoNotOptimize(sum);
    }
    report(state, n);
}

void Walk_StdMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StdMap m;
    fillMap(m, n);
    for (auto _ : state) {
        int sum = 0;
        for (const auto& [k, v] : m) sum += v->id;
        benchmark::DoNotOptimize(sum);
    }
    report(state, n);
}

// Arguments: entry count, and for the table whether its slot count is sized to it (1) or the
// engine's fixed 256 (0).
void tableArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "sized"});
    for (int n : {1000, 100000})
        for (int sized : {0, 1}) b->Args({n, sized});
}

void mapArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n"});
    for (int n : {1000, 100000}) b->Args({n});
}

}  // namespace

BENCHMARK(Insert_Table)->Apply(tableArgs);
BENCHMARK(Insert_StdMap)->Apply(mapArgs);
BENCHMARK(Lookup_Table)->Apply(tableArgs);
BENCHMARK(Lookup_StdMap)->Apply(mapArgs);
BENCHMARK(Remove_Table)->Apply(tableArgs);
BENCHMARK(Remove_StdMap)->Apply(mapArgs);
BENCHMARK(Walk_Table)->Apply(tableArgs);
BENCHMARK(Walk_StdMap)->Apply(mapArgs);

BENCHMARK_MAIN();
