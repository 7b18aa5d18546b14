// The gesture recogniser on a real stage: taps, long presses, the move tolerance, swipes and
// their velocity, leaving the owner, two-finger pinches and rotations, the plain renaming of
// TOUCH_POINT mode, and the stock handler moving its owner.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "input/QuorGestureAgent.h"
#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

using namespace zentrel;
using platform::MouseEvent;
using platform::TouchEvent;

namespace {

// Fixture that puts one sprite on the test stage and drives a gesture agent attached to it under a
// fake clock. make() creates the agent and the recorders, mouse() and touch() feed it timed input,
// and the tests compare what landed in seen and events. The agent gets a raw pointer to owner, so
// the sprite has to outlive it.
class GestureTest : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        clock.install();
        // Static state of the class, computed after the base SetUp because it depends on the stage
        // size.
        QuorGestureAgent::init();  // the tolerance from this 864 × 480 stage
        owner = std::make_shared<platform::Sprite>();
        stage->addChild(owner);
    }
    void TearDown() override {
        // The agent goes first, while its owner and the stage still exist. Actuate is shared
        // between tests, so it is reset before the next one starts.
        agent.reset();
        motion::Actuate::reset();
        StageTest::TearDown();
    }
    // Call once per test: a second call would add a second set of recorders to the same owner and
    // record events twice.
    void make(int mode) {
        agent = std::make_unique<QuorGestureAgent>(owner.get(), mode);
        for (const char* type :
             {QuorGestureEvent::TOUCH_BEGIN, QuorGestureEvent::TOUCH_MOVE, QuorGestureEvent::TOUCH_ROLL_OUT,
              QuorGestureEvent::GESTURE_TAP, QuorGestureEvent::GESTURE_LONG_PRESS,
              QuorGestureEvent::GESTURE_PAN, QuorGestureEvent::GESTURE_SWIPE, QuorGestureEvent::GESTURE_BEGIN,
              QuorGestureEvent::GESTURE_PINCH, QuorGestureEvent::GESTURE_ROTATION,
              QuorGestureEvent::GESTURE_END})
            owner->addEventListener(type, [this](platform::Event& e) {
                // The cast is unchecked, so the list above may only hold types that are dispatched
                // as QuorGestureEvent.
                auto& g = static_cast<QuorGestureEvent&>(e);
                seen.push_back(g.type);
                // Stored by value, so a test can still inspect the event after its dispatch has
                // ended.
                events.push_back(g);
            });
    }
    // A mouse event on the owner at time `ms`.
    void mouse(const char* type, double x, double y, int ms, bool buttonDown = true) {
        // Times are absolute, not steps, and are set before the dispatch so that the handlers
        // already read the new time.
        clock.set(ms);
        MouseEvent e(type, x, y);
        e.buttonDown = buttonDown;
        owner->dispatchEvent(e);
    }
    // Hands the event straight to the agent, while mouse() goes through the owner's listeners.
    void touch(const char* type, int id, double x, double y, int ms) {
        clock.set(ms);
        TouchEvent e(type, id, x, y);
        agent->onTouch(e);
    }

    platform::FakeClock clock{0};
    std::shared_ptr<platform::Sprite> owner;
    std::unique_ptr<QuorGestureAgent> agent;
    std::vector<std::string> seen;
    std::vector<QuorGestureEvent> events;
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(GestureTest, TapsPansAndTheMoveTolerance) {
    make(QuorGestureAgent::GESTURE);
    // A squared distance, so offsets are compared without a root: the limit lies at about 7.9 px,
    // between the 7 px and 8 px moves below.
    EXPECT_NEAR(QuorGestureAgent::moveToleSqr, 62.52, 0.01);
    mouse("mouseDown", 100, 100, 0);
    mouse("mouseMove", 107, 100, 10);  // 49 < 62.52: jitter
    mouse("mouseUp", 107, 100, 20);
    // The 7 px move left no pan behind, so the release still counts as a tap.
    EXPECT_EQ(seen, (Seen{QuorGestureEvent::GESTURE_TAP}));
    EXPECT_EQ(agent->state, QuorGestureAgent::READY);

    seen.clear();
    mouse("mouseDown", 100, 100, 100);
    mouse("mouseMove", 108, 100, 110);  // 64: pans
    ASSERT_EQ(seen, (Seen{QuorGestureEvent::GESTURE_PAN}));
    // The pan carries the offset from the press, 108 - 100, not the pointer position.
    EXPECT_EQ(events.back().point()->x, 8);
    EXPECT_EQ(agent->state, QuorGestureAgent::MOVE);
    // A move with the button up is ignored.
    mouse("mouseMove", 200, 100, 120, false);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GestureTest, LongPressAfterASecondHeldStill) {
    make(QuorGestureAgent::GESTURE);
    mouse("mouseDown", 50, 50, 0);
    clock.set(900);
    // No frame loop runs here, so the test calls the frame handler by hand; setting the clock
    // alone would not fire the long press.
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_TRUE(seen.empty());
    clock.set(1100);
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_EQ(seen, (Seen{QuorGestureEvent::GESTURE_LONG_PRESS}));
    mouse("mouseUp", 50, 50, 1200);
    EXPECT_EQ(seen.size(), 1u);  // the release sends nothing
}

TEST_F(GestureTest, SwipesNeedTwoMovesAndAQuickRelease) {
    struct Case {
        const char* name;
        std::vector<int> moves;  // x of each move, 20 ms apart from the press at x 0
        int releaseAfter;        // ms after the last move
        bool swipe;
    };
    // The first case presses at 10000, moves at 10020, 10040 and 10060 and lets go at 10065. The
    // second differs only in the 150 ms wait, the third only in having one move, so each failing
    // condition is tested alone.
    const std::vector<Case> cases = {
        {"quick release", {10, 20, 30}, 5, true},
        {"late release", {10, 20, 30}, 150, false},
        {"a single move", {10}, 5, false},
    };
    make(QuorGestureAgent::GESTURE);
    int t = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        events.clear();
        mouse("mouseDown", 0, 200, t);
        for (int x : c.moves) mouse("mouseMove", x, 200, t += 20);
        mouse("mouseUp", c.moves.back(), 200, t += c.releaseAfter);
        // The swipe follows the pans of the same drag, hence the look at the last entry; the empty
        // check guards back().
        const bool swiped = !seen.empty() && seen.back() == QuorGestureEvent::GESTURE_SWIPE;
        EXPECT_EQ(swiped, c.swipe);
        if (swiped) {
            // From the press to the second move: 20 px in 40 ms, times 0.25.
            EXPECT_NEAR(events.back().point()->x, 125, 1e-9);
            EXPECT_NEAR(events.back().point()->y, 0, 1e-9);
        }
        // Holds for all three cases: the agent is ready again whether or not the release made a
        // swipe.
        EXPECT_EQ(agent->state, QuorGestureAgent::READY);
        // Keeps the cases a second apart, so no press falls close to the release before it.
        t += 1000;
    }
}

TEST_F(GestureTest, LeavingTheOwnerWhileDraggingEndsTheGesture) {
    make(QuorGestureAgent::GESTURE);
    mouse("mouseDown", 0, 200, 0);
    mouse("mouseMove", 10, 200, 20);
    mouse("mouseMove", 20, 200, 40);
    mouse("mouseMove", 30, 200, 60);
    // There is no mouseUp: leaving 5 ms after the last move ends the drag like the quick release
    // does, swipe included.
    mouse("mouseOut", 30, 200, 65);
    EXPECT_EQ(seen.back(), QuorGestureEvent::GESTURE_SWIPE);
    EXPECT_EQ(agent->state, QuorGestureAgent::READY);
}

TEST_F(GestureTest, TwoFingersPinchAndTurn) {
    make(QuorGestureAgent::GESTURE);
    touch("touchBegin", 1, 100, 100, 0);
    touch("touchBegin", 2, 200, 100, 10);  // from BEGIN: no event
    EXPECT_EQ(agent->state, QuorGestureAgent::TWO_FINGER_MOVE);
    // The distance to finger 1 grows from 100 to 200, which gives the factor 2; the angle stays,
    // so no rotation is sent.
    touch("touchMove", 2, 300, 100, 20);  // twice as far, same direction
    ASSERT_EQ(seen, (Seen{QuorGestureEvent::GESTURE_PINCH}));
    EXPECT_DOUBLE_EQ(events.back().number(), 2);
    EXPECT_EQ(events.back().stageX, 150);  // the midpoint of the other finger and the earlier one
    // The line between the fingers turns from (200, 0) to (0, 200). Its length is still 200, and
    // no pinch follows, so the factor is measured against the previous move and not against the
    // start.
    touch("touchMove", 2, 100, 300, 30);   // a quarter turn at the same distance
    ASSERT_EQ(seen.back(), QuorGestureEvent::GESTURE_ROTATION);
    EXPECT_NEAR(events.back().number(), M_PI / 2, 1e-12);
    touch("touchMove", 3, 0, 0, 40);  // a third finger is ignored
    EXPECT_EQ(seen.size(), 2u);
    // One finger lifting is enough to end the gesture, although finger 2 never sent an end.
    touch("touchEnd", 1, 100, 100, 50);
    EXPECT_EQ(seen.back(), QuorGestureEvent::GESTURE_END);
    EXPECT_EQ(agent->state, QuorGestureAgent::READY);
}

TEST_F(GestureTest, TouchPointModeRenamesPointerEvents) {
    make(QuorGestureAgent::TOUCH_POINT);
    mouse("mouseMove", 5, 5, 0, false);
    EXPECT_TRUE(seen.empty());
    // No press came before and no tolerance applies in this mode; a held button is all the move
    // needs.
    mouse("mouseMove", 5, 5, 10, true);
    mouse("rollOut", 5, 5, 20, true);
    EXPECT_EQ(seen, (Seen{QuorGestureEvent::TOUCH_MOVE, "quor_touch_roll_in"}));
    EXPECT_EQ(events[0].toString(), "quor_touch_move(0): local=(5,5), stage=(5,5), extra=null");
}

TEST_F(GestureTest, TheStockHandlerPansTheOwner) {
    make(QuorGestureAgent::GESTURE);
    // Added beside the recorder from make(), so both listeners receive the pan.
    owner->addEventListener(QuorGestureEvent::GESTURE_PAN, agent->getHandler(QuorGestureAgent::PAN_X));
    mouse("mouseDown", 0, 0, 0);
    mouse("mouseMove", 20, 30, 10);
    EXPECT_EQ(owner->x, 20);
    EXPECT_EQ(owner->y, 0);  // PAN_X only
    // The owner already stands at x 20, yet 4 stays 4: an offset is converted, not a position.
    EXPECT_EQ(QuorGestureAgent::localOffset(*owner, {4, 6}).x, 4);
}
