#include "behavior/TimedTask.h"

#include "core/ActorBase.h"
#include "core/Engine.h"

namespace zentrel {

TimedTask::TimedTask(Callback toExecute, int interval, bool repeats, ActorBase* actor)
    : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(actor), timer(interval) {}

void TimedTask::update(int elapsed) {
    if (actor && !actor->isAlive()) {
        done = true;
        return;
    }
    if (!actor && Engine::paused) return;
    if (actor && actor->isPaused()) return;
    timer -= elapsed;
    if (timer > 0) return;
    if (toExecute) toExecute(*this);
    // Set after the callback: a repeating task that clears `repeats` there ends now, while
    // setting `done` there is overwritten.
    done = !repeats;
    if (repeats) timer += interval;
}

}  // namespace zentrel
