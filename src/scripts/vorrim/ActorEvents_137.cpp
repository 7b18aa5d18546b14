#include "scripts/vorrim/ActorEvents_137.h"

#include <string>

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "core/utils/Utils.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

namespace {
const std::string RELEASED = "released";
}  // namespace

void ActorEvents_137::init() {
    zentrel::Actor* particle = actor;
    if (!particle) return;
    if (IntruderDeaths::flag(RELEASED)) particle->setFilter({createTintFilter(RAGE_TINT, RAGE_TINT_AMOUNT)});
    // With several skins the last one sets the course; with none the particle keeps its own.
    for (zentrel::Actor* skin : LiveActors::ofType(types::SKIN)) {
        particle->setAngle(skin->getAngle() * zentrel::Utils::DEG * zentrel::Utils::RAD);
        // The plain sum of the components, not the length: a skin going up and right at the
        // same speed leaves its particles at rest.
        particle->setVelocity(particle->getAngle() * zentrel::Utils::DEG,
                              (skin->getXVelocity() + skin->getYVelocity()) / SPEED_SHARE);
    }
    runLater(
        LIFE, [particle](zentrel::TimedTask&) { recycleActor(particle); }, particle);
    addWhenUpdatedListener(nullptr, guarded([particle](double, auto&) {
                               particle->alpha = (particle->alpha * FADE_STEPS - 1) / FADE_STEPS;
                           }));
}

}  // namespace scripts
