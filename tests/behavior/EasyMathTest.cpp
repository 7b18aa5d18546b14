// Angle, distance and list helpers for scripts, with actors reached by operation name.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/Actor.h"
#include "behavior/EasyMath.h"
#include "core/ScriptError.h"
#include "platform/Log.h"

using namespace zentrel;
using platform::Value;

namespace {

// Anything with the four operations serves as an actor.
class Body : public platform::MemberObject {
public:
    // Position and velocity are fixed at construction, so expected angles and distances can be
    // worked out by hand.
    Body(double x, double y, double vx = 0, double vy = 0) : x(x), y(y), vx(vx), vy(vy) {}
    double getXCenter() const { return x; }
    double getYCenter() const { return y; }
    double getXVelocity() const { return vx; }
    double getYVelocity() const { return vy; }
    static const platform::MemberTable& members() {
        // Chained to the base class's table, so inherited members stay reachable; as a static
        // local it is built once, on first use.
        static const platform::MemberTable table(MemberObject::members(),
                                                 {
                                                     platform::operation<&Body::getXCenter>("getXCenter"),
                                                     platform::operation<&Body::getYCenter>("getYCenter"),
                                                     platform::operation<&Body::getXVelocity>("getXVelocity"),
                                                     platform::operation<&Body::getYVelocity>("getYVelocity"),
                                                 });
        return table;
    }
    // The virtual way in: code that holds only a MemberObject finds the operations by name through
    // this table.
    const platform::MemberTable& memberTable() const override { return members(); }
    double x, y, vx, vy;
};

TEST(EasyMathTest, ListStatistics) {
    struct Case {
        platform::ValueList items;
        double max, min, avg;
    };
    // All-negative items show that the maximum starts from an element: starting from 0 would give
    // 0, not -1.5. Their sum is -11.5, and a third of it is -23/6. An empty list gives 0 for all
    // three.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{Value(-3), Value(-1.5), Value(-7)}, -1.5, -7, -23.0 / 6},
        {{Value(4), Value(2.5), Value(9)}, 9, 2.5, 15.5 / 3},
        {{Value(), Value(6)}, 6, 0, 3},  // an empty element counts 0 and the full length divides
        {{Value(5)}, 5, 5, 5},
    };
    for (const Case& c : cases) {
        const Value list = Value::list(c.items);
        EXPECT_DOUBLE_EQ(EasyMath::max_list(list), c.max) << list.toString();
        EXPECT_DOUBLE_EQ(EasyMath::min_list(list), c.min) << list.toString();
        EXPECT_DOUBLE_EQ(EasyMath::avg_list(list), c.avg) << list.toString();
    }
    EXPECT_EQ(EasyMath::avg_list(Value()), 0);  // not a list
}

TEST(EasyMathTest, AnglesAndDistancesOfPoints) {
    // From the second point to the first: (10, 0) to (0, 0) points left.
    EXPECT_DOUBLE_EQ(EasyMath::angle_between_points("radians", 0, 0, 10, 0), std::numbers::pi);
    const double degrees = EasyMath::angle_between_points("degrees", 0, 0, 10, 0);
    EXPECT_DOUBLE_EQ(degrees, std::numbers::pi * 57.29577951308402);
    EXPECT_GT(degrees, 180.0);  // the stored factor is a little above 180/pi
    // The mode is compared exactly: a capital letter is enough to get degrees, as does the empty
    // text below.
    EXPECT_DOUBLE_EQ(EasyMath::angle_between_points("Radians", 0, 0, 10, 0), degrees);
    EXPECT_DOUBLE_EQ(EasyMath::angle_between_points("", 0, 10, 0, 0),
                     90 * 57.29577951308402 / (180 / std::numbers::pi));
    // Null counts as 0: from (4, 0) to (1, 4) the differences are 3 and 4, so the distance is 5.
    EXPECT_DOUBLE_EQ(EasyMath::distance_between_points(1, Value(4.0), 4, Value()), 5.0);
}

TEST(EasyMathTest, ActorsByTheirOperations) {
    // The moving body stands at (3, 0) but travels along y, so mixing up position and velocity
    // would give 3 and not 2.
    Body a(30, 40), b(0, 0), moving(3, 0, 0, -2), still(0, 0);
    EXPECT_DOUBLE_EQ(EasyMath::distance_to_target(&a, &b), 50.0);
    // The angle runs from the second actor to the first, as with the points: the differences are
    // 40 and 30, both positive.
    EXPECT_DOUBLE_EQ(EasyMath::angle_to_target("radians", &a, &b), std::atan2(40, 30));
    EXPECT_DOUBLE_EQ(EasyMath::velocity_calc("magnitude", &moving), 2.0);
    EXPECT_DOUBLE_EQ(EasyMath::velocity_calc("angle (radians)", &moving), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(EasyMath::velocity_calc("", &moving), -std::numbers::pi / 2 * EasyMath::DEGREES);
    // Without a velocity there is no direction; every mode has to answer 0.
    for (const char* kind : {"magnitude", "angle (radians)", "angle"})
        EXPECT_EQ(EasyMath::velocity_calc(kind, &still), 0.0) << kind;

    // A real actor at rest answers the same operations.
    ActorArgs args;
    args.physicsMode = 2;
    auto actor = Actor::create(args);
    EXPECT_EQ(EasyMath::velocity_calc("magnitude", actor.get()), 0.0);

    // An object without the operations fails as a call of an empty function.
    platform::MemberObject bare;
    EXPECT_THROW(EasyMath::distance_to_target(&bare, &a), ScriptError);
}

TEST(EasyMathTest, ANullActorGivesZeroAndALogLine) {
    platform::LogCapture log;
    Body a(1, 2);
    // Null is tried as the second actor here and as the first one below; either is enough for the
    // result 0.
    EXPECT_EQ(EasyMath::distance_to_target(&a, nullptr), 0.0);
    EXPECT_EQ(EasyMath::angle_to_target("radians", nullptr, &a), 0.0);
    EXPECT_EQ(EasyMath::velocity_calc("magnitude", nullptr), 0.0);
    EXPECT_TRUE(log.contains("EasyMath.distance_to_target - null actor"));
    EXPECT_TRUE(log.contains("EasyMath.velocity_calc - null actor"));
}

TEST(EasyMathTest, OperationsByName) {
    auto body = std::make_shared<Body>(3, 4);
    auto origin = std::make_shared<Body>(0, 0);
    // Looked up by name, each helper is a function value with its arguments in a list. Actors go
    // in as values holding a shared pointer and are unpacked before the call.
    const Value distance = EasyMath::getStatic("distance_to_target");
    ASSERT_TRUE(distance.isFunction());
    EXPECT_EQ((*distance.functionRef())({Value(body), Value(origin)}), Value(5.0));
    // The items are ints, yet the answer is a float.
    EXPECT_EQ((*EasyMath::getStatic("max_list").functionRef())({Value::list({1, 8, 2})}), Value(8.0));
    // An argument that is no actor reads as null.
    EXPECT_EQ((*EasyMath::getStatic("velocity_calc").functionRef())({Value("magnitude"), Value(3)}),
              Value(0.0));
    // A name that is not among the helpers reads as null instead of throwing.
    EXPECT_TRUE(EasyMath::getStatic("sqrt").isNull());
}

}  // namespace
