/*
 * Toggles the window's mode on every switch, whatever the new value.
 */
#include "scripts/menus/ActorEvents_157.h"

namespace scripts {

void ActorEvents_157::init() {
    start(Order::EnterLeavePress);
}

void ActorEvents_157::switched(bool) {
    toggleFullScreen();
}

}  // namespace scripts
