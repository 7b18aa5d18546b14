// The frame loop on a fake clock: elapsed time, the accumulator, the fixed steps and the order of
// one step's phases.

#include <algorithm>

#include "../motion/TweenFixture.h"
#include "EngineFixture.h"
#include "SwitchFixture.h"
#include "behavior/TimedTask.h"

using namespace zentrel;
using enginetest::EngineTest;
using enginetest::TestTransition;

namespace {

struct FrameCase {
    const char* name;
    double accBefore;
    int elapsedMs;
    int steps;
    double accAfter;
    double elapsedTime;
};

}  // namespace

TEST_F(EngineTest, FrameTable) {
    const FrameCase cases[] = {
        {"a frame 0 ms after the last runs no step", 0, 0, 0, 0, 0},
        {"exactly 10 ms accumulated runs no step and is carried", 0, 10, 0, 10, 10},
        {"just over 10 ms runs one step", 10, 1, 1, 1, 1},
        {"25 ms runs two steps and keeps 5", 0, 25, 2, 5, 25},
        {"a 16 ms frame on 5 carried runs two steps", 5, 16, 2, 1, 16},
        {"a long frame is capped at 200 ms: 20 steps, 10 kept", 10, 5000, 20, 10, 200},
        {"exactly 200 ms counts as 200", 0, 200, 19, 10, 200},
        {"199 ms is not capped", 0, 199, 19, 9, 199},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine->acc = c.accBefore;
        engine->lastTime = clock.time();
        int steps = 0;
        int pressedRuns = 0;
        engine->whenUpdatedListeners.clear();
        engine->whenMousePressedListeners.clear();
        engine->whenUpdatedListeners.add([&](double elapsed, auto&) {
            EXPECT_EQ(elapsed, 10.0);
            ++steps;
        });
        engine->whenMousePressedListeners.add([&](auto&) { ++pressedRuns; });
        Input::onMouseDown(5, 5);  // an edge before the frame: seen by its first step only
        trace.clear();
        frame(c.elapsedMs);
        EXPECT_EQ(steps, c.steps);
        EXPECT_DOUBLE_EQ(engine->acc, c.accAfter);
        EXPECT_DOUBLE_EQ(Engine::elapsedTime, c.elapsedTime);
        EXPECT_EQ(engine->lastTime, clock.time());
        EXPECT_EQ(pressedRuns, c.steps > 0 ? 1 : 0);
        // The frame end and the drawing run whether or not a step did.
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace[trace.size() - 2], "frame end");
        EXPECT_EQ(trace.back(), "draw");
        Input::onMouseUp(5, 5);  // waits after a frame without steps: flush() lets it in
        Input::flush();
    }
}

TEST_F(EngineTest, WithoutASceneStepsDoNothingButTimeAndInputEdgesAreStillConsumed) {
    engine->scene = nullptr;
    int updated = 0;
    engine->whenUpdatedListeners.add([&](double, auto&) { ++updated; });
    Input::onMouseDown(5, 5);
    frame(35);
    EXPECT_EQ(updated, 0);
    EXPECT_DOUBLE_EQ(engine->acc, 5);
    EXPECT_FALSE(Input::mousePressed);  // cleared after the (empty) steps
    EXPECT_EQ(trace, (std::vector<std::string>{"frame end", "draw"}));
}

TEST_F(EngineTest, OneStepRunsItsPhasesInOrder) {
    engine->enter = std::make_unique<TestTransition>(&trace, true);
    engine->whenMousePressedListeners.add([&](auto&) { trace.push_back("mouse pressed"); });
    engine->whenMouseReleasedListeners.add([&](auto&) { trace.push_back("mouse released"); });
    engine->whenMouseMovedListeners.add([&](auto&) { trace.push_back("mouse moved"); });
    engine->whenMouseDraggedListeners.add([&](auto&) { trace.push_back("mouse dragged"); });
    engine->addTask(std::make_shared<TimedTask>([&](TimedTask&) { trace.push_back("task"); }, 0, true));
    auto keys = std::make_shared<ListenerList<bool, bool>>();
    keys->add([&](bool p, bool r, auto&) {
        trace.push_back(std::string("key ") + (p ? "pressed" : "-") + "/" + (r ? "released" : "-"));
    });
    engine->whenKeyPressedListeners["jump"] = keys;
    engine->hasKeyPressedListeners = true;
    Input::define("jump", {32});
    engine->whenUpdatedListeners.add([&](double ms, auto&) {
        trace.push_back("updated " + std::to_string(static_cast<int>(ms)));
        EXPECT_TRUE(engine->keyPollOccurred);  // set by the key-state phase just before
    });

    // A running tween reports each advance.
    tweentest::Thing thing;
    zentrel::motion::Actuate::tween(&thing, 10.0,
                                    zentrel::motion::Actuate::properties({{"x", platform::Value(100)}}))
        ->onUpdate([&] { trace.push_back("tweens"); });

    // Step 1: the pointer moved and was rescaled by the end of an earlier step; now the button
    // and a key go down. A press and a move in one step: pressed, then moved, not dragged.
    Input::onMouseMove(120, 80);
    Input::update();
    Input::onMouseDown(120, 80);
    Input::onKeyDown(KeyEvent{32, 32});
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tweens", "physics bounds", "mouse pressed", "mouse moved",
                                               "task", "key pressed/-", "updated 10", "physics step", "world",
                                               "after actors", "animated tiles", "transition", "view",
                                               "frame end", "draw"}));
    EXPECT_EQ(Script::mpx, 120);
    EXPECT_EQ(Script::mpy, 80);
    // The actor pass sees this step's key poll; it is over before the phases after it.
    EXPECT_TRUE(engine->keyPollSeenByWorld);
    EXPECT_FALSE(engine->keyPollSeenAfterActors);
    EXPECT_FALSE(engine->keyPollOccurred);

    // The pointer moves with the button held. The step after the event still sees the old
    // position (the rescale happens at the end of each step); the next one runs moved, then
    // dragged.
    Input::onMouseMove(130, 90);
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tweens", "physics bounds", "task", "updated 10",
                                               "physics step", "world", "after actors", "animated tiles",
                                               "transition", "view", "frame end", "draw"}));
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tweens", "physics bounds", "mouse moved", "mouse dragged",
                                               "task", "updated 10", "physics step", "world", "after actors",
                                               "animated tiles", "transition", "view", "frame end", "draw"}));

    // The button goes up where it is, and the key goes up, down and up between two steps: each
    // of the key's edges reaches a step of its own, in order.
    Input::onMouseUp(130, 90);
    Input::onKeyUp(KeyEvent{32, 32});
    Input::onKeyDown(KeyEvent{32, 32});
    Input::onKeyUp(KeyEvent{32, 32});
    trace.clear();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tweens", "physics bounds", "mouse released", "task",
                                               "key -/released", "updated 10", "physics step", "world",
                                               "after actors", "animated tiles", "transition", "view",
                                               "frame end", "draw"}));
    EXPECT_EQ(Script::mrx, 130);
    EXPECT_EQ(Script::mry, 90);
    EXPECT_EQ(Script::mpx, 120);  // the last press is kept until the next one
    for (const char* edge : {"key pressed/-", "key -/released"}) {
        trace.clear();
        step();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), edge), 1) << edge;
    }
    zentrel::motion::Actuate::reset();
    zentrel::motion::SimpleActuator::stage_onEnterFrame();
}

TEST_F(EngineTest, StepMousePositionIsInWholeUnscaledGamePixels) {
    Engine::SCALE = 2;
    engine->whenMousePressedListeners.add([](auto&) {});
    Input::onMouseMove(201, 99);
    Input::update();
    Input::onMouseDown(201, 99);
    step();
    EXPECT_EQ(Script::mpx, 100);  // 100.5 cut toward zero
    EXPECT_EQ(Script::mpy, 49);
    EXPECT_EQ(engine->mx, 100);
}

TEST_F(EngineTest, KeyStatePhaseRunsOnlyOnceAKeyListenerWasRegistered) {
    auto keys = std::make_shared<ListenerList<bool, bool>>();
    int runs = 0;
    keys->add([&](bool, bool, auto&) { ++runs; });
    engine->whenKeyPressedListeners["jump"] = keys;
    Input::define("jump", {32});
    Input::onKeyDown(KeyEvent{32, 32});
    step();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(engine->keyPollOccurred);
}

TEST_F(EngineTest, NoPhysicsModeSkipsTheWorldRectangleAndThePhysicsStep) {
    Engine::NO_PHYSICS = true;
    step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "physics bounds"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "physics step"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "world"), 1);
}

TEST_F(EngineTest, CompletedEnterTransitionIsDroppedAtTheStartOfAFrame) {
    auto t = std::make_unique<TestTransition>(nullptr, true);
    t->complete = true;
    engine->enter = std::move(t);
    frame(5);
    EXPECT_EQ(engine->enter, nullptr);
}

TEST_F(EngineTest, ASceneSwitchCompletesBeforeTheFramesSteps) {
    // The leave transition completes: the scene is entered before this frame's steps run. The
    // switch itself (teardown, the new scene's content) arrives with scene loading; here the
    // frame order is what is checked.
    class SwitchingEngine : public enginetest::TracingEngine {
    public:
        using TracingEngine::TracingEngine;
        void enterScene() override {
            log.push_back("enter scene");
            leave.reset();
        }
        std::vector<std::string> log;
    };
    engine.reset();
    auto e = std::make_unique<SwitchingEngine>(root, trace);
    e->lastTime = clock.time();
    e->scene = &scene;
    auto leave = std::make_unique<TestTransition>(nullptr, true);
    leave->complete = true;
    e->leave = std::move(leave);
    e->whenUpdatedListeners.add([&](double, auto&) { e->log.push_back("step"); });
    clock.advance(15);
    e->onUpdate();
    EXPECT_EQ(e->log, (std::vector<std::string>{"enter scene", "step"}));
}

// The switch's contract holds on an engine without game data: absent transitions become the
// plain ones, a leave transition runs before the scene is entered and drops the requests made
// meanwhile without a line, and the frame enters the scene asked for first.
TEST_F(EngineTest, TheSceneSwitchNeedsNoGameData) {
    class SwitchingEngine : public enginetest::TracingEngine {
    public:
        SwitchingEngine(platform::DisplayObjectContainer& root, std::vector<std::string>& trace,
                        std::vector<std::string>& switches)
            : TracingEngine(root, trace), switches(switches) {}
        void cleanup() override { switches.push_back("cleanup"); }
        void loadScene(int sceneID) override { switches.push_back("load " + std::to_string(sceneID)); }
        std::vector<std::string>& switches;
    };
    std::vector<std::string> switches;
    engine = std::make_unique<SwitchingEngine>(root, trace, switches);
    engine->lastTime = clock.time();
    engine->scene = &scene;
    platform::LogCapture log;

    engine->switchScene(24, nullptr, nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Switching to scene 24"}));
    ASSERT_NE(engine->leave, nullptr);
    EXPECT_TRUE(engine->leave->isComplete());
    ASSERT_NE(engine->enter, nullptr);
    EXPECT_EQ(engine->enter->duration, 1);
    EXPECT_TRUE(engine->isTransitioning()) << "the switch waits for the frame";
    EXPECT_TRUE(switches.empty()) << "nothing happens before the frame";
    step();
    EXPECT_EQ(switches, (std::vector<std::string>{"cleanup", "load 24"}));
    EXPECT_EQ(engine->leave, nullptr);

    switches.clear();
    log.clear();
    auto leave = std::make_shared<switchtest::RecordingTransition>("leave", switches);
    leave->stop();  // ran to its end in an earlier switch: it runs again
    engine->switchScene(53, leave, nullptr);
    EXPECT_TRUE(engine->isTransitioningOut());
    engine->switchScene(10, nullptr, nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Switching to scene 53"}));
    EXPECT_EQ(engine->sceneToEnter, 53);
    step();
    leave->stop();
    step();
    EXPECT_EQ(switches, (std::vector<std::string>{"leave start", "leave update", "leave deactivate",
                                                  "leave cleanup", "cleanup", "load 53"}));
}

TEST_F(EngineTest, TweensAdvanceInTheStepAndNotWithoutAScene) {
    using namespace zentrel::motion;
    tweentest::Thing thing;
    Actuate::tween(&thing, 1.0, Actuate::properties({{"x", platform::Value(100)}}));
    engine->scene = nullptr;
    frame(300);
    EXPECT_EQ(thing.x, 0);
    engine->scene = &scene;
    frame(300);
    EXPECT_GT(thing.x, 0);
    EXPECT_LT(thing.x, 100);
    Actuate::reset();
    SimpleActuator::stage_onEnterFrame();
}
