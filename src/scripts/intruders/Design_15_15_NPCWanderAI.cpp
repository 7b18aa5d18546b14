/*
 * Drives an endless cycle of timed tasks: a wait, a pass of movement, a stop, then the next wait.
 * init checks the data and books the first wait; the pass draws a direction and a speed into
 * shared fields, which the move block then reads, so the draws must come first. Every period is
 * asked through the actor rather than called directly, so a disabled behaviour gives no number and
 * the cycle ends there.
 */
#include "scripts/intruders/Design_15_15_NPCWanderAI.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "platform/Log.h"
#include "scripts/intruders/AnimationNames.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using platform::Value;
using D = IntruderDeaths;

const platform::MemberTable& Design_15_15_NPCWanderAI::members() {
    using Self = Design_15_15_NPCWanderAI;
    // Built once, on the first call. These strings are the ones passed to say and askPeriod below,
    // so a block's name must change in both places.
    static const platform::MemberTable table(
        shape::Design_15_15_NPCWanderAI::members(),
        {platform::operation<&Self::_customBlock_Set_Direction_of_movement>(
             "_customBlock_Set_Direction_of_movement"),
         platform::operation<&Self::_customBlock_Movement_Speed>("_customBlock_Movement_Speed"),
         platform::operation<&Self::_customBlock_Move_For_Time>("_customBlock_Move_For_Time"),
         platform::operation<&Self::_customBlock_Move_After_Time>("_customBlock_Move_After_Time"),
         platform::operation<&Self::_customBlock_Move_Now>("_customBlock_Move_Now"),
         platform::operation<&Self::_customBlock_Movement_Block>("_customBlock_Movement_Block")});
    return table;
}

void Design_15_15_NPCWanderAI::checkData() {
    const std::string who = D::who("Wandering", actor);
    D::numbersOrDefaults(*this, who,
                         {{&_MinimumWaitingPeriod, "_MinimumWaitingPeriod", "Minimum Waiting Period", 1},
                          {&_MaximumWaitingPeriod, "_MaximumWaitingPeriod", "Maximum Waiting Period", 4},
                          {&_MinimumMovePeriod, "_MinimumMovePeriod", "Minimum Move Period", 1},
                          {&_MaximumMovePeriod, "_MaximumMovePeriod", "Maximum Move Period", 4},
                          {&_MinimumSpeed, "_MinimumSpeed", "Minimum Speed", 5},
                          {&_MaximumSpeed, "_MaximumSpeed", "Maximum Speed", 10}});
    // The eight names are used only under this same flag, so they go unchecked without it.
    if (_UseAnimations)
        AnimationNames::check(actor, who,
                              {{"Up (move)", _Upmove},
                               {"Up (idle)", _Upidle},
                               {"Down (move)", _Downmove},
                               {"Down (idle)", _Downidle},
                               {"Left (move)", _Leftmove},
                               {"Left (idle)", _Leftidle},
                               {"Right (move)", _Rightmove},
                               {"Right (idle)", _Rightidle}});
}

void Design_15_15_NPCWanderAI::init() {
    // checkData and the timers all use the actor, so nothing starts without one.
    if (!actor) return;
    checkData();
    waitThenWander();
}

// An empty result means stop: both callers return without booking the next task.
std::optional<double> Design_15_15_NPCWanderAI::askPeriod(const char* block) {
    const Value period = actor->say(NAME, block, {});
    if (period.isNumber()) return period.asFloat();
    // Disabled (its actor is dead) it wanders no more, as intended; under another name the cycle
    // cannot go on either, and that is a fault of the data.
    if (!actor->hasBehavior(NAME))
        platform::trace(D::who("Wandering", actor) + ": its wandering is not attached as \"" + NAME +
                        "\", so it cannot ask for its periods; it stops wandering");
    return std::nullopt;
}

void Design_15_15_NPCWanderAI::waitThenWander() {
    const auto wait = askPeriod("_customBlock_Move_After_Time");
    if (!wait) return;
    zentrel::Actor* a = actor;
    // Periods are in seconds and timers in milliseconds, so a wait of 3 becomes 3000.
    runLater(
        *wait * 1000, [a](zentrel::TimedTask&) { a->say(NAME, "_customBlock_Movement_Block", {}); }, a);
}

// The bounds may come in either order, and fractions are dropped: 4.9 and 1.5 give the bounds 1
// and 4. Two bounds below 1, such as 0.2 and 0.9, both become 0.
int Design_15_15_NPCWanderAI::between(double one, double two) const {
    return randomInt(std::floor(std::min(one, two)), std::floor(std::max(one, two)));
}

void Design_15_15_NPCWanderAI::_customBlock_Set_Direction_of_movement() {
    // The field holds the raw draw only until the band is looked up: a draw of 40 gives 40 / 13 =
    // 3.07, band 3, so 135 degrees.
    setNumber(__Direction, "__Direction", randomFloat() * 100);
    // Seven bands 13 wide and the last, -45, 9 wide.
    static constexpr double DIRECTIONS[] = {0, 45, 90, 135, 180, -135, -90, -45};
    // The cap keeps the index inside the eight entries; a draw of 95 gives band 7, which is -45.
    const int band = std::min(7, static_cast<int>(__Direction / 13));
    setNumber(__Direction, "__Direction", DIRECTIONS[band]);
}

void Design_15_15_NPCWanderAI::_customBlock_Movement_Speed() {
    setNumber(_Speed, "_Speed", between(_MinimumSpeed, _MaximumSpeed));
}

double Design_15_15_NPCWanderAI::_customBlock_Move_For_Time() {
    return between(_MinimumMovePeriod, _MaximumMovePeriod);
}

double Design_15_15_NPCWanderAI::_customBlock_Move_After_Time() {
    return between(_MinimumWaitingPeriod, _MaximumWaitingPeriod);
}

void Design_15_15_NPCWanderAI::_customBlock_Move_Now(bool moving) {
    if (!actor) return;
    if (_UseAnimations) {
        const double size = std::abs(__Direction);
        // Diagonals take the sideways pictures: 45 and -45 face right, 135 and -135 left. Only
        // exactly 90 or -90 shows down or up.
        if (size < 90)
            actor->setAnimation(moving ? _Rightmove : _Rightidle);
        else if (size == 90)
            actor->setAnimation(__Direction < 0 ? (moving ? _Upmove : _Upidle)
                                                : (moving ? _Downmove : _Downidle));
        else if (size > 90)
            actor->setAnimation(moving ? _Leftmove : _Leftidle);
        // Not a number: the animation stays.
    }
    // Stopping keeps __Direction, so the idle picture faces the way he walked.
    actor->setVelocity(__Direction, moving ? _Speed : 0);
}

void Design_15_15_NPCWanderAI::_customBlock_Movement_Block() {
    zentrel::Actor* a = actor;
    if (!a) return;
    a->say(NAME, "_customBlock_Set_Direction_of_movement", {});
    a->say(NAME, "_customBlock_Movement_Speed", {});
    a->say(NAME, "_customBlock_Movement_Speed", {});
    a->say(NAME, "_customBlock_Move_Now", {true});
    const auto move = askPeriod("_customBlock_Move_For_Time");
    if (!move) return;
    // The stop and the next wait are booked together, so passes never overlap. waitThenWander only
    // books a timer and returns, so the cycle does not nest calls.
    runLater(
        *move * 1000,
        [this, a](zentrel::TimedTask&) {
            a->say(NAME, "_customBlock_Move_Now", {false});
            a->say(NAME, "_customBlock_Movement_Speed", {});
            waitThenWander();
        },
        a);
}

}  // namespace scripts
