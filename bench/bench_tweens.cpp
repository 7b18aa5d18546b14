// Cost of one frame-driver pass with 10,000 running tweens (two properties each), in
// microseconds per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "motion/easing/Quad.h"
#include "platform/Clock.h"
#include "platform/Members.h"

using namespace zentrel::motion;

namespace {

// The tween target. Its table adds x and y to the base class's members under the names that the
// tweens below use to reach them.
class Thing : public platform::MemberObject {
public:
    double x = 0, y = 0;
    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(), {
                                                                              platform::field<&Thing::x>("x"),
                                                                              platform::field<&Thing::y>("y"),
                                                                          });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

// Times driver passes over as many tweens as the benchmark's argument says; detailed turns on
// reflect and snapping.
void runFrames(benchmark::State& state, bool detailed) {
    const int count = static_cast<int>(state.range(0));
    platform::FakeClock clock(0);
    clock.install();
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < count; ++i) {
        // Each Thing has its own heap allocation, so the raw pointer given to the tween survives
        // the growth of the vector.
        things.push_back(std::make_unique<Thing>());
        // Durations cycle from 1 to 7, so the tweens do not all come round in the same pass.
        auto a = Actuate::tween(things.back().get(), 1 + i % 7,
                                Actuate::properties({{"x", 100.0 + i}, {"y", -50.0}}));
        // Repeating keeps the tweens running however many iterations are timed.
        a->ease(Quad::easeInOut())->repeat()->reflect(detailed);
        if (detailed) a->snapping();
    }
    // The first pass reads the start values; measure the passes after it.
    clock.advance(16);
    SimpleActuator::stage_onEnterFrame();
    for (auto _ : state) {
        clock.advance(16);
        SimpleActuator::stage_onEnterFrame();
    }
    benchmark::DoNotOptimize(things.front()->x);
    // Read before the reset below, while the tweens are still registered.
    state.counters["tweens"] = static_cast<double>(SimpleActuator::actuatorsLength());
    // The tweens hold raw pointers into things, so they are reset, and one more pass is run,
    // before the vector is destroyed.
    Actuate::reset();
    SimpleActuator::stage_onEnterFrame();
}

void BM_DriverPass(benchmark::State& state) {
    runFrames(state, false);
}
void BM_DriverPassDetailedPath(benchmark::State& state) {
    runFrames(state, true);
}

}  // namespace

// The argument arrives as state.range(0), the number of tweens.
BENCHMARK(BM_DriverPass)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriverPassDetailedPath)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
