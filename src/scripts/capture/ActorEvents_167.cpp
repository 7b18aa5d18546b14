/*
 * Gives HomingShot a kind with no launch speed, so steering alone sets the shot moving.
 */
#include "scripts/capture/ActorEvents_167.h"

namespace scripts {

namespace {
constexpr ShotKind DOWN_KIND{.roundsY = false, .launchSpeed = 0, .steerSpeed = 100, .aimAbove = 0};
}  // namespace

ActorEvents_167::ActorEvents_167(zentrel::Actor* actor) : HomingShot(actor, DOWN_KIND) {}

}  // namespace scripts
