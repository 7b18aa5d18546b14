/*
 * The empty init registers no listener and changes no attribute.
 */
#include "scripts/menus/ActorEvents_155.h"

namespace scripts {

void ActorEvents_155::init() {}

}  // namespace scripts
