// Reading a save: a record of many distinct field names (each a new text in the file) at 1,000,
// 20,000 and 200,000 fields, and, for the same fields, the ValueMap alone, set then read by name.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Serializer.h"

namespace {

// Two timings share these generated names: one parses a serialized record back into a value, the
// other fills and queries a map directly. Names and text are built before the timed loops, so
// neither building nor serializing them is counted.
std::vector<std::string> fieldNames(int n) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) names.push_back("field" + std::to_string(i));
    return names;
}

std::string saveText(int n) {
    platform::Value data = platform::Value::record();
    int i = 0;
    // The loop keeps the returned vector alive, so its strings can be moved out instead of copied.
    // Field i holds the number i.
    for (auto& name : fieldNames(n)) data.mapRef()->set(std::move(name), platform::Value(i++));
    return platform::Serializer::run(data);
}

void Load_ManyFields(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = saveText(n);
    for (auto _ : state) {
        platform::Value v = platform::Unserializer::run(text);
        benchmark::DoNotOptimize(v.mapRef()->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["fields"] = n;
}
BENCHMARK(Load_ManyFields)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void ValueMap_SetThenGet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> names = fieldNames(n);
    for (auto _ : state) {
        // A new map each round, so growth from empty and the destruction of the map are part of
        // the time.
        platform::ValueMap map;
        for (int i = 0; i < n; ++i) map.set(names[static_cast<size_t>(i)], platform::Value(i));
        int sum = 0;
        for (const auto& name : names) sum += map.get(name).asInt();
        benchmark::DoNotOptimize(sum);
    }
    // One item is a set together with its later get, so a round counts n items for 2n calls.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}
// The sizes 1,000 and 200,000 also occur in the load benchmark and can be compared, but these
// times are in microseconds, those in milliseconds.
BENCHMARK(ValueMap_SetThenGet)->Arg(4)->Arg(8)->Arg(16)->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
