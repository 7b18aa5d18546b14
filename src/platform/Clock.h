#pragma once
// The millisecond clock (getTimer): the only time source of the frame loop. Tests replace it
// with a fake to drive frames with exact times.

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the program started (or whatever the installed source says).
int32_t getTimer();

// Installs a time source; an empty function restores the real clock.
void setTimerSource(std::function<int32_t()> source);

// A settable clock for tests and the headless harness: install() makes it the time source.
class FakeClock {
public:
    explicit FakeClock(int32_t start = 0) : now(start) {}
    ~FakeClock();
    void install();
    void advance(int32_t ms) { now += ms; }
    void set(int32_t ms) { now = ms; }
    int32_t time() const { return now; }

private:
    int32_t now;
    bool installed = false;
};

}  // namespace platform
