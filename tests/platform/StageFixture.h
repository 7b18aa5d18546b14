#pragma once
// The process's one stage for the GL tests (864×480 "The Vorrim" at 65 fps, black), opened on
// first use and shared by every test of the process, plus pixel helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Stage.h"

namespace testsupport {

// Never closed: the GL driver then stays loaded until the process ends, so that leak reports
// about the driver's own allocations can name it (and be suppressed, see LsanSuppressions.cpp).
inline platform::Stage* sharedStage() {
    static platform::Stage* stage = [] {
        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.frameRate = 65;
        o.backgroundColor = 0x000000;
        o.title = "The Vorrim";
        return platform::Stage::create(o).release();
    }();
    return stage;
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = sharedStage();
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        stage->removeChildren();
        stage->backgroundColor = 0;
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
    }
    platform::Stage* stage = nullptr;
};

inline int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The colour of a pixel, 0xRRGGBB, without its alpha.
inline uint32_t rgbOf(uint32_t argb) {
    return argb & 0xFFFFFF;
}

// How far each channel of a drawing read back may lie from the exact colour, in steps of 255:
// colours reach GL as bytes and every draw and blend in the 8-bit framebuffer can round once
// more, while a wrong formula is off by tens of steps.
constexpr int kTolerance = 2;

// True when each of R, G, B is within `tolerance` of the expected 0xRRGGBB.
inline ::testing::AssertionResult colorNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
        {
            char text[96];
            std::snprintf(text, sizeof text, "got 0x%06X, expected 0x%06X (tolerance %d)", actual & 0xFFFFFFu,
                          expected & 0xFFFFFFu, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
