#pragma once
// One numbered sound channel as the engine sees it: the Sound resource it plays and the
// platform playback, null when nothing plays. The sound code's SoundChannel derives from it
// and adds playing, looping and volume; the engine reads these two fields when a sound ends.

#include <memory>

#include "platform/SoundChannel.h"

namespace zentrel {

class Sound;

class ChannelState {
public:
    explicit ChannelState(int channelNum) : channelNum(channelNum) {}
    virtual ~ChannelState() = default;

    int channelNum;
    Sound* currentClip = nullptr;
    std::shared_ptr<platform::SoundChannel> currentSound;
};

}  // namespace zentrel
