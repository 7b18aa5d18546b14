#include "scripts/menus/ActorEvents_151.h"

namespace scripts {

void ActorEvents_151::init() {
    showOn(LEFT, "1");
    showOn(ENTERED, "2");
    // A save that fails has logged why; quitting is what the player asked for all the same.
    onState(RELEASED, [] { saveGame("mySave", [](bool) { exitGame(); }); });
    showOn(PRESSED, "3");
}

}  // namespace scripts
