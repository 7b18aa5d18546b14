// Transitions made by class name, as scene data and scripts name them, and by the script
// operations.

#include <gtest/gtest.h>

#include <functional>

#include "ScreenFixture.h"
#include "behavior/Script.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "transitions/BlindsTransition.h"
#include "transitions/BubblesTransition.h"
#include "transitions/CircleTransition.h"
#include "transitions/CrossfadeTransition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"
#include "transitions/PixelizeTransition.h"
#include "transitions/RectangleTransition.h"
#include "transitions/SlideTransition.h"
#include "transitions/TransitionFactory.h"

using namespace zentrel;
using platform::Value;

namespace {

// Leads the class names create is given in full. Further down, the short name on its own and this
// prefix on its own are both expected to find nothing.
const std::string P = "com.zentrel.graphics.transitions.";

// One row of the table: name and args go to create, and the result must report that same name, the
// duration here and a true check. The duration has its own field because its place in args
// differs: first for fades and pixelize, second for crossfade, rectangle, circle, bubbles and
// blinds, third for slide.
struct NamedCase {
    std::string name;
    platform::ValueList args;
    double duration;
    std::function<bool(Transition&)> check;  // the kind and its own arguments
};

using TransitionFactoryTest = screenfixture::ScreenTest;

// Needs the 864 x 480 screen of the fixture, since the expected widths, heights and radii below
// follow from it.
TEST_F(TransitionFactoryTest, EveryKindByItsClassName) {
    // Held for the whole test: the crossfade row captures it by reference and compares its address
    // after creation.
    auto sprite = std::make_shared<platform::Sprite>();
    const NamedCase cases[] = {
        {P + "Transition", {Value(2.0)}, 2, [](Transition& t) { return typeid(t) == typeid(Transition); }},
        {P + "FadeOutTransition",
         {Value(0.5), Value(0x123456)},
         0.5,
         [](Transition& t) {
             // A transition of the wrong kind makes the cast null, and the && then turns that into
             // a failed check instead of a null access. The other checks work the same way.
             auto* f = dynamic_cast<FadeOutTransition*>(&t);
             return f && f->color == 0x123456;
         }},
        {P + "FadeInTransition",
         {Value(1.5)},
         1.5,
         [](Transition& t) {
             auto* f = dynamic_cast<FadeInTransition*>(&t);
             return f && f->color == ShapeTransition::BLACK;  // the default for a missing colour
         }},
        {P + "FadeInTransition",
         {Value(1.5), Value()},
         1.5,
         [](Transition& t) {
             auto* f = dynamic_cast<FadeInTransition*>(&t);
             return f && f->color == ShapeTransition::BLACK;  // and for a null one
         }},
        {P + "CrossfadeTransition",
         {Value(std::static_pointer_cast<platform::Object>(sprite)), Value(3)},
         3,
         [&](Transition& t) {
             auto* c = dynamic_cast<CrossfadeTransition*>(&t);
             // Compares addresses, so the transition must refer to this very sprite and not to a
             // copy.
             return c && c->oldImg == sprite.get();
         }},
        {P + "CrossfadeTransition",
         {Value("not a display object"), Value(3)},
         3,
         [](Transition& t) {
             auto* c = dynamic_cast<CrossfadeTransition*>(&t);
             // An argument of the wrong type does not stop the creation: the string leaves the
             // picture null, and the duration after it is still read.
             return c && c->oldImg == nullptr;
         }},
        {P + "SlideTransition",
         {Value(), Value(), Value(1.0), Value("left")},
         1,
         [](Transition& t) {
             auto* s = dynamic_cast<SlideTransition*>(&t);
             // A slide of unknown direction is complete from its constructor on, so an incomplete
             // one shows that "left" was understood. The two null arguments before the duration
             // only hold their places.
             return s && s->direction == "left" && !s->isComplete();
         }},
        {P + "PixelizeTransition",
         {Value(1.0), Value(15), Value(1)},
         1,
         [](Transition& t) {
             auto* p = dynamic_cast<PixelizeTransition*>(&t);
             // The current size already equals the begin size, before start is called.
             return p && p->beginPixelSize == 15 && p->endPixelSize == 1 && p->pixelSize == 15;
         }},
        {P + "PixelizeTransition",
         {Value(1.0)},
         1,
         [](Transition& t) {
             auto* p = dynamic_cast<PixelizeTransition*>(&t);
             return p && p->beginPixelSize == 1 && p->endPixelSize == 1;  // missing sizes: 0, taken as 1
         }},
        {P + "RectangleTransition",
         {Value("out"), Value(2.0), Value(0x112233)},
         2,
         [](Transition& t) {
             auto* r = dynamic_cast<RectangleTransition*>(&t);
             // Going out, the window begins as wide as the screen, 864, and shrinks to 0.
             return r && r->color == 0x112233 && r->beginWidth == 864 && r->endWidth == 0;
         }},
        {P + "RectangleTransition",
         {Value("in"), Value(2.0)},
         2,
         [](Transition& t) {
             auto* r = dynamic_cast<RectangleTransition*>(&t);
             return r && r->color == 0 && r->endHeight == 480;  // no default colour here
         }},
        {P + "CircleTransition",
         {Value("in"), Value(1.0)},
         1,
         [](Transition& t) {
             auto* c = dynamic_cast<CircleTransition*>(&t);
             // The centre is at (432, 240), so a corner is sqrt(432² + 240²), about 494.2, away. A
             // radius of 495 is the first whole number that covers it.
             return c && c->color == ShapeTransition::BLACK && c->endRadius == 495;
         }},
        {P + "CircleTransition",
         {Value("out"), Value(1.0), Value(7)},
         1,
         [](Transition& t) {
             auto* c = dynamic_cast<CircleTransition*>(&t);
             return c && c->color == 7 && c->beginRadius == 495;
         }},
        {P + "BubblesTransition",
         {Value("in"), Value(1.0)},
         1,
         [](Transition& t) {
             auto* b = dynamic_cast<BubblesTransition*>(&t);
             // With neither count nor colour given, the count becomes 50 and the colour BLACK.
             return b && b->numBubbles == 50 && b->color == ShapeTransition::BLACK;
         }},
        {P + "BubblesTransition",
         {Value("out"), Value(1.0), Value(), Value(9)},
         1,
         [](Transition& t) {
             auto* b = dynamic_cast<BubblesTransition*>(&t);
             // The null holds the place of the count, which still becomes 50, so that 9 lands in
             // the fourth place as the colour.
             return b && b->numBubbles == 50 && b->color == 9;
         }},
        {P + "BlindsTransition",
         {Value("out"), Value(1.0), Value(4), Value(9)},
         1,
         [](Transition& t) {
             auto* b = dynamic_cast<BlindsTransition*>(&t);
             // Four blinds share the 864 of the screen: 864 / 4 = 216.
             return b && b->numBlinds == 4 && b->color == 9 && b->endBlindWidth == 216;
         }},
        {P + "BlindsTransition",
         {Value("in"), Value(1.0)},
         1,
         [](Transition& t) {
             auto* b = dynamic_cast<BlindsTransition*>(&t);
             // Ten blinds by default, so 864 / 10 = 86.4: the width keeps its fraction. A missing
             // colour is 0 here, as for the rectangle.
             return b && b->numBlinds == 10 && b->color == 0 && b->beginBlindWidth == 86.4;
         }},
    };
    for (const auto& c : cases) {
        // Some names appear in two rows, so a failure's trace gives the kind, and the failed value
        // tells which of its rows it was.
        SCOPED_TRACE(c.name);
        auto t = TransitionFactory::create(c.name, c.args);
        // An ASSERT because the lines below dereference t. It ends the test at the first kind that
        // cannot be made, while the EXPECTs let the remaining rows run.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->className(), c.name);
        EXPECT_EQ(t->duration, c.duration);
        EXPECT_TRUE(c.check(*t));
    }
}

// A plain TEST under its own suite name, as googletest does not let TEST and TEST_F share one
// suite.
TEST(TransitionFactory, AnUnknownNameGivesNoneAndALogLine) {
    // In turn: a real class without its package, an unknown class within the package, the package
    // alone and the empty name.
    for (const std::string& name : {std::string("FadeOutTransition"), P + "Nothing", P, std::string()}) {
        SCOPED_TRACE(name);
        // Made anew in each round and before create, so a line logged for an earlier name cannot
        // satisfy the check.
        platform::LogCapture log;
        EXPECT_EQ(TransitionFactory::create(name, {Value(1.0)}), nullptr);
        EXPECT_TRUE(log.contains("No transition class named \"" + name + "\""));
    }
}

// Runs without the screen fixture, so it compares directions and cell sizes only, nothing that
// depends on the screen.
TEST(TransitionFactory, ScriptOperations) {
    struct Case {
        std::shared_ptr<Transition> made;
        std::string direction;
        int begin, end;  // pixelize sizes; 0 for slides
    };
    // Pixelize in goes from the given size down to 1 and pixelize out from 1 up to it; without a
    // size it is 15.
    const Case cases[] = {
        {Script::createSlideTransition(1, "down"), "down", 0, 0},
        {Script::createSlideUpTransition(1), "up", 0, 0},
        {Script::createSlideDownTransition(1), "down", 0, 0},
        {Script::createSlideLeftTransition(1), "left", 0, 0},
        {Script::createSlideRightTransition(1), "right", 0, 0},
        {Script::createPixelizeIn(1), "", 15, 1},
        {Script::createPixelizeIn(1, 6), "", 6, 1},
        {Script::createPixelizeOut(1), "", 1, 15},
        {Script::createPixelizeOut(1, 4), "", 1, 4},
    };
    for (const auto& c : cases) {
        // Comes before the trace, which already calls className on the pointer.
        ASSERT_NE(c.made, nullptr);
        SCOPED_TRACE(c.made->className());
        // The object picks the branch, yet a wrong kind still fails: a slide in a pixelize row
        // meets the empty direction, and a pixelize in a slide row meets sizes of 0, while its own
        // are at least 1.
        if (auto* s = dynamic_cast<SlideTransition*>(c.made.get())) {
            EXPECT_EQ(s->direction, c.direction);
        } else {
            auto* p = dynamic_cast<PixelizeTransition*>(c.made.get());
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->beginPixelSize, c.begin);
            EXPECT_EQ(p->endPixelSize, c.end);
        }
    }
}

// Checks the kind, direction and colour that each script operation passes on, reading them through
// the base class and by property name so that no cast per kind is needed.
TEST_F(TransitionFactoryTest, ScriptWindows) {
    struct Case {
        std::shared_ptr<Transition> made;
        std::string kind, direction;
        int32_t color;
    };
    // Rows without a colour expect BLACK for the rectangle and blinds too, though the factory
    // gives those two 0 when the colour is missing: the script operations supply the default
    // themselves.
    const Case cases[] = {
        {Script::createRectangleIn(1), "RectangleTransition", "in", ShapeTransition::BLACK},
        {Script::createRectangleOut(1, 0x123456), "RectangleTransition", "out", 0x123456},
        {Script::createCircleIn(1, 5), "CircleTransition", "in", 5},
        {Script::createCircleOut(1), "CircleTransition", "out", ShapeTransition::BLACK},
        {Script::createBubblesIn(1), "BubblesTransition", "in", ShapeTransition::BLACK},
        {Script::createBubblesOut(1, 3), "BubblesTransition", "out", 3},
        {Script::createBlindsIn(1, 4), "BlindsTransition", "in", 4},
        {Script::createBlindsOut(1), "BlindsTransition", "out", ShapeTransition::BLACK},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.made, nullptr);
        EXPECT_EQ(c.made->className(), P + c.kind);
        EXPECT_EQ(c.made->direction, c.direction);
        // Scripts always ask for 50 bubbles and 10 blinds.
        if (c.made->hasProperty("numBubbles")) {
            EXPECT_EQ(c.made->getProperty("numBubbles").asInt(), 50);
        }
        if (c.made->hasProperty("numBlinds")) {
            EXPECT_EQ(c.made->getProperty("numBlinds").asInt(), 10);
        }
        // Asked of every row without a guard, since all four kinds here have a colour.
        EXPECT_EQ(c.made->getProperty("color").asInt(), c.color);
    }
}

}  // namespace
