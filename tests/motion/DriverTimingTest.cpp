// The frame driver's timing: absolute positions from the clock, updates only strictly after
// the time offset, start values read at the first update, the order of the final update's
// steps, actuators started during a pass waiting for the next one, and the pass that every
// rendered frame of the open stage runs.

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/easing/Linear.h"
#include "platform/Stage.h"

namespace tweentest {

TEST_F(TweenTest, PositionsComeFromTheClockNotFromCountingPasses) {
    Thing t;
    auto a = Actuate::tween(&t, 2, props({{"x", 100}}))->ease(Linear::easeNone());
    (void)a;
    at(1500);
    EXPECT_EQ(t.x, 25);
    // Several passes at one reading write the same value; a pass may go back to nothing.
    at(1500);
    at(1500);
    EXPECT_EQ(t.x, 25);
    at(2000);
    EXPECT_EQ(t.x, 50);
    at(2999);
    EXPECT_DOUBLE_EQ(t.x, 99.95);
}

TEST_F(TweenTest, FinalUpdateWritesTheEndThenCallbacksThenUnloads) {
    Thing t;
    std::vector<std::string> log;
    std::shared_ptr<IGenericActuator> a = Actuate::tween(&t, 2, props({{"x", 100}}));
    a->ease(Linear::easeNone())
        ->onUpdate([&] { log.push_back("update " + std::to_string(int(t.x))); })
        ->onComplete([&] {
            log.push_back("complete, active " + std::to_string(simple(a)->active) + ", filed " +
                          std::to_string(Actuate::targetLibraries.count(&t)));
        });
    at(2000);
    at(3000);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"update 50", "update 100", "complete, active 0, filed 1"}));
    EXPECT_EQ(Actuate::targetLibraries.count(&t), 0u) << "unloaded after the completion callback";
    EXPECT_TRUE(running(a)) << "stays in the running list until the next pass";
    at(5000);
    EXPECT_FALSE(running(a));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, PassAtTheStartTimeLeavesTheTweenAlone) {
    Thing t;
    t.x = 10;
    Actuate::tween(&t, 1, props({{"x", 20}}))->ease(Linear::easeNone());
    t.x = 30;  // changed after the tween was created, before it first moved
    at(1000);
    EXPECT_EQ(t.x, 30) << "no update when the reading equals the time offset";
    at(1500);
    EXPECT_EQ(t.x, 25) << "start values are read at the first update";
}

TEST_F(TweenTest, DelayWaitsAndReadsStartValuesWhenItHasPassed) {
    Thing t;
    bool updated = false;
    Actuate::tween(&t, 1, props({{"x", 100}}))->ease(Linear::easeNone())->delay(0.5)->onUpdate([&] {
        updated = true;
    });
    at(1200);
    at(1500);
    EXPECT_FALSE(updated);
    t.x = 60;
    at(2000);
    EXPECT_TRUE(updated);
    EXPECT_EQ(t.x, 80) << "halfway from the value at the end of the delay";
    at(2500);
    EXPECT_EQ(t.x, 100);
}

TEST_F(TweenTest, TweenStartedDuringAPassWaitsForTheNextPass) {
    Thing first, second;
    std::shared_ptr<IGenericActuator> late;
    Actuate::tween(&first, 1, props({{"x", 1}}))->onComplete([&] {
        late = Actuate::tween(&second, 1, props({{"x", 100}}));
        late->ease(Linear::easeNone())->delay(-1);  // due at once, if it were visited
    });
    size_t before = SimpleActuator::actuatorsLength();
    at(2000);
    ASSERT_TRUE(late);
    EXPECT_EQ(second.x, 0) << "appended behind this pass's entries";
    EXPECT_EQ(SimpleActuator::actuatorsLength(), before + 1);
    at(2000);
    EXPECT_EQ(second.x, 100);
}

TEST_F(TweenTest, ARunThatRepeatsAtAReadingIsNotAdvancedAgainByAnotherPassAtIt) {
    Thing t;
    int repeats = 0;
    Actuate::tween(&t, 1, props({{"x", 10}}))->ease(Linear::easeNone())->repeat(1)->onRepeat([&] {
        ++repeats;
    });
    at(2000);
    EXPECT_EQ(t.x, 10);
    at(2000);  // the engine's step and the frame both drive at this reading
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(t.x, 10);
    at(2500);
    EXPECT_EQ(t.x, 5) << "the second run goes from the same start values";
}

TEST_F(TweenTest, LaterStartedTweenWinsASharedPropertyWithoutOverwrite) {
    Thing t;
    Actuate::tween(&t, 1, props({{"x", 100}}))->ease(Linear::easeNone());
    Actuate::tween(&t, 1, props({{"x", -100}}), false)->ease(Linear::easeNone());
    at(1500);
    // The later tween read its start value after the earlier one wrote 50 in the same pass.
    EXPECT_EQ(t.x, -25);
    EXPECT_EQ(Actuate::getLibrary(&t).size(), 2u);
    at(2000);
    EXPECT_EQ(t.x, -100);
}

TEST_F(TweenTest, NestedPassFromACallbackKeepsTheListWhole) {
    Thing a, b, c;
    int nested = 0;
    Actuate::tween(&a, 1, props({{"x", 1}}))->onComplete([&] {
        ++nested;
        SimpleActuator::stage_onEnterFrame();
    });
    Actuate::tween(&b, 1, props({{"x", 1}}));
    Actuate::tween(&c, 3, props({{"x", 1}}));
    at(2000);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(b.x, 1) << "finished by the nested pass";
    EXPECT_GT(c.x, 0);
    // Both passes dropped what they found finished; the entries went when the outer one ended.
    ASSERT_EQ(SimpleActuator::actuatorsLength(), 1u);
    EXPECT_EQ(SimpleActuator::actuators()[0]->target.object(), &c);
}

TEST_F(TweenTest, CallbackErrorLeavesThePassAndTheListUsable) {
    Thing a, b;
    Actuate::tween(&a, 1, props({{"x", 1}}))->onComplete([] { throw std::runtime_error("boom"); });
    Actuate::tween(&b, 1, props({{"x", 5}}))->ease(Linear::easeNone());
    clock.set(2000);
    EXPECT_THROW(SimpleActuator::stage_onEnterFrame(), std::runtime_error);
    EXPECT_EQ(b.x, 0) << "the rest of that pass is not updated";
    at(2000);
    EXPECT_EQ(b.x, 5);
    at(2001);
    EXPECT_EQ(SimpleActuator::actuatorsLength(), 0u);
}

TEST_F(TweenTest, EveryFrameOfTheOpenStageRunsOnePass) {
    Thing early;
    Actuate::tween(&early, 2, props({{"x", 100}}))->ease(Linear::easeNone());
    EXPECT_FALSE(SimpleActuator::addedEvent) << "no stage yet: nothing to listen to";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first stage" : "a stage opened after the first one closed");
        std::unique_ptr<platform::Stage> stage = platform::Stage::create(platform::StageOptions{});
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        const int start = clock.time();
        Thing t;
        int updates = 0;
        Actuate::tween(&t, 2, props({{"x", 100}}))->ease(Linear::easeNone())->onUpdate([&] { ++updates; });
        EXPECT_TRUE(SimpleActuator::addedEvent);
        Thing other;  // a second actuator adds no second listener
        Actuate::tween(&other, 2, props({{"x", 1}}));

        clock.set(start + 1000);
        ASSERT_TRUE(stage->runFrame());
        EXPECT_EQ(t.x, 50);
        EXPECT_EQ(updates, 1);
        if (round == 0) {
            EXPECT_EQ(early.x, 50) << "the pass drives every running tween";
        }
        clock.set(start + 2000);
        ASSERT_TRUE(stage->runFrame());
        EXPECT_EQ(t.x, 100);
        EXPECT_EQ(updates, 2);

        stage.reset();
        EXPECT_FALSE(SimpleActuator::addedEvent) << "the listener went with its stage";
    }
}

}  // namespace tweentest
