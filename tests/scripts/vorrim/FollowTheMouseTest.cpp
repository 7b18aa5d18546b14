// Following the mouse: the steering rule of the mouse follower and of the monster's visible
// bodies, the bodies' pinning inside a boulder and their stop under the pointer, and the
// monster's custom events (maw, capture, rage).

#include <algorithm>
#include <cmath>
#include <string>

#include "MonsterFixture.h"
#include "graphics/SheetAnimation.h"
#include "scripts/stock/Design_9_9_FollowtheMouse.h"
#include "scripts/vorrim/Design_61_61.h"

namespace {

using gamerules::kPlainScene;
using platform::Value;
using zentrel::Actor;

using gamerules::kScreenDiagonal;

// Each test starts afresh in the plain scene. The tests drive the followers from outside: the
// pointer and the "x rock" and "y rock" attributes give them a target, frame() runs a step, and
// the checks read velocities, script fields and attributes.
class FollowTest : public gamerules::MonsterFixture {
protected:
    void SetUp() override { enterPlain(); }

    // A visible body of the monster (type 16 carries "Follow the Mouse Copy").
    Actor* body(double x, double y) { return place(16, x, y); }
    static scripts::Design_61_61* copyOf(Actor* a) {
        return scriptOf<scripts::Design_61_61>(a, "Follow the Mouse Copy");
    }
};

struct SteerCase {
    const char* what;
    // At this distance from the target or nearer the actor stops, so a margin far larger than the
    // scene holds it still.
    double margin;
    bool easing;
    double dx, dy;  // target offset from the actor's centre
    double speed;   // expected speed; 0: stopped
};

// The two followers share one rule but take their targets from different places: one from the
// pointer, the other from "x rock" and "y rock". The same table therefore runs through both, and
// the expected speed is split into x and y along the angle to the target.
TEST_F(FollowTest, SteeringTowardTheTargetForBothFollowers) {
    // The offsets are 3-4-5 triangles, so distances come out whole: (300, 400) is 500 away and
    // (30, 40) is 50. With easing, the distance beyond the margin counts, 500 - 50 = 450 in the
    // second case, as a share of the screen's diagonal, and the minimum easing speed of 5 is
    // added. The offset (30, 40.5) is about 50.4 away, just past a margin of 50.
    const SteerCase cases[] = {
        {"eased: the floor speed plus a share of the distance", 0, true, 300, 400,
         330 * 500 / kScreenDiagonal + 5},
        {"eased past the margin", 50, true, -300, 400, 330 * (500 - 50) / kScreenDiagonal + 5},
        {"easing off: full speed at any distance", 10, false, 0, -200, 330},
        {"easing off just outside the margin", 50, false, 30, 40.5, 330},
        {"exactly at the margin: stopped", 50, true, 30, 40, 0},
        {"on the target with no margin: stopped", 0, true, 0, 0, 0},
        // The stops above would move at the floor speed if the margin counted as outside.
    };
    for (bool mouse : {true, false}) {
        for (const SteerCase& c : cases) {
            SCOPED_TRACE(std::string(mouse ? "Follow the Mouse: " : "Follow the Mouse Copy: ") + c.what);
            Actor* a = nullptr;
            if (mouse) {
                a = place(10, 400, 200);  // an effect actor without gravity
                // The mouse follower is attached by hand here, whereas a type 16 body comes with
                // its copy.
                auto* s = attachTo<scripts::Design_9_9_FollowtheMouse>(a, 9);
                ASSERT_TRUE(s);
                EXPECT_DOUBLE_EQ(s->_ScreenDiagonal, kScreenDiagonal);
                s->_Margin = 1e9;  // held while the pointer reaches the scripts
                pointAt(a->getXCenter() + c.dx, a->getYCenter() + c.dy);
                // The case's margin goes in last: set before the pointer was in place, it would
                // let the actor move, and the offset from its centre would no longer be (dx, dy).
                s->_Speed = 330, s->_Margin = c.margin, s->_Easing = c.easing;
            } else {
                a = body(400, 200);
                auto* s = copyOf(a);
                ASSERT_TRUE(s);
                EXPECT_DOUBLE_EQ(s->_ScreenDiagonal, kScreenDiagonal);
                s->_Margin = 1e9;
                // A pointer less than 2 pixels from the body's centre on both axes stops the body
                // whatever its target, which would hide the steering speed under test.
                pointAt(5, 5);  // far from the body
                s->_Speed = 330, s->_Margin = c.margin, s->_Easing = c.easing;
                setAttr("x rock", a->getXCenter() + c.dx);
                setAttr("y rock", a->getYCenter() + c.dy);
            }
            frame();
            const double rad = std::atan2(c.dy, c.dx);
            EXPECT_NEAR(a->getXVelocity(), c.speed * std::cos(rad), 1e-3);
            EXPECT_NEAR(a->getYVelocity(), c.speed * std::sin(rad), 1e-3);
            zentrel::Script::recycleActor(a);
        }
    }
}

TEST_F(FollowTest, UnreadableNumbersFromTheDataFallBackToTheDefaultsWithALogLine) {
    Actor* a = place(10, 400, 200);
    platform::ValueMap values;
    values.set("4", "fast");  // Speed
    values.set("5", "12");    // Margin, readable
    values.set("7", "");      // Minimum Easing Speed
    // Emptied just before the script is attached, so the counts below cover the lines this
    // attachment logs.
    log.clear();
    auto* s = attachTo<scripts::Design_9_9_FollowtheMouse>(a, 9, std::move(values));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_Speed, 30);
    EXPECT_EQ(s->_Margin, 12);
    EXPECT_EQ(s->_MinimumEasingSpeed, 5);
    const auto lines = log.texts();
    // A log line counts when it names both this actor and the attribute, and there must be exactly
    // one for each unreadable attribute.
    const std::string actor = "Actor " + std::to_string(a->getID()) + " of type 10";
    for (const char* name : {"\"Speed\"", "\"Minimum Easing Speed\""})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find(actor) != std::string::npos &&
                                           l.find(name) != std::string::npos;
                                }),
                  1)
            << name;
    pointAt(700, 200);
    frame();
    // A speed that was not a number would carry through into the velocity, so one step of steering
    // shows that the fallback values are usable.
    EXPECT_TRUE(std::isfinite(a->getXVelocity()));
    EXPECT_GT(a->getXVelocity(), 0);
}

TEST_F(FollowTest, DistanceAndDirectionFieldsUseTheStoredDegreeFactor) {
    Actor* a = body(400, 200);
    auto* s = copyOf(a);
    ASSERT_TRUE(s);
    int watched = 0;
    // The listener counts writes of "_Direction". One step follows before the count is read, so a
    // second write in that step would fail the test.
    s->addPropertyChangeListener("_Direction", "", Value::function([&](const platform::ValueList&) {
                                     ++watched;
                                     return Value();
                                 }));
    setAttr("x rock", a->getXCenter() - 30);
    setAttr("y rock", a->getYCenter() + 40);
    pointer(5, 5);
    frame();
    EXPECT_DOUBLE_EQ(s->_DistanceX, -30);
    EXPECT_DOUBLE_EQ(s->_DistanceY, 40);
    EXPECT_DOUBLE_EQ(s->_Distance, 50);
    // Compared exactly, not nearly: the angle, about 126.87 degrees, must be the product with this
    // very constant. Multiplying by 180 and dividing by pi rounds differently in the last bits, as
    // the next check shows.
    EXPECT_EQ(s->_Direction, std::atan2(40.0, -30.0) * 57.29577951308402);
    EXPECT_NE(s->_Direction, std::atan2(40.0, -30.0) * 180 / M_PI);
    EXPECT_EQ(watched, 1) << "every write of an attribute field tells its watchers";
    // While it steers, the body publishes its own centre in these attributes. Later tests use that
    // to tell whether the steering ran.
    EXPECT_DOUBLE_EQ(attr("vorrim x").asFloat(), a->getXCenter());
    EXPECT_DOUBLE_EQ(attr("vorrim y").asFloat(), a->getYCenter());
}

TEST_F(FollowTest, InsideABoulderTheBodySitsOnTheLeaderOnlyWhileTheModeIsTheNumberTwo) {
    struct Case {
        const char* what;
        Value mode;
        bool pinned;
    };
    // The mode is compared by type as well as value: 2 matches as an integer or a float, but the
    // text "2" does not.
    const Case cases[] = {
        {"Int 2", 2, true},          {"Float 2", 2.0, true},      {"text \"2\"", "2", false},
        {"missing", Value(), false}, {"in the ground", 0, false}, {"entering", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = body(400, 200);
        setAttr("x rock", 300.0);
        setAttr("y rock", 100.0);
        // A text no steering step would write: still there afterwards, it shows that the pinned
        // body published no position.
        setAttr("vorrim x", "untouched");
        setAttr("vorrimgravity", c.mode);
        pointAt(5, 5);
        frames(2);  // the body's position follows its move at the next step
        if (c.pinned) {
            // Pinning puts the body's centre on the leader's point. The centre lies 16 pixels in
            // from the corner, so x is 300 - 16 = 284 and y is 100 - 16 = 84.
            EXPECT_EQ(a->getX(), 284);
            EXPECT_EQ(a->getY(), 84);
            EXPECT_EQ(a->getXVelocity(), 0);
            EXPECT_EQ(a->getYVelocity(), 0);
            EXPECT_EQ(attr("vorrim x"), Value("untouched"));
        } else {
            EXPECT_LT(a->getXVelocity(), 0) << "steers toward the leader";
            EXPECT_TRUE(attr("vorrim x").isNumber());
        }
        zentrel::Script::recycleActor(a);
    }
}

TEST_F(FollowTest, SteeringResumesTheStepAfterTheBodyLeavesTheBoulder) {
    Actor* a = body(400, 200);
    setAttr("x rock", 600.0);
    setAttr("y rock", 216.0);
    setAttr("vorrimgravity", 2);
    pointer(5, 5);
    frames(3);
    EXPECT_EQ(a->getX(), 584);
    setAttr("vorrimgravity", 0);
    setAttr("x rock", 700.0);  // the leader moves on
    frame();
    // The step that ends the pinning sets a velocity but has not yet moved the body, so x is still
    // 600 - 16 = 584.
    EXPECT_EQ(a->getX(), 584);
    EXPECT_GT(a->getXVelocity(), 0);
}

TEST_F(FollowTest, TheBodyStopsUnderThePointerWhateverTheLeaderDoes) {
    struct Case {
        double px, py;  // pointer offset from the body's centre
        bool stopped;
    };
    // The stop zone is a square, not a circle: (-1.99, 1.99) is about 2.8 pixels away yet stops
    // the body, while exactly 2 on one axis does not.
    const Case cases[] = {
        {0, 0, true}, {1.5, -1.9, true}, {-1.99, 1.99, true}, {2, 0, false}, {0, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer offset " << c.px << ", " << c.py);
        Actor* a = body(400, 200);
        auto* s = copyOf(a);
        ASSERT_TRUE(s);
        // Holds the body while the pointer is brought over it; if it drifted, the offset from its
        // centre would be wrong.
        s->_Margin = 1e9;
        pointAt(a->getXCenter() + c.px, a->getYCenter() + c.py);
        s->_Margin = 0;
        setAttr("x rock", 700.0);  // far to the right
        // The leader is level with the body and to its right, so a body that does not stop must
        // gain a positive x velocity.
        setAttr("y rock", a->getYCenter());
        frame();
        if (c.stopped)
            EXPECT_EQ(a->getXVelocity(), 0);
        else
            EXPECT_GT(a->getXVelocity(), 0);
        zentrel::Script::recycleActor(a);
    }
}

TEST_F(FollowTest, ADisabledBodyKeepsStillAndAMissingPointIsTheOrigin) {
    Actor* a = body(400, 200);
    a->disableBehavior("Follow the Mouse Copy");
    pointAt(5, 400);
    // Missing attributes read as 0, so once enabled the body heads up and left.
    setAttr("x rock", Value());
    setAttr("y rock", Value());
    setAttr("vorrim x", "untouched");
    frames(3);
    EXPECT_EQ(a->getXVelocity(), 0);
    EXPECT_EQ(a->getYVelocity(), 0);
    EXPECT_EQ(attr("vorrim x"), Value("untouched"));
    a->enableBehavior("Follow the Mouse Copy");
    frame();
    EXPECT_LT(a->getXVelocity(), 0) << "toward (0, 0)";
    EXPECT_LT(a->getYVelocity(), 0);
    EXPECT_TRUE(attr("vorrim x").isNumber());
}

TEST_F(FollowTest, TheMawOpensForSevenSecondsEachTime) {
    Actor* a = body(400, 200);
    a->setAnimation("dread skull 2");
    a->say("Follow the Mouse Copy", "_customEvent_maw", {});
    EXPECT_EQ(a->getAnimation(), "maw");
    wait(3000);
    // Changing the animation proves that the second event opens the maw again by itself.
    a->setAnimation("unspawn");
    a->say("Follow the Mouse Copy", "_customEvent_maw", {});  // a second task
    // 3000 + 3990 = 6990 ms after the first event, one 10 ms step before its task is due. The
    // second event neither cancels nor delays that task; its own falls due at 10000 ms.
    wait(3990);
    EXPECT_EQ(a->getAnimation(), "maw");
    frame();
    EXPECT_EQ(a->getAnimation(), "dread skull 2") << "the first task, 7000 ms after the first event";
    a->setAnimation("maw");
    wait(2990);
    EXPECT_EQ(a->getAnimation(), "maw");
    frame();
    EXPECT_EQ(a->getAnimation(), "dread skull 2") << "the second task";

    // A task of a body recycled first never runs.
    Actor* b = body(300, 200);
    b->say("Follow the Mouse Copy", "_customEvent_maw", {});
    zentrel::Script::recycleActor(b);
    frame();
    // Set by hand after the recycling, so that a task still alive at 7000 ms would show by
    // changing it.
    b->setAnimation("maw");
    wait(7100);
    EXPECT_NE(b->getAnimation(), "dread skull 2");
}

TEST_F(FollowTest, CaptureLeavesAMarkerAndRemovesEveryMonsterActor) {
    for (int receiver : {16, 165}) {
        SCOPED_TRACE(testing::Message() << "received by type " << receiver);
        // Set beforehand, so that the capture can be seen to clear it.
        setAttr("released", true);
        Actor* skin = place(16, 100.4, 50.6);
        place(16, 110, 50);  // a second body, as a teleporter brings one trailing the first
        Actor* companion = place(165, 120, 60);
        place(165, 130, 60);
        place(0, 96, 32);
        place(119, 10, 10);
        place(133, 20, 10);
        Actor* bystander = place(12, 300, 300);
        frame();
        Actor* target = receiver == 16 ? skin : companion;
        // The marker lands on the receiver's exact position rounded to whole pixels, halves
        // upward: 100.4 gives 100 and 50.6 gives 51. It is read before the event, which removes
        // the receiver.
        const double x = std::floor(target->getX(false) + 0.5), y = std::floor(target->getY(false) + 0.5);
        target->say("Follow the Mouse Copy", "_customEvent_captured", {});
        EXPECT_EQ(attr("released"), Value(false));
        // Whichever body heard it, every body goes: no second one stays to be caught again.
        for (int type : {0, 119, 133, 165, 16}) EXPECT_TRUE(live(type).empty()) << "type " << type;
        Actor* marker = only(135);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->getX(), x);
        EXPECT_EQ(marker->getY(), y);
        EXPECT_TRUE(bystander->isAlive());
        // Cleared away so that the next receiver's pass finds a single marker, its own.
        zentrel::Script::recycleActor(marker);
        zentrel::Script::recycleActor(bystander);
        frame();
    }
}

// A body that comes out while the rage is released (out of a boulder, through a teleporter)
// wears the red tint from the start, as the body the rage found does; before the rage it does not.
TEST_F(FollowTest, ABodyOutDuringTheRageIsRedToo) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "not released");
        // Must be set before the body is placed, since the body takes its tint as it comes out.
        zentrel::Script::setGameAttribute("released", released);
        Actor* a = body(400, 200);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->tint, released);
        zentrel::Script::recycleActor(a);
        frame();
    }
}

TEST_F(FollowTest, RageTintsTheBodyRed) {
    Actor* a = body(400, 200);
    a->say("Follow the Mouse Copy", "_customEvent_rage", {});
    EXPECT_TRUE(a->tint);
    // The colour values belong to the animation now showing, so the cast must succeed before they
    // can be read.
    auto* sheet = dynamic_cast<zentrel::SheetAnimation*>(a->currAnimation.get());
    ASSERT_TRUE(sheet);
    // 0xCC0000 at 0.75: each channel plus the quarter left untinted.
    EXPECT_DOUBLE_EQ(sheet->redValue, 1.0);
    EXPECT_DOUBLE_EQ(sheet->greenValue, 0.25);
    EXPECT_DOUBLE_EQ(sheet->blueValue, 0.25);
}

}  // namespace
