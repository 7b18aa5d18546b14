/*
 * Arms the reset with false, so the counters survive it.
 */
#include "scripts/levels/SceneEvents_135.h"

namespace scripts {

void SceneEvents_135::init() {
    placeCursor();
    listenForReset(false);
}

}  // namespace scripts
