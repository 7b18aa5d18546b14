#pragma once
// The engine's services on the fixture game with a stage of the test's own, closed after the
// test: the data, input and asset services reset before and after, the fake clock installed and
// the engine pointed at the stage. A test puts its root on the stage and starts the engine itself.

#include <gtest/gtest.h>

#include <memory>

#include "../fixtures/FixtureLibrary.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace coretest {

class EngineStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        zentrel::Data::reset();
        zentrel::Input::resetState();
        fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        clock.install();
        platform::StageOptions o;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        zentrel::Engine::stage = stage.get();
        zentrel::Engine::paused = false;
    }
    void TearDown() override {
        zentrel::Engine::destroy();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Engine::stage = nullptr;
        if (stage) stage->removeChildren();
        stage.reset();
        zentrel::Data::reset();
        zentrel::Input::resetState();
        platform::Assets::reset();
    }

    platform::FakeClock clock{500};
    std::unique_ptr<platform::Stage> stage;
    platform::LogCapture log;  // the manifest's missing-preload lines stay out of the output
};

}  // namespace coretest
