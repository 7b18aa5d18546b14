/*
 * Schedules its actor's return to the pool as soon as it starts.
 */
#include "scripts/effects/ActorEvents_105.h"

namespace scripts {

void ActorEvents_105::init() {
    removeAfter(500);
}

}  // namespace scripts
