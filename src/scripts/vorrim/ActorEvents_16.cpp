/*
 * Hands the actor's whole setup to its VorrimSkin member, passing itself.
 */
#include "scripts/vorrim/ActorEvents_16.h"

namespace scripts {

void ActorEvents_16::init() {
    skin.start(*this);
}

}  // namespace scripts
