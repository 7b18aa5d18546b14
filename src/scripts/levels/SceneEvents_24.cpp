/*
 * Chooses by "player set": the number 0 gives the spawn hint, anything else the devour hint.
 */
#include "scripts/levels/SceneEvents_24.h"

namespace scripts {

const SceneEvents_24::Hint* SceneEvents_24::hint() {
    static const Hint spawn{"Click in the ground to spawn", 130, 25};
    static const Hint devour{"Move near the archaeologists to devour them", 70, 25};
    return holds("player set", 0) ? &spawn : &devour;
}

}  // namespace scripts
