#include "platform/Timer.h"

#include <algorithm>
#include <vector>

#include "platform/Clock.h"

namespace platform {

namespace {
// Running timers, for pollAll. Main thread only.
std::vector<Timer*>& runningTimers() {
    static std::vector<Timer*> timers;
    return timers;
}
}  // namespace

Timer::Timer(int32_t delay, int repeatCount)
    : interval(std::max<int32_t>(delay, 1)), repeatCount(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (isRunning) return;
    isRunning = true;
    due = static_cast<int64_t>(getTimer()) + interval;
    runningTimers().push_back(this);
}

void Timer::stop() {
    if (!isRunning) return;
    isRunning = false;
    auto& timers = runningTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::reset() {
    stop();
    count = 0;
}

void Timer::poll() {
    if (!isRunning) return;
    int64_t now = getTimer();
    if (now < due) return;
    ++count;
    due += interval;
    // After a long stall the missed ticks are dropped rather than fired in a burst.
    if (due <= now) due = now + interval;
    if (repeatCount > 0 && count >= repeatCount) stop();
    if (onTick) onTick();
}

void Timer::pollAll() {
    // A tick may start or stop timers (or destroy them), so walk a copy and skip the ones gone.
    std::vector<Timer*> timers = runningTimers();
    for (Timer* t : timers) {
        auto& live = runningTimers();
        if (std::find(live.begin(), live.end(), t) != live.end()) t->poll();
    }
}

}  // namespace platform
