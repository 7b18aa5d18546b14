/*
 * Pins down the general helpers of Utils: value equality as the list and map functions see it,
 * stepping through options, number and geometry rules, packed colours, and the camera, sound and
 * time settings. Most tests are tables of inputs and expected results, run in one loop with the
 * case named on failure. The settings are static and outlive a test, so the test that changes them
 * puts them back. Where a helper reports bad input, a log capture is opened just before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/utils/Utils.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using platform::Value;
using platform::ValueList;
using platform::ValueMap;
using zentrel::Point;
using zentrel::Utils;

namespace {

// An empty object type, needed so that two separate instances can be compared: they differ in
// identity and in nothing else.
struct Thing : platform::Object {};

// The equality every list and map helper uses.
TEST(Utils, DynamicEquality) {
    auto thing = std::make_shared<Thing>();
    const Value list = Value::list({Value(1)});
    const Value map = Value::map();
    struct Case {
        const char* name;
        Value a, b;
        bool equal;
    };
    // Numbers match by value across Int and Float, but a boolean never matches a number here, nor
    // a number its text. Texts match by characters. Lists, maps and objects match by identity, so
    // equal content in two lists is not enough. NaN does not match even itself.
    const Case cases[] = {
        {"Int and Int", Value(3), Value(3), true},
        {"Int and Float of the same value", Value(3), Value(3.0), true},
        {"Float and Float", Value(0.5), Value(0.5), true},
        {"different numbers", Value(3), Value(3.5), false},
        {"number and its text", Value(3), Value("3"), false},
        {"true and 1", Value(true), Value(1), false},
        {"false and 0", Value(false), Value(0), false},
        {"booleans", Value(false), Value(false), true},
        {"separate texts of the same characters", Value(std::string("ab")), Value(std::string("ab")), true},
        {"texts differing in case", Value("ab"), Value("AB"), false},
        {"null and null", Value(), Value(), true},
        {"null and false", Value(), Value(false), false},
        {"null and 0", Value(), Value(0), false},
        {"null and empty text", Value(), Value(""), false},
        {"the same list", list, list, true},
        {"lists of equal content", list, Value::list({Value(1)}), false},
        {"the same map", map, map, true},
        {"maps of equal content", map, Value::map(), false},
        {"the same object", Value(std::shared_ptr<platform::Object>(thing)),
         Value(std::shared_ptr<platform::Object>(thing)), true},
        {"two objects of one class", Value(std::shared_ptr<platform::Object>(thing)),
         Value(std::shared_ptr<platform::Object>(std::make_shared<Thing>())), false},
        {"NaN and NaN", Value(NAN), Value(NAN), false},
    };
    for (const auto& c : cases) {
        // The unrelated first element puts a match at index 1, so a search that simply returned 0
        // would fail.
        const ValueList l{Value("other"), c.a};
        // One table drives all three helpers, which keeps them from drifting apart in what they
        // call equal.
        EXPECT_EQ(Utils::indexOf(l, c.b), c.equal ? 1 : -1) << c.name;
        EXPECT_EQ(Utils::contains(l, c.b), c.equal) << c.name;
        ValueMap m;
        m.set("k", c.a);
        EXPECT_EQ(Utils::mapContainsValue(m, c.b), c.equal) << c.name;
    }
}

TEST(Utils, ListHelpers) {
    const ValueList twice{Value(7), Value("x"), Value(7)};
    // The Float 7.0 finds the Int 7, and with two matches the lower index is returned.
    EXPECT_EQ(Utils::indexOf(twice, Value(7.0)), 0);
    EXPECT_TRUE(Utils::contains(twice, Value(7)));

    ValueList l{Value(1), Value(2), Value(1.0), Value(3)};
    // Every match goes, including the Float 1.0, and the remaining elements keep their order.
    Utils::removeValueFromArray(l, Value(1));
    EXPECT_EQ(l, (ValueList{Value(2), Value(3)}));
    Utils::clear(l);
    EXPECT_TRUE(l.empty());

    // Returns whichever of the two options is not the current one, so repeated use toggles between
    // them.
    EXPECT_EQ(Utils::swap(Value("on"), Value("on"), Value("off")), Value("off"));
    EXPECT_EQ(Utils::swap(Value("off"), Value("on"), Value("off")), Value("on"));
}

TEST(Utils, NextAndPrev) {
    const ValueList o{Value(1), Value(2), Value(3)};
    struct Case {
        const char* op;
        int current;
        bool loop;
        int expected;
    };
    // Without loop the ends hold: next of 3 stays 3 and prev of 1 stays 1. The value 9 is missing,
    // and its results fit a position of -1: next reaches index 0, while prev goes to -2, which
    // wraps in three options to index 1, the value 2, or stops at index 0 without loop.
    const Case cases[] = {
        {"next", 3, true, 1},  {"next", 3, false, 3}, {"next", 1, false, 2}, {"next", 9, true, 1},
        {"next", 9, false, 1}, {"prev", 1, true, 3},  {"prev", 1, false, 1}, {"prev", 3, true, 2},
        {"prev", 9, true, 2},  {"prev", 9, false, 1},
    };
    for (const auto& c : cases) {
        const Value r = std::string(c.op) == "next" ? Utils::next(Value(c.current), o, c.loop)
                                                    : Utils::prev(Value(c.current), o, c.loop);
        EXPECT_EQ(r, Value(c.expected)) << c.op << "(" << c.current << ", loop " << c.loop << ")";
    }
    const ValueList one{Value("only")};
    // With a single option a missing value must still land on index 0. Adding the length once to
    // -2 would give only -1, outside the list.
    EXPECT_EQ(Utils::prev(Value("missing"), one), Value("only"));
    EXPECT_EQ(Utils::next(Value("only"), one), Value("only"));

    platform::LogCapture log;
    // An empty list has nothing to return, so the result is null and each call logs one line.
    EXPECT_TRUE(Utils::next(Value(1), {}).isNull());
    EXPECT_TRUE(Utils::prev(Value(1), {}, false).isNull());
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(Utils, Frames) {
    // Joins the frames into one text, which makes a wrong sequence readable in the failure
    // message.
    auto ints = [](const ValueList& l) {
        std::string s;
        for (const auto& v : l) s += (s.empty() ? "" : ",") + v.toString();
        return s;
    };
    // The third argument is the number of frames left out between two kept ones, so 1 means a step
    // of 2. An end that the step does not hit, such as 6, is not added.
    EXPECT_EQ(ints(Utils::frames(1, 5, 1)), "1,3,5");
    EXPECT_EQ(ints(Utils::frames(1, 6, 1)), "1,3,5");
    // A start above the end counts downwards.
    EXPECT_EQ(ints(Utils::frames(5, 1)), "5,4,3,2,1");
    EXPECT_EQ(ints(Utils::frames(2, 2)), "2");
    // The top is the largest 32-bit value, so a loop that adds the step before checking would
    // overflow after the last frame.
    EXPECT_EQ(ints(Utils::frames(2147483645, 2147483647, 1)), "2147483645,2147483647");
    EXPECT_TRUE(Utils::frames(0, 3).front().isInt());
    platform::LogCapture log;
    // A skip of -1 would make the step 0 and the list endless, so negative skips give an empty
    // list and a log line.
    EXPECT_TRUE(Utils::frames(0, 10, -1).empty());
    EXPECT_TRUE(log.contains("negative"));
}

TEST(Utils, MapHelpers) {
    ValueMap m;
    m.set("b", Value(1));
    m.set("a", Value("x"));
    EXPECT_EQ(Utils::mapCount(m), 2);
    // Entries come out in the order they were set, b before a, not sorted.
    EXPECT_EQ(Utils::mapToList(m, "keys"), (ValueList{Value("b"), Value("a")}));
    // The word is matched with its case: "Keys" is not "keys" and falls through to the values.
    EXPECT_EQ(Utils::mapToList(m, "Keys"), (ValueList{Value(1), Value("x")}));
    EXPECT_EQ(Utils::mapToList(m, "values"), (ValueList{Value(1), Value("x")}));

    const Value shared = Value::list();
    m.set("list", shared);
    ValueMap copy = Utils::copyMap(m);
    copy.set("b", Value(2));
    EXPECT_EQ(m.get("b"), Value(1));             // a new map...
    EXPECT_EQ(copy.get("list"), m.get("list"));  // ...holding the same values
}

TEST(Utils, ToBoolean) {
    EXPECT_TRUE(Utils::toBoolean("true"));
    EXPECT_TRUE(Utils::toBoolean(std::string("true")));
    EXPECT_TRUE(Utils::toBoolean(Value("true")));
    EXPECT_FALSE(Utils::toBoolean("True"));
    EXPECT_FALSE(Utils::toBoolean("TRUE"));
    EXPECT_FALSE(Utils::toBoolean("1"));
    // The cast makes this a missing text rather than a bare nullptr; it must read as false without
    // being dereferenced.
    EXPECT_FALSE(Utils::toBoolean(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(Utils::toBoolean(Value()));
    EXPECT_FALSE(Utils::toBoolean(Value(true)));  // only the text counts
}

TEST(Utils, NumberRules) {
    struct Clamp {
        double v, lo, hi, expected;
    };
    // Swapped bounds are put in order first, so 5 within 10 and 0 stays 5.
    const Clamp clamps[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {10, 0, 10, 10}, {11, 0, 10, 10},
        {5, 10, 0, 5}, {-1, 10, 0, 0}, {11, 10, 0, 10}, {3, 4, 4, 4},  // bounds swapped or equal
    };
    for (const auto& c : clamps)
        EXPECT_EQ(Utils::clamp(c.v, c.lo, c.hi), c.expected)
            << "clamp(" << c.v << ", " << c.lo << ", " << c.hi << ")";

    struct Approach {
        double v, target, amount, expected;
    };
    // The step goes towards the target from either side and stops on it: 0 towards 10 by 30 gives
    // 10, not 30.
    const Approach approaches[] = {
        {5, 5, 2, 5}, {0, 10, 3, 3}, {10, 0, 30, 0}, {0, 10, 30, 10}, {10, 0, 3, 7}};
    for (const auto& c : approaches) EXPECT_EQ(Utils::approach(c.v, c.target, c.amount), c.expected);

    EXPECT_EQ(Utils::sign(-0.1), -1);
    EXPECT_EQ(Utils::sign(0), 0);
    EXPECT_EQ(Utils::sign(2), 1);
    // NaN is neither above nor below zero and so falls to 0.
    EXPECT_EQ(Utils::sign(NAN), 0);
    EXPECT_DOUBLE_EQ(Utils::lerp(2, 4, 0.25), 2.5);
    // The fraction defaults to 1, which gives the end value.
    EXPECT_DOUBLE_EQ(Utils::lerp(2, 4), 4);
    EXPECT_DOUBLE_EQ(Utils::scale(5, 0, 10, 100, 200), 150);
    // Unclamped, 15 maps to 250 and is cut to 200. In the reversed range it maps to 50 and is
    // raised to 100, so the clamp has to accept its bounds in falling order.
    EXPECT_DOUBLE_EQ(Utils::scaleClamp(15, 0, 10, 100, 200), 200);
    EXPECT_DOUBLE_EQ(Utils::scaleClamp(15, 0, 10, 200, 100), 100);  // reversed target range
    EXPECT_EQ(Utils::INTEGER_MAX, 100000000);
    // This is 0xFF000000, opaque black, read as a signed 32-bit number.
    EXPECT_EQ(Utils::blackColor, -16777216);
}

TEST(Utils, Geometry) {
    // DEG is the game's literal 57.29577951308402, a hair above 180 / pi.
    EXPECT_NEAR(Utils::angle(0, 0, 0, 1), 90, 1e-9);  // downwards on screen
    // Angles run from 0 up to 360 with y pointing down; the arctangent here is -45, and adding a
    // full turn gives 315.
    EXPECT_NEAR(Utils::angle(0, 0, 1, -1), 315, 1e-9);
    EXPECT_NEAR(Utils::angle(0, 0, -1, 0), 180, 1e-9);
    EXPECT_EQ(Utils::angle(0, 0, 1, 0), 0);
    EXPECT_NEAR(Utils::angle(0, 0, 1, -1e-9), 360, 1e-6);  // just below the axis: still under 360

    Point p;
    // Sets the point 2 units from (10, 10) in direction 90, which on screen is below it.
    Utils::angleXY(p, 90, 2, 10, 10);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 12, 1e-12);

    Point q{13, 4};
    // The offset (3, 0) turns to (0, 3), giving (10, 7). The later call with false ignores the
    // present direction and keeps just the distance 3.
    Utils::rotateAround(q, Point{10, 4}, 90);
    EXPECT_NEAR(q.x, 10, 1e-12);
    EXPECT_NEAR(q.y, 7, 1e-12);
    Utils::rotateAround(q, Point{10, 4}, 0, false);  // absolute angle 0
    EXPECT_NEAR(q.x, 13, 1e-12);
    EXPECT_NEAR(q.y, 4, 1e-12);

    Point a{6, 8};
    // The point is 10 from the anchor and the limit is 5, so the offset (6, 8) is halved.
    Utils::anchorTo(a, Point{0, 0}, 5);
    EXPECT_DOUBLE_EQ(a.x, 3);
    EXPECT_DOUBLE_EQ(a.y, 4);
    Utils::anchorTo(a, Point{0, 0}, 20);  // within reach: stays
    EXPECT_DOUBLE_EQ(a.x, 3);
    Point z{1, 1};
    Utils::anchorTo(z, Point{1, 1});  // on the anchor: no division by a zero length
    EXPECT_DOUBLE_EQ(z.x, 1);

    Point s{0, 0};
    // The target is 5 away, so a step of 2.5 covers half the way. The next step of 10 exceeds what
    // is left and lands exactly on the target instead of passing it.
    Utils::stepTowards(s, 3, 4, 2.5);
    EXPECT_DOUBLE_EQ(s.x, 1.5);
    EXPECT_DOUBLE_EQ(s.y, 2);
    Utils::stepTowards(s, 3, 4, 10);
    EXPECT_DOUBLE_EQ(s.x, 3);
    EXPECT_DOUBLE_EQ(s.y, 4);

    EXPECT_DOUBLE_EQ(Utils::distance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(Utils::distance(3, 4), 5);
    EXPECT_DOUBLE_EQ(Utils::distanceSquared(1, 1, 4, 5), 25);

    struct RectPoint {
        double px, py, expected;
    };
    // Rectangle (3, 4) 10 x 10.
    const RectPoint rp[] = {{0, 0, 5}, {5, 5, 0},  {13, 14, 0}, {8, 20, 6},
                            {8, 1, 3}, {20, 8, 7}, {0, 8, 3},   {16, 18, 5}};
    for (const auto& c : rp)
        EXPECT_DOUBLE_EQ(Utils::distanceRectPoint(c.px, c.py, 3, 4, 10, 10), c.expected)
            << c.px << "," << c.py;

    EXPECT_DOUBLE_EQ(Utils::distanceRects(0, 0, 10, 10, 10, 5, 10, 10), 0 + 0);  // touching at x = 10
    EXPECT_DOUBLE_EQ(Utils::distanceRects(0, 0, 10, 10, 5, 15, 10, 10), 5);
    EXPECT_DOUBLE_EQ(Utils::distanceRects(0, 20, 10, 10, 5, 0, 10, 10), 10);
    // Gaps of 4 across and 3 down combine to 5. Where the rectangles overlap on one axis, the gap
    // on the other is the whole distance.
    EXPECT_DOUBLE_EQ(Utils::distanceRects(0, 0, 10, 10, 14, 13, 5, 5), 5);
    EXPECT_DOUBLE_EQ(Utils::distanceRects(0, 0, 10, 10, 2, 2, 3, 3), 0);

    Point c{-5, 50};
    // The last argument is a margin kept from each edge: x rises to 0 + 2 and y falls to 20 - 2.
    Utils::clampInRect(c, 0, 0, 20, 20, 2);
    EXPECT_DOUBLE_EQ(c.x, 2);
    EXPECT_DOUBLE_EQ(c.y, 18);
}

TEST(Utils, Colours) {
    const int32_t black = static_cast<int32_t>(0xFF000000u);
    const int32_t blue = static_cast<int32_t>(0xFF0000FFu);
    struct Case {
        int32_t from, to;
        double t;
        uint32_t expected;
    };
    // Each channel is blended by itself, alpha included, and t is held between 0 and 1. The change
    // is truncated, not the result, so the direction matters: red in the last case goes from 255
    // by 63.75 to 255 - 63 = 192, or 0xC0.
    const Case cases[] = {
        {black, blue, 0.5, 0xFF00007Fu},  // 127.5 truncated
        {black, blue, 0, 0xFF000000u},
        {black, blue, -1, 0xFF000000u},
        {black, blue, 1, 0xFF0000FFu},
        {black, blue, 2, 0xFF0000FFu},
        {blue, black, 0.5, 0xFF000080u},  // 255 - 127.5 truncated toward zero = 255 - 127
        {static_cast<int32_t>(0x80FF4010u), static_cast<int32_t>(0x00000000u), 0.25, 0x60C0300Cu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(Utils::colorLerp(c.from, c.to, c.t)), c.expected) << "t " << c.t;
    EXPECT_EQ(Utils::colorLerp(black, blue), blue);

    EXPECT_EQ(Utils::getColorRGB(1, 2, 3), 0x010203);
    // Channels are not masked: 256 shifted into the red place spills into the alpha bits.
    EXPECT_EQ(Utils::getColorRGB(256, 0, 0), 0x1000000);
    EXPECT_EQ(Utils::getColorRGB(), 0);
    EXPECT_EQ(Utils::getRed(blue), 0);
    EXPECT_EQ(Utils::getBlue(blue), 255);
    EXPECT_EQ(Utils::getGreen(0x123456), 0x34);
    // An opaque colour is a negative int, so the extraction must mask off the sign bits that the
    // shift brings down.
    EXPECT_EQ(Utils::getRed(static_cast<int32_t>(0xFFAB0000u)), 0xAB);
}

TEST(Utils, CameraVolumePanAndTime) {
    Utils::setCamera(3, 4);
    EXPECT_EQ(Utils::camera, (Point{3, 4}));
    Utils::resetCamera();
    EXPECT_EQ(Utils::camera, (Point{0, 0}));

    // Volume has a floor of 0 and accepts 3 unchanged, while pan is held between -1 and 1. The
    // setters return the value actually stored.
    EXPECT_EQ(Utils::set_volume(-0.5), 0);
    EXPECT_EQ(Utils::set_volume(3), 3);
    EXPECT_EQ(Utils::get_volume(), 3);
    EXPECT_EQ(Utils::set_pan(2), 1);
    EXPECT_EQ(Utils::set_pan(-7), -1);
    EXPECT_EQ(Utils::set_pan(0.25), 0.25);
    EXPECT_EQ(Utils::get_pan(), 0.25);
    // Static values would otherwise carry over into later tests.
    Utils::set_volume(1);
    Utils::set_pan(0);

    platform::FakeClock clock(2500);
    clock.install();
    // Clears the previous stamp, so the first call measures from zero whatever ran before.
    Utils::set_time(0);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 2.5);  // the first call gives the whole stamp
    clock.advance(250);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 0.25);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 0);
    EXPECT_DOUBLE_EQ(Utils::set_time(2.0), 2.0);
    // The clock stands at 2.75 seconds and the stamp was just set to 2.0, so 0.75 has passed.
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 0.75);
}

}  // namespace
