// The timer, method tweens, colour and sound tweens and filter tweens.

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/EffectsOptions.h"
#include "motion/TransformOptions.h"
#include "motion/easing/Linear.h"
#include "platform/ColorTransform.h"

namespace tweentest {

namespace {

using platform::ColorTransform;
using platform::field;
using platform::MemberObject;
using platform::MemberTable;

// Target for sound tweens. The defaults matter to the tests: a sound tween begins from a new
// transform, so a member that is not tweened ends up at volume 1 or pan 0.
struct SoundTransform : MemberObject {
    double volume = 1, pan = 0;
    static const MemberTable& members() {
        static const MemberTable table(MemberObject::members(), {
                                                                    field<&SoundTransform::volume>("volume"),
                                                                    field<&SoundTransform::pan>("pan"),
                                                                });
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
};

struct BlurXY : MemberObject {
    double blurX = 0, blurY = 0;
    // Filters are looked up by this string and not by the C++ type name, so the filter tests ask
    // for "BlurFilter".
    std::string className() const override { return "BlurFilter"; }
    static const MemberTable& members() {
        static const MemberTable table(MemberObject::members(), {
                                                                    field<&BlurXY::blurX>("blurX"),
                                                                    field<&BlurXY::blurY>("blurY"),
                                                                });
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
};

struct Glow : MemberObject {
    double strength = 1;
    std::string className() const override { return "GlowFilter"; }
    static const MemberTable& members() {
        static const MemberTable table(MemberObject::members(), {field<&Glow::strength>("strength")});
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
};

// Transform needs the name for its back pointer, while its accessors need the full type. They are
// therefore defined after Sprite.
struct Sprite;

// Hands out copies of its sprite's colour transform and applies what is assigned.
struct Transform : MemberObject {
    explicit Transform(Sprite* owner) : owner(owner) {}
    std::shared_ptr<ColorTransform> getColorTransform() const;
    void setColorTransform(std::shared_ptr<ColorTransform> ct);
    // Not owned: the sprite must outlive each transform object it hands out.
    Sprite* owner;
    static const MemberTable& members() {
        static const MemberTable table(
            MemberObject::members(),
            {platform::property<&Transform::getColorTransform, &Transform::setColorTransform>(
                "colorTransform")});
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
};

// A display object whose transform, sound and filters can only be changed by assigning them back.
// The getters return copies or temporary objects, so a tween that altered what it had read without
// writing it back would leave the sprite untouched. The exception is the filters themselves, which
// the copied list still shares.
struct Sprite : MemberObject {
    double alpha = 1;
    bool visible = true;
    bool display = true;
    ColorTransform color;
    std::shared_ptr<SoundTransform> sound;
    // Counts the writes that arrive through Transform, so tests can tell how often a tween applied
    // its colour, or that it never did.
    int colorAssignments = 0;
    Value filterList = Value::list();

    // A transform object bound to this sprite: what it is assigned applies here.
    std::shared_ptr<Transform> getTransform() const {
        // The getter is const, but the transform writes to its owner, so the constness has to be
        // cast away.
        return std::make_shared<Transform>(const_cast<Sprite*>(this));
    }
    std::shared_ptr<SoundTransform> getSoundTransform() const {
        // A null result means the sprite has no sound, the case in which a sound tween logs a
        // message and does nothing.
        return sound ? std::make_shared<SoundTransform>(*sound) : nullptr;
    }
    void setSoundTransform(std::shared_ptr<SoundTransform> s) {
        sound = s ? std::make_shared<SoundTransform>(*s) : nullptr;
    }
    // The list is new but its elements refer to the same filter objects, which is why tests can
    // watch a filter through their own pointer.
    Value getFilters() const { return Value::list(*filterList.listRef()); }
    void setFilters(Value list) { filterList = Value::list(*list.listRef()); }

    static const MemberTable& members() {
        static const MemberTable table(
            MemberObject::members(),
            {
                field<&Sprite::alpha>("alpha"),
                field<&Sprite::visible>("visible"),
                platform::property<&Sprite::getSoundTransform, &Sprite::setSoundTransform>("soundTransform"),
                platform::property<&Sprite::getFilters, &Sprite::setFilters>("filters"),
                platform::property<&Sprite::getTransform>("transform"),
            });
        return table;
    }
    const MemberTable& memberTable() const override { return members(); }
    bool isDisplayObject() const override { return display; }
};

std::shared_ptr<ColorTransform> Transform::getColorTransform() const {
    // Changing this copy has no effect on the sprite until it is passed to setColorTransform.
    return std::make_shared<ColorTransform>(owner->color);
}
void Transform::setColorTransform(std::shared_ptr<ColorTransform> ct) {
    // A null assignment is ignored and not counted.
    if (!ct) return;
    owner->color = *ct;
    ++owner->colorAssignments;
}

}  // namespace

TEST_F(TweenTest, TimerCompletesOnTheFirstPassAfterItsDuration) {
    int done = 0;
    auto a = Actuate::timer(0.25);
    a->onComplete([&] { ++done; });
    // A second timer of the same length must leave the first one running. Both are due at 1250 ms,
    // 0.25 s after the clock's start at 1000.
    auto b = Actuate::timer(0.25);
    EXPECT_TRUE(simple(a)->active) << "timers never stop each other";
    at(1249);
    EXPECT_EQ(done, 0);
    at(1250);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(simple(b)->active);

    auto c = Actuate::timer(1);
    // Stopping by property name compares against the tweened names. A timer offers none, so it
    // keeps running until it is stopped through its actuator.
    Actuate::stop(simple(c)->target, Value("progress"));
    EXPECT_TRUE(simple(c)->active) << "a timer's properties are an object: no name matches";
    Actuate::stop(c);
    EXPECT_FALSE(simple(c)->active);
}

TEST_F(TweenTest, MethodTweenCallsTheFunctionWithTweenedArguments) {
    std::vector<ValueList> calls;
    Value f = Value::function([&](const ValueList& args) {
        calls.push_back(args);
        return Value();
    });
    // Numbers are interpolated position by position, so the first argument goes from 0 to 10. Text
    // cannot be, and keeps its start value: "second" is never passed.
    Actuate::update(f, 1, {Value(0), Value("first")}, ValueList{Value(10), Value("second")})
        ->ease(Linear::easeNone());
    at(1500);
    at(2000);
    // The tween ended at 2000 ms, so this pass must not add a third call.
    at(2500);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0], Value(5.0));
    EXPECT_EQ(calls[0][1], Value("first"));
    EXPECT_EQ(calls[1][0], Value(10.0));
    EXPECT_EQ(calls[1][1], Value("first"));
}

TEST_F(TweenTest, MethodTweenWithoutEndArgumentsRepeatsTheStartOnes) {
    std::vector<ValueList> calls;
    Value f = Value::function([&](const ValueList& args) {
        calls.push_back(args);
        return Value();
    });
    // With no end list there is nothing to interpolate, but the function is still called on each
    // pass with the start arguments.
    Actuate::update(f, 1, {Value(3), Value(true)});
    at(1500);
    at(2000);
    ASSERT_EQ(calls.size(), 2u);
    for (const ValueList& args : calls) {
        EXPECT_EQ(args[0], Value(3));
        EXPECT_EQ(args[1], Value(true));
    }
}

TEST_F(TweenTest, MethodTweenStoppedWithCompleteEndsOnTheEndArguments) {
    std::vector<ValueList> calls;
    Value f = Value::function([&](const ValueList& args) {
        calls.push_back(args);
        return Value();
    });
    Actuate::update(f, 2, {Value(0)}, ValueList{Value(10)})->ease(Linear::easeNone());
    at(2000);
    // The third argument asks for completion. The tween is only halfway, at 5, and jumps to the
    // end list for one last call.
    Actuate::stop(f, Value(), true, false);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0][0], Value(5.0));
    EXPECT_EQ(calls.back()[0], Value(10)) << "the last call carries the end arguments";
}

TEST_F(TweenTest, MethodTweenStoppedBeforeItMovedCallsWithTheStartArguments) {
    std::vector<ValueList> calls;
    Value f = Value::function([&](const ValueList& args) {
        calls.push_back(args);
        return Value();
    });
    // The end list covers only the first argument, and the second keeps its start value.
    Actuate::update(f, 2, {Value(4), Value("x")}, ValueList{Value(8)});  // a short end list
    // No pass has run yet and completion is not asked for, so stopping makes a single call with
    // the arguments as they were given.
    Actuate::stop(f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], Value(4));
    EXPECT_EQ(calls[0][1], Value("x"));
}

TEST_F(TweenTest, ColourTintEndValues) {
    struct Case {
        double strength;
        double multiplier, redOffset;
    };
    // Up to half strength the offset grows while the multiplier stays 1: 0.25 gives 255 * 0.25 * 2
    // = 127.5. Above that the offset is full and the multiplier falls: 0.75 gives 1 - 0.25 * 2 =
    // 0.5. A strength of 2 acts like 1.
    for (const Case& c : {Case{0.25, 1, 127.5}, Case{0.75, 0.5, 255}, Case{1, 0, 255}, Case{2, 0, 255}}) {
        SCOPED_TRACE(c.strength);
        Sprite s;
        s.color.alphaMultiplier = 0.5;
        s.alpha = 0.8;
        Actuate::transform(&s, 1).color(0xFF0000, c.strength)->ease(Linear::easeNone());
        at(1500);
        // The multiplier starts at 1, so halfway it is the mean of 1 and its end value, for
        // example 0.75 when the end is 0.5.
        EXPECT_EQ(s.color.redMultiplier, (1 + c.multiplier) / 2);
        EXPECT_EQ(s.color.alphaMultiplier, 1) << "not tweened: a new transform's value";
        at(2000);
        EXPECT_EQ(s.color.redMultiplier, c.multiplier);
        EXPECT_EQ(s.color.greenMultiplier, c.multiplier);
        EXPECT_EQ(s.color.blueMultiplier, c.multiplier);
        EXPECT_EQ(s.color.redOffset, c.redOffset);
        EXPECT_EQ(s.color.greenOffset, 0);
        EXPECT_EQ(s.color.blueOffset, 0);
        EXPECT_EQ(s.alpha, 0.8) << "a colour tween leaves the display object's alpha alone";
        // One assignment for each of the two passes, and none when the tween starts.
        EXPECT_EQ(s.colorAssignments, 2);
        clear();
        clock.set(1000);
    }
}

TEST_F(TweenTest, ColourTintWithAlphaAndOnlyOnDisplayObjects) {
    Sprite s;
    Actuate::transform(&s, 1).color(0x00FF00, 1, 0.2)->ease(Linear::easeNone());
    at(2000);
    // The alpha is reached by interpolation, so it is compared within rounding error.
    EXPECT_DOUBLE_EQ(s.color.alphaMultiplier, 0.2);
    EXPECT_EQ(s.color.greenOffset, 255);

    Sprite notDisplayed;
    notDisplayed.display = false;
    Actuate::transform(&notDisplayed, 1).color(0x00FF00);
    // The tween would have ended by now, 1 s after its start at 2000 ms. On a target that is not a
    // display object it never writes a colour.
    at(3000);
    EXPECT_EQ(notDisplayed.colorAssignments, 0);
    EXPECT_EQ(notDisplayed.color.greenOffset, 0);

    Sprite atOnce;
    // A duration of 0 applies the tint during the call, with the same strength rule as above: 255
    // * 0.25 * 2 = 127.5.
    Actuate::transform(&atOnce, 0).color(0x0000FF, 0.25);
    EXPECT_EQ(atOnce.color.blueOffset, 127.5);
}

TEST_F(TweenTest, SoundTweenOfVolumeAloneKeepsPanAtZero) {
    Sprite s;
    s.sound = std::make_shared<SoundTransform>();
    s.sound->pan = -1;
    Actuate::transform(&s, 1).sound(0.0)->ease(Linear::easeNone());
    at(1250);
    EXPECT_EQ(s.sound->volume, 0.75);
    EXPECT_EQ(s.sound->pan, 0);
    at(2000);
    EXPECT_EQ(s.sound->volume, 0);

    // Leaving out the volume tweens pan alone. It runs from 0 to 0.5 between 2000 and 3000 ms, so
    // it is 0.25 at 2500.
    Actuate::transform(&s, 1).sound(std::nullopt, 0.5)->ease(Linear::easeNone());
    at(2500);
    EXPECT_EQ(s.sound->pan, 0.25);
    EXPECT_EQ(s.sound->volume, 1) << "not tweened: a new transform's value";
}

TEST_F(TweenTest, SoundTweenWithoutASoundTransformIsLogged) {
    platform::LogCapture log;
    Sprite s;
    Actuate::transform(&s, 1).sound(0.5);
    at(2000);
    EXPECT_TRUE(log.contains("no sound transform"));
    EXPECT_FALSE(s.sound);
}

TEST_F(TweenTest, FilterTweenByClassAndByPosition) {
    Sprite s;
    auto blur = std::make_shared<BlurXY>();
    auto glow = std::make_shared<Glow>();
    // The lookup by position depends on this order: blur is 0 and glow is 1.
    s.filterList.listRef()->push_back(Value(std::static_pointer_cast<platform::Object>(blur)));
    s.filterList.listRef()->push_back(Value(std::static_pointer_cast<platform::Object>(glow)));

    Actuate::effects(&s, 1).filter(Value("BlurFilter"), props({{"blurX", 8}}))->ease(Linear::easeNone());
    // Every filter tween holds the name "filter": without overwrite off the second would stop the first.
    Actuate::effects(&s, 1, false).filter(Value(1), props({{"strength", 3}}))->ease(Linear::easeNone());
    at(1500);
    EXPECT_EQ(blur->blurX, 4);
    // Strength starts at 1, so halfway to 3 it is 2.
    EXPECT_EQ(glow->strength, 2);
    at(2000);
    EXPECT_EQ(blur->blurX, 8);
    ASSERT_EQ(s.filterList.listRef()->size(), 2u);
    EXPECT_EQ((*s.filterList.listRef())[0].objectRef(), blur) << "put back into the list";

    // No such filter: nothing is tweened and the list stays as it is.
    Actuate::effects(&s, 1, false).filter(Value(2), props({{"strength", 9}}));
    Actuate::effects(&s, 1, false).filter(Value("ShadowFilter"), props({{"blurX", 9}}));
    at(3000);
    EXPECT_EQ(glow->strength, 3);
    EXPECT_EQ(s.filterList.listRef()->size(), 2u);

    // With a duration of 0 the new value is on the filter when the call returns.
    Actuate::effects(&s, 0).filter(Value("BlurFilter"), props({{"blurY", 2}}));
    EXPECT_EQ(blur->blurY, 2);
}

}  // namespace tweentest
