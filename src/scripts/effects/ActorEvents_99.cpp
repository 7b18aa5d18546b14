#include "scripts/effects/ActorEvents_99.h"

namespace scripts {

namespace {
constexpr int DEVOUR_SOUND = 101;
}

void ActorEvents_99::init() {
    if (isSet(getGameAttribute("sound on"))) playSound(getSound(DEVOUR_SOUND));
    removeAfter(850);
}

}  // namespace scripts
