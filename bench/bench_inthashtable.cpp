// IntHashTable against std::unordered_map<int, T*> on the engine's operations. Every benchmark
// runs in pairs (Table / StdMap) at 1,000 and 100,000 entries, and the run ends with a table of
// ratios, table time over map time. The table is measured as the engine makes it (256 slots, the
// all-actors table, whose bucket count never changes) and with a slot count sized to the entry count.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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

namespace {

// The console report, keeping each run's CPU time per iteration by its name ("Insert_Table",
// "n:1000/sized:0") for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
    }

    // Time of one benchmark over that of the map on the same entry count; 0 when either was not run.
    double ratio(const std::string& op, int n, int sized) const {
        const auto t = times.find(op + "_Table/n:" + std::to_string(n) + "/sized:" + std::to_string(sized));
        const auto m = times.find(op + "_StdMap/n:" + std::to_string(n));
        if (t == times.end() || m == times.end() || m->second <= 0) return 0;
        return t->second / m->second;
    }

    std::map<std::string, double> times;
};

void printRatios(const RatioReporter& r) {
    std::printf("\nIntHashTable time / std::unordered_map time (below 1: the table is faster)\n");
    std::printf("%-8s %8s %12s %12s\n", "op", "entries", "256 slots", "sized slots");
    for (const char* op : {"Insert", "Lookup", "Remove", "Walk"})
        for (int n : {1000, 100000}) {
            const double fixed = r.ratio(op, n, 0), sized = r.ratio(op, n, 1);
            if (fixed == 0 && sized == 0) continue;
            std::printf("%-8s %8d %12.2f %12.2f\n", op, n, fixed, sized);
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
