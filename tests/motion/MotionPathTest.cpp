/*
 * Checks how motion paths turn a progress value into coordinates, first on the curves alone and
 * then inside tweens. A path keeps one component for x and one for y, each a start value followed
 * by pieces that share the progress in proportion to their strengths. The tween tests hand those
 * components over as target properties, then move the fixture's clock and read the target's
 * members.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "motion/LinearPath.h"
#include "motion/MotionPath.h"
#include "motion/easing/Back.h"
#include "motion/easing/Linear.h"

namespace tweentest {

TEST(MotionPath, PieceCurves) {
    // The arguments are end, control and strength, while the start comes with the call. Halfway
    // from 0 this gives 0.25 * 0 + 0.5 * 20 + 0.25 * 10 = 12.5.
    EXPECT_EQ(BezierPath(10, 20, 1).calculate(0, 0.5), 12.5);
    EXPECT_EQ(BezierPath(10, 20, 1).calculate(3, 0), 3);
    EXPECT_EQ(BezierPath(10, 20, 1).calculate(3, 1), 10);
    LinearPath line(10, 1);
    EXPECT_EQ(line.control, 0);
    EXPECT_EQ(line.calculate(4, 0.5), 7);
    EXPECT_EQ(line.calculate(4, 1.5), 13) << "not clamped";
}

TEST(MotionPath, SinglePieceIgnoresItsStrength) {
    ComponentPath path;
    path.start = 2;
    path.addPath(std::make_shared<LinearPath>(12, 5));
    EXPECT_EQ(path.totalStrength, 5);
    // A lone piece gets the whole progress whatever its strength: 2 + 0.5 * (12 - 2) = 7, and -0.5
    // runs backwards to -3.
    EXPECT_EQ(path.calculate(0.5), 7);
    EXPECT_EQ(path.calculate(-0.5), -3);
}

TEST(MotionPath, PiecesShareTheProgressByStrength) {
    MotionPath p;
    EXPECT_EQ(&p.line(100, 0), &p);
    EXPECT_EQ(&p.line(100, 100, 3), &p);
    EXPECT_EQ(p.x()->totalStrength, 4);
    EXPECT_EQ(p.y()->totalStrength, 4);
    EXPECT_EQ(p.x()->paths.size(), 2u);
    EXPECT_EQ(p.x()->calculate(0.25), 100) << "a boundary takes the earlier piece at its end";
    // Progress 0.625 of strength 4 is 2.5. The first piece uses up 1, leaving 1.5 of the second's
    // 3, so y is halfway from 0 to 100.
    EXPECT_EQ(p.y()->calculate(0.625), 50);
    EXPECT_EQ(p.y()->calculate(1), 100);
    EXPECT_EQ(p.y()->get_end(), 100);
    p.bezier(0, 0, 50, 50);
    EXPECT_EQ(p.x()->paths.size(), 3u);
    EXPECT_EQ(p.x()->get_end(), 0);
}

TEST(MotionPath, EmptyPathStaysAtItsStart) {
    MotionPath p;
    EXPECT_EQ(p.x()->start, 0);
    EXPECT_EQ(p.x()->get_end(), 0);
    p.x()->start = 7;
    EXPECT_EQ(p.x()->get_end(), 7);
    EXPECT_EQ(p.x()->calculate(0.5), 7) << "no piece: the start, not 0";
}

TEST(MotionPath, ProgressBeyondTheLastPieceExtrapolatesIt) {
    // An overshooting ease must not drop the value to 0 past the end of a multi-piece path.
    MotionPath p;
    p.line(100, 0).line(200, 0);
    EXPECT_EQ(p.x()->calculate(1), 200);
    // 1.1 of strength 2 is 2.2, which puts the last piece at 1.2 of its own length: 100 + 1.2 *
    // 100 = 220.
    EXPECT_EQ(p.x()->calculate(1.1), 220);
    ComponentPath thirds;
    for (int i = 1; i <= 3; ++i) thirds.addPath(std::make_shared<LinearPath>(i * 10.0, 0.1));
    EXPECT_NEAR(thirds.calculate(1), 30, 1e-9) << "a last-digit excess at k = 1 stays on the path";
}

TEST(MotionPath, ReadsAndWritesItsFieldsByName) {
    ComponentPath path;
    path.addPath(std::make_shared<LinearPath>(9, 2));
    EXPECT_TRUE(path.setProperty("start", Value(4)));
    EXPECT_EQ(path.start, 4);
    EXPECT_EQ(path.getProperty("end"), Value(9.0));
    EXPECT_EQ(path.getProperty("totalStrength"), Value(2.0));
    // The end follows from the pieces, so it can be read by name but not written.
    EXPECT_FALSE(path.setProperty("end", Value(1)));
}

TEST_F(TweenTest, MotionPathTweenFollowsThePath) {
    Thing t;
    t.x = 20;
    MotionPath p;
    p.bezier(100, 40, 60, 0);
    auto a = Actuate::motionPath(&t, 1, props({{"x", Value(p.x())}, {"y", Value(p.y())}}));
    a->ease(Linear::easeNone());
    at(1500);
    EXPECT_EQ(p.x()->start, 20) << "the path starts where the member was";
    // With start 20, control 60 and end 100 the midpoint is 5 + 30 + 25 = 60. For y, start and
    // control are both 0, leaving 0.25 * 40 = 10.
    EXPECT_EQ(t.x, BezierPath(100, 60, 1).calculate(20, 0.5));
    EXPECT_EQ(t.y, 10);
    at(2000);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 40);
}

TEST_F(TweenTest, MotionPathTweenSnapsReversesAndApplies) {
    Thing t;
    MotionPath p;
    p.line(5, 0);
    Actuate::motionPath(&t, 1, props({{"x", Value(p.x())}}))->ease(Linear::easeNone())->snapping();
    at(1500);
    EXPECT_EQ(t.x, 3);

    Thing r;
    Actuate::motionPath(&r, 1, props({{"x", Value(p.x())}}))->ease(Linear::easeNone())->reverse();
    at(1750);  // a quarter into a tween started at 1.5 s
    EXPECT_EQ(r.x, 3.75);

    Thing applied;
    // A duration of 0 applies the path's end during the call, with no driver pass.
    Actuate::motionPath(&applied, 0, props({{"x", Value(p.x())}}));
    EXPECT_EQ(applied.x, 5);
}

TEST_F(TweenTest, MotionPathTweenRunsItsRepeatCallback) {
    Thing t;
    int repeats = 0;
    MotionPath p;
    p.line(10, 0);
    Actuate::motionPath(&t, 1, props({{"x", Value(p.x())}}))->repeat(1)->onRepeat([&] { ++repeats; });
    at(2000);
    EXPECT_EQ(repeats, 1);
}

TEST_F(TweenTest, MotionPathTweenOfSomethingElseIsLoggedAndSkipped) {
    platform::LogCapture log;
    Thing t;
    MotionPath p;
    p.line(10, 10);
    Actuate::motionPath(&t, 1, props({{"x", 5}, {"y", Value(p.y())}}))->ease(Linear::easeNone());
    at(2000);
    EXPECT_TRUE(log.contains("\"x\" is not a motion path"));
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 10);
}

}  // namespace tweentest
