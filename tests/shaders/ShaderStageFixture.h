#pragma once
// The engine on an offscreen 864 x 480 stage of the transitions' tests, with its shader layer
// over the root as the engine's start puts it, so passes run on the real GL context, and a frame
// painted by the test: paint() fills the screen, dot() sets single pixels. shot() runs the
// engine's frame (whose drawing ends with the capture), renders the stage and reads it back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "../transitions/SceneStageFixture.h"
#include "core/Engine.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "shaders/PostProcess.h"

namespace shaderstage {

class ShaderStageTest : public scenestage::SceneStageTest {
protected:
    void SetUp() override {
        scenestage::SceneStageTest::SetUp();
        if (!engine) return;
        // As the engine's own start puts it: the passes over everything else.
        root.addChild(engine->shaderLayer);
    }
    void TearDown() override {
        if (engine) engine->clearShaders();
        scenestage::SceneStageTest::TearDown();
    }
    // The whole screen in one colour (0xRRGGBB).
    void paint(uint32_t color) {
        engine->master->removeChildren();
        rect(color, 0, 0, 864, 480);
    }
    void rect(uint32_t color, double x, double y, double w, double h) {
        auto shape = std::make_shared<platform::Shape>();
        shape->graphics.beginFill(color);
        shape->graphics.drawRect(x, y, w, h);
        shape->graphics.endFill();
        engine->master->addChild(shape);
    }
    void dot(uint32_t color, int x, int y) { rect(color, x, y, 1, 1); }
    // The screen after a frame, 0xRRGGBB.
    uint32_t framePixel(int x, int y) { return shot()->getPixel32(x, y) & 0xFFFFFF; }
    std::shared_ptr<platform::BitmapData> shot() {
        frame();
        return stage->readPixels();
    }
    size_t passes() const { return engine->shaders ? engine->shaders->size() : 0; }
};

// A colour of unit channels as 0xRRGGBB, each clamped and rounded as the 8-bit target stores it.
inline uint32_t rgb(double r, double g, double b) {
    auto byte = [](double v) {
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<uint32_t>(std::lround(v * 255));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

inline double red(uint32_t c) {
    return ((c >> 16) & 255) / 255.0;
}
inline double green(uint32_t c) {
    return ((c >> 8) & 255) / 255.0;
}
inline double blue(uint32_t c) {
    return (c & 255) / 255.0;
}

}  // namespace shaderstage
