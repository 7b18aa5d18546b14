#pragma once
// The engine's services on the fixture game with a stage of the test's own, closed after the
// test: the data, input and asset services reset before and after, the fake clock installed and
// the engine pointed at the stage. A test puts its root on the stage and starts the engine itself.

#include <gtest/gtest.h>

#include "../fixtures/FixtureLibrary.h"
#include "OwnStageFixture.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace coretest {

class EngineStageTest : public OwnStageTest {
protected:
    void SetUp() override {
        zentrel::Data::reset();
        zentrel::Input::resetState();
        fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        clock.install();
        OwnStageTest::SetUp();
        zentrel::Engine::stage = stage;
        zentrel::Engine::paused = false;
    }
    void TearDown() override {
        zentrel::Engine::destroy();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Engine::stage = nullptr;
        OwnStageTest::TearDown();
        zentrel::Data::reset();
        zentrel::Input::resetState();
        platform::Assets::reset();
    }

    platform::FakeClock clock{500};
    platform::LogCapture log;  // the manifest's missing-preload lines stay out of the output
};

}  // namespace coretest
