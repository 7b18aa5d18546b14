/*
 * Switches off drawing for its actor once, at init.
 */
#include "scripts/intruders/ActorEvents_133.h"

namespace scripts {

void ActorEvents_133::init() {
    if (actor) actor->disableActorDrawing();
}

}  // namespace scripts
