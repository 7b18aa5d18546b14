#include "behavior/TimedTask.h"

#include <cstdint>
#include <limits>

#include "core/ActorBase.h"
#include "core/Engine.h"

namespace zentrel {

namespace {

// The timer's sums kept inside the Int range: a delay or period near its ends (a script's
// huge or negative number) must not overflow.
int saturated(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

TimedTask::TimedTask(Callback toExecute, int interval, bool repeats, ActorBase* actor)
    : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(actor), timer(interval) {}

void TimedTask::update(int elapsed) {
    if (actor && !actor->isAlive()) {
        done = true;
        return;
    }
    if (!actor && Engine::paused) return;
    if (actor && actor->isPaused()) return;
    timer = saturated(static_cast<int64_t>(timer) - elapsed);
    if (timer > 0) return;
    if (toExecute) toExecute(*this);
    // Set after the callback: a repeating task that clears `repeats` there ends now, while
    // setting `done` there is overwritten.
    done = !repeats;
    if (repeats) timer = saturated(static_cast<int64_t>(timer) + interval);
}

}  // namespace zentrel
