#pragma once
// A repeating timer on the millisecond clock (getTimer), polled on the main thread: by its owner,
// by Timer::pollAll from the stage's event pump, or both. A poll fires it at most once, and only
// when its interval has passed, so polling it from two places does not make it fire twice.

#include <cstdint>
#include <functional>

namespace platform {

class Timer {
public:
    // delay in milliseconds (at least 1); repeatCount 0 repeats until stopped.
    explicit Timer(int32_t delay, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Called on each tick, after the count has advanced.
    std::function<void()> onTick;

    // Starts counting a full interval from now; does nothing while running.
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return isRunning; }
    int currentCount() const { return count; }
    int32_t delay() const { return interval; }

    // Ticks once when the interval has passed since the last tick (or the start).
    void poll();
    // Polls every running timer.
    static void pollAll();

private:
    int32_t interval;
    int repeatCount;
    int count = 0;
    bool isRunning = false;
    int64_t due = 0;
};

}  // namespace platform
