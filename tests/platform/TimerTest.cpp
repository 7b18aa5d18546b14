/*
 * Runs platform::Timer on a fake clock, so ticks depend on the times a test sets and not on real
 * waiting. A test moves the clock, then polls, and the tick callbacks record the outcome. The
 * cases cover the schedule, a stall, the repeat limit and timers changed from inside a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Timer.h"

using platform::FakeClock;
using platform::Timer;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { clock.install(); }
    // Time starts at 1000 in each test, since gtest builds a new fixture for it.
    FakeClock clock{1000};
};

}  // namespace

TEST_F(TimerTest, TicksOncePerIntervalOfTheClock) {
    Timer t(2000);
    std::vector<int32_t> ticks;
    t.onTick = [&] { ticks.push_back(clock.time()); };
    t.start();
    const int32_t polls[] = {1000, 2999, 3000, 3000, 4999, 5100, 7000, 7099, 7100};
    for (int32_t at : polls) {
        clock.set(at);
        t.poll();
        t.poll();  // a second poll at the same time never ticks again
    }
    // A late tick keeps the schedule (5100 is due at 5000, so the next is 7000).
    EXPECT_EQ(ticks, (std::vector<int32_t>{3000, 5100, 7000}));
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerTest, AStallDropsMissedTicks) {
    Timer t(100);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    t.start();
    clock.advance(1050);
    t.poll();
    t.poll();
    EXPECT_EQ(ticks, 1);
    // The clock now reads 2149, past 2100 on the original schedule, yet no tick is due: after
    // whole intervals were missed, the next one counts from the late poll, 2050 + 100 = 2150.
    clock.advance(99);
    t.poll();
    EXPECT_EQ(ticks, 1);
    clock.advance(1);
    t.poll();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, RepeatCountStopsAndStopAndResetWork) {
    Timer t(10, 2);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    t.poll();  // not started
    t.start();
    for (int i = 0; i < 5; ++i) {
        clock.advance(10);
        t.poll();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(t.running());

    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    clock.advance(5);
    t.stop();
    clock.advance(50);
    t.poll();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, PollAllSurvivesTimersStoppedOrDestroyedByATick) {
    auto a = std::make_unique<Timer>(10);
    auto b = std::make_unique<Timer>(10);
    Timer c(10);
    int aTicks = 0, cTicks = 0;
    a->onTick = [&] {
        ++aTicks;
        // Relies on a being polled first: its tick destroys b and stops c, both due at the same
        // time, while pollAll is still under way.
        b.reset();
        c.stop();
    };
    b->onTick = [&] { FAIL() << "destroyed timer ticked"; };
    c.onTick = [&] { ++cTicks; };
    a->start();
    b->start();
    c.start();
    clock.advance(10);
    Timer::pollAll();
    EXPECT_EQ(aTicks, 1);
    EXPECT_EQ(cTicks, 0);
    a.reset();
    clock.advance(10);
    Timer::pollAll();  // nothing left running
    EXPECT_EQ(aTicks, 1);
}
