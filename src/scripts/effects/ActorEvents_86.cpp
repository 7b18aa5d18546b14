/*
 * Hides the image once, at init, and schedules no removal.
 */
#include "scripts/effects/ActorEvents_86.h"

namespace scripts {

void ActorEvents_86::init() {
    hideImage();
}

}  // namespace scripts
