/*
 * Offers its hint while "player set" is 0, then null, which draws nothing.
 */
#include "scripts/levels/SceneEvents_2.h"

namespace scripts {

const SceneEvents_2::Hint* SceneEvents_2::hint() {
    static const Hint menu{"Press the 'esc' key to open the pause menu.", 80, 410};
    return holds("player set", 0) ? &menu : nullptr;
}

}  // namespace scripts
