/*
 * Starts the option button with its press listener registered before leave and enter.
 */
#include "scripts/menus/ActorEvents_161.h"

namespace scripts {

void ActorEvents_161::init() {
    start(Order::PressLeaveEnter);
}

}  // namespace scripts
