// The drones' wandering: the random direction, speed and periods of a pass, the move and idle
// animations, the cycle that sets a drone off and stops it, and its end when the drone dies or
// cannot ask its own behaviour.

#include <cmath>
#include <set>
#include <string>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/BehaviorManager.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "platform/Random.h"

namespace {

using gamerules::IntruderFixture;
using platform::Value;
using zentrel::Actor;
using zentrel::Script;

class Wanderer : public IntruderFixture {
protected:
    static constexpr int DRONE = 184, PEBBLE = 123, BOULDER = 29;
    static constexpr const char* NAME = "NPC Wander AI";

    void SetUp() override {
        IntruderFixture::SetUp();
        enterLevel(3);
        monsterAway();
    }

    Actor* drone(double x = 424, double y = 232) { return place(DRONE, x, y); }
    static Value ask(Actor* a, const char* block, platform::ValueList args = {}) {
        return a->say(NAME, block, args);
    }
    static double number(Actor* a, const char* name) { return field(a, NAME, name).asFloat(); }
    static zentrel::Script* scriptOf(Actor* a) {
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(a->behaviors.get());
        if (!manager) return nullptr;
        for (const auto& b : manager->list())
            if (b->name == NAME) return b->script.get();
        return nullptr;
    }
    // Log lines that contain the fragment.
    size_t logged(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& line : log.texts()) n += line.find(fragment) != std::string::npos;
        return n;
    }
    static double speedOf(Actor* a) { return std::hypot(a->getXVelocity(), a->getYVelocity()); }

    // The drone type's wandering numbers (attribute ids of the table): both bounds of the move
    // and waiting periods and of the speed.
    static void periods(double waitLow, double waitHigh, double moveLow, double moveHigh) {
        typeData(DRONE, "15", "0", Value(waitLow));
        typeData(DRONE, "15", "1", Value(waitHigh));
        typeData(DRONE, "15", "2", Value(moveLow));
        typeData(DRONE, "15", "3", Value(moveHigh));
    }
    static void speeds(double low, double high) {
        typeData(DRONE, "15", "12", Value(low));
        typeData(DRONE, "15", "13", Value(high));
    }
};

// The direction of a draw from 0 to 100, by the bands of the wandering's table.
double bandOf(double r) {
    if (r < 13) return 0;
    if (r < 26) return 45;
    if (r < 39) return 90;
    if (r < 52) return 135;
    if (r < 65) return 180;
    if (r < 78) return -135;
    if (r < 91) return -90;
    return -45;
}

// Each draw of the engine's seeded source lands in its band; every band comes up.
TEST_F(Wanderer, TheDirectionFollowsTheBandOfTheDraw) {
    Actor* a = drone();
    std::set<double> seen;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        platform::Random::seed(seed);
        const double r = platform::Random::next() * 100;
        platform::Random::seed(seed);
        ask(a, "_customBlock_Set_Direction_of_movement");
        SCOPED_TRACE(testing::Message() << "draw " << r);
        EXPECT_EQ(number(a, "__Direction"), bandOf(r));
        seen.insert(number(a, "__Direction"));
    }
    EXPECT_EQ(seen, (std::set<double>{0, 45, 90, 135, 180, -135, -90, -45}));
}

// Whole numbers between the floors of the bounds, in either order.
TEST_F(Wanderer, SpeedsAndPeriodsAreWholeNumbersBetweenTheFlooredBounds) {
    struct Case {
        const char* what;
        double low, high;
        std::set<double> values;
    };
    const Case cases[] = {
        {"the defaults", 5, 10, {5, 6, 7, 8, 9, 10}},
        {"7.9 and 3.2", 7.9, 3.2, {3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        speeds(c.low, c.high);
        Actor* a = drone();
        std::set<double> got;
        for (int i = 0; i < 300; ++i) {
            ask(a, "_customBlock_Movement_Speed");
            got.insert(number(a, "_Speed"));
        }
        EXPECT_EQ(got, c.values);
        // Left alive: a recycled drone would come back with the values it had.
    }
    dropTypeData(DRONE, "15", "12");
    dropTypeData(DRONE, "15", "13");
    Actor* a = drone();
    for (const char* block : {"_customBlock_Move_For_Time", "_customBlock_Move_After_Time"}) {
        SCOPED_TRACE(block);
        std::set<double> got;
        for (int i = 0; i < 300; ++i) {
            const Value v = ask(a, block);
            ASSERT_TRUE(v.isNumber());
            got.insert(v.asFloat());
        }
        EXPECT_EQ(got, (std::set<double>{1, 2, 3, 4}));
    }
}

TEST_F(Wanderer, MoveNowPicksTheAnimationOfTheNearestSideAndSetsTheVelocity) {
    struct Case {
        double direction;
        bool moving;
        const char* animation;  // none: unchanged
    };
    const Case cases[] = {
        {90, true, "down move"},   {-90, true, "up move"},    {45, true, "right move"},
        {-135, true, "left move"}, {0, true, "right move"},   {180, true, "left move"},
        {-45, true, "right move"}, {135, false, "left idle"}, {90, false, "down idle"},
        {-90, false, "up idle"},   {0, false, "right idle"},  {std::nan(""), true, nullptr},
    };
    Actor* a = drone();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << (c.moving ? " moving" : " standing"));
        a->setAnimation("down idle");
        setField(a, NAME, "__Direction", c.direction);
        setField(a, NAME, "_Speed", 6.0);
        ask(a, "_customBlock_Move_Now", {c.moving});
        EXPECT_EQ(a->getAnimation(), c.animation ? c.animation : "down idle");
        if (c.moving && !std::isnan(c.direction)) {
            const double rad = c.direction * M_PI / 180;
            EXPECT_NEAR(a->getXVelocity(), 6 * std::cos(rad), 1e-6);
            EXPECT_NEAR(a->getYVelocity(), 6 * std::sin(rad), 1e-6);
        } else if (!c.moving) {
            EXPECT_EQ(speedOf(a), 0);
        }
    }
    // Animations off: the velocity alone.
    setField(a, NAME, "_UseAnimations", false);
    setField(a, NAME, "__Direction", 180.0);
    ask(a, "_customBlock_Move_Now", {true});
    EXPECT_EQ(a->getAnimation(), "down idle");
    EXPECT_NEAR(a->getXVelocity(), -6, 1e-6);
}

// One second of waiting, two of moving, one of waiting: the drone sets off at a speed of the
// range in one of the eight directions, stops at the end of the move, and sets off again.
TEST_F(Wanderer, TheCycleSetsTheDroneOffAndStopsIt) {
    periods(1, 1, 2, 2);
    speeds(5, 5);
    Actor* a = drone();
    const double x0 = a->getX(), y0 = a->getY();
    wait(950);
    EXPECT_EQ(speedOf(a), 0) << "waiting";
    EXPECT_EQ(a->getX(), x0);
    wait(100);
    EXPECT_NEAR(speedOf(a), 5, 1e-6) << "moving";
    const std::string move = a->getAnimation();
    EXPECT_NE(move.find("move"), std::string::npos) << move;
    const double direction = number(a, "__Direction");
    EXPECT_NEAR(std::atan2(a->getYVelocity(), a->getXVelocity()) * 180 / M_PI, direction, 1e-6);
    wait(1900);
    EXPECT_NEAR(speedOf(a), 5, 1e-6) << "still moving";
    const double travelled = std::hypot(a->getX() - x0, a->getY() - y0);
    EXPECT_GT(travelled, 90);
    wait(100);
    EXPECT_EQ(speedOf(a), 0) << "the move period is over";
    EXPECT_EQ(a->getAnimation(), move.substr(0, move.find(" move")) + " idle");
    wait(1000);
    EXPECT_NEAR(speedOf(a), 5, 1e-6) << "the next pass";
}

// Crushed, the drone is dead: it no longer answers for its wandering and never sets off again;
// recycled, its pending task goes with it.
TEST_F(Wanderer, TheCycleEndsWithTheDrone) {
    periods(1, 1, 1, 1);
    Actor* a = drone();
    Actor* boulder = place(BOULDER, 100, 100);
    wait(1050);
    ASSERT_GT(speedOf(a), 0);
    zentrel::Collision c;
    c.thisActor = a;
    c.otherActor = boulder;
    c.thisFromTop = true;
    c.otherFromBottom = true;
    zentrel::Engine::invokeListeners(a->collisionListeners, c);
    ASSERT_TRUE(Script::asBoolean(field(a, "devoured", "_devoured")));
    EXPECT_FALSE(a->isBehaviorEnabled(NAME));
    EXPECT_TRUE(ask(a, "_customBlock_Move_After_Time").isNull());
    log.clear();
    wait(5000);
    EXPECT_EQ(speedOf(a), 0);
    EXPECT_EQ(a->getAnimation(), "crushed right");
    EXPECT_FALSE(log.contains("Wandering")) << "a dead drone's end is no fault";

    Actor* b = drone();
    int writes = 0;
    wait(1050);
    ASSERT_GT(speedOf(b), 0);
    zentrel::Script* script = scriptOf(b);
    ASSERT_TRUE(script);
    script->addPropertyChangeListener("_Speed", "", Value::function([&](const platform::ValueList&) {
                                          ++writes;
                                          return Value();
                                      }));
    Script::recycleActor(b);
    wait(3000);
    EXPECT_EQ(writes, 0) << "the end of its move never came";
}

// Attached under another name, the wandering cannot ask for its periods: one line names the
// actor, and it never sets off.
TEST_F(Wanderer, UnderAnotherNameItSaysSoOnceAndStaysPut) {
    Actor* a = place(PEBBLE, 400, 200);
    auto* manager = dynamic_cast<zentrel::BehaviorManager*>(a->behaviors.get());
    const auto* definition = zentrel::Data::instance()->behaviors.find(15);
    ASSERT_TRUE(manager && definition && *definition);
    auto b = zentrel::BehaviorManager::createBehavior(**definition, zentrel::BehaviorInstance(15, {}), a,
                                                      engine.get());
    b->name = "Wander";
    zentrel::Behavior* wrapper = b.get();
    manager->add(std::move(b));
    log.clear();
    zentrel::BehaviorManager::initScript(*wrapper);
    const std::string line = "Wandering actor " + std::to_string(a->ID) + " (type 123)";
    EXPECT_EQ(logged(line), 1u);
    wait(6000);
    EXPECT_EQ(speedOf(a), 0);
    EXPECT_EQ(logged(line), 1u);
}

}  // namespace
