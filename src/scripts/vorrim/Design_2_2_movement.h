#pragma once
// "movement": the monster's invisible leading actor. Once the monster is steerable it heads for
// the pointer (and holds still while the button is down), publishes its centre as the point the
// visible bodies chase, roars when it sets off fast from rest, leaves when the monster enters a
// boulder and ends the monster when the level has no intruders left.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_2_2_movement : public shape::Design_2_2_movement {
public:
    using shape::Design_2_2_movement::Design_2_2_movement;
    void init() override;

    // The leader turns to its "rage" animation.
    void _customEvent_released();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    void step();
    void steerTowardPointer(double vx, double vy);
};

}  // namespace scripts
