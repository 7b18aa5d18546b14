// The option setters and what the detailed update path does with them.

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/easing/Linear.h"

namespace tweentest {

TEST_F(TweenTest, SettersStoreTheirValuesAndSwitchTheDetailedPath) {
    Thing t;
    auto a = simple(Actuate::tween(&t, 1, props({{"x", 1}})));
    // Without a count the setter stores -1, which stands for repeating until stopped.
    a->repeat();
    EXPECT_EQ(a->_repeat, -1);
    a->repeat(0);
    EXPECT_EQ(a->_repeat, 0);
    EXPECT_FALSE(a->special) << "repeat alone keeps the plain path";
    a->reverse(false);
    EXPECT_FALSE(a->_reverse);
    EXPECT_TRUE(a->special) << "even a false flag selects the detailed path";
    EXPECT_EQ(a->_ease, Actuate::defaultEase) << "the one shared default";
}

// Each run takes 1 s from 1000 ms, and reflect turns every second run around. The runs therefore
// go 0 to 100 until 2000, back to 0 until 3000 and up to 100 again until 4000. The pass at 5000
// finds the tween finished, so seven passes give six updates.
TEST_F(TweenTest, RepeatWithReflectRunsThereAndBackAndThereAgain) {
    Thing t;
    int repeats = 0, completes = 0, updates = 0;
    Actuate::tween(&t, 1, props({{"x", 100}}))
        ->ease(Linear::easeNone())
        ->repeat(2)
        ->reflect()
        ->onRepeat([&] { ++repeats; })
        ->onComplete([&] { ++completes; })
        ->onUpdate([&] { ++updates; });
    std::vector<double> xs;
    for (int ms : {1250, 2000, 2250, 3000, 3250, 4000, 5000}) {
        at(ms);
        xs.push_back(t.x);
    }
    EXPECT_EQ(xs, (std::vector<double>{25, 100, 75, 0, 25, 100, 100}));
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 6) << "after every update, the repeats and the final one included";
}

TEST_F(TweenTest, RepeatWaitsTheDelayAgainBeforeEachRun) {
    Thing t;
    // The first run moves from 1500 to 2500 ms. The repeat then waits another 0.5 s and moves from
    // 3000 to 4000, which makes 3500 its halfway point. During the wait the target keeps the end
    // value of the run before.
    Actuate::tween(&t, 1, props({{"x", 100}}))->ease(Linear::easeNone())->delay(0.5)->repeat(1);
    at(2500);
    EXPECT_EQ(t.x, 100);
    at(2900);
    EXPECT_EQ(t.x, 100) << "waiting the delay; the run restarted at 2.5 s";
    at(3500);
    EXPECT_EQ(t.x, 50);
}

TEST_F(TweenTest, EndlessRepeatOnlyEndsWhenStopped) {
    Thing t;
    bool completed = false;
    auto a = Actuate::tween(&t, 1, props({{"x", 1}}));
    a->repeat()->onComplete([&] { completed = true; });
    for (int ms = 1100; ms < 20000; ms += 700) at(ms);
    EXPECT_FALSE(completed);
    EXPECT_EQ(simple(a)->_repeat, -1);
    // With its default arguments stop still runs the onComplete callback, which is how an endless
    // tween gets to report its end.
    Actuate::stop(&t);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, ReverseRunsFromTheEndBackToTheStart) {
    Thing t;
    t.x = 10;
    Actuate::tween(&t, 1, props({{"x", 50}}))->ease(Linear::easeNone())->reverse();
    // Reversed, the tween starts at 50 and a quarter of the way back it has covered 10 of the 40
    // units.
    at(1250);
    EXPECT_EQ(t.x, 40);
    at(2000);
    EXPECT_EQ(t.x, 10);
}

TEST_F(TweenTest, SmartRotationTurnsTheShortWay) {
    struct Case {
        double from, to, quarter, end;
    };
    // The turn is brought within half a circle before it is added to the start. From 350 to 10 the
    // difference of -340 becomes +20, so the tween passes 355 and ends at 370, not at 10. From 0
    // to 810 the two full circles drop out and 90 remains.
    const Case cases[] = {{350, 10, 355, 370}, {10, 350, 5, -10}, {0, 720 + 90, 22.5, 90}, {0, 90, 22.5, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Thing t;
        t.rotation = c.from;
        t.x = c.from;
        Actuate::tween(&t, 1, props({{"rotation", c.to}, {"x", c.to}}))
            ->ease(Linear::easeNone())
            ->smartRotation();
        at(1250);
        EXPECT_EQ(t.rotation, c.quarter);
        at(2000);
        EXPECT_EQ(t.rotation, c.end);
        EXPECT_EQ(t.x, c.to) << "only rotation members turn the short way";
        // Ends this case's tween and sets the clock back, so that 1250 and 2000 ms are a quarter
        // and the end for the next case too.
        clear();
        clock.set(1000);
    }
}

TEST_F(TweenTest, SnappingRoundsHalvesUpwards) {
    struct Case {
        double to, atHalf;
    };
    // The halfway values are 2.5, -2.5, 1.5 and -1.5. A half goes towards positive infinity, not
    // away from zero, hence -2 and not -3 for the second.
    for (const Case& c : {Case{5, 3}, Case{-5, -2}, Case{3, 2}, Case{-3, -1}}) {
        Value record = props({{"v", 0}});
        Actuate::tween(record, 1, props({{"v", c.to}}))->ease(Linear::easeNone())->snapping();
        at(1500);
        const Value& v = record.mapRef()->get("v");
        EXPECT_TRUE(v.isInt()) << c.to;
        EXPECT_EQ(v, Value(c.atHalf)) << c.to;
        clear();
        clock.set(1000);
    }
}

TEST_F(TweenTest, SnappingBeyondTheIntRangeStaysAFloat) {
    Value record = props({{"v", 0}});
    Actuate::tween(record, 1, props({{"v", 1e12}}))->ease(Linear::easeNone())->snapping();
    at(1500);
    // Half of 1e12 does not fit a 32-bit integer, so the value keeps its floating-point type
    // instead of overflowing.
    EXPECT_EQ(record.mapRef()->get("v"), Value(5e11));
}

TEST_F(TweenTest, AlphaTweensShowAndHideDisplayObjects) {
    Thing shown;
    shown.display = true;
    shown.visible = false;
    shown.alpha = 0;
    // No driver pass follows before the check: starting the tween is enough to make the object
    // visible.
    Actuate::tween(&shown, 1, props({{"alpha", 1}}));
    EXPECT_TRUE(shown.visible) << "shown when the tween starts";

    Thing hidden;
    hidden.display = true;
    bool visibleInCallback = true;
    Actuate::tween(&hidden, 1, props({{"alpha", 0}}))->onComplete([&] {
        visibleInCallback = hidden.visible;
    });
    at(1500);
    EXPECT_TRUE(hidden.visible);
    at(2000);
    EXPECT_FALSE(hidden.visible) << "hidden when the alpha reached 0";
    EXPECT_FALSE(visibleInCallback) << "hidden before the callbacks run";

    Thing plain;  // not a display object: visibility is left alone
    plain.visible = false;
    Actuate::tween(&plain, 1, props({{"alpha", 1}}));
    EXPECT_FALSE(plain.visible);

    Thing restored;
    restored.display = true;
    restored.visible = false;
    auto a = Actuate::tween(&restored, 1, props({{"alpha", 0.5}}));
    EXPECT_TRUE(restored.visible);
    // Switching the option off after the start has to undo what the start already did to the
    // visibility.
    a->autoVisible(false);
    EXPECT_FALSE(restored.visible) << "the visibility it had is restored";
}

TEST_F(TweenTest, PauseAndResumeShiftTheRestOfTheTween) {
    Thing t;
    bool completed = false;
    auto a = Actuate::tween(&t, 2, props({{"x", 100}}));
    a->ease(Linear::easeNone())->onComplete([&] { completed = true; });
    at(2000);
    Actuate::pause(a);
    at(4000);
    EXPECT_EQ(t.x, 50);
    // Only the clock moves here, without a pass, so resume itself has to measure the pause of 3 s.
    clock.set(5000);
    Actuate::resume(a);
    at(5500);
    EXPECT_EQ(t.x, 75) << "continues from where it stopped";
    at(5999);
    EXPECT_FALSE(completed);
    at(6000);
    EXPECT_TRUE(completed) << "ends 3 s later than planned";
    Actuate::resume(a);  // not paused: nothing moves
    // The offset is the start at 1 s plus the 3 s of pause. Adding the duration of 2 s gives the
    // end at 6 s, and a second resume must not shift it again.
    EXPECT_EQ(simple(a)->timeOffset, 4.0);
}

TEST_F(TweenTest, CallbacksReceiveTheirParameterLists) {
    Thing t;
    ValueList got;
    bool calledWithNone = false;
    Actuate::tween(&t, 1, props({{"x", 1}}))
        ->onComplete(
            [&](const ValueList& args) {
                got = args;
                return Value();
            },
            {Value(1), Value("one")});
    // This tween uses another property of the same target, so it does not displace the first one
    // and both callbacks run at 2000 ms.
    Actuate::tween(&t, 1, props({{"y", 1}}))->onComplete([&](const ValueList& args) {
        calledWithNone = args.empty();
        return Value();
    });
    at(2000);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Value(1));
    EXPECT_EQ(got[1], Value("one"));
    EXPECT_TRUE(calledWithNone);
}

TEST_F(TweenTest, CompleteWithoutEventStillUnloads) {
    Thing t;
    bool called = false;
    auto a = simple(Actuate::tween(&t, 1, props({{"x", 1}})));
    a->onComplete([&] { called = true; });
    // Passing false suppresses the callback, yet the tween is still taken out of its target's
    // library.
    a->complete(false);
    EXPECT_FALSE(called);
    EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u);
    EXPECT_TRUE(a->active) << "complete leaves the running state to its caller";
    // Stopping by target would go through the library, so the actuator itself is passed to clear
    // its running state.
    Actuate::stop(a, Value(), false, false);  // no library reaches it any more
    EXPECT_FALSE(a->active);
}

}  // namespace tweentest
