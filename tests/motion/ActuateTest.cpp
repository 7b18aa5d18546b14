// The facade: overwrite, stop by name, by actuator and with complete/sendEvent, apply,
// libraries, reset, pause and resume by target.

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/easing/Linear.h"

namespace tweentest {

// With no target, neither call may leave an entry behind. This differs from stopping a real target
// that was never tweened, which does register an empty library.
TEST_F(TweenTest, AbsentTargetGivesNoTween) {
    EXPECT_EQ(Actuate::tween(nullptr, 1, props({{"x", 1}})), nullptr);
    Actuate::stop(TweenTarget());
    EXPECT_TRUE(Actuate::targetLibraries.empty());
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceAndCompletesWhenTheCallbackIsAttached) {
    Thing t;
    int completed = 0;
    // The value is written inside the call and the tween never joins the running list, so there is
    // no later pass to report completion; attaching the callback does it instead.
    auto a = Actuate::tween(&t, 0, props({{"x", 5}}));
    EXPECT_EQ(t.x, 5);
    EXPECT_FALSE(running(a));
    ASSERT_EQ(Actuate::targetLibraries.count(&t), 1u) << "apply's stop registered an empty library";
    EXPECT_TRUE(Actuate::targetLibraries[&t].empty());
    a->onComplete([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u) << "unloading forgets the empty library";
}

TEST_F(TweenTest, OverwriteStopsEveryTweenSharingANameWholeAndSilently) {
    Thing t;
    int callbacks = 0;
    auto xy = Actuate::tween(&t, 2, props({{"x", 100}, {"y", 100}}));
    xy->ease(Linear::easeNone())->onComplete([&] { ++callbacks; })->onUpdate([&] { ++callbacks; });
    auto alpha = Actuate::tween(&t, 2, props({{"alpha", 0}}));
    alpha->ease(Linear::easeNone());
    // The tween began at 1000 ms and lasts 2 s, so this is halfway: y is 50 of 100.
    at(2000);
    EXPECT_EQ(t.y, 50);
    // The pass above has already run the update callback, so the count restarts here to catch only
    // calls caused by the overwrite or made after it.
    callbacks = 0;
    auto x = Actuate::tween(&t, 2, props({{"x", 0}}));
    EXPECT_FALSE(simple(xy)->active);
    EXPECT_TRUE(simple(alpha)->active) << "shares no name";
    // 1.5 s of 2 s have passed for alpha, which goes from 1 to 0 and so stands at 0.25.
    at(2500);
    EXPECT_EQ(t.y, 50) << "y stopped with x";
    EXPECT_EQ(t.alpha, 0.25);
    EXPECT_EQ(callbacks, 0);
    // The stopped tween has left the library; the survivors keep the order in which they were
    // started.
    const auto& library = Actuate::getLibrary(&t);
    ASSERT_EQ(library.size(), 2u);
    EXPECT_EQ(library[0].get(), alpha.get());
    EXPECT_EQ(library[1].get(), x.get());
    Actuate::stop(&t);
    EXPECT_FALSE(simple(x)->active);
    EXPECT_FALSE(simple(alpha)->active);
}

// Stopping the target's only tween empties its library. The new tween must still end up filed
// under the target, or later calls to stop by target would miss it.
TEST_F(TweenTest, OverwriteReRegistersALibraryItEmptied) {
    Thing t;
    Actuate::tween(&t, 2, props({{"x", 100}}));
    auto second = Actuate::tween(&t, 2, props({{"x", 0}}));
    ASSERT_EQ(Actuate::targetLibraries.count(&t), 1u);
    ASSERT_EQ(Actuate::getLibrary(&t).size(), 1u);
    EXPECT_EQ(Actuate::getLibrary(&t)[0].get(), second.get());
}

// The three tweens are started with overwrite off, since x and alpha+x share a name and the later
// one would otherwise stop the earlier.
TEST_F(TweenTest, StopSelectsTweensByName) {
    struct Case {
        const char* label;
        Value names;
        std::vector<bool> stillActive;  // x, y, alpha+x tweens
    };
    // A tween is stopped when any one of its names matches: the list with alpha also stops the
    // alpha+x tween. A record selects by its keys, so the 0 given for y plays no part, and an
    // empty Value selects everything.
    const Case cases[] = {
        {"one name", Value("x"), {false, true, false}},
        {"list of names", Value::list({Value("y"), Value("alpha")}), {true, false, false}},
        {"record", Actuate::properties({{"y", 0}}), {true, false, true}},
        {"no name matches", Value("rotation"), {true, true, true}},
        {"all", Value(), {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Thing t;
        auto x = Actuate::tween(&t, 1, props({{"x", 1}}), false);
        auto y = Actuate::tween(&t, 1, props({{"y", 1}}), false);
        auto both = Actuate::tween(&t, 1, props({{"alpha", 0}, {"x", 2}}), false);
        Actuate::stop(&t, c.names);
        EXPECT_EQ(simple(x)->active, c.stillActive[0]);
        EXPECT_EQ(simple(y)->active, c.stillActive[1]);
        EXPECT_EQ(simple(both)->active, c.stillActive[2]);
        // This comes before t goes out of scope: in the "no name matches" round all three tweens
        // are still active and point at it.
        clear();
    }
}

// Both tweens move x on the same target, so stopping by name or by target could not tell them
// apart; only the actuator itself can.
TEST_F(TweenTest, StopGivenAnActuatorStopsOnlyThatOne) {
    Thing t;
    auto a = Actuate::tween(&t, 1, props({{"x", 1}}), false);
    auto b = Actuate::tween(&t, 1, props({{"x", 2}}), false);
    Actuate::stop(a);
    EXPECT_FALSE(simple(a)->active);
    EXPECT_TRUE(simple(b)->active);
    ASSERT_EQ(Actuate::getLibrary(&t).size(), 1u);
}

TEST_F(TweenTest, StopCompleteAndSendEvent) {
    struct Case {
        bool complete, sendEvent;
        double x;
        std::vector<std::string> calls;
    };
    // The two flags act independently: complete decides whether x jumps to its end value 100 or
    // stays at the halfway 50, and sendEvent alone decides whether the callbacks run, update
    // before complete.
    const Case cases[] = {
        {true, false, 100, {}},
        {false, true, 50, {"update", "complete"}},
        {true, true, 100, {"update", "complete"}},
        {false, false, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.complete) + std::to_string(c.sendEvent));
        Thing t;
        std::vector<std::string> calls;
        auto a = Actuate::tween(&t, 2, props({{"x", 100}}));
        a->ease(Linear::easeNone());
        at(2000);
        // The callbacks are attached after the halfway pass, so the list holds only what stop
        // itself triggers.
        a->onUpdate([&] { calls.push_back("update"); })->onComplete([&] { calls.push_back("complete"); });
        Actuate::stop(&t, Value(), c.complete, c.sendEvent);
        EXPECT_EQ(t.x, c.x);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u);
        // This is when the tween would have ended on its own. The pass must drop the stopped entry
        // without writing x or calling back again.
        at(3000);
        EXPECT_FALSE(running(a)) << "dropped at the next pass";
        EXPECT_EQ(t.x, c.x);
        clear();
        // The clock goes back to the start time, so that 2000 is again halfway for the next
        // round's tween.
        clock.set(1000);
    }
}

// The update callback records alpha as 1 although apply sets it to 0, which proves that the shared
// tween is stopped, with its callbacks, before the new value is written.
TEST_F(TweenTest, ApplyStopsSharedTweensWithTheirCallbacksThenWrites) {
    Thing t;
    std::vector<std::string> calls;
    Actuate::tween(&t, 2, props({{"alpha", 1}, {"x", 50}}))
        ->onUpdate([&] { calls.push_back("update alpha " + std::to_string(t.alpha)); })
        ->onComplete([&] { calls.push_back("complete"); });
    auto y = Actuate::tween(&t, 2, props({{"y", 50}}));
    Actuate::apply(&t, props({{"alpha", 0}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"update alpha 1.000000", "complete"}));
    EXPECT_EQ(t.alpha, 0);
    EXPECT_TRUE(simple(y)->active);
}

// A tweened value becomes a double, but apply must pass strings through and keep an integer an
// integer.
TEST_F(TweenTest, ApplyWritesValuesUnconverted) {
    Value record = props({{"name", "old"}, {"x", 1}});
    Actuate::apply(record, props({{"name", "new"}, {"x", 2}}));
    EXPECT_EQ(record.mapRef()->get("name"), Value("new"));
    EXPECT_TRUE(record.mapRef()->get("x").isInt());
}

TEST_F(TweenTest, LibrariesEmptyOutAsTweensComplete) {
    Thing a, b, never;
    Actuate::tween(&a, 1, props({{"x", 1}}));
    Actuate::tween(&a, 2, props({{"y", 1}}));
    Actuate::tween(&b, 1, props({{"x", 1}}));
    // At 2000 the two 1 s tweens are done. The library of a still holds its 2 s tween, while that
    // of b has lost its last one and is gone.
    at(2000);
    EXPECT_EQ(Actuate::targetLibraries.count(&a), 1u);
    EXPECT_EQ(Actuate::targetLibraries.count(&b), 0u);
    at(3000);
    EXPECT_EQ(Actuate::targetLibraries.count(&a), 0u);
    Actuate::stop(&never);
    ASSERT_EQ(Actuate::targetLibraries.count(&never), 1u);
    EXPECT_TRUE(Actuate::targetLibraries[&never].empty());
}

// The library is only an index by target; the running list drives the tween on its own. Finishing
// a tween that is no longer filed must not bring the library back.
TEST_F(TweenTest, UnloadForTargetForgetsButKeepsRunning) {
    Thing t;
    bool completed = false;
    Actuate::tween(&t, 1, props({{"x", 10}}))->onComplete([&] { completed = true; });
    Actuate::unloadForTarget(&t);
    EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u);
    at(2000);
    EXPECT_EQ(t.x, 10);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u);
}

TEST_F(TweenTest, ResetStopsEverythingSilently) {
    Thing a, b;
    int callbacks = 0;
    auto ta = Actuate::tween(&a, 1, props({{"x", 10}}));
    ta->onUpdate([&] { ++callbacks; });
    auto tb = Actuate::tween(&b, 1, props({{"x", 10}}));
    Actuate::reset();
    EXPECT_TRUE(Actuate::targetLibraries.empty());
    EXPECT_FALSE(simple(ta)->active);
    EXPECT_FALSE(simple(tb)->active);
    // A pass at the time both tweens would have ended shows that nothing is left to write x or
    // call back.
    at(2000);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(SimpleActuator::actuatorsLength(), 0u);
}

TEST_F(TweenTest, PauseAndResumeByTargetAndForAll) {
    Thing a, b;
    Actuate::tween(&a, 2, props({{"x", 100}}))->ease(Linear::easeNone());
    Actuate::tween(&b, 2, props({{"x", 100}}))->ease(Linear::easeNone());
    at(2000);
    // From here a stands still at 50 while b runs on, reaching 75 at 2500, when pauseAll holds
    // both.
    Actuate::pause(&a);
    at(2500);
    EXPECT_EQ(a.x, 50);
    EXPECT_EQ(b.x, 75);
    Actuate::pauseAll();
    at(3000);
    Actuate::resumeAll();
    // 2.5 s after the start, a has been held from 2000 to 3000 and has run 1.5 s, giving 75. Had
    // pauseAll restarted its pause at 2500, it would have run the full 2 s and shown 100.
    at(3500);
    EXPECT_EQ(a.x, 75) << "paused for 1.5 s: pausing it again did not restart its pause";
    EXPECT_EQ(b.x, 100) << "paused for 0.5 s";
}

TEST_F(TweenTest, TargetsAreRecordsAndSharedObjects) {
    Value record = props({{"v", 0}});
    Actuate::tween(record, 1, props({{"v", 10}, {"w", 4}}))->ease(Linear::easeNone());
    auto shared = std::make_shared<Thing>();
    Actuate::tween(shared, 1, props({{"x", 8}, {"missing", 3}}))->ease(Linear::easeNone());
    // Halfway through 1 s, v has gone from 0 to 5 and w from an assumed 0 to 2. The name that
    // Thing lacks does not keep x from reaching 4.
    at(1500);
    EXPECT_EQ(record.mapRef()->get("v"), Value(5.0));
    EXPECT_EQ(record.mapRef()->get("w"), Value(2.0)) << "a name the record lacks starts at 0";
    EXPECT_EQ(shared->x, 4);
    EXPECT_EQ(Actuate::getLibrary(shared).size(), 1u) << "the shared object and its pointer are one target";
    EXPECT_EQ(Actuate::getLibrary(shared.get()).size(), 1u);
}

}  // namespace tweentest
