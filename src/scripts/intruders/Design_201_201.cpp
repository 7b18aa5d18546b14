/*
 * Starts the soldiers' probe at speed 150, given an actor.
 */
#include "scripts/intruders/Design_201_201.h"

namespace scripts {

void Design_201_201::init() {
    if (actor) start({.speed = 150, .groundFirst = false, .recycledByAHit = false});
}

}  // namespace scripts
