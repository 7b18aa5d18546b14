#pragma once
// A callback run after a delay, or repeatedly, on simulation time: the engine advances every
// task by the fixed step in each step. A task bound to an actor ends with the actor and waits
// while the actor is paused; a task bound to no actor waits while the engine is paused.

#include <functional>

#include "platform/Value.h"

namespace zentrel {

class ActorBase;

class TimedTask : public platform::Object {
public:
    using Callback = std::function<void(TimedTask&)>;

    // timer starts at interval; actor may be null (not owned).
    TimedTask(Callback toExecute, int interval, bool repeats, ActorBase* actor = nullptr);
    ~TimedTask() override = default;

    // Advances the task by elapsed ms and runs the callback when its time is up. Errors of the
    // callback pass on.
    virtual void update(int elapsed);

    Callback toExecute;
    int interval;  // ms: the delay, and the period of a repeating task
    bool repeats;
    ActorBase* actor;
    int timer;  // ms left until the next run; may go below 0
    bool done = false;
    double actorCreateTime = 0;
};

}  // namespace zentrel
