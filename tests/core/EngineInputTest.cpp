// Input as the player made it, from the stage to the steps: events injected into the real stage
// in one frame reach the steps in their order, each edge with the held state and the pointer
// position of its own event.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineStageFixture.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

constexpr int KEY = 38;

// One event as the stage takes it: a mouse event type with its stage position, or "keyDown" /
// "keyUp" with the key code in x.
struct Injected {
    const char* type;
    double x = 0, y = 0;
};

// The events injected before a frame, and how many fixed steps that frame runs.
struct Frame {
    std::vector<Injected> events;
    int steps;
};

struct InputCase {
    const char* name;
    Input::ScreenMapping screen;
    std::vector<Frame> frames;
    // What the listeners heard, in order. Each step ends with a line "step ..." of what it saw:
    // L, R, M for the left, right and middle buttons and K for the key 38 (held, pressed,
    // released; a group all 0 is left out), then the pointer in game pixels.
    std::vector<std::string> heard;
};
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

std::string bits(const char* name, bool held, bool pressed, bool released) {
    if (!held && !pressed && !released) return "";
    return std::string(name) + (held ? "1" : "0") + (pressed ? "1" : "0") + (released ? "1" : "0") + " ";
}
std::string at(double x, double y) {
    return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

class StageInput : public coretest::EngineStageTest, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        coretest::EngineStageTest::SetUp();
        if (!stage) return;
        root = std::make_shared<platform::Sprite>();
        stage->addChild(root);
        engine = &Engine::create(*root);
        ASSERT_NE(engine->scene, nullptr);
    }

    // Records what the engine's lists hear, and what each step sees of the input service.
    void listen() {
        engine->whenMousePressedListeners.add(
            [this](auto&) { heard.push_back("pressed " + at(Script::mpx, Script::mpy)); });
        engine->whenMouseReleasedListeners.add(
            [this](auto&) { heard.push_back("released " + at(Script::mrx, Script::mry)); });
        engine->whenAnyKeyPressedListeners.add(
            [this](const KeyEvent& k, auto&) { heard.push_back("key down " + std::to_string(k.keyCode)); });
        engine->whenAnyKeyReleasedListeners.add(
            [this](const KeyEvent& k, auto&) { heard.push_back("key up " + std::to_string(k.keyCode)); });
        engine->whenUpdatedListeners.add([this](double, auto&) {
            heard.push_back(
                "step " + bits("L", Input::mouseDown, Input::mousePressed, Input::mouseReleased) +
                bits("R", Input::rightMouseDown, Input::rightMousePressed, Input::rightMouseReleased) +
                bits("M", Input::middleMouseDown, Input::middleMousePressed, Input::middleMouseReleased) +
                bits("K", Input::check(KEY), Input::pressed(KEY), Input::released(KEY)) + "@" +
                at(Input::mouseX, Input::mouseY));
        });
    }

    // The frame's events go to the stage, then the stage runs one frame of `steps` fixed steps.
    void run(const Frame& f) {
        for (const Injected& e : f.events) {
            const std::string type = e.type;
            if (type == platform::KeyboardEvent::KEY_DOWN || type == platform::KeyboardEvent::KEY_UP)
                stage->injectKey(type == platform::KeyboardEvent::KEY_DOWN, static_cast<int>(e.x));
            else
                stage->injectMouse(type, e.x, e.y);
        }
        if (f.steps > 0) clock.advance(Engine::STEP_SIZE * f.steps + (engine->acc > 0 ? 0 : 1));
        ASSERT_TRUE(stage->runFrame());
    }

    std::shared_ptr<platform::Sprite> root;
    Engine* engine = nullptr;
    std::vector<std::string> heard;
};

TEST_P(StageInput, EachEdgeReachesItsOwnStep) {
    const InputCase& c = GetParam();
    Engine::screenOffsetX = c.screen.offsetX;
    Engine::screenOffsetY = c.screen.offsetY;
    Engine::screenScaleX = c.screen.scaleX;
    Engine::screenScaleY = c.screen.scaleY;
    ASSERT_EQ(Engine::SCALE, 1);
    run({{}, 1});  // the pointer placed with this mapping
    listen();
    for (const Frame& f : c.frames) run(f);
    EXPECT_EQ(heard, c.heard);
}

const Input::ScreenMapping PLAIN{0, 0, 1, 1};
const Injected MOVE{"mouseMove", 300, 200}, DOWN{"mouseDown", 300, 200}, UP{"mouseUp", 300, 200};
const Injected KEY_DOWN{"keyDown", KEY}, KEY_UP{"keyUp", KEY};

INSTANTIATE_TEST_SUITE_P(
    Input, StageInput,
    ::testing::Values(InputCase{"QuickClick",
                                PLAIN,
                                {{{MOVE, DOWN, UP}, 3}},
                                {"pressed 300,200", "step L110 @300,200", "released 300,200",
                                 "step L001 @300,200", "step @300,200"}},
                      InputCase{"QuickRightAndMiddleClicks",
                                PLAIN,
                                {{{{"rightMouseDown", 300, 200},
                                   {"rightMouseUp", 300, 200},
                                   {"middleMouseDown", 300, 200},
                                   {"middleMouseUp", 300, 200}},
                                  3}},
                                {"step R110 @300,200", "step R001 M110 @300,200", "step M001 @300,200"}},
                      InputCase{"DoubleClick",
                                PLAIN,
                                {{{MOVE, DOWN, UP, DOWN, UP}, 5}},
                                {"pressed 300,200", "step L110 @300,200", "released 300,200",
                                 "step L001 @300,200", "pressed 300,200", "step L110 @300,200",
                                 "released 300,200", "step L001 @300,200", "step @300,200"}},
                      // The release's listener runs when the release is let into the steps.
                      InputCase{
                          "KeyTap",
                          PLAIN,
                          {{{KEY_DOWN, KEY_UP}, 3}},
                          {"key down 38", "step K110 @0,0", "key up 38", "step K001 @0,0", "step @0,0"}},
                      InputCase{"KeyUpAndDownAgain",
                                PLAIN,
                                {{{KEY_DOWN}, 1}, {{KEY_UP, KEY_DOWN}, 2}},
                                {"key down 38", "step K110 @0,0", "key up 38", "step K001 @0,0",
                                 "key down 38", "step K110 @0,0"}},
                      // A move alone is seen from the step after it; a press is seen where it was made.
                      InputCase{"MoveAndClickInOneFrame",
                                PLAIN,
                                {{{{"mouseMove", 100, 100}}, 2}, {{MOVE, DOWN, UP}, 2}},
                                {"step @0,0", "step @100,100", "pressed 300,200", "step L110 @300,200",
                                 "released 300,200", "step L001 @300,200"}},
                      InputCase{"PressThenMoveInOneFrame",
                                PLAIN,
                                {{{MOVE, DOWN, {"mouseMove", 340, 200}}, 2}},
                                {"pressed 300,200", "step L110 @300,200", "step L100 @340,200"}},
                      InputCase{"ClickInAFrameWithoutSteps",
                                PLAIN,
                                {{{MOVE, DOWN, UP}, 0}, {{{"mouseMove", 500, 400}}, 3}},
                                {"pressed 300,200", "step L110 @300,200", "released 300,200",
                                 "step L001 @300,200", "step @500,400"}},
                      InputCase{"KeyTapThenClick",
                                PLAIN,
                                {{{KEY_DOWN, KEY_UP, MOVE, DOWN, UP}, 3}},
                                {"key down 38", "step K110 @0,0", "key up 38", "pressed 300,200",
                                 "step L110 K001 @300,200", "released 300,200", "step L001 @300,200"}},
                      // The press is placed on the game screen as the reset places the pointer.
                      InputCase{"PressMappedToTheGameScreen",
                                {32, 16, 2, 4},
                                {{{{"mouseMove", 96, 216}, {"mouseDown", 96, 216}, {"mouseUp", 96, 216}}, 2}},
                                {"pressed 32,50", "step L110 @32,50", "released 32,50", "step L001 @32,50"}}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
