/*
 * Returns one static hint unconditionally, so the pointer outlives the call.
 */
#include "scripts/levels/SceneEvents_26.h"

namespace scripts {

const SceneEvents_26::Hint* SceneEvents_26::hint() {
    static const Hint speed{"Boulders move faster the further away the mouse is.", 80, 440};
    return &speed;
}

}  // namespace scripts
