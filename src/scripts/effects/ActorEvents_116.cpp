/*
 * Its one step, at init, books the actor's recycling.
 */
#include "scripts/effects/ActorEvents_116.h"

namespace scripts {

void ActorEvents_116::init() {
    removeAfter(900);
}

}  // namespace scripts
