/*
 * Starts the probe at speed 150, provided it has an actor.
 */
#include "scripts/intruders/Design_167_167_sight.h"

namespace scripts {

void Design_167_167_sight::init() {
    if (actor) start({.speed = 150, .groundFirst = false, .recycledByAHit = false});
}

}  // namespace scripts
