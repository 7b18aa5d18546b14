#pragma once
// The sound resource: a sound effect or a piece of music of the resource list. An effect's audio
// is loaded once, with its atlas; streamed music is fetched again at every play. Playback goes
// through the engine's numbered channels (SoundChannel), which call play and loop.

#include <memory>
#include <string>

#include "models/Resource.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"

namespace zentrel {

class Sound : public Resource {
public:
    // The extension is always "ogg", whatever the data says; the atlas id starts as -1 and the
    // reader sets it afterwards. Loads a non-streamed sound at once.
    Sound(int ID, std::string name, bool streaming, bool looping, double panning, double volume,
          std::string ext);

    // Loads an effect's audio (streamed music loads at each play instead).
    void loadGraphics() override;
    // Stops an effect on every channel that plays it and frees its audio. Streamed music: nothing.
    void unloadGraphics() override;
    // "assets/sfx/sound-<ID>.ogg", or "assets/music/sound-<ID>.ogg" for streamed music.
    std::string assetPath() const;

    // One playback from position (ms); none, with a log line, when there is no audio. The
    // channel number is not used.
    std::shared_ptr<platform::SoundChannel> play(int channelNum = -1, double position = 0);
    // The same, repeated Utils::INTEGER_MAX times (in effect for ever).
    std::shared_ptr<platform::SoundChannel> loop(int channelNum = -1, double position = 0);
    // Stops this sound on every engine channel whose current source is its audio.
    void stopInstances();

    bool streaming;
    bool looping;    // stored only: the channels decide whether a clip loops
    double panning;  // stored only
    double volume;   // overwritten with the channel's effective volume at every play
    std::string ext;
    std::shared_ptr<platform::Sound> src;  // the loaded audio, or none

private:
    std::shared_ptr<platform::SoundChannel> start(double position, int loops);
};

}  // namespace zentrel
