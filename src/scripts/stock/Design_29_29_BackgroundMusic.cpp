#include "scripts/stock/Design_29_29_BackgroundMusic.h"

#include "models/Scene.h"
#include "models/Sound.h"
#include "platform/Log.h"

namespace scripts {

void Design_29_29_BackgroundMusic::init() {
    // The data may hold any number; only one that truncates to a channel the engine has is
    // played on (and NaN or a huge value must never reach the integer conversion).
    if (!(_Channel > -1 && _Channel < CHANNELS)) {
        platform::trace(where() + ": \"Channel\" " + platform::Value(_Channel).toString() +
                        " is no sound channel (0 to " + std::to_string(CHANNELS - 1) + "); no music plays");
        return;
    }
    const int channel = static_cast<int>(_Channel);
    if (_StopChannelFirst) stopSoundOnChannel(channel);
    // Without a sound the loop only stops what the channel played.
    loopSoundOnChannel(platform::detail::objectAs<zentrel::Sound>(_MusictoPlay), channel);
}

std::string Design_29_29_BackgroundMusic::where() const {
    const zentrel::Scene* scene = getScene();
    return "\"Background Music\" of scene " +
           (scene ? std::to_string(scene->ID) + " \"" + scene->name + "\"" : std::string("(none)"));
}

}  // namespace scripts
