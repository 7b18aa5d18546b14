#pragma once
// A screen of 864 x 480 at scale 1 while a test runs, for transitions made without an engine;
// the engine's screen values come back afterwards.

#include <gtest/gtest.h>

#include "core/Engine.h"

namespace screenfixture {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { setScreen(864, 480, 1); }
    void TearDown() override {
        zentrel::Engine::screenWidth = saved.w, zentrel::Engine::screenHeight = saved.h;
        zentrel::Engine::screenWidthHalf = saved.hw, zentrel::Engine::screenHeightHalf = saved.hh;
        zentrel::Engine::SCALE = saved.scale;
    }
    static void setScreen(int w, int h, double scale) {
        zentrel::Engine::screenWidth = w, zentrel::Engine::screenHeight = h;
        zentrel::Engine::screenWidthHalf = w / 2, zentrel::Engine::screenHeightHalf = h / 2;
        zentrel::Engine::SCALE = scale;
    }

private:
    struct Saved {
        int w, h, hw, hh;
        double scale;
    };
    const Saved saved{zentrel::Engine::screenWidth, zentrel::Engine::screenHeight,
                      zentrel::Engine::screenWidthHalf, zentrel::Engine::screenHeightHalf,
                      zentrel::Engine::SCALE};
};

}  // namespace screenfixture
