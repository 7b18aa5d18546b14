/*
 * Anchors the actor once, at start; without an actor it does nothing.
 */
#include "scripts/stock/Design_193_193_AnchortoScreen.h"

namespace scripts {

void Design_193_193_AnchortoScreen::init() {
    if (actor) actor->anchorToScreen();
}

}  // namespace scripts
