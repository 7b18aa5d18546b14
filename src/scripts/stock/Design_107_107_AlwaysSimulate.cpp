/*
 * Marks the actor once, at start; without an actor it does nothing.
 */
#include "scripts/stock/Design_107_107_AlwaysSimulate.h"

namespace scripts {

void Design_107_107_AlwaysSimulate::init() {
    if (actor) actor->makeAlwaysSimulate();
}

}  // namespace scripts
