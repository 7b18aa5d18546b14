/*
 * Supplies only the numbers that set this shot apart; its flight is left to HomingShot.
 */
#include "scripts/capture/ActorEvents_139.h"

namespace scripts {

namespace {
constexpr ShotKind KIND{.roundsY = true, .launchSpeed = 100, .steerSpeed = 150, .aimAbove = 6};
}  // namespace

ActorEvents_139::ActorEvents_139(zentrel::Actor* actor) : HomingShot(actor, KIND) {}

}  // namespace scripts
