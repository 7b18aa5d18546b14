#pragma once
// How near the Vorrim must come to what it acts on, in pixels on each axis, strictly. The scripts
// act within these, and the content tool's level check holds every level to them: one number each.

namespace scripts::reach {

// The leading actor's centre to an intruder's, beyond the extra extent of a boulder that holds it:
// to devour an archaeologist, a guard or a drone, and a soldier.
inline constexpr double DEVOUR = 33, DEVOUR_SOLDIER = 30;
// The leading actor's centre to a boulder's, beyond its extent past a round boulder's: to enter it.
inline constexpr double ENTER_BOULDER = 42;
// The Vorrim's point to the teleport statue's centre: to wake it.
inline constexpr double WAKE_STATUE = 64;

}  // namespace scripts::reach
