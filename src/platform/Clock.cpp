/*
 * Answers with milliseconds from an installed source, or else from a steady clock that counts from
 * its first reading.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {
std::function<int32_t()>& source() {
    static std::function<int32_t()> s;
    return s;
}
int32_t realTimer() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<int32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
}  // namespace

int32_t getTimer() { return source() ? source()() : realTimer(); }

void setTimerSource(std::function<int32_t()> s) { source() = std::move(s); }

FakeClock::~FakeClock() {
    // The installed function holds a pointer to this clock, so it must go before the clock does.
    if (installed) setTimerSource(nullptr);
}

void FakeClock::install() {
    installed = true;
    setTimerSource([this] { return now; });
}

}  // namespace platform
