/*
 * Makes the music channel follow the option's new value. Channel, sound and volume are the title
 * class's constants, so a change there applies here as well.
 */
#include "scripts/menus/ActorEvents_159.h"

#include "scripts/story/Design_32_32_continue.h"

namespace scripts {

void ActorEvents_159::init() {
    start(Order::EnterLeavePress);
}

void ActorEvents_159::switched(bool on) {
    using Title = Design_32_32_continue;
    if (!on) {
        // Whatever plays there stops, the title's loop included.
        stopSoundOnChannel(Title::MUSIC_CHANNEL);
        return;
    }
    loopSoundOnChannel(getSound(Title::GAME_MUSIC), Title::MUSIC_CHANNEL);
    setVolumeForChannel(Title::MUSIC_VOLUME, Title::MUSIC_CHANNEL);
}

}  // namespace scripts
