#pragma once
// A stage of the test's own (864×480 at 65 fps, black), closed after the test, for the core tests:
// the start-up tests of the same program open the process's one window themselves.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Stage.h"

namespace coretest {

class OwnStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.frameRate = 65;
        o.backgroundColor = 0x000000;
        o.title = "The Vorrim";
        owned = platform::Stage::create(o);
        stage = owned.get();
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        owned.reset();
        stage = nullptr;
    }
    platform::Stage* stage = nullptr;

private:
    std::unique_ptr<platform::Stage> owned;
};

}  // namespace coretest
