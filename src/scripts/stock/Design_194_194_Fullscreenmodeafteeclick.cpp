/*
 * Toggles full screen from a mouse listener on the actor; mouse states other than the press are
 * ignored.
 */
#include "scripts/stock/Design_194_194_Fullscreenmodeafteeclick.h"

namespace scripts {

void Design_194_194_Fullscreenmodeafteeclick::init() {
    if (!actor) return;
    addMouseOverActorListener(actor, guarded([](int state, auto&) {
                                  if (state == PRESSED_OVER) toggleFullScreen();
                              }));
}

}  // namespace scripts
