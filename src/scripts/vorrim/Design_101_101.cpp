#include "scripts/vorrim/Design_101_101.h"

#include "scripts/vorrim/Steering.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

void Design_101_101::init() {
    if (!actor) return;
    Steering::checkNumbers(*this);
    Steering::measureScreen(*this);
    actor->setFilter({createHueFilter(randomInt(0, 360))});
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_101_101::step() {
    const auto [xRock, yRock] = Steering::rockPoint<Design_101_101>();
    if (VorrimPlace::inBoulder()) {
        // Inside a boulder: on it where the skin sits, its velocity left as it was.
        Steering::pin(*actor, xRock, yRock, 16, false);
        return;
    }
    Steering::chase(*this, xRock, yRock);
}

}  // namespace scripts
