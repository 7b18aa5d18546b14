/*
 * Marks the probe ready, then starts it at speed 50.
 */
#include "scripts/intruders/Design_168_168.h"

namespace scripts {

void Design_168_168::init() {
    if (!actor) return;
    setReady(true);
    start({.speed = 50, .groundFirst = true, .recycledByAHit = true});
}

}  // namespace scripts
