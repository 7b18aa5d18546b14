/*
 * Checks the easing curves as plain functions, with no tween or clock involved. A table of every
 * family's curves feeds the checks that apply to all of them: end points, midpoints, scaling to
 * values and NaN. Separate cases pin chosen curve values, the elastic parameters and the
 * independence of instances. Two entry points are compared throughout: calculate, which maps
 * progress from 0 to 1, and ease, which takes time, start value, change and duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "motion/easing/Back.h"
#include "motion/easing/Cubic.h"
#include "motion/easing/Elastic.h"
#include "motion/easing/Expo.h"
#include "motion/easing/Linear.h"
#include "motion/easing/Quad.h"
#include "motion/easing/Quart.h"
#include "motion/easing/Quint.h"
#include "motion/easing/Sine.h"

using namespace zentrel::motion;

namespace {

// The name labels failures and also drives logic: tests pick exceptions and skip families by
// matching its text, so renaming an entry can change what is checked.
struct Named {
    const char* name;
    Ease ease;
};

std::vector<Named> allEases() {
    return {
        {"LinearEaseNone", Linear::easeNone()},
        {"QuadEaseIn", Quad::easeIn()},
        {"QuadEaseOut", Quad::easeOut()},
        {"QuadEaseInOut", Quad::easeInOut()},
        {"CubicEaseIn", Cubic::easeIn()},
        {"CubicEaseOut", Cubic::easeOut()},
        {"CubicEaseInOut", Cubic::easeInOut()},
        {"QuartEaseIn", Quart::easeIn()},
        {"QuartEaseOut", Quart::easeOut()},
        {"QuartEaseInOut", Quart::easeInOut()},
        {"QuintEaseIn", Quint::easeIn()},
        {"QuintEaseOut", Quint::easeOut()},
        {"QuintEaseInOut", Quint::easeInOut()},
        {"SineEaseIn", Sine::easeIn()},
        {"SineEaseOut", Sine::easeOut()},
        {"SineEaseInOut", Sine::easeInOut()},
        {"ExpoEaseIn", Expo::easeIn()},
        {"ExpoEaseOut", Expo::easeOut()},
        {"ExpoEaseInOut", Expo::easeInOut()},
        {"BackEaseIn", Back::easeIn()},
        {"BackEaseOut", Back::easeOut()},
        {"BackEaseInOut", Back::easeInOut()},
        {"ElasticEaseIn", Elastic::easeIn()},
        {"ElasticEaseOut", Elastic::easeOut()},
        {"ElasticEaseInOut", Elastic::easeInOut()},
    };
}

}  // namespace

// The end points to the last digit: exactly 0 and 1, except where the curve's own arithmetic
// misses by one rounding.
TEST(Easing, EndPointsToTheLastDigit) {
    for (const Named& e : allEases()) {
        SCOPED_TRACE(e.name);
        std::string name = e.name;
        // This is 2 to the power -52, the gap between 1 and the next double: the trace left when
        // the back curve's terms do not cancel fully. The comparisons are exact, so rearranging a
        // curve's arithmetic can break them.
        double zero = name == "BackEaseOut" ? 2.220446049250313e-16 : 0.0;
        double one = name == "SineEaseIn"   ? 0.9999999999999999
                     : name == "BackEaseIn" ? 0.9999999999999998
                                            : 1.0;
        EXPECT_EQ(e.ease->calculate(0), zero);
        EXPECT_EQ(e.ease->calculate(1), one);
    }
}

TEST(Easing, InOutCurvesPassTheMidpoint) {
    for (const Named& e : allEases()) {
        std::string name = e.name;
        // Only the in-out curves are symmetric about the middle; the others pass through different
        // values at 0.5.
        if (name.find("InOut") == std::string::npos) continue;
        SCOPED_TRACE(name);
        // The sine curve lands on the double just below one half.
        EXPECT_EQ(e.ease->calculate(0.5), name == "SineEaseInOut" ? 0.49999999999999994 : 0.5);
    }
}

TEST(Easing, QuotedCurveValues) {
    struct Case {
        Ease ease;
        double k;
        double expected;
        double tolerance;  // 0: exact
    };
    // Linear does not clamp, so progress outside 0 to 1 passes straight through. Just above 0 the
    // exponential curve is already near 2 to the power -10, 0.0009765625, although it gives
    // exactly 0 at 0. The back cases near 0.42 and 0.58 sit at the extremes, about 10% beyond
    // either end. For the plain powers, cubic out at 0.5 is 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Linear::easeNone(), 1.75, 1.75, 0},
        {Linear::easeNone(), -0.5, -0.5, 0},
        {Expo::easeIn(), 1e-9, 0.0009765625, 1e-11},
        {Expo::easeOut(), 1 - 1e-4, 0.99902, 1e-5},
        {Back::easeIn(), 0.4199, -0.100004, 1e-6},
        {Back::easeOut(), 0.5801, 1.100004, 1e-6},
        {Back::easeInOut(), 0.25, -0.09968184375, 0},
        {Back::easeInOut(), 0.75, 1.09968184375, 0},
        {Elastic::easeOut(), 0.1, 1, 0},
        {Elastic::easeOut(), 0.25, 1.125, 0},
        {Elastic::easeOut(), 0.5, 1, 0},
        {Elastic::easeIn(), 0.75, -0.125, 1e-15},  // -0.12500000000000003: one rounding off
        {Elastic::easeIn(), 1e-9, -0.0009765625, 1e-11},
        {Quad::easeInOut(), 0.25, 0.125, 0},
        {Cubic::easeOut(), 0.5, 0.875, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // A zero tolerance selects exact comparison, so those curves must give the very same
        // double.
        if (c.tolerance == 0)
            EXPECT_EQ(c.ease->calculate(c.k), c.expected);
        else
            EXPECT_NEAR(c.ease->calculate(c.k), c.expected, c.tolerance);
    }
}

// Very different constructor arguments must give identical results, so setting them on this curve
// has no effect on calculate.
TEST(Easing, ElasticInOutIgnoresItsAmplitudeAndPeriod) {
    ElasticEaseInOut standard(0.1, 0.4), odd(3, 2);
    for (double k : {0.1, 0.3, 0.5, 0.7, 0.95}) EXPECT_EQ(standard.calculate(k), odd.calculate(k)) << k;
    EXPECT_EQ(odd.calculate(1), 1.0);
}

TEST(Easing, EaseAppliesTheCurveToValues) {
    // The arguments are time, start, change and duration: half of the change 5 added to 10 gives
    // 12.5.
    EXPECT_EQ(Linear::easeNone()->ease(1, 10, 5, 2), 12.5);
    // Polynomial, sine and back curves: c * calculate(t / d) + b.
    for (const Named& e : allEases()) {
        std::string name = e.name;
        // These two families are left out because their ease is checked on its own, at the end
        // points and in the elastic test below. Comparing with 0 makes the search a prefix match.
        if (name.find("Expo") == 0 || name.find("Elastic") == 0) continue;
        SCOPED_TRACE(name);
        // Time 0.6 of duration 2 is progress 0.3. The small tolerance allows for a different order
        // of rounding in the two paths.
        EXPECT_NEAR(e.ease->ease(0.6, 3, 8, 2), 8 * e.ease->calculate(0.3) + 3, 1e-12);
    }
    // Exponential end points are exact in value units too.
    EXPECT_EQ(Expo::easeIn()->ease(0, 3, 8, 2), 3);
    // At full time the result is start plus change, 3 + 8 = 11, with no trace of the exponential's
    // remainder.
    EXPECT_EQ(Expo::easeOut()->ease(2, 3, 8, 2), 11);
    EXPECT_EQ(Expo::easeInOut()->ease(2, 3, 8, 2), 11);
    EXPECT_NEAR(Expo::easeInOut()->ease(1, 3, 8, 2), 7, 1e-12);
}

TEST(Easing, ElasticEaseOscillatesAroundTheStartWhenNothingChanges) {
    // With a change of 0 the configured amplitude takes over, so the value still swings around the
    // start. At t = 0.1 the sine is at its peak and the result is 7 + 0.1 × 0.5 = 7.05.
    ElasticEaseOut e(0.1, 0.4);
    // A = a and s = 0: the amplitude decays as 0.1 * 2^(-10 t/d).
    for (double t : {0.05, 0.1, 0.3}) {
        // The result is compared exactly, so the order of operations here matters as much as the
        // formula.
        double expected = 0.1 * std::pow(2.0, -10 * t) * std::sin(t * 2 * PI / 0.4) + 7;
        EXPECT_EQ(e.ease(t, 7, 0, 1), expected) << t;
    }
    // With d = 1 and |c| > a, ease agrees with calculate.
    EXPECT_NEAR(e.ease(0.25, 2, 4, 1), 4 * e.calculate(0.25) + 2, 1e-12);
}

TEST(Easing, NaNProgressGivesNaN) {
    // No end-point test or branch in a curve may turn NaN into an ordinary number.
    for (const Named& e : allEases()) EXPECT_TRUE(std::isnan(e.ease->calculate(std::nan("")))) << e.name;
}

TEST(Easing, FamilyReadsGiveFreshInstances) {
    // The parameters are public and writable, so a shared instance would let one tween's setting
    // leak into another. With s at 3 the first curve gives -0.25 at 0.5, while the second stays
    // near -0.088.
    Ease a = Back::easeIn(), b = Back::easeIn();
    EXPECT_NE(a, b);
    static_cast<BackEaseIn&>(*a).s = 3;
    EXPECT_EQ(static_cast<BackEaseIn&>(*b).s, 1.70158);
    EXPECT_NE(a->calculate(0.5), b->calculate(0.5));
    EXPECT_NE(Linear::easeNone(), Linear::easeNone());
    // The checked cast also confirms the concrete type behind the handle before its default
    // amplitude and period are read.
    auto elastic = std::dynamic_pointer_cast<ElasticEaseOut>(Elastic::easeOut());
    ASSERT_TRUE(elastic);
    EXPECT_EQ(elastic->a, 0.1);
    EXPECT_EQ(elastic->p, 0.4);
}
