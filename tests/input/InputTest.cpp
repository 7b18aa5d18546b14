#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "input/Input.h"

using zentrel::Input;
using zentrel::KeyEvent;

namespace {

void down(int code) {
    Input::onKeyDown(KeyEvent{code, 0});
}
void up(int code) {
    Input::onKeyUp(KeyEvent{code, 0});
}

// A fresh service with a stage and recording engine hooks.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::resetState();
        Input::Hooks h;
        h.attachToStage = [this] {
            ++attachCalls;
            return true;
        };
        h.anyKeyPressed = [this](const KeyEvent& e) { anyPressed.push_back(e.keyCode); };
        h.anyKeyReleased = [this](const KeyEvent& e) { anyReleased.push_back(e.keyCode); };
        h.keyStateChanged = [this](const std::string& c, bool p, bool r) {
            keyState.push_back(c + (p ? " pressed" : "") + (r ? " released" : ""));
        };
        h.swiped = [this] { ++swipes; };
        h.screenMapping = [this] { return screen; };
        Input::setHooks(h);
        Input::define("iSHIFT", {16});
        Input::define("iCTRL", {17});
        Input::enable();
    }
    void TearDown() override { Input::resetState(); }

    int attachCalls = 0;
    std::vector<int> anyPressed, anyReleased;
    std::vector<std::string> keyState;
    int swipes = 0;
    Input::ScreenMapping screen;
};

// One simulated fixed step: the events that arrive before it, then what the step reads.
struct Step {
    std::function<void()> events;
    const char* seen;  // "check pressed released" of the probe, as 0/1
};

std::string probe(const std::function<bool()>& c, const std::function<bool()>& p,
                  const std::function<bool()>& r) {
    return std::string(c() ? "1" : "0") + " " + (p() ? "1" : "0") + " " + (r() ? "1" : "0");
}

// Runs the steps, reading the probe in each step and resetting after it, as the frame loop does.
void runTrace(const std::vector<Step>& steps, const std::function<std::string()>& read) {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].events) steps[i].events();
        EXPECT_EQ(read(), steps[i].seen) << "step " << i + 1;
        Input::update();
    }
}

std::string control(const char* name) {
    return probe([=] { return Input::check(name); }, [=] { return Input::pressed(name); },
                 [=] { return Input::released(name); });
}

std::string code(int c) {
    return probe([=] { return Input::check(c); }, [=] { return Input::pressed(c); },
                 [=] { return Input::released(c); });
}

TEST_F(InputTest, KeyEdgesAreSeenByExactlyTheNextStep) {
    Input::define("up", {38});
    // check pressed released of "up"
    runTrace(
        {
            // Press and release between two steps: the press is seen held, the release next.
            {[] { down(38), up(38); }, "1 1 0"},
            {nullptr, "0 0 1"},
            {nullptr, "0 0 0"},
            {[] { down(38); }, "1 1 0"},
            {[] { down(38); }, "1 0 0"},  // auto-repeat: held, no new edge
            {nullptr, "1 0 0"},
            {[] { up(38); }, "0 0 1"},
            {nullptr, "0 0 0"},
            {[] { up(38); }, "0 0 0"},  // up without down records nothing
        },
        [] { return control("up"); });
    EXPECT_EQ(anyPressed, (std::vector<int>{38, 38, 38}));  // repeats included
    EXPECT_EQ(anyReleased, (std::vector<int>{38, 38, 38}));
}

TEST_F(InputTest, ControlWithTwoKeysIsHeldWhileEitherIs) {
    Input::define("the menu", {32, 13});
    runTrace(
        {
            {[] { down(32); }, "1 1 0"},
            {[] { down(13); }, "1 1 0"},  // the second key's press is an edge of its own
            {[] { up(32); }, "1 0 1"},    // still held through the other key
            {nullptr, "1 0 0"},
            {[] { up(13); }, "0 0 1"},
            {[] { down(13), up(13), down(32); }, "1 1 0"},  // 13's release waits, 32 behind it
            {nullptr, "1 1 1"},
        },
        [] { return control("the menu"); });
}

TEST_F(InputTest, AnyKeyControlAndNegativeCodes) {
    Input::define("anything", {-1});
    runTrace(
        {
            {nullptr, "0 0 0 | 0 0 0"},
            {[] { down(70); }, "1 1 0 | 1 1 0"},
            {[] { down(71); }, "1 1 0 | 1 1 0"},
            {[] { up(70); }, "1 0 1 | 1 0 1"},
            {[] { up(71); }, "0 0 1 | 0 0 1"},
            {nullptr, "0 0 0 | 0 0 0"},
        },
        // the control [-1] | the code -1
        [] { return control("anything") + " | " + code(-1); });
}

TEST_F(InputTest, ResetOverwritesEveryEdgeOfTheStep) {
    // Many edges in one step, fewer in the next: none of the first step's codes may linger.
    runTrace(
        {
            {[] {
                 for (int c = 65; c < 70; ++c) down(c);
             },
             "1 1 0"},
            {[] { down(80); }, "1 0 0"},
            {[] {
                 for (int c = 65; c < 70; ++c) up(c);
             },
             "0 0 1"},
            {[] { up(80); }, "0 0 0"},
        },
        [] { return code(67); });
    EXPECT_FALSE(Input::pressed(80));
}

TEST_F(InputTest, UndefinedControlsAndIgnoredCodes) {
    down(38);
    EXPECT_FALSE(Input::check("never defined"));
    EXPECT_FALSE(Input::pressed("never defined"));
    EXPECT_FALSE(Input::released("never defined"));
    EXPECT_FALSE(Input::check(100000));  // far beyond the key table

    down(7001);
    EXPECT_EQ(Input::lastKey, 7001);
    EXPECT_FALSE(Input::check(7001));
    EXPECT_FALSE(Input::pressed(7001));
    up(7001);
    EXPECT_FALSE(Input::released(7001));
    EXPECT_EQ(anyPressed, (std::vector<int>{38}));  // ignored codes reach no listener
    EXPECT_TRUE(anyReleased.empty());

    down(7000);  // the last tracked code
    EXPECT_TRUE(Input::check(7000));
    down(-3);  // not a key code: recorded as the latest key only
    EXPECT_EQ(Input::lastKey, -3);
    EXPECT_TRUE(Input::check(38));
}

TEST_F(InputTest, TypedText) {
    // Each tap's release waits for a later step, and the keys after it behind it: flush() lets
    // them all in, in order.
    down(72), up(72), down(73), up(73);  // "HI"
    down(32), up(32), down(49), up(49);  // " 1"
    down(16), up(16), down(37), up(37);  // shift and arrows type nothing
    EXPECT_EQ(Input::keyString, "H");
    Input::flush();
    EXPECT_EQ(Input::keyString, "HI 1");
    down(8), up(8);
    EXPECT_EQ(Input::keyString, "HI ");
    Input::flush();

    Input::keyString.clear();
    down(8);
    EXPECT_EQ(Input::keyString, "");  // backspace on empty text stays empty
    up(8);
    Input::flush();

    down(65);  // auto-repeat appends once per repeated event
    down(65);
    down(65);
    up(65);
    EXPECT_EQ(Input::keyString, "AAA");

    Input::keyString.clear();
    std::string typed;
    for (int i = 0; i < 150; ++i) {
        int c = 65 + i % 26;
        typed += static_cast<char>(c);
        down(c), up(c);
    }
    Input::flush();
    EXPECT_EQ(Input::keyString.size(), 101u);
    EXPECT_EQ(Input::keyString, typed.substr(150 - 101));
}

TEST_F(InputTest, MouseButtonAndWheelEdges) {
    auto left = [] {
        return std::string(Input::mouseDown ? "1" : "0") + (Input::mouseUp ? "1" : "0") +
               (Input::mousePressed ? "1" : "0") + (Input::mouseReleased ? "1" : "0") + " wheel " +
               std::to_string(Input::mouseWheelDelta);
    };
    // down up pressed released, then the wheel delta
    runTrace(
        {
            {nullptr, "0000 wheel 0"},
            // A quick click: the step sees the button down, the next one sees it go up.
            {[] { Input::onMouseDown(5, 5), Input::onMouseUp(5, 5); }, "1010 wheel 0"},
            {nullptr, "0101 wheel 0"},
            {nullptr, "0100 wheel 0"},
            {[] { Input::onMouseDown(5, 5); }, "1010 wheel 0"},
            {[] { Input::onMouseDown(5, 5), Input::onMouseWheel(-3); }, "1000 wheel -3"},  // focus loss
            {[] { Input::onMouseWheel(2), Input::onMouseWheel(1); }, "1000 wheel 1"},
            {[] { Input::onMouseUp(5, 5); }, "0101 wheel 0"},
            {nullptr, "0100 wheel 0"},
        },
        left);
    EXPECT_TRUE(Input::mouseWheel);  // set by the wheel, never cleared

    Input::onRightMouseDown(0, 0);
    Input::onMiddleMouseDown(0, 0);
    Input::onMiddleMouseUp(0, 0);  // waits: the press is still this step's edge
    EXPECT_TRUE(Input::rightMouseDown && Input::rightMousePressed && !Input::rightMouseReleased);
    EXPECT_TRUE(Input::middleMouseDown && !Input::middleMouseUp && Input::middleMousePressed &&
                !Input::middleMouseReleased);
    EXPECT_FALSE(Input::mousePressed);  // the buttons keep separate flags
    Input::update();
    EXPECT_TRUE(Input::rightMouseDown);
    EXPECT_FALSE(Input::rightMousePressed || Input::middleMousePressed);
    EXPECT_TRUE(!Input::middleMouseDown && Input::middleMouseUp && Input::middleMouseReleased);
}

TEST_F(InputTest, MousePositionIsMappedToGamePixelsAtTheReset) {
    screen = {100, 20, 2.0, 4.0};
    Input::onMouseMove(300, 60);
    EXPECT_EQ(Input::mouseX, 0);  // a step sees the position of the previous reset
    Input::update();
    EXPECT_DOUBLE_EQ(Input::mouseX, 100);
    EXPECT_DOUBLE_EQ(Input::mouseY, 10);

    Input::onMouseDown(50, 20);  // a button edge is seen where it happened, at once
    EXPECT_DOUBLE_EQ(Input::mouseX, -25);
    EXPECT_DOUBLE_EQ(Input::mouseY, 0);
    Input::onMouseMove(60, 20);  // a move after it waits for the reset
    EXPECT_DOUBLE_EQ(Input::mouseX, -25);
    Input::update();
    EXPECT_DOUBLE_EQ(Input::mouseX, -20);
    Input::onMouseDown(50, 20);  // held already: no edge, so a plain move
    EXPECT_DOUBLE_EQ(Input::mouseX, -20);
    Input::update();
    EXPECT_DOUBLE_EQ(Input::mouseX, -25);
    EXPECT_DOUBLE_EQ(Input::mouseY, 0);

    screen = {0, 0, 0.0, 1.0};  // an unsized screen keeps the last x instead of dividing by 0
    Input::onMouseMove(8, 9);
    Input::update();
    EXPECT_DOUBLE_EQ(Input::mouseX, -25);
    EXPECT_DOUBLE_EQ(Input::mouseY, 9);
}

// A step sees one pointer position: a button edge made elsewhere than this step's button edges
// waits for the next step, with what comes after it.
TEST_F(InputTest, AButtonEdgeAwayFromTheStepsButtonEdgesWaits) {
    auto seen = [] {
        return std::string(Input::mousePressed ? "L" : "-") + (Input::rightMousePressed ? "R" : "-") +
               (Input::middleMousePressed ? "M" : "-") + " @" + std::to_string(std::lround(Input::mouseX));
    };
    Input::onMouseDown(10, 0);
    Input::onRightMouseDown(10, 0);  // the same place: the same step
    Input::onMiddleMouseDown(40, 0);
    Input::onMouseWheel(3);  // behind the waiting press
    EXPECT_EQ(seen(), "LR- @10");
    EXPECT_EQ(Input::mouseWheelDelta, 0);
    Input::update();
    EXPECT_EQ(seen(), "--M @40");
    EXPECT_EQ(Input::mouseWheelDelta, 3);
    Input::update();
    EXPECT_EQ(seen(), "--- @40");
}

// While the buttons are held, a click waits with every event after it, and once the hold ends it
// reaches the steps as a click made then would: the press in one step, the release in the next.
// A scene's teardown ends a hold.
TEST_F(InputTest, HeldButtonsWaitAndComeInOrderOnceTheHoldEnds) {
    auto seen = [] {
        return std::string(Input::mouseDown ? "D" : "-") + (Input::mousePressed ? "P" : "-") +
               (Input::mouseReleased ? "R" : "-") + (Input::pressed(65) ? "A" : "-");
    };
    Input::holdButtons(true);
    Input::onMouseDown(5, 7);
    Input::onMouseUp(5, 7);
    down(65);  // behind the waiting click
    EXPECT_EQ(seen(), "----");
    Input::update();
    Input::update();
    EXPECT_EQ(seen(), "----");
    Input::holdButtons(false);
    Input::update();
    EXPECT_EQ(seen(), "DP--");
    Input::update();
    EXPECT_EQ(seen(), "--RA");
    Input::update();
    EXPECT_EQ(seen(), "----");

    Input::holdButtons(true);
    Input::onMouseDown(5, 7);
    Input::flush();
    EXPECT_FALSE(Input::buttonsHeld());
    EXPECT_TRUE(Input::mouseDown);
}

// The teardown's reset: what waits is applied, its listeners run, and no edge is left.
TEST_F(InputTest, FlushAppliesEveryWaitingEventAndLeavesNoEdge) {
    down(38), up(38), down(65);
    Input::onMouseDown(5, 7);
    Input::onMouseUp(5, 7);
    Input::onMouseDown(9, 7);
    Input::onMouseMove(30, 40);
    Input::flush();
    EXPECT_FALSE(Input::check(38) || Input::pressed(38) || Input::released(38));
    EXPECT_TRUE(Input::check(65));
    EXPECT_FALSE(Input::pressed(65));
    EXPECT_TRUE(Input::mouseDown);
    EXPECT_FALSE(Input::mousePressed || Input::mouseReleased);
    EXPECT_DOUBLE_EQ(Input::mouseX, 30);
    EXPECT_DOUBLE_EQ(Input::mouseY, 40);
    EXPECT_EQ(anyPressed, (std::vector<int>{38, 65}));
    EXPECT_EQ(anyReleased, (std::vector<int>{38}));
    Input::update();
    EXPECT_FALSE(Input::mousePressed || Input::pressed(65));  // nothing was left waiting
}

TEST_F(InputTest, EnableWaitsForAStageAndRunsOnce) {
    EXPECT_TRUE(Input::isEnabled());
    Input::enable();
    EXPECT_EQ(attachCalls, 1);

    Input::resetState();
    bool stage = false;
    int calls = 0;
    Input::Hooks h;
    h.attachToStage = [&] {
        ++calls;
        return stage;
    };
    Input::setHooks(h);
    Input::enable();
    EXPECT_FALSE(Input::isEnabled());
    stage = true;
    Input::enable();
    Input::enable();
    EXPECT_TRUE(Input::isEnabled());
    EXPECT_EQ(calls, 2);
}

TEST_F(InputTest, SimulatedKeysUseTheControlsFirstKey) {
    Input::define("up", {38, 87});
    Input::simulateKeyPress("up");
    EXPECT_TRUE(Input::check(38));
    EXPECT_TRUE(Input::pressed("up"));
    EXPECT_FALSE(Input::check(87));
    EXPECT_EQ(Input::lastKey, 38);
    Input::update();
    Input::simulateKeyRelease("up");
    EXPECT_TRUE(Input::released("up"));
    EXPECT_FALSE(Input::check("up"));
    EXPECT_EQ(keyState, (std::vector<std::string>{"up pressed", "up released"}));
    EXPECT_EQ(anyPressed, (std::vector<int>{38}));

    // A release that waits runs the control's key-state listeners when it is applied.
    Input::update();
    Input::simulateKeyPress("up");
    Input::simulateKeyRelease("up");
    EXPECT_TRUE(Input::check("up"));
    EXPECT_EQ(keyState.size(), 3u);
    Input::update();
    EXPECT_TRUE(Input::released("up"));
    EXPECT_EQ(keyState, (std::vector<std::string>{"up pressed", "up released", "up pressed", "up released"}));

    Input::simulateKeyPress("not a control");
    Input::define("any", {-1});
    Input::simulateKeyPress("any");  // code -1: no key state, no crash
    EXPECT_FALSE(Input::check(-1));
    EXPECT_EQ(keyState.size(), 5u);
}

TEST_F(InputTest, SwipeIsPublishedForOneStep) {
    Input::update();
    EXPECT_FALSE(Input::swipedLeft);  // nothing pending at start
    EXPECT_EQ(swipes, 0);

    Input::swipeDirection = 2;
    Input::update();
    EXPECT_TRUE(Input::swipedUp);
    EXPECT_FALSE(Input::swipedLeft || Input::swipedRight || Input::swipedDown);
    EXPECT_EQ(Input::swipeDirection, -1);
    EXPECT_EQ(swipes, 1);
    Input::update();
    EXPECT_FALSE(Input::swipedUp);
    EXPECT_EQ(swipes, 1);
}

TEST_F(InputTest, AccelerometerIsCopiedWhenPresent) {
    Input::hooks().readAccelerometer = [](double& x, double& y, double& z) {
        x = 0.5, y = -1, z = 9.8;
        return true;
    };
    Input::update();
    EXPECT_DOUBLE_EQ(Input::accelX, 0.5);
    EXPECT_DOUBLE_EQ(Input::accelZ, 9.8);
    Input::hooks().readAccelerometer = [](double&, double&, double&) { return false; };
    Input::update();
    EXPECT_DOUBLE_EQ(Input::accelY, -1);
}

TEST(InputIndexOf, FindsTheFirstEqualEntry) {
    EXPECT_EQ(Input::indexOf({3, 5, 5}, 5), 1);
    EXPECT_EQ(Input::indexOf({3, 5}, 4), -1);
    EXPECT_EQ(Input::indexOf({}, 0), -1);
}

}  // namespace
