/*
 * Registers no listeners and leaves the actor untouched when it starts.
 */
#include "scripts/menus/ActorEvents_163.h"

namespace scripts {

void ActorEvents_163::init() {}

}  // namespace scripts
