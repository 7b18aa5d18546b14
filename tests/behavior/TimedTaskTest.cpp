// Timed tasks on simulation time: when they fire, pause and actor binding, and changes to the task
// list during the engine's walk.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"

using namespace zentrel;
using enginetest::EngineTest;
using enginetest::TestActor;

namespace {

class TimedTaskTest : public EngineTest {
protected:
    // Runs steps 1..n and returns the steps in which `fired` grew.
    std::vector<int> stepsFiring(int n, const int& fired) {
        std::vector<int> at;
        for (int s = 1; s <= n; ++s) {
            int before = fired;
            step();
            if (fired > before) at.push_back(s);
        }
        return at;
    }
};

struct TimingCase {
    const char* name;
    double delay;
    bool repeats;
    std::vector<int> steps;
};

}  // namespace

TEST_F(TimedTaskTest, FiringSteps) {
    const TimingCase cases[] = {
        {"a delay of 0 runs in the first step", 0, false, {1}},
        {"a delay of 25 runs in the third step", 25, false, {3}},
        {"a delay of 25.9 is taken as 25", 25.9, false, {3}},
        {"a period of 25 runs in steps 3, 5, 8, 10 and 13", 25, true, {3, 5, 8, 10, 13}},
        {"a period below the step runs in every step", 4, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        // Numbers no game means, which must neither overflow the timer nor stop the loop.
        {"a delay that is not a number counts as 0", NAN, false, {1}},
        {"a delay beyond the Int range waits", 1e12, false, {}},
        {"a delay far below 0 runs at once", -1e12, false, {1}},
        {"a period far below 0 runs in every step", -1e12, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine->tasks.clear();
        int fired = 0;
        auto count = [&](TimedTask&) { ++fired; };
        auto task = c.repeats ? Script::runPeriodically(c.delay, count) : Script::runLater(c.delay, count);
        EXPECT_EQ(stepsFiring(13, fired), c.steps);
        // A one-shot task is dropped by the walk of the step in which it ran.
        EXPECT_EQ(engine->tasks.size(), c.repeats || c.steps.empty() ? 1u : 0u);
    }
}

// The task walk comes after the mouse listeners and before the per-step listeners: a task
// without delay made by the first runs in that step, one made by the second in the next.
TEST_F(TimedTaskTest, ADelayOfZeroRunsInTheStepOnlyWhenMadeBeforeTheTaskWalk) {
    std::vector<std::string> ran;
    engine->whenMousePressedListeners.add(
        [&](auto&) { Script::runLater(0, [&](TimedTask&) { ran.push_back("from the mouse listener"); }); });
    engine->whenUpdatedListeners.add([&](double, auto& list) {
        Script::runLater(0, [&](TimedTask&) { ran.push_back("from the update listener"); });
        list.clear();
    });
    Input::onMouseDown(5, 5);
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"from the mouse listener"}));
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"from the mouse listener", "from the update listener"}));
}

TEST_F(TimedTaskTest, TasksWithoutAnActorWaitWhileTheEngineIsPaused) {
    int fired = 0;
    auto task = Script::runPeriodically(25, [&](TimedTask&) { ++fired; });
    step();  // timer 15
    engine->pause();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(task->timer, 15);
    engine->unpause();
    EXPECT_EQ(stepsFiring(4, fired), (std::vector<int>{2, 4}));  // 5, -5 → 20, 10, 0
}

TEST_F(TimedTaskTest, TasksBoundToAnActorFollowTheActor) {
    TestActor pausable(true), steady(false), doomed(true);
    engine->allActors.set(1, &pausable);
    engine->allActors.set(2, &steady);
    int firedPausable = 0, firedSteady = 0, firedDoomed = 0;
    auto a = Script::runPeriodically(
        10, [&](TimedTask&) { ++firedPausable; }, &pausable);
    auto b = Script::runPeriodically(
        10, [&](TimedTask&) { ++firedSteady; }, &steady);
    auto c = Script::runLater(
        0, [&](TimedTask&) { ++firedDoomed; }, &doomed);
    doomed.alive = false;

    engine->pause();  // pauses the pausable actor only
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(firedPausable, 0);
    EXPECT_EQ(a->timer, 10);    // frozen, not counting
    EXPECT_EQ(firedSteady, 3);  // an actor that the pause leaves running keeps its tasks running
    // A task of a dead actor is done without running, whatever its timer says, and dropped.
    EXPECT_EQ(firedDoomed, 0);
    EXPECT_TRUE(c->done);
    EXPECT_EQ(engine->tasks.size(), 2u);

    engine->unpause();
    step();
    EXPECT_EQ(firedPausable, 1);
    engine->allActors.clr(1);
    engine->allActors.clr(2);
}

TEST_F(TimedTaskTest, ChangesToTheListDuringTheWalk) {
    std::vector<std::string> ran;
    // A task added by a callback runs in the same step.
    Script::runLater(0, [&](TimedTask&) {
        ran.push_back("first");
        Script::runLater(0, [&](TimedTask&) { ran.push_back("added"); });
    });
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));

    // A repeating task that removes itself shifts the list: the next task waits a step.
    ran.clear();
    engine->tasks.clear();
    Script::runPeriodically(0, [&](TimedTask& t) {
        ran.push_back("repeating");
        engine->removeTask(&t);
    });
    Script::runPeriodically(0, [&](TimedTask&) { ran.push_back("next"); });
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"repeating"}));

    // A one-shot task doing the same skips nothing.
    ran.clear();
    engine->tasks.clear();
    Script::runLater(0, [&](TimedTask& t) {
        ran.push_back("once");
        engine->removeTask(&t);
    });
    Script::runPeriodically(0, [&](TimedTask&) { ran.push_back("next"); });
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "next"}));
}

// Here the task list is the only owner of its tasks: whatever the first task's callback takes out of
// the list, its own task included, must live until the walk is over and be freed then.
TEST_F(TimedTaskTest, WhatLeavesTheListLivesUntilTheWalkEnds) {
    static int freed;
    struct Probe {
        ~Probe() { ++freed; }
        std::string name;
    };
    struct Case {
        const char* name;
        std::function<void(Engine&, TimedTask&)> firstDoes;
        std::vector<std::string> expectedRan;
        int expectedFreed;
        size_t expectedLeft;
    };
    const Case cases[] = {
        {"removing its own task", [](Engine& e, TimedTask& t) { e.removeTask(&t); }, {"A"}, 1, 1},
        {"removing the next task and its own",
         [](Engine& e, TimedTask& t) {
             e.removeTask(e.tasks[1].get());
             e.removeTask(&t);
         },
         {"A"},
         2,
         0},
        {"tearing the scene down", [](Engine& e, TimedTask&) { e.cleanup(); }, {"A"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->scene = &scene;
        engine->tasks.clear();
        freed = 0;
        int freedDuringCall = -1;
        std::vector<std::string> ran;
        for (const char* name : {"A", "B"}) {
            auto probe = std::make_shared<Probe>();
            probe->name = name;
            engine->addTask(std::make_shared<TimedTask>(
                [&, probe = std::move(probe)](TimedTask& t) {
                    ran.push_back(probe->name);
                    if (probe->name != "A") return;
                    c.firstDoes(*engine, t);
                    freedDuringCall = freed;
                    ran.back() = probe->name;  // reads its own captures after the removal
                },
                0, true));
        }
        step();
        EXPECT_EQ(ran, c.expectedRan);
        EXPECT_EQ(freedDuringCall, 0);
        EXPECT_EQ(freed, c.expectedFreed);
        EXPECT_EQ(engine->tasks.size(), c.expectedLeft);
    }
}

TEST_F(TimedTaskTest, CancellingFromInsideAndOutsideTheCallback) {
    int fired = 0;
    // Clearing `repeats` inside the callback makes that run the last one.
    auto stops = Script::runPeriodically(0, [&](TimedTask& t) {
        ++fired;
        t.repeats = false;
    });
    // Setting `done` inside a repeating task's callback is overwritten.
    int keeps = 0;
    auto keeps_going = Script::runPeriodically(0, [&](TimedTask& t) {
        ++keeps;
        t.done = true;
    });
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(keeps, 3);

    // A task already done when reached is dropped without running.
    keeps_going->done = true;
    step();
    EXPECT_EQ(keeps, 3);
    EXPECT_TRUE(engine->tasks.empty());

    // addTask twice lists it twice; one removeTask takes the first.
    auto t = std::make_shared<TimedTask>([](TimedTask&) {}, 100, false);
    engine->addTask(t);
    engine->addTask(t);
    engine->removeTask(t);
    EXPECT_EQ(engine->tasks.size(), 1u);
    EXPECT_EQ(Script::getStepSize(), 10);
}

TEST_F(TimedTaskTest, CallbackErrorsPassOn) {
    Script::runLater(0, [](TimedTask&) { throw std::runtime_error("task failed"); });
    EXPECT_THROW(step(), std::runtime_error);
}
