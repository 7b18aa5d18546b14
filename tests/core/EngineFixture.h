#pragma once
// An engine on a fake clock, without a stage and without the first start: the frame loop, the
// step and the listener lists on a hand-made scene. The engine's seams for the later phases
// record their calls into the same trace as the test's listeners.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behavior/Script.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "models/Scene.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace enginetest {

class TracingEngine : public zentrel::Engine {
public:
    TracingEngine(platform::DisplayObjectContainer& root, std::vector<std::string>& trace)
        : Engine(root, false), trace(trace) {}

protected:
    void updatePhysicsBounds() override { trace.push_back("physics bounds"); }
    void stepPhysics() override { trace.push_back("physics step"); }
    void updateWorld(double elapsed) override {
        trace.push_back("world");
        keyPollSeenByWorld = keyPollOccurred;
    }
    void updateAfterActors() override {
        trace.push_back("after actors");
        keyPollSeenAfterActors = keyPollOccurred;
    }

public:
    bool keyPollSeenByWorld = false;
    bool keyPollSeenAfterActors = false;

protected:
    void updateAnimatedTiles(double elapsed) override {
        trace.push_back("animated tiles");
        Engine::updateAnimatedTiles(elapsed);
    }
    void updateView(double) override { trace.push_back("view"); }
    void updateActorsForDrawing() override { trace.push_back("frame end"); }
    void draw() override { trace.push_back("draw"); }

private:
    std::vector<std::string>& trace;
};

// A transition whose activity and completion the test sets, and whose steps it records.
class TestTransition : public zentrel::Transition {
public:
    TestTransition(std::vector<std::string>* trace, bool active) : Transition(1), trace(trace) {
        this->active = active;
    }
    void update(double) override {
        if (trace) trace->push_back("transition");
    }
    std::vector<std::string>* trace;
};

// An actor as the engine core and the timed tasks see it.
class TestActor : public zentrel::ActorBase {
public:
    explicit TestActor(bool pausable = true) : pausable(pausable) {}
    bool isAlive() const override { return alive; }
    bool isPaused() const override { return paused; }
    void pause() override {
        if (pausable) paused = true;
    }
    void unpause() override {
        if (pausable) paused = false;
    }
    int getGroupID() const override { return groupID; }
    void setLocation(double x, double y) override {
        realX = x;
        realY = y;
    }
    std::shared_ptr<platform::DisplayObject> getDisplayObject() override { return sprite; }
    std::shared_ptr<platform::Sprite> sprite = std::make_shared<platform::Sprite>();
    bool pausable;
    double realX = 0, realY = 0;
    int groupID = 3;
    bool alive = true;
    bool paused = false;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        zentrel::Input::resetState();
        zentrel::Engine::stage = nullptr;
        zentrel::Engine::paused = false;
        zentrel::Engine::NO_PHYSICS = false;
        zentrel::Engine::SCALE = 1;
        clock.install();
        engine = std::make_unique<TracingEngine>(root, trace);
        engine->lastTime = clock.time();
        engine->screenScaleX = engine->screenScaleY = 1;
        engine->screenOffsetX = engine->screenOffsetY = 0;
        engine->scene = &scene;
        engine->loadedAtlases.clear();
    }
    void TearDown() override {
        engine.reset();
        zentrel::Input::resetState();
        zentrel::Engine::paused = false;
        zentrel::Engine::NO_PHYSICS = false;
        zentrel::Engine::SCALE = 1;
    }
    // One frame `ms` after the previous one.
    void frame(int ms) {
        clock.advance(ms);
        engine->onUpdate();
    }
    // Frames of 10 ms after a first one of 11, so that each frame runs exactly one step.
    void step() { frame(engine->acc > 0 ? 10 : 11); }

    platform::FakeClock clock{1000};
    platform::Sprite root;
    zentrel::Scene scene{10, "test scene"};
    std::vector<std::string> trace;
    std::unique_ptr<TracingEngine> engine;
};

}  // namespace enginetest
