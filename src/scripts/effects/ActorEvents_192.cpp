/*
 * Switches off its actor's drawing at init and leaves the actor alive.
 */
#include "scripts/effects/ActorEvents_192.h"

namespace scripts {

void ActorEvents_192::init() {
    hideImage();
}

}  // namespace scripts
