/*
 * Plays its sound only when "sound on" is set; the removal is scheduled either way.
 */
#include "scripts/effects/ActorEvents_99.h"

#include "scripts/ActorTypes.h"

namespace scripts {

namespace {
constexpr int DEVOUR_SOUND = sounds::DEVOUR;
}

void ActorEvents_99::init() {
    if (isSet(getGameAttribute("sound on"))) playSound(getSound(DEVOUR_SOUND));
    removeAfter(850);
}

}  // namespace scripts
