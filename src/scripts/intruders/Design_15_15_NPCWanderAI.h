#pragma once
// "NPC Wander AI": a wanderer. Its actor waits, sets off in one of eight directions at a random
// speed for a random time, stops, waits again, and so on for as long as it lives. Each step of
// the cycle is a custom block asked through the actor's own "NPC Wander AI".

#include <optional>

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_15_15_NPCWanderAI : public shape::Design_15_15_NPCWanderAI {
public:
    using shape::Design_15_15_NPCWanderAI::Design_15_15_NPCWanderAI;
    void init() override;

    // One of the eight directions, in degrees, by bands of a random number from 0 to 100.
    void _customBlock_Set_Direction_of_movement();
    // A whole speed between the floors of the minimum and maximum speeds.
    void _customBlock_Movement_Speed();
    // A move period and a waiting period, whole seconds between the floors of their bounds.
    double _customBlock_Move_For_Time();
    double _customBlock_Move_After_Time();
    // Sets the actor off in the current direction at the current speed, or stops it there; with
    // animations on, the move or idle animation of the side the direction is nearest to.
    void _customBlock_Move_Now(bool moving);
    // One pass: a direction and a speed, off it goes, and it stops when the move period ends.
    void _customBlock_Movement_Block();

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

    // The name every step of the cycle is asked under.
    static constexpr const char* NAME = "NPC Wander AI";

private:
    void checkData();
    // Asks a period of the actor's own "NPC Wander AI"; none when it gives no number.
    std::optional<double> askPeriod(const char* block);
    // Waits a waiting period, then runs the next pass.
    void waitThenWander();
    int between(double one, double two) const;
};

}  // namespace scripts
