/*
 * Gives tween tests a time they control: the fixture installs a fake clock, and a tween moves only
 * when a test runs the driver by hand. Tests build a target, start tweens on it through Actuate,
 * call at() with rising times and read the members back.
 */
#pragma once
// A clock-driven fixture for tween tests and a small target with named members.

#include <gtest/gtest.h>

#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Members.h"

namespace tweentest {

using namespace zentrel::motion;
using platform::Value;
using platform::ValueList;

// Members are reached by name through the table, so a new field can be tweened only once it is
// listed there. The display flag is off by default, so alpha tweens leave visibility alone unless
// a test turns it on.
class Thing : public platform::MemberObject {
public:
    double x = 0, y = 0, alpha = 1, rotation = 0;
    bool visible = true;
    bool display = false;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(MemberObject::members(),
                                                 {
                                                     platform::field<&Thing::x>("x"),
                                                     platform::field<&Thing::y>("y"),
                                                     platform::field<&Thing::alpha>("alpha"),
                                                     platform::field<&Thing::rotation>("rotation"),
                                                     platform::field<&Thing::visible>("visible"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
    bool isDisplayObject() const override { return display; }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock has to be in place first, because clear() runs a driver pass.
        clock.install();
        clear();
    }
    void TearDown() override { clear(); }
    // Also used between the cases of a loop, where the test then sets the clock back itself.
    static void clear() {
        Actuate::reset();
        SimpleActuator::stage_onEnterFrame();
    }
    // One driver pass at the clock reading ms.
    void at(int ms) {
        clock.set(ms);
        SimpleActuator::stage_onEnterFrame();
    }
    static Value props(std::initializer_list<std::pair<std::string, Value>> fields) {
        return Actuate::properties(fields);
    }
    static std::shared_ptr<SimpleActuator> simple(const std::shared_ptr<IGenericActuator>& a) {
        // Gives null when the actuator is of another kind.
        return std::dynamic_pointer_cast<SimpleActuator>(a);
    }
    static bool running(const std::shared_ptr<IGenericActuator>& a) {
        for (const auto& r : SimpleActuator::actuators())
            if (r.get() == a.get()) return true;
        return false;
    }

    platform::FakeClock clock{1000};
};

}  // namespace tweentest
