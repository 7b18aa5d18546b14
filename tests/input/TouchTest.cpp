// Touch points and swipes in the input service: the direction a swipe velocity gives, the later
// of two swipes winning, the one step that sees a swipe, and the touch-point map and count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Input.h"

using platform::TouchEvent;
using zentrel::Input;

namespace {

// Input keeps its state in static members that outlive a test, and the hooks set here capture this
// fixture. Resetting in both start() and TearDown() keeps one test's flags and touch points out of
// the next.
class TouchTest : public ::testing::Test {
protected:
    // The hooks are set before enable(), so that attachTouch's answer is there when touch is set
    // up: true gives multiTouchEnabled and a point map, false gives neither.
    void start(bool touch) {
        Input::resetState();
        Input::Hooks h;
        h.attachToStage = [] { return true; };
        h.attachTouch = [touch] { return touch; };
        h.touchBegan = [this](const TouchEvent& e) {
            seen.push_back("begin " + std::to_string(e.touchPointID));
        };
        h.touchMoved = [this](const TouchEvent& e) {
            seen.push_back("move " + std::to_string(e.touchPointID));
        };
        h.touchEnded = [this](const TouchEvent& e) {
            seen.push_back("end " + std::to_string(e.touchPointID));
        };
        h.swiped = [this] { ++swipes; };
        Input::setHooks(h);
        Input::enable();
    }
    void TearDown() override { Input::resetState(); }

    std::vector<std::string> seen;
    int swipes = 0;
};

}  // namespace

TEST_F(TouchTest, SwipeDirections) {
    start(false);
    struct Case {
        double x, y;
        bool* flag;
        const char* name;
    } cases[] = {
        {3, -3, &Input::swipedUp, "a tie goes to the vertical"},
        {0, 0, &Input::swipedUp, "no movement is up"},
        {-5, 1, &Input::swipedLeft, "left"},
        {5, -1, &Input::swipedRight, "right"},
        {1, 4, &Input::swipedDown, "down"},
    };
    // onSwipe() takes the velocity and update() turns it into a flag. For (5, -1) the horizontal
    // part is larger and positive, so right; for (3, -3) the sizes tie, so the vertical part
    // decides and negative y is up. The sum of 1 also proves that the previous case's flag was
    // cleared.
    for (const Case& c : cases) {
        Input::onSwipe(c.x, c.y);
        Input::update();
        EXPECT_TRUE(*c.flag) << c.name;
        EXPECT_EQ(Input::swipedUp + Input::swipedDown + Input::swipedLeft + Input::swipedRight, 1) << c.name;
    }
}

TEST_F(TouchTest, TheLaterOfTwoSwipesIsSeenByExactlyOneStep) {
    start(false);
    // Both swipes arrive before one update(), so (0, 5) replaces (-5, 0) and the hook runs once
    // for the pair.
    Input::onSwipe(-5, 0);
    Input::onSwipe(0, 5);
    Input::update();
    EXPECT_TRUE(Input::swipedDown);
    EXPECT_FALSE(Input::swipedLeft);
    EXPECT_EQ(swipes, 1);
    // With no new swipe, this step clears the flag and leaves the hook's count alone.
    Input::update();
    EXPECT_FALSE(Input::swipedDown);
    EXPECT_EQ(swipes, 1);
}

TEST_F(TouchTest, TouchPointsAndTheirCount) {
    start(true);
    ASSERT_TRUE(Input::multiTouchEnabled);
    ASSERT_TRUE(Input::multiTouchPoints);
    Input::onTouchBegin(TouchEvent(TouchEvent::TOUCH_BEGIN, 4, 10, 20));
    Input::onTouchBegin(TouchEvent(TouchEvent::TOUCH_BEGIN, 9, 1, 2));
    Input::onTouchMove(TouchEvent(TouchEvent::TOUCH_MOVE, 4, 30, 40));
    EXPECT_EQ(Input::numTouches, 2);
    // The map is keyed by the point's ID as decimal text, and a move replaces the stored position:
    // stageX goes from 10 to 30 while the count stays at 2.
    EXPECT_EQ(Input::multiTouchPoints->at("4").stageX, 30);
    Input::onTouchEnd(TouchEvent(TouchEvent::TOUCH_END, 4, 30, 40));
    EXPECT_EQ(Input::multiTouchPoints->count("4"), 0u);
    EXPECT_EQ(Input::numTouches, 1);
    // An end for a point that was never down still lowers the count.
    Input::onTouchEnd(TouchEvent(TouchEvent::TOUCH_END, 77, 0, 0));
    EXPECT_EQ(Input::numTouches, 0);
    // The hooks run in the order of the events, and the end of the unknown point 77 is passed on
    // as well.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 4", "begin 9", "move 4", "end 4", "end 77"}));
}

TEST_F(TouchTest, WithoutTouchSupportThereIsNoPointMap) {
    start(false);
    EXPECT_FALSE(Input::multiTouchEnabled);
    // The map is an absent optional here, not an empty map, so code must test it before reading
    // it.
    EXPECT_FALSE(Input::multiTouchPoints.has_value());
}
