#pragma once
// The engine of the switch tests with its root on an offscreen stage, so transitions render
// with the real renderer. Scene 10 is red left of x = 430 and blue from there on; scene 24 is
// green; the screen is 864 x 480 at scale 1.

#include <gtest/gtest.h>

#include <memory>

#include "../core/SwitchFixture.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/BitmapData.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

namespace scenestage {

constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, BLACK = 0x000000;

class SceneStageTest : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        platform::StageOptions o;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        content = [](switchtest::SwitchEngine& e) {
            auto fill = [&](uint32_t color, double x, double w) {
                auto shape = std::make_shared<platform::Shape>();
                shape->graphics.beginFill(color);
                shape->graphics.drawRect(x, 0, w, zentrel::Engine::screenHeight);
                shape->graphics.endFill();
                e.master->addChild(shape);
            };
            if (e.scene->ID == 10) {
                fill(RED, 0, 430);
                fill(BLUE, 430, zentrel::Engine::screenWidth - 430);
            } else if (e.scene->ID == 24) {
                fill(GREEN, 0, zentrel::Engine::screenWidth);
            }
        };
        switchtest::SwitchTest::SetUp();
        stage->addChild(std::shared_ptr<platform::DisplayObject>(&root, [](platform::DisplayObject*) {}));
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        switchtest::SwitchTest::TearDown();
        stage.reset();
    }
    // The colour on screen, 0xRRGGBB.
    uint32_t pixel(int x, int y) { return stage->readPixels()->getPixel32(x, y) & 0xFFFFFF; }
    // Advances the tween clock alone by ms.
    void tweens(int ms) {
        clock.advance(ms);
        zentrel::motion::SimpleActuator::stage_onEnterFrame();
    }

    std::unique_ptr<platform::Stage> stage;
};

}  // namespace scenestage
